// The transfers of an account's entries and of single lines on a real dossier (firm "1", dossier "D1",
// exercise 2024, Jet files), entries written by plain SQL with their balance movements. After every transfer
// both accounts' balance rows must equal what a rebuild from the lines gives.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/MajBalance.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/tests/DossierListesTest.h"
#include "entries/validation/TransfertCompte.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

class TOperateurTransfert : public IDialogueStandard {
public:
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons Boutons, int) override {
    Messages.push_back(Message);
    if (Boutons == mbOKSeul) return mrOk;
    if (Reponses.empty()) return mrYes;
    const int r = Reponses.front();
    Reponses.pop_front();
    return r;
  }
  std::vector<std::string> Messages;
  std::deque<int> Reponses;
};

class TTransfert : public TDossierOuvertTest {
protected:
  TTransfert() : TTransfert(false) {}
  explicit TTransfert(bool MagasinSQLite) : TDossierOuvertTest(MagasinSQLite) {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 4)");
    for (const char* compte : {"601000", "602000", "401000", "603000"})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACT, CPT_COL, CPT_CATEG, CPT_ANA) VALUES (\"%s\", \"C\", "
                 "\"O\", FALSE, \"G\", \"N\")",
                 compte));
    KELBdd::RafraichirTables({Compta().TableJOURNAL(), Compta().TableCOMPTE()});
  }
  ~TTransfert() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    DefinirServicesTransfert({});
  }

  // An entry of two lines (account against 401000) with its balance movements; the code of its first line.
  static int32_t Ecriture(int32_t Annee, int32_t Mois, int32_t Jour, const std::string& Compte, double Montant,
                          bool Validee = false) {
    const int32_t code = KELBdd::ExecuterSQLInsert(
        "DB_D_COMPTA",
        Format("INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE, ECR_REF, ECR_EXT, ECR_DATE_VAL) VALUES "
               "(%d, %d, \"E\", \"OD\", \"R\", FALSE, %s)",
               Annee, Mois, Validee ? "DATESERIAL(2024, 1, 31)" : "NULL"),
        true);
    int32_t premiere = 0;
    TMajBalance balance;
    for (const auto& [compte, debit, credit] :
         std::vector<std::tuple<std::string, double, double>>{{Compte, Montant, 0}, {"401000", 0, Montant}}) {
      const int32_t le = KELBdd::ExecuterSQLInsert(
          "DB_D_COMPTA",
          Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_JOUR, LE_ORDRE, CPT_CODE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG, "
                 "LE_DEB_PIV, LE_CRE_PIV, LE_TAUX, LE_CHAMP_LIBRE1, LE_CHAMP_LIBRE2) VALUES (%d, %d, 0, \"%s\", \"L\", "
                 "%g, %g, %g, %g, 1, \"un\", \"deux\")",
                 code, Jour, compte, debit, credit, debit, credit),
          true);
      if (premiere == 0) premiere = le;
      balance.MAJBalance(compte, Currency::DepuisDouble(debit), Currency::DepuisDouble(credit),
                         EncodeDate(Annee, Mois, Jour), true, false, true, false);
    }
    return premiere;
  }

  static std::vector<std::string> Balance(const std::vector<std::string>& Comptes) {
    std::vector<std::string> r;
    for (const std::string& c : Comptes) {
      auto l = Lignes("SELECT CPT_CODE, BAL_DEB_N, BAL_CRE_N, BAL_DEB_NP1, BAL_CRE_NP1, BAL_DEB_N_REV, BAL_CRE_N_REV, "
                      "BAL_DEB_NP1_REV, BAL_CRE_NP1_REV FROM BALANCE WHERE CPT_CODE = \"" + c + "\"");
      // A rebuild leaves no row for an account without movement: the same as a row of zeros.
      r.push_back(l.empty() ? c + "|0|0|0|0|0|0|0|0" : l.front());
    }
    return r;
  }
  // The rows as they are, then as a rebuild makes them.
  static void BalanceCommeReconstruite(const std::vector<std::string>& Comptes) {
    const std::vector<std::string> avant = Balance(Comptes);
    TMajBalance().CreerBalance();
    EXPECT_EQ(avant, Balance(Comptes));
  }
  static std::string Compte(int32_t LeCode) {
    return KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "LIGNE_ECRITURE", "LE_CODE", LeCode, "CPT_CODE") + "|" +
           KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "LIGNE_ECRITURE", "LE_CODE", LeCode, "LE_CPT_TRF");
  }
  bool Message(const std::string& Texte) const {
    for (const std::string& m : Operateur->Messages)
      if (m == Texte) return true;
    return false;
  }

  std::shared_ptr<TOperateurTransfert> Operateur = std::make_shared<TOperateurTransfert>();
};

