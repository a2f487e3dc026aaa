// The fiscal-result screens offscreen over a real dossier with their real engine (computed lines given by
// groupings of constant formulas): what the 2151, 2035 and 2036 screens show (amounts, the entered lines' colours,
// the accounting result's heading and lines), the detail entry of a "divers" line through the real detail editor
// engine behind a window that validates or cancels, the print of the screen's menu and the registered editions
// read back with pdftotext (printed twice, rebuilt).
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>

#include <filesystem>

#include "booklet/FichierDetail.h"
#include "booklet/engine/U_EditeurDetail.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/corporatetax/qt/tests/NoticeTest.h"
#include "yearend/corporatetax/qt/E_EditionDetailResultatFiscal.h"
#include "yearend/corporatetax/qt/F_ISEcranSaisie330.h"
#include "yearend/corporatetax/qt/F_ISResultatFiscal.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "yearend/corporatetax/qt/ApercuPageCerfaIS.h"
#include "yearend/corporatetax/qt/tests/PageCerfaTest.h"
#include "yearend/corporatetax/tests/DossierISTest.h"
#include "yearend/corporatetax/qt/MenuCreditsIS.h"

namespace kel {
namespace {

// The detail editor's window: validates (the editor's totals made) or cancels, as told.
class TFenetreEditeurTest : public IFenetreEditeurDetail {
public:
  // The answer AfficherFeuille gives next; a test flips it between two clicks to play a cancelled
  // entry and then a validated one on the same window.
  bool Valider = true;
  // Counts the openings, so a test can tell a cancelled entry from a click that opened nothing.
  int Appels = 0;
  bool AfficherFeuille(bool) override {
    ++Appels;
    // The totals are made on a cancel too, so the two outcomes differ by the returned value alone.
    EditeurDetail().CalculerTotaux();
    return Valider;
  }
};

class ResultatFiscalEcrans : public TDossierISTest {
protected:
  // The constructor runs before SetUp, so the Qt modal executor is in place before the dossier is
  // opened and before any screen exists.
  ResultatFiscalEcrans() { InstallerExecuteurModalQt(); }
  void SetUp() override {
    TDossierISTest::SetUp();
    // When the dossier did not open, Reponses stays null and Plan empty. Each test therefore
    // starts with ASSERT_TRUE(Ouvert()), which ends it before either is used.
    if (!Ouvert()) return;
    Revision(EncodeDate(2024, 12, 31));
    // Questions are answered with mrOk and their texts kept in Reponses->Messages, which the tests
    // compare as a whole list: one message too many fails as surely as one missing.
    Reponses = test::RepondreAuxQuestions(mrOk);
    // Tests overwrite PR_CODE with "BNC" or "SCM" in the shared dossier record; the value kept
    // here is put back by the destructor.
    Plan = DataModuleBDDCommun().EnregDossier().PR_CODE;
  }
  // The clean-up sits in the destructor because it runs even when an ASSERT_ leaves a test early.
  // The dialogue and the editor-window factory are global, so left in place they would serve the
  // next test with this one's objects.
  ~ResultatFiscalEcrans() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    FenetreEditeurDetailIS() = nullptr;
    if (Ouvert()) DataModuleBDDCommun().EnregDossier().PR_CODE = Plan;
  }
  // Replaces the row of each code, deleting before inserting so that no earlier formula remains
  // beside the new one. A code without an entry in Formules gets "0", so amounts come from the
  // test alone. A key of Formules that is not in Codes is never read.
  static void Groupements(const std::vector<std::string>& Codes, const std::map<std::string, std::string>& Formules) {
    for (const std::string& c : Codes) {
      Sql("DELETE FROM REGROUPEMENT WHERE REG_CODE = " + L(c), "DB_C_PLAQVR");
      Regroupement(c, Formules.count(c) ? Formules.at(c) : "0");
    }
  }
  // Takes the codes from the form's own lines, so every line of the screen has a known formula.
  // PlanForme has to agree with the PR_CODE in force when the screen is opened, which is why the
  // tests set both together.
  static void Groupements(TFormeResultatFiscal F, const std::string& PlanForme, const std::map<std::string, std::string>& Formules) {
    TResultatFiscal f(F, PlanForme);
    std::vector<std::string> codes;
    for (const TLigneResultatFiscal& l : f.Lignes()) codes.push_back(l.RegCode);
    Groupements(codes, Formules);
  }
  // The fatal assertion leaves this helper only, not the calling test: after a window that failed
  // to become active, the test goes on with its failure recorded.
  static void Ouvrir(QWidget& F) {
    F.show();
    F.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&F));
  }
  // Reads the colour from the palette's Window role, so no rendering of the label is needed to
  // compare it.
  static QColor Fond(TLabelMonnaie* L) { return L->palette().color(QPalette::Window); }
  // Goes through a real PDF file and reads its text back, so the tests check what is printed and
  // not the report's objects.
  std::string TextePDF(TQuickRep& R, const char* Nom) {
    const std::string pdf = Chemin(Nom);
    ExporterQuickRepPDF(R, pdf);
    return test::TextePDF(pdf);
  }
  std::shared_ptr<test::TDialogueReponses> Reponses;
  std::string Plan;
};

