// The upkeep windows offscreen on a real dossier (Jet files and the SQLite engine), driven by QTest keys and
// clicks on their widgets: the entry date typed over the preset one; the transfer editor (origin shown,
// refusal without account, the accounts written) and the list of transferred assets; the grouping codes (the
// code typed through its filter, a duplicate refused, "0000" kept, a used code deleted, the print); the split in
// several parts and the duplication; the disposals list and editor; the manual plan (what is left, the past
// years locked, a year added); the decomposition (the component's shares, the rate, the account of origin); the
// subsidy prints
// read back from their PDF (the follow-up at six months, the leasing mark, the list's total, an empty selection),
// and taken by class name as a batch print does.
#include <QApplication>
#include <QInputDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

#include "accounting/PlanComptable.h"
#include "assets/maintenance/qt/F_AjoutImmoParDate.h"
#include "assets/maintenance/qt/F_Decomposition.h"
#include "assets/maintenance/qt/F_EclatementImmo.h"
#include "assets/maintenance/qt/F_EditionSubventions.h"
#include "assets/maintenance/qt/F_GestionCessions.h"
#include "assets/maintenance/qt/F_GestionImmoManuelle.h"
#include "assets/maintenance/qt/F_GestionRegSect.h"
#include "assets/maintenance/qt/F_VirementsPaP.h"
#include "assets/maintenance/qt/IQRSubventions.h"
#include "assets/maintenance/tests/OutilsMaintenanceTest.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "foundation/KelMessageDlg.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/KELModal.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "revision/controls/qt/tests/AttenteEnregistree.h"

namespace kel {
namespace {

using namespace test_immo;

class TFenetresMaintenanceTest : public TMaintenanceTest {
protected:
  TFenetresMaintenanceTest() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
    InstallerExecuteurModalQt();
    // The account window confirms the accounts the upkeep windows create, unless a test says otherwise.
    TModifCompte::DefinirFenetreCompte([this](TModifCompte& Modif, TModifCompte::TOnglet) {
      ComptesProposes.push_back(Modif.FTableCompte->FieldByName("CPT_CODE").AsString() + "|" +
                                Modif.FTableCompte->FieldByName("CPT_CATEG").AsString());
      if (!ConfirmerCompte) return false;
      Modif.FTableCompte->Post();
      return true;
    });
  }
  ~TFenetresMaintenanceTest() override {
    TModifCompte::DefinirFenetreCompte(nullptr);
    test::RetirerFenetresQt();
    KELModal::ViderReponses();
  }
  static std::string Immo(const std::string& Numero, const std::string& Colonnes) {
    const std::vector<std::string> l = Lignes("SELECT " + Colonnes + " FROM IMMOBILISATIONS WHERE IM_NUM = '" + Numero + "'");
    return l.empty() ? "absente" : l[0];
  }
  std::shared_ptr<test::TOperateurReponses> Operateur = std::make_shared<test::TOperateurReponses>(mrYes);
  bool ConfirmerCompte = true;
  std::vector<std::string> ComptesProposes;
};

TEST_P(TFenetresMaintenanceTest, EclatementEnPlusieursFois) {
  Actif("S1", {{"IM_QTE", 10.0}, {"IM_VAL", 1000.0}, {"IM_STRUCT_TYPE", true}, {"IM_LIB", "Chaises"},
               {"IM_DATE", VarDate{EncodeDate(2024, 3, 2)}}});
  TFormEclatementImmo f;
  f.Preparer("S1", taEclatement);
  EXPECT_EQ(f.windowTitle(), "Eclatement immobilisation \"S1\"");
  EXPECT_EQ(f.EditNumero->text(), "C40300");
  EXPECT_EQ(f.EditLibelle->text(), "Chaises");
  EXPECT_EQ(f.EditMontant->text(), "10,00");
  // 3 of 10 (typed with a point): the window stays for a further part, the amount showing the 7 left.
  f.EditMontant->clear();
  QTest::keyClicks(f.EditMontant, "3.0");
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  EXPECT_EQ(Immo("C40300", "IM_QTE, IM_VAL"), "3|300");
  EXPECT_EQ(f.EditNumero->text(), "C40301");
  EXPECT_EQ(f.EditMontant->text(), "7,00");
  // By value, over what is left: refused with its message, nothing written.
  QTest::mouseClick(f.RadioValeur, Qt::LeftButton);
  EXPECT_EQ(f.LabelMontant->text(), QString::fromUtf8("Valeur éclatée"));
  EXPECT_EQ(f.EditMontant->text(), "700,00");
  f.EditMontant->setText("800");
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages.back(), "La  valeur d'éclatement est trop grande, veuillez la modifier !");
  EXPECT_EQ(Immo("C40301", "IM_QTE"), "absente");
  // The whole rest in percent: the source goes after the message.
  QTest::mouseClick(f.RadioPourcentage, Qt::LeftButton);
  EXPECT_EQ(f.EditMontant->text(), "100");
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages.back(), "L'immobilisation d'origine a été totalement éclatée elle va donc être supprimée !");
  EXPECT_EQ(Immo("S1", "IM_QTE"), "absente");
  EXPECT_EQ(Immo("C40301", "IM_QTE, IM_VAL"), "7|700");
  // The duplication: the quantity read-only, no kind.
  Actif("D0", {{"IM_QTE", 2.0}, {"IM_STRUCT_TYPE", true}});
  TFormEclatementImmo d;
  d.Preparer("D0", taDuplication);
  EXPECT_TRUE(d.EditMontant->isReadOnly());
  EXPECT_TRUE(d.RadioGroupType->isHidden());
  EXPECT_EQ(d.EditMontant->text(), "2,0000");
  d.EditNumero->setText("D1");
  EXPECT_TRUE(d.Valider());
  EXPECT_EQ(Immo("D1", "IM_QTE, IM_STRUCT"), "2|D1");
}

// The split, the duplication and the opening of the disposals list run behind the wait window.
TEST_P(TFenetresMaintenanceTest, EclatementEtSortiesSousLaFenetreDAttente) {
  Actif("S1", {{"IM_QTE", 10.0}, {"IM_VAL", 1000.0}, {"IM_STRUCT_TYPE", true}, {"IM_DATE", VarDate{EncodeDate(2024, 3, 2)}}});
  const std::vector<std::string> attendu{"Patientez...", "Traitement en cours..."};
  for (TTypeAffichage mode : {taEclatement, taDuplication}) {
    TFormEclatementImmo f;
    f.Preparer("S1", mode);
    f.EditMontant->setText("1");
    test::TAttentesEnregistrees attentes;
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    EXPECT_EQ(attentes.Journal, attendu) << mode;
  }
  EXPECT_EQ(Immo("S1", "IM_QTE"), "9");
  test::TAttentesEnregistrees attentes;
  TFormGestionCessions g;
  test::QuandModal([&g](QWidget* w) {
    EXPECT_EQ(w, &g);
    QTest::mouseClick(g.BitBtnFermer, Qt::LeftButton);
  });
  EXPECT_TRUE(g.AfficherFeuille());
  EXPECT_EQ(attentes.Journal, attendu);
}