TEST_F(TTransfert, RefusSansRienChanger) {
  const int32_t le = Ecriture(2024, 3, 10, "601000", 100);
  const int32_t ecr = std::stoi(KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "LIGNE_ECRITURE", "LE_CODE", le, "ECR_CODE"));
  Compta().RafraichirTableauAccueil = false;
  const std::vector<std::tuple<std::string, std::string, std::string>> cas = {
      {"UPDATE JOURNAL SET JNL_DATE_BLOQ = DATESERIAL(2024, 1, 31)", "UPDATE JOURNAL SET JNL_DATE_BLOQ = 0",
       "Transfert impossible : le compte 601000 comporte des journaux bloqués !"},
      {Format("UPDATE ECRITURE SET ECR_COL_BLOQUE = \"JD\" WHERE ECR_CODE = %d", ecr),
       Format("UPDATE ECRITURE SET ECR_COL_BLOQUE = \"\" WHERE ECR_CODE = %d", ecr),
       "Transfert impossible : des écritures du compte d'origine sont bloquées !"},
  };
  for (const auto& [defaut, reparation, message] : cas) {
    Sql(defaut);
    KELBdd::RafraichirTables({Compta().TableJOURNAL()});
    EXPECT_FALSE(TransfererCompte("601000", "602000", ptTout, mnDeplacer)) << message;
    EXPECT_TRUE(Message(message)) << message;
    EXPECT_EQ(Compte(le), "601000|");
    Sql(reparation);
    KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  }
  // Hashed history entries refuse the history part only.
  const int32_t he = KELBdd::ExecuterSQLInsert(
      "DB_D_COMPTA", "INSERT INTO HISTO_ECRITURE (HE_ANNEE, HE_MOIS, JNL_CODE, HE_HACHAGE) VALUES (2023, 5, \"OD\", \"45ab\")",
      true);
  Sql(Format("INSERT INTO HISTO_LIGNE_ECRITURE (HE_CODE, CPT_CODE, HLE_JOUR, HLE_DEB_PIV, HLE_CRE_PIV) VALUES (%d, "
             "\"601000\", 3, 5, 0)",
             he));
  EXPECT_FALSE(TransfererCompte("601000", "602000", ptHistorique, mnDeplacer));
  EXPECT_TRUE(Message("Transfert impossible : des écritures d'historique validées existent sur ce compte !"));
  // Validated lines and a No to the question.
  EXPECT_FALSE(Compta().RafraichirTableauAccueil);
  Ecriture(2024, 2, 1, "601000", 10, true);
  // The entry's own balance movement tells the dashboard; the refusal below must not.
  Compta().RafraichirTableauAccueil = false;
  Operateur->Reponses = {mrNo};
  EXPECT_FALSE(TransfererCompte("601000", "602000", ptCourant, mnDeplacer));
  EXPECT_EQ(Compte(le), "601000|");
  // Nothing moved: the home dashboard is left as it is.
  EXPECT_FALSE(Compta().RafraichirTableauAccueil);
  // An origin without balance row.
  EXPECT_EQ(MessageEGestion([] { TransfererCompte("603000", "602000", ptCourant, mnDeplacer); }),
            "Le compte \"603000\" n'est pas mouvementé !");
}

// Revision date (none, on the first day of N, inside N, inside N+1), the balance rows after a merge and after
// line moves.
class TTransfertRevision : public TTransfert, public ::testing::WithParamInterface<TDateTime> {};

