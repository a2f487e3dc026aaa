// The period balance builder on an open dossier (exercise N 2024) held on each store, where the period
// queries take their engine's form: each source chosen for a period (BALANCE and its carried-forward form,
// the entries with and without simulations, the archives and their fallback on the history, the budget, the
// analytic lines), the grouping and analytic filters as literals, the keys of collectives and cumulative
// lines, the euro conversion and its balancing row, the archive question without operator, dynamic periods,
// and the temporary table with its row failures.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/CreationTableBalArc.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "ui/AffichageListeErreurs.h"

namespace kel {
namespace {

TDateTime D(const char* Texte) { return StrToDate(Texte); }
TPeriode P(const char* Deb, const char* Fin) { return TPeriode{D(Deb), D(Fin)}; }
const TPeriode ExerciceN = P("01/01/2024", "31/12/2024");
const TPeriode ExerciceNP1 = P("01/01/2025", "31/12/2025");

class CreationBalArc : public TDossierOuvertMagasinTest {
protected:
  CreationBalArc() {
    if (!Ouvert()) return;
    ParametreDossier("PAR_LONG_CPT", Variant(int32_t(6)));
    Compta().ResultatAJour = false;
  }
  ~CreationBalArc() override {
    DefinirServicesBalancePeriodes({});
    Compta().DemanderArchivage = true;
    Compta().NePasUtiliserBalanceArchiveeN = false;
    Compta().ResultatAJour = false;
  }

  static TDataModuleBDDCompta& Compta() { return DataModuleBDDCompta(); }
  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") {
    KELBdd::ExecuterSQL(Alias, Requete);
  }
  static std::string L(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }
  static void ParametreDossier(const std::string& Champ, const Variant& Valeur) {
    TKELTable& t = *Compta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
  }
  static void Compte(const std::string& Code, const std::string& Collectif = "", const std::string& Regroupement = "",
                     const std::string& Assimile = "", bool EstCollectif = false) {
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CPT_COL, CPT_REGROUP_EC, CPT_ASSIMILE, CPT_ACT) VALUES (" +
        L(Code) + ", " + L("Libellé " + Code) + ", " + (EstCollectif ? "TRUE" : "FALSE") + ", " +
        (Collectif.empty() ? "NULL" : L(Collectif)) + ", " + (Regroupement == "NULL" ? "NULL" : L(Regroupement)) +
        ", " + L(Assimile) + ", \"N\")");
  }
  static void Balance(const std::string& Compte, const char* DebN, const char* CreN, const char* DebNp1 = "0",
                      const char* CreNp1 = "0") {
    Sql(Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, BAL_DEB_N, BAL_CRE_N, BAL_DEB_NP1, BAL_CRE_NP1) VALUES "
               "(%s, \"G\", %s, %s, %s, %s)",
               L(Compte).c_str(), DebN, CreN, DebNp1, CreNp1));
  }
  // One entry of one line (amounts as SQL numbers); its line code is the entry's.
  int Ligne(const std::string& Compte, const char* Date, const char* Debit, const char* Credit,
            const std::string& Ref = "") {
    int a, m, j;
    DecodeDate(D(Date), a, m, j);
    ++Numero;
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (%d, \"OD\", %d, %d, %s)",
               Numero, a, m, Ref.empty() ? "NULL" : L(Ref).c_str()));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) "
               "VALUES (%d, %d, 1, %s, %d, %s, %s)",
               Numero, Numero, L(Compte).c_str(), j, Debit, Credit));
    return Numero;
  }
  void Historique(const std::string& Compte, const char* Date, const char* Debit) {
    int a, m, j;
    DecodeDate(D(Date), a, m, j);
    ++Numero;
    Sql(Format("INSERT INTO HISTO_ECRITURE (HE_CODE, JNL_CODE, HE_ANNEE, HE_MOIS) VALUES (%d, \"OD\", %d, %d)", Numero,
               a, m));
    Sql(Format("INSERT INTO HISTO_LIGNE_ECRITURE (HLE_CODE, HE_CODE, HLE_ORDRE, CPT_CODE, HLE_JOUR, HLE_DEB_PIV, "
               "HLE_CRE_PIV) VALUES (%d, %d, 1, %s, %d, %s, 0)",
               Numero, Numero, L(Compte).c_str(), j, Debit));
  }
  static void Archive(const std::string& Compte, int Mois, int Annee, const char* Deb, const char* Cre,
                      const char* DebCum, const char* CreCum) {
    Sql(Format("INSERT INTO ARCHIVAGE (CPT_CODE, ARC_MOIS, ARC_ANNEE, ARC_DEB, ARC_CRE, ARC_DEB_CUM, ARC_CRE_CUM) "
               "VALUES (%s, %d, %d, %s, %s, %s, %s)",
               L(Compte).c_str(), Mois, Annee, Deb, Cre, DebCum, CreCum));
  }

  // A builder over the accounts the balance rebuild keeps, without wait window.
  static void Preparer(TCreationTableBalArc& Creation, const TPeriodes& Periodes) {
    Creation.GestionSansAttente = true;
    Creation.SetFourchettes({TFourchette{"C", "Czzzzzzzzzzzz"}, TFourchette{"F", "Fzzzzzzzzzzzz"},
                             TFourchette{"1", "999999999999"}});
    Creation.SetPeriodes(Periodes);
  }
  // "key debit/credit" of every key with an amount in period I.
  static std::vector<std::string> Soldes(TCreationTableBalArc& Creation, int32_t I) {
    std::vector<std::string> lignes;
    TTableMemBalArc& t = Creation.TableMemBalArc();
    for (int32_t k = 0; k < t.Count(); ++k) {
      const Currency d = t.Lire(k, I, cdcDebit), c = t.Lire(k, I, cdcCredit);
      if (d != Currency() || c != Currency()) lignes.push_back(t.Strings(k) + " " + CurrToStr(d) + "/" + CurrToStr(c));
    }
    return lignes;
  }
  using V = std::vector<std::string>;

  int Numero = 0;
};