TEST_P(ResultatFiscalEcrans, Ecran2151) {
  ASSERT_TRUE(Ouvert());
  // Constants stand for the totals: 12 000 in AGB_WP less 3 000 in AGB_XA gives the 9 000 expected
  // in XB. They do not depend on the entered lines, so XB is still 9 000 once WZ has been stored.
  Groupements(TFormeResultatFiscal::rf2151, "", {{"BENEFICE", "10000"}, {"AGB_WP", "12000"}, {"AGB_XA", "3000"}});
  // Month 0 because the revision date set by SetUp is the exercise's end; with a later date the
  // entries go under another month, as PagesCerfa shows with month 3.
  ExtraComptable("AGB_WO", 0, "2000");
  TFormISResultatFisc2151 f;
  Ouvrir(f);
  EXPECT_EQ(f.windowTitle().toStdString(), "Résultat fiscal 2151");
  EXPECT_EQ(f.LabelEntete->text().toStdString(), "BENEFICE COMPTABLE DE L'EXERCICE");
  // A positive BENEFICE decides both the heading and which of these two labels is shown; WQ has to
  // stay hidden here.
  EXPECT_TRUE(f.LabelCalc("WA")->isVisible());
  EXPECT_FALSE(f.LabelCalc("WQ")->isVisible());
  EXPECT_EQ(f.LabelCalc("XB")->Montant(), Currency::DepuisEntier(9000));
  EXPECT_EQ(f.LabelCalc("WO")->Montant(), Currency::DepuisEntier(2000));
  // The yellow goes with a stored entry, not with an amount: WO has its row from the start, while
  // WZ turns yellow further down once its total is stored.
  EXPECT_EQ(Fond(f.LabelCalc("WO")), CouleurQt(TGestionCouleur::StringToColorVR("JAUNE_VR")));
  // No value for WZ: 0 in its own colour.
  EXPECT_EQ(f.LabelCalc("WZ")->Montant(), Currency());
  EXPECT_EQ(Fond(f.LabelCalc("WZ")), QColor(173, 211, 191));

  // The detail of WZ: cancelled, nothing stored; validated, the file's total stored and shown, the result again.
  auto fenetre = std::make_shared<TFenetreEditeurTest>();
  // The lambda holds a share of the window and lends out a bare pointer, so the same object serves
  // both clicks and its count adds up.
  FenetreEditeurDetailIS() = [fenetre]() -> IFenetreEditeurDetail* { return fenetre.get(); };
  TFichierDetail detail;
  // The first line declares the columns and each following line is a row, split by semicolons. The
  // amounts 1500 and 500 make the 2 000 expected in WZ.
  detail.Lignes = {"Déductions#(Libellé) LIBELLE TEXT(120);(Montant) MONTANT DOUBLE;", "Subvention;1500", "Divers;500"};
  // The file has to be in the dossier's accounting directory before the click, since the editor
  // takes its rows from there.
  EcrireFichierDetail((std::filesystem::path(RepDossierCompta()) / "2151_DET2-1_2026.det").string(), detail);
  fenetre->Valider = false;
  QTest::mouseClick(f.findChild<QPushButton*>("BitBtnWZ"), Qt::LeftButton);
  // V{} means no row at all, which is stricter than a row with an empty value, V{""}.
  EXPECT_EQ(Lignes("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'AGB_WZ'"), V{});
  fenetre->Valider = true;
  QTest::mouseClick(f.findChild<QPushButton*>("BitBtnWZ"), Qt::LeftButton);
  // Two openings for two clicks: the first click did reach the editor, so the missing row above
  // comes from the cancel.
  EXPECT_EQ(fenetre->Appels, 2);
  EXPECT_EQ(Lignes("SELECT EC_MOIS, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'AGB_WZ'"), V{"0|2000"});
  EXPECT_EQ(f.LabelCalc("WZ")->Montant(), Currency::DepuisEntier(2000));
  EXPECT_EQ(Fond(f.LabelCalc("WZ")), CouleurQt(TGestionCouleur::StringToColorVR("JAUNE_VR")));

  // The print of the menu, previewed.
  bool apercu = false;
  // The handler is set before the trigger because the trigger returns only when the modal preview
  // is closed, and the handler is what closes it.
  test::QuandModalDe<TFormPrevisuGen>([&apercu](TFormPrevisuGen& P) {
    apercu = true;
    P.close();
  });
  f.findChild<QAction*>("MenuItemEditionResultatFiscal")->trigger();
  EXPECT_TRUE(apercu);
  // The print table holds entered values (WO, WZ) beside computed ones (WA, XB), with WZ already
  // at its validated total.
  EXPECT_EQ(Lignes("SELECT WA, WO, WZ, XB FROM TMP_ED_2151", "DB_TEMP"), V{"10000|2000|2000|9000"});
  EXPECT_TRUE(Reponses->Messages.empty());
  // The menu's tax-credit forms; the research annexes' caption follows the forms year.
  for (const char* nom : {"MenuItemCreditFormationDirigeant", "N2029A1", "Rductionetcrditdimpt2069RCI1"})
    EXPECT_NE(f.findChild<QAction*>(nom), nullptr) << nom;
  QAction* annexes = f.findChild<QAction*>("MenuItemCreditImpotRecherche2069AAnnexe");
  ASSERT_NE(annexes, nullptr);
  EXPECT_EQ(annexes->text().toStdString(), "Crédit impôt recherche 2069A1-2069A2-2069A3");
  // MillesimeCerfaIS() gives access to a shared value. The menu is brought up to date by an
  // explicit call, without reopening the screen, and with 2022 the caption loses its third annex.
  MillesimeCerfaIS() = "2022";
  ActualiserMenuCreditsIS(*f.PopupMenuEdition);
  EXPECT_EQ(annexes->text().toStdString(), "Crédit impôt recherche 2069A1-2069A2");
  // Put back for the tests that follow. The check just before is an EXPECT_, so this line is
  // reached even when the caption is wrong.
  MillesimeCerfaIS() = std::to_string(MillesimeCerfaISCompile);
  f.close();
}