TEST_P(TFenetresMaintenanceTest, SortiesListeEtEditeur) {
  Actif("A1", {{"IM_QTE", 4.0}, {"IM_VAL", 1000.0}, {"IM_STRUCT_TYPE", true}, {"IM_DATE", VarDate{EncodeDate(2024, 3, 15)}}});
  Actif("B1", {{"IM_STRUCT_TYPE", true}, {"IM_MONNAIE", "F"}});
  Sql("INSERT INTO CESSION (IM_NUM, CE_CODE, CE_CESSION, CE_DEJ_CED) VALUES ('B1', 'Q', 1, 1)");
  TFormGestionCessions f;
  f.FNumeroImmo = "A1";
  ASSERT_TRUE(f.Preparer());
  EXPECT_EQ(f.LabelImmobilisee->text(), "4,00 ");
  EXPECT_EQ(f.LabelMonnaie->text(), "Euros");
  EXPECT_EQ(f.Grille->rowCount(), 0);
  TFormModifCessions& e = f.Editeur();
  // A creation: the editor proposes what is left; the day before the acquisition is refused, the day itself taken.
  test::QuandModal([&e](QWidget* w) {
    ASSERT_EQ(w, &e);
    EXPECT_EQ(e.windowTitle(), QString::fromUtf8("Création d'une sortie"));
    EXPECT_EQ(e.EditMontant->text(), "4,00");
    // The asset's figures beside the disposal, read-only.
    EXPECT_EQ(e.EditNumero->text(), "A1");
    EXPECT_EQ(e.EditValeurEntree->text(), "1 000,00");
    EXPECT_EQ(e.EditDateImmo->text(), "15/03/2024");
    EXPECT_EQ(e.EditCompte->text(), "21540000");
    EXPECT_EQ(e.EditMonnaie->text(), "Euros");
    EXPECT_EQ(e.EditImmobilisee->text(), "4,00 ");
    EXPECT_EQ(e.EditRestante->text(), "4,00 ");
    EXPECT_TRUE(e.EditNumero->isReadOnly());
    EXPECT_FALSE(e.BitBtnOK->isEnabled());
    QTest::mouseClick(e.RadioQuantite, Qt::LeftButton);
    EXPECT_EQ(e.LabelMontant->text(), QString::fromUtf8("Quantité sortie"));
    e.EditMontant->setText("1");
    e.MaskEditDate->setText("14/03/2024");
    ASSERT_TRUE(e.BitBtnOK->isEnabled());
    // Neither sale nor scrapping chosen: refused, nothing written.
    QTest::mouseClick(e.BitBtnOK, Qt::LeftButton);
    EXPECT_TRUE(e.isVisible());
    // On its caption, as a user clicks it (the button is wider than its caption).
    QTest::mouseClick(e.RadioVente, Qt::LeftButton, {}, QPoint(8, e.RadioVente->height() / 2));
    ASSERT_TRUE(e.RadioVente->isChecked());
    QTest::mouseClick(e.BitBtnOK, Qt::LeftButton);
    EXPECT_TRUE(e.isVisible());
    e.MaskEditDate->setText("15/03/2024");
    QTest::mouseClick(e.BitBtnOK, Qt::LeftButton);
  });
  QTest::mouseClick(f.BitBtnCreer, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{
                                     "Veuillez indiquer s'il s'agit d'une vente ou d'une mise au rebut.",
                                     "La date saisie est antérieure à la date d'acquisition de l'immobilisation.\r\n"
                                     "Veuillez la modifier."}));
  EXPECT_EQ(Lignes("SELECT CE_CODE, CE_CESSION, CE_DEJ_CED, CE_TYPE_CESSION FROM CESSION WHERE IM_NUM = 'A1'"),
            (std::vector<std::string>{"Q|1|1|V"}));
  ASSERT_EQ(f.Grille->rowCount(), 1);
  EXPECT_EQ(f.Grille->item(0, 2)->text(), QString::fromUtf8("Quantité"));
  EXPECT_EQ(f.LabelRestante->text(), "3,00 ");
  // A change: the same row, its figures shown.
  test::QuandModal([&e](QWidget* w) {
    ASSERT_EQ(w, &e);
    EXPECT_EQ(e.windowTitle(), "Modification d'une sortie");
    EXPECT_EQ(e.MaskEditDate->text(), "15/03/2024");
    e.EditMontant->setText("2");
    QTest::mouseClick(e.BitBtnOK, Qt::LeftButton);
  });
  QTest::mouseClick(f.BitBtnModifier, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT CE_DEJ_CED FROM CESSION WHERE IM_NUM = 'A1'"), (std::vector<std::string>{"2"}));
  // A double click: the change, then the rows without quantity show too.
  Sql("INSERT INTO CESSION (IM_NUM, CE_CODE, CE_CESSION, CE_DEJ_CED, CE_DATE, CE_MON_VAL_VENT, CE_MON_CESSION, "
      "CE_TYPE_CESSION) VALUES ('A1', 'Q', 0, 0, DATESERIAL(2024, 7, 1), 'E', 'E', 'V')");
  f.Positionner(0);
  ASSERT_EQ(f.Grille->rowCount(), 1);
  test::QuandModal([&e](QWidget* w) {
    ASSERT_EQ(w, &e);
    QTest::mouseClick(e.BitBtnAnnuler, Qt::LeftButton);
  });
  f.DoubleClic();
  EXPECT_EQ(f.Grille->rowCount(), 2);
  // The navigator, then closing: B1's incomplete row goes, A1 recorded as the asset shown.
  QTest::mouseClick(f.BitBtnSuivant, Qt::LeftButton);
  EXPECT_EQ(f.LabelMonnaie->text(), "Francs");
  QTest::mouseClick(f.BitBtnPremier, Qt::LeftButton);
  // The chooser on the asset numbers moves the list; a cancel leaves it.
  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->windowTitle().toStdString(), "Sélection");
    EXPECT_EQ(c->DataSetGrille()->FieldByName("IM_NUM").AsString(), "A1");  // on the asset shown
    ASSERT_TRUE(c->DataSetGrille()->Locate("IM_NUM", {Variant(std::string("B1"))}, {}));
    c->CliquerOK();
  });
  QTest::mouseClick(f.BitBtnChercher, Qt::LeftButton);
  EXPECT_EQ(f.LabelMonnaie->text(), "Francs");
  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    c->DataSetGrille()->First();
    c->CliquerAnnuler();
  });
  QTest::mouseClick(f.BitBtnChercher, Qt::LeftButton);
  EXPECT_EQ(f.LabelMonnaie->text(), "Francs");
  QTest::mouseClick(f.BitBtnPremier, Qt::LeftButton);
  f.Fermer();
  EXPECT_EQ(f.FNumeroImmo, "A1");
  EXPECT_EQ(f.FNumeroNPCI, "21540000");
  EXPECT_EQ(Lignes("SELECT IM_NUM FROM CESSION"), (std::vector<std::string>{"A1"}));
  ASSERT_TRUE(f.Preparer());
  EXPECT_EQ(f.Grille->rowCount(), 1);
  // A number not stored.
  f.FNumeroImmo = "ZZ";
  EXPECT_THROW(f.Preparer(), EGestion);
}