// ---- Exercise N and N+1 -----------------------------------------------------------------------------------

TEST_P(CreationBalArc, NDeLaBalanceEtNP1ReporteAvecLeResultat) {
  for (const char* c : {"101000", "512000", "606000", "706000"}) Compte(c);
  Compte("401000", "", "", "", true);
  Compte("F0001", "401000");
  Balance("512000", "50", "0", "5", "0");
  Balance("606000", "100", "0", "3", "0");
  Balance("706000", "0", "300");
  Balance("101000", "0", "20");
  Balance("F0001", "0", "30", "0", "4");
  // The entries disagree with BALANCE: they are not read.
  Ligne("606000", "15/03/2024", "7", "0");

  TCreationTableBalArc creation;
  Preparer(creation, {ExerciceN, ExerciceNP1});
  EXPECT_EQ(creation.MaxPeriodes(), 2);
  creation.Executer();
  EXPECT_EQ(Soldes(creation, 0), (V{"101000 0/20", "401000 0/30", "512000 50/0", "606000 100/0", "706000 0/300"}));
  // Balance-sheet accounts carry N; the profit of 200 is credited to 120 at the account length.
  EXPECT_EQ(Soldes(creation, 1), (V{"101000 0/20", "120000 0/200", "401000 0/34", "512000 55/0", "606000 3/0"}));

  // A second run of the same builder, once the exercise ends on a loss.
  Sql("UPDATE BALANCE SET BAL_CRE_N = 50 WHERE CPT_CODE = \"706000\"");
  Compta().ResultatAJour = false;
  creation.CreerCptBenefice = true;
  creation.Executer();
  EXPECT_EQ(Soldes(creation, 1), (V{"101000 0/20", "129000 50/0", "401000 0/34", "512000 55/0", "606000 3/0"}));
  creation.CreerCptBenefice = false;
  creation.Executer();
  EXPECT_EQ(Soldes(creation, 1), (V{"101000 0/20", "401000 0/34", "512000 55/0", "606000 3/0"}));
}

TEST_P(CreationBalArc, CalculForceDepuisLesEcrituresAvecEtSansSimulations) {
  for (const char* c : {"512000", "606000"}) Compte(c);
  Balance("512000", "999", "0", "999", "0");
  Ligne("512000", "15/03/2024", "10", "0");
  Ligne("512000", "10/02/2025", "1", "0");
  Ligne("606000", "20/05/2024", "7", "0", "FAC1");
  Ligne("606000", "20/05/2025", "2", "0");

  TCreationTableBalArc creation;
  Preparer(creation, {ExerciceN, ExerciceNP1});
  creation.ForcerCalculBalance = true;
  creation.Executer();
  EXPECT_EQ(Soldes(creation, 0), (V{"512000 10/0", "606000 7/0"}));
  // No simulation: N+1 carries the balance-sheet lines from the beginning.
  EXPECT_EQ(Soldes(creation, 1), (V{"512000 11/0", "606000 2/0"}));

  // Simulations: left out of N; N+1 is then the entries of its own dates, simulations included.
  Ligne("606000", "21/05/2024", "1000", "0", "SIMU_1");
  Ligne("606000", "21/05/2025", "50", "0", "SIMU_2");
  creation.Executer();
  EXPECT_EQ(Soldes(creation, 0), (V{"512000 10/0", "606000 7/0"}));
  EXPECT_EQ(Soldes(creation, 1), (V{"512000 1/0", "606000 52/0"}));

  // A second computation reads the entries again: nothing the first one read is given back.
  Ligne("606000", "22/05/2024", "3", "0");
  creation.Executer();
  EXPECT_EQ(Soldes(creation, 0), (V{"512000 10/0", "606000 10/0"}));
}

TEST_P(CreationBalArc, CodeDeRegroupementEnLiteral) {
  Compte("512000", "", "NULL");
  Compte("512100", "", "");
  Compte("512200", "", "G1");
  Compte("512300", "", "G'2\"");
  for (const char* c : {"512000", "512100", "512200", "512300"}) {
    Ligne(c, "15/03/2024", "1", "0");
    Balance(c, "9", "0");
  }
  struct TCas {
    const char* Regroupement;
    V Attendu;
  };
  const TCas cas[] = {
      {"", {"512000 9/0", "512100 9/0", "512200 9/0", "512300 9/0"}},
      {"   ", {"512000 1/0", "512100 1/0"}},
      {" G1 ", {"512200 1/0"}},
      {"G'2\"", {"512300 1/0"}},
      {"G1\" OR \"\"=\"", {}},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(std::string("[") + c.Regroupement + "]");
    TCreationTableBalArc creation;
    Preparer(creation, {ExerciceN});
    creation.Regroupement = c.Regroupement;
    creation.Executer();
    EXPECT_EQ(Soldes(creation, 0), c.Attendu);
  }
}