// The registered edition of 2151 with a fiscal deficit: the last row "XC"; printed twice, the table rebuilt.
TEST_P(ResultatFiscalEcrans, Edition2151) {
  ASSERT_TRUE(Ouvert());
  // Registration comes first because the editions are then created from their class name.
  EnregistrerEditionsResultatFiscal();
  // 500 in AGB_WP less 4 500 in AGB_XA is -4 000, a deficit, so the last printed row must be "XC"
  // and "XB" must be absent.
  Groupements(TFormeResultatFiscal::rf2151, "", {{"PERTE", "4000"}, {"AGB_WP", "500"}, {"AGB_XA", "4500"}});
  std::unique_ptr<TIntegrationQR> iqr = CreerClasseIntegrationQR("TIQRDetail2151");
  ASSERT_NE(iqr, nullptr);
  // The second pass uses the same object after Liberer, which shows that a released edition can be
  // prepared again.
  for (int passage = 1; passage <= 2; ++passage) {
    SCOPED_TRACE(passage);
    iqr->Preparer();
    iqr->Executer();
    EXPECT_EQ(iqr->NbPagesEdition(), 1);
    // The factory returns the base type and static_cast checks nothing at run time, so this line
    // relies on the name "TIQRDetail2151" being registered for this class.
    auto* e = static_cast<TIQRDetailResultatFiscal*>(iqr.get())->Fiche();
    ASSERT_NE(e, nullptr);
    // The text is taken before Liberer, while the form that owns the report is still there.
    const std::string t = TextePDF(e->Rapport(), "resultat_2151.pdf");
    iqr->Liberer();
    for (const char* attendu : {"Edition du détail du résultat fiscal 2151", "Perte comptable de l'exercice", "4 000,00",
                                "Total 2", "4 500,00", "Exercice du 01/01/2024 au 31/12/2024"})
      EXPECT_NE(t.find(attendu), std::string::npos) << attendu << "\n" << t;
    EXPECT_NE(t.find("XC"), std::string::npos) << t;
    EXPECT_EQ(t.find("XB"), std::string::npos) << t;
    // One row after each pass: a table that was appended to would count 2 the second time.
    EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TMP_ED_2151", "DB_TEMP"), V{"1"});
  }
  ASSERT_NE(CreerClasseIntegrationQR("TIQRDetail2139B"), nullptr);
  ASSERT_NE(CreerClasseIntegrationQR("TIQRDetail2036"), nullptr);
  // 2035 has no registered edition, and an unknown name gives a null pointer instead of an
  // exception. Its print is tested through the edition form directly.
  EXPECT_EQ(CreerClasseIntegrationQR("TIQRDetail2035"), nullptr);

  // An empty table: nothing to print, said.
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "DELETE * FROM TMP_ED_2151");
  // Comes between the deletion and the creation of the form, so that the form works on the emptied
  // table.
  DataModuleBDDCommun().RafraichirDBTemp();
  TFormEditionDetailResultatFiscal vide(TFormeResultatFiscal::rf2151);
  EXPECT_FALSE(vide.LancerEdition(diNeant));
  EXPECT_FALSE(vide.LancerEdition(diPrevu));
  // Both launches return false but the list holds a single message, so only one of the two modes
  // tells the user.
  EXPECT_EQ(Reponses->Messages, V{"Il n'y a aucune donnée à imprimer pour cette sélection."});
}

