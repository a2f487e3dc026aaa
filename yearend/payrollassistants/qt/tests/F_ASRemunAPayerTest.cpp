// The remuneration-payable window on a real dossier: the totals and the current employee's detail title; a detail
// line typed in place through its checks (an unknown category refused with its message, a lower-case one stored
// upper case); a default rate left changed storing the provisions; without any detail line "&Ecriture" is off and
// closing asks nothing; the categories window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <initializer_list>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "assets/yearend/OutilsCloture.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/payrollassistants/RemunerationsAPayer.h"
#include "yearend/payrollassistants/qt/F_ASRemunAPayer.h"
#include "yearend/payrollassistants/qt/F_ASRemunAPayerCategories.h"

namespace kel {
namespace {

class FenetreRemunAPayer : public TDossierOuvertMagasinTest {
protected:
  FenetreRemunAPayer() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrYes);
    for (const char* t : {"REM_A_PAYER_SAL", "REM_A_PAYER_CPT", "REM_CATEG", "REM_CATEG_SAL"})
      KELBdd::ExecuterSQL("DB_D_REVISION", std::string("DELETE FROM ") + t);
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    t.FieldByName("PAR_REV_JNL").SetAsString("OD");
    t.Post();
    DataModuleBDDCompta().MAJParametres();
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO REM_CATEG (REM_CODE_CATEG, REM_COMPTE, REM_LIBELLE, REM_SOUMIS) VALUES ('PRIME', '6411', "
                                         "'Primes', TRUE)");
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO REM_A_PAYER_SAL (REM_CODE_SAL, REM_NOM_SAL, REM_PRENOM_SAL, REM_TAUX_CS, REM_TAUX_CF) VALUES "
                                         "('E1', 'DUPONT', 'Anne', 0, 0)");
    EcrireTauxDefautRAP(20, 10);
  }
  void TearDown() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
  }
  std::shared_ptr<test::TDialogueReponses> Messages;
};

TEST_P(FenetreRemunAPayer, DetailEtTotaux) {
  if (!Ouvert()) GTEST_SKIP();
  TFormASRemunAPayer f;
  ASSERT_TRUE(f.Preparer());
  EXPECT_EQ(f.TitreDetail->text().toStdString(), "Détail du salarié Anne DUPONT (E1)");
  EXPECT_FALSE(f.BtnEcriture->isEnabled());
  EXPECT_FALSE(f.BtnEdition->isEnabled());
  f.show();
  f.BtnFermer->click();
  EXPECT_TRUE(Messages->Messages.empty());
  EXPECT_FALSE(f.isVisible());
  ASSERT_TRUE(f.Preparer());
  f.AjouterDetail();
  ASSERT_EQ(f.GrilleDetail->rowCount(), 1);
  f.GrilleDetail->item(0, 0)->setText("xx");
  f.GrilleDetail->item(0, 2)->setText("100");
  ASSERT_EQ(Messages->Messages.size(), 1u);
  EXPECT_EQ(Messages->Messages[0], "Le code catégorie doit être existant !");
  f.GrilleDetail->item(0, 0)->setText("prime");
  EXPECT_EQ(LignesRequete("SELECT REM_CODE_SAL, REM_CATEGORIE, REM_MONTANT FROM REM_CATEG_SAL", "DB_D_REVISION"),
            std::vector<std::string>{"E1|PRIME|100"});
  ASSERT_EQ(f.GrilleDetail->rowCount(), 1);
  EXPECT_EQ(f.GrilleDetail->item(0, 1)->text().toStdString(), "Primes");
  EXPECT_EQ(f.Totaux[0]->text().toStdString(), "100,00");
  EXPECT_EQ(f.Totaux[4]->text().toStdString(), "130,00");
  EXPECT_TRUE(f.BtnEcriture->isEnabled());
  f.show();
  f.TauxCS->selectAll();
  QTest::keyClicks(f.TauxCS, "30");
  emit f.TauxCS->editingFinished();
  EXPECT_EQ(LignesRequete("SELECT REM_PROVISION FROM REM_CATEG_SAL", "DB_D_REVISION"), std::vector<std::string>{"40"});
  EXPECT_EQ(f.Totaux[4]->text().toStdString(), "140,00");
}

class NoteFormesRAP : public IExecuteurModal {
public:
  std::vector<std::string> Formes;
  int Executer(IFormeModale& Forme) override {
    Formes.push_back(Forme.NomForme());
    return mrCancel;
  }
};