// Every period read from the entries gives, account by account, the sums of the plain grouping query below
// (the form every store understands), to the cent, and the same accounts: those with lines in the period and
// either an amount or the active mark. The amounts are such that any other order of adding up an account's
// lines changes its total (0.03 is lost when added to 4e14 or -4e14, not to 0), the lines are written out of
// the order of their codes, one line names its account in small letters, and two periods of a case may be the
// same period.
TEST_P(CreationBalArc, LesEcrituresDonnentLesSommesDuRegroupementDesLignes) {
  Sql("DELETE * FROM JOURNAL WHERE (JNL_CODE = \"OD\") OR (JNL_CODE = \"ODS\")");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_TYPE, JNL_NATURE) VALUES (\"OD\", \"Opérations\", \"O\", 1)");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_TYPE, JNL_NATURE) VALUES (\"ODS\", \"Situations\", \"O\", 5)");
  Compte("401000", "", "", "", true);
  Compte("F0001", "401000", "G1");
  Compte("512000", "", "G1");
  Compte("606000");
  Compte("706000");
  Compte("707000");
  Sql("UPDATE COMPTE SET CPT_ACT = \"O\" WHERE (CPT_CODE = \"706000\") OR (CPT_CODE = \"707000\")");
  // Line codes out of their writing order.
  const auto ligne = [&](int Code, const std::string& Compte, const char* Date, const char* Debit,
                         const char* Credit, const std::string& Ref = "") {
    Numero = Code - 1;
    Ligne(Compte, Date, Debit, Credit, Ref);
  };
  ligne(24, "606000", "18/03/2024", "-400000000000000", "0");
  ligne(12, "512000", "02/03/2024", "10.01", "0");
  ligne(22, "606000", "16/03/2024", "400000000000000", "0");
  ligne(21, "606000", "15/03/2024", "0.03", "0");
  ligne(13, "f0001", "03/07/2024", "0", "0.03");
  ligne(23, "606000", "17/03/2024", "0.03", "0");
  ligne(11, "F0001", "01/03/2024", "0", "400000000000000");
  ligne(14, "F0001", "04/07/2024", "0", "-400000000000000");
  ligne(15, "F0001", "05/07/2024", "0", "0.03");
  ligne(31, "706000", "10/08/2024", "0", "0");
  ligne(32, "512000", "11/08/2024", "NULL", "5");
  ligne(33, "606000", "12/08/2024", "7", "0", "SIMU_1");
  ligne(41, "512000", "10/01/2025", "400000000000000", "0");
  ligne(42, "606000", "11/01/2025", "2.5", "0", "SIMU_2");
  ligne(43, "512000", "12/02/2025", "0.03", "0");
  ligne(44, "512000", "13/02/2025", "-400000000000000", "0");
  ligne(45, "606000", "14/02/2025", "1", "0");
  ligne(46, "512000", "15/02/2025", "1.25", "0");
  Sql("UPDATE ECRITURE SET JNL_CODE = \"ODS\" WHERE (ECR_CODE = 12) OR (ECR_CODE = 45)");

  const TPeriode np1{D("01/01/2025"), DatePlusNMois(24, D("01/01/2025"))};
  const TPeriode revN = P("01/01/2024", "30/06/2024"), revNp1{D("01/07/2024"), DatePlusNMois(24, D("01/07/2024"))};
  // How the builder reads each period: 'S' N's entries without simulations, 'A' with them, 'R' the balance
  // sheet carried from the beginning (no simulation in the dossier).
  struct TCas {
    const char* Nom;
    std::vector<std::pair<TPeriode, char>> Periodes;
    std::string Regroupement;
    bool ExclureJnxODS;
  };
  const TCas cas[] = {
      {"reconstruction, révision en fin d'exercice", {{ExerciceN, 'S'}, {np1, 'A'}, {ExerciceN, 'S'}, {np1, 'A'}}, "", false},
      {"révision en cours d'exercice", {{ExerciceN, 'S'}, {np1, 'A'}, {revN, 'S'}, {revNp1, 'S'}}, "", false},
      {"regroupement et journaux de situation exclus", {{ExerciceN, 'S'}, {np1, 'A'}}, "G1", true},
      {"journaux de situation exclus", {{revN, 'S'}, {revNp1, 'S'}, {np1, 'A'}}, "", true},
      {"N+1 reporté", {{ExerciceN, 'S'}, {ExerciceNP1, 'R'}}, "   ", false},
      {"N+1 reporté, journaux de situation exclus", {{ExerciceNP1, 'R'}}, "", true},
  };
  const KELValSQL& sql = KELValSQLJet::Instance();
  const std::string date = "DATESERIAL(ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR)";
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    const bool reportee = c.Periodes.front().second == 'R' || c.Periodes.back().second == 'R';
    if (reportee) Sql("DELETE * FROM ECRITURE WHERE ECR_REF LIKE \"SIMU_*\"");
    // The plain grouping query of each period: account -> amounts per period.
    std::map<std::string, std::vector<std::string>> attendu;
    for (size_t i = 0; i < c.Periodes.size(); ++i) {
      const auto& [periode, source] = c.Periodes[i];
      std::string depuis =
          "(COMPTE INNER JOIN LIGNE_ECRITURE ON COMPTE.CPT_CODE = LIGNE_ECRITURE.CPT_CODE) INNER JOIN ECRITURE ON "
          "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE";
      if (c.ExclureJnxODS) depuis = "(" + depuis + ") INNER JOIN JOURNAL ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE";
      std::string ou = "(" + date + " <= " + sql.LaDate(periode.Fin) + ") AND ";
      ou += source == 'R' ? "((" + date + " >= " + sql.LaDate(periode.Deb) +
                                ") OR (COMPTE.CPT_CODE LIKE \"1*\") OR (COMPTE.CPT_CODE LIKE \"2*\") OR "
                                "(COMPTE.CPT_CODE LIKE \"3*\") OR (COMPTE.CPT_CODE LIKE \"4*\") OR "
                                "(COMPTE.CPT_CODE LIKE \"5*\") OR (COMPTE.CPT_CODE LIKE \"C*\") OR "
                                "(COMPTE.CPT_CODE LIKE \"F*\"))"
                          : "(" + date + " >= " + sql.LaDate(periode.Deb) + ")";
      if (c.Regroupement == "   ")
        ou += " AND ((COMPTE.CPT_REGROUP_EC = \"\") OR (COMPTE.CPT_REGROUP_EC IS NULL))";
      else if (!c.Regroupement.empty())
        ou += " AND (COMPTE.CPT_REGROUP_EC = " + L(c.Regroupement) + ")";
      if (c.ExclureJnxODS) ou += " AND (JOURNAL.JNL_NATURE <> 5)";
      if (source == 'S') ou += " AND ((ECRITURE.ECR_REF NOT LIKE \"SIMU_*\") OR (ECRITURE.ECR_REF IS NULL))";
      std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(
          "DB_D_COMPTA",
          "SELECT COMPTE.CPT_CODE, SUM(LIGNE_ECRITURE.LE_DEB_PIV) AS DEBIT, SUM(LIGNE_ECRITURE.LE_CRE_PIV) AS CREDIT "
          "FROM " + depuis + " WHERE " + ou +
              " GROUP BY COMPTE.CPT_CODE, COMPTE.CPT_CPT_COL, COMPTE.CPT_ASSIMILE, COMPTE.CPT_ACT HAVING "
              "(SUM(LIGNE_ECRITURE.LE_DEB_PIV) <> 0) OR (SUM(LIGNE_ECRITURE.LE_CRE_PIV) <> 0) OR (COMPTE.CPT_ACT = "
              "\"O\")");
      for (requete->First(); !requete->Eof(); requete->Next()) {
        const auto montant = [&](const char* Champ) {
          const TField& f = requete->FieldByName(Champ);
          return CurrToStr(f.IsNull() ? Currency() : KELFormater::ArrondiMonnetaire(f.AsCurrency()));
        };
        std::vector<std::string>& montants = attendu[requete->FieldByName("CPT_CODE").AsString()];
        montants.resize(c.Periodes.size(), "0/0");
        montants[i] = montant("DEBIT") + "/" + montant("CREDIT");
      }
    }
    V lignesAttendues;
    for (auto& [code, montants] : attendu) {
      montants.resize(c.Periodes.size(), "0/0");
      std::string l = code;
      for (const std::string& m : montants) l += " " + m;
      lignesAttendues.push_back(l);
    }

    TCreationTableBalArc creation;
    Preparer(creation, {});
    TPeriodesDyn periodes;
    for (const auto& p : c.Periodes) periodes.push_back(p.first);
    periodes.push_back(TPeriode{});
    creation.SetPeriodesDyn(periodes);
    creation.CollectifsG = false;
    creation.CollectifsCF = false;
    creation.DetailCF = true;
    creation.ForcerCalculBalance = true;
    creation.IgnorerBalanceArchiveeSurN = true;
    creation.CreerCptBenefice = false;
    creation.SimulANouveauNp1 = reportee;
    creation.Regroupement = c.Regroupement;
    creation.ExclureJnxODS = c.ExclureJnxODS;
    creation.NaturePeriode = [](const TPeriode& Periode) { return Periode.Deb >= D("01/01/2025") ? 6 : 2; };
    creation.Executer();
    V lignes;
    TTableMemBalArc& t = creation.TableMemBalArc();
    for (int32_t k = 0; k < t.Count(); ++k) {
      std::string l = t.Strings(k);
      for (int32_t i = 0; i < static_cast<int32_t>(c.Periodes.size()); ++i)
        l += " " + CurrToStr(t.Lire(k, i, cdcDebit)) + "/" + CurrToStr(t.Lire(k, i, cdcCredit));
      lignes.push_back(l);
    }
    EXPECT_EQ(lignes, lignesAttendues);
  }
}