TEST_P(ResultatFiscalEcrans, Ecrans2035Et2036) {
  ASSERT_TRUE(Ouvert());
  // Set before the groupings and the screen, which both work under this plan.
  DataModuleBDDCommun().EnregDossier().PR_CODE = "BNC";
  // The operating result of -2 000 agrees with 8 000 of receipts less 10 000 of expenses, and the
  // fiscal result is a separate constant. On the screen CN shows the shortfall as 2 000, without
  // its sign, while CR keeps -1 500.
  Groupements(TFormeResultatFiscal::rf2035, "BNC", {{"BNC_RESULTAT_EXPLOITATION", "-2000"}, {"BNC_RES_FISCAL", "-1500"},
                                                   {"BNC_RECETTES_TOTAL", "8000"}, {"BNC_DEPENSES_TOTAL", "10000"}});
  {
    TFormISResultatFisc2035 f;
    Ouvrir(f);
    EXPECT_EQ(f.LabelEntete->text().toStdString(), "PERTE COMPTABLE DE L'EXERCICE");
    EXPECT_TRUE(f.LabelCalc("DEF")->isVisible());
    EXPECT_FALSE(f.LabelCalc("BEN")->isVisible());
    EXPECT_EQ(f.LabelCalc("CN")->Montant(), Currency::DepuisEntier(2000));
    EXPECT_EQ(f.LabelCalc("CP")->Montant(), Currency());
    EXPECT_EQ(f.LabelCalc("CR")->Montant(), Currency::DepuisEntier(-1500));
    // Its print (no registered edition): the deficit row, "Insuffisance" of 2 000.
    f.Formulaire().RemplirTableEdition();
    // The edition form prints what RemplirTableEdition has just written and refuses an empty
    // table, so the filling has to come first.
    TFormEditionDetailResultatFiscal e(TFormeResultatFiscal::rf2035);
    ASSERT_TRUE(e.LancerEdition(diNeant));
    const std::string t = TextePDF(e.Rapport(), "resultat_2035.pdf");
    for (const char* attendu : {"Edition du détail du résultat fiscal 2035", "2035 A", "2035 B", "Insuffisance", "2 000,00",
                                "Déficit fiscal (Total 4 - Total 3)", "1 500,00"})
      EXPECT_NE(t.find(attendu), std::string::npos) << attendu << "\n" << t;
    f.close();
  }
  // The 2035 screen was destroyed with its block, so no open screen sees the plan change.
  DataModuleBDDCommun().EnregDossier().PR_CODE = "SCM";
  Groupements(TFormeResultatFiscal::rf2036, "SCM", {{"T3613", "700"}});
  TFormResultatFisc2036 f;
  Ouvrir(f);
  EXPECT_EQ(f.windowTitle().toStdString(), "Résultat fiscal 2036");
  // No entries: a result of 0, a profit in blue.
  EXPECT_EQ(f.LabelEntete->text().toStdString(), "BENEFICE COMPTABLE DE L'EXERCICE");
  EXPECT_EQ(f.LabelCalc("Resultat")->palette().color(QPalette::WindowText), QColor(Qt::blue));
  EXPECT_EQ(f.LabelCalc("T3613")->Montant(), Currency::DepuisEntier(700));
  f.close();
}

