// The dossier parameters window's rules on a real dossier (Jet files, exercise 2024): the analytic and date
// checks of the closing as a table (the web, the analytic classes, the switch to analytic that skips the date
// checks, the revision date, the prior exercises one warning each), the analytic accounts' condition, the
// firm values beside the "Cabinet" choices, and the closing itself: the reconciliation and partial-lettering
// questions asked even on a refused close and their No putting the saved value back, nothing asked without
// reconciled lines, the analytic accounts marked, and a changed account length whose analysis program is
// missing: its message, the dossier open again, the new length kept.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "dossier/admin/ParamDossier.h"
#include "data/KELListesDonnees.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"

namespace kel {
namespace {

class OperateurTest : public IDialogueStandard {
public:
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons Boutons, int) override {
    Messages.push_back(Message);
    if (Boutons == mbOKSeul) return mrOk;
    Questions.push_back(Message);
    if (Reponses.empty()) return mrNo;
    const int r = Reponses.front();
    Reponses.pop_front();
    return r;
  }
  std::vector<std::string> Messages, Questions;
  std::deque<int> Reponses;
};

class ParamDossier : public TDossierOuvertTest {
protected:
  ParamDossier() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
    Table = KELBdd::CreerTable("DB_D_COMPTA", NomTableParametre("DB_D_COMPTA"), "PrimaryKey");
    P().Edit();
    for (int i = 1; i <= 9; ++i) {
      P().FieldByName("PAR_DEB_EX" + std::to_string(i)).Clear();
      P().FieldByName("PAR_FIN_EX" + std::to_string(i)).Clear();
    }
    P().FieldByName("PAR_REV_DATE").Clear();
    P().FieldByName("PAR_NIV_ANA").SetAsInteger(0);
    P().Post();
    TRegleParamDossier::SauverValeurs(P(), Etat);
  }
  ~ParamDossier() override {
    Table.reset();
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  // The window's own table over the whole parameter row.
  TKELTable& P() { return *Table; }
  void Champ(const std::string& Nom, const Variant& Valeur) {
    if (P().State() != dsEdit) P().Edit();
    P().FieldByName(Nom).SetValue(Valeur);
    P().Post();
  }
  void Date(const std::string& Nom, int A, int M, int J) { Champ(Nom, VarDate{EncodeDate(A, M, J)}); }
  std::vector<std::string> Controles(bool& Refus, bool Web = false) {
    std::vector<std::string> r;
    for (const auto& m : TRegleParamDossier::ControlesAnalytiqueEtDates(P(), Etat, Web, DebutExercice(), Refus))
      r.push_back(m.Texte);
    return r;
  }
  std::unique_ptr<TKELTable> Table;
  std::shared_ptr<OperateurTest> Operateur = std::make_shared<OperateurTest>();
  TEtatParamDossier Etat;
  TServicesParamDossier Services{{}, {}, {}, [] {}};
};

TEST_F(ParamDossier, ControlesAnalytiqueEtDates) {
  bool refus = false;
  EXPECT_TRUE(Controles(refus).empty());
  EXPECT_FALSE(refus);

  // Published on the web with the analytic box ticked; then analytic without any class.
  Etat.AnalytiqueCoche = true;
  EXPECT_EQ(Controles(refus, true), std::vector<std::string>{"Vous ne pouvez pas gérer l'analytique sur un dossier activé en Web !"});
  EXPECT_TRUE(refus);
  Etat.GroupeAnaActif = false;
  EXPECT_TRUE(Controles(refus, true).empty());
  Champ("PAR_NIV_ANA", 1);
  ASSERT_EQ(Controles(refus).size(), 1u);
  EXPECT_TRUE(refus);
  Champ("PAR_ANA6", true);
  EXPECT_TRUE(Controles(refus).empty());

  // A revision date before the exercise, and two faulty prior exercises: each one its warning.
  Date("PAR_REV_DATE", 2023, 12, 31);
  EXPECT_EQ(Controles(refus), std::vector<std::string>{"La date de révision ne peut pas être inférieure à la date de début d'exercice !"});
  EXPECT_TRUE(refus);
  Date("PAR_REV_DATE", 2024, 6, 30);
  Date("PAR_DEB_EX1", 2023, 1, 1);
  Date("PAR_FIN_EX1", 2023, 12, 31);
  Date("PAR_DEB_EX2", 2022, 12, 31);  // ends after it starts
  Date("PAR_FIN_EX2", 2022, 12, 30);
  Date("PAR_DEB_EX3", 2022, 6, 1);    // ends on the start of N-2
  Date("PAR_FIN_EX3", 2022, 12, 31);
  Date("PAR_DEB_EX5", 2010, 1, 1);    // beyond the first empty one: not read
  EXPECT_EQ(Controles(refus), (std::vector<std::string>{
                                  "N-2 : La date de début est supérieure ou égale à la date de fin ! ",
                                  "N-3 : La date de fin est supérieure ou égale à la date de début de l'exercice précédent ! "}));
  EXPECT_TRUE(refus);
  // A one-day exercise passes; one that starts on the end of the more recent exercise does not.
  Date("PAR_DEB_EX2", 2022, 12, 30);
  Date("PAR_FIN_EX3", 2022, 6, 1);
  EXPECT_TRUE(Controles(refus).empty());
  EXPECT_FALSE(refus);
  Date("PAR_DEB_EX2", 2023, 12, 31);
  Date("PAR_FIN_EX2", 2023, 12, 31);
  EXPECT_EQ(Controles(refus), std::vector<std::string>{
                                  "N-2 : La date de début est supérieure ou égale à la date de fin de l'exercice précédent ! "});

  // Analytic just switched on in a dossier with entries: the notice only, no date check.
  Etat.VentilerAnaAuto = true;
  Date("PAR_REV_DATE", 2023, 12, 31);
  ASSERT_EQ(Controles(refus).size(), 1u);
  EXPECT_FALSE(refus);
}

TEST_F(ParamDossier, ConditionEtValeursCabinet) {
  EXPECT_EQ(TRegleParamDossier::ConditionComptesAnalytiques(false, false, false), "");
  EXPECT_EQ(TRegleParamDossier::ConditionComptesAnalytiques(true, true, false), "CPT_CODE LIKE \"6*\" OR CPT_CODE LIKE \"7*\" ");
  EXPECT_EQ(TRegleParamDossier::ConditionComptesAnalytiques(false, true, true),
            "CPT_CODE LIKE \"7*\" OR CPT_CODE LIKE \"1*\" OR CPT_CODE LIKE \"2*\" OR CPT_CODE LIKE \"3*\" OR CPT_CODE LIKE \"4*\" OR "
            "CPT_CODE LIKE \"5*\" OR CPT_CODE LIKE \"C*\" OR CPT_CODE LIKE \"F*\"");
  using R = TRegleParamDossier;
  struct Cas {
    R::TTexteCabinet Genre;
    const char* Valeur;
    const char* Texte;
  };
  for (const Cas& c : std::vector<Cas>{{R::tcOuiNon, "O", "Oui"},          {R::tcOuiNon, "N", "Non"},
                                       {R::tcOuiNon, "", "Non"},           {R::tcBooleen, "True", "Oui"},
                                       {R::tcBooleen, "False", "Non"},     {R::tcDuplication, "T", "Tous"},
                                       {R::tcDuplication, "O", "C. et F."}, {R::tcDuplication, "X", "***"},
                                       {R::tcModeSaisie, "1", "En grille"}, {R::tcModeSaisie, "0", "Standard"},
                                       {R::tcEditionORI, "RJ", "+ Justif."}, {R::tcEditionORI, "R", "Seul"},
                                       {R::tcBlocageEDI, "2", "EDI-TDFC/TVA"}, {R::tcBlocageEDI, "9", "***"}})
    EXPECT_EQ(R::TexteValeurCabinet(c.Genre, c.Valeur, "***"), c.Texte) << c.Valeur;
}

TEST_F(ParamDossier, ReglesDesOnglets) {
  struct Cas {
    const char* Code;
    int L;
    const char* Attendu;
  };
  for (const Cas& c : std::vector<Cas>{{"40100000", 6, "401000"}, {"40100000", 5, "40100"}, {"4011230", 5, "401123"},
                                       {"401", 6, "401000"}, {"000", 4, "0000"}})
    EXPECT_EQ(TRegleParamDossier::RecouperCompte(c.Code, c.L), c.Attendu) << c.Code;
  Champ("PAR_CPT_ECART_CRE", "75800000");
  Champ("PAR_CPT_ECART_DEB", "");
  TRegleParamDossier::RecouperComptesEcart(P(), 6);
  P().Post();
  EXPECT_EQ(P().FieldByName("PAR_CPT_ECART_CRE").AsString(), "758000");
  EXPECT_EQ(P().FieldByName("PAR_CPT_ECART_DEB").AsString(), "");

  // Prior exercises: N-1 before an exercise from 01/04/2024, N-2 before N-1; N-2 unticked takes N-3 and N-4.
  for (int i = 1; i <= 4; ++i) TRegleParamDossier::CocherExercice(P(), i, true, EncodeDate(2024, 4, 1));
  P().Post();
  EXPECT_EQ(DateToStr(P().FieldByName("PAR_DEB_EX1").AsDateTime()) + "-" + DateToStr(P().FieldByName("PAR_FIN_EX1").AsDateTime()),
            "01/04/2023-31/03/2024");
  EXPECT_EQ(DateToStr(P().FieldByName("PAR_DEB_EX2").AsDateTime()) + "-" + DateToStr(P().FieldByName("PAR_FIN_EX2").AsDateTime()),
            "01/04/2022-31/03/2023");
  EXPECT_EQ(P().FieldByName("PAR_MON_EX2").AsString(), "E");
  EXPECT_EQ(TRegleParamDossier::NbExercicesAnterieurs(P()), 4);
  TRegleParamDossier::CocherExercice(P(), 2, false, EncodeDate(2024, 4, 1));
  P().Post();
  EXPECT_EQ(TRegleParamDossier::NbExercicesAnterieurs(P()), 1);
  EXPECT_TRUE(P().FieldByName("PAR_DEB_EX4").IsNull());

  // The reconciliation mode against the web copy.
  EXPECT_EQ(TRegleParamDossier::ControlerModeRapprochement(2, 0, "", false), "");
  EXPECT_EQ(TRegleParamDossier::ControlerModeRapprochement(2, 0, "", true),
            "Le dossier est publié sur le web, le rapprochement avec une approche mixte est interdit !");
  EXPECT_NE(TRegleParamDossier::ControlerModeRapprochement(1, 3, "J", false), "");
  EXPECT_EQ(TRegleParamDossier::ControlerModeRapprochement(0, 3, "J", false), "");
}

// The archives and the VAT situation on a row that holds their columns.
TEST_F(ParamDossier, ArchivesEtSituationTVA) {
  TMemTable t;
  t.FieldDefs().Add("PAR_ARCH_HISTO", ftString, 50);
  t.FieldDefs().Add("PAR_SITU_TVA", ftString, 50);
  t.FieldDefs().Add("PAR_COEF_DEDUC", ftFloat);
  for (int i = 1; i <= 9; ++i) {
    t.FieldDefs().Add("PAR_DEB_EX" + std::to_string(i), ftDateTime);
    t.FieldDefs().Add("PAR_FIN_EX" + std::to_string(i), ftDateTime);
  }
  t.Open();
  t.Append();
  for (int i = 1; i <= 5; ++i) t.FieldByName("PAR_DEB_EX" + std::to_string(i)).SetAsDateTime(EncodeDate(2024 - i, 1, 1));
  t.FieldByName("PAR_ARCH_HISTO").SetAsString("3");
  EXPECT_EQ(TRegleParamDossier::ControlerArchives(t),
            "Attention : impossible de mettre \"3\" année(s) d'archivage tant que vous avez \"5\" exercice(s) antérieur(s) (voir onglet "
            "\"exercices antérieurs\") !");
  EXPECT_EQ(t.FieldByName("PAR_ARCH_HISTO").AsString(), "5");
  EXPECT_EQ(TRegleParamDossier::ControlerArchives(t), "");
  TRegleParamDossier::ChoisirSituationTVA(t, "4");
  t.FieldByName("PAR_COEF_DEDUC").SetAsFloat(80);
  TRegleParamDossier::ChoisirSituationTVA(t, "4");
  EXPECT_EQ(t.FieldByName("PAR_COEF_DEDUC").AsFloat(), 80);
  TRegleParamDossier::ChoisirSituationTVA(t, "1");
  EXPECT_EQ(t.FieldByName("PAR_COEF_DEDUC").AsFloat(), 0);
}

// Receipts and expenses: the rules' accounts move, and those left without one go, in one write block.
TEST_F(ParamDossier, DepensesRecettesDesReglesBancaires) {
  Sql("INSERT INTO KEL_BANQUE_PARAM (KEL_PARAM_CODE, KEL_PARAM_CPT, KEL_PARAM_CPT_DEP_REC) VALUES (1, '606000', '')");
  Sql("INSERT INTO KEL_BANQUE_PARAM (KEL_PARAM_CODE, KEL_PARAM_CPT, KEL_PARAM_CPT_DEP_REC) VALUES (2, 'CDUPONT', '')");
  TRegleParamDossier::AppliquerDepensesRecettes(true);
  EXPECT_EQ(Lignes("SELECT KEL_PARAM_CODE, KEL_PARAM_CPT, KEL_PARAM_CPT_DEP_REC FROM KEL_BANQUE_PARAM"), std::vector<std::string>{"1||606000"});
  TRegleParamDossier::AppliquerDepensesRecettes(false);
  EXPECT_EQ(Lignes("SELECT KEL_PARAM_CODE, KEL_PARAM_CPT, KEL_PARAM_CPT_DEP_REC FROM KEL_BANQUE_PARAM"), std::vector<std::string>{"1|606000|"});
}

// The same move on a dossier kept on the SQLite engine: its write block is taken whatever the engine.
class ParamDossierSQLite : public TDossierOuvertTest {
protected:
  ParamDossierSQLite() : TDossierOuvertTest(true) {}
};

TEST_F(ParamDossierSQLite, DepensesRecettesSurUnDossierSQLite) {
  Sql("INSERT INTO KEL_BANQUE_PARAM (KEL_PARAM_CODE, KEL_PARAM_CPT, KEL_PARAM_CPT_DEP_REC) VALUES (1, '606000', '')");
  TRegleParamDossier::AppliquerDepensesRecettes(true);
  EXPECT_EQ(Lignes("SELECT KEL_PARAM_CODE, KEL_PARAM_CPT, KEL_PARAM_CPT_DEP_REC FROM KEL_BANQUE_PARAM"), std::vector<std::string>{"1||606000"});
}

// The web copy's statements: the mixed reconciliation mode is not copied, an empty revision date is NULL.
TEST_F(ParamDossier, CopieWeb) {
  Champ("PAR_GESTION_MULTI_HT", true);
  Champ("PAR_RAPP_BQ", "M");
  EXPECT_EQ(TRegleParamDossier::RequetesCopieWeb(P()),
            std::vector<std::string>{"UPDATE PARAMETRE SET PAR_GESTION_TVA = 0, PAR_REV_DATE = NULL, PAR_GESTION_MULTI_HT = 1 "});
  // The VAT management kept in the dossier's own PARAMETRE (the edited table has no such column) is copied.
  ASSERT_EQ(P().FindField("PAR_GESTION_TVA"), nullptr);
  Sql("DELETE FROM PARAMETRE");
  Sql("INSERT INTO PARAMETRE (PAR_GESTION_TVA) VALUES (TRUE)");
  Date("PAR_REV_DATE", 2024, 6, 30);
  Champ("PAR_RAPP_BQ", "J");
  EXPECT_EQ(TRegleParamDossier::RequetesCopieWeb(P()),
            (std::vector<std::string>{"UPDATE PARAMETRE SET PAR_GESTION_TVA = 1, PAR_REV_DATE = DATE('2024-6-30'), PAR_GESTION_MULTI_HT = 1 ",
                                      "UPDATE PARAMETRE SET PAR_RAPP_BQ = 'J'"}));
}

// The close refused for its revision date still asks both questions; No puts each saved value back.
TEST_F(ParamDossier, QuestionsPoseesMemeSurUnRefus) {
  Champ("PAR_RAPP_BQ", "J");
  Champ("PAR_LET_PARTIEL", "O");
  TRegleParamDossier::SauverValeurs(P(), Etat);
  ASSERT_TRUE(Etat.SavLettragePartielPresent);
  Sql("INSERT INTO LIGNE_ECRITURE (ECR_CODE, CPT_CODE, LE_RAPP, LE_LET_PARTIEL) VALUES (1, '512000', DATESERIAL(2024, 3, 1), TRUE)");
  Champ("PAR_RAPP_BQ", "C");
  Champ("PAR_LET_PARTIEL", "N");
  Date("PAR_REV_DATE", 2023, 6, 30);
  EXPECT_FALSE(TRegleParamDossier::Fermer(P(), Etat, Services));
  ASSERT_EQ(Operateur->Questions.size(), 2u);
  EXPECT_EQ(Operateur->Messages.front(), "La date de révision ne peut pas être inférieure à la date de début d'exercice !");
  EXPECT_EQ(P().FieldByName("PAR_RAPP_BQ").AsString(), "J");
  EXPECT_EQ(P().FieldByName("PAR_LET_PARTIEL").AsString(), "O");
  EXPECT_EQ(Lignes("SELECT PAR_RAPP_BQ, PAR_LET_PARTIEL FROM " + P().TableName()), std::vector<std::string>{"J|O"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE LE_LET_PARTIEL = TRUE"), std::vector<std::string>{"1"});

  // Yes to the lettering question (the mode is back as saved: not asked again) removes the partial letterings.
  Operateur->Questions.clear();
  Operateur->Reponses = {mrYes};
  Champ("PAR_LET_PARTIEL", "N");
  EXPECT_FALSE(TRegleParamDossier::Fermer(P(), Etat, Services));
  EXPECT_EQ(Operateur->Questions.size(), 1u);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE LE_LET_PARTIEL = TRUE"), std::vector<std::string>{"0"});
}

TEST_F(ParamDossier, FermetureAccepteeSansQuestion) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT, CPT_ANA) VALUES ('606000', 'Achats', 'G', FALSE, 'O', 'N')");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT, CPT_ANA) VALUES ('706000', 'Ventes', 'G', FALSE, 'O', 'N')");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT, CPT_ANA) VALUES ('512000', 'Banque', 'G', FALSE, 'O', 'N')");
  // A new reconciliation mode without any reconciled line; analytic switched on for charges.
  Champ("PAR_RAPP_BQ", Etat.SavRappro == "C" ? "J" : "C");
  Champ("PAR_NIV_ANA", 1);
  Champ("PAR_ANA6", true);
  Etat.AnalytiqueCoche = true;
  Etat.AnaCharges = true;
  EXPECT_TRUE(TRegleParamDossier::Fermer(P(), Etat, Services));
  EXPECT_TRUE(Operateur->Questions.empty());
  EXPECT_EQ(Lignes("SELECT CPT_CODE FROM COMPTE WHERE CPT_ANA = 'O' ORDER BY CPT_CODE"), std::vector<std::string>{"606000"});
}