// A double click anywhere on the grid, as a user gives it: on an empty grid it creates a disposal, on a row it
// changes that row.
TEST_P(TFenetresMaintenanceTest, SortiesDoubleClicSurLaGrille) {
  Actif("A1", {{"IM_QTE", 4.0}, {"IM_VAL", 1000.0}, {"IM_STRUCT_TYPE", true}, {"IM_DATE", VarDate{EncodeDate(2024, 3, 15)}}});
  TFormGestionCessions f;
  f.FNumeroImmo = "A1";
  ASSERT_TRUE(f.Preparer());
  f.show();
  ASSERT_EQ(f.Grille->rowCount(), 0);
  TFormModifCessions& e = f.Editeur();
  std::vector<QString> titres;
  test::QuandModal([&e, &titres](QWidget* w) {
    ASSERT_EQ(w, &e);
    titres.push_back(e.windowTitle());
    QTest::mouseClick(e.RadioQuantite, Qt::LeftButton);
    QTest::mouseClick(e.RadioVente, Qt::LeftButton, {}, QPoint(8, e.RadioVente->height() / 2));
    e.EditMontant->setText("1");
    e.MaskEditDate->setText("15/03/2024");
    QTest::mouseClick(e.BitBtnOK, Qt::LeftButton);
  });
  QTest::mouseDClick(f.Grille->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
  ASSERT_EQ(f.Grille->rowCount(), 1);
  test::QuandModal([&e, &titres](QWidget* w) {
    ASSERT_EQ(w, &e);
    titres.push_back(e.windowTitle());
    QTest::mouseClick(e.BitBtnAnnuler, Qt::LeftButton);
  });
  QTest::mouseDClick(f.Grille->viewport(), Qt::LeftButton, {}, f.Grille->visualItemRect(f.Grille->item(0, 0)).center());
  EXPECT_EQ(titres, (std::vector<QString>{QString::fromUtf8("Création d'une sortie"), "Modification d'une sortie"}));
  EXPECT_EQ(Lignes("SELECT CE_DEJ_CED FROM CESSION WHERE IM_NUM = 'A1'"), (std::vector<std::string>{"1"}));
  f.hide();
}

TEST_P(TFenetresMaintenanceTest, PlanManuelResteEtAnteriorite) {
  Actif("M1", {{"IM_ECO_MODE", "M"}, {"IM_UO_ECO", "ANNUITES"}, {"IM_ECO_BASE", 1000.0}, {"IM_ECO_AMPRA", 400.0}});
  for (const auto& [an, dot] : {std::pair{2023, 999}, std::pair{2024, 200}, std::pair{2025, 200}, std::pair{2026, 150}})
    Sql(Format("INSERT INTO IMMO_MANUELLES (IM_NUM, IMM_AN, IMM_DOT, IMM_MT_UO) VALUES ('M1', %d, %d, 0)", an, dot));
  TFormGestionImmoManuelle f;
  f.Preparer("M1", feEco);
  EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Plan d'amortissement économique"));
  EXPECT_EQ(f.CheckBoxToutesAnnees->text(), QString::fromUtf8("Afficher toutes les annuités"));
  ASSERT_EQ(f.Grille->rowCount(), 3);
  EXPECT_EQ(f.LabelResteDotations->text(), "50,00");
  // The past year shows with all the years, locked until the anteriority is asked for.
  f.CheckBoxToutesAnnees->setChecked(true);
  ASSERT_EQ(f.Grille->rowCount(), 4);
  EXPECT_FALSE(f.Grille->item(0, 2)->flags() & Qt::ItemIsEditable);
  EXPECT_TRUE(f.Grille->item(1, 2)->flags() & Qt::ItemIsEditable);
  f.MenuAnteriorite->trigger();
  EXPECT_TRUE(f.Grille->item(0, 2)->flags() & Qt::ItemIsEditable);
  // Closing with something left to spread asks; No keeps the window.
  Operateur->Reponses = {mrNo};
  EXPECT_FALSE(f.ConfirmerFermeture());
  EXPECT_EQ(Operateur->Messages.back(),
            "Le total des dotations n'est pas égal à la base d'amortissement ! Etes vous sûr de vouloir fermer ?");
  // An allowance typed in the grid goes to the plan at once.
  f.Grille->item(3, 2)->setText("200,00");
  EXPECT_EQ(Lignes("SELECT IMM_DOT FROM IMMO_MANUELLES WHERE IMM_AN = 2026"), (std::vector<std::string>{"200"}));
  EXPECT_EQ(f.LabelResteDotations->text(), "0,00");
  EXPECT_TRUE(f.ConfirmerFermeture());
  // "Ajouter" through its input box: 1899 refused, 2027 appended.
  test::QuandModal([](QWidget* w) {
    auto* d = qobject_cast<QInputDialog*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->textValue(), "2027");
    d->setTextValue("1899");
    d->accept();
  });
  QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages.back(), "L'année doit être supérieure à 1900 ");
  f.AjouterAnnee("2027");
  EXPECT_EQ(f.Grille->rowCount(), 5);
  QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(f.Grille->rowCount(), 4);
  // An asset without plan rows gets its plan on opening.
  Actif("L1");
  TFormGestionImmoManuelle l;
  l.Preparer("L1", feFis);
  EXPECT_EQ(l.windowTitle(), "Plan d'amortissement fiscal");
  EXPECT_EQ(l.CheckBoxToutesAnnees->text(), "Afficher toutes les dotations");
  EXPECT_GT(l.Grille->rowCount(), 0);
  EXPECT_NE(Lignes("SELECT COUNT(*) FROM IMMO_MANUELLES_FIS WHERE IM_NUM = 'L1'"), (std::vector<std::string>{"0"}));
}

TEST_P(TFenetresMaintenanceTest, PlanManuelPanneauEtClavier) {
  Actif("U1", {{"IM_ECO_MODE", "M"}, {"IM_UO_ECO", "PIECES"}, {"IM_ECO_BASE", 1000.0}, {"IM_ECO_AMPRA", 100.0},
               {"IM_AMPRA_DEPREC_ECO", 20.0}, {"IM_PRAT_UO_ECO", 300.0}, {"IM_TOTAL_UO_ECO", 5000.0},
               {"IM_ANNUEL_UO_ECO", 1000.0}, {"IM_LIB", "Presse"}, {"IM_DATE", VarDate{EncodeDate(2022, 3, 4)}}});
  for (int an : {2024, 2025, 2026})
    Sql(Format("INSERT INTO IMMO_MANUELLES (IM_NUM, IMM_AN, IMM_DOT, IMM_MT_UO) VALUES ('U1', %d, 100, 500)", an));
  TFormGestionImmoManuelle f;
  f.Preparer("U1", feEco);
  f.show();
  // The asset's panel, the units shown in units of production.
  const struct {
    QLineEdit* Edit;
    const char* Texte;
  } panneau[] = {{f.EditNumero, "U1"},     {f.EditLibelle, "Presse"},  {f.EditDate, "04/03/2022"},
                 {f.EditBase, "1000,00"},  {f.EditAmpra, "100,00"},    {f.EditDeprec, "20,00"},
                 {f.EditPratUO, "300,00"}, {f.EditTotalUO, "5000,00"}};
  for (const auto& p : panneau) {
    EXPECT_EQ(p.Edit->text(), QString::fromUtf8(p.Texte)) << p.Edit->objectName().toStdString();
    EXPECT_TRUE(p.Edit->isReadOnly());
  }
  EXPECT_FALSE(f.EditTotalUO->isHidden());
  EXPECT_EQ(f.LabelMonnaie->text(), "EUROS");
  // An allowance typed with a point, then Enter: posted (its units derived, the later years rebuilt) and the
  // cursor on the next row.
  ASSERT_EQ(f.Grille->rowCount(), 3);
  f.Grille->setFocus();
  f.Grille->setCurrentCell(0, 2);
  f.Grille->editItem(f.Grille->item(0, 2));
  auto* editeur = f.Grille->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editeur, nullptr);
  editeur->selectAll();
  QTest::keyClicks(editeur, "200.5");
  QTest::keyClick(editeur, Qt::Key_Return);
  EXPECT_EQ(Lignes("SELECT IMM_MT_UO, IMM_DOT FROM IMMO_MANUELLES WHERE IMM_AN = 2024"),
            (std::vector<std::string>{"1002,5|200,5"}));
  EXPECT_EQ(f.Grille->currentRow(), 1);
  // A text that does not read is refused, the stored amount kept.
  const std::vector<std::string> avant = Lignes("SELECT IMM_DOT FROM IMMO_MANUELLES WHERE IMM_AN = 2025");
  const QString affiche = f.Grille->item(1, 2)->text();
  f.Grille->item(1, 2)->setText("abc");
  EXPECT_EQ(Operateur->Messages.back(), "Attention: montant incorrect !");
  EXPECT_EQ(Lignes("SELECT IMM_DOT FROM IMMO_MANUELLES WHERE IMM_AN = 2025"), avant);
  EXPECT_EQ(f.Grille->item(1, 2)->text(), affiche);
  // "+" on the grid closes the window, as everywhere in it.
  Operateur->Reponses = {mrYes};
  QTest::keyClick(f.Grille, Qt::Key_Plus);
  EXPECT_FALSE(f.isVisible());
  // Outside units of production: no units, and the panel's total hidden.
  Actif("A1", {{"IM_ECO_MODE", "M"}, {"IM_UO_ECO", "ANNUITES"}});
  Sql("INSERT INTO IMMO_MANUELLES (IM_NUM, IMM_AN, IMM_DOT, IMM_MT_UO) VALUES ('A1', 2024, 100, 0)");
  TFormGestionImmoManuelle a;
  a.Preparer("A1", feEco);
  EXPECT_TRUE(a.EditTotalUO->isHidden());
  EXPECT_TRUE(a.EditPratUO->isHidden());
  EXPECT_EQ(a.EditBase->text(), "10000,00");
}

