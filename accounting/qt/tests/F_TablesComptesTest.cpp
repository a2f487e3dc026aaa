// The account-side windows offscreen on a real dossier (Jet files): the alternative excluding-VAT accounts (the
// reference account put in, the orders by frequency, the manual order moved, an account added through the
// chooser, removals and the reset), the grouping codes (the code typed through its filter, refusals, the
// deletion with the accounts' assignments, the print read back by pdftotext), the purchase accounts of a stock
// account (boxes, ticks by the space bar, OK), the payment-term plans of accounts (categories, "Sans", search,
// assignment); each window's picture.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "reports/qt/U_QuickRepQt.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "accounting/qt/F_AffectPlanEcheance.h"
#include "accounting/qt/F_AffectationCompteStock.h"
#include "accounting/qt/F_AutreCompteHT.h"
#include "accounting/qt/F_GestionRegroupementPC.h"
#include "ui/qt/tests/ComparaisonImages.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

class FenetresTablesComptes : public TDossierOuvertTest {
protected:
  FenetresTablesComptes() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
    InstallerExecuteurModalQt();
  }
  ~FenetresTablesComptes() override {
    test::RetirerFenetresQt();
    KELModal::ViderReponses();
  }
  static void Compte(const std::string& Code, const std::string& Libelle, const std::string& Categorie = "G",
                     const std::string& Autres = "", const std::string& Valeurs = "") {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL%s) VALUES (\"%s\", \"%s\", \"%s\", FALSE%s)", Autres,
               Code, Libelle, Categorie, Valeurs));
  }
  static std::vector<std::string> Colonne(const QTableWidget& Grille, int C) {
    std::vector<std::string> r;
    for (int i = 0; i < Grille.rowCount(); ++i) r.push_back(Grille.item(i, C) ? Grille.item(i, C)->text().toStdString() : "");
    return r;
  }
  // Chooses the row of Code in the record chooser as soon as it shows.
  static void Choisir(const std::string& Champ, const std::string& Code) {
    test::QuandModal([Champ, Code](QWidget* w) {
      auto* c = qobject_cast<TFormChoixEnreg*>(w);
      ASSERT_NE(c, nullptr);
      ASSERT_TRUE(c->DataSetGrille()->Locate(Champ, {Variant(Code)}, 0));
      QTest::mouseClick(c->BitBtnOK, Qt::LeftButton);
    });
  }
  std::shared_ptr<test::TOperateurReponses> Operateur = std::make_shared<test::TOperateurReponses>(mrYes);
};

// ---- Alternative excluding-VAT accounts ----------------------------------------------------------------------