// A new revision date: the simulation entries of both references go, the others stay, the balance is rebuilt
// from what is left.
TEST_F(ParamDossier, DateDeRevisionChangeeSupprimeLesSimulations) {
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"Opérations diverses\", 0)");
  for (const char* compte : {"401000", "607000"})
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACT, CPT_COL) VALUES (\"%s\", \"Compte %s\", \"O\", FALSE)", compte, compte));
  KELBdd::RafraichirTables({Compta().TableJOURNAL(), Compta().TableCOMPTE()});
  for (const char* ref : {"SIMU_REP", "SIMU_EXT", "REF1"}) {
    const int code = KELBdd::ExecuterSQLInsert(
        "DB_D_COMPTA",
        Format("INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE, ECR_REF, ECR_EXT) VALUES (2024, 3, \"E\", \"OD\", \"%s\", FALSE)", ref),
        true);
    for (const auto& [ordre, compte, debit] : std::vector<std::tuple<int, const char*, int>>{{0, "607000", 100}, {1, "401000", 0}})
      Sql(Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_JOUR, LE_ORDRE, CPT_CODE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG, LE_DEB_PIV, "
                 "LE_CRE_PIV, LE_TAUX, LE_PIECE) VALUES (%d, 15, %d, \"%s\", \"Libellé\", %d, %d, %d, %d, 1, \"P1\")",
                 code, ordre, compte, debit, 100 - debit, debit, 100 - debit));
  }
  Date("PAR_REV_DATE", 2024, 6, 30);
  EXPECT_TRUE(TRegleParamDossier::Fermer(P(), Etat, Services));
  EXPECT_EQ(Lignes("SELECT ECR_REF FROM ECRITURE"), std::vector<std::string>{"REF1"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"2"});
  EXPECT_EQ(Lignes("SELECT BAL_DEB_N FROM BALANCE WHERE CPT_CODE = '607000'"), std::vector<std::string>{"100"});
}