// The depreciation and impairment typed for the new method stay as typed when their field is left: only the net
// book value follows them, and they are stored so.
TEST_P(TFenetresMaintenanceTest, DecompositionAmortissementSaisiGarde) {
  Actif("S1", {{"IM_STRUCT_TYPE", true}, {"IM_VAL", 1000.0}, {"IM_ECO_BASE", 1000.0}, {"IM_ECO_AMPRA", 300.0},
               {"IM_DATE", VarDate{EncodeDate(2022, 1, 1)}}, {"IM_ECO_DATE", VarDate{EncodeDate(2022, 1, 1)}}});
  TFormDecomposition f;
  f.Preparer("S1", dmMethode);
  f.show();
  ASSERT_TRUE(test::AttendreFenetreActive(&f));
  for (auto [champ, texte] : {std::pair{f.Eco.Ampra, "250"}, std::pair{f.Eco.Deprec, "50"}}) {
    champ->setFocus();
    champ->selectAll();
    QTest::keyClicks(champ, texte);
    QTest::keyClick(champ, Qt::Key_Tab);
  }
  EXPECT_EQ(f.Eco.Ampra->text(), "250");
  EXPECT_EQ(f.Eco.Deprec->text(), "50");
  EXPECT_EQ(f.Eco.VNC->text(), "700,00");
  ASSERT_TRUE(f.Valider());
  EXPECT_EQ(Immo("S1", "IM_ECO_AMPRA, IM_AMPRA_DEPREC_ECO, IM_DECOMP_AMPRA, IM_DECOMP_AMPRA_ORIG"), "250|50|250|300");
  f.hide();
}

TEST_P(TFenetresMaintenanceTest, DecompositionParLaFenetre) {
  Actif("S1", {{"IM_STRUCT_TYPE", true}, {"IM_VAL", 1000.0}, {"IM_TVA", 200.0}, {"IM_ECO_BASE", 1000.0},
               {"IM_ECO_AMPRA", 333.33}, {"IM_AMPRA_DEPREC_ECO", 10.01}, {"IM_DATE", VarDate{EncodeDate(2022, 1, 1)}},
               {"IM_ECO_DATE", VarDate{EncodeDate(2022, 1, 1)}}});
  TFormDecomposition f;
  f.Preparer("S1", dmDecomp);
  EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Décomposition de l'immobilisation \"S1\""));
  EXPECT_EQ(f.LabelDateOperation->text(), QString::fromUtf8("Date de décomposition"));
  EXPECT_EQ(f.GroupBoxInformations->title(), QString::fromUtf8("Informations sur le nouveau composant"));
  EXPECT_EQ(f.GroupBoxMethodes->title(), "Du composant");
  EXPECT_EQ(f.EditNumero->text(), "C20100");
  EXPECT_EQ(f.EditDateOperation->text(), "01/01/2024");
  EXPECT_EQ(f.Eco.Base->text(), "1000,00");
  EXPECT_TRUE(f.PageControl->isTabVisible(0));
  EXPECT_FALSE(f.PageControl->isTabVisible(1));
  // Half the structure: half its depreciation and impairment, rounded, and half its VAT.
  f.EditValeur->setText("500");
  f.QuitterValeur();
  EXPECT_EQ(Operateur->Messages.size(), 1u);  // 500 does not stay above 500
  EXPECT_EQ(f.Eco.Base->text(), "1000,00");
  f.EditValeur->setText("400.00");
  f.QuitterValeur();
  EXPECT_EQ(f.Eco.Base->text(), "400,00");
  EXPECT_EQ(f.Eco.Ampra->text(), "133,33");
  EXPECT_EQ(f.Eco.Deprec->text(), "4,00");
  EXPECT_EQ(f.EditTva->text(), "80,00");
  // The rate follows the duration typed.
  f.Eco.Annees->setText("05");
  f.CalculerTx(f.Eco);
  EXPECT_EQ(f.Eco.Taux->text(), "20,0000");
  // Leaving a rate typed computes it again.
  f.show();
  ASSERT_TRUE(test::DonnerFocus(f.Eco.Taux));
  f.Eco.Taux->selectAll();
  QTest::keyClicks(f.Eco.Taux, "7");
  QTest::keyClick(f.Eco.Taux, Qt::Key_Tab);
  EXPECT_EQ(f.Eco.Taux->text(), "20,0000");
  f.hide();
  // "Tx" computes the rate of its tab again over a rate typed.
  f.Eco.Taux->setText("7");
  ASSERT_NE(f.Eco.BoutonTx, nullptr);
  EXPECT_EQ(f.Eco.BoutonTx->text(), "Tx");
  QTest::mouseClick(f.Eco.BoutonTx, Qt::LeftButton);
  EXPECT_EQ(f.Eco.Taux->text(), "20,0000");
  // A new account: the structure's is kept as the account of origin.
  f.EditNumero->setText("K1");
  f.EditCompte->setText("21810000");
  ASSERT_TRUE(f.Valider());
  EXPECT_EQ(Immo("K1", "IM_VAL, IM_ECO_BASE, IM_ECO_AMPRA, IM_NPCI, IM_CPT_VIR, IM_ECO_DUR, IM_ECO_TAUX"),
            "400|400|133,33|21810000|21540000|5|20");
  EXPECT_EQ(Immo("S1", "IM_VAL, IM_ECO_BASE, IM_ECO_AMPRA"), "600|600|200");
  // The change of method keeps the number and the bases fixed.
  TFormDecomposition m;
  m.Preparer("S1", dmMethode);
  EXPECT_EQ(m.EditNumero->text(), "S1");
  EXPECT_TRUE(m.EditNumero->isReadOnly() && m.Eco.Base->isReadOnly());
  EXPECT_EQ(m.LabelDateOperation->text(), QString::fromUtf8("Date de changement de méthode"));
  EXPECT_EQ(m.GroupBoxInformations->title(), QString::fromUtf8("Informations sur l'immobilisation"));
  EXPECT_EQ(m.GroupBoxMethodes->title(), "De l'immobilisation");
  // The number of a new component, left on an asset's number: refused, back to the number; typed, only what a
  // code allows, upper case.
  TFormDecomposition n;
  test::QuandModal([&n](QWidget* w) {
    ASSERT_EQ(w, &n);
    ASSERT_TRUE(test::DonnerFocus(n.EditNumero));
    n.EditNumero->clear();
    QTest::keyClicks(n.EditNumero, "s1");
    EXPECT_EQ(n.EditNumero->text(), "S1");
    QTest::keyClick(n.EditNumero, Qt::Key_Tab);
    EXPECT_TRUE(n.EditNumero->hasFocus());
    n.EditNumero->clear();
    QTest::keyClicks(n.EditNumero, "k-2");
    EXPECT_EQ(n.EditNumero->text(), "K2");
    QTest::mouseClick(n.BitBtnAnnuler, Qt::LeftButton);
  });
  Operateur->Messages.clear();
  EXPECT_FALSE(n.AfficherFeuille("S1", dmDecomp));
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Ce code existe déjà !"}));
}