// "&Visu. écr." shows the entry booked under "ORI_RRAP", enabled with "&Suppr. écr.". In the employee grid "+" asks
// the new code and "-" deletes the current employee after its question; in the detail grid "+" adds a line and "-"
// deletes the current one. The new line's category "..." offers the categories and writes the code and the label
// chosen into the line, which its amount then stores.
TEST_P(FenetreRemunAPayer, EcriturePlusMoinsEtChoixDeLaCategorie) {
  if (!Ouvert()) GTEST_SKIP();
  TFormASRemunAPayer f;
  ASSERT_TRUE(f.Preparer());
  QPushButton* visu = nullptr;
  for (QPushButton* b : f.findChildren<QPushButton*>())
    if (b->text() == QString::fromUtf8("&Visu. écr.")) visu = b;
  ASSERT_NE(visu, nullptr);
  EXPECT_FALSE(visu->isEnabled());
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (79, \"OD\", 2024, 12, \"ORI_RRAP\")");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES "
                                     "(791, 79, \"64110000\", 31, 100, 0)");
  f.MAJTotaux();
  ASSERT_TRUE(visu->isEnabled());
  EXPECT_TRUE(f.BtnSupprEcr->isEnabled());
  std::vector<int32_t> vues;
  DefinirVisualiserEcritureORI([&vues](int32_t EcrCode) { vues.push_back(EcrCode); });
  visu->click();
  DefinirVisualiserEcritureORI(nullptr);
  EXPECT_EQ(vues, std::vector<int32_t>{79});
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM LIGNE_ECRITURE WHERE ECR_CODE = 79");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM ECRITURE WHERE ECR_CODE = 79");
  f.MAJTotaux();

  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  auto modal = std::make_shared<NoteFormesRAP>();
  KELModal::DefinirExecuteur(modal);
  f.GrilleSalaries->setFocus();
  QTest::keyClick(f.GrilleSalaries, Qt::Key_Plus);
  EXPECT_EQ(modal->Formes, std::vector<std::string>{"FormAjoutEnreg"});
  KELModal::DefinirExecuteur(nullptr);
  Messages->Reponse = mrNo;
  QTest::keyClick(f.GrilleSalaries, Qt::Key_Minus);
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Vous allez supprimer le salarié \"E1\" ainsi que son détail\rEtes-vous sûr ?"});
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM REM_A_PAYER_SAL", "DB_D_REVISION"), std::vector<std::string>{"1"});

  f.GrilleDetail->setFocus();
  QTest::keyClick(f.GrilleDetail, Qt::Key_Plus, Qt::KeypadModifier);
  ASSERT_EQ(f.GrilleDetail->rowCount(), 1);
  Messages->Messages.clear();
  Messages->Reponse = mrYes;
  f.GrilleDetail->setFocus();
  QTest::keyClick(f.GrilleDetail, Qt::Key_Minus);
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Etes-vous sûr ?"});
  EXPECT_EQ(f.GrilleDetail->rowCount(), 0);

  // The new line: its category's "...", the chooser over the categories.
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO REM_CATEG (REM_CODE_CATEG, REM_COMPTE, REM_LIBELLE, REM_SOUMIS) VALUES ('COMM', '6412', "
                                       "'Commissions', FALSE)");
  f.BtnAjoutDetail->click();
  auto* choix = f.GrilleDetail->viewport()->findChild<QToolButton*>("BoutonCategorie");
  ASSERT_NE(choix, nullptr);
  EXPECT_TRUE(choix->isVisible());
  struct TFenetres {
    TFenetres() { InstallerExecuteurModalQt(); }
    ~TFenetres() { KELModal::DefinirExecuteur(nullptr); }
  } fenetres;
  std::string categories;
  test::QuandModalDe<TFormChoixEnreg>([&categories](TFormChoixEnreg& Choix) {
    TMemTable& lignes = *Choix.DataSetGrille();
    for (lignes.First(); !lignes.Eof(); lignes.Next()) categories += lignes.FieldByName("REM_CODE_CATEG").AsString() + " ";
    lignes.Locate("REM_CODE_CATEG", {Variant(std::string("COMM"))}, {});
    Choix.CliquerOK();
  });
  QTest::mouseClick(choix, Qt::LeftButton);
  EXPECT_EQ(categories, "COMM PRIME ");
  ASSERT_EQ(f.GrilleDetail->rowCount(), 1);
  EXPECT_EQ(f.GrilleDetail->item(0, 0)->text().toStdString(), "COMM");
  EXPECT_EQ(f.GrilleDetail->item(0, 1)->text().toStdString(), "Commissions");
  f.GrilleDetail->item(0, 2)->setText("50");
  EXPECT_EQ(LignesRequete("SELECT REM_CATEGORIE, REM_MONTANT FROM REM_CATEG_SAL", "DB_D_REVISION"), std::vector<std::string>{"COMM|50"});
  EXPECT_FALSE(choix->isVisible());
  Messages->Reponse = mrNo;
  f.BtnFermer->click();
}