// The analysis program is not installed here: its failure is shown, the dossier is open again and the new
// length stays stored.
TEST_F(ParamDossier, LongueurDesComptesChangee) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT) VALUES ('40100000', 'Fournisseurs', 'G', FALSE, 'O')");
  Rafraichir(Compta().TableCOMPTE());
  const int32_t avant = Etat.SavLgComptes;
  Champ("PAR_LONG_CPT", avant == 6 ? 8 : 6);
  bool fiche = false, tables = false;
  Services.FermerFicheAncree = [&] { fiche = true; };
  Services.RouvrirTables = [&] {
    tables = true;
    P().Open();
  };
  Operateur->Reponses = {mrYes};
  EXPECT_TRUE(TRegleParamDossier::Fermer(P(), Etat, Services));
  ASSERT_EQ(Operateur->Questions.size(), 1u);
  EXPECT_EQ(Operateur->Questions[0], "La taille des comptes a changé. Voulez-vous lancer l'analyse afin d'uniformiser le plan comptable ?");
  EXPECT_GE(Operateur->Messages.size(), 2u);
  EXPECT_TRUE(fiche);
  EXPECT_TRUE(tables);
  EXPECT_TRUE(DossierOuvert());
  EXPECT_EQ(Lignes("SELECT PAR_LONG_CPT FROM " + P().TableName()),
            std::vector<std::string>{avant == 6 ? "8" : "6"});
  EXPECT_EQ(Lignes("SELECT CPT_CODE FROM COMPTE"), std::vector<std::string>{"40100000"});

  // Answered No: no analysis, the length kept.
  TRegleParamDossier::SauverValeurs(P(), Etat);
  Champ("PAR_LONG_CPT", 7);
  fiche = false;
  EXPECT_TRUE(TRegleParamDossier::Fermer(P(), Etat, Services));
  EXPECT_FALSE(fiche);
  EXPECT_EQ(Lignes("SELECT PAR_LONG_CPT FROM " + P().TableName()), std::vector<std::string>{"7"});
}

}  // namespace
}  // namespace kel

