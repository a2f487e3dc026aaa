// The salary-tax assistant's windows offscreen on a real dossier with the real rules: the main window's opening
// (first establishment, the year message and the last declared year), its grid and figures, the turnover typed and
// refused, the reassignment and the removal from the grid, the year carry-over, the recovery dialog's lock, and the
// parameter window's year, slice-3 and closing rules.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <fstream>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"
#include "foundation/KELRegistre.h"
#include "foundation/tests/EnvironnementTest.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFormAjoutEnreg.h"
#include "ui/qt/TFormHintFenetre.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/framework/qt/GroupBoxChoixCptORI.h"
#include "yearend/payrolltax/qt/F_TSAs.h"
#include "yearend/payrolltax/qt/F_TSAsAjoutEtab.h"
#include "yearend/payrolltax/qt/F_TSAsPeriodes.h"
#include "yearend/payrolltax/qt/F_TSDialogues.h"
#include "yearend/payrolltax/qt/F_TSParam.h"
#include "yearend/payrolltax/qt/TSDeclarationEditions.h"
#include "yearend/payrolltax/qt/TSGenerer.h"
#include "yearend/payrolltax/salarytax/EtablissementsTS.h"
#include "yearend/payrolltax/salarytax/ParametresTS.h"
#include "yearend/payrolltax/salarytax/RecuperationPaieTS.h"
#include "yearend/payrolltax/salarytax/SalariesTS.h"

namespace kel {
namespace {

int32_t AnneeDuJour() {
  int a = 0, m = 0, j = 0;
  DecodeDate(Now(), a, m, j);
  return a;
}

class FenetresTS : public TDossierOuvertMagasinTest {
protected:
  FenetresTS() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrYes);
    InstallerExecuteurModalQt();
    KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM TS_PARAM");
    for (const char* t : {"TS_PARAM", "TS_TAXE_SALARIE", "TS_SALARIE", "TS_TAXE_ETABLISSEMENT", "TS_ETABLISSEMENT", "TS_TAXE_DOSSIER"})
      Rev(Format("DELETE FROM %s", t));
  }
  void TearDown() override { test::RetirerFenetresQt(); }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  static void Annee(int A) { KELBdd::ExecuterSQL("DB_C_REVISION", Format("INSERT INTO TS_PARAM (TS_PARAM_ANNEE) VALUES (%d)", A)); }
  static std::string Lignes(const std::string& Sql, const std::string& Base = "DB_D_REVISION") {
    std::string r;
    for (const std::string& l : LignesRequete(Sql, Base)) r += (r.empty() ? "" : ";") + l;
    return r;
  }
  static std::string Cellule(QTableWidget* G, int L, int C) {
    QTableWidgetItem* i = G->item(L, C);
    return i ? i->text().toStdString() : std::string("-");
  }
  std::shared_ptr<test::TDialogueReponses> Messages;
};

TEST_P(FenetresTS, OuvertureEtGrilleDuSecteur) {
  ASSERT_TRUE(Ouvert());
  const int32_t y = AnneeDuJour();
  Annee(2024);
  Annee(y);
  Rev("INSERT INTO TS_TAXE_DOSSIER (TTD_HIST_DOS_ANNEE, TTD_MOIS) VALUES (2024, 3)");
  TFormTSAs f;
  f.show();
  // A dossier without establishment gets one named after it; the revision date's year before today's is said,
  // and the window goes to the last declared year.
  EXPECT_EQ(Lignes("SELECT TSE_ETA_CODE, TSE_ETA_LIB FROM TS_ETABLISSEMENT"), CodeDossierEnCours() + "|" + Trim(NomDossier()));
  ASSERT_FALSE(Messages->Messages.empty());
  EXPECT_EQ(Messages->Messages.back(), "Attention, votre millésime est supérieur à la date de révision.");
  EXPECT_EQ(f.EditAnnee->text().toStdString(), "2024");
  EXPECT_EQ(f.windowTitle().toStdString(), "Taxe sur les salaires au " + DateToStr(DateRevision()));
  ASSERT_EQ(f.TabControl->count(), 4);
  EXPECT_EQ(f.TabControl->tabText(3).toStdString(), "Personnel commun");

  Rev("INSERT INTO TS_ETABLISSEMENT (TSE_ETA_CODE, TSE_ETA_LIB) VALUES ('E2', 'Annexe')");
  const int32_t tte = AffecterEtablissementTS(CodeDossierEnCours(), 0, 2024);
  AffecterEtablissementTS("E2", 1, 2024);
  Rev(Format("UPDATE TS_TAXE_ETABLISSEMENT SET TTE_CA_NM1 = '1000', TTE_CA_NON_ASSUJETTI_NM1 = '155' WHERE TTE_CODE = '%d'", tte));
  f.FiltreSecteursAnnees();
  ASSERT_EQ(f.DBGridEtablissements->rowCount(), 1);
  EXPECT_EQ(Cellule(f.DBGridEtablissements, 0, 0), CodeDossierEnCours());
  EXPECT_EQ(f.LabelPourcentage->text().toStdString(), "15");
  EXPECT_EQ(f.GroupBoxSecteur->title().toStdString(), "Données pour le secteur : Secteur 1");

  // A non-taxable turnover above the total: refused, reset to 0, nothing written.
  f.DBGridEtablissements->item(0, 3)->setText("2000");
  EXPECT_EQ(Messages->Messages.back(), "Le CA non assujetti doit être inférieur ou égal au CA total !");
  EXPECT_EQ(Cellule(f.DBGridEtablissements, 0, 3), "0,00");
  EXPECT_EQ(Lignes(Format("SELECT TTE_CA_NON_ASSUJETTI_NM1 FROM TS_TAXE_ETABLISSEMENT WHERE TTE_CODE = '%d'", tte)), "155");
  // An accepted one is posted and the figures follow.
  f.DBGridEtablissements->item(0, 3)->setText("500");
  EXPECT_EQ(Lignes(Format("SELECT TTE_CA_NON_ASSUJETTI_NM1 FROM TS_TAXE_ETABLISSEMENT WHERE TTE_CODE = '%d'", tte)), "500");
  EXPECT_EQ(f.LabelPourcentage->text().toStdString(), "50");
  // A share of 0 shows no percentage either.
  f.DBGridEtablissements->item(0, 3)->setText("0");
  EXPECT_EQ(f.LabelPourcentage->text().toStdString(), "");
  f.DBGridEtablissements->item(0, 3)->setText("500");

  // The second sector: its establishment with a total of 0 shows no percentage.
  QTest::keyClick(f.TabControl, Qt::Key_Right);
  ASSERT_EQ(f.TabControl->currentIndex(), 1);
  ASSERT_EQ(f.DBGridEtablissements->rowCount(), 1);
  EXPECT_EQ(Cellule(f.DBGridEtablissements, 0, 1), "Annexe");
  EXPECT_EQ(f.LabelPourcentage->text().toStdString(), "");
  EXPECT_EQ(f.LabelCATotal->text().toStdString(), "1 000,00");
  QTest::mouseClick(f.BtnDernier, Qt::LeftButton);
  EXPECT_EQ(f.EditAnnee->text().toStdString(), std::to_string(y));
  EXPECT_EQ(f.DBGridEtablissements->rowCount(), 0);
}