// A click on the N-1 amount opens it only on a line whose amount was not brought from the year before, and the
// amount typed is stored. Deleting the lines one by one asks "Etes-vous sûr ?", then for the employee left without
// detail, then for the entries left without any detail, which go ("Ecriture(s) supprimée(s) !").
// The name columns follow the room of their grid: the detail's label takes what the other columns leave less
// 28 pixels (35 when under 43 are left); the employees' name and first name share what the code and the rates
// leave, so the grid fits without a horizontal scroll bar, 35 pixels at least each; a hidden column leaves its
// width to them.
TEST_P(FenetreRemunAPayer, LargeursDesColonnes) {
  if (!Ouvert()) GTEST_SKIP();
  TFormASRemunAPayer f;
  ASSERT_TRUE(f.Preparer());
  f.show();
  const auto reste = [](QTableWidget* G, std::initializer_list<int> Exclues) {
    int r = G->viewport()->width();
    for (int c = 0; c < G->columnCount(); ++c)
      if (!G->isColumnHidden(c) && std::find(Exclues.begin(), Exclues.end(), c) == Exclues.end()) r -= G->columnWidth(c);
    return r;
  };
  const auto verifier = [&](const char* Cas) {
    QCoreApplication::processEvents();
    const int detail = reste(f.GrilleDetail, {1});
    EXPECT_EQ(f.GrilleDetail->columnWidth(1), detail < 43 ? 35 : detail - 28) << Cas;
    const int salaries = reste(f.GrilleSalaries, {1, 2});
    const int nom = f.GrilleSalaries->columnWidth(1), prenom = f.GrilleSalaries->columnWidth(2);
    if (salaries >= 70) {
      EXPECT_EQ(nom + prenom, salaries) << Cas;
      EXPECT_LE(nom - prenom, 1) << Cas;
      EXPECT_EQ(f.GrilleSalaries->horizontalScrollBar()->maximum(), 0) << Cas;
    } else {
      EXPECT_EQ(nom, 35) << Cas;
      EXPECT_EQ(prenom, 35) << Cas;
    }
  };
  f.resize(900, 600);
  verifier("large");
  const int nomLarge = f.GrilleSalaries->columnWidth(1);
  f.GrilleSalaries->setColumnHidden(4, true);
  f.AjusterColonnes();
  verifier("sans %CF");
  EXPECT_GT(f.GrilleSalaries->columnWidth(1), nomLarge);
  // Other columns wider than the grid: the minimums.
  f.GrilleSalaries->setColumnWidth(0, 2000);
  f.GrilleDetail->setColumnWidth(0, 2000);
  f.AjusterColonnes();
  verifier("étroite");
  EXPECT_EQ(f.GrilleSalaries->columnWidth(2), 35);
  EXPECT_EQ(f.GrilleDetail->columnWidth(1), 35);
  f.GrilleSalaries->setColumnWidth(0, 80);
  f.GrilleDetail->setColumnWidth(0, 80);
  f.resize(700, 500);
  f.Separateur->setSizes({100, 300});
  verifier("séparateur déplacé");
  f.BtnFermer->click();
}