// A units-of-production mode shows the units page with the dossier's kinds; F12 in the units already used computes
// a formula (Esc leaves it unevaluated); the account chosen among the class-2 accounts, a missing one created
// through the account window, its cancel emptying the field.
TEST_P(TFenetresMaintenanceTest, DecompositionUnitesEtComptes) {
  Actif("S1", {{"IM_STRUCT_TYPE", true}, {"IM_VAL", 1000.0}, {"IM_ECO_BASE", 1000.0}, {"IM_ECO_MODE", "M"},
               {"IM_UO_ECO", "HEURES"}, {"IM_TOTAL_UO_ECO", 2000.0}, {"IM_DATE", VarDate{EncodeDate(2022, 1, 1)}},
               {"IM_ECO_DATE", VarDate{EncodeDate(2022, 1, 1)}}});
  Actif("A2", {{"IM_UO_ECO", "CYCLES"}});
  TFormDecomposition f;
  f.Preparer("S1", dmDecomp);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  EXPECT_EQ(f.Eco.Pages->currentWidget(), f.Eco.PageUO);
  EXPECT_EQ(f.Eco.TypeUO->currentText(), "HEURES");
  std::vector<std::string> types;
  for (int i = 0; i < f.Eco.TypeUO->count(); ++i) types.push_back(f.Eco.TypeUO->itemText(i).toStdString());
  EXPECT_EQ(types, (std::vector<std::string>{"ANNUITES", "JOURS", "HEURES", "PIECES", "KMS", "CYCLES"}));
  f.Eco.PratUO->setFocus();
  QTest::keyClick(f.Eco.PratUO, Qt::Key_F12);
  ASSERT_TRUE(f.Eco.CalcPratUO->isVisible());
  QTest::keyClicks(f.Eco.CalcPratUO, "100+50,5");
  QTest::keyClick(f.Eco.CalcPratUO, Qt::Key_Return);
  EXPECT_EQ(f.Eco.PratUO->text(), "150,50");
  EXPECT_FALSE(f.Eco.CalcPratUO->isVisible());
  EXPECT_NE(f.focusWidget(), f.Eco.PratUO);
  EXPECT_EQ(f.Saisie().Eco.PratUO, Currency::DepuisDouble(150.5));
  f.Eco.PratUO->setFocus();
  QTest::keyClick(f.Eco.PratUO, Qt::Key_F12);
  QTest::keyClicks(f.Eco.CalcPratUO, "7*3");
  QTest::keyClick(f.Eco.CalcPratUO, Qt::Key_Escape);
  EXPECT_FALSE(f.Eco.CalcPratUO->isVisible());
  EXPECT_EQ(f.Eco.PratUO->text(), "150,50");
  EXPECT_EQ(f.focusWidget(), f.Eco.PratUO);
  EXPECT_TRUE(f.isVisible());
  f.Eco.Mode->setCurrentIndex(0);
  EXPECT_EQ(f.Eco.Pages->currentWidget(), f.Eco.PageTaux);

  // The chooser lists the class-2 accounts.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG) VALUES ('21830000', 'Matériel', 'G')");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG) VALUES ('60000000', 'Achats', 'G')");
  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    TMemTable& t = *c->DataSetGrille();
    std::vector<std::string> codes;
    for (t.First(); !t.Eof(); t.Next()) codes.push_back(t.FieldByName("CPT_CODE").AsString());
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "60000000"), 0);
    ASSERT_TRUE(t.Locate("CPT_CODE", {Variant(std::string("21830000"))}, {}));
    c->CliquerOK();
  });
  QTest::mouseClick(f.BitBtnCompte, Qt::LeftButton);
  EXPECT_EQ(f.EditCompte->text(), "21830000");
  // A reference-chart account the dossier lacks: created as a general account, or the field emptied on a cancel.
  f.EditCompte->setText("21820000");
  QuitterCompteImmobilisation(*f.EditCompte);
  EXPECT_EQ(f.EditCompte->text(), "21820000");
  EXPECT_EQ(Lignes("SELECT CPT_CATEG FROM COMPTE WHERE CPT_CODE = '21820000'", "DB_D_COMPTA"), std::vector<std::string>{"G"});
  ConfirmerCompte = false;
  f.EditCompte->setText("21810000");
  QuitterCompteImmobilisation(*f.EditCompte);
  EXPECT_EQ(f.EditCompte->text(), "");
  EXPECT_EQ(f.focusWidget(), f.EditCompte);
  EXPECT_TRUE(Lignes("SELECT CPT_CODE FROM COMPTE WHERE CPT_CODE = '21810000'", "DB_D_COMPTA").empty());
  EXPECT_EQ(ComptesProposes, (std::vector<std::string>{"21820000|G", "21810000|G"}));
}

// The PDF text of a report, its runs of blanks as one.
std::string TexteRapport(TQuickRep& Rapport, const std::string& Nom) {
  const std::string pdf = (std::filesystem::temp_directory_path() / (Nom + std::to_string(getpid()) + ".pdf")).string();
  ExporterQuickRepPDF(Rapport, pdf);
  std::string texte;
  for (char c : test::TextePDF(pdf))
    if (!(c == ' ' && !texte.empty() && texte.back() == ' ')) texte += c;
  std::filesystem::remove(pdf);
  return texte;
}

TEST_P(TFenetresMaintenanceTest, DateDEntreeRemplaceeEnTapant) {
  TFormAjoutImmoParDate f;
  f.SetTexte("15/03/2024");
  int resultat = -1;
  test::QuandModal([this, &f](QWidget* w) {
    ASSERT_EQ(w, &f);
    // The window's focus, whether or not the platform made the window active.
    EXPECT_EQ(f.focusWidget(), f.MaskEditDate);
    for (int i = 0; i < 100 && f.MaskEditDate->selectedText().isEmpty(); ++i) QTest::qWait(10);
    EXPECT_EQ(f.MaskEditDate->selectedText(), "15/03/2024");
    // A year of two digits: refused, the window stays on the date.
    QTest::keyClicks(f.MaskEditDate, "010225");
    QTest::mouseClick(f.BitBtnOk, Qt::LeftButton);
    EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Date incorrecte : l'année doit être saisie sur quatre chiffres !"});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.focusWidget(), f.MaskEditDate);
    f.MaskEditDate->selectAll();
    QTest::keyClicks(f.MaskEditDate, "01022025");
    QTest::mouseClick(f.BitBtnOk, Qt::LeftButton);
  });
  resultat = ExecuterModal(f);
  EXPECT_EQ(resultat, mrOk);
  EXPECT_EQ(f.Texte(), "01/02/2025");
  EXPECT_EQ(Operateur->Messages.size(), 1u);
}

// A double click on the list's grid below its rows opens the current transferred asset, as one on its row does.
TEST_P(TFenetresMaintenanceTest, VirementsDoubleClicSousLesLignes) {
  Actif("V1", {{"IM_NPCI", "2182"}, {"IM_CPT_VIR", "2154"}});
  TFormNavigationVirPaP liste;
  liste.show();
  ASSERT_TRUE(test::AttendreFenetreActive(&liste));
  ASSERT_EQ(liste.Grille->rowCount(), 1);
  QString vu;
  test::QuandModal([&vu](QWidget* w) {
    auto* s = qobject_cast<TFormVirementsPaP*>(w);
    ASSERT_NE(s, nullptr);
    vu = s->EditNumero->text();
    QTest::mouseClick(s->BitBtnFermer, Qt::LeftButton);
  });
  QTest::mouseDClick(liste.Grille->viewport(), Qt::LeftButton, {}, QPoint(20, liste.Grille->viewport()->height() - 5));
  EXPECT_EQ(vu, "V1");
  liste.hide();
}

