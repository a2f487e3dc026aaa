// The trial balance by account on a small dossier (exercise 2024, N-1 2023), on the stores of each program: the
// customer and supplier collectives with their VAT sub-totals and order, the review marks of N and N+1, the
// filters, the opening balances, the totals by root and by group, the collaborator's portfolio, a failed total,
// and a second run in the same process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/U_QRExportCSV.h"
#include "accounting/balances/D_EditionBalanceCompte.h"
#include "accounting/balances/ExportCSVBalanceCompte.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "ui/KELShell.h"

namespace kel {
namespace {

TDateTime D(const char* Texte) { return StrToDate(Texte); }
TPeriode P(const char* Deb, const char* Fin) { return TPeriode{D(Deb), D(Fin)}; }
using V = std::vector<std::string>;

class BalanceCompte : public TDossierOuvertMagasinTest {
protected:
  BalanceCompte() {
    if (!Ouvert()) return;
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    Parametre("PAR_LONG_CPT", Variant(int32_t(6)));
    Parametre("PAR_DEB_EX1", Variant(VarDate{EncodeDate(2023, 1, 1)}));
    Parametre("PAR_FIN_EX1", Variant(VarDate{EncodeDate(2023, 12, 31)}));
    Compta().ResultatAJour = false;
    Sql("DELETE FROM JOURNAL");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"OD\", \"OD\", 4, \"O\")");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"AN\", \"AN\", 0, \"O\")");
    Sql("DELETE FROM COMPTE");
    Sql("DELETE FROM BALANCE");
    Module.FParametresEdition = TParametresEditionBalCpt();
    Module.FParametresEdition.ChargementParametres();
    Module.FParametresEdition.PeriodeBalCpt = {P("01/01/2024", "31/12/2024"), P("01/01/2023", "31/12/2023")};
  }
  ~BalanceCompte() override { KelMessageDlg::DefinirRedirectionMessages({}); }

  static TDataModuleBDDCompta& Compta() { return DataModuleBDDCompta(); }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static void Parametre(const std::string& Champ, const Variant& Valeur) {
    TKELTable& t = *Compta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
  }
  static std::string L(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }
  // An account of COMPTE with its exercise-N balance in BALANCE (the builder's source for N).
  static void Compte(const std::string& Code, const std::string& Categ, const std::string& Collectif, const std::string& TVA,
                     const char* DebN, const char* CreN, bool EstCollectif = false) {
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_CPT_COL, CPT_TYPE_TVA, CPT_ACT) VALUES (" + L(Code) +
        ", " + L("Lib " + Code) + ", " + L(Categ) + ", " + (EstCollectif ? "TRUE" : "FALSE") + ", " +
        (Collectif.empty() ? "NULL" : L(Collectif)) + ", " + L(TVA) + ", \"N\")");
    Sql(Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, BAL_DEB_N, BAL_CRE_N) VALUES (%s, %s, %s, %s)", L(Code).c_str(),
               L(Categ).c_str(), DebN, CreN));
  }
  void Ligne(const std::string& Jnl, const std::string& Compte, const char* Date, const char* Debit, const char* Credit) {
    int a, m, j;
    DecodeDate(D(Date), a, m, j);
    ++Numero;
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (%d, %s, %d, %d)", Numero,
               L(Jnl).c_str(), a, m));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV, "
               "LE_DEB_ORG, LE_CRE_ORG) VALUES (%d, %d, 1, %s, %d, %s, %s, %s, %s)",
               Numero, Numero, L(Compte).c_str(), j, Debit, Credit, Debit, Credit));
  }
  // The December 2023 archive of an account (its N-1 totals).
  static void Archive(const std::string& Compte, const char* Deb, const char* Cre) {
    Sql(Format("INSERT INTO ARCHIVAGE (CPT_CODE, ARC_MOIS, ARC_ANNEE, ARC_DEB, ARC_CRE, ARC_DEB_CUM, ARC_CRE_CUM) VALUES (%s, "
               "12, 2023, %s, %s, %s, %s)",
               L(Compte).c_str(), Deb, Cre, Deb, Cre));
  }
  // "code categ ordre tva lib solde0" of each kept row, in order.
  std::vector<std::string> Rangs() const {
    V r;
    for (int32_t i = 0; i < Module.NbLignes(); ++i) {
      const TLigneBalCpt& l = Module.Ligne(i);
      r.push_back(l.CPT_CODE + " " + l.CPT_CATEG + " " + l.CPT_ORDRE + " " + l.TYPE_TVA + " " + l.CPT_LIB + " " +
                  CurrToStr(l.SOLDE_PER[0]));
    }
    return r;
  }
  std::vector<std::string> Codes() const {
    V r;
    for (int32_t i = 0; i < Module.NbLignes(); ++i) r.push_back(Module.Ligne(i).CPT_CODE);
    return r;
  }
  const TLigneBalCpt* Trouver(const std::string& Code, const std::string& Categ = "") const {
    for (int32_t i = 0; i < Module.NbLignes(); ++i)
      if (Module.Ligne(i).CPT_CODE == Code && (Categ.empty() || Module.Ligne(i).CPT_CATEG == Categ)) return &Module.Ligne(i);
    return nullptr;
  }

  TDataModuleBalanceCompte Module;
  V Messages;
  int Numero = 0;
};