TEST_P(FenetreRemunAPayer, MontantNM1EtSuppressionDuDetail) {
  if (!Ouvert()) GTEST_SKIP();
  const std::string f0 = KELValSQLJet::Instance().Booleen(false);
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO REM_CATEG_SAL (REM_CODE_SAL, REM_CATEGORIE, REM_MONTANT, REM_MONTANT_NM1, REM_MONTANT_EST_SAISIE) "
                                       "VALUES ('E1', 'PRIME', 100, 40, " + f0 + "), ('E1', 'PRIME', 30, NULL, " + f0 + ")");
  // The firm's default accounts and the dossier's chart, so that the entry books.
  KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM REM_A_PAYER_CPT");
  for (bool npc : {false, true})
    KELBdd::ExecuterSQL("DB_C_REVISION", Format("INSERT INTO REM_A_PAYER_CPT (REM_PRIME_3, REM_CS_1, REM_CS_2, REM_CF_1, REM_CF_2, REM_UTIL_NPC) "
                                                "VALUES ('4286', '6458', '4386', '63', '%s', %s)",
                                                npc ? "44812" : "4486", KELValSQLJet::Instance().Booleen(npc).c_str()));
  for (const char* c : {"64110000", "42860000", "64580000", "43860000", "63000000", "44860000", "44812000"})
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  {
    const auto r = GenererEcritureRAPAuto(false);
    ASSERT_TRUE(r->Generee) << (r->ListMsgGen && !r->ListMsgGen->empty() ? r->ListMsgGen->front() : "");
  }
  TFormASRemunAPayer f;
  ASSERT_TRUE(f.Preparer());
  f.show();
  ASSERT_EQ(f.GrilleDetail->rowCount(), 2);
  // The dossier has no exercise before: the previous column bears the start of the exercise.
  EXPECT_EQ(f.GrilleDetail->horizontalHeaderItem(3)->text().toStdString(), "Mt. " + DateToStr(EncodeDate(2024, 1, 1)));
  emit f.GrilleDetail->cellClicked(0, 3);
  EXPECT_FALSE(f.GrilleDetail->item(0, 3)->flags() & Qt::ItemIsEditable);
  emit f.GrilleDetail->cellClicked(1, 3);
  ASSERT_TRUE(f.GrilleDetail->item(1, 3)->flags() & Qt::ItemIsEditable);
  f.GrilleDetail->item(1, 3)->setText("25");
  EXPECT_EQ(LignesRequete("SELECT REM_MONTANT, REM_MONTANT_NM1 FROM REM_CATEG_SAL ORDER BY REM_COMPTEUR", "DB_D_REVISION"),
            (std::vector<std::string>{"100|40", "30|25"}));

  EXPECT_TRUE(f.BtnSupprEcr->isEnabled());
  f.GrilleDetail->setCurrentCell(0, 0);
  f.BtnSupprDetail->click();
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Etes-vous sûr ?"});
  ASSERT_EQ(f.GrilleDetail->rowCount(), 1);
  Messages->Messages.clear();
  f.GrilleDetail->setCurrentCell(0, 0);
  f.BtnSupprDetail->click();
  EXPECT_EQ(Messages->Messages, (std::vector<std::string>{"Etes-vous sûr ?", "Le salarié \"E1\" n'a plus de détail, voulez-vous le supprimer ?",
                                                          "Il n'existe plus aucun détail, les écritures générées ne sont plus valable !\r\nvoulez-vous les supprimer ?",
                                                          "Ecriture(s) supprimée(s) !"}));
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM REM_A_PAYER_SAL", "DB_D_REVISION"), std::vector<std::string>{"0"});
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = \"ORI_RRAP\""), std::vector<std::string>{"0"});
  EXPECT_FALSE(f.BtnSupprEcr->isEnabled());
}

// "Récup. sal. ..." is hidden without payroll base and without paid-leave employees to choose from; with them, a
// first opening without employee retrieves at once: without payroll base, the employee selection.
TEST_P(FenetreRemunAPayer, RecuperationALOuverture) {
  if (!Ouvert()) GTEST_SKIP();
  auto modal = std::make_shared<NoteFormesRAP>();
  KELModal::DefinirExecuteur(modal);
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM PROVCP_SAL");
  {
    TFormASRemunAPayer f;
    ASSERT_TRUE(f.Preparer());
    EXPECT_TRUE(f.BtnRecup->isHidden());
  }
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM REM_A_PAYER_SAL");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO PROVCP_SAL (PROVCP_CODE_SAL, PROVCP_NOM_SAL) VALUES ('S1', 'DUPONT')");
  TFormASRemunAPayer f;
  ASSERT_TRUE(f.Preparer());
  EXPECT_FALSE(f.BtnRecup->isHidden());
  EXPECT_EQ(modal->Formes, std::vector<std::string>{"FormSelectSalORI"});
}