// ---- Earlier exercises ------------------------------------------------------------------------------------

TEST_P(CreationBalArc, ExercicesAnterieursParLesArchivesSinonLHistorique) {
  ParametreDossier("PAR_DEB_EX1", Variant(D("01/01/2023")));
  ParametreDossier("PAR_FIN_EX1", Variant(D("31/12/2023")));
  Compte("512000");
  Archive("512000", 12, 2023, "10", "0", "100", "0");
  Archive("512000", 6, 2023, "10", "0", "60", "0");
  Archive("512000", 2, 2023, "5", "0", "25", "0");
  Archive("512000", 3, 2023, "6", "0", "31", "0");
  Historique("512000", "10/01/2023", "1");
  Historique("512000", "10/04/2023", "4");
  Historique("512000", "10/06/2023", "2");
  struct TCas {
    const char* Nom;
    TPeriode Periode;
    V Attendu;
  };
  const TCas cas[] = {
      {"exercice N-1 : archive de fin", P("01/01/2023", "31/12/2023"), {"512000 100/0"}},
      {"debut de N-1 a une fin de mois archivee", P("01/01/2023", "30/06/2023"), {"512000 60/0"}},
      {"debut de N-1 hors fin de mois : historique", P("01/01/2023", "15/06/2023"), {"512000 7/0"}},
      {"debut de N-1, mois sans archive : historique", P("01/01/2023", "31/05/2023"), {"512000 5/0"}},
      {"avant N : somme des archives des mois", P("01/02/2023", "31/03/2023"), {"512000 11/0"}},
      {"avant N, mois sans archive : historique", P("01/04/2023", "30/04/2023"), {"512000 4/0"}},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TCreationTableBalArc creation;
    Preparer(creation, {c.Periode});
    creation.Executer();
    EXPECT_EQ(Soldes(creation, 0), c.Attendu);
  }
}