// Two customer collectives with accounts on VAT on debits and on receipts, customers and a supplier without
// collective, a general account typed "E" in COMPTE.
TEST_P(BalanceCompte, CollectifsEtSousTotauxDeTVA) {
  Compte("CDUPONT", "C", "", "D", "100", "0");
  Compte("CMARTIN", "C", "411000", "E", "40", "0");
  Compte("CDURAND", "C", "411000", "D", "10", "0");
  Compte("CPETIT", "C", "411100", "E", "7", "0");
  Compte("CGRAND", "C", "411100", "D", "0", "3");
  Compte("FALPHA", "F", "", "E", "0", "25");
  Compte("411000", "G", "", "", "0", "0", true);
  Compte("512000", "G", "", "E", "80", "0");
  Compte("606000", "G", "", "", "30", "0");
  Compte("706000", "G", "", "", "0", "200");
  Compte("801000", "G", "", "", "5", "0");
  TParametresEditionBalCpt& p = Module.FParametresEdition;
  p.TVADE = true;
  ASSERT_TRUE(Module.ExecuterBalanceCpt());
  // Collectives the chart does not hold (40, 41, 411100) keep their builder values: no rank, so first.
  EXPECT_EQ(Rangs(), (V{
                         "40 G    -25",
                         "41 G    100",
                         "411100 G    4",
                         "CDUPONT C 1 D Lib CDUPONT 100",
                         "CDURAND C 1 D Lib CDURAND 10",
                         "CGRAND C 1 D Lib CGRAND -3",
                         "CMARTIN C 1 E Lib CMARTIN 40",
                         "CPETIT C 1 E Lib CPETIT 7",
                         "41 C 2 D Ss total - TVA sur les débits 100",
                         "411000 C 2 D Ss total - TVA sur les débits 10",
                         "411000 C 2 E Ss total - TVA sur les encais. 40",
                         "411100 C 2 D Ss total - TVA sur les débits -3",
                         "411100 C 2 E Ss total - TVA sur les encais. 7",
                         "FALPHA F 3 E Lib FALPHA -25",
                         "40 F 4 E Ss total - TVA sur les encais. -25",
                         "411000 G 5 D Lib 411000 50",
                         "512000 G 5 D Lib 512000 80",
                         "606000 G 5 D Lib 606000 30",
                         "706000 G 5 D Lib 706000 -200",
                         "801000 G 5 D Lib 801000 5",
                     }));
  const TLigneBalCpt* sousTotal = Trouver("411000", "C");
  ASSERT_NE(sousTotal, nullptr);
  EXPECT_TRUE(sousTotal->CPT_COL);
  EXPECT_EQ(sousTotal->CYC_CODE, "E");
  EXPECT_EQ(Trouver("40", "F")->CYC_CODE, "C");

  // Class totals leave the sub-totals out; sub-class totals have them (under the collective's root "4").
  EXPECT_EQ(Module.CumulsClasse().at("C").SOL_DEB, Currency::DepuisEntier(157));
  EXPECT_EQ(Module.CumulsClasse().at("C").SOL_CRE, Currency::DepuisEntier(3));
  EXPECT_EQ(Module.CumulsClasse().at("4").SOL_DEB, Currency::DepuisEntier(154));
  EXPECT_EQ(Module.CumulsClasse().at("4").SOL_CRE, Currency::DepuisEntier(25));
  EXPECT_EQ(Module.CumulsSousClasse().at("4").SOL_DEB, Currency::DepuisEntier(311));
  EXPECT_EQ(Module.CumulsSousClasse().at("4").SOL_CRE, Currency::DepuisEntier(53));
  EXPECT_EQ(Module.CumulsCollectifs().at("41").SOL_DEB, Currency::DepuisEntier(154));
  EXPECT_EQ(Module.CumulsCollectifs().count("CD"), 1u);
  // Groups: general rows only; 6, 7 and 8 are management accounts.
  const TTableauCumuls& t = Module.TableauCumuls();
  EXPECT_EQ(t[2], Currency::DepuisEntier(234));  // 41 + 411100 + 411000 + 512000, no customer row
  EXPECT_EQ(t[3], Currency::DepuisEntier(25));
  EXPECT_EQ(t[1 * 10 + 2], Currency::DepuisEntier(35));
  EXPECT_EQ(t[1 * 10 + 3], Currency::DepuisEntier(200));
  EXPECT_EQ(t[2 * 10 + 3], t[3] + t[13]);
  EXPECT_EQ(t[20 + 2], t[2] + t[12]);
}