// A turnover typed in the grid's editor as a user types it: the keypad's point and the comma are both the
// decimal separator; a letter is refused with its message and the stored figure stays.
TEST_P(FenetresTS, MontantsTapesAuPointOuALaVirgule) {
  ASSERT_TRUE(Ouvert());
  Annee(2024);
  Rev("INSERT INTO TS_TAXE_DOSSIER (TTD_HIST_DOS_ANNEE, TTD_MOIS) VALUES (2024, 3)");
  TFormTSAs f;
  f.show();
  const int32_t tte = AffecterEtablissementTS(CodeDossierEnCours(), 0, 2024);
  f.FiltreSecteursAnnees();
  ASSERT_EQ(f.DBGridEtablissements->rowCount(), 1);
  const std::string ca = Format("SELECT TTE_CA_NM1 FROM TS_TAXE_ETABLISSEMENT WHERE TTE_CODE = '%d'", tte);
  const auto taper = [&](const QString& Avant, bool PointDuPave, const QString& Apres) {
    QTableWidgetItem* i = f.DBGridEtablissements->item(0, 2);
    f.DBGridEtablissements->setCurrentItem(i);
    f.DBGridEtablissements->editItem(i);
    auto* e = f.DBGridEtablissements->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(e, nullptr);
    e->selectAll();
    QTest::keyClicks(e, Avant);
    if (PointDuPave) QTest::keyClick(e, Qt::Key_Period, Qt::KeypadModifier);
    else QTest::keyClicks(e, ",");
    QTest::keyClicks(e, Apres);
    QTest::keyClick(e, Qt::Key_Return);
    // The delegate commits and closes the editor from the event loop.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  taper("1500", true, "50");
  EXPECT_EQ(Lignes(ca), "1500,5");
  EXPECT_EQ(Cellule(f.DBGridEtablissements, 0, 2), "1 500,50");
  taper("2500", false, "25");
  EXPECT_EQ(Lignes(ca), "2500,25");
  EXPECT_EQ(Cellule(f.DBGridEtablissements, 0, 2), "2 500,25");
  const size_t avant = Messages->Messages.size();
  taper("25O0", false, "00");
  ASSERT_GT(Messages->Messages.size(), avant);
  EXPECT_EQ(Messages->Messages.back(), "Le montant saisi n'est pas correct !");
  EXPECT_EQ(Lignes(ca), "2500,25");
  EXPECT_EQ(Cellule(f.DBGridEtablissements, 0, 2), "2 500,25");
}

// "Affecter..." offers the establishments not yet in the year and puts the one chosen in the tab's sector;
// "&Paramètres" opens the parameter window on the dossier's settings and comes back on its year.
TEST_P(FenetresTS, AffectationEtParametres) {
  ASSERT_TRUE(Ouvert());
  Annee(2024);
  Annee(AnneeDuJour());
  Rev("INSERT INTO TS_TAXE_DOSSIER (TTD_HIST_DOS_ANNEE, TTD_MOIS) VALUES (2024, 1)");
  Rev("INSERT INTO TS_ETABLISSEMENT (TSE_ETA_CODE, TSE_ETA_LIB) VALUES ('E1', 'Siège'), ('E2', 'Annexe')");
  AffecterEtablissementTS("E1", 0, 2024);
  TFormTSAs f;
  f.show();
  f.TabControl->setCurrentIndex(2);
  test::QuandModalDe<TFormChoixEnreg>([](TFormChoixEnreg& c) {
    EXPECT_EQ(c.DataSetGrille()->RecordCount(), 1);  // E1 is in the year already
    c.DataSetGrille()->First();
    while (!c.DataSetGrille()->Eof() && c.DataSetGrille()->FieldByName("TSE_ETA_CODE").AsString() != "E2") c.DataSetGrille()->Next();
    QTest::mouseClick(c.BitBtnOK, Qt::LeftButton);
  });
  QTest::mouseClick(f.BitBtnAffecter, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT TSE_ETA_CODE, TTE_SECTEUR, TTE_ANNEE FROM TS_TAXE_ETABLISSEMENT ORDER BY TSE_ETA_CODE"), "E1|0|2024;E2|2|2024");
  ASSERT_EQ(f.DBGridEtablissements->rowCount(), 1);
  EXPECT_EQ(Cellule(f.DBGridEtablissements, 0, 0), "E2");

  test::QuandModalDe<TFormTSParam>([](TFormTSParam& p) {
    EXPECT_EQ(p.FTypeAppel, 1);
    EXPECT_EQ(p.AnneeAffichee(), 2024);
    EXPECT_EQ(p.Pages->currentWidget(), p.TabSheetDossier);
    EXPECT_FALSE(p.Pages->isTabVisible(p.Pages->indexOf(p.Calcul)));
    // Once January is declared the abattement boxes are locked; without "RPGO" the general page is not offered.
    EXPECT_FALSE(p.CheckBoxSoumisAbattement->isEnabled());
    EXPECT_FALSE(p.RadioGeneral->isVisible());
    QTest::mouseClick(p.BtnDernier, Qt::LeftButton);
    QTest::mouseClick(p.BitBtnFermer, Qt::LeftButton);
  });
  QTest::mouseClick(f.BitBtnParametres, Qt::LeftButton);
  EXPECT_EQ(Messages->Messages.back(), "Veuillez choisir une périodicité pour cette année !");
  EXPECT_EQ(f.EditAnnee->text().toStdString(), std::to_string(AnneeDuJour()));
  // With the right, the choice is there and shows the general page.
  KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM FONCTION WHERE FONC_CODE = 'RPGO'");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('RPGO')");
  ChargerSecuritesEnMemoire();
  test::QuandModalDe<TFormTSParam>([](TFormTSParam& p) {
    ASSERT_TRUE(p.RadioGeneral->isVisible());
    QTest::mouseClick(p.RadioGeneral, Qt::LeftButton);
    EXPECT_EQ(p.Pages->currentWidget(), p.Calcul);
    EXPECT_FALSE(p.Pages->isTabVisible(p.Pages->indexOf(p.TabSheetOD)));
    p.done(mrOk);
  });
  QTest::mouseClick(f.BitBtnParametres, Qt::LeftButton);
}

// "Récup paie..." with the separate payroll product: hidden without it; its dialog without the update choice, the
// export's lines in the grid; refused in client access.
TEST_P(FenetresTS, RecuperationDuProduitExterne) {
  ASSERT_TRUE(Ouvert());
  TEnvironnementGarde appData{"APPDATA"};
  ::unsetenv("APPDATA");
  Annee(2024);
  Annee(AnneeDuJour());
  Rev("INSERT INTO TS_TAXE_DOSSIER (TTD_HIST_DOS_ANNEE, TTD_MOIS) VALUES (2024, 1)");
  {
    TFormTSAs sans;
    sans.show();
    EXPECT_FALSE(sans.BitBtnRecupPaie->isVisible());
  }
  std::filesystem::create_directories(Chemin("zvpaie"));
  KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, "SOFTWARE\\Praxova\\ZVPaie", "RepExe", Chemin("zvpaie"));
  Ecrire("config/praxova/zvllumo.ini", "[ZVPAIE]\nDernierEnv=" + Chemin("envpaie") + "\n");
  Ecrire("zvpaie/Sendrel.exe", "");
  const std::string code = CodeDossierPaie();
  Ecrire("envpaie/" + code + "/ZVPAIE" + code + ".MDB", "");
  const std::string fichier = (std::filesystem::path(ParametrageCommun().RepTemporaire) / RepertoireDossierEnCours() / ("Export" + code + ".txt")).string();
  DefinirExecutionExportPaieTS([&](const std::vector<std::string>&) {
    std::filesystem::create_directories(std::filesystem::path(fichier).parent_path());
    std::ofstream(fichier, std::ios::binary) << "0;E5;Usine;S1;Roux;Lea;2850;2;2024;1000\r\n";
    return 0;
  });
  struct TRetrait {
    ~TRetrait() { DefinirExecutionExportPaieTS({}); }
  } retrait;
  TFormTSAs f;
  f.show();
  ASSERT_TRUE(f.BitBtnRecupPaie->isVisible());
  test::QuandModalDe<TFormTS_RecupPaie>([](TFormTS_RecupPaie& d) {
    EXPECT_FALSE(d.RadioGroupTraitement->isVisible());
    d.ComboBoxDe->setCurrentIndex(1);
    QTest::mouseClick(d.BitBtnOk, Qt::LeftButton);
  });
  QTest::mouseClick(f.BitBtnRecupPaie, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT TSE_ETA_CODE, TTE_SECTEUR FROM TS_TAXE_ETABLISSEMENT WHERE TTE_ANNEE = 2024"), "E5|0");
  EXPECT_EQ(Lignes("SELECT TSS_SAL_CODE, TTS_HIST_SAL_MOIS, TTS_HIST_SAL_SALAIRE FROM TS_TAXE_SALARIE"), "S1|2|1000");
  ASSERT_EQ(f.DBGridEtablissements->rowCount(), 1);
  EXPECT_EQ(Cellule(f.DBGridEtablissements, 0, 1), "Usine");
  // Client access: refused before anything.
  DataModuleBDDCommun().SetModeAccesClient(true);
  QTest::mouseClick(f.BitBtnRecupPaie, Qt::LeftButton);
  DataModuleBDDCommun().SetModeAccesClient(false);
  EXPECT_EQ(Messages->Messages.back().rfind("Impossible de récupérer les données du dossier de paie en ", 0), 0u);
}

// In client access "Récup paie..." is greyed from the opening.
TEST_P(FenetresTS, RecupPaieGriseeEnAccesClient) {
  ASSERT_TRUE(Ouvert());
  Annee(AnneeDuJour());
  DataModuleBDDCommun().SetModeAccesClient(true);
  bool actif = true, visible = false;
  {
    TFormTSAs f;
    f.show();
    actif = f.BitBtnRecupPaie->isEnabled();
    visible = f.BitBtnRecupPaie->isVisible();
  }
  DataModuleBDDCommun().SetModeAccesClient(false);
  EXPECT_FALSE(actif);
  // Greyed, not hidden, though the dossier has no payroll.
  EXPECT_TRUE(visible);
}

// The help markers of the main window and of the parameters' abattement group: a click on each shows its text.
TEST_P(FenetresTS, MarqueursDAide) {
  ASSERT_TRUE(Ouvert());
  Annee(AnneeDuJour());
  TFormTSAs f;
  f.show();
  const auto aideDe = [](QWidget& Fenetre, const char* Nom) {
    auto* marqueur = Fenetre.findChild<QWidget*>(Nom);
    if (!marqueur || !marqueur->isVisible()) return std::string("-");
    QTest::mouseClick(marqueur, Qt::LeftButton);
    std::string texte;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* h = qobject_cast<TFormHintFenetre*>(w); h && h->isVisible()) {
        texte = h->MemoHint->toPlainText().toStdString();
        h->close();
      }
    return texte;
  };
  const auto aide = [&](const char* Nom) { return aideDe(f, Nom); };
  EXPECT_EQ(aide("ContexteAnnee").substr(0, 60), std::string("Pour ajouter une nouvelle année civile, veuillez vous rendre dans les Paramètres,").substr(0, 60));
  EXPECT_EQ(aide("ContextePourcentage").substr(0, 40), std::string("Si le CA non assujetti à la TVA est entre 10% et 20%,").substr(0, 40));
  std::string abattement;
  test::QuandModalDe<TFormTSParam>([&](TFormTSParam& w) {
    abattement = aideDe(w, "AideAbattement");
    w.done(mrOk);
  });
  TFormTSParam p;
  p.FTypeAppel = 1;
  p.AfficherFeuille();
  EXPECT_EQ(abattement.substr(0, 50), std::string("La première coche vous permet de bénéficier de l'abattement").substr(0, 50));
}