TEST_F(FenetresTablesComptes, ComptesHTDUnTiers) {
  Compte("FDUPONT", "Dupont", "F");
  for (const char* c : {"606000", "607000", "611000", "622000"}) Compte(c, std::string("Compte ") + c);
  for (const auto& [compte, frequence, ordre] : {std::tuple{"622000", 3, 9}, std::tuple{"606000", 1, 4}})
    Sql(Format("INSERT INTO AUTRE_COMPTE_HT (CPT_CODE, ACH_CPT_CODE, ACH_FREQUENCE, ACH_ORDRE) VALUES (\"FDUPONT\", \"%s\", "
               "%d, %d)",
               compte, frequence, ordre));
  TFormAutreCompteHT f;
  test::FixerApparence(f);
  f.Preparer("FDUPONT", "Dupont", false, "607000", true);
  f.show();
  // The reference account joins the list; the orders follow the frequencies.
  EXPECT_EQ(Colonne(*f.Grille, 0), (std::vector<std::string>{"622000", "606000", "607000"}));
  EXPECT_EQ(Colonne(*f.Grille, 1), (std::vector<std::string>{"Compte 622000", "Compte 606000", "Compte 607000"}));
  EXPECT_EQ(Colonne(*f.Grille, 2), (std::vector<std::string>{"75,00", "25,00", "0,00"}));
  EXPECT_EQ(Colonne(*f.Grille, 4), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_FALSE(f.BtnAjouter->isVisible());
  EXPECT_FALSE(f.BtnMonter->isEnabled());
  EXPECT_FALSE(f.BtnDescendre->isEnabled());
  EXPECT_TRUE(test::ConformeALaReference(f, "FormAutreCompteHT"));
  // The Delete key deletes nothing.
  QTest::keyClick(f.Grille, Qt::Key_Delete);
  EXPECT_EQ(f.Grille->rowCount(), 3);

  // Manual mode: the same order, movable.
  QTest::mouseClick(f.RadioManuel, Qt::LeftButton, {}, QPoint(6, f.RadioManuel->height() / 2));
  EXPECT_FALSE(f.CptHtAuto());
  EXPECT_TRUE(f.BtnAjouter->isVisible());
  f.Grille->selectRow(0);
  EXPECT_FALSE(f.BtnMonter->isEnabled());
  QTest::mouseClick(f.BtnDescendre, Qt::LeftButton);
  EXPECT_EQ(Colonne(*f.Grille, 0), (std::vector<std::string>{"606000", "622000", "607000"}));
  EXPECT_EQ(f.Grille->currentRow(), 1);
  // An account added comes last.
  Choisir("CPT_CODE", "611000");
  QTest::mouseClick(f.BtnAjouter, Qt::LeftButton);
  EXPECT_EQ(Colonne(*f.Grille, 0), (std::vector<std::string>{"606000", "622000", "607000", "611000"}));
  EXPECT_EQ(Colonne(*f.Grille, 4).back(), "4");

  // Removal: the account's question, then the reference account's, answered No.
  Sql("UPDATE COMPTE SET CPT_COMPTE_REF = \"607000\" WHERE CPT_CODE = \"FDUPONT\"");
  f.Grille->selectRow(3);
  Operateur->Reponses = {mrYes, mrNo};
  QTest::mouseClick(f.BtnSupprimer, Qt::LeftButton);
  ASSERT_GE(Operateur->Messages.size(), 2u);
  EXPECT_EQ(Operateur->Messages[Operateur->Messages.size() - 2], "Etes-vous sûr de vouloir supprimer le compte \"611000\" ?");
  EXPECT_EQ(Operateur->Messages.back(), "Le compte \"607000\" est associé au compte tiers dans les paramétrages dossier,\r\nsa "
                                        "suppression sera également effective dans le plan comptable. Etes-vous sûr ?");
  EXPECT_EQ(f.Grille->rowCount(), 3);
  EXPECT_EQ(Lignes("SELECT CPT_COMPTE_REF FROM COMPTE WHERE CPT_CODE = \"FDUPONT\""), std::vector<std::string>{"607000"});
  // The reset empties the list; an empty list has nothing to remove.
  QTest::mouseClick(f.BtnReinitialiser, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages.back(), "Etes-vous sûr de vouloir supprimer les comptes HT pour le compte \"FDUPONT\" ?");
  EXPECT_EQ(f.Grille->rowCount(), 0);
  EXPECT_FALSE(f.BtnSupprimer->isEnabled());
  f.Supprimer();
  EXPECT_EQ(Operateur->Messages.back(), "Aucun compte à supprimer");
  f.close();
}

// ---- Grouping codes ------------------------------------------------------------------------------------------

TEST_F(FenetresTablesComptes, CodesRegroupement) {
  Sql("INSERT INTO REGROUPEMENT (REG_CODE, REG_LIBELLE) VALUES (\"STOCKS\", \"Stocks\")");
  Compte("310000", "Stock", "G", ", CPT_REGROUP_EC", ", \"STOCKS\"");
  TFormGestionRegroupementPC f;
  test::FixerApparence(f);
  f.FCodeAjout = "STOCKS";
  f.show();
  EXPECT_EQ(f.CodeReg(), "STOCKS");
  EXPECT_EQ(f.Grille->rowCount(), 1);
  // A new code: a blank becomes "_", letters capitals, other keys go.
  QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
  f.Grille->editItem(f.Grille->item(1, 0));
  QWidget* editeur = f.Grille->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editeur, nullptr);
  QTest::keyClicks(editeur, "ab c-#");
  QTest::keyClick(editeur, Qt::Key_Return);
  QCoreApplication::processEvents();  // the grid takes the editor's text once the key is handled
  EXPECT_EQ(f.Grille->item(1, 0)->text().toStdString(), "AB_C");
  EXPECT_TRUE(f.Valider());
  EXPECT_EQ(Lignes("SELECT REG_CODE FROM REGROUPEMENT ORDER BY REG_CODE"), (std::vector<std::string>{"AB_C", "STOCKS"}));
  // A blank code, then a code that exists, are refused; the window stays open.
  QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
  f.close();
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(Operateur->Messages.back(), "Opération annulée, la saisie d'un code regroupement est obligatoire");
  f.Grille->item(2, 0)->setText("STOCKS");
  EXPECT_FALSE(f.Valider());
  EXPECT_EQ(Operateur->Messages.back(), "Code déjà existant, veuillez modifier votre saisie.");
  QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);  // the unsaved row goes
  EXPECT_EQ(f.Grille->rowCount(), 2);
  EXPECT_TRUE(test::ConformeALaReference(f, "FormGestionRegroupementPC"));

  // The print: the titles, the dossier's line, the codes.
  // "&Edition": the report in the generic preview, closed here.
  test::QuandModal([](QWidget* w) { w->close(); });
  EXPECT_TRUE(f.Editer());
  ASSERT_NE(f.Edition(), nullptr);
  EXPECT_EQ(f.Edition()->Rapport().ReportTitle, "Edition des regroupements");
  TFormEditionRegroupementPC edition;
  ASSERT_TRUE(edition.Preparer());
  const std::string pdf = Chemin("regroupements.pdf");
  ExporterQuickRepPDF(edition.Rapport(), pdf);
  const std::string texte = test::TextePDF(pdf);
  for (const char* attendu : {"Edition des regroupements", "Code", "Libellé", "AB_C", "STOCKS", "Stocks", "Page : 1"})
    EXPECT_NE(texte.find(attendu), std::string::npos) << attendu << "\n" << texte;
  EXPECT_NE(texte.find(Format("%s - %s", RepertoireDossierEnCours(), Trim(NomDossier()))), std::string::npos) << texte;
  EXPECT_NE(texte.find(RaisonSocialeCabinet()), std::string::npos) << texte;

  // A code used by accounts: continue, and keep the accounts' assignment.
  for (int i = 0; i < f.Grille->rowCount(); ++i)
    if (f.Grille->item(i, 0)->text() == "STOCKS") f.Grille->setCurrentCell(i, 1);
  ASSERT_EQ(f.CodeReg(), "STOCKS");
  Operateur->Reponses = {mrYes, mrNo};
  QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages[Operateur->Messages.size() - 2], "Des comptes sont liés à ce code regroupement.\r\nVoulez-vous continuer ?");
  EXPECT_EQ(Lignes("SELECT REG_CODE FROM REGROUPEMENT"), std::vector<std::string>{"AB_C"});
  EXPECT_EQ(Lignes("SELECT CPT_REGROUP_EC FROM COMPTE"), std::vector<std::string>{"STOCKS"});
  EXPECT_TRUE(f.DonneeModifie());
  f.close();
  EXPECT_FALSE(f.isVisible());

  // Nothing to print.
  Sql("DELETE FROM REGROUPEMENT");
  TFormEditionRegroupementPC vide;
  EXPECT_FALSE(vide.Preparer());
  EXPECT_EQ(Operateur->Messages.back(), "Il n'y a aucune donnée à éditer !");
}