// Review marks of N, then of N+1 for a period after N; the filters joined; the VAT-on-receipts option in code
// order.
TEST_P(BalanceCompte, RevisionEtFiltres) {
  Compte("CDUPONT", "C", "", "E", "100", "0");
  Compte("CMARTIN", "C", "", "D", "20", "0");
  Compte("FALPHA", "F", "", "E", "0", "0");
  Compte("512000", "G", "", "", "80", "0");
  Compte("606000", "G", "", "", "5", "5");
  Compte("607000", "G", "", "", "0", "0");
  Sql("UPDATE BALANCE SET BAL_REV = 'R', COL_CODE_REV = 'JD', COL_CODE_SUP = 'SUP' WHERE CPT_CODE = '512000'");
  Sql("UPDATE BALANCE SET BAL_REV = NULL, COL_CODE_REV = 'X' WHERE CPT_CODE = '606000'");
  Sql("UPDATE BALANCE SET BAL_REV = 'N' WHERE CPT_CODE = 'CDUPONT'");
  Sql("UPDATE BALANCE SET BAL_REV_NP1 = 'R', COL_CODE_REV_NP1 = 'AB', BAL_DEB_NP1 = 3 WHERE CPT_CODE = '606000'");
  Sql("UPDATE BALANCE SET BAL_REV_NP1 = NULL WHERE CPT_CODE = '512000'");
  Sql("UPDATE BALANCE SET BAL_REV = 'R' WHERE CPT_CODE = 'CMARTIN'");
  // N-1 from its year-end archive: FALPHA and 607000 settled in N, moved in N-1.
  Archive("FALPHA", "0", "12");
  Archive("607000", "12", "0");
  TParametresEditionBalCpt& p = Module.FParametresEdition;

  ASSERT_TRUE(Module.ExecuterBalanceCpt());
  EXPECT_TRUE(p.VisaSup);
  const TLigneBalCpt* jamais = Trouver("606000");
  ASSERT_NE(jamais, nullptr);
  EXPECT_EQ(jamais->BAL_REV + jamais->COL_CODE_REV, "--");
  EXPECT_EQ(Trouver("512000")->COL_CODE_REV, "JD");
  // General accounts, then customers and suppliers: CATEG_CODE order.
  EXPECT_EQ(Codes(), (V{"CDUPONT", "CMARTIN", "FALPHA", "40", "41", "512000", "606000", "607000"}));

  p.CompteNonRevise = true;
  p.CompteNonSupervise = true;
  p.SoldeCompte = TSoldeNN1;
  ASSERT_TRUE(Module.ExecuterBalanceCpt());
  // CMARTIN reviewed, 606000 settled in N and N-1, 512000 supervised; the collectives 40 and 41 that the chart
  // does not hold carry no review status at all.
  EXPECT_EQ(Codes(), (V{"CDUPONT", "FALPHA", "607000"}));
  p.SoldeCompte = TSoldeN;
  ASSERT_TRUE(Module.ExecuterBalanceCpt());
  EXPECT_EQ(Codes(), (V{"CDUPONT"}));

  p.CompteNonRevise = p.CompteNonSupervise = false;
  p.SoldeCompte = TNonSolde;
  p.TVAEncais = true;
  p.TVADE = true;
  ASSERT_TRUE(Module.ExecuterBalanceCpt());
  EXPECT_EQ(Codes(), (V{"40", "41", "CDUPONT", "FALPHA"}));
  EXPECT_EQ(Module.Ligne(0).CPT_LIB + " " + Module.Ligne(0).CPT_CATEG, "Ss total - TVA sur les encais. F");

  // A period after N reads the N+1 marks: 606000 reviewed there, 512000 not.
  p.TVAEncais = p.TVADE = false;
  p.PeriodeBalCpt = {P("01/01/2025", "31/12/2025")};
  ASSERT_TRUE(Module.ExecuterBalanceCpt());
  EXPECT_EQ(Trouver("606000")->BAL_REV + Trouver("606000")->COL_CODE_REV, "RAB");
  EXPECT_EQ(Trouver("512000")->BAL_REV, "-");
  EXPECT_FALSE(p.VisaSup);
}

