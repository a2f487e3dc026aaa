// The lettering engine and its automatic strategies on a real dossier (firm "1", dossier "D1", exercise 2024),
// once per store: the lettering date, the counterpart entry of a gap posted by the direct generator and
// lettered with its group (a write block ended and started again around it), a lettering left whole or not at
// all when it fails, the blocks of 50 lines and of 150 accounts, the supplier invoices' payment notice, the
// VAT-on-receipts side table, the unlettering of accounts with their payment marks, the strategies by piece,
// zero balance, pairs and combinations, and the dossier opening's removal of partial letterings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "accounting/Lettrage.h"
#include "accounting/lettering/InstallationLettrage.h"
#include "accounting/lettering/LettrageAutomatique.h"
#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

constexpr const char* Base = "DB_D_COMPTA";
const TAppli Applis = {aCompta, aImmo, aORI};

std::string JournalContrepartie = "OD";

Currency Euros(double Montant) { return Currency::DepuisDouble(Montant); }
TDateTime Jour(int M, int J, int A = 2024) { return EncodeDate(A, M, J); }

class LettrageMoteur : public TDossierOuvertMagasinTest {
protected:
  LettrageMoteur() : TDossierOuvertMagasinTest(Applis) {
    if (!Ouvert()) return;
    InstallerLettrage();
    for (const auto& [code, categ, lettrable, typeTva] :
         std::vector<std::tuple<const char*, const char*, const char*, const char*>>{
             {"C001", "C", "O", "E"}, {"C002", "C", "O", ""}, {"F001", "F", "O", ""}, {"658000", "G", "N", ""},
             {"758000", "G", "N", ""}, {"512000", "G", "N", ""}, {"471000", "G", "O", ""}})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_LETTRABLE, CPT_TYPE_TVA, CPT_COL, CPT_NIV_REL) "
                 "VALUES ('%s', 'Compte %s', '%s', '%s', '%s', FALSE, 3)",
                 code, code, categ, lettrable, typeTva));
    for (const auto& [code, nature] :
         std::vector<std::pair<const char*, int>>{{"AN", 0}, {"HA", 1}, {"VT", 2}, {"BQ", 3}, {"OD", 4}})
      Sql(Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('%s', 'Journal %s', %d)", code, code,
                 nature));
    // The settings row has no counterpart journal column in this structure: the entries go to "OD".
    TServicesLettrage services = ServicesLettrageEnCours();
    services.PosterContrepartie = [](const TContrepartieLettrage& C) {
      TContrepartieLettrage c = C;
      if (c.Journal.empty()) c.Journal = JournalContrepartie;
      return PosterContrepartieLettrage(c);
    };
    DefinirServicesLettrage(services);
    Parametre("PAR_CPT_ECART_DEB", std::string("658000"));
    Parametre("PAR_CPT_ECART_CRE", std::string("758000"));
    TDataModuleBDDCompta& compta = DataModuleBDDCompta();
    KELBdd::RafraichirTables({compta.TableCOMPTE(), compta.TableJOURNAL()});
  }
  ~LettrageMoteur() override { DefinirServicesLettrage({}); }

  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL(Base, Requete); }
  static std::vector<std::string> Lignes(const std::string& Requete) { return LignesRequete(Requete, Base); }
  static void Parametre(const std::string& Champ, const Variant& Valeur) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    KELBdd::EditerEnreg(t);
    t.FieldByName(Champ).SetValue(Valeur);
    KELBdd::ValiderEnreg(t);
  }

  // One entry of one line (codes given); a negative amount is a credit.
  static void Ligne(int32_t Code, const std::string& Compte, TDateTime Date, double Montant,
                    const std::string& Piece = "", const std::string& Journal = "OD", const std::string& Ref = "",
                    const std::string& Let = "", bool Partiel = false, const std::string& Facture = "") {
    int a, m, j;
    DecodeDate(Date, a, m, j);
    const KELValSQL& sql = KELValSQLJet::Instance();
    const Currency c = Euros(Montant < 0 ? -Montant : Montant);
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF, ECR_MON) VALUES (%d, '%s', %d, %d, "
               "%s, 'E')",
               Code, Journal, a, m, Ref.empty() ? "NULL" : sql.Texte(Ref)));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV, "
               "LE_DEB_ORG, LE_CRE_ORG, LE_PIECE, LE_FACTURE, LE_LIB, LE_LET, LE_LET_PARTIEL, LE_LETP1, LE_VAL_ECR) "
               "VALUES (%d, %d, 1, '%s', %d, %s, %s, %s, %s, '%s', '%s', 'Ligne %d', '%s', %s, FALSE, 0)",
               Code, Code, Compte, j, Montant >= 0 ? KELValSQL::Monnaie(c) : "0", Montant < 0 ? KELValSQL::Monnaie(c) : "0",
               Montant >= 0 ? KELValSQL::Monnaie(c) : "0", Montant < 0 ? KELValSQL::Monnaie(c) : "0", Piece, Facture, Code,
               Let, Partiel ? "TRUE" : "FALSE"));
  }

  // "code|partial|N+1" of a line.
  static std::string Etat(int32_t LeCode) {
    const std::vector<std::string> l = Lignes(
        Format("SELECT LE_LET, LE_LET_PARTIEL, LE_LETP1 FROM LIGNE_ECRITURE WHERE LE_CODE = %d", LeCode));
    if (l.empty()) return "?";
    return l.front();
  }
  static std::string Code(int32_t LeCode) {
    const std::vector<std::string> l = Lignes(Format("SELECT LE_LET FROM LIGNE_ECRITURE WHERE LE_CODE = %d", LeCode));
    return l.empty() ? "?" : l.front();
  }
  static std::string DerLet(const std::string& Compte) {
    return Lignes("SELECT CPT_DER_LET FROM COMPTE WHERE CPT_CODE = '" + Compte + "'").front();
  }
  // The counterpart lines, "account|debit|credit|code", in line order.
  static std::vector<std::string> Contreparties() {
    return Lignes("SELECT CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LET FROM LIGNE_ECRITURE WHERE LE_LIB = 'Contrepartie "
                  "lettrage automatique' ORDER BY LE_CODE");
  }
  static bool Faux(const std::string& Valeur) { return Valeur == "0" || Valeur == "False" || Valeur == "false"; }
};