TEST_F(FenetresTablesComptes, CodeAjouteParLAppelant) {
  TFormGestionRegroupementPC f;
  f.FCodeAjout = "NOUVEAU";
  f.show();
  EXPECT_EQ(f.Grille->rowCount(), 1);
  EXPECT_EQ(f.CodeReg(), "NOUVEAU");
  EXPECT_TRUE(Lignes("SELECT REG_CODE FROM REGROUPEMENT").empty());
  f.Grille->item(0, 1)->setText("Nouveau code");
  f.close();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Lignes("SELECT REG_CODE, REG_LIBELLE FROM REGROUPEMENT"), std::vector<std::string>{"NOUVEAU|Nouveau code"});
}

// Leaving a new row for another one stores it, as the grid of the table does; a label changed on another row
// while a new one waits is stored too, not taken for the new row's post.
TEST_F(FenetresTablesComptes, LigneQuitteeEnregistree) {
  Sql("INSERT INTO REGROUPEMENT (REG_CODE, REG_LIBELLE) VALUES (\"STOCKS\", \"Stocks\")");
  TFormGestionRegroupementPC f;
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
  f.Grille->item(1, 0)->setText("VENTES");
  f.Grille->item(1, 1)->setText("Ventes");
  QTest::keyClick(f.Grille, Qt::Key_Up);
  EXPECT_EQ(f.Grille->currentRow(), 0);
  EXPECT_EQ(Lignes("SELECT REG_CODE, REG_LIBELLE FROM REGROUPEMENT ORDER BY REG_CODE"),
            (std::vector<std::string>{"STOCKS|Stocks", "VENTES|Ventes"}));
  // A new row left with no code stays current after the refusal.
  QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
  QTest::keyClick(f.Grille, Qt::Key_Up);
  ASSERT_FALSE(Operateur->Messages.empty());
  EXPECT_EQ(Operateur->Messages.back(), "Opération annulée, la saisie d'un code regroupement est obligatoire");
  EXPECT_EQ(f.Grille->currentRow(), 2);
  f.Grille->item(0, 1)->setText("Stocks et en-cours");
  EXPECT_EQ(Lignes("SELECT REG_LIBELLE FROM REGROUPEMENT WHERE REG_CODE = \"STOCKS\""),
            std::vector<std::string>{"Stocks et en-cours"});
  QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
  f.close();
  EXPECT_FALSE(f.isVisible());
}