// The categories window lists the categories; its "..." offers the accounts beginning with 64 and stores the one
// chosen; deleting the last one, unused, after "Etes-vous sûr ?" closes it.
TEST_P(FenetreRemunAPayer, Categories) {
  if (!Ouvert()) GTEST_SKIP();
  for (const char* c : {"64110000", "64500000", "42800000"})
    KELBdd::ExecuterSQL("DB_D_COMPTA", std::string("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACT) VALUES ('") + c + "', 'Compte', 'N')");
  TFormASRemunAPayerCategories c;
  ASSERT_TRUE(c.Preparer());
  c.show();
  {
    struct TFenetres {
      TFenetres() { InstallerExecuteurModalQt(); }
      ~TFenetres() { KELModal::DefinirExecuteur(nullptr); }
    } fenetres;
    std::string liste;
    test::QuandModalDe<TFormChoixEnreg>([&liste](TFormChoixEnreg& Choix) {
      TMemTable& lignes = *Choix.DataSetGrille();
      for (lignes.First(); !lignes.Eof(); lignes.Next()) liste += lignes.FieldByName("CPT_CODE").AsString() + " ";
      lignes.Locate("CPT_CODE", {Variant(std::string("64500000"))}, {});
      Choix.CliquerOK();
    });
    c.Grille->setCurrentCell(0, 1);
    c.BtnCompte->click();
    EXPECT_EQ(liste, "64110000 64500000 ");
  }
  EXPECT_EQ(LignesRequete("SELECT REM_COMPTE FROM REM_CATEG", "DB_D_REVISION"), std::vector<std::string>{"64500000"});
  Messages->Messages.clear();
  ASSERT_EQ(c.Grille->rowCount(), 1);
  EXPECT_EQ(c.Grille->item(0, 2)->text().toStdString(), "Primes");
  EXPECT_EQ(c.Grille->item(0, 3)->checkState(), Qt::Checked);
  c.Grille->setCurrentCell(0, 0);
  c.BtnSupprimer->click();
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Etes-vous sûr ?"});
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM REM_CATEG", "DB_D_REVISION"), std::vector<std::string>{"0"});
  EXPECT_FALSE(c.isVisible());
}

// "&Chercher ...": the chooser lists the categories, the chosen one becomes the current line; Cancel moves nothing.
TEST_P(FenetreRemunAPayer, ChercherUneCategorie) {
  if (!Ouvert()) GTEST_SKIP();
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO REM_CATEG (REM_CODE_CATEG, REM_LIBELLE, REM_COMPTE) VALUES ('C', 'Commissions', '64110000'), "
                                       "('I', 'Indemnités', '64110000')");
  TFormASRemunAPayerCategories c;
  ASSERT_TRUE(c.Preparer());
  c.show();
  c.Grille->setCurrentCell(0, 1);
  struct TFenetres {
    TFenetres() { InstallerExecuteurModalQt(); }
    ~TFenetres() { KELModal::DefinirExecuteur(nullptr); }
  } fenetres;
  std::string liste;
  test::QuandModalDe<TFormChoixEnreg>([&liste](TFormChoixEnreg& Choix) {
    TMemTable& lignes = *Choix.DataSetGrille();
    for (lignes.First(); !lignes.Eof(); lignes.Next()) liste += lignes.FieldByName("REM_CODE_CATEG").AsString() + " ";
    lignes.Locate("REM_CODE_CATEG", {Variant(std::string("I"))}, {});
    Choix.CliquerOK();
  });
  c.BtnChercher->click();
  EXPECT_EQ(liste, "C I PRIME ");
  ASSERT_GE(c.Grille->currentRow(), 0);
  EXPECT_EQ(c.Grille->item(c.Grille->currentRow(), 0)->text().toStdString(), "I");
}

// A category's account changed in place writes its account: its NULL label and flag stay NULL.
TEST_P(FenetreRemunAPayer, UneCategorieNEcritQueCeQuiChange) {
  if (!Ouvert()) GTEST_SKIP();
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO REM_CATEG (REM_CODE_CATEG, REM_COMPTE, REM_LIBELLE, REM_SOUMIS) VALUES ('AUTRE', '6413', NULL, NULL)");
  TFormASRemunAPayerCategories c;
  ASSERT_TRUE(c.Preparer());
  ASSERT_EQ(c.Grille->rowCount(), 2);
  ASSERT_EQ(c.Grille->item(0, 0)->text().toStdString(), "AUTRE");
  c.Grille->item(0, 1)->setText("6414");
  std::vector<std::string> l;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT REM_COMPTE, REM_LIBELLE, REM_SOUMIS FROM REM_CATEG WHERE "
                                                                            "REM_CODE_CATEG = 'AUTRE'");
       !q->Eof(); q->Next())
    for (int i = 0; i < q->FieldCount(); ++i) l.push_back(q->Fields()[i]->IsNull() ? "<NULL>" : q->Fields()[i]->AsString());
  EXPECT_EQ(l, (std::vector<std::string>{"6414", "<NULL>", "<NULL>"}));
}

KEL_INSTANCIER_MAGASINS(FenetreRemunAPayer);

}  // namespace
}  // namespace kel