TEST_P(LettrageMoteur, DateDeLettrage) {
  TDictionnaireLeCodeDateLet lignes;
  for (int32_t i = 1; i <= 120; ++i) {
    // The latest line is in the third batch of 50; the dictionary's own dates are not used.
    Ligne(i, "C001", i == 111 ? Jour(9, 30) : Jour(2, 1 + i % 27), 1);
    lignes[i] = Jour(1, 1);
  }
  lignes[999] = Jour(12, 31);  // no such line
  EXPECT_EQ(DateLettrageLignes(lignes), Jour(9, 30));
  EXPECT_EQ(DateLettrageLignes({}), 0);
  Parametre("PAR_CONTR_DATE", std::string("J"));
  const TDateTime limite = FinExerciceNPlus(1) + 1;
  EXPECT_EQ(DateLettrageLignes(lignes, limite), limite);
  EXPECT_EQ(DateLettrageLignes(lignes, limite + 1), Jour(9, 30));
}

TEST_P(LettrageMoteur, ContrepartieDUnEcartLettreeAvecLeGroupe) {
  Ligne(1, "C001", Jour(3, 5), 100);
  Ligne(2, "C001", Jour(3, 20), -99.95);
  TLettrage lettrage("C001");
  EXPECT_EQ(lettrage.LettrerLignes({{1, Jour(3, 5)}, {2, Jour(3, 20)}}, Euros(0.05)), "A");
  // Dated at the group's latest line: the lettered account credited, the debit gap account debited.
  const std::vector<std::string> contrepartie = Contreparties();
  ASSERT_EQ(contrepartie.size(), 2u);
  EXPECT_EQ(contrepartie[0].substr(0, 5), "C001|");
  EXPECT_EQ(contrepartie[0].substr(contrepartie[0].size() - 2), "|A");
  EXPECT_EQ(contrepartie[1].substr(0, 7), "658000|");
  EXPECT_EQ(Lignes("SELECT ECR_MOIS, JNL_CODE FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
                   "LIGNE_ECRITURE.ECR_CODE WHERE LE_LIB = 'Contrepartie lettrage automatique' AND CPT_CODE = 'C001'"),
            std::vector<std::string>{"3|OD"});
  EXPECT_EQ(Lignes(Format("SELECT LE_CRE_PIV FROM LIGNE_ECRITURE WHERE LE_CODE = %d", lettrage.CodeContrepartie())),
            Lignes("SELECT LE_DEB_PIV FROM LIGNE_ECRITURE WHERE CPT_CODE = '658000'"));
  EXPECT_EQ(Lignes("SELECT SUM(LE_DEB_PIV) - SUM(LE_CRE_PIV) FROM LIGNE_ECRITURE WHERE LE_LET = 'A' AND CPT_CODE = 'C001'"),
            std::vector<std::string>{"0"});
  EXPECT_EQ(Code(1), "A");
  EXPECT_EQ(Code(2), "A");

  // A negative gap goes to the credit gap account; a write block in progress is ended for the entry and
  // started again, and what the block held is kept.
  Ligne(103, "C001", Jour(4, 1), -50);
  Ligne(104, "C001", Jour(4, 2), 49.98);
  TKELDataBase& base = DataModuleBDDCompta().DatabaseD_COMPTA();
  base.DebutBlocTransactionnel(false);
  Sql("UPDATE COMPTE SET CPT_LIB = 'Dans le bloc' WHERE CPT_CODE = 'C002'");
  lettrage.LettrerLignes({{103, Jour(4, 1)}, {104, Jour(4, 2)}}, Euros(-0.02));
  EXPECT_TRUE(base.Moteur()->BlocTransactionnelActif());
  base.FinBlocTransactionnel();
  EXPECT_EQ(Code(103), "B");
  EXPECT_EQ(Lignes("SELECT LE_LET FROM LIGNE_ECRITURE WHERE CPT_CODE = '758000'"), std::vector<std::string>{""});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE CPT_CODE = 'C001' AND LE_LET = 'B'"),
            std::vector<std::string>{"3"});
  EXPECT_EQ(Lignes("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = 'C002'"), std::vector<std::string>{"Dans le bloc"});
}