namespace kel {
namespace {

// Which VAT return options show: the annual ones for CA12 families, the 3310-A for CA3; the group return
// when already on, or for a tax group beside the 3310-A only when the dossier's DOS_TYPE_AU is "N"; the
// periodicity for the three simplified regimes.
TEST(ParamDossierTVA, OptionsDeclaration) {
  struct TCas {
    bool CA3, GroupeStocke, Groupe;
    const char *TypeAU, *Regime;
    bool Cadrer, Annexe, DGE, Periodicite;
  };
  const TCas cas[] = {
      {true, false, false, "N", "RN", false, true, false, false},
      {false, false, true, "N", "ES", true, false, false, true},   // no 3310-A: no group return offered
      {true, false, true, "N", " RS ", false, true, true, true},
      {true, false, true, "O", "EO", false, true, false, true},
      {false, true, false, "", "RN", true, false, true, false},    // a stored group return stays in sight
  };
  for (const TCas& c : cas) {
    const auto o = TRegleParamDossier::OptionsDeclarationTVA(c.CA3, c.GroupeStocke, c.Groupe, c.TypeAU, c.Regime);
    EXPECT_EQ(std::make_tuple(o.CadrerSurExo, o.Annexe3310A, o.GroupeTVA, o.Periodicite),
              std::make_tuple(c.Cadrer, c.Annexe, c.DGE, c.Periodicite))
        << c.CA3 << c.GroupeStocke << c.Groupe << c.TypeAU << c.Regime;
  }
}

}  // namespace
}  // namespace kel