TEST_P(TTransfertRevision, FusionEtLignesCommeUneReconstruction) {
  if (GetParam() != 0) Parametre("PAR_REV_DATE", VarDate{GetParam()});
  const int32_t a = Ecriture(2024, 3, 10, "601000", 100);
  const int32_t b = Ecriture(2024, 9, 10, "601000", 40);
  const int32_t c = Ecriture(2025, 2, 10, "601000", 7);
  const int32_t d = Ecriture(2025, 8, 10, "601000", 3);
  const int32_t garde = Ecriture(2024, 4, 1, "601000", 11, true);
  Ecriture(2024, 5, 1, "602000", 5);
  Sql("INSERT INTO ARCHIVAGE (CPT_CODE, ARC_MOIS, ARC_ANNEE, ARC_DEB, ARC_CRE, ARC_DEB_CUM, ARC_CRE_CUM) VALUES "
      "(\"601000\", 3, 2024, 100, 0, 100, 0)");
  Sql("INSERT INTO ARCHIVAGE (CPT_CODE, ARC_MOIS, ARC_ANNEE, ARC_DEB, ARC_CRE, ARC_DEB_CUM, ARC_CRE_CUM) VALUES "
      "(\"601000\", 4, 2024, 1, 0, 101, 0)");
  Sql("INSERT INTO ARCHIVAGE (CPT_CODE, ARC_MOIS, ARC_ANNEE, ARC_DEB, ARC_CRE, ARC_DEB_CUM, ARC_CRE_CUM) VALUES "
      "(\"602000\", 3, 2024, 2, 0, 2, 0)");
  // Free fields managed; the target lacks field 2.
  Sql("UPDATE PARAMETRE_SAISIE SET PS_CHAMP_LIBRE1_GESTION = \"O\"");
  Sql("UPDATE COMPTE SET CPT_CH_LIBRE1 = TRUE, CPT_CH_LIBRE2 = TRUE WHERE CPT_CODE = \"601000\"");
  Sql("UPDATE COMPTE SET CPT_CH_LIBRE1 = TRUE WHERE CPT_CODE = \"602000\"");
  BalanceCommeReconstruite({"601000", "602000"});

  // Validated lines stay: the rest moves once the question is answered Yes; the home dashboard is to be
  // shown again.
  Compta().RafraichirTableauAccueil = false;
  ASSERT_TRUE(TransfererCompte("601000", "602000", ptTout, mnDeplacer));
  EXPECT_TRUE(Compta().RafraichirTableauAccueil);
  for (int32_t le : {a, b, c, d}) EXPECT_EQ(Compte(le), "602000|601000") << le;
  EXPECT_EQ(Compte(garde), "601000|");
  EXPECT_EQ(Lignes(Format("SELECT LE_CHAMP_LIBRE1, LE_CHAMP_LIBRE2 FROM LIGNE_ECRITURE WHERE LE_CODE = %d", a)),
            std::vector<std::string>{"un|"});
  EXPECT_EQ(Lignes("SELECT CPT_CODE, ARC_MOIS, ARC_DEB, ARC_DEB_CUM FROM ARCHIVAGE ORDER BY CPT_CODE, ARC_MOIS"),
            (std::vector<std::string>{"602000|3|102|102", "602000|4|1|101"}));
  EXPECT_EQ(KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "COMPTE", "CPT_CODE", "601000", "CPT_ACT"), "O");
  BalanceCommeReconstruite({"601000", "602000"});

  // A line back to the account it came from loses its mark; another line moves with one.
  ASSERT_TRUE(TransfererLigneCompte("601000", b));
  EXPECT_EQ(Compte(b), "601000|");
  ASSERT_TRUE(TransfererLigneCompte("603000", c));
  EXPECT_EQ(Compte(c), "603000|602000");
  BalanceCommeReconstruite({"601000", "602000", "603000"});

  // Once no line is left on the origin, it becomes inactive.
  Sql(Format("UPDATE ECRITURE SET ECR_DATE_VAL = NULL WHERE ECR_CODE IN (SELECT ECR_CODE FROM LIGNE_ECRITURE WHERE "
             "LE_CODE = %d)",
             garde));
  ASSERT_TRUE(TransfererCompte("601000", "602000", ptTout, mnDeplacer));
  EXPECT_EQ(KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "COMPTE", "CPT_CODE", "601000", "CPT_ACT"), "N");
  EXPECT_EQ(Compte(b), "602000|601000");
  BalanceCommeReconstruite({"601000", "602000", "603000"});
}

INSTANTIATE_TEST_SUITE_P(Revisions, TTransfertRevision,
                         ::testing::Values(0.0, EncodeDate(2024, 1, 1), EncodeDate(2024, 6, 30),
                                           EncodeDate(2025, 5, 31)));