// The detail print from the screen's menu, a grouping gone from the computed table: the refusal is said and the
// screen stays; nothing escapes the menu item.
TEST_P(ResultatFiscalEcrans, EditionSansRegroupementCalcule) {
  ASSERT_TRUE(Ouvert());
  Groupements(TFormeResultatFiscal::rf2151, "", {{"BENEFICE", "10000"}});
  TFormISResultatFisc2151 f;
  Ouvrir(f);
  // Deleted after the opening, because the opening is what computes TMP_REGROUP_2151; the print
  // then looks for AGB_XA in a table that lacks it.
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "DELETE * FROM TMP_REGROUP_2151 WHERE REG_CODE = 'AGB_XA'");
  DataModuleBDDCommun().RafraichirDBTemp();
  QAction* edition = f.PopupMenuEdition->findChild<QAction*>("MenuItemEditionResultatFiscal");
  ASSERT_NE(edition, nullptr);
  // trigger() calls the connected slot directly, so an exception leaving the slot would be seen
  // here. In the running program it would reach Qt's event loop, which does not support that.
  EXPECT_NO_THROW(edition->trigger());
  EXPECT_EQ(Reponses->Messages, V{"Regroupement \"AGB_XA\" non trouvé !"});
  EXPECT_TRUE(f.isVisible());
  f.close();
}

// The 2036 screen offers the research-credit forms to a dossier under the normal regime only.
TEST_P(ResultatFiscalEcrans, CreditRecherche2036SelonRegime) {
  ASSERT_TRUE(Ouvert());
  DataModuleBDDCommun().EnregDossier().PR_CODE = "SCM";
  Groupements(TFormeResultatFiscal::rf2036, "SCM", {});
  // A reference into the dossier record: assigning it changes the regime that the next screen
  // reads. The copy in avant is needed because the fixture's destructor restores PR_CODE alone.
  std::string& regime = DataModuleBDDCommun().EnregDossier().DOS_REG_FISC;
  const std::string avant = regime;
  for (const char* r : {"RS", "RN"}) {
    regime = r;
    // A new screen for each regime, created after the assignment, so the visibility comes from an
    // opening under that regime.
    TFormResultatFisc2036 f;
    Ouvrir(f);
    for (const char* item : {"N2029A1", "MenuItemCreditImpotRecherche2069AAnnexe"}) {
      QAction* a = f.PopupMenuEdition->findChild<QAction*>(item);
      // A missing item is recorded and skipped. A fatal assertion would leave the test here,
      // without the line that restores the regime.
      if (a == nullptr) {
        ADD_FAILURE() << item;
        continue;
      }
      EXPECT_EQ(a->isVisible(), std::string(r) == "RN") << item << " " << r;
    }
    f.close();
  }
  regime = avant;
}