// The parameter window on an empty general table asks a year before anything else.
TEST_P(FenetresTS, ParametresSansAnneeDemandentUneAnnee) {
  ASSERT_TRUE(Ouvert());
  TFormTSParam p;
  bool demandee = false;
  test::QuandModalDe<TFormAjoutEnreg>([&](TFormAjoutEnreg& d) {
    demandee = true;
    EXPECT_FALSE(p.isVisible());
    d.MaskEditClePrimaire->setText("2049");
    d.done(mrOk);
  });
  test::QuandModalDe<TFormTSParam>([](TFormTSParam& w) {
    EXPECT_EQ(w.EditAnnee->text().toStdString(), "2049");
    EXPECT_FALSE(w.RadioGeneral->isVisible());
    w.done(mrOk);
  });
  p.AfficherFeuille();
  EXPECT_TRUE(demandee);
  EXPECT_EQ(Lignes("SELECT TS_PARAM_ANNEE FROM TS_PARAM", "DB_C_REVISION"), "2049");
}

TEST_P(FenetresTS, AnneeDuJourAbsenteSansDeclaration) {
  ASSERT_TRUE(Ouvert());
  Annee(2024);
  TFormTSAs f;
  f.show();
  const std::string attendu = Format("Le millésime actuel (%d) n'existe pas dans les paramètres de l'DAZ.", AnneeDuJour());
  ASSERT_FALSE(Messages->Messages.empty());
  EXPECT_EQ(Messages->Messages.back().substr(0, attendu.size()), attendu);
  // No declared year: the last year of the parameters.
  EXPECT_EQ(f.EditAnnee->text().toStdString(), "2024");
}