TEST_P(LettrageMoteur, UnLettrageQuiEchoueNeLaisseRien) {
  Ligne(1, "C001", Jour(3, 5), 100);
  Ligne(2, "C001", Jour(3, 20), -99.95);
  // The counterpart entry is posted, then the lettering fails: neither the entry nor the code stays.
  TServicesLettrage services = ServicesLettrageEnCours();
  services.PosterContrepartie = [](const TContrepartieLettrage& C) -> int32_t {
    PosterContrepartieLettrage(C);
    throw EGestion("Panne après la contrepartie");
  };
  DefinirServicesLettrage(services);
  TLettrage lettrage("C001");
  EXPECT_THROW(lettrage.LettrerLignes({{1, Jour(3, 5)}, {2, Jour(3, 20)}}, Euros(0.05)), EGestion);
  EXPECT_TRUE(Contreparties().empty());
  EXPECT_EQ(Code(1), "");
  EXPECT_EQ(lettrage.DernierLettrage(), "");
  // An unknown counterpart journal: the generator's refusal stops the lettering before anything is written.
  services.PosterContrepartie = [](const TContrepartieLettrage& C) {
    TContrepartieLettrage c = C;
    c.Journal = "ZZ";
    return PosterContrepartieLettrage(c);
  };
  DefinirServicesLettrage(services);
  EXPECT_THROW(lettrage.LettrerLignes({{1, Jour(3, 5)}, {2, Jour(3, 20)}}, Euros(0.05)), EGestion);
  EXPECT_EQ(Code(1), "");
  EXPECT_TRUE(Contreparties().empty());
}