TEST_P(TFenetresMaintenanceTest, VirementsSaisieEtListe) {
  Actif("V1", {{"IM_NPCI", "2154"}, {"IM_LIB", "Tour"}});
  Actif("V2", {{"IM_NPCI", "2183"}});
  TFormNavigationVirPaP liste;
  TFormVirementsPaP& saisie = liste.Saisie();
  // No account: refused, the editor stays; then 2182 typed and saved.
  test::QuandModal([&saisie](QWidget* w) {
    ASSERT_EQ(w, &saisie);
    EXPECT_EQ(saisie.EditCompteOrigine->text(), "2154");
    EXPECT_EQ(saisie.EditDesignation->text(), "Tour");
    QTest::mouseClick(saisie.BitBtnOK, Qt::LeftButton);
    EXPECT_TRUE(saisie.isVisible());
    QTest::keyClicks(saisie.EditCompteDestination, "2182");
    QTest::mouseClick(saisie.BitBtnOK, Qt::LeftButton);
  });
  EXPECT_TRUE(saisie.AfficherSaisie("V1"));
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Vous devez sélectionner un compte !"}));
  EXPECT_EQ(Immo("V1", "IM_NPCI, IM_CPT_VIR"), "2182|2154");
  // The list shows the transferred asset only; the space bar opens it, and going back empties its origin.
  liste.show();
  QApplication::processEvents();
  ASSERT_EQ(liste.Grille->rowCount(), 1);
  EXPECT_EQ(liste.Grille->item(0, 0)->text(), "V1");
  EXPECT_EQ(liste.Grille->item(0, 2)->text(), "2154");
  test::QuandModal([&saisie](QWidget* w) {
    ASSERT_EQ(w, &saisie);
    EXPECT_EQ(saisie.EditCompteOrigine->text(), "2154");
    QTest::keyClicks(saisie.EditCompteDestination, "2154");
    QTest::mouseClick(saisie.BitBtnOK, Qt::LeftButton);
  });
  liste.Grille->setFocus();
  QTest::keyClick(liste.Grille, Qt::Key_Space);
  EXPECT_EQ(Immo("V1", "IM_NPCI, IM_CPT_VIR"), "2154|");
  EXPECT_EQ(liste.Grille->rowCount(), 0);
  // Two transferred assets: the number typed in lower case, then "&Chercher..." on the numbers.
  Sql("UPDATE IMMOBILISATIONS SET IM_CPT_VIR = '2154' WHERE IM_NUM IN ('V1', 'V2')");
  liste.Charger();
  ASSERT_EQ(liste.Grille->rowCount(), 2);
  QTest::keyClicks(liste.EditRecherche, "v2");
  EXPECT_EQ(liste.EditRecherche->text(), "V2");
  EXPECT_EQ(liste.Grille->currentRow(), 1);
  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->windowTitle().toStdString(), "Sélection");
    EXPECT_EQ(c->DataSetGrille()->FieldByName("IM_NUM").AsString(), "V2");  // on the row shown
    ASSERT_TRUE(c->DataSetGrille()->Locate("IM_NUM", {Variant(std::string("V1"))}, {}));
    c->CliquerOK();
  });
  QTest::mouseClick(liste.BitBtnChercher, Qt::LeftButton);
  EXPECT_EQ(liste.Grille->currentRow(), 0);
}

TEST_P(TFenetresMaintenanceTest, RegroupementsSaisieSuppressionEtEdition) {
  Sql("INSERT INTO REGROUPEMENT_IMMO (CODE_REG, LIB_REG) VALUES ('0000', 'Défaut')");
  Sql("INSERT INTO REGROUPEMENT_IMMO (CODE_REG, LIB_REG) VALUES ('R1', 'Bâtiments')");
  for (const char* n : {"A1", "A2", "A3"}) Actif(n, {{"IM_REG", "R1"}});
  TFormGestionRegroupement f;
  f.show();
  QApplication::processEvents();
  ASSERT_EQ(f.Grille->rowCount(), 2);
  // A new row: a, b, a blank and c typed in its code give "AB_C".
  QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
  f.Grille->editItem(f.Grille->item(2, 0));
  auto* editeur = f.Grille->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editeur, nullptr);
  QTest::keyClicks(editeur, "ab c");
  QTest::keyClick(editeur, Qt::Key_Return);
  QCoreApplication::processEvents();  // the grid takes the editor's text once the key is handled
  EXPECT_EQ(f.Grille->item(2, 0)->text(), "AB_C");
  f.Grille->item(2, 1)->setText("Matériel");
  ASSERT_TRUE(f.Valider());
  EXPECT_EQ(Lignes("SELECT CODE_REG, LIB_REG FROM REGROUPEMENT_IMMO ORDER BY CODE_REG"),
            (std::vector<std::string>{"0000|Défaut", "AB_C|Matériel", "R1|Bâtiments"}));
  // The code of a stored row cannot be typed into; its label can.
  EXPECT_FALSE(f.Grille->item(1, 0)->flags() & Qt::ItemIsEditable);
  // A duplicate refused.
  f.Ajouter();
  f.Grille->item(3, 0)->setText("R1");
  EXPECT_FALSE(f.Valider());
  EXPECT_EQ(Operateur->Messages.back(), "Code déjà existant, veuillez modifier votre saisie.");
  QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(f.Grille->rowCount(), 3);
  // A new row left for a stored one is posted.
  f.Ajouter();
  f.Grille->item(3, 0)->setText("N1");
  f.Grille->item(3, 1)->setText("Neuf");
  f.Grille->setCurrentCell(0, 1);
  EXPECT_EQ(Lignes("SELECT CODE_REG, LIB_REG FROM REGROUPEMENT_IMMO ORDER BY CODE_REG"),
            (std::vector<std::string>{"0000|Défaut", "AB_C|Matériel", "N1|Neuf", "R1|Bâtiments"}));
  // A label typed on a stored row waits to be posted: "A&nnuler" gives the stored one back; typed again, it is
  // written when the row is left.
  const auto taperLibelle = [&f](int Ligne, const char* Texte) {
    f.Grille->setFocus();
    f.Grille->setCurrentCell(Ligne, 1);
    QTest::keyClick(f.Grille, Qt::Key_F2);
    QLineEdit* e = nullptr;  // the editor open, not those closed before
    for (QLineEdit* x : f.Grille->viewport()->findChildren<QLineEdit*>())
      if (x->isVisible()) e = x;
    ASSERT_NE(e, nullptr);
    e->selectAll();
    QTest::keyClicks(e, Texte);
    QTest::keyClick(e, Qt::Key_Return);
    QCoreApplication::processEvents();
  };
  taperLibelle(0, "Standard");
  EXPECT_EQ(f.Grille->item(0, 1)->text(), "Standard");
  EXPECT_EQ(Lignes("SELECT LIB_REG FROM REGROUPEMENT_IMMO WHERE CODE_REG = '0000'"), std::vector<std::string>{"Défaut"});
  QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
  EXPECT_EQ(f.Grille->item(0, 1)->text(), "Défaut");
  EXPECT_EQ(Lignes("SELECT LIB_REG FROM REGROUPEMENT_IMMO WHERE CODE_REG = '0000'"), std::vector<std::string>{"Défaut"});
  taperLibelle(0, "Standard");
  EXPECT_EQ(Lignes("SELECT LIB_REG FROM REGROUPEMENT_IMMO WHERE CODE_REG = '0000'"), std::vector<std::string>{"Défaut"});
  QTest::keyClick(f.Grille, Qt::Key_Down);
  EXPECT_EQ(Lignes("SELECT LIB_REG FROM REGROUPEMENT_IMMO WHERE CODE_REG = '0000'"), std::vector<std::string>{"Standard"});
  // The list read again in code order by the cancel.
  f.Grille->setCurrentCell(2, 1);
  ASSERT_EQ(f.Grille->item(2, 0)->text(), "N1");
  QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
  ASSERT_EQ(f.Grille->rowCount(), 3);
  // "0000" stays; R1, used by three assets, goes after Yes and they fall back to "0000".
  f.Grille->setCurrentCell(0, 1);
  QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages.back(), "Impossible de supprimer le code '0000' (valeur par défaut).");
  f.Grille->setCurrentCell(2, 1);  // the list read again in code order after the deletion above
  ASSERT_EQ(f.Grille->item(2, 0)->text(), "R1");
  QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages.back(), "Des immobilisations sont liées à ce code regroupement, \rvoulez vous réelement le supprimer ?");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM IMMOBILISATIONS WHERE IM_REG = '0000'"), (std::vector<std::string>{"3"}));
  EXPECT_EQ(f.Grille->rowCount(), 2);
  // The print of the codes, read back.
  TFormEditionRegSect edition(ersRegroupement);
  ASSERT_TRUE(edition.Preparer("0000", "ZZZZ"));
  const std::string texte = TexteRapport(edition.Rapport(), "regroupements");
  EXPECT_NE(texte.find("Edition des regroupements"), std::string::npos) << texte;
  EXPECT_NE(texte.find("AB_C Matériel"), std::string::npos) << texte;
  EXPECT_NE(texte.find("Page - 1"), std::string::npos) << texte;
  EXPECT_FALSE(edition.Preparer("X", "Y"));
  EXPECT_EQ(Operateur->Messages.back(), "Il n'y a aucune donnée à éditer !");
  // A label waiting when the window closes is posted.
  taperLibelle(1, "Outillage");
  QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT LIB_REG FROM REGROUPEMENT_IMMO WHERE CODE_REG = 'AB_C'"), std::vector<std::string>{"Outillage"});
}