// Opening balances by account, by the customers' category (collective "41") and by collective; the
// collaborator's portfolio; a failed total; an empty balance.
TEST_P(BalanceCompte, OuverturesPortefeuilleEtEchecs) {
  Compte("CDUPONT", "C", "", "", "100", "0");
  Compte("CMARTIN", "C", "411000", "", "40", "0");
  Compte("41", "G", "", "", "0", "0", true);
  Compte("411000", "G", "", "", "0", "0", true);
  Compte("101000", "G", "", "", "0", "50");
  Compte("512000", "G", "", "", "80", "0");
  Ligne("AN", "CDUPONT", "01/01/2024", "30", "0");
  Ligne("AN", "CMARTIN", "01/01/2024", "20", "0");
  Ligne("AN", "512000", "01/01/2024", "50", "0");
  Ligne("AN", "101000", "01/01/2024", "0", "100");
  Ligne("OD", "512000", "10/03/2024", "7", "0");  // not an opening journal
  TParametresEditionBalCpt& p = Module.FParametresEdition;
  p.ANouveau = true;
  ASSERT_TRUE(Module.ExecuterBalanceCpt());
  auto ouverture = [this](const std::string& Code) {
    const TLigneBalCpt* l = Trouver(Code, Code[0] == 'C' ? "C" : "G");
    return l == nullptr ? std::string("?")
                        : CurrToStr(l->DEBIT_AN) + "/" + CurrToStr(l->CREDIT_AN) + "=" + CurrToStr(l->SOLDE_AN);
  };
  EXPECT_EQ(ouverture("CDUPONT"), "30/0=30");
  EXPECT_EQ(ouverture("41"), "50/0=50");
  EXPECT_EQ(ouverture("411000"), "20/0=20");
  EXPECT_EQ(ouverture("512000"), "50/0=50");
  EXPECT_EQ(ouverture("101000"), "0/100=-100");
  const TTableauCumuls& t = Module.TableauCumuls();
  EXPECT_EQ(t[7], Currency::DepuisEntier(20));  // 41 + 411000 + 512000 + 101000, customers left out
  EXPECT_EQ(t[8], Currency::DepuisEntier(120));
  EXPECT_EQ(t[9], Currency::DepuisEntier(100));

  // The collaborator's portfolio restricts the accounts; an empty one builds nothing.
  p.ANouveau = false;
  p.GestionCollabQuib = true;
  p.TypeCollab = 2;
  p.CodeCollab = "JD";
  std::string demande;
  TStringList portefeuille{"512000"};
  Module.PortefeuilleCollaborateur = [&](int32_t Niveau, const std::string& Code) {
    demande = std::to_string(Niveau) + Code;
    return portefeuille;
  };
  p.ListeCpt = {"101000"};
  ASSERT_TRUE(Module.ExecuterBalanceCpt());
  EXPECT_EQ(demande, "2JD");
  EXPECT_EQ(Codes(), (V{"101000", "512000"}));
  portefeuille.clear();
  EXPECT_FALSE(Module.ExecuterBalanceCpt());
  p.GestionCollabQuib = false;
  p.ListeCpt.clear();

  // Every row filtered out.
  p.TVAEncais = true;
  EXPECT_FALSE(Module.ExecuterBalanceCpt());
  EXPECT_EQ(Module.NbLignes(), 0);
  p.TVAEncais = false;

  // A total that cannot be made abandons the run, reported once, the trace state restored.
  KELLog::Activer();
  p.MonnaieBalCompte = 'X';
  EXPECT_THROW(Module.ExecuterBalanceCpt(), EAbort);
  EXPECT_TRUE(KELLog::EstActive());
  KELLog::Desactiver();
  EXPECT_EQ(Messages, V{"Erreur de calcul de cumul sur le compte \"CDUPONT\" !"});

  // A second balance in the same process replaces the first completely.
  p.MonnaieBalCompte = 'E';
  Sql("UPDATE BALANCE SET BAL_DEB_N = 1 WHERE CPT_CODE = 'CDUPONT'");
  Compta().ResultatAJour = false;
  ASSERT_TRUE(Module.ExecuterBalanceCpt());
  EXPECT_EQ(CurrToStr(Trouver("CDUPONT")->SOLDE_PER[0]), "1");
  EXPECT_EQ(CurrToStr(Trouver("41", "G")->SOLDE_PER[0]), "1");
  EXPECT_EQ(Module.CumulsClasse().at("C").SOL_DEB, Currency::DepuisEntier(41));
  EXPECT_EQ(Module.TableauCumuls()[7], Currency());
}