// ---- Stock assignments -----------------------------------------------------------------------------------------

TEST_F(FenetresTablesComptes, AffectationDUnCompteDeStock) {
  for (const char* c : {"601000", "603100", "607000", "608000"}) Compte(c, std::string("Compte ") + c);
  Sql("INSERT INTO COMPTE_STOCK (CPT_CODE, STK_CPT_AFF) VALUES (\"310000\", \"601000\")");
  Sql("INSERT INTO COMPTE_STOCK (CPT_CODE, STK_CPT_AFF) VALUES (\"320000\", \"607000\")");
  TFormAffectationCompteStock f;
  test::FixerApparence(f);
  ASSERT_TRUE(f.Charger("310000"));
  EXPECT_EQ(f.windowTitle().toStdString(), "Affectation du compte de stock \"310000\"");
  f.show();
  EXPECT_EQ(Colonne(*f.Grille, 1), std::vector<std::string>{"608000"});
  QTest::mouseClick(f.CheckBoxCoches, Qt::LeftButton, {}, QPoint(6, f.CheckBoxCoches->height() / 2));
  QTest::mouseClick(f.CheckBoxAffectes, Qt::LeftButton, {}, QPoint(6, f.CheckBoxAffectes->height() / 2));
  EXPECT_EQ(Colonne(*f.Grille, 1), (std::vector<std::string>{"601000", "607000", "608000"}));
  EXPECT_EQ(Colonne(*f.Grille, 3), (std::vector<std::string>{"310000", "320000", ""}));
  EXPECT_EQ(f.Grille->item(0, 0)->checkState(), Qt::Checked);
  // The root filter.
  QTest::keyClicks(f.EditFiltre, "607");
  EXPECT_EQ(Colonne(*f.Grille, 1), std::vector<std::string>{"607000"});
  f.EditFiltre->clear();
  EXPECT_TRUE(test::ConformeALaReference(f, "FormAffectationCompteStock"));
  // The space bar ticks the selected rows: 607000 and 608000 added, 601000 removed.
  f.Grille->selectRow(1);
  f.Grille->selectionModel()->select(f.Grille->model()->index(2, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
  QTest::keyClick(f.Grille, Qt::Key_Space);
  EXPECT_EQ(f.Grille->item(1, 0)->checkState(), Qt::Checked);
  EXPECT_EQ(f.Grille->item(2, 0)->checkState(), Qt::Checked);
  f.Grille->setCurrentCell(0, 1);
  f.Grille->clearSelection();
  QTest::keyClick(f.Grille, Qt::Key_Space);
  EXPECT_EQ(f.Grille->item(0, 0)->checkState(), Qt::Unchecked);
  QTest::mouseClick(f.BitBtnOk, Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Lignes("SELECT CPT_CODE, STK_CPT_AFF FROM COMPTE_STOCK ORDER BY CPT_CODE, STK_CPT_AFF"),
            (std::vector<std::string>{"310000|607000", "310000|608000", "320000|607000"}));

  // No candidate at all: the warning, no window.
  Sql("DELETE FROM COMPTE WHERE CPT_CODE LIKE \"60*\"");
  TFormAffectationCompteStock vide;
  EXPECT_EQ(vide.AfficherFeuille("310000"), 0);
  EXPECT_EQ(Operateur->Messages.back(), "Aucun compte disponible pour l'affectation");
}

// ---- Payment-term plans ---------------------------------------------------------------------------------------

TEST_F(FenetresTablesComptes, PlansDEcheancesDesComptes) {
  Compte("401000", "Général");
  Compte("CDUPONT", "Dupont", "C", ", CPT_PEC_CODE", ", \" \"");
  Compte("CMARTIN", "Martin", "C", ", CPT_PEC_CODE", ", \"P30\"");
  Compte("FDURAND", "Durand", "F");
  Sql("INSERT INTO PLAN_ECHEANCIER (PEC_CODE, PEC_LIB) VALUES (\"P60\", \"60 jours\")", "DB_C_COMPTA");
  TFormAffectPlanEcheance f;
  test::FixerApparence(f);
  f.show();
  EXPECT_EQ(Colonne(*f.Grille, 1), (std::vector<std::string>{"CDUPONT", "CMARTIN", "FDURAND"}));
  EXPECT_EQ(f.Grille->rowHeight(0), 17);
  EXPECT_TRUE(test::ConformeALaReference(f, "FormAffectPlanEcheance"));
  QTest::mouseClick(f.RadioFournisseurs, Qt::LeftButton, {}, QPoint(6, f.RadioFournisseurs->height() / 2));
  EXPECT_EQ(Colonne(*f.Grille, 1), std::vector<std::string>{"FDURAND"});
  QTest::mouseClick(f.RadioTous, Qt::LeftButton, {}, QPoint(6, f.RadioTous->height() / 2));
  QTest::mouseClick(f.RadioPlanSans, Qt::LeftButton, {}, QPoint(6, f.RadioPlanSans->height() / 2));
  EXPECT_EQ(Colonne(*f.Grille, 1), (std::vector<std::string>{"CDUPONT", "FDURAND"}));
  // The search: the first row whose code begins with the text.
  QTest::keyClicks(f.EditRecherche, " fd");
  EXPECT_EQ(f.Grille->currentRow(), 1);
  // Nothing ticked: nothing written.
  f.AffecterPlan("P60");
  EXPECT_FALSE(f.DonneesModifiees());
  // Every row ticked, the plan chosen: both leave the "Sans" list.
  QTest::mouseClick(f.BitBtnSelectTous, Qt::LeftButton);
  Choisir("PEC_CODE", "P60");
  QTest::mouseClick(f.BitBtnAffecter, Qt::LeftButton);
  EXPECT_TRUE(f.DonneesModifiees());
  EXPECT_EQ(f.Grille->rowCount(), 0);
  EXPECT_EQ(Lignes("SELECT CPT_CODE, CPT_PEC_CODE FROM COMPTE WHERE CPT_CATEG <> \"G\" ORDER BY CPT_CODE"),
            (std::vector<std::string>{"CDUPONT|P60", "CMARTIN|P30", "FDURAND|P60"}));
  f.close();
  EXPECT_FALSE(f.isVisible());
}

}  // namespace
}  // namespace kel