TEST_P(LettrageMoteur, CentVingtLignesDUnFournisseurEtUneSeuleNotification) {
  TDictionnaireLeCodeDateLet lignes;
  for (int32_t i = 1; i <= 120; ++i) {
    Ligne(i, "F001", Jour(5, 1 + i % 28), i % 2 ? 10 : -10);
    lignes[i] = Jour(5, 1 + i % 28);
  }
  std::vector<std::vector<std::string>> notifications;
  TServicesLettrage services = ServicesLettrageEnCours();
  services.NotifierPaiementFactures = [&](const std::vector<std::string>& Conditions) {
    notifications.push_back(Conditions);
    return std::string();
  };
  DefinirServicesLettrage(services);
  EXPECT_EQ(TLettrage("F001").LettrerLignes(lignes), "A");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE LE_LET = 'A'"), std::vector<std::string>{"120"});
  ASSERT_EQ(notifications.size(), 1u);
  EXPECT_EQ(notifications[0].size(), 3u);
  EXPECT_EQ(DerLet("F001"), "A");
  EXPECT_EQ(Lignes("SELECT CPT_NIV_REL FROM COMPTE WHERE CPT_CODE = 'F001'"), std::vector<std::string>{"0"});
  // An unlettering tells the platform nothing; a customer's lettering neither.
  TLettrage("F001").DelettrerLignes(lignes);
  EXPECT_EQ(Code(7), "");
  Ligne(200, "C001", Jour(5, 1), 10);
  TLettrage("C001").LettrerLignes({{200, Jour(5, 1)}});
  EXPECT_EQ(notifications.size(), 1u);
}

TEST_P(LettrageMoteur, DelettrerGroupeParBlocsDeComptes) {
  std::vector<std::string> comptes;
  for (int i = 0; i < 200; ++i) {
    const std::string code = Format("C9%04d", i);
    comptes.push_back(code);
    if (i == 0 || i == 170)
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_LETTRABLE) VALUES ('%s', 'x', 'C', 'O')", code));
  }
  Ligne(1, "C90000", Jour(2, 1), 10, "", "OD", "", "A");
  Ligne(2, "C90170", Jour(2, 1), 10, "", "OD", "", "B");
  Ligne(3, "C90170", Jour(2, 1), 10, "", "OD", "", "C");
  Ligne(4, "471000", Jour(2, 1), 10, "", "OD", "", "A");  // in the general range
  Ligne(5, "C002", Jour(2, 1), 10, "", "OD", "", "A");    // in no range and not listed
  TFourchettes f;
  f[2] = {"4", "49999999"};
  TLettrage lettrage(&comptes, f, Currency(), -1, 0);
  lettrage.DelettrerGroupe("A;B", false);
  EXPECT_EQ(Code(1), "");
  EXPECT_EQ(Code(2), "");
  EXPECT_EQ(Code(3), "C");
  EXPECT_EQ(Code(4), "");
  EXPECT_EQ(Code(5), "A");
}

TEST_P(LettrageMoteur, TableTVASurEncaissements) {
  struct Cas {
    std::vector<std::pair<int32_t, int>> Lignes;  // line, journal nature
    bool Generation;
    std::vector<std::string> Attendu;  // "line|invoices|multi" of the settlements
  };
  const std::vector<Cas> cas = {
      {{{1, 2}, {2, 2}, {3, 2}, {4, 3}}, false, {"4|1;2;3|0"}},
      {{{1, 2}, {4, 3}, {5, 3}}, false, {"4|1|1", "5|1|1"}},
      {{{1, 2}, {2, 2}, {4, 3}, {5, 3}}, false, {"4||0", "5||0"}},
      {{{1, 2}, {4, 3}}, true, {"4|1|1"}},
      {{{1, 2}, {2, 2}, {4, 3}}, true, {"4||0"}},
  };
  for (size_t n = 0; n < cas.size(); ++n) {
    TLettrage lettrage("C001");
    lettrage.SetAffecterTVAEncDec(true);
    lettrage.SetAutoriserGenerationTVAEncDec(cas[n].Generation);
    ASSERT_TRUE(lettrage.AffecterTVAEncDec());
    TDictionnaireLeCodeDateLet lignes;
    for (const auto& [code, nature] : cas[n].Lignes) {
      TLigneTVAEncDec l;
      l.LECODE = std::to_string(code);
      l.CPTCODE = "C001";
      l.JNLNATURE = nature;
      lettrage.TableTVAEncDec()->emplace(l.LECODE, l);
      lignes[code] = 0;
    }
    // The side table is filled by the writer before its statements: lines that do not exist change nothing.
    lettrage.LettrerLignes(lignes);
    std::vector<std::string> reglements;
    for (const auto& [code, l] : *lettrage.TableTVAEncDec())
      if (l.JNLNATURE == 3) reglements.push_back(code + "|" + l.LECODEFACTURE + "|" + (l.MULTIREGLT ? "1" : "0"));
    EXPECT_EQ(reglements, cas[n].Attendu) << n;
  }
}