// "&Chercher..." moves the grid to the chosen code (none without a current code); "A&nnuler" drops a new row; the
// print choice presets the first and last codes, picks a bound with the chooser and prints the range only.
TEST_P(TFenetresMaintenanceTest, SectionsChercherAnnulerEtChoixDEdition) {
  for (const char* c : {"0000", "S1", "S2"})
    Sql(Format("INSERT INTO SECTION (CODE_SEC, LIB_SEC) VALUES ('%s', 'Section %s')", c, c));
  TFormGestionSection f;
  f.show();
  QApplication::processEvents();
  ASSERT_EQ(f.Grille->rowCount(), 3);
  f.Grille->setCurrentCell(0, 1);
  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->windowTitle().toStdString(), "Sélection");
    EXPECT_EQ(c->GroupBoxNomChamp->title().toStdString(), "Code Section");
    ASSERT_TRUE(c->DataSetGrille()->Locate("CODE_SEC", {Variant(std::string("S2"))}, {}));
    c->CliquerOK();
  });
  QTest::mouseClick(f.BitBtnChercher, Qt::LeftButton);
  ASSERT_GE(f.Grille->currentRow(), 0);
  EXPECT_EQ(f.Grille->item(f.Grille->currentRow(), 0)->text(), "S2");
  f.Grille->setCurrentCell(-1, -1);
  QTest::mouseClick(f.BitBtnChercher, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages.back(), "Opération annulée, la saisie d'un code section est obligatoire");
  QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
  f.Grille->item(3, 0)->setText("S3");
  QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
  EXPECT_EQ(f.Grille->rowCount(), 3);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM SECTION"), std::vector<std::string>{"3"});

  TFormChoixRegSect choix(ersSection);
  choix.Preparer();
  EXPECT_EQ(choix.windowTitle().toStdString(), "Choix des sections");
  EXPECT_EQ(choix.EditDebut->text().toStdString(), "0000");
  EXPECT_EQ(choix.EditFin->text().toStdString(), "S2");
  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->DataSetGrille()->Locate("CODE_SEC", {Variant(std::string("S1"))}, {}));
    c->CliquerOK();
  });
  QTest::mouseClick(choix.BtnFin, Qt::LeftButton);
  EXPECT_EQ(choix.EditFin->text().toStdString(), "S1");
  choix.EditDebut->setText("S1");
  bool montree = false;
  test::QuandModal([&montree](QWidget* w) {
    montree = dynamic_cast<TFormPrevisuGen*>(w) != nullptr;
    qobject_cast<QDialog*>(w)->reject();
  });
  ASSERT_TRUE(choix.Apercu());
  EXPECT_TRUE(montree);
  const std::string texte = TexteRapport(choix.Edition().Rapport(), "sections");
  EXPECT_NE(texte.find("Edition des sections"), std::string::npos) << texte;
  EXPECT_NE(texte.find("S1 Section S1"), std::string::npos) << texte;
  EXPECT_EQ(texte.find("S2"), std::string::npos) << texte;
  // A range without a code: the message, and the print button prints nothing.
  choix.EditDebut->setText("X");
  choix.EditFin->setText("Y");
  EXPECT_FALSE(choix.Apercu());
  EXPECT_EQ(Operateur->Messages.back(), "Il n'y a aucune donnée à éditer !");
  bool imprime = true;
  choix.BitBtnImprimer->AvantImpression(*choix.BitBtnImprimer, imprime);
  EXPECT_FALSE(imprime);
}

// A subsidy of 1080 taken back from 2022 to 2026, 216 a year.
void Subvention(const std::string& Code, const std::string& ImNum, bool CreditBail) {
  KELBdd::ExecuterSQL("DB_D_REVISION",
                      Format("INSERT INTO SUB_EQUIP (SUB_CODE, SUB_OBJET, SUB_ORGANISME, CPT_SUBVENTION, SUB_MONTANT, "
                             "SUB_DATE_DEB_REPRISE, SUB_DATE_FIN_REPRISE, IM_NUM, SUB_AMORTISSEMENT, SUB_COEFF, SUB_TAUX, "
                             "SUB_DUREE, SUB_IMMO_CB) VALUES ('%s', 'Objet %s', 'Région', '13100000', 1080, "
                             "DATESERIAL(2022, 1, 1), DATESERIAL(2026, 12, 31), '%s', 'L', 1.5, 20, 5, %s)",
                             Code, Code, ImNum, std::string(CreditBail ? "TRUE" : "FALSE")));
  for (int an = 2022; an <= 2026; ++an)
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("INSERT INTO SUB_ETAL (SUB_CODE, SUE_ANNEE, SUE_MONTANT) VALUES ('%s', "
                                                "%d, 216)", Code, an));
}