// The notices: 2036's button opens its notice; 2035's is a menu of four documents.
TEST_P(ResultatFiscalEcrans, Notices) {
  ASSERT_TRUE(Ouvert());
  // Records the documents asked for, in order, and the list keeps growing through the test: the
  // last check still begins with 2036's notice.
  test::TNoticesEnregistrees notices(Chemin("etats"));
  const std::string annee = Chemin("etats") + "/" + std::to_string(MillesimeCerfaISCompile);
  // Only the documents opened below are written. The 2035 menu is nevertheless expected to list
  // four titles, so its entries do not depend on the files being there.
  for (const char* f : {"Notice2036.PDF", "Aide2035A.PDF", "Aide2035VEH.PDF"}) test::TNoticesEnregistrees::Ecrire(annee + "/" + f);
  DataModuleBDDCommun().EnregDossier().PR_CODE = "SCM";
  Groupements(TFormeResultatFiscal::rf2036, "SCM", {});
  {
    TFormResultatFisc2036 f;
    Ouvrir(f);
    // No menu on this button: a plain click opens the document directly.
    EXPECT_EQ(f.BitBtnNotice->menu(), nullptr);
    QTest::mouseClick(f.BitBtnNotice, Qt::LeftButton);
    f.close();
  }
  EXPECT_EQ(notices.Documents(), V{annee + "/Notice2036.PDF"});
  DataModuleBDDCommun().EnregDossier().PR_CODE = "BNC";
  Groupements(TFormeResultatFiscal::rf2035, "BNC", {});
  TFormISResultatFisc2035 f;
  Ouvrir(f);
  ASSERT_NE(f.BitBtnNotice->menu(), nullptr);
  V titres;
  for (QAction* a : f.BitBtnNotice->menu()->actions()) titres.push_back(a->text().toStdString());
  EXPECT_EQ(titres, (V{"Notice2035", "Aide 2035 Vehicules", "Aide 2035 A", "Aide 2035 B"}));
  // The actions are triggered by name, which avoids driving the popup menu.
  f.findChild<QAction*>("MenuItem2035A")->trigger();
  f.findChild<QAction*>("MenuItem2035Vehicule")->trigger();
  EXPECT_EQ(notices.Documents(), (V{annee + "/Notice2036.PDF", annee + "/Aide2035A.PDF", annee + "/Aide2035VEH.PDF"}));
  f.close();
}

// Without a revision date the screen does not open; the registered edition still runs, on the exercise to its end
// and the entered values of month 0.
TEST_P(ResultatFiscalEcrans, SansDateDeRevision) {
  ASSERT_TRUE(Ouvert());
  // A date of 0 stands for no revision date.
  Revision(0);
  Groupements(TFormeResultatFiscal::rf2151, "", {{"BENEFICE", "300"}});
  ExtraComptable("AGB_WO", 0, "700");
  bool montre = false;
  // A guard against the screen opening after all: the handler would note it and close it, where
  // the test would otherwise stay blocked in the modal loop.
  test::QuandModalDe<TFormISResultatFisc2151>([&montre](TFormISResultatFisc2151& F) {
    montre = true;
    F.close();
  });
  TFormISResultatFisc2151 f;
  f.AfficherFeuille();
  EXPECT_FALSE(montre);
  EXPECT_FALSE(Reponses->Messages.empty());
  // Built directly, without the registry. Preparer alone fills the table and creates the form, so
  // nothing needs to be executed to check both.
  TIQRDetailResultatFiscal iqr(TFormeResultatFiscal::rf2151);
  iqr.Preparer();
  EXPECT_EQ(Lignes("SELECT WA, WO FROM TMP_ED_2151", "DB_TEMP"), V{"300|700"});
  ASSERT_NE(iqr.Fiche(), nullptr);
  EXPECT_EQ(iqr.Fiche()->LignesEdition().size(), 11u);
  iqr.Liberer();
}

// The three registered detail prints fill their table through the screen's wait window: from position 0, one step a
// line, to the form's maximum.
TEST_P(ResultatFiscalEcrans, EditionsEnregistreesParLaFenetreDAttente) {
  ASSERT_TRUE(Ouvert());
  EnregistrerEditionsResultatFiscal();
  // One case for each registered print: class name, form, plan in force and the maximum expected
  // of the wait window.
  struct TCas {
    const char* Classe;
    TFormeResultatFiscal Forme;
    const char* Plan;
    int Maximum;
  };
  for (const TCas& c : {TCas{"TIQRDetail2151", TFormeResultatFiscal::rf2151, "", 8}, TCas{"TIQRDetail2139B", TFormeResultatFiscal::rf2139B, "", 11},
                        TCas{"TIQRDetail2036", TFormeResultatFiscal::rf2036, "SCM", 12}}) {
    SCOPED_TRACE(c.Classe);
    DataModuleBDDCommun().EnregDossier().PR_CODE = c.Plan;
    Groupements(c.Forme, c.Plan, {});
    // -1 cannot be mistaken for a real maximum, so a wait window that was never created shows up
    // in the comparison.
    int maximum = -1;
    std::vector<int> positions;
    TAttente::DefinirFabrique([&](TAttente& A) { return std::make_unique<test::TAttenteProgression>(A, maximum, positions); });
    std::unique_ptr<TIntegrationQR> iqr = CreerClasseIntegrationQR(c.Classe);
    ASSERT_NE(iqr, nullptr);
    iqr->Preparer();
    // The factory captures maximum and positions by reference, so it is removed before they go out
    // of scope at the end of the iteration.
    TAttente::DefinirFabrique(nullptr);
    iqr->Liberer();
    EXPECT_EQ(maximum, c.Maximum);
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.front(), 0);
    // The position at index i is i: no step is skipped, repeated or taken backwards.
    for (size_t i = 1; i < positions.size(); ++i) EXPECT_EQ(positions[i], static_cast<int>(i));
  }
}