// The last declared year is today's, which the general parameters no longer hold: the opening stops on it.
TEST_P(FenetresTS, AnneeDeclareeAbsenteDesParametres) {
  ASSERT_TRUE(Ouvert());
  Annee(2024);
  Rev(Format("INSERT INTO TS_TAXE_DOSSIER (TTD_HIST_DOS_ANNEE, TTD_MOIS) VALUES (%d, 1)", AnneeDuJour()));
  TFormTSAs f;
  f.show();
  ASSERT_FALSE(Messages->Messages.empty());
  EXPECT_EQ(Messages->Messages.back(), Format("Impossible de trouver l'année %d dans le paramétrage général !", AnneeDuJour()));
  EXPECT_EQ(f.EditAnnee->text().toStdString(), "");
}

// "&Génération..." opens the declarations window of the year and rhythm shown; the lists of "&Editions" need a
// salary of the year, then open their dialog on the kind chosen.
TEST_P(FenetresTS, DeclarationsEtListesDeLAnnee) {
  ASSERT_TRUE(Ouvert());
  Annee(2024);
  Annee(AnneeDuJour());
  Rev("INSERT INTO TS_TAXE_DOSSIER (TTD_HIST_DOS_ANNEE, TTD_MOIS) VALUES (2024, 1)");
  Rev("INSERT INTO TS_ETABLISSEMENT (TSE_ETA_CODE, TSE_ETA_LIB) VALUES ('E1', 'Siège')");
  Rev("INSERT INTO TS_SALARIE (TSS_SAL_CODE) VALUES ('S1')");
  const int32_t tte = AffecterEtablissementTS("E1", 0, 2024);
  TFormTSAs f;
  f.show();
  ASSERT_EQ(f.AnneeEnCours, 2024);
  f.FRythmeDeclaration = rdTrimestrielle;
  int32_t annee = 0, rythme = -1;
  test::QuandModalDe<TFormTSGenerer>([&](TFormTSGenerer& g) {
    annee = g.fAnnee;
    rythme = g.fRythmeDeclaration;
    g.reject();
  });
  QTest::mouseClick(f.BitBtnGeneration, Qt::LeftButton);
  EXPECT_EQ(annee, 2024);
  EXPECT_EQ(rythme, rdTrimestrielle);

  ASSERT_EQ(f.BitBtnEditions->menu()->actions().size(), 2);
  f.BitBtnEditions->menu()->actions()[0]->trigger();
  EXPECT_EQ(Messages->Messages.back(), "Vous n'avez pas de salariés affectés sur cette année !");
  AjouterSalariesTS(tte, {"S1"}, {1});
  for (int i : {0, 1}) {
    int32_t type = -1;
    test::QuandModalDe<TFormTSEditions>([&](TFormTSEditions& e) {
      type = e.FTypeEditions;
      annee = e.FAnnee;
      e.reject();
    });
    f.BitBtnEditions->menu()->actions()[i]->trigger();
    EXPECT_EQ(type, i == 0 ? teSignaletique : teSalaires);
    EXPECT_EQ(annee, 2024);
  }
}