class ShellTest : public IShell {
public:
  void Ouvrir(const std::string& Document) override { Ouverts.push_back(Document); }
  V Ouverts;
};

// Both exports of one computation: the rows in the balance's order, a class closed by its totals (balanced, or
// on its side), the summary's totals, a label holding ";" kept in its column, the file's name and bytes.
TEST_P(BalanceCompte, ExportsCSV) {
  Compte("401000", "G", "", "", "0", "1500");
  Compte("411000", "G", "", "", "1500", "0");
  Compte("512000", "G", "", "", "1500", "0");
  Compte("606000", "G", "", "", "100", "0");
  Compte("706000", "G", "", "", "0", "300");
  Sql("UPDATE COMPTE SET CPT_LIB = 'Clients; divers' WHERE CPT_CODE = '411000'");
  Archive("512000", "0", "200");
  Ligne("AN", "512000", "01/01/2024", "1000", "0");
  TParametresEditionBalCpt& p = Module.FParametresEdition;
  ASSERT_TRUE(Module.ExecuterBalanceCpt());
  TQRExportCSV simple(0);
  RemplirCSV(Module, simple);
  EXPECT_EQ(simple.Lignes(), (V{
                                 "Export des comptes généraux",
                                 "N°Compte;Libellé;Débit;Crédit;Solde N-1",
                                 "401000;Lib 401000;0;1500;0,00",
                                 "411000;\"Clients; divers\";1500;0;0,00",
                                 "Total Classe 4;;1500;1500;0",
                                 ";;;0",
                                 "512000;Lib 512000;1500;0;-200,00",
                                 "Total Classe 5;;1500;0;-200",
                                 ";;1500",
                                 "606000;Lib 606000;100;0;0,00",
                                 "Total Classe 6;;100;0;0",
                                 ";;100",
                                 "706000;Lib 706000;0;300;0,00",
                                 "Total Classe 7;;0;300;0",
                                 ";;;300",
                                 ";Total Bilan;3 000,00;1 500,00;-200,00",
                                 ";;1 500,00;0;0",
                                 ";Total Gestion;100,00;300,00;",
                                 ";;0;200,00;0",
                                 ";Total Cumulé;3 100,00;1 800,00;-200,00",
                                 ";;1 300,00;",
                             }));

  p.ANouveau = true;
  ASSERT_TRUE(Module.ExecuterBalanceCpt());
  TQRExportCSV cumul(0);
  RemplirCSVCumul(Module, cumul);
  const V& lignes = cumul.Lignes();
  ASSERT_GE(lignes.size(), 8u);
  EXPECT_EQ(lignes[1], "N°Compte;Libellé;Solde AN;Cumul Débit Hors AN;Cumul Crédit Hors AN;Solde N;Solde N-1;Solde N-2");
  EXPECT_EQ(lignes[5], "512000;Lib 512000;1000;500;0;1500;-200;0");
  EXPECT_EQ(lignes[6], "Total Classe 5;;1000;500;0;1500;-200;0");
  // The closing lines are the AN report's summary: its movements without the opening entries, as the rows'.
  EXPECT_EQ(lignes[lignes.size() - 3], ";Total Bilan;1 000,00;2 000,00;1 500,00;1 500,00;-200,00;0");
  EXPECT_EQ(lignes.back(), ";Total Cumulé;1 000,00;2 100,00;1 800,00;1 300,00;-200,00;0");

  // Customers and suppliers only: no summary, so no closing lines.
  p.CategorieBalance = tcbClientFournisseur;
  TQRExportCSV sansResume(0);
  RemplirCSV(Module, sansResume);
  EXPECT_EQ(sansResume.Lignes().back(), ";;;300");

  // The file: named after the dossier's folder and the title, in the ANSI code page with CR LF.
  auto shell = std::make_shared<ShellTest>();
  KELShell::Definir(shell);
  Ecrire("config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"" + Chemin("Bureau") + "\"\n");
  const bool ecrit = ExporterCSV(Module, "Balance 31/12/2024");
  KELShell::Definir(nullptr);
  ASSERT_TRUE(ecrit);
  const std::string fichier = TQRExportCSV::CheminFichier("Balance 31/12/2024");
  EXPECT_EQ(fichier.substr(fichier.rfind('/') + 1), RepertoireDossierEnCours() + " Balance 31-12-2024.csv");
  EXPECT_EQ(shell->Ouverts, V{fichier});
  const std::string octets = Lire(fichier);
  EXPECT_EQ(octets.substr(0, 31), "Export des comptes g\xE9n\xE9raux\r\nN\xB0");
}

KEL_INSTANCIER_MAGASINS(BalanceCompte);

}  // namespace
}  // namespace kel
