// The chart grid editor offscreen on a real dossier: the tabs and their columns, locked cells, the lists a
// cell offers, the root filter, values typed through the cell editors with their checks and posting, the
// check boxes with their refusals and removals, the Tab move, and "Appliquer à la sélection".
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "ui/qt/KELFormes.h"
#include "accounting/qt/EditCompte.h"
#include "accounting/qt/F_AutreCompteHT.h"
#include "accounting/qt/F_ModifCompte.h"
#include "accounting/qt/F_ModificationPCGrille.h"
#include "ui/qt/tests/ComparaisonImages.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class GrillePC : public TDossierOuvertTest {
protected:
  GrillePC() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
    InstallerExecuteurModalQt();
  }
  ~GrillePC() override {
    DefinirCadreCompteImmo(nullptr);
    test::RetirerFenetresQt();
    KELModal::ViderReponses();
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  static void Compte(const std::string& Code, const std::string& Categorie = "G", bool Collectif = false,
                     const std::string& Autres = "", const std::string& Valeurs = "") {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT, CPT_LETTRABLE%s) VALUES (\"%s\", \"Compte %s\", "
               "\"%s\", %s, \"O\", \"N\"%s)",
               Autres, Code, Code, Categorie, Collectif ? "TRUE" : "FALSE", Valeurs));
  }
  static void Plan() {
    Sql("DELETE FROM COMPTE");
    Compte("218300");
    Compte("445660");
    Compte("512000");
    Compte("606100");
    Compte("706000");
    Compte("4111", "G", true);
    Compte("41 CLI", "G", true);
    Compte("CDUPONT", "C");
    Compte("FMARTIN", "F");
    Sql("DELETE FROM REGROUPEMENT");
    Sql("INSERT INTO REGROUPEMENT (REG_CODE, REG_LIB) VALUES (\"ACH\", \"Achats\")");
  }
  static std::vector<std::string> Codes(const TFormModificationPCGrille& f) {
    std::vector<std::string> r;
    for (int l = 0; l < f.NombreLignes(); ++l) r.push_back(f.CodeLigne(l));
    return r;
  }
  static int LigneDe(const TFormModificationPCGrille& f, const std::string& Code) {
    for (int l = 0; l < f.NombreLignes(); ++l)
      if (f.CodeLigne(l) == Code) return l;
    return -1;
  }
  static QModelIndex Cellule(TFormModificationPCGrille& f, const std::string& Code, int Colonne) {
    return f.DBAdvGridPlanComptable->model()->index(LigneDe(f, Code), Colonne);
  }
  // Opens the cell's list editor, chooses the item and commits it with Enter.
  static void Choisir(TFormModificationPCGrille& f, const std::string& Code, int Colonne, const std::string& Texte) {
    const QModelIndex i = Cellule(f, Code, Colonne);
    f.DBAdvGridPlanComptable->setCurrentIndex(i);
    f.DBAdvGridPlanComptable->edit(i);
    auto* combo = f.DBAdvGridPlanComptable->findChild<QComboBox*>("EditeurListe");
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(combo->findText(QString::fromStdString(Texte)));
    QTest::keyClick(combo, Qt::Key_Return);
    QApplication::processEvents();  // the commit is queued, the editor deleted later
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  static void Cocher(TFormModificationPCGrille& f, const std::string& Code, int Colonne) {
    f.DBAdvGridPlanComptable->model()->setData(Cellule(f, Code, Colonne), Qt::Checked, Qt::CheckStateRole);
  }
  static std::string Valeur(const std::string& Champ, const std::string& Code) {
    const std::vector<std::string> v = Lignes("SELECT " + Champ + " FROM COMPTE WHERE CPT_CODE = \"" + Code + "\"");
    return v.empty() ? "?" : v[0];
  }

  std::shared_ptr<test::TOperateurReponses> Operateur = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_F(GrillePC, OngletsColonnesEtCellules) {
  Plan();
  Parametre("PAR_NIV_ANA", Variant(int32_t(1)));
  Parametre("PAR_ANA6", Variant(true));
  TFormModificationPCGrille f;
  test::FixerApparence(f);
  f.show();
  QTableView* g = f.DBAdvGridPlanComptable;
  // General accounts without the collectives; the third-party columns hidden, the VAT ones shown.
  EXPECT_EQ(Codes(f), (std::vector<std::string>{"218300", "445660", "512000", "606100", "706000"}));
  EXPECT_TRUE(g->isColumnHidden(gpcMultiHT));
  EXPECT_TRUE(g->isColumnHidden(gpcMasque));
  EXPECT_TRUE(g->isColumnHidden(gpcJnlCentr));
  EXPECT_FALSE(g->isColumnHidden(gpcCodeTVA));
  EXPECT_EQ(g->columnWidth(gpcCleRepartition), 80);
  EXPECT_EQ(g->model()->headerData(gpcCompteHT, Qt::Horizontal).toString(), QString::fromUtf8("Compte HT associé"));
  EXPECT_TRUE(test::ConformeALaReference(f, "FormModificationPCGrille"));
  // A bank carries no VAT setting: greyed, not editable; an expense account's VAT code is.
  EXPECT_TRUE(f.CelluleBloquee(LigneDe(f, "512000"), gpcCodeTVA));
  EXPECT_FALSE(g->model()->flags(Cellule(f, "512000", gpcCodeTVA)).testFlag(Qt::ItemIsEditable));
  EXPECT_TRUE(g->model()->data(Cellule(f, "512000", gpcCodeTVA), Qt::BackgroundRole).isValid());
  EXPECT_TRUE(g->model()->flags(Cellule(f, "606100", gpcCodeTVA)).testFlag(Qt::ItemIsEditable));
  EXPECT_TRUE(f.ChoixCellule(LigneDe(f, "512000"), gpcCodeTVA).empty());
  // Analytic for class 6 only; the label is fixed until the tick.
  EXPECT_FALSE(f.CelluleBloquee(LigneDe(f, "606100"), gpcAnalytique));
  EXPECT_TRUE(f.CelluleBloquee(LigneDe(f, "706000"), gpcAnalytique));
  EXPECT_FALSE(g->model()->flags(Cellule(f, "606100", gpcLibelle)).testFlag(Qt::ItemIsEditable));
  QTest::mouseClick(f.CheckBoxAutorModifCpt, Qt::LeftButton, {}, QPoint(6, f.CheckBoxAutorModifCpt->height() / 2));
  EXPECT_TRUE(g->model()->flags(Cellule(f, "606100", gpcLibelle)).testFlag(Qt::ItemIsEditable));
  // No collective begins 445660; the pre-tax account is a third party's or a tax-inclusive account's.
  EXPECT_EQ(f.ChoixCellule(LigneDe(f, "445660"), gpcCollectif), std::vector<std::string>{""});
  EXPECT_TRUE(f.CelluleBloquee(LigneDe(f, "606100"), gpcCompteHT));
  EXPECT_EQ(f.ChoixCellule(LigneDe(f, "706000"), gpcCA3).size(), 26u);
  EXPECT_TRUE(f.ChoixCellule(LigneDe(f, "606100"), gpcCA3).empty());

  // Customers: the customer collective, income pre-tax accounts, no VAT code column.
  QTest::mouseClick(f.TabControlCompte, Qt::LeftButton, {}, f.TabControlCompte->tabRect(ogClients).center());
  EXPECT_EQ(Codes(f), std::vector<std::string>{"CDUPONT"});
  EXPECT_TRUE(g->isColumnHidden(gpcCodeTVA));
  EXPECT_FALSE(g->isColumnHidden(gpcMultiHT));
  EXPECT_TRUE(f.CelluleBloquee(0, gpcCodeTVA));
  EXPECT_TRUE(f.CelluleBloquee(0, gpcCA3));
  EXPECT_FALSE(f.CelluleBloquee(0, gpcMultiHT));
  EXPECT_EQ(f.ChoixCellule(0, gpcCompteHT), (std::vector<std::string>{"", "706000"}));
  EXPECT_EQ(f.ChoixCellule(0, gpcCollectif), (std::vector<std::string>{"", "41 CLI"}));

  // The root filter of the tab, dropped by a tab change; a quote in it filters, not fails.
  QTest::mouseClick(f.TabControlCompte, Qt::LeftButton, {}, f.TabControlCompte->tabRect(ogGeneraux).center());
  QTest::keyClicks(f.EditRacineFiltre, "5");
  QTest::keyClick(f.EditRacineFiltre, Qt::Key_Return);
  EXPECT_EQ(Codes(f), std::vector<std::string>{"512000"});
  f.EditRacineFiltre->setText("6'");
  QTest::mouseClick(f.XPBitBtnFiltrer, Qt::LeftButton);
  EXPECT_TRUE(Codes(f).empty());
  EXPECT_TRUE(Operateur->Messages.empty());
}

// The account numbers on the firm's yellow; Up and Down read the rows again before moving, so that a label
// changed meanwhile elsewhere shows.
TEST_F(GrillePC, NumerosEnJauneEtFlechesRelisent) {
  Plan();
  TFormModificationPCGrille f;
  f.show();
  QTableView* g = f.DBAdvGridPlanComptable;
  EXPECT_EQ(g->model()->data(Cellule(f, "512000", gpcCode), Qt::BackgroundRole).value<QColor>(), CouleurQt(CouleurJaune()));
  EXPECT_FALSE(g->model()->data(Cellule(f, "512000", gpcLibelle), Qt::BackgroundRole).isValid());
  g->setFocus();
  g->setCurrentIndex(Cellule(f, "445660", gpcRegroupement));
  Sql("UPDATE COMPTE SET CPT_LIB = \"Banque du Nord\" WHERE CPT_CODE = \"512000\"");
  QTest::keyClick(g, Qt::Key_Down);
  EXPECT_EQ(f.CodeLigne(g->currentIndex().row()), "512000");
  EXPECT_EQ(g->model()->data(Cellule(f, "512000", gpcLibelle)).toString().toStdString(), "Banque du Nord");
  Sql("UPDATE COMPTE SET CPT_LIB = \"TVA\" WHERE CPT_CODE = \"445660\"");
  QTest::keyClick(g, Qt::Key_Up);
  EXPECT_EQ(f.CodeLigne(g->currentIndex().row()), "445660");
  EXPECT_EQ(g->model()->data(Cellule(f, "445660", gpcLibelle)).toString().toStdString(), "TVA");
}

TEST_F(GrillePC, SaisiesVerifieesEtPostees) {
  Plan();
  TFormModificationPCGrille f;
  f.show();
  // "T - Trésorerie" stores T, an empty choice R.
  Choisir(f, "512000", gpcJournalCentra, "T - Trésorerie");
  EXPECT_EQ(Valeur("CPT_JNL_CENTR", "512000"), "T");
  EXPECT_EQ(f.TexteCellule(LigneDe(f, "512000"), gpcJournalCentra), "T - Trésorerie");
  EXPECT_EQ(f.CodeComptable(), "512000");
  QAbstractItemModel* m = f.DBAdvGridPlanComptable->model();
  m->setData(Cellule(f, "512000", gpcJournalCentra), "", Qt::EditRole);
  EXPECT_EQ(Valeur("CPT_JNL_CENTR", "512000"), "R");
  // A grouping code: an existing one is stored, an unknown one refused.
  Choisir(f, "606100", gpcRegroupement, "ACH");
  EXPECT_EQ(Valeur("CPT_REGROUP_EC", "606100"), "ACH");
  EXPECT_FALSE(m->setData(Cellule(f, "606100", gpcRegroupement), "XYZ", Qt::EditRole));
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Attention, le code regroupement saisi n'existe pas !"});
  EXPECT_EQ(Valeur("CPT_REGROUP_EC", "606100"), "ACH");
  // A balance-sheet root on an expense account: No keeps the stored root, Yes stores it.
  Operateur->Messages.clear();
  Operateur->Reponses = {mrNo};
  EXPECT_FALSE(m->setData(Cellule(f, "606100", gpcRadical), "401", Qt::EditRole));
  ASSERT_EQ(Operateur->Messages.size(), 1u);
  EXPECT_EQ(Operateur->Messages[0].rfind("ATTENTION ! Un compte de gestion vers un compte de bilan est incompatible !", 0), 0u);
  EXPECT_EQ(Valeur("CPT_ASSIMILE", "606100"), "");
  Operateur->Reponses = {mrYes};
  EXPECT_TRUE(m->setData(Cellule(f, "606100", gpcRadical), "401", Qt::EditRole));
  EXPECT_EQ(Valeur("CPT_ASSIMILE", "606100"), "401");
  // A locked cell takes nothing.
  EXPECT_FALSE(m->setData(Cellule(f, "512000", gpcCodeTVA), "X", Qt::EditRole));
  EXPECT_EQ(Valeur("TVA_CODE", "512000"), "");

  // Tab: from the grouping code to the next unlocked visible cell of the row.
  f.DBAdvGridPlanComptable->setCurrentIndex(Cellule(f, "512000", gpcLettrable));
  QTest::keyClick(f.DBAdvGridPlanComptable, Qt::Key_Tab);
  EXPECT_EQ(f.DBAdvGridPlanComptable->currentIndex().column(), gpcLetNonRAN);
  f.DBAdvGridPlanComptable->setCurrentIndex(Cellule(f, "512000", gpcCollectif));
  QTest::keyClick(f.DBAdvGridPlanComptable, Qt::Key_Tab);
  EXPECT_EQ(f.DBAdvGridPlanComptable->currentIndex().column(), gpcLangue1);  // 8 to 16 are locked for a bank

  // A typed pre-tax account outside the tab's list: warned and emptied.
  QTest::mouseClick(f.TabControlCompte, Qt::LeftButton, {}, f.TabControlCompte->tabRect(ogClients).center());
  Operateur->Messages.clear();
  m = f.DBAdvGridPlanComptable->model();
  m->setData(Cellule(f, "CDUPONT", gpcCompteHT), "706000", Qt::EditRole);
  EXPECT_EQ(Valeur("CPT_COMPTE_REF", "CDUPONT"), "706000");
  m->setData(Cellule(f, "CDUPONT", gpcCompteHT), "606100", Qt::EditRole);
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Attention, le compte saisi ne fait pas partie des comptes HT !"});
  EXPECT_EQ(Valeur("CPT_COMPTE_REF", "CDUPONT"), "");
  EXPECT_FALSE(m->setData(Cellule(f, "CDUPONT", gpcCompteHT), "70A", Qt::EditRole));
}

TEST_F(GrillePC, CasesEtSuppressions) {
  Plan();
  Parametre("PAR_NIV_ANA", Variant(int32_t(1)));
  Parametre("PAR_ANA6", Variant(true));
  Sql("UPDATE PARAMETRE_SAISIE SET PS_CHAMP_LIBRE1_GESTION = \"O\", PS_CHAMP_LIBRE1_TYPE_CPT = \"C\"");
  Sql("UPDATE COMPTE SET CPT_LETTRABLE = \"O\", CPT_DER_LET = \"AB\" WHERE CPT_CODE = \"512000\"");
  Sql("UPDATE COMPTE SET CPT_ANA = \"O\", CPT_CH_LIBRE1 = TRUE WHERE CPT_CODE = \"606100\"");
  Compte("606200", "G", false, ", CPT_ANA, CPT_CH_LIBRE1", ", \"O\", TRUE");
  Sql("UPDATE COMPTE SET CPT_ACT = \"N\" WHERE CPT_CODE = \"606200\"");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, CPT_CODE, LE_CHAMP_LIBRE1) VALUES (1, \"606100\", \"texte\")");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, CPT_CODE, LE_CHAMP_LIBRE1) VALUES (2, \"606200\", \"garde\")");
  // Lines of 606100 whose free field is empty or absent, one archived.
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, CPT_CODE, LE_CHAMP_LIBRE1) VALUES (3, \"606100\", \"\")");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, CPT_CODE) VALUES (4, \"606100\")");
  Sql("INSERT INTO HISTO_LIGNE_ECRITURE (HLE_CODE, CPT_CODE, HLE_CHAMP_LIBRE1) VALUES (1, \"606100\", \"archivé\")");
  Sql("INSERT INTO ANALYTIQUE (LE_CODE, ANA_DEB) VALUES (1, 5)");
  // A line of an account that is not analytic.
  Compte("606300", "G", false, ", CPT_ANA", ", \"N\"");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, CPT_CODE) VALUES (5, \"606300\")");
  Sql("INSERT INTO ANALYTIQUE (LE_CODE, ANA_DEB) VALUES (5, 7)");
  TFormModificationPCGrille f;
  f.show();
  QAbstractItemModel* m = f.DBAdvGridPlanComptable->model();
  // A lettered account stays letterable.
  m->setData(Cellule(f, "512000", gpcLettrable), Qt::Unchecked, Qt::CheckStateRole);
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Opération impossible : des écritures de ce compte sont lettrées !"});
  EXPECT_EQ(Valeur("CPT_LETTRABLE", "512000"), "O");
  // Analytic removed: No keeps "O" and the split, Yes deletes the split.
  f.DBAdvGridPlanComptable->setCurrentIndex(Cellule(f, "606100", gpcAnalytique));
  Operateur->Messages.clear();
  Operateur->Reponses = {mrNo};
  m->setData(Cellule(f, "606100", gpcAnalytique), Qt::Unchecked, Qt::CheckStateRole);
  ASSERT_EQ(Operateur->Messages.size(), 1u);
  EXPECT_EQ(Operateur->Messages[0].rfind("ATTENTION ! Vous venez de retirer un compte de la gestion analytique.", 0), 0u);
  EXPECT_EQ(Valeur("CPT_ANA", "606100"), "O");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ANALYTIQUE"), std::vector<std::string>{"2"});
  Operateur->Reponses = {mrYes};
  m->setData(Cellule(f, "606100", gpcAnalytique), Qt::Unchecked, Qt::CheckStateRole);
  EXPECT_EQ(Valeur("CPT_ANA", "606100"), "N");
  EXPECT_EQ(Lignes("SELECT LE_CODE FROM ANALYTIQUE"), std::vector<std::string>{"5"});
  // Ticked then unticked on a row that was not analytic when it became current: nothing to remove, nothing asked.
  f.DBAdvGridPlanComptable->setCurrentIndex(Cellule(f, "606300", gpcAnalytique));
  Operateur->Messages.clear();
  m->setData(Cellule(f, "606300", gpcAnalytique), Qt::Checked, Qt::CheckStateRole);
  EXPECT_EQ(Valeur("CPT_ANA", "606300"), "O");
  m->setData(Cellule(f, "606300", gpcAnalytique), Qt::Unchecked, Qt::CheckStateRole);
  EXPECT_TRUE(Operateur->Messages.empty()) << Operateur->Messages.front();
  EXPECT_EQ(Valeur("CPT_ANA", "606300"), "N");
  EXPECT_EQ(Lignes("SELECT LE_CODE FROM ANALYTIQUE"), std::vector<std::string>{"5"});
  // Free field 1 unticked on a deactivated account: no question, the text stays.
  Operateur->Messages.clear();
  f.DBAdvGridPlanComptable->setCurrentIndex(Cellule(f, "606200", gpcChampLibre1));
  m->setData(Cellule(f, "606200", gpcChampLibre1), Qt::Unchecked, Qt::CheckStateRole);
  EXPECT_TRUE(Operateur->Messages.empty());
  EXPECT_EQ(Lignes("SELECT LE_CHAMP_LIBRE1 FROM LIGNE_ECRITURE WHERE LE_CODE = 2"), std::vector<std::string>{"garde"});
  // On an active account: asked, Yes empties the entered texts.
  f.DBAdvGridPlanComptable->setCurrentIndex(Cellule(f, "606100", gpcChampLibre1));
  Operateur->Reponses = {mrYes};
  m->setData(Cellule(f, "606100", gpcChampLibre1), Qt::Unchecked, Qt::CheckStateRole);
  ASSERT_EQ(Operateur->Messages.size(), 1u);
  EXPECT_NE(Operateur->Messages[0].find("champ libre 1 pour ce compte"), std::string::npos);
  // The texts emptied, an empty or absent one left as it was.
  EXPECT_EQ(Lignes("SELECT LE_CODE, LE_CHAMP_LIBRE1 IS NULL, LE_CHAMP_LIBRE1 FROM LIGNE_ECRITURE WHERE CPT_CODE = \"606100\" "
                   "ORDER BY LE_CODE"),
            (std::vector<std::string>{"1|0|", "3|0|", "4|1|"}));
  EXPECT_EQ(Lignes("SELECT HLE_CHAMP_LIBRE1 IS NULL, HLE_CHAMP_LIBRE1 FROM HISTO_LIGNE_ECRITURE"),
            std::vector<std::string>{"0|"});
  EXPECT_EQ(Valeur("CPT_CH_LIBRE1", "606100"), "False");
  // "Champs libres" ticked sets the field that applies.
  Cocher(f, "606100", gpcChampsLibres);
  EXPECT_EQ(Valeur("CPT_CH_LIBRE1", "606100"), "True");
  EXPECT_NE(Valeur("CPT_CH_LIBRE2", "606100"), "True");  // field 2 is not managed
  // Applied to the selection, the calculated "Champs libres" stores nothing.
  const std::vector<std::string> avant = Lignes("SELECT CPT_CODE, CPT_CH_LIBRE1, CPT_CH_LIBRE2 FROM COMPTE ORDER BY CPT_CODE");
  f.ClickCell(LigneDe(f, "606100"), gpcChampsLibres);
  ASSERT_TRUE(f.MenuItemAppliquerSelection->isEnabled());
  Operateur->Messages.clear();
  Operateur->Reponses = {mrYes};
  f.MenuItemAppliquerSelection->trigger();
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Voulez-vous affecter la valeur \"Vrai\" à la sélection en-cours ?"});
  EXPECT_EQ(Lignes("SELECT CPT_CODE, CPT_CH_LIBRE1, CPT_CH_LIBRE2 FROM COMPTE ORDER BY CPT_CODE"), avant);
}