TEST_P(TFenetresMaintenanceTest, EditionsDesSubventions) {
  const auto subvention = Subvention;
  Actif("I1", {{"IM_LIB", "Presse"}});
  subvention("S1", "I1", false);
  subvention("S2", "", true);
  // Six months into the year: half of the year's 216 taken back (180 of 360 days).
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 6, 30));
  p.Post();
  TFormEditionSuiviSubvention suivi;
  ASSERT_TRUE(suivi.LancerEdition(true));
  const std::string texteSuivi = TexteRapport(suivi.Rapport(), "suivi");
  EXPECT_NE(texteSuivi.find("Suivi des subventions"), std::string::npos) << texteSuivi;
  EXPECT_NE(texteSuivi.find("Exercice du 01/01/2024 au 30/06/2024"), std::string::npos) << texteSuivi;
  EXPECT_NE(texteSuivi.find("S1 - Objet S1 1 080,00"), std::string::npos) << texteSuivi;
  // Earlier years 432, the half year 108, 540 so far, 540 left; the total of both subsidies.
  EXPECT_NE(texteSuivi.find("432,00 108,00 540,00 540,00"), std::string::npos) << texteSuivi;
  EXPECT_NE(texteSuivi.find("Total 2 160,00 864,00 216,00 1 080,00 1 080,00"), std::string::npos) << texteSuivi;
  // The characteristics of a leased asset: the mark, no mode, coefficient or rate.
  TFormEditionCaracteristiqueSubvention caracteristiques;
  caracteristiques.CodeDeb = caracteristiques.CodeFin = "S2";
  ASSERT_TRUE(caracteristiques.LancerEdition(true));
  const std::string texteCaracteristiques = TexteRapport(caracteristiques.Rapport(), "caracteristiques");
  EXPECT_NE(texteCaracteristiques.find("CREDIT - BAIL"), std::string::npos) << texteCaracteristiques;
  EXPECT_EQ(texteCaracteristiques.find("Coefficient"), std::string::npos) << texteCaracteristiques;
  EXPECT_EQ(texteCaracteristiques.find("Linéaire"), std::string::npos) << texteCaracteristiques;
  caracteristiques.CodeDeb = caracteristiques.CodeFin = "S1";
  ASSERT_TRUE(caracteristiques.LancerEdition(true));
  const std::string texteS1 = TexteRapport(caracteristiques.Rapport(), "caracteristiques1");
  EXPECT_NE(texteS1.find("Linéaire"), std::string::npos) << texteS1;
  EXPECT_EQ(texteS1.find("CREDIT - BAIL"), std::string::npos) << texteS1;
  // A comment kept as rich text prints its words, not its control words; none when comments are not asked for.
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE SUB_EQUIP SET SUB_COMMENTAIRE = '{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 "
                                       "Premi\\''e8re ligne\\par {\\b Seconde} ligne\\par}' WHERE SUB_CODE = 'S1'");
  ASSERT_TRUE(caracteristiques.LancerEdition(true));
  const std::string texteRiche = TexteRapport(caracteristiques.Rapport(), "caracteristiques2");
  EXPECT_NE(texteRiche.find("Première ligne\nSeconde ligne"), std::string::npos) << texteRiche;
  EXPECT_EQ(texteRiche.find("rtf1"), std::string::npos) << texteRiche;
  EXPECT_EQ(texteRiche.find("Arial"), std::string::npos) << texteRiche;
  caracteristiques.Commentaire = false;
  ASSERT_TRUE(caracteristiques.LancerEdition(true));
  EXPECT_EQ(TexteRapport(caracteristiques.Rapport(), "caracteristiques3").find("Première ligne"), std::string::npos);
  // The list, and an empty selection: the message and False; a silent preparation says nothing.
  TFormEditionListeSubvention liste;
  ASSERT_TRUE(liste.LancerEdition(true));
  const std::string texteListe = TexteRapport(liste.Rapport(), "liste");
  EXPECT_NE(texteListe.find("Liste des subventions"), std::string::npos) << texteListe;
  EXPECT_NE(texteListe.find("Total 2 160,00"), std::string::npos) << texteListe;
  // Sorted by account: the account line above each subsidy's, in the header too, and the account's total.
  liste.Selection.TriParCompte = true;
  ASSERT_TRUE(liste.LancerEdition(true));
  const std::string parCompte = TexteRapport(liste.Rapport(), "listecompte");
  EXPECT_LT(parCompte.find("N° Compte - Libellé"), parCompte.find("N° Subvention - Objet")) << parCompte;
  const size_t compte1 = parCompte.find("13100000 - "), s1 = parCompte.find("S1 - Objet S1");
  const size_t compte2 = parCompte.find("13100000 - ", compte1 + 1), s2 = parCompte.find("S2 - Objet S2");
  ASSERT_NE(compte2, std::string::npos) << parCompte;
  EXPECT_LT(compte1, s1) << parCompte;
  EXPECT_LT(s1, compte2) << parCompte;
  EXPECT_LT(compte2, s2) << parCompte;
  EXPECT_NE(parCompte.find("Total Compte N° 13100000 2 160,00"), std::string::npos) << parCompte;
  liste.Selection.TriParCompte = false;
  liste.Selection.CodeDeb = "X1";
  liste.Selection.CodeFin = "X9";
  EXPECT_FALSE(liste.LancerEdition(false));
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Il n'y a aucune donnée à imprimer pour cette sélection."}));
  liste.DestinationImpression = diNeant;
  EXPECT_FALSE(liste.LancerEdition(false));
  EXPECT_EQ(liste.DestinationImpression, diPrevu);
  EXPECT_EQ(Operateur->Messages.size(), 1u);
}

// The recorded pages of a print engine's report edition, played into a PDF and read back, runs of blanks as one.
std::string TextePages(const TImpressionVRE& Moteur, const std::string& Nom) {
  const std::string pdf = (std::filesystem::temp_directory_path() / (Nom + std::to_string(getpid()) + ".pdf")).string();
  {
    QPdfWriter ecrivain(QString::fromStdString(pdf));
    if (Moteur.Header().Orientation() == poLandscape) ecrivain.setPageOrientation(QPageLayout::Landscape);
    QPainter peintre(&ecrivain);
    bool premiere = true;
    for (const auto& page : Moteur.QRPageListVRE()->Pages) {
      const auto* image = dynamic_cast<const TPageQPicture*>(page.get());
      if (image == nullptr) continue;
      if (!premiere) ecrivain.newPage();
      premiere = false;
      peintre.drawPicture(0, 0, image->Page());
    }
  }
  std::string texte;
  for (char c : test::TextePDF(pdf))
    if (!(c == ' ' && !texte.empty() && texte.back() == ' ')) texte += c;
  std::filesystem::remove(pdf);
  return texte;
}

TEST_P(TFenetresMaintenanceTest, EditionsDesSubventionsParNomDeClasse) {
  Actif("I1", {{"IM_LIB", "Presse"}});
  Subvention("S1", "I1", false);
  Subvention("S2", "", true);
  EnregistrerEditionsSubventions();
  const struct {
    const char *Classe, *Titre;
    TOrientationImpression Orientation;
    std::vector<std::string> Textes;
  } editions[] = {
      {"TIQRListeSubvention", "Liste des subventions", poPortrait, {"S1 - Objet S1", "S2 - Objet S2", "Total 2 160,00"}},
      {"TIQRCaracteristiqueSubvention", "Caractéristiques des subventions", poPortrait,
       {"S1 - Objet S1", "Organisme", "CREDIT - BAIL"}},
      {"TIQRSuiviSubvention", "Suivi des subventions", poLandscape,
       {"S2 - Objet S2", "Total 2 160,00 864,00 432,00 1 296,00 864,00"}},
  };
  // Whole selections prepared silently, by class name as a batch print takes them.
  for (const auto& e : editions) {
    TImpressionVRE moteur;
    moteur.SetFichierSource(std::string("*") + e.Classe);
    moteur.Charger();
    EXPECT_FALSE(moteur.EtatVide()) << e.Classe;
    EXPECT_EQ(moteur.QRPageListVRE()->ReportTitle, e.Titre);
    EXPECT_EQ(moteur.Header().Orientation(), e.Orientation) << e.Classe;
    const std::string texte = TextePages(moteur, e.Classe);
    EXPECT_NE(texte.find(e.Titre), std::string::npos) << texte;
    for (const std::string& attendu : e.Textes) EXPECT_NE(texte.find(attendu), std::string::npos) << attendu << "\n" << texte;
    // Loaded again, the edition makes its form afresh: the same pages.
    const size_t pages = moteur.QRPageListVRE()->Pages.size();
    moteur.Charger();
    EXPECT_EQ(moteur.QRPageListVRE()->Pages.size(), pages) << e.Classe;
    EXPECT_NE(TextePages(moteur, e.Classe).find(e.Textes.back()), std::string::npos) << e.Classe;
  }
  // Nothing to print: no page, and no message in a batch.
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM SUB_ETAL");
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM SUB_EQUIP");
  for (const auto& e : editions) {
    TImpressionVRE moteur;
    moteur.SetFichierSource(std::string("*") + e.Classe);
    moteur.Charger();
    EXPECT_TRUE(moteur.EtatVide()) << e.Classe;
    EXPECT_TRUE(moteur.QRPageListVRE()->Pages.empty()) << e.Classe;
  }
  EXPECT_TRUE(Operateur->Messages.empty());
  for (const auto& e : editions) EnregistrerClasseIntegrationQR(e.Classe, nullptr);
}

KEL_INSTANCIER_MAGASINS(TFenetresMaintenanceTest);

}  // namespace
}  // namespace kel