TEST_P(FenetresTS, ReaffectationDesaffectationEtReport) {
  ASSERT_TRUE(Ouvert());
  Annee(2023);
  Annee(2024);
  Annee(AnneeDuJour());
  Rev("INSERT INTO TS_TAXE_DOSSIER (TTD_HIST_DOS_ANNEE, TTD_MOIS) VALUES (2024, 1)");
  Rev("INSERT INTO TS_ETABLISSEMENT (TSE_ETA_CODE, TSE_ETA_LIB) VALUES ('E1', 'Siège')");
  Rev("INSERT INTO TS_SALARIE (TSS_SAL_CODE) VALUES ('S1')");
  const int32_t tte = AffecterEtablissementTS("E1", 0, 2024);
  AjouterSalariesTS(tte, {"S1"}, {1});
  TFormTSAs f;
  f.show();
  ASSERT_EQ(f.DBGridEtablissements->rowCount(), 1);

  // "Réaffecter..." without a row: refused; with one, "&Annuler" writes nothing, "Secteur Personnel Commun" stores 3.
  f.DBGridEtablissements->setCurrentCell(-1, -1);
  QTest::mouseClick(f.BitBtnReaffecter, Qt::LeftButton);
  EXPECT_EQ(Messages->Messages.back(), "Veuillez sélectionner un établissement !");
  f.DBGridEtablissements->setCurrentCell(0, 0);
  test::QuandModalDe<TFormReaffectation>([](TFormReaffectation& r) {
    EXPECT_EQ(r.ComboBoxSecteurs->count(), 4);
    EXPECT_EQ(r.ComboBoxSecteurs->currentIndex(), -1);
    QTest::mouseClick(r.BitBtnAnnuler, Qt::LeftButton);
  });
  QTest::mouseClick(f.BitBtnReaffecter, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT TTE_SECTEUR FROM TS_TAXE_ETABLISSEMENT"), "0");
  // "&Ok" with nothing chosen: the warning, nothing written, the window closed with OK.
  test::QuandModalDe<TFormReaffectation>([&](TFormReaffectation& r) {
    QTest::mouseClick(r.BitBtnOk, Qt::LeftButton);
    EXPECT_EQ(Messages->Messages.back(), "Veuillez choisir un secteur !");
    EXPECT_EQ(Lignes("SELECT TTE_SECTEUR FROM TS_TAXE_ETABLISSEMENT"), "0");
    EXPECT_FALSE(r.isVisible());
  });
  QTest::mouseClick(f.BitBtnReaffecter, Qt::LeftButton);
  f.DBGridEtablissements->setCurrentCell(0, 0);
  test::QuandModalDe<TFormReaffectation>([&](TFormReaffectation& r) {
    r.ComboBoxSecteurs->setCurrentIndex(3);
    QTest::mouseClick(r.BitBtnOk, Qt::LeftButton);
    EXPECT_FALSE(r.isVisible());
  });
  QTest::mouseClick(f.BitBtnReaffecter, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT TTE_SECTEUR FROM TS_TAXE_ETABLISSEMENT"), "3");
  EXPECT_EQ(f.DBGridEtablissements->rowCount(), 0);

  // Unassigning it with its salaries is refused.
  f.TabControl->setCurrentIndex(3);
  ASSERT_EQ(f.DBGridEtablissements->rowCount(), 1);
  f.DBGridEtablissements->setCurrentCell(0, 0);
  QTest::mouseClick(f.BitBtnDesaffecter, Qt::LeftButton);
  EXPECT_EQ(Messages->Messages.back(), "Cet établissement possède des salariés liés !");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TS_TAXE_ETABLISSEMENT"), "1");

  // "Report..." from 2024: 2023 is empty, so 2024 is replaced by nothing once confirmed.
  test::QuandModalDe<TFormTSAsReport>([](TFormTSAsReport& r) {
    EXPECT_EQ(r.FAnnee, 2024);
    QTest::mouseClick(r.BitBtnOk, Qt::LeftButton);
  });
  Messages->Reponse = mrOk;
  QTest::mouseClick(f.BitBtnReport, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TS_TAXE_ETABLISSEMENT"), "0");
  EXPECT_EQ(f.DBGridEtablissements->rowCount(), 0);
  // From 2023 there is no year before.
  QTest::mouseClick(f.BtnPremier, Qt::LeftButton);
  QTest::mouseClick(f.BitBtnReport, Qt::LeftButton);
  EXPECT_EQ(Messages->Messages.back(), "Il n'y a pas d'exercice antérieur!");
}

TEST_P(FenetresTS, DialogueDeRecuperation) {
  ASSERT_TRUE(Ouvert());
  Rev("INSERT INTO TS_TAXE_DOSSIER (TTD_HIST_DOS_ANNEE, TTD_MOIS) VALUES (2024, 4)");
  TFormTS_RecupPaie d;
  d.FAnnee = 2024;
  d.FMasquer = true;
  d.show();
  EXPECT_FALSE(d.RadioGroupTraitement->isVisible());
  EXPECT_TRUE(d.RadioEcraser->isChecked());
  EXPECT_EQ(d.height(), 139);
  d.ComboBoxDe->setCurrentIndex(2);
  d.BitBtnOkClick();
  EXPECT_FALSE(d.FContinuerRecup);
  EXPECT_EQ(Messages->Messages.back().substr(0, 40), std::string(MessageMoisVerrouilleTS).substr(0, 40));
  d.ComboBoxDe->setCurrentIndex(4);
  d.BitBtnOkClick();
  EXPECT_TRUE(d.FContinuerRecup);
  EXPECT_EQ(d.FPerDebRecup, 5);
  EXPECT_EQ(d.FPerFinRecup, 12);
  EXPECT_TRUE(d.FEcrasement);
}

TEST_P(FenetresTS, ParametresDeLAnnee) {
  ASSERT_TRUE(Ouvert());
  TFormTSParam p;
  // A year asked on an empty table: 1990 refused, then 2018 added, its slice 3 emptied and disabled.
  for (const char* saisie : {"1990", "2018"}) {
    test::QuandModalDe<TFormAjoutEnreg>([saisie](TFormAjoutEnreg& d) {
      EXPECT_EQ(d.LabelClePrimaire->text().toStdString(), "Ajout d'une année");
      d.MaskEditClePrimaire->setText(saisie);
      d.done(mrOk);
    });
    p.Ajouter();
  }
  EXPECT_EQ(Messages->Messages.back(), "Vous devez renseigner une année valide !");
  EXPECT_EQ(Lignes("SELECT TS_PARAM_ANNEE FROM TS_PARAM", "DB_C_REVISION"), "2018");
  EXPECT_EQ(p.AnneeAffichee(), 2018);
  EXPECT_FALSE(p.Edits["TS_PARAM_TRANCHE_3_MENS"]->isEnabled());
  EXPECT_EQ(p.LabelTranche3->text().toStdString(), NoteTranche3TS);
  // 2017 keeps its slice 3.
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO TS_PARAM (TS_PARAM_ANNEE, TS_PARAM_TRANCHE_3_MENS) VALUES (2017, '12500')");
  QTest::mouseClick(p.BtnPremier, Qt::LeftButton);
  EXPECT_EQ(p.AnneeAffichee(), 2017);
  EXPECT_TRUE(p.Edits["TS_PARAM_TRANCHE_3_MENS"]->isEnabled());
  EXPECT_EQ(p.Edits["TS_PARAM_TRANCHE_3_MENS"]->text().toStdString(), "12500");
  EXPECT_EQ(p.LabelTranche3->text().toStdString(), "");

  // A negative amount: the warning and 0 stored; a rate is a number.
  p.Edits["TS_PARAM_FRANCHISE"]->setText("-5");
  p.EditQuitte("TS_PARAM_FRANCHISE");
  EXPECT_EQ(Messages->Messages.back(), "Veuillez entrer un nombre positif !");
  p.Edits["TS_PARAM_TAUX_NORMAL"]->setText("4,25");
  p.EditQuitte("TS_PARAM_TAUX_NORMAL");
  p.Edits["TS_PARAM_TAUX_1"]->setText("abc");
  p.EditQuitte("TS_PARAM_TAUX_1");
  EXPECT_EQ(Messages->Messages.back(), "Veuillez entrer un nombre valide !");
  EXPECT_EQ(Lignes("SELECT TS_PARAM_FRANCHISE, TS_PARAM_TAUX_NORMAL, TS_PARAM_TAUX_1 FROM TS_PARAM WHERE TS_PARAM_ANNEE = 2017", "DB_C_REVISION"),
            "0|4,25|");

  // Closing without a rhythm, then with incomplete parameters: the accounts are not saved.
  p.ChargerDossier();
  EXPECT_EQ(p.ComboBoxPeriodicite->currentIndex(), -1);
  EXPECT_FALSE(p.Fermer());
  EXPECT_EQ(Messages->Messages.back(), "Veuillez choisir une périodicité pour cette année !");
  p.ComboBoxPeriodicite->setCurrentIndex(1);
  EXPECT_FALSE(p.Fermer());
  EXPECT_NE(Messages->Messages.back().find("Il manque les paramètres suivants"), std::string::npos);

  // Once a month of the shown year is declared, neither abattement box can change.
  Rev("INSERT INTO TS_TAXE_DOSSIER (TTD_HIST_DOS_ANNEE, TTD_MOIS) VALUES (2017, 3)");
  p.AllerAnnee(2018);
  p.ChargerDossier();
  EXPECT_TRUE(p.CheckBoxSoumisAbattement->isEnabled());
  p.AllerAnnee(2017);
  p.ChargerDossier();
  EXPECT_FALSE(p.CheckBoxSoumisAbattement->isEnabled());
  EXPECT_FALSE(p.CheckBoxImputationAbattement->isEnabled());
}

// An account typed then the window closed by the title bar or Escape: the closing's checks run and the account
// of complete parameters is kept, as with "&Fermer".
TEST_P(FenetresTS, ParametresFermesParTouteSortieGardentLesComptes) {
  ASSERT_TRUE(Ouvert());
  std::string colonnes = "TS_PARAM_ANNEE", valeurs = "2017";
  for (const char* c : {"TRANCHE_1_ANNUEL", "TRANCHE_2_ANNUEL", "TRANCHE_3_ANNUEL", "TRANCHE_1_TRIM", "TRANCHE_2_TRIM", "TRANCHE_3_TRIM",
                        "TRANCHE_1_MENS", "TRANCHE_2_MENS", "TRANCHE_3_MENS", "DECOTE_BAS_ANNUEL", "DECOTE_HAUT_ANNUEL", "DECOTE_BAS_TRIM",
                        "DECOTE_HAUT_TRIM", "DECOTE_BAS_MENS", "DECOTE_HAUT_MENS", "FRANCHISE", "ABATTEMENT", "POURCENT_10", "POURCENT_11",
                        "POURCENT_12", "POURCENT_13", "POURCENT_14", "POURCENT_15", "POURCENT_16", "POURCENT_17", "POURCENT_18",
                        "POURCENT_19", "POURCENT_20"}) {
    colonnes += std::string(", TS_PARAM_") + c;
    valeurs += ", '50'";
  }
  for (const char* c : {"TAUX_NORMAL", "TAUX_1", "TAUX_2", "TAUX_SPEC_1", "TAUX_SPEC_2"}) {
    colonnes += std::string(", TS_PARAM_") + c;
    valeurs += ", 4.25";
  }
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO TS_PARAM (" + colonnes + ") VALUES (" + valeurs + ")");
  Rev("INSERT INTO TS_PARAM (TS_PARAM_ANNEE, TS_PARAM_RYTHME_DECL) VALUES (0, '1')");
  for (const bool parEchap : {false, true}) {
    const std::string compte = parEchap ? "631200" : "631100";
    test::QuandModalDe<TFormTSParam>([&compte, parEchap](TFormTSParam& p) {
      p.GroupBoxCharge->EditCompte->setText(QString::fromStdString(compte));
      if (parEchap) QTest::keyClick(&p, Qt::Key_Escape);
      else p.close();
    });
    TFormTSParam p;
    p.FTypeAppel = 1;
    p.FAnnee = 2017;
    p.AfficherFeuille();
    EXPECT_EQ(Lignes("SELECT TS_PARAM_CHARGE FROM TS_PARAM"), compte) << (parEchap ? "Echap" : "barre de titre");
  }
}

// Yes to a question that offers it, OK to the others; every message kept.
struct TReponsesParBoutons : IDialogueStandard {
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons Boutons, int) override {
    Messages.push_back(Message);
    return Boutons & (1u << mbYes) ? mrYes : mrOk;
  }
  std::vector<std::string> Messages;
};

TEST_P(FenetresTS, SalariesParPeriodes) {
  ASSERT_TRUE(Ouvert());
  auto reponses = std::make_shared<TReponsesParBoutons>();
  KelMessageDlg::DefinirDialogue(reponses);
  Annee(2024);
  Annee(AnneeDuJour());
  Rev("INSERT INTO TS_TAXE_DOSSIER (TTD_HIST_DOS_ANNEE, TTD_MOIS) VALUES (2024, 6)");
  Rev("INSERT INTO TS_ETABLISSEMENT (TSE_ETA_CODE, TSE_ETA_LIB) VALUES ('E1', 'Siège')");
  for (const char* s : {"S1", "S2", "S3"}) Rev(Format("INSERT INTO TS_SALARIE (TSS_SAL_CODE, TSS_SAL_NOM) VALUES ('%s', 'Nom %s')", s, s));
  const int32_t tte = AffecterEtablissementTS("E1", 0, 2024);
  AjouterSalariesTS(tte, {"S1"}, {6, 7});
  const std::string salaires = "SELECT TSS_SAL_CODE, TTS_HIST_SAL_MOIS, TTS_HIST_SAL_SALAIRE FROM TS_TAXE_SALARIE ORDER BY TTS_HIST_SAL_MOIS, TSS_SAL_CODE";

  // "&Détail..." from the main window: the turnover reminder, then the window on the establishment-year.
  {
    TFormTSAs as;
    as.show();
    as.DBGridEtablissements->setCurrentCell(0, 0);
    test::QuandModalDe<TFormTSAsPeriodes>([&](TFormTSAsPeriodes& p) {
      EXPECT_EQ(p.FTte_Code, tte);
      EXPECT_EQ(p.windowTitle().toStdString(), "Détail des salariés pour l'établissement : E1 - Siège - Secteur 1");
      QTest::mouseClick(p.BitBtnFermer, Qt::LeftButton);
    });
    QTest::mouseClick(as.BitBtnDetail, Qt::LeftButton);
    EXPECT_EQ(reponses->Messages.back(), "Pensez à renseigner les chiffres d'affaires (total et non imposable) pour cet établissement !");
  }

  TFormTSAsPeriodes f;
  f.FTte_Code = tte, f.FAnnee = 2024, f.FSecteur = 0, f.FRythmeDeclaration = 1, f.FCodeEtab = "E1", f.FEtablissement = "E1";
  f.show();
  ASSERT_EQ(f.TabMois->currentIndex(), 6);  // the month after June's declaration
  EXPECT_EQ(f.TabMois->tabText(0).toStdString(), " Janvier");
  ASSERT_EQ(f.DBGridSalaries->rowCount(), 1);
  // The focus on the salary column, ready to type.
  EXPECT_EQ(f.focusWidget(), f.DBGridSalaries);
  EXPECT_EQ(f.DBGridSalaries->currentColumn(), 4);
  // "abc" refused, a negative salary refused, then posted.
  f.DBGridSalaries->item(0, 4)->setText("abc");
  EXPECT_EQ(reponses->Messages.back(), "Le salaire saisi n'est pas correct !");
  f.DBGridSalaries->item(0, 4)->setText("-3");
  EXPECT_EQ(reponses->Messages.back(), "Les salaires ne peuvent être négatifs !");
  f.DBGridSalaries->item(0, 4)->setText("1500");
  EXPECT_EQ(f.LabelTotal->text().toStdString(), "1 500,00");
  EXPECT_EQ(Lignes(salaires), "S1|6|0;S1|7|1500");
  // June is locked: no salary, no carry-over.
  f.TabMois->setCurrentIndex(5);
  f.DBGridSalaries->item(0, 4)->setText("10");
  EXPECT_EQ(reponses->Messages.back(), MessageMoisVerrouilleTS);
  QTest::mouseClick(f.BitBtnReprise, Qt::LeftButton);
  EXPECT_EQ(reponses->Messages.back(), MessageMoisVerrouilleTS);
  EXPECT_EQ(Lignes(salaires), "S1|6|0;S1|7|1500");

  // Ctrl+Tab and Ctrl+Shift+Tab go round the months.
  f.TabMois->setCurrentIndex(11);
  QTest::keyClick(f.DBGridSalaries, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(f.TabMois->currentIndex(), 0);
  QTest::keyClick(f.DBGridSalaries, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(f.TabMois->currentIndex(), 11);

  // "Ajouter tous" on July adds the missing employees; a second run adds nothing.
  f.TabMois->setCurrentIndex(6);
  for (int fois = 0; fois < 2; ++fois) {
    test::QuandModalDe<TFormTSAsSalarie>([fois](TFormTSAsSalarie& d) {
      EXPECT_EQ(d.DBGridSalaries->rowCount(), fois == 0 ? 2 : 0);
      if (fois == 0) {
        // "&Chercher..." picks S2 into the selection, "&Ajouter" adds it alone.
        test::QuandModalDe<TFormChoixEnreg>([](TFormChoixEnreg& c) {
          c.DataSetGrille()->First();
          QTest::mouseClick(c.BitBtnOK, Qt::LeftButton);
        });
        QTest::mouseClick(d.BitBtnChercher, Qt::LeftButton);
        EXPECT_EQ(d.LstAjout, std::set<std::string>{"S2"});
        QTest::mouseClick(d.BitBtnAjouter, Qt::LeftButton);
        EXPECT_EQ(d.DBGridSalaries->rowCount(), 1);
        EXPECT_TRUE(d.LstAjout.empty());
      }
      QTest::mouseClick(d.BitBtnAjouterTous, Qt::LeftButton);
    });
    QTest::mouseClick(f.BitBtnSelectionner, Qt::LeftButton);
    EXPECT_EQ(f.DBGridSalaries->rowCount(), 3);
  }
  // Enter goes down the rows, back to the first after the last.
  f.DBGridSalaries->setCurrentCell(1, 4);
  QTest::keyClick(f.DBGridSalaries, Qt::Key_Return);
  EXPECT_EQ(f.DBGridSalaries->currentRow(), 2);
  QTest::keyClick(f.DBGridSalaries, Qt::Key_Return);
  EXPECT_EQ(f.DBGridSalaries->currentRow(), 0);
  EXPECT_EQ(f.DBGridSalaries->currentColumn(), 4);
  // The selected employee deleted from the month.
  f.DBGridSalaries->setCurrentCell(1, 0);
  test::QuandModalDe<TFormTSAsSupprSalaries>([](TFormTSAsSupprSalaries& d) {
    EXPECT_TRUE(d.RadioSelectionne->isChecked());
    QTest::mouseClick(d.BitBtnOk, Qt::LeftButton);
  });
  QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(reponses->Messages.back(), "Voulez-vous réellement supprimer le salarié S2 sur ce mois ?");
  EXPECT_EQ(Lignes(salaires), "S1|6|0;S1|7|1500;S3|7|0");

  // August takes July again, salaries with it.
  f.TabMois->setCurrentIndex(7);
  test::QuandModalDe<TFormTS_AsReportMensuel>([](TFormTS_AsReportMensuel& d) {
    EXPECT_TRUE(d.RadioEnCours->isChecked());
    d.CheckBoxSalaires->setChecked(true);
    QTest::mouseClick(d.BitBtnOk, Qt::LeftButton);
  });
  QTest::mouseClick(f.BitBtnReprise, Qt::LeftButton);
  EXPECT_EQ(Lignes(salaires), "S1|6|0;S1|7|1500;S3|7|0;S1|8|1500;S3|8|0");
  EXPECT_EQ(f.DBGridSalaries->rowCount(), 2);
  // January has no month before.
  f.TabMois->setCurrentIndex(0);
  QTest::mouseClick(f.BitBtnReprise, Qt::LeftButton);
  EXPECT_EQ(reponses->Messages.back(), "Vous ne pouvez reporter qu'à partir du mois de février !");

  // An employee with salaries stays; a new one is added and deleted.
  test::QuandModalDe<TFormTSAsGererSalarie>([](TFormTSAsGererSalarie& d) {
    ASSERT_EQ(d.DBGridSalaries->rowCount(), 3);
    d.DBGridSalaries->setCurrentCell(0, 0);
    QTest::mouseClick(d.BitBtnSupprimer, Qt::LeftButton);
    d.DBGridSalaries->item(2, 1)->setText("Martin");
    QTest::mouseClick(d.BitBtnFermer, Qt::LeftButton);
  });
  QTest::mouseClick(f.BitBtnGerer, Qt::LeftButton);
  EXPECT_EQ(reponses->Messages.back(), "Ce salarié est utilisé pour le calcul de la taxe sur les salaires !");
  EXPECT_EQ(Lignes("SELECT TSS_SAL_CODE, TSS_SAL_NOM FROM TS_SALARIE ORDER BY TSS_SAL_CODE"), "S1|Nom S1;S2|Nom S2;S3|Martin");
}

// The employee list's fields show the current employee; what is typed there is kept when another row is chosen
// and when the dialog is closed by the title bar, whole up to its 30 letters, accented or not, while a longer name from payroll, only looked at,
// stays whole.
TEST_P(FenetresTS, GestionDesSalariesParSesChamps) {
  ASSERT_TRUE(Ouvert());
  const std::string long40 = "Marie-Thérèse Éléonore de La Rochefoucau";
  const std::string accentue = "Hélène-Françoise Dupré-Lefèvre";
  Rev("INSERT INTO TS_SALARIE (TSS_SAL_CODE, TSS_SAL_NOM, TSS_SAL_PRENOM, TSS_SAL_SS) VALUES ('S1', '" + long40 + "', 'Anne', '1')");
  Rev("INSERT INTO TS_SALARIE (TSS_SAL_CODE, TSS_SAL_NOM) VALUES ('S2', 'Durand')");
  test::QuandModalDe<TFormTSAsGererSalarie>([&accentue](TFormTSAsGererSalarie& d) {
    EXPECT_EQ(d.EditCode->text().toStdString(), "S1");
    EXPECT_TRUE(d.EditCode->isReadOnly());
    EXPECT_EQ(d.EditPrenom->text().toStdString(), "Anne");
    d.EditPrenom->setText("Annie");
    d.DBGridSalaries->setCurrentCell(1, 0);
    EXPECT_EQ(d.EditNom->text().toStdString(), "Durand");
    d.EditNom->setText(QString::fromStdString(accentue));
    d.close();
  });
  TFormTSAsGererSalarie d;
  d.ShowModal();
  EXPECT_EQ(Lignes("SELECT TSS_SAL_CODE, TSS_SAL_NOM, TSS_SAL_PRENOM FROM TS_SALARIE ORDER BY TSS_SAL_CODE"), "S1|" + long40 + "|Annie;S2|" + accentue + "|");
}

TEST_P(FenetresTS, ListeDesEtablissements) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO TS_PARAM (TS_PARAM_ANNEE, TS_PARAM_TAUX_SPEC_1, TS_PARAM_TAUX_SPEC_2) VALUES (2024, 5, 2.55)");
  Rev("INSERT INTO TS_ETABLISSEMENT (TSE_ETA_CODE, TSE_ETA_LIB, TSE_ETA_TAUX_SPECIF) VALUES ('E1', 'Siège', 3)");
  Rev("INSERT INTO TS_ETABLISSEMENT (TSE_ETA_CODE, TSE_ETA_LIB) VALUES ('E2', 'Annexe')");
  const int32_t tte = AffecterEtablissementTS("E1", 0, 2024);
  TFormTSAsAjoutEtab f;
  f.FAnnee = 2024;
  f.FEts = "E2";
  f.show();
  EXPECT_EQ(f.EditCode->text().toStdString(), "E2");
  ASSERT_EQ(f.ComboBoxTaux->count(), 3);
  EXPECT_EQ(f.ComboBoxTaux->currentIndex(), 0);
  f.ComboBoxTaux->setFocus();
  QTest::keyClick(f.ComboBoxTaux, Qt::Key_Down);
  QTest::keyClick(f.ComboBoxTaux, Qt::Key_Down);
  EXPECT_EQ(Lignes("SELECT TSE_ETA_TAUX_SPECIF FROM TS_ETABLISSEMENT WHERE TSE_ETA_CODE = 'E2'"), "2,55");
  f.EditLib->setText("Annexe Nord");
  QTest::mouseClick(f.BtnPremier, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT TSE_ETA_LIB FROM TS_ETABLISSEMENT WHERE TSE_ETA_CODE = 'E2'"), "Annexe Nord");
  // E1's rate is neither of the year's: the empty entry.
  EXPECT_EQ(f.EditCode->text().toStdString(), "E1");
  EXPECT_EQ(f.ComboBoxTaux->currentIndex(), 0);
  // Assigned: kept, told so without being asked first. E2 goes; then E1, the last one, once unassigned: a new code
  // is asked at once.
  const size_t avant = Messages->Messages.size();
  QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(std::vector<std::string>(Messages->Messages.begin() + avant, Messages->Messages.end()),
            std::vector<std::string>{"Cet établissement est affecté à des secteurs !"});
  QTest::mouseClick(f.BtnDernier, Qt::LeftButton);
  QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT TSE_ETA_CODE FROM TS_ETABLISSEMENT ORDER BY TSE_ETA_CODE"), "E1");
  DesaffecterEtablissementTS(tte);
  test::QuandModalDe<TFormAjoutEnreg>([](TFormAjoutEnreg& d) {
    EXPECT_EQ(d.LabelClePrimaire->text().toStdString(), "Veuillez entrer un code établissement :");
    d.MaskEditClePrimaire->setText("E9");
    d.done(mrOk);
  });
  QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT TSE_ETA_CODE FROM TS_ETABLISSEMENT ORDER BY TSE_ETA_CODE"), "E9");
  EXPECT_EQ(f.EditCode->text().toStdString(), "E9");
}

// A name typed then the window left by Escape or the title bar is kept, as with "&Fermer", whole up to its 30
// letters, accented or not; a longer name from payroll, only looked at, stays whole.
TEST_P(FenetresTS, EtablissementRenommeGardeParTouteSortie) {
  ASSERT_TRUE(Ouvert());
  const std::string long40 = "Établissement principal de la rue Thérèse";
  Rev("INSERT INTO TS_ETABLISSEMENT (TSE_ETA_CODE, TSE_ETA_LIB) VALUES ('E1', '" + long40 + "')");
  test::QuandModalDe<TFormTSAsAjoutEtab>([](TFormTSAsAjoutEtab& f) { QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton); });
  {
    TFormTSAsAjoutEtab f;
    f.FEts = "E1";
    f.ShowModal();
  }
  EXPECT_EQ(Lignes("SELECT TSE_ETA_LIB FROM TS_ETABLISSEMENT"), long40);
  for (const bool parEchap : {false, true}) {
    const std::string nom = parEchap ? "Siège Est éèêë àâä ùûü ôö îï ç" : "Siège Ouest";
    test::QuandModalDe<TFormTSAsAjoutEtab>([&nom, parEchap](TFormTSAsAjoutEtab& f) {
      f.EditLib->setText(QString::fromStdString(nom));
      if (parEchap) QTest::keyClick(&f, Qt::Key_Escape);
      else f.close();
    });
    TFormTSAsAjoutEtab f;
    f.FEts = "E1";
    f.ShowModal();
    EXPECT_EQ(Lignes("SELECT TSE_ETA_LIB FROM TS_ETABLISSEMENT"), nom) << (parEchap ? "Echap" : "barre de titre");
  }
}

// The grid has a current row as soon as it lists an establishment: the buttons act on it without a click first,
// a grid read again keeps the row the user was on, and a tab change goes back to the first row.
TEST_P(FenetresTS, LigneCouranteDeLaGrille) {
  ASSERT_TRUE(Ouvert());
  Annee(2024);
  Annee(AnneeDuJour());
  Rev("INSERT INTO TS_TAXE_DOSSIER (TTD_HIST_DOS_ANNEE, TTD_MOIS) VALUES (2024, 6)");
  Rev("INSERT INTO TS_ETABLISSEMENT (TSE_ETA_CODE, TSE_ETA_LIB) VALUES ('E1', 'Siège')");
  Rev("INSERT INTO TS_ETABLISSEMENT (TSE_ETA_CODE, TSE_ETA_LIB) VALUES ('E2', 'Annexe')");
  const int32_t e1 = AffecterEtablissementTS("E1", 0, 2024);
  const int32_t e2 = AffecterEtablissementTS("E2", 0, 2024);
  TFormTSAs f;
  f.show();
  ASSERT_EQ(f.DBGridEtablissements->rowCount(), 2);
  const auto detail = [&f](int32_t Attendu, int Ligne = -1) {
    int32_t ouvert = 0;
    test::QuandModalDe<TFormTSAsPeriodes>([&ouvert](TFormTSAsPeriodes& p) {
      ouvert = p.FTte_Code;
      QTest::mouseClick(p.BitBtnFermer, Qt::LeftButton);
    });
    if (Ligne < 0) {
      QTest::mouseClick(f.BitBtnDetail, Qt::LeftButton);
    } else {
      // A double click on a row opens that row's employees.
      QWidget* vue = f.DBGridEtablissements->viewport();
      const QPoint centre = f.DBGridEtablissements->visualRect(f.DBGridEtablissements->model()->index(Ligne, 1)).center();
      QTest::mouseClick(vue, Qt::LeftButton, {}, centre);
      QTest::mouseDClick(vue, Qt::LeftButton, {}, centre);
    }
    EXPECT_EQ(ouvert, Attendu);
  };
  detail(e1);
  detail(e2, 1);
  detail(e1, 0);
  // The second row chosen by the keyboard stays current after "Gérer étab..." reads the grid again.
  f.DBGridEtablissements->setFocus();
  QTest::keyClick(f.DBGridEtablissements, Qt::Key_Down);
  ASSERT_EQ(f.DBGridEtablissements->currentRow(), 1);
  std::string gere;
  test::QuandModalDe<TFormTSAsAjoutEtab>([&gere](TFormTSAsAjoutEtab& e) {
    gere = e.FEts;
    QTest::mouseClick(e.BitBtnFermer, Qt::LeftButton);
  });
  QTest::mouseClick(f.BitBtnGererEtab, Qt::LeftButton);
  EXPECT_EQ(gere, "E2");
  detail(e2);
  // Another tab and back: the first row, which "Désaffecter..." names and removes.
  QTest::keyClick(f.TabControl, Qt::Key_Right);
  EXPECT_EQ(f.DBGridEtablissements->rowCount(), 0);
  QTest::keyClick(f.TabControl, Qt::Key_Left);
  QTest::mouseClick(f.BitBtnDesaffecter, Qt::LeftButton);
  EXPECT_EQ(Messages->Messages.back(), "Confirmez-vous la désaffectation de l'établissement \"Siège\"");
  EXPECT_EQ(Lignes("SELECT TSE_ETA_CODE FROM TS_TAXE_ETABLISSEMENT"), "E2");
  EXPECT_EQ(f.DBGridEtablissements->currentRow(), 0);
}

KEL_INSTANCIER_MAGASINS(FenetresTS);

}  // namespace
}  // namespace kel