TEST_P(CreationBalArc, ConversionEnEurosEtEquilibrage) {
  ParametreDossier("PAR_DEB_EX1", Variant(D("01/01/2023")));
  ParametreDossier("PAR_FIN_EX1", Variant(D("31/12/2023")));
  ParametreDossier("PAR_MON_EX1", Variant(std::string("F")));
  Sql("DELETE * FROM PARAMETRAGE", "DB_C_COMPTA");
  Sql("INSERT INTO PARAMETRAGE (PAR_CODE, PAR_CPT_EURO_DEB, PAR_CPT_EURO_CRE) VALUES (1, \"476\", \"477\")",
      "DB_C_COMPTA");
  for (const char* c : {"101000", "512000", "606000", "607000"}) Compte(c);
  // One franc converts to 0,15 euro, three francs to 0,46: the converted period is off by one cent.
  for (const char* c : {"512000", "606000", "607000"}) Archive(c, 12, 2023, "0", "0", "1", "0");
  Archive("101000", 12, 2023, "0", "0", "0", "3");

  TCreationTableBalArc creation;
  EXPECT_EQ(creation.CptEcartDeb, "476000");
  EXPECT_EQ(creation.CptEcartCre, "477000");
  Preparer(creation, {P("01/01/2023", "31/12/2023")});
  creation.MonnaieBal = 'E';
  creation.Executer();
  const V convertis{"101000 0/0,46", "512000 0,15/0", "606000 0,15/0", "607000 0,15/0"};
  EXPECT_EQ(Soldes(creation, 0), convertis);

  creation.Equilibrer = true;
  creation.Executer();
  V equilibres = convertis;
  equilibres.insert(equilibres.begin() + 1, "476000 0,01/0");
  EXPECT_EQ(Soldes(creation, 0), equilibres);
  Currency total;
  for (int32_t k = 0; k < creation.TableMemBalArc().Count(); ++k) total += creation.TableMemBalArc().LireSolde(k, 0);
  EXPECT_EQ(total, Currency());

  // Kept in francs: neither conversion nor balancing.
  creation.MonnaieBal = 'F';
  creation.Executer();
  EXPECT_EQ(Soldes(creation, 0), (V{"101000 0/3", "512000 1/0", "606000 1/0", "607000 1/0"}));
}

// ---- Archive of the start of N ------------------------------------------------------------------------------

TEST_P(CreationBalArc, ArchiveDuDebutDeNSeulementAcceptee) {
  Compte("606000");
  Archive("606000", 3, 2024, "0", "0", "40", "0");
  Ligne("606000", "10/02/2024", "7", "0");
  const std::string question =
      "Un archivage a été trouvé pour la période du 01/01/2024 au 31/03/2024. Désirez-vous utiliser cet archivage ?";
  struct TCas {
    const char* Nom;
    bool Demander, NePasUtiliser, Ignorer;
    const char* Attendu;
    bool Question;
  };
  const TCas cas[] = {
      {"question sans operateur : non", true, false, false, "606000 7/0", true},
      {"sans question", false, false, false, "606000 40/0", false},
      {"archive ignoree sur N", false, false, true, "606000 7/0", false},
      {"archive refusee par le module", false, true, false, "606000 7/0", false},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    Messages.clear();
    Compta().DemanderArchivage = c.Demander;
    Compta().NePasUtiliserBalanceArchiveeN = c.NePasUtiliser;
    TCreationTableBalArc creation;
    Preparer(creation, {P("01/01/2024", "31/03/2024")});
    creation.IgnorerBalanceArchiveeSurN = c.Ignorer;
    creation.Executer();
    EXPECT_EQ(Soldes(creation, 0), V{c.Attendu});
    EXPECT_EQ(Messages, c.Question ? V{question} : V{});
  }
}

// ---- Keys ---------------------------------------------------------------------------------------------------

TEST_P(CreationBalArc, CollectifsDetailsEtCumulsParSens) {
  Compte("401000", "", "", "", true);
  Compte("455000", "", "", "", true);
  Compte("F0001", "401000");
  Compte("F0002");
  Compte("C0001");
  Compte("455100", "455000");
  Compte("606100", "", "", "606");
  Ligne("F0001", "01/02/2024", "0", "30");
  Ligne("F0002", "01/02/2024", "5", "0");
  Ligne("C0001", "01/02/2024", "12", "0");
  Ligne("455100", "01/02/2024", "8", "0");
  Ligne("606100", "01/02/2024", "3", "0");

  TCreationTableBalArc creation;
  Preparer(creation, {ExerciceN});
  creation.ForcerCalculBalance = true;
  creation.Executer();
  EXPECT_EQ(Soldes(creation, 0), (V{"40 5/0", "401000 0/30", "41 12/0", "455000 8/0", "606100 3/0"}));

  creation.DetailCF = true;
  creation.DetailCollectifsCF = true;
  creation.DetailCollectifsG = true;
  creation.Cumul4041DC = true;
  creation.UtiliserRadicalAssimile = true;
  creation.Executer();
  EXPECT_EQ(Soldes(creation, 0),
            (V{"040C 401000 0/30", "040D 5/0", "041D 12/0", "0455100 8/0", "0F0001 0/30", "40 5/0", "401000 0/30",
               "41 12/0", "455000 8/0", "606#606100 3/0", "C0001 12/0", "F0001 0/30", "F0002 5/0"}));

  // General accounts in detail, clients and suppliers left out of the ranges.
  TCreationTableBalArc detail;
  detail.GestionSansAttente = true;
  detail.SetFourchettes({TFourchette{}, TFourchette{}, TFourchette{"4", "4zzz"}});
  detail.SetPeriodes({ExerciceN});
  detail.ForcerCalculBalance = true;
  detail.CollectifsG = false;
  detail.ListeComptes() = {"455100", "41"};
  detail.Executer();
  EXPECT_EQ(Soldes(detail, 0), (V{"41 12/0", "455100 8/0"}));
}