TEST_P(LettrageMoteur, DelettrageDesComptesEtMarquesDePaiement) {
  // C001: a line paid by an entry, a line with one paid due date, a line with two; C002: one group.
  Ligne(1, "C001", Jour(3, 1), 100, "", "VT", "", "A");
  Ligne(2, "C001", Jour(3, 9), -100, "", "BQ", "", "A");
  Ligne(3, "C001", Jour(4, 1), 50, "", "VT", "", "B");
  Ligne(4, "C001", Jour(4, 2), -50, "", "BQ", "", "B");
  Ligne(5, "C002", Jour(4, 1), 50, "", "VT", "", "A");
  Ligne(6, "C002", Jour(4, 2), -50, "", "BQ", "", "A");
  Sql("UPDATE LIGNE_ECRITURE SET LE_VAL_ECR = 2 WHERE LE_CODE = 1");
  Sql("INSERT INTO ECHEANCE (LE_CODE, ECH_VAL_ECR) VALUES (1, 9)");
  Sql("INSERT INTO ECHEANCE (LE_CODE, ECH_VAL_ECR) VALUES (3, 4)");
  Sql("INSERT INTO ECHEANCE (LE_CODE, ECH_VAL_ECR) VALUES (5, 6)");
  Sql("INSERT INTO ECHEANCE (LE_CODE, ECH_VAL_ECR) VALUES (5, 6)");
  Sql("UPDATE COMPTE SET CPT_DER_LET = 'B' WHERE CPT_CODE IN ('C001', 'C002')");
  TFourchettes f;
  f[0] = {"C001", "C002"};
  TDelettrage delettrage(f, Currency(), -1, 0);
  for (const char* compte : {"C001", "C002"}) {
    delettrage.SetCptCode(compte);
    if (std::string(compte) == "C001")
      delettrage.Lettrage();
    else
      delettrage.LettrageContinu();
  }
  for (int32_t l = 1; l <= 6; ++l) EXPECT_EQ(Code(l), "") << l;
  EXPECT_EQ(DerLet("C001"), "");
  EXPECT_EQ(DerLet("C002"), "");
  EXPECT_EQ(Lignes("SELECT LE_VAL_ECR FROM LIGNE_ECRITURE WHERE LE_CODE = 1"), std::vector<std::string>{"0"});
  // A line cleared of its settling entry keeps its due date's mark; one due date is cleared; two are kept.
  EXPECT_EQ(Lignes("SELECT ECH_VAL_ECR FROM ECHEANCE WHERE LE_CODE = 1"), std::vector<std::string>{"9"});
  EXPECT_EQ(Lignes("SELECT ECH_VAL_ECR FROM ECHEANCE WHERE LE_CODE = 3"), std::vector<std::string>{"0"});
  EXPECT_EQ(Lignes("SELECT ECH_VAL_ECR FROM ECHEANCE WHERE LE_CODE = 5"), (std::vector<std::string>{"6", "6"}));
}

TEST_P(LettrageMoteur, DelettrageSurUnePeriodeEtDevalidationSeule) {
  Ligne(1, "C001", Jour(3, 1), 100, "", "VT", "", "A");
  Ligne(2, "C001", Jour(6, 9), -100, "", "BQ", "", "A");  // in the period
  Ligne(3, "C002", Jour(3, 1), 100, "", "VT", "", "A");
  Ligne(4, "C002", Jour(3, 9), -100, "", "BQ", "", "A");
  Sql("UPDATE COMPTE SET CPT_DER_LET = 'A' WHERE CPT_CODE IN ('C001', 'C002')");
  TFourchettes f;
  f[0] = {"C001", "C002"};
  TDelettrage delettrage(f, Currency(), -1, Jour(6, 30));
  delettrage.SetDateDeb(Jour(6, 1));
  delettrage.SetCptCode("C001");
  delettrage.Lettrage();
  EXPECT_EQ(Code(1), "");
  EXPECT_EQ(Code(2), "");
  EXPECT_EQ(Code(3), "A");
  EXPECT_EQ(Code(4), "A");
  EXPECT_EQ(DerLet("C001"), "A");

  // Alone, on one group of one account: the marks go, the lettering stays.
  Sql("UPDATE LIGNE_ECRITURE SET LE_VAL_ECR = 7 WHERE LE_CODE IN (3, 4)");
  Ligne(5, "C002", Jour(3, 1), 10, "", "VT", "", "B");
  Sql("UPDATE LIGNE_ECRITURE SET LE_VAL_ECR = 7 WHERE LE_CODE = 5");
  TDelettrage("C002", Currency(), -1, 0).DevalidationReglement("A");
  EXPECT_EQ(Lignes("SELECT LE_CODE, LE_VAL_ECR, LE_LET FROM LIGNE_ECRITURE WHERE LE_CODE >= 3 ORDER BY LE_CODE"),
            (std::vector<std::string>{"3|0|A", "4|0|A", "5|7|B"}));
}