// The page buttons: 2151 says its first missing layout and previews nothing; 2035-A sets its accounting-method
// boxes, then its page takes a field typed three months after the exercise end into EC_V10 of the revision month.
TEST_P(ResultatFiscalEcrans, PagesCerfa) {
  ASSERT_TRUE(Ouvert());
  const std::string repEtat = ParametrageCommun().RepEtat;
  // Restores the layouts directory from its destructor, so a fatal assertion further down does not
  // leave the shared setting on this test's files.
  struct TRetour {
    std::string Rep;
    ~TRetour() { ParametrageCommun().RepEtat = Rep; }
  } retour{repEtat};
  ParametrageCommun().RepEtat = Chemin("etats");
  const std::string annee = Chemin("etats") + "/" + std::to_string(MillesimeCerfaISCompile);
  std::filesystem::create_directories(annee);
  Groupements(TFormeResultatFiscal::rf2151, "", {});
  {
    TFormISResultatFisc2151 f;
    Ouvrir(f);
    // With no layout at all the first click stops at page 2151. Once that file is written, the
    // second click gets one page further and stops at 2151bis, hence two messages for two clicks.
    QTest::mouseClick(f.findChild<QPushButton*>("XPBitBtnCerfa2151"), Qt::LeftButton);
    test::EcrirePageCerfa(annee + "/2151-1.VRE", "N;AGB_WO");
    QTest::mouseClick(f.findChild<QPushButton*>("XPBitBtnCerfa2151"), Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages, (V{"Cerfa 2151 non trouvé !", "Cerfa 2151bis non trouvé !"}));
    EXPECT_TRUE(f.ApercuPage().Previsualisation().NomEtats().empty());
    f.close();
  }
  // Emptied so that the last check of the test sees page B's message alone.
  Reponses->Messages.clear();
  // Three months after the exercise's end of 31/12/2024, which is why the entry is expected under
  // month 3.
  Revision(EncodeDate(2025, 3, 31));
  DataModuleBDDCommun().EnregDossier().PR_CODE = "BNC";
  Groupements(TFormeResultatFiscal::rf2035, "BNC", {});
  // Groupements may already have given this code a row without an entry code. It is replaced by
  // one tied to EC_GAINS, the code under which the typed amount is then looked up.
  Sql("DELETE FROM REGROUPEMENT WHERE REG_CODE = 'BNC_GAINS_DIVERS'", "DB_C_PLAQVR");
  Regroupement("BNC_GAINS_DIVERS", "0", "EC_GAINS");
  test::EcrirePageCerfa(annee + "/2035A-1.VRE", "N;BNC_GAINS_DIVERS");
  TFormISResultatFisc2035 f;
  Ouvrir(f);
  // Plays the user's entry without the keyboard: a field marked as modified is put in the form's
  // list and the refresh event called by hand, which is the step that stores it. The list is
  // emptied before champ, a local passed by address, goes out of scope.
  test::QuandModalDe<TFormModificationFDP>([](TFormModificationFDP& Fdp) {
    TCModification& feuille = Fdp;
    TCRubrique champ;
    champ.SetCode("N;BNC_GAINS_DIVERS");
    champ.SetEnChaine("640");
    champ.SetModifie(true);
    feuille.ListeRubriques().Ajoute(&champ);
    feuille.SurRafraichissement(feuille);
    feuille.ListeRubriques().ToutEffacer();
    Fdp.close();
  });
  // Both handlers are set before the click, since the click does not return until the modal
  // windows it opens are closed.
  test::QuandModalDe<TFormPrev>([](TFormPrev& P) { P.close(); });
  QTest::mouseClick(f.findChild<QPushButton*>("XPBitBtn2035A"), Qt::LeftButton);
  EXPECT_EQ(f.ApercuPage().Previsualisation().NomEtats(), V{"2035A-1 - Cerfa  RESULTAT FISCAL"});
  // Month 3, EC_V0 empty and 640 in EC_V10: an entry made after the exercise's end leaves the
  // exercise's own value alone.
  EXPECT_EQ(Lignes("SELECT EC_MOIS, EC_V0, EC_V10 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'EC_GAINS'"), V{"3||640"});
  // The two boxes work as a pair, one ticked with "X" and the other stored empty.
  EXPECT_EQ(Lignes("SELECT EC_CODE, EC_LIB FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE 'S35%' ORDER BY EC_CODE"),
            (V{"S35CD|X", "S35RD|"}));
  // Page B has no layout: said, after the boxes.
  QTest::mouseClick(f.findChild<QPushButton*>("XPBitBtnCerfa2035B"), Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages, V{"Cerfa 2035B non trouvé !"});
  f.close();
}