TEST_P(CreationBalArc, BudgetEtLignesAnalytiques) {
  Compte("606000");
  Compte("706000");
  Sql("INSERT INTO BUDGET (BS_CODE, BU_CPT, BU_ANNEE, BU_MOIS, BU_MT) VALUES (\"B\", \"606000\", 2024, 3, 50)");
  Sql("INSERT INTO BUDGET (BS_CODE, BU_CPT, BU_ANNEE, BU_MOIS, BU_MT) VALUES (\"B\", \"706000\", 2024, 4, 100)");
  Sql("INSERT INTO BUDGET (BS_CODE, BU_CPT, BU_ANNEE, BU_MOIS, BU_MT) VALUES (\"B\", \"706000\", 2024, 7, 1)");
  {
    TCreationTableBalArc creation;
    Preparer(creation, {P("01/01/2024", "30/06/2024")});
    creation.Budgetaire = true;
    creation.Executer();
    // A product's budget is a credit.
    EXPECT_EQ(Soldes(creation, 0), (V{"606000 50/0", "706000 0/100"}));
  }

  const int l606 = Ligne("606000", "10/03/2024", "10", "0");
  const int l706 = Ligne("706000", "10/03/2024", "0", "10");
  Sql(Format("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_DEB_PIV, ANA_CRE_PIV) VALUES (%d, \"S1\", 6, 0)", l606));
  Sql(Format("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_DEB_PIV, ANA_CRE_PIV) VALUES (%d, \"S2\", 4, 0)", l606));
  Sql(Format("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_DEB_PIV, ANA_CRE_PIV) VALUES (%d, \"S1\", 0, 10)", l706));
  struct TCas {
    const char* Niveau;
    bool Ana7;
    V Attendu;
  };
  const TCas cas[] = {
      {"S1", false, {"606000 6/0"}},
      {" S* ", false, {"606000 10/0"}},
      {"S1", true, {"606000 6/0", "706000 0/10"}},
      {"S'1\"", true, {}},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Niveau);
    // Analytic classes: 6 only, or 6 and 7.
    ParametreDossier("PAR_ANA12345", Variant(false));
    ParametreDossier("PAR_ANA6", Variant(true));
    ParametreDossier("PAR_ANA7", Variant(c.Ana7));
    TCreationTableBalArc creation;
    creation.SetNiveauAnalytique(c.Niveau);
    Preparer(creation, {ExerciceN});
    EXPECT_TRUE(creation.Fourchettes()[0].Deb.empty());
    creation.Executer();
    EXPECT_EQ(Soldes(creation, 0), c.Attendu);
  }
}

// The analytic archives: an earlier exercise's whole or start from its archive of the period end's month (the
// section filter applied), its history when that month has no archive; from the start of N, the archive when
// the question is answered yes, else the lines.
TEST_P(CreationBalArc, ArchivesAnalytiquesSinonLesLignes) {
  ParametreDossier("PAR_DEB_EX1", Variant(D("01/01/2023")));
  ParametreDossier("PAR_FIN_EX1", Variant(D("31/12/2023")));
  ParametreDossier("PAR_ANA12345", Variant(true));
  Compte("606000");
  const auto archive = [](int Mois, int Annee, const char* Section, const char* Debit) {
    Sql(Format("INSERT INTO ARCHIVAGE_ANALYTIQUE (CPT_CODE, ARC_ANA_MOIS, ARC_ANA_ANNEE, ANA_N1, ANA_N2, ANA_N3, "
               "ARC_ANA_DEB, ARC_ANA_CRE) VALUES (\"606000\", %d, %d, \"%s\", \"\", \"\", %s, 0)",
               Mois, Annee, Section, Debit));
  };
  archive(12, 2023, "S1", "30");
  archive(12, 2023, "S2", "5");
  archive(3, 2024, "S1", "40");
  // The history of N-1 was cleared after its archiving but for one June line.
  Historique("606000", "10/06/2023", "2");
  Sql(Format("INSERT INTO HISTO_ANALYTIQUE (HLE_CODE, HANA_N1, HANA_DEB_PIV, HANA_CRE_PIV) VALUES (%d, \"S1\", 2, 0)",
             Numero));
  const int ligne = Ligne("606000", "10/02/2024", "7", "0");
  Sql(Format("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_DEB_PIV, ANA_CRE_PIV) VALUES (%d, \"S1\", 7, 0)", ligne));
  struct TCas {
    const char* Nom;
    TPeriode Periode;
    bool Demander;
    V Attendu, Questions;
  };
  const std::string question = "Un archivage analytique a été trouvé pour la période du 01/01/2024 au 31/03/2024. "
                               "Désirez-vous utiliser cet archivage ?";
  const TCas cas[] = {
      {"exercice N-1 : archive de fin", P("01/01/2023", "31/12/2023"), true, {"606000 30/0"}, {}},
      {"debut de N-1, mois sans archive : historique", P("01/01/2023", "30/06/2023"), true, {"606000 2/0"}, {}},
      {"debut de N, question sans operateur : les lignes", P("01/01/2024", "31/03/2024"), true, {"606000 7/0"}, {question}},
      {"debut de N sans question : l'archive", P("01/01/2024", "31/03/2024"), false, {"606000 40/0"}, {}},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    Messages.clear();
    Compta().DemanderArchivage = c.Demander;
    TCreationTableBalArc creation;
    creation.SetNiveauAnalytique("S1");
    Preparer(creation, {c.Periode});
    creation.Executer();
    EXPECT_EQ(Soldes(creation, 0), c.Attendu);
    EXPECT_EQ(Messages, c.Questions);
  }
}