TEST_P(LettrageMoteur, LettrageParPiece) {
  Ligne(1, "C001", Jour(3, 1), 100, "P1", "VT");
  Ligne(2, "C001", Jour(3, 9), -100, "P1", "BQ");
  Ligne(3, "C001", Jour(3, 1), 100, "P2", "VT");
  Ligne(4, "C001", Jour(3, 9), -99.98, "P2", "BQ");
  Ligne(5, "C001", Jour(3, 1), 100, "P3", "VT");  // two invoices, no payment
  Ligne(6, "C001", Jour(3, 2), 50, "P3", "VT");
  Ligne(7, "C001", Jour(3, 1), 10, "P4", "VT", "SIMU_REP");  // simulation
  Ligne(8, "C001", Jour(3, 9), -10, "P4", "BQ");
  Ligne(9, "C001", Jour(3, 1), 10, "", "VT");  // no piece
  Ligne(10, "C001", Jour(3, 9), -10, "", "BQ");
  Ligne(11, "C001", Jour(8, 1), 10, "P5", "VT");  // after the end date
  Ligne(12, "C001", Jour(8, 9), -10, "P5", "BQ");
  TFourchettes f;
  f[0] = {"C001", "C001"};
  TLettragePiece piece(f, Euros(0.05), -1, Jour(6, 30));
  piece.SetCptCode("C001");
  piece.Lettrage();
  EXPECT_EQ(Code(1), Code(2));
  EXPECT_FALSE(Code(1).empty());
  EXPECT_EQ(Code(3), Code(4));
  EXPECT_NE(Code(3), Code(1));
  // 0.02 of gap: one counterpart entry, its line lettered with the group.
  const std::vector<std::string> contrepartie = Contreparties();
  ASSERT_EQ(contrepartie.size(), 2u);
  EXPECT_EQ(contrepartie[0].substr(contrepartie[0].rfind('|') + 1), Code(3));
  for (int32_t l : {5, 6, 7, 8, 9, 10, 11, 12}) EXPECT_EQ(Code(l), "") << l;
  // A second run over what is lettered letters nothing.
  const std::string der = DerLet("C001");
  TLettragePiece encore(f, Euros(0.05), -1, Jour(6, 30));
  encore.SetCptCode("C001");
  encore.Lettrage();
  EXPECT_EQ(DerLet("C001"), der);
}

TEST_P(LettrageMoteur, LettrageParPiecePartiel) {
  Ligne(1, "C001", Jour(3, 1), 100, "P1", "VT");
  Ligne(2, "C001", Jour(3, 9), -99.98, "P1", "BQ");
  TFourchettes f;
  f[0] = {"C001", "C001"};
  {
    // Partial lettering refused ("Ne pas attribuer de lettrage partiel"): nothing.
    TLettragePiece piece(f, Currency(), -1, 0);
    piece.SetCptCode("C001");
    piece.Lettrage();
    EXPECT_EQ(Code(1), "");
  }
  TLettragePiece piece(f, Currency(), -1, 0);
  piece.SetLetPartiel(true);
  piece.SetCptCode("C001");
  piece.Lettrage();
  EXPECT_EQ(Etat(1), Etat(2));
  EXPECT_EQ(Code(1), "A");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE LE_LET_PARTIEL = TRUE"), std::vector<std::string>{"2"});
  // A single new payment on the piece extends the partial group, which then balances and becomes full.
  Ligne(3, "C001", Jour(4, 1), -0.02, "P1", "BQ");
  TLettragePiece suite(f, Currency(), -1, 0);
  suite.SetLetPartiel(true);
  suite.SetCptCode("C001");
  suite.Lettrage();
  EXPECT_EQ(Code(3), "A");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE LE_LET_PARTIEL = TRUE"), std::vector<std::string>{"0"});
  EXPECT_EQ(DerLet("C001"), "A");
}