// The print of all pages of 2151: the main pages and the one detail page whose file the dossier holds, shown without
// entry, the main pages' groupings computed for N alone, the detail page fed from its file before it prints.
TEST_P(ResultatFiscalEcrans, ImpressionCerfas2151) {
  ASSERT_TRUE(Ouvert());
  const std::string repEtat = ParametrageCommun().RepEtat;
  struct TRetour {
    std::string Rep;
    ~TRetour() { ParametrageCommun().RepEtat = Rep; }
  } retour{repEtat};
  ParametrageCommun().RepEtat = Chemin("etats");
  const std::string annee = Chemin("etats") + "/" + std::to_string(MillesimeCerfaISCompile);
  std::filesystem::create_directories(annee);
  Groupements(TFormeResultatFiscal::rf2151, "", {{"AGB_WP", "1200"}, {"AGB_XA", "300"}});
  test::EcrirePageCerfa(annee + "/2151-1.VRE", "N;AGB_WP");
  test::EcrirePageCerfa(annee + "/2151BIS-1.VRE", "N;AGB_XA");
  test::EcrirePageCerfa(annee + "/2151_DET1-1.VRE", "LIBELLE");
  TFichierDetail detail;
  // The only detail file written, so the print has one detail page, placed between the two main
  // pages.
  detail.Lignes = {"(Libellé) LIBELLE TEXT(120);(Montant) MONTANT DOUBLE;", "Loyer;1200"};
  EcrireFichierDetail((std::filesystem::path(RepDossierCompta()) / "2151_DET1-1_2026.det").string(), detail);
  TFormISResultatFisc2151 f;
  Ouvrir(f);
  V noms, calcules, lignesDetail;
  // Starts at true so that the false expected later can only have been written by the handler.
  bool interaction = true;
  // The temporary tables are read from inside the handler, while the preview is still open; the
  // results go out through the captured variables and are checked after the trigger returns.
  test::QuandModalDe<TFormPrev>([&](TFormPrev& P) {
    noms = P.NomEtats;
    interaction = P.ModeInteraction;
    calcules = Lignes("SELECT REG_CODE, N FROM TMP_ETAT_PLAQ ORDER BY REG_CODE", "DB_TEMP");
    // Positions start at 0, so 1 is "Divers à réintégrer", the second of the names.
    P.SelectionnerEtat(1, true);
    // The event a real print would raise is called by hand. It fills TMP_DET from the detail file,
    // so the table is read after it.
    P.SurAvantImprimerEtat(P);
    lignesDetail = Lignes("SELECT LIBELLE, MONTANT FROM TMP_DET ORDER BY VRE_NUM", "DB_TEMP");
    P.close();
  });
  f.findChild<QAction*>("MenuItemCerfa")->trigger();
  EXPECT_EQ(noms, (V{"AGR-RN  Cerfa  RESULTAT FISCAL - 2151 /1", "Divers à réintégrer",
                     "AGR-RN  Cerfa DEFICITS ET PROVISIONS - 2151BIS /1"}));
  EXPECT_FALSE(interaction);
  // Exactly the two groupings named by the main layouts, and nothing for the detail page's own
  // field.
  EXPECT_EQ(calcules, (V{"AGB_WP|1200", "AGB_XA|300"}));
  EXPECT_EQ(lignesDetail, V{"Loyer|1200"});
  // The second period has no end date, which shows that the computation was limited to N.
  EXPECT_EQ(f.ApercuPage().Per()[1].Fin, 0);
  f.close();
}

// Tests written with TEST_P have no parameter of their own and run only through an instantiation
// such as this one.
KEL_INSTANCIER_MAGASINS(ResultatFiscalEcrans);

}  // namespace
}  // namespace kel