namespace kel {
namespace {

TEST(ParamDossierROF, PrefixeEtValidite) {
  const std::tuple<const char*, char, const char*> prefixes[] = {
      {"BIC", 'R', "BIC"}, {"BIC", 'S', "IS"}, {"BNA", 'S', "BNC"}, {"NOT", 'R', "BNC"}, {"NOT", 'S', "IS"},
      {"AGR", 'S', "IS"},  {"AGR", 'R', "BA"}, {"SCI", 'S', "RF"},  {"ASS", 'R', "IS"},  {"SCM", 'R', "BIC"}, {"XYZ", 'R', ""}};
  for (const auto& [plan, imposition, prefixe] : prefixes)
    EXPECT_EQ(TRegleParamDossier::PrefixeTDFC(plan, imposition), prefixe) << plan << imposition;
  const std::tuple<const char*, const char*, bool> valeurs[] = {
      {"IS2", "IS", true},     {"IS02", "IS", false},   {"IS", "IS", false},         {"ISGROUPE3", "IS", true},
      {"ISGROUPE0", "IS", false}, {"TVA1", "IS", false}, {"P2IM12", "P2IM", true},  {"P2IMX", "P2IM", false},
      {"CVAE1", "CVAE", true}};
  for (const auto& [valeur, prefixe, valide] : valeurs)
    EXPECT_EQ(TRegleParamDossier::ReferenceValide(valeur, prefixe), valide) << valeur << " " << prefixe;
}

// Eleven rows for a dossier outside a tax group's head, twelve for a head, with their defaults; a second run
// keeps what is stored. An invalid reference is refused and changes nothing; what comes back is the stored
// value, or the default (told again) when the stored one is wrong as well.
TEST_F(ParamDossier, ReferencesFiscales) {
  Sql("DELETE FROM ROF");
  TRegleParamDossier::CreerReferencesFiscales(false, "BIC");
  EXPECT_EQ(Lignes("SELECT ROF_TYP, ROF_VALEUR FROM ROF ORDER BY ROF_TYP"),
            (std::vector<std::string>{"CVAE|CVAE1", "CVAETDFC|CVAE1", "IS|IS1", "PIM|P2IM1", "RCM|RCM1", "TDFC|BIC1", "TGAP|TGAP1",
                                      "TIC|TIC1", "TS|TS1", "TVA|TVA1", "TVVI|TVVI1"}));
  Sql("UPDATE ROF SET ROF_VALEUR = 'IS7' WHERE ROF_TYP = 'IS'");
  TRegleParamDossier::CreerReferencesFiscales(true, "BIC");
  EXPECT_EQ(Lignes("SELECT ROF_VALEUR FROM ROF WHERE ROF_TYP IN ('IS', 'TDFCTETE') ORDER BY ROF_TYP"),
            (std::vector<std::string>{"IS7", "ISGROUPE1"}));

  EXPECT_FALSE(TRegleParamDossier::EnregistrerReference("IS02", "IS", "IS"));
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Référence d'obligation fiscale incorrecte !"});
  EXPECT_EQ(TRegleParamDossier::LireReference("IS"), "IS7");
  EXPECT_EQ(TRegleParamDossier::ReferenceRetablie("IS", "IS"), "IS7");
  EXPECT_TRUE(TRegleParamDossier::EnregistrerReference("ISGROUPE3", "IS", "IS"));
  EXPECT_EQ(TRegleParamDossier::LireReference("IS"), "ISGROUPE3");
  Sql("UPDATE ROF SET ROF_VALEUR = 'XX' WHERE ROF_TYP = 'PIM'");
  Operateur->Messages.clear();
  EXPECT_EQ(TRegleParamDossier::ReferenceRetablie("PIM", "P2IM"), "P2IM1");
  EXPECT_EQ(Operateur->Messages.size(), 1u);
}

}  // namespace
}  // namespace kel