TEST_P(LettrageMoteur, LettrageParPieceOuFacture) {
  // The invoice's number is the payment's piece: only the second pass groups them.
  Ligne(1, "C001", Jour(3, 1), 120, "VT0001", "VT", "", "", false, "F2024-7");
  Ligne(2, "C001", Jour(3, 9), -120, "F2024-7", "BQ");
  TFourchettes f;
  f[0] = {"C001", "C001"};
  TLettragePiece piece(f, Currency(), -1, 0);
  piece.SetCptCode("C001");
  piece.Lettrage();
  EXPECT_EQ(Code(1), "");
  piece.SetGestionFacture(true);
  piece.Lettrage();
  EXPECT_EQ(Code(1), "A");
  EXPECT_EQ(Code(2), "A");
}

TEST_P(LettrageMoteur, LettrageParSoldeNul) {
  Ligne(1, "C001", Jour(3, 1), 100);
  Ligne(2, "C001", Jour(3, 2), -60);
  Ligne(3, "C001", Jour(3, 3), -40);
  Ligne(4, "C001", Jour(3, 4), 30);
  Ligne(5, "C002", Jour(3, 1), 0.05);
  Ligne(6, "C002", Jour(3, 2), 10);
  TFourchettes f;
  f[0] = {"C001", "C001"};
  TLettrageSolde0 solde(f, Currency(), -1, 0);
  solde.SetCptCode("C001");
  solde.Lettrage();
  EXPECT_EQ(Code(1), "A");
  EXPECT_EQ(Code(2), "A");
  EXPECT_EQ(Code(3), "A");
  EXPECT_EQ(Code(4), "");
  // Within a tolerance of 0.10 a line of 0.05 that opens a group is lettered alone, with its counterpart.
  f[0] = {"C002", "C002"};
  TLettrageSolde0 tolerance(f, Euros(0.10), -1, 0);
  tolerance.SetCptCode("C002");
  tolerance.Lettrage();
  EXPECT_EQ(Code(5), "A");
  EXPECT_EQ(Code(6), "");
  EXPECT_EQ(Contreparties().size(), 2u);
}

// The check of the account and the queries of its lines take the flag by one rule: an account without a flag
// is refused as one marked "N" (its lines were skipped without a word), an empty text is letterable.
TEST_P(LettrageMoteur, UnCompteSansIndicateurNEstPasLettrable) {
  struct TCas {
    const char* Code;
    const char* Valeur;
    bool Lettrable;
  };
  const TCas cas[] = {{"C101", "NULL", false}, {"C102", "''", true}, {"C103", "'O'", true}, {"C104", "'N'", false}};
  int32_t ligne = 1;
  for (const TCas& c : cas) {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_LETTRABLE, CPT_COL) VALUES ('%s', 'x', 'C', %s, "
               "FALSE)",
               c.Code, c.Valeur));
    Ligne(ligne++, c.Code, Jour(3, 1), 100);
    Ligne(ligne++, c.Code, Jour(3, 2), -100);
  }
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  for (size_t i = 0; i < std::size(cas); ++i) {
    const TCas& c = cas[i];
    SCOPED_TRACE(c.Valeur);
    TFourchettes f;
    f[0] = {c.Code, c.Code};
    TLettrageSolde0 solde(f, Currency(), -1, 0);
    solde.SetCptCode(c.Code);
    if (c.Lettrable) {
      EXPECT_NO_THROW(solde.Lettrage());
    } else {
      try {
        solde.Lettrage();
        ADD_FAILURE() << "pas d'erreur";
      } catch (const EGestion& e) {
        EXPECT_EQ(std::string(e.what()), Format("Compte %s non trouvé ou non lettrable", c.Code));
      }
    }
    const std::string attendu = c.Lettrable ? "A" : "";
    EXPECT_EQ(Code(static_cast<int32_t>(2 * i + 1)), attendu);
    EXPECT_EQ(Code(static_cast<int32_t>(2 * i + 2)), attendu);
  }
}