// ---- Dynamic periods and the temporary table ----------------------------------------------------------------

TEST_P(CreationBalArc, SixPeriodesDynamiques) {
  Compte("606000");
  TPeriodesDyn mois;
  for (int m = 1; m <= 6; ++m) {
    mois.push_back(TPeriode{EncodeDate(2024, m, 1), EncodeDate(2024, m, DaysInAMonth(2024, m))});
    Ligne("606000", DateToStr(EncodeDate(2024, m, 15)).c_str(), std::to_string(m).c_str(), "0");
  }
  TCreationTableBalArc creation;
  Preparer(creation, {});
  creation.SetPeriodesDyn(mois);
  EXPECT_EQ(creation.MaxPeriodes(), 5);
  creation.Executer();
  ASSERT_EQ(creation.TableMemBalArc().NbPeriodes(), 6);
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(Soldes(creation, i), V{Format("606000 %d/0", i + 1)}) << i;
}

// Fixed periods set after a shorter dynamic list: every one of them is built, in the memory balance and in
// the temporary table's columns.
TEST_P(CreationBalArc, PeriodesFixesApresUneListeDynamiquePlusCourte) {
  Compte("606000");
  Ligne("606000", "15/03/2024", "4", "0");
  Ligne("606000", "15/03/2025", "7", "0");
  TCreationTableBalArc creation;
  Preparer(creation, {});
  creation.SetPeriodesDyn({ExerciceN});
  creation.SetPeriodes({ExerciceN, P("01/03/2025", "31/03/2025"), P("01/03/2024", "31/03/2024")});
  creation.ForcerCalculBalance = true;
  creation.NomTable = "TMP_BALARC";
  creation.Executer();
  ASSERT_EQ(creation.TableMemBalArc().NbPeriodes(), 5);
  EXPECT_EQ(Soldes(creation, 0), V{"606000 4/0"});
  EXPECT_EQ(Soldes(creation, 1), V{"606000 7/0"});
  EXPECT_EQ(Soldes(creation, 2), V{"606000 4/0"});
  EXPECT_EQ(LignesRequete("SELECT DEB_PER0, DEB_PER1, DEB_PER2 FROM TMP_BALARC", "DB_TEMP"), V{"4|7|4"});
}

TEST_P(CreationBalArc, TableTemporaireEtLignesEnEchec) {
  Sql("INSERT INTO RACINE_CYCLE (CYC_CODE, RC_RACINE) VALUES (\"B\", \"51\")", "DB_C_COMPTA");
  Sql("INSERT INTO RACINE_CYCLE (CYC_CODE, RC_RACINE) VALUES (\"E\", \"512\")", "DB_C_COMPTA");
  Sql("INSERT INTO RACINE_CYCLE (CYC_CODE, RC_RACINE) VALUES (\"F\", \"40\")", "DB_C_COMPTA");
  Compta().RafraichirRacinesCycles();
  for (const char* c : {"512000", "516000", "706000"}) Compte(c);
  Compte("401000", "", "", "", true);
  Compte("F0001", "401000", "G1");
  Balance("512000", "50", "0", "5", "0");
  Balance("516000", "1", "0");
  Balance("706000", "0", "300");
  Balance("F0001", "0", "30");

  TCreationTableBalArc creation;
  Preparer(creation, {ExerciceN, ExerciceNP1});
  creation.NomTable = "TMP_BALARC";
  creation.DetailCollectifsCF = true;
  creation.Cumul4041DC = true;
  const V attendu{
      "040C 401000|G|F|Libellé 401000|0|30|-30|30|-30|0",  // cycle of "40", label of its collective
      "0F0001|G|K|Libellé F0001|0|30|-30|30|-30|0",
      "120000|G|K|Bénéfice sur l'exercice|0|0|0|300|-300|0",
      "401000|G|F|Libellé 401000|0|30|-30|30|-30|0",
      "512000|G|E|Libellé 512000|50|0|50|0|55|0",
      "516000|G|B|Libellé 516000|1|0|1|0|1|0",
      "706000|G|K|Libellé 706000|0|300|-300|0|0|0",
  };
  const std::string lecture =
      "SELECT CPT_CODE, CPT_CATEG, CYC_CODE, CPT_LIB, DEB_PER0, CRE_PER0, SOLDE_PER0, CRE_PER1, SOLDE_PER1, "
      "SOLDE_PER4 FROM TMP_BALARC ORDER BY CPT_CODE";
  // Twice: the second run replaces the table.
  for (int passe = 0; passe < 2; ++passe) {
    creation.Executer();
    EXPECT_EQ(LignesRequete(lecture, "DB_TEMP"), attendu) << passe;
  }
  EXPECT_TRUE(Messages.empty());

  // A row that fails costs that row only; the failures are shown together.
  std::string titre;
  TStringList erreurs;
  TServicesBalancePeriodes services;
  services.TrouverCycle = [](const std::string& Code) -> std::string {
    if (Code == "512000") throw EGestion("cycle illisible");
    return "Z";
  };
  services.AfficherErreurs = [&](const std::string& Titre, const TStringList& Lignes) {
    titre = Titre;
    erreurs = Lignes;
  };
  DefinirServicesBalancePeriodes(services);
  creation.Executer();
  EXPECT_EQ(titre, "Erreur lors de la création de la balance");
  EXPECT_EQ(erreurs, (TStringList{"Compte 512000 : cycle illisible"}));
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE, CYC_CODE FROM TMP_BALARC ORDER BY CPT_CODE", "DB_TEMP"),
            (V{"040C 401000|Z", "0F0001|Z", "120000|Z", "401000|Z", "516000|Z", "706000|Z"}));

  // By default the failures go together to the program's error-list window; without one (a batch run) to
  // one message.
  DefinirServicesBalancePeriodes({services.LongueurCompte, {}, {}, services.TrouverCycle, {}});
  titre.clear();
  erreurs.clear();
  DefinirAffichageListeErreurs([&](const std::string& Titre, const TListeErreurs& Liste) {
    titre = Titre;
    erreurs = Liste.Lignes();
  });
  creation.Executer();
  DefinirAffichageListeErreurs({});
  EXPECT_EQ(titre, "Erreur lors de la création de la balance");
  EXPECT_EQ(erreurs, (TStringList{"Compte 512000 : cycle illisible"}));
  EXPECT_TRUE(Messages.empty());
  creation.Executer();
  EXPECT_EQ(Messages, V{"Erreur lors de la création de la balance\r\nCompte 512000 : cycle illisible"});
}