TEST_F(TTransfert, NotesDocumentsComptesHTBanquesEtJournaux) {
  Ecriture(2024, 3, 10, "601000", 100);
  Sql("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_NOTE, NC_EXE, NC_DATE) VALUES (1, \"601000\", \"Note N\", 0, "
      "DATESERIAL(2024, 3, 1))");
  Sql("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_NOTE, NC_EXE) VALUES (2, \"601000\", \"Note N-1\", 1)");
  Sql("INSERT INTO DOCUMENT_COMPTE (CPT_CODE, DCPT_LIB, DCPT_DATE) VALUES (\"601000\", \"Doc\", DATESERIAL(2024, 2, 1))");
  Sql("INSERT INTO AUTRE_COMPTE_HT (CPT_CODE, ACH_CPT_CODE, ACH_FREQUENCE, ACH_ORDRE) VALUES (\"601000\", \"606000\", 4, 1)");
  Sql("INSERT INTO AUTRE_COMPTE_HT (CPT_CODE, ACH_CPT_CODE, ACH_FREQUENCE, ACH_ORDRE) VALUES (\"602000\", \"604000\", 2, 3)");
  Sql("INSERT INTO RELEVE_BQ (JNL_CPT_CODE, RBQ_SOLDE) VALUES (\"601000\", 0)");
  Sql("UPDATE JOURNAL SET JNL_CF0 = \"601000\" WHERE JNL_CODE = \"OD\"");
  Sql("UPDATE COMPTE SET CPT_COMPTE_REF = \"607000\", CPT_HT_AUTO = TRUE WHERE CPT_CODE = \"601000\"");

  // Copied notes: the origin keeps its own, the target gets the same texts under new codes.
  ASSERT_TRUE(TransfererCompte("601000", "602000", ptCourant, mnCopier));
  EXPECT_EQ(Lignes("SELECT CPT_CODE, NC_NOTE, NC_EXE, NC_DATE FROM NOTES_COMPTE ORDER BY CPT_CODE, NC_EXE"),
            (std::vector<std::string>{"601000|Note N|0|01/03/2024", "601000|Note N-1|1|",
                                      "602000|Note N|0|01/03/2024"}));
  EXPECT_EQ(Lignes("SELECT CPT_CODE, DCPT_LIB FROM DOCUMENT_COMPTE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"601000|Doc", "602000|Doc"}));
  EXPECT_EQ(Lignes("SELECT ACH_CPT_CODE, ACH_FREQUENCE, ACH_ORDRE FROM AUTRE_COMPTE_HT WHERE CPT_CODE = \"602000\" "
                   "ORDER BY ACH_ORDRE"),
            (std::vector<std::string>{"604000|2|3", "606000|0|4"}));
  EXPECT_EQ(Lignes("SELECT CPT_COMPTE_REF, CPT_HT_AUTO FROM COMPTE WHERE CPT_CODE = \"602000\""),
            std::vector<std::string>{"607000|True"});
  EXPECT_EQ(Lignes("SELECT JNL_CPT_CODE FROM RELEVE_BQ"), std::vector<std::string>{"602000"});
  EXPECT_EQ(Lignes("SELECT JNL_CF0 FROM JOURNAL WHERE JNL_CODE = \"OD\""), std::vector<std::string>{"602000"});
  // The history part moves the notes of past exercises.
  ASSERT_TRUE(TransfererCompte("601000", "602000", ptHistorique, mnDeplacer));
  EXPECT_EQ(Lignes("SELECT CPT_CODE, NC_EXE FROM NOTES_COMPTE WHERE NC_NOTE = \"Note N-1\""),
            std::vector<std::string>{"602000|1"});
}

TEST_F(TTransfert, LigneAvantEditionDefinitive) {
  const int32_t le = Ecriture(2024, 2, 10, "601000", 100);
  Parametre("PAR_ED_DEF", VarDate{EncodeDate(2024, 2, 29)});
  EXPECT_EQ(MessageEGestion([&] { TransfererLigneCompte("602000", le); }),
            "La date de l'écriture ne peut être inférieure à la date d'édition définitive !");
  EXPECT_EQ(Compte(le), "601000|");
  EXPECT_FALSE(TransfererLigneCompte("602000", le + 1000));
}

// A line moved to an analytic account without split takes the target's automatic key; to an analytic
// account without key it stays without split when no window is registered, and gets the one typed in the analytic
// entry window otherwise; to an account outside analytics (its flag, or its class not subject) it loses its split.
TEST_F(TTransfert, LigneDeplaceeRepartieParLaCleAutomatiqueDeLaCible) {
  Parametre("PAR_NIV_ANA", 1);
  Parametre("PAR_ANA6", true);
  Sql("INSERT INTO CLE_REPARTITION (CR_CODE, CR_LIB, CR_AUTO) VALUES (\"AUTO\", \"Clé\", TRUE)");
  for (const auto& [ordre, section, part] : std::vector<std::tuple<int, const char*, const char*>>{{1, "A", "60"}, {2, "B", "40"}})
    Sql(Format("INSERT INTO LIGNE_REPARTITION (CR_CODE, LR_ORDRE, LR_N1, LR_N2, LR_N3, LR_REPARTITION) VALUES "
               "(\"AUTO\", %d, \"%s\", \"\", \"\", %s)",
               ordre, section, part));
  Sql("UPDATE COMPTE SET CPT_ANA = \"O\", CR_CODE = \"AUTO\" WHERE CPT_CODE = \"602000\"");
  Sql("UPDATE COMPTE SET CPT_ANA = \"O\" WHERE CPT_CODE = \"603000\"");
  KELBdd::RafraichirTables({Compta().TableCOMPTE()});
  const int32_t le = Ecriture(2024, 3, 10, "601000", 100);
  const std::string analytique = Format("SELECT ANA_N1, ANA_DEB_ORG FROM ANALYTIQUE WHERE LE_CODE = %d ORDER BY ANA_CODE", le);

  ASSERT_TRUE(TransfererLigneCompte("602000", le));
  EXPECT_EQ(Lignes(analytique), (std::vector<std::string>{"A|60", "B|40"}));
  // Already split: a move to another analytic account keeps the split.
  ASSERT_TRUE(TransfererLigneCompte("603000", le));
  EXPECT_EQ(Lignes(analytique), (std::vector<std::string>{"A|60", "B|40"}));
  ASSERT_TRUE(TransfererLigneCompte("601000", le));
  EXPECT_TRUE(Lignes(analytique).empty());
  ASSERT_TRUE(TransfererLigneCompte("603000", le));
  EXPECT_TRUE(Lignes(analytique).empty());

  // The window registered by the program opens on the moved line of its entry; what is typed there is stored.
  ASSERT_TRUE(TransfererLigneCompte("601000", le));
  std::vector<std::string> ouvertures;
  TGenererEcriture::DefinirFenetreSaisieAna([&](IGenererEcriture& G, int32_t Index, int32_t Origine) {
    const TLigneEcriture l = G.LLignes(Index);
    ouvertures.push_back(Format("%d|%s|%d", l.LE_CODE, l.CPT_CODE.c_str(), Origine));
    G.AjouterAnalytique(Index, "W", "", "", "", Currency::DepuisEntier(100), Currency(), false, Currency(), Currency());
  });
  struct TSansFenetre {
    ~TSansFenetre() { TGenererEcriture::DefinirFenetreSaisieAna({}); }
  } sansFenetre;
  ASSERT_TRUE(TransfererLigneCompte("603000", le));
  EXPECT_EQ(ouvertures, std::vector<std::string>{Format("%d|603000|-1", le)});
  EXPECT_EQ(Lignes(analytique), std::vector<std::string>{"W|100"});
  // Class 6 no longer subject to analytic accounting: the account's flag alone does not keep the split.
  Parametre("PAR_ANA6", false);
  ASSERT_TRUE(TransfererLigneCompte("602000", le));
  EXPECT_TRUE(Lignes(analytique).empty());
  EXPECT_EQ(ouvertures.size(), 1u);
}

// A step refused half-way (a trigger of the SQLite store): the transfer raises the store's error and leaves
// every row as it was, balances included: nothing moved, nothing half moved.
class TTransfertRefuse : public TTransfert {
protected:
  TTransfertRefuse() : TTransfert(true) {}
  static std::vector<std::string> Etat() {
    std::vector<std::string> r;
    for (const char* requete :
         {"SELECT LE_CODE, CPT_CODE, LE_CPT_TRF FROM LIGNE_ECRITURE ORDER BY LE_CODE",
          "SELECT CPT_CODE, BAL_DEB_N, BAL_CRE_N, BAL_DEB_NP1, BAL_CRE_NP1, BAL_DEB_N_REV, BAL_CRE_N_REV FROM BALANCE "
          "ORDER BY CPT_CODE",
          "SELECT CPT_CODE, ARC_MOIS, ARC_ANNEE, ARC_DEB, ARC_DEB_CUM FROM ARCHIVAGE ORDER BY CPT_CODE, ARC_MOIS",
          "SELECT CPT_CODE, NC_NOTE FROM NOTES_COMPTE ORDER BY NC_CODE",
          "SELECT CPT_CODE, CPT_ACT FROM COMPTE ORDER BY CPT_CODE",
          "SELECT ECR_CODE, ECR_COL_SAI FROM ECRITURE ORDER BY ECR_CODE",
          "SELECT ANA_CODE, LE_CODE FROM ANALYTIQUE ORDER BY ANA_CODE"})
      for (const std::string& l : Lignes(requete)) r.push_back(l);
    return r;
  }
};

TEST_F(TTransfertRefuse, RienNeBougeQuandUneEtapeEchoue) {
  const int32_t a = Ecriture(2024, 3, 10, "601000", 100);
  Ecriture(2025, 2, 10, "601000", 7);
  Sql("INSERT INTO ARCHIVAGE (CPT_CODE, ARC_MOIS, ARC_ANNEE, ARC_DEB, ARC_CRE, ARC_DEB_CUM, ARC_CRE_CUM) VALUES "
      "(\"601000\", 3, 2024, 100, 0, 100, 0)");
  Sql("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_NOTE, NC_EXE) VALUES (1, \"601000\", \"Note N\", 0)");
  Sql("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_DEB_ORG) VALUES (" + std::to_string(a) + ", \"A\", 100)");
  Sql("UPDATE COMPTE SET CPT_ACT = \"N\" WHERE CPT_CODE = \"602000\"");
  const std::vector<std::string> avant = Etat();
  // Each trigger refuses a step that comes after others have written: the entry stamps once the lines have
  // moved, the journals' counterpart at the very end, the line of a single move once its balances moved,
  // its analytic rows once the line moved.
  const std::vector<std::tuple<std::string, std::function<void()>>> cas = {
      {"BEFORE UPDATE ON ECRITURE", [] { TransfererCompte("601000", "602000", ptTout, mnDeplacer); }},
      {"BEFORE UPDATE ON JOURNAL", [] { TransfererCompte("601000", "602000", ptTout, mnDeplacer); }},
      {"BEFORE UPDATE ON LIGNE_ECRITURE", [a] { TransfererLigneCompte("602000", a); }},
      {"BEFORE DELETE ON ANALYTIQUE", [a] { TransfererLigneCompte("602000", a); }},
  };
  Sql("UPDATE JOURNAL SET JNL_CF0 = \"601000\"");
  for (const auto& [declencheur, transfert] : cas) {
    Sql("CREATE TRIGGER REFUS_TRANSFERT " + declencheur + " BEGIN SELECT RAISE(ABORT, 'refus'); END");
    EXPECT_ANY_THROW(transfert()) << declencheur;
    Sql("DROP TRIGGER REFUS_TRANSFERT");
    EXPECT_EQ(Etat(), avant) << declencheur;
    EXPECT_EQ(Lignes("SELECT JNL_CF0 FROM JOURNAL"), std::vector<std::string>{"601000"}) << declencheur;
  }
  // Once nothing refuses, everything moves.
  ASSERT_TRUE(TransfererCompte("601000", "602000", ptTout, mnDeplacer));
  EXPECT_EQ(Compte(a), "602000|601000");
  EXPECT_EQ(Lignes("SELECT JNL_CF0 FROM JOURNAL"), std::vector<std::string>{"602000"});
  BalanceCommeReconstruite({"601000", "602000"});
}

TEST_F(TTransfert, Budget) {
  Sql("INSERT INTO BUDGET (BU_CPT, BS_CODE, BU_ANNEE, BU_MOIS, BU_MT) VALUES (\"601000\", \"S1\", 2024, 1, 10)");
  TransfererBudgetCompte("601000", "601000", "S2");
  EXPECT_EQ(Lignes("SELECT BU_CPT, BS_CODE FROM BUDGET"), std::vector<std::string>{"601000|S2"});
  TransfererBudgetCompte("601000", "602000", "S3");
  EXPECT_EQ(Lignes("SELECT BU_CPT, BS_CODE FROM BUDGET"), std::vector<std::string>{"602000|S3"});
  TransfererBudgetCompte("602000", "", "");
  EXPECT_TRUE(Lignes("SELECT BU_CPT FROM BUDGET").empty());
}

}  // namespace
}  // namespace kel