TEST_P(LettrageMoteur, LettrageParPaires) {
  Ligne(1, "C001", Jour(3, 1), 100);
  Ligne(2, "C001", Jour(3, 2), 50);
  Ligne(3, "C001", Jour(3, 3), -50);
  Ligne(4, "C001", Jour(3, 4), -100);
  Ligne(5, "C002", Jour(3, 1), 100);
  Ligne(6, "C002", Jour(3, 2), -99.99);
  TFourchettes f;
  f[0] = {"C001", "C002"};
  TLettrageSomme paires(f, Currency(), -1, 0);
  paires.SetCptCode("C001");
  paires.Lettrage();
  paires.SetCptCode("C002");
  paires.LettrageContinu();
  EXPECT_EQ(Code(2), "A");
  EXPECT_EQ(Code(3), "A");
  EXPECT_EQ(Code(1), "B");
  EXPECT_EQ(Code(4), "B");
  EXPECT_EQ(Code(5), "");  // 0.01 apart, no tolerance
  TLettrageSomme tolerance(f, Euros(0.01), -1, 0);
  tolerance.SetCptCode("C001");
  tolerance.Lettrage();
  tolerance.SetCptCode("C002");
  tolerance.LettrageContinu();
  EXPECT_EQ(Code(5), "A");
  EXPECT_EQ(Code(6), "A");
}

TEST_P(LettrageMoteur, LettrageParCombinaisons) {
  Ligne(1, "C001", Jour(3, 1), 100);
  Ligne(2, "C001", Jour(3, 2), 50);
  Ligne(3, "C001", Jour(3, 3), -150);
  Ligne(4, "C001", Jour(3, 4), 20);
  Ligne(5, "C002", Jour(3, 1), 20);  // debits only
  Ligne(6, "C002", Jour(3, 2), 20);
  TFourchettes f;
  f[0] = {"C001", "C002"};
  {
    TLettrageCombinatoire bornes(f, Currency(), -1, 0);
    bornes.SetBorne1(1);
    bornes.SetBorne2(3);
    bornes.SetCptCode("C001");
    try {
      bornes.Lettrage();
      ADD_FAILURE() << "pas d'erreur";
    } catch (const EGestion& e) {
      EXPECT_STREQ(e.what(), "La borne inférieure doit être supérieure ou égale à deux !");
    }
    EXPECT_EQ(DerLet("C001"), "");
  }
  TLettrageCombinatoire trois(f, Currency(), -1, 0);
  trois.SetBorne1(3);
  trois.SetBorne2(3);
  trois.SetCptCode("C001");
  trois.Lettrage();
  trois.SetCptCode("C002");
  trois.LettrageContinu();
  EXPECT_EQ(Code(1), "A");
  EXPECT_EQ(Code(2), "A");
  EXPECT_EQ(Code(3), "A");
  EXPECT_EQ(Code(4), "");
  EXPECT_EQ(Code(5), "");
  EXPECT_EQ(DerLet("C002"), "");
}

TEST_P(LettrageMoteur, LOuvertureSansLettragePartielRetireLesGroupesPartiels) {
  Ligne(1, "C001", Jour(3, 1), 100, "", "OD", "", "A", true);
  Ligne(2, "C001", Jour(3, 2), -10, "", "OD", "", "A", true);
  Ligne(3, "C001", Jour(3, 2), -10, "", "OD", "", "B");
  Sql("UPDATE LIGNE_ECRITURE SET LE_LETP1 = TRUE");
  Parametre("PAR_LET_PARTIEL", std::string("N"));
  FermerDossierEtCommun(Applis, false);
  OuvrirCommun("1", "", Applis);
  OuvrirDossierGeneral("D1", Applis, false, false, true, true, true);
  const std::vector<std::string> lignes =
      Lignes("SELECT LE_CODE, LE_LET, LE_LET_PARTIEL, LE_LETP1 FROM LIGNE_ECRITURE ORDER BY LE_CODE");
  ASSERT_EQ(lignes.size(), 3u);
  for (int i = 0; i < 2; ++i) {
    const std::string& l = lignes[i];
    EXPECT_EQ(l.substr(0, 3), std::to_string(i + 1) + "||") << l;
    EXPECT_EQ(l.find("1", 3), std::string::npos) << l;
  }
  EXPECT_EQ(lignes[2].substr(0, 4), "3|B|");
}

KEL_INSTANCIER_MAGASINS(LettrageMoteur);

}  // namespace
}  // namespace kel