// The rebuild's periods (N, N+1, a revision date after N and the periods after it) read in one pass over the
// lines: the same keys, rows without amount included, and the same sums as the queries of each period.
TEST_P(CreationBalArc, UnePasseSurLesLignesDonneCeQueDonnentLesRequetes) {
  for (const char* c : {"512000", "606000", "706000", "101000"}) Compte(c);
  Compte("401000", "", "", "", true);
  Compte("F0001", "401000");
  Compte("C0001");
  Sql("UPDATE COMPTE SET CPT_ACT = \"O\" WHERE CPT_CODE = \"512000\"");
  // Cents whose sums in doubles depend on the order they are added in.
  const char* cents[] = {"0.1", "0.2", "0.3", "1234567.89", "0.07", "33.33"};
  for (int i = 0; i < 36; ++i) {
    const std::string date = Format("%02d/%02d/%d", 1 + i % 28, 1 + i % 12, i < 24 ? 2024 : 2025);
    Ligne(i % 3 == 0 ? "606000" : (i % 3 == 1 ? "706000" : "F0001"), date.c_str(), cents[i % 6],
          cents[(i + 1) % 6]);
  }
  Ligne("606000", "21/05/2024", "1000", "0", "SIMU_1");
  Ligne("706000", "21/11/2025", "0", "50", "simu_2");
  Ligne("606000", "31/12/2024", "4", "0");
  // An active account whose lines add up to nothing, an inactive one likewise, an amount left empty.
  Ligne("512000", "02/02/2024", "0", "0");
  Ligne("101000", "03/03/2024", "0", "0");
  Ligne("C0001", "04/04/2024", "NULL", "9");
  // A code written in small letters, one of no account, one with a blank after it (no account's either), a day
  // past the month's end (April 31 is May 1).
  Ligne("f0001", "05/05/2025", "6", "0");
  Ligne("999999", "05/05/2024", "8", "0");
  Ligne("606000 ", "06/05/2024", "500", "0");
  const int n = Ligne("606000", "30/04/2024", "11", "0");
  Sql(Format("UPDATE LIGNE_ECRITURE SET LE_JOUR = 31 WHERE LE_CODE = %d", n));

  const TDateTime debut = ExerciceN.Deb, fin = ExerciceN.Fin, revision = D("30/09/2025");
  const TPeriodesDyn periodes{ExerciceN, TPeriode{fin + 1, DatePlusNMois(24, fin + 1)}, TPeriode{fin + 1, revision},
                              TPeriode{revision + 1, DatePlusNMois(24, revision + 1)}};
  const auto calculer = [&](bool UnePasse) {
    TCreationTableBalArc creation;
    Preparer(creation, {});
    creation.SetPeriodesDyn(periodes);
    creation.SimulANouveauNp1 = false;
    creation.IgnorerBalanceArchiveeSurN = true;
    creation.ForcerCalculBalance = true;
    creation.CollectifsG = false;
    creation.CollectifsCF = false;
    creation.DetailCF = true;
    creation.LignesEnUnePasse = UnePasse;
    creation.NaturePeriode = [&](const TPeriode& P) {
      if (P.Deb == debut) return P.Fin == fin ? 0 : 1;
      return P.Deb == fin + 1 ? 6 : 2;
    };
    creation.Executer();
    V lignes;
    TTableMemBalArc& t = creation.TableMemBalArc();
    for (int32_t k = 0; k < t.Count(); ++k) {
      std::string ligne = t.Strings(k);
      for (int32_t i = 0; i < t.NbPeriodes(); ++i)
        ligne += " " + CurrToStr(t.Lire(k, i, cdcDebit)) + "/" + CurrToStr(t.Lire(k, i, cdcCredit));
      lignes.push_back(ligne);
    }
    return lignes;
  };
  const V requetes = calculer(false);
  EXPECT_EQ(calculer(true), requetes);
  // The account of no entry and the inactive one without amount are left out; "simu_2" is a simulation, April
  // 31 counts in May, "f0001" is F0001's; "606000 " is 606000's only for the server, whose comparisons ignore
  // trailing blanks.
  const bool fichier = KELBdd::StockageFichier("DB_D_COMPTA");
  EXPECT_EQ(requetes, (V{"512000 0/0 0/0 0/0 0/0",
                         std::string("606000 ") + (fichier ? "4938286,96" : "4938786,96") +
                             "/1,08 2469135,98/0,54 1234568,09/0,47 1234567,89/0,07",
                         "706000 1,08/134,52 0,54/117,26 0,47/33,93 0,07/33,33", "C0001 0/9 0/0 0/0 0/0",
                         "F0001 134,52/4938271,96 73,26/2469135,98 39,93/2469135,88 33,33/0,1"}));
}

KEL_INSTANCIER_MAGASINS(CreationBalArc);

}  // namespace
}  // namespace kel