TEST_F(GrillePC, AppliquerALaSelection) {
  Plan();
  Parametre("PAR_NIV_ANA", Variant(int32_t(1)));
  Parametre("PAR_ANA6", Variant(true));
  Sql("DELETE FROM COMPTE");
  for (int i = 0; i < 25; ++i) {
    const std::string code = Format("6%05d", i);
    Compte(code, "G", false, ", CPT_ANA, CR_CODE", ", \"O\", \"CLE\"");
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, CPT_CODE) VALUES (%d, \"%s\")", 100 + i, code));
    Sql(Format("INSERT INTO ANALYTIQUE (LE_CODE, ANA_DEB) VALUES (%d, 1)", 100 + i));
  }
  Compte("445660");
  Compte("701000", "G", false, ", CPT_ANA", ", \"O\"");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, CPT_CODE) VALUES (500, \"701000\")");
  Sql("INSERT INTO ANALYTIQUE (LE_CODE, ANA_DEB) VALUES (500, 1)");
  Sql("UPDATE COMPTE SET CPT_ANA = \"N\" WHERE CPT_CODE = \"600000\"");
  TFormModificationPCGrille f;
  f.show();
  // The menu item needs a click on an unlocked cell outside the code, label and "HT".
  f.ClickCell(LigneDe(f, "600000"), gpcCode);
  EXPECT_FALSE(f.MenuItemAppliquerSelection->isEnabled());
  f.ClickCell(LigneDe(f, "600000"), gpcAnalytique);
  EXPECT_TRUE(f.MenuItemAppliquerSelection->isEnabled());
  Operateur->Reponses = {mrYes};
  f.MenuItemAppliquerSelection->trigger();
  ASSERT_EQ(Operateur->Messages.size(), 1u);
  EXPECT_EQ(Operateur->Messages[0].rfind("ATTENTION ! Vous venez de retirer des comptes de la gestion analytique.", 0), 0u);
  // The 25 expense accounts lose their split and key; the income account (not subject) keeps both.
  EXPECT_EQ(Lignes("SELECT LE_CODE FROM ANALYTIQUE"), std::vector<std::string>{"500"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM COMPTE WHERE CPT_ANA = \"N\" AND (CR_CODE IS NULL OR CR_CODE = \"\")"),
            std::vector<std::string>{"25"});
  EXPECT_EQ(Valeur("CPT_ANA", "701000"), "O");

  // A VAT code reaches the accounts it applies to, never the tax-inclusive one.
  Sql("INSERT INTO TVA (TVA_CODE) VALUES (\"N20\")");
  Sql("UPDATE COMPTE SET TVA_CODE = \"N20\" WHERE CPT_CODE = \"600000\"");
  f.hide();
  f.show();
  Operateur->Messages.clear();
  f.ClickCell(LigneDe(f, "600000"), gpcCodeTVA);
  Operateur->Reponses = {mrYes};
  f.MenuItemAppliquerSelection->trigger();
  EXPECT_EQ(Operateur->Messages,
            std::vector<std::string>{"Voulez-vous affecter la valeur \"N20\" à la sélection en-cours ?"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM COMPTE WHERE TVA_CODE = \"N20\""), std::vector<std::string>{"26"});
  EXPECT_EQ(Valeur("TVA_CODE", "445660"), "");
}

// Runs the action on the modal window of that class once it shows (the grid window, shown here, is modal too).
template <typename T> void QuandFenetre(std::function<void(T*)> Action) {
  test::QuandModalDe<T>([Action](T& w) { Action(&w); });
}

// Stands for the fixed-asset defaults frame: records its calls, and OK stores a linear economic mode.
class TCadreImmoGrilleDouble : public ICadreCompteImmo {
public:
  TCadreImmoGrilleDouble(QWidget* Parent, std::vector<std::string>& Appels) : FWidget(new QWidget(Parent)), FAppels(Appels) {}
  QWidget* Widget() override { return FWidget; }
  void Positionner(const std::string& Compte) override {
    FCompte = Compte;
    FAppels.push_back("Positionner " + Compte);
  }
  void Valider() override {
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO PARAM_COMPTE_IMMO (CPT_CODE, PCI_ECO_MODE, PCI_ECO_DUREE) VALUES (\"" + FCompte + "\", \"L\", 5)");
    FAppels.push_back("Valider");
  }
  void Annuler() override { FAppels.push_back("Annuler"); }

private:
  QWidget* FWidget;
  std::vector<std::string>& FAppels;
  std::string FCompte;
};

TEST_F(GrillePC, ImmobilisationsEtMultiHT) {
  Plan();
  Compte("205000");
  Compte("281830");
  Sql("UPDATE PARAMETRE_COMPTA SET PAR_NIVO_GENAUTO_IMMO = \"O\"");
  std::vector<std::string> appels;
  DefinirCadreCompteImmo([&appels](QWidget* Parent) { return std::make_unique<TCadreImmoGrilleDouble>(Parent, appels); });
  TFormModificationPCGrille f;
  f.show();
  EXPECT_TRUE(f.CelluleBloquee(LigneDe(f, "281830"), gpcModeEco));
  EXPECT_EQ(f.TexteCellule(LigneDe(f, "218300"), gpcModeEco), "Non amort.");
  // Cancelled: the frame drops its edit; OK: it stores, and the grid shows the new mode.
  QuandFenetre<TFormModificationParamCompteImmo>([](auto* d) { QTest::mouseClick(d->BitBtnAnnuler, Qt::LeftButton); });
  const auto presser = [&f] {
    QTableView* g = f.DBAdvGridPlanComptable;
    const QModelIndex i = Cellule(f, "218300", gpcModeEco);
    g->scrollTo(i);
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
  };
  presser();
  QString titre;
  QuandFenetre<TFormModificationParamCompteImmo>([&titre](auto* d) {
    titre = d->windowTitle();
    QTest::mouseClick(d->BitBtnOK, Qt::LeftButton);
  });
  f.ButtonClick(LigneDe(f, "218300"), gpcModeEco);
  EXPECT_EQ(titre, QString::fromUtf8("Modification du compte n° 218300"));
  EXPECT_EQ(appels, (std::vector<std::string>{"Positionner 218300", "Annuler", "Positionner 218300", "Valider"}));
  EXPECT_EQ(f.TexteCellule(LigneDe(f, "218300"), gpcModeEco), "Linéaire");
  EXPECT_EQ(f.TexteCellule(LigneDe(f, "218300"), gpcModeFis), "Non amort.");

  // The economic mode applied to root 2: a row made for 205000, none for 281830; no question.
  f.EditRacineFiltre->setText("2");
  QTest::mouseClick(f.XPBitBtnFiltrer, Qt::LeftButton);
  EXPECT_EQ(Codes(f), (std::vector<std::string>{"205000", "218300", "281830"}));
  f.ClickCell(LigneDe(f, "218300"), gpcModeEco);
  f.MenuItemAppliquerSelection->trigger();
  EXPECT_TRUE(Operateur->Messages.empty());
  EXPECT_EQ(Lignes("SELECT CPT_CODE, PCI_ECO_MODE, PCI_ECO_DUREE FROM PARAM_COMPTE_IMMO ORDER BY CPT_CODE"),
            (std::vector<std::string>{"205000|L|5", "218300|L|5"}));
  EXPECT_EQ(f.TexteCellule(LigneDe(f, "205000"), gpcModeEco), "Linéaire");

  // "HT" of a customer opens its alternative excluding-VAT accounts; the mode chosen there is kept.
  Sql("UPDATE COMPTE SET CPT_HT_AUTO = TRUE WHERE CPT_CODE = \"CDUPONT\"");
  Rafraichir(Compta().TableCOMPTE());
  QTest::mouseClick(f.TabControlCompte, Qt::LeftButton, {}, f.TabControlCompte->tabRect(ogClients).center());
  QuandFenetre<TFormAutreCompteHT>([](auto* h) {
    h->RadioManuel->setChecked(true);
    h->close();
  });
  f.ClickCell(0, gpcMultiHT);
  EXPECT_FALSE(f.MenuItemAppliquerSelection->isEnabled());
  EXPECT_EQ(Valeur("CPT_HT_AUTO", "CDUPONT"), "False");
}

}  // namespace
}  // namespace kel
