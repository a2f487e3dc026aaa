// The solidarity contribution windows on a real dossier (exercise 2024, journal "OD"), driven offscreen by keys: the
// monthly window seeding, storing and tinting its months and hiding those after the revision month, and the
// assistant window's columns, its amount paid in whole euros and the question on closing.
#include <QApplication>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTest>

#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/U_GestionCouleurs.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/payrolltax/qt/CSS_CA_Deduction.h"
#include "yearend/payrolltax/qt/tests/AttentesNoteesTaxes.h"
#include "yearend/payrolltax/qt/CSS_ContribSocialeSolidarite.h"
#include "yearend/payrolltax/qt/CSS_Parametrage.h"
#include "yearend/framework/qt/F_ORI_AnaCptCharge.h"
#include "dossier/DroitsCollaborateur.h"

namespace kel {
namespace {

TDateTime D(int Jour, int Mois, int Annee) { return EncodeDate(Annee, Mois, Jour); }
Currency C(double M) { return Currency::DepuisDouble(M); }

void Taper(QLineEdit* Edit, const char* Texte, QWidget* Suivant) {
  QWidget* fenetre = Edit->window();
  fenetre->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
  Edit->setFocus();
  Edit->selectAll();
  if (*Texte == '\0') QTest::keyClick(Edit, Qt::Key_Delete);
  else QTest::keyClicks(Edit, QString::fromUtf8(Texte));
  Suivant->setFocus();
  QApplication::processEvents();
}

class FenetresCSS : public TDossierOuvertMagasinTest {
protected:
  FenetresCSS() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
    Revision(D(31, 12, 2024));
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  }
  ~FenetresCSS() override {
    test::RetirerFenetresQt();
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  static void Revision(TDateTime Date) {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(Date);
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.Post();
  }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  static std::string Mois(int M, bool CA = true, int Periode = 1) {
    const std::vector<std::string> v = LignesRequete(
        Format("SELECT CADE_MONTANT FROM CSS_CA_DEDUCTION WHERE CADE_MOIS = %d AND CADE_CA = %s AND CADE_PERIODE = %d", M,
               CA ? "TRUE" : "FALSE", Periode),
        "DB_D_REVISION");
    return v.empty() ? "absent" : v.front();
  }
  static bool Jaune(QWidget* W, QPalette::ColorRole Role = QPalette::Base) {
    return W->palette().color(Role) == CouleurQt(TGestionCouleur::StringToColorVR("JAUNE_VR"));
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrNo);
};

// First opening: every month seeded with its return's figure and white; 1,500.00 typed in March against 1,200.00 is
// stored at once and tinted; emptied, March is back to 1,200.00 in the edit and the row.
TEST_P(FenetresCSS, MoisDuChiffreDAffaires) {
  ASSERT_TRUE(Ouvert());
  for (int m = 1; m <= 12; ++m) {
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO CERFA_TVA (CT_CODE, CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) "
                                              "VALUES (%d, 2024, %d, FALSE, FALSE, 0)",
                                              m, m));
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_HT) VALUES (%d, \"01\", %d)", m,
                                              m == 3 ? 1200 : 1000));
  }
  TFormCSS_CA_Deduction f;
  f.FCA = true;
  f.FPeriodeCSS = tpcssN;
  bool vue = false;
  test::QuandModal([&](QWidget* w) {
    vue = true;
    ASSERT_EQ(w, &f);
    EXPECT_EQ(f.windowTitle().toStdString(), "Chiffre d'affaires 2024");
    EXPECT_TRUE(f.BitBtnRecupCompta->isVisible());
    EXPECT_FALSE(f.XPBitBtnRaz->isVisible());
    for (int m = 0; m < 12; ++m) {
      EXPECT_TRUE(f.EditMonnaie[m]->isVisible()) << m;
      EXPECT_FALSE(Jaune(f.EditMonnaie[m])) << m;
    }
    EXPECT_EQ(f.EditMonnaie[2]->text().toStdString(), "1 200,00");
    EXPECT_EQ(f.LabelMonnaieTotal->Montant(), C(12200));
    EXPECT_EQ(Mois(3), "1200");
    Taper(f.EditMonnaie[2], "1500", f.EditMonnaie[3]);
    EXPECT_EQ(Mois(3), "1500");
    EXPECT_TRUE(Jaune(f.EditMonnaie[2]));
    EXPECT_EQ(f.LabelMonnaieTotal->Montant(), C(12500));
    Taper(f.EditMonnaie[2], "", f.EditMonnaie[3]);
    EXPECT_EQ(Mois(3), "1200");
    EXPECT_EQ(f.EditMonnaie[2]->text().toStdString(), "1 200,00");
    EXPECT_FALSE(Jaune(f.EditMonnaie[2]));
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille("Chiffre d'affaires 2024");
  EXPECT_TRUE(vue);
}

// "&Imprimer" on the turnover: the printer chosen, the month typed is written and the monthly print goes to the
// printer, March's amount marked as different from the accounts.
TEST_P(FenetresCSS, ImpressionDesMois) {
  ASSERT_TRUE(Ouvert());
  const auto installee = TBoutonImprimer::ImprimanteInstallee;
  const auto dialogue = TBoutonImprimer::DialogueImpression;
  const auto imprimer = TBoutonImprimer::ImprimerRapport;
  std::vector<std::string> imprimes;
  TBoutonImprimer::ImprimanteInstallee = [] { return true; };
  TBoutonImprimer::DialogueImpression = [](QWidget*, QPrinter&) { return true; };
  TBoutonImprimer::ImprimerRapport = [&imprimes](TQuickRep& R, QPrinter&, int, int) {
    const std::string pdf = (std::filesystem::temp_directory_path() / ("cssmois" + std::to_string(getpid()) + ".pdf")).string();
    ExporterQuickRepPDF(R, pdf);
    imprimes.push_back(test::TextePDF(pdf));
    std::filesystem::remove(pdf);
  };
  TFormCSS_CA_Deduction f;
  f.FCA = true;
  f.FPeriodeCSS = tpcssN;
  test::QuandModal([&](QWidget*) {
    EXPECT_EQ(f.BoutonImprimer->text().toStdString().rfind("&Imprimer", 0), 0u);
    EXPECT_TRUE(f.BoutonImprimer->isVisible());
    Taper(f.EditMonnaie[2], "1500", f.EditMonnaie[3]);
    f.BoutonImprimer->Click();
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille("Chiffre d'affaires 2024");
  TBoutonImprimer::ImprimanteInstallee = installee;
  TBoutonImprimer::DialogueImpression = dialogue;
  TBoutonImprimer::ImprimerRapport = imprimer;
  ASSERT_EQ(imprimes.size(), 1u);
  EXPECT_NE(imprimes[0].find("Edition du chiffre d'affaires 2024"), std::string::npos) << imprimes[0];
  EXPECT_NE(imprimes[0].find("1 500,00"), std::string::npos) << imprimes[0];
  EXPECT_NE(imprimes[0].find("* pour les montants différents de la comptabilité"), std::string::npos) << imprimes[0];
  EXPECT_TRUE(Reponses->Messages.empty());
}

// The print asked by its key while a month is still being typed: the month prints as the edit shows it.
TEST_P(FenetresCSS, ImpressionAuClavierPendantLaSaisie) {
  ASSERT_TRUE(Ouvert());
  const auto installee = TBoutonImprimer::ImprimanteInstallee;
  const auto dialogue = TBoutonImprimer::DialogueImpression;
  const auto imprimer = TBoutonImprimer::ImprimerRapport;
  std::vector<std::string> imprimes;
  TBoutonImprimer::ImprimanteInstallee = [] { return true; };
  TBoutonImprimer::DialogueImpression = [](QWidget*, QPrinter&) { return true; };
  TBoutonImprimer::ImprimerRapport = [&imprimes](TQuickRep& R, QPrinter&, int, int) {
    const std::string pdf = (std::filesystem::temp_directory_path() / ("cssclavier" + std::to_string(getpid()) + ".pdf")).string();
    ExporterQuickRepPDF(R, pdf);
    imprimes.push_back(test::TextePDF(pdf));
    std::filesystem::remove(pdf);
  };
  TFormCSS_CA_Deduction f;
  f.FCA = true;
  f.FPeriodeCSS = tpcssN;
  test::QuandModal([&](QWidget*) {
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.EditMonnaie[2]->setFocus();
    f.EditMonnaie[2]->selectAll();
    QTest::keyClicks(f.EditMonnaie[2], "1500");
    ASSERT_TRUE(f.EditMonnaie[2]->hasFocus());
    QTest::keyClick(&f, Qt::Key_I, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&imprimes] { return !imprimes.empty(); }, 5000));
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille("Chiffre d'affaires 2024");
  TBoutonImprimer::ImprimanteInstallee = installee;
  TBoutonImprimer::DialogueImpression = dialogue;
  TBoutonImprimer::ImprimerRapport = imprimer;
  ASSERT_EQ(imprimes.size(), 1u);
  EXPECT_NE(imprimes[0].find("1 500,00"), std::string::npos) << imprimes[0];
}

// A month takes twelve characters, again after a computation in calculator mode (F12).
TEST_P(FenetresCSS, DouzeCaracteresApresLaCalculatrice) {
  ASSERT_TRUE(Ouvert());
  TFormCSS_CA_Deduction f;
  f.FCA = true;
  f.FPeriodeCSS = tpcssN;
  test::QuandModal([&](QWidget*) {
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    TEditMonnaie* mars = f.EditMonnaie[2];
    mars->setFocus();
    QTest::keyClick(mars, Qt::Key_F12);
    QTest::keyClicks(mars, "2*3");
    QTest::keyClick(mars, Qt::Key_Return);
    EXPECT_FALSE(mars->ModeOp());
    mars->selectAll();
    QTest::keyClicks(mars, "12345678901234");
    EXPECT_EQ(mars->text().size(), 12) << mars->text().toStdString();
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille("Chiffre d'affaires 2024");
}

// Deductions of the current period with a revision in June: July to December hidden, the total over January to
// June; "Réinitialiser" puts back the reference figures.
TEST_P(FenetresCSS, DeductionsJusquAuMoisDeRevision) {
  ASSERT_TRUE(Ouvert());
  Revision(D(30, 6, 2024));
  Rev("INSERT INTO CSS_PARAM (CSSP_CPT_DEDUC) VALUES (\"609\")");
  TFormCSS_CA_Deduction f;
  f.FCA = false;
  f.FPeriodeCSS = tpcssN;
  bool vue = false;
  test::QuandModal([&](QWidget*) {
    vue = true;
    EXPECT_FALSE(f.BitBtnRecupCompta->isVisible());
    EXPECT_TRUE(f.XPBitBtnRaz->isVisible());
    for (int m = 0; m < 12; ++m) {
      EXPECT_EQ(f.EditMonnaie[m]->isVisible(), m < 6) << m;
      EXPECT_EQ(f.Label[m]->isVisible(), m < 6) << m;
    }
    Taper(f.EditMonnaie[1], "40", f.EditMonnaie[0]);
    EXPECT_EQ(f.LabelMonnaieTotal->Montant(), C(40));
    EXPECT_EQ(Mois(2, false), "40");
    QTest::mouseClick(f.XPBitBtnRaz, Qt::LeftButton);
    EXPECT_EQ(f.LabelMonnaieTotal->Montant(), C(0));
    EXPECT_EQ(Mois(2, false), "0");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille("Déduction 2024");
  EXPECT_TRUE(vue);
}

// The assistant: both columns computed at the opening, the amount paid typed as 2,000.49 stored as 2,000; closing
// right after opening asks nothing, closing after a recomputation asks, Cancel keeping the window open.
TEST_P(FenetresCSS, AssistantEtQuestionALaFermeture) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO CSS_TAUX (CT_MILLESIME, CT_TAUX, CT_ABATTEMENT) VALUES (2016, 0.2, 10000000)");
  Rev("INSERT INTO CSS_CA_DEDUCTION (CADE_MOIS, CADE_CA, CADE_PERIODE, CADE_MONTANT) VALUES (1, TRUE, 1, 30000000), "
      "(1, FALSE, 1, 2000000)");
  Rev("INSERT INTO CONTRIB_SOC_SOLID (CSS_PRO_ABAT_N, CSS_MT_CONT_N_1) VALUES (12, 12345.5)");
  {
    TFormCSS_ContribSocialeSolidarite f;
    test::QuandModal([&](QWidget*) {
      EXPECT_EQ(f.windowTitle().toStdString(), "Contribution sociale de solidarité au 31/12/2024");
      EXPECT_EQ(f.EnCours.LabelTaxe->text().toStdString(), "01/01/2024 au 31/12/2024");
      EXPECT_EQ(f.EnCours.LabelMonnaieCA->Montant(), C(30000000));
      EXPECT_EQ(f.EnCours.LabelMonnaieMTAbatt->Montant(), C(10000000));
      EXPECT_EQ(f.EnCours.LabelMonnaieTotMtDu->Montant(), C(36000));
      EXPECT_EQ(f.EnCours.LabelMonnaieResteAPaye->Montant(), C(36000));
      EXPECT_EQ(f.Precedent.LabelMonnaieResteAPaye->Montant(), C(12346));
      EXPECT_EQ(f.EnCours.EditMtAbat->text().toStdString(), "12");
      EXPECT_FALSE(f.FModeModif);
      // Without exercise N-1 the previous column is closed: no caption, its amounts not editable.
      EXPECT_EQ(f.Precedent.LabelTaxe->text().toStdString(), "");
      EXPECT_FALSE(f.Precedent.CSS_MT_CONT->isEnabled());
      EXPECT_TRUE(f.EnCours.CSS_MT_CONT->isEnabled());
      // The monthly turnover of 30,000,000.00 has no reference figure in the ledger: the label is tinted.
      EXPECT_TRUE(Jaune(f.EnCours.LabelMonnaieCA, QPalette::Window));
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    });
    f.AfficherFeuille();
    EXPECT_TRUE(Reponses->Messages.empty());
  }
  TFormCSS_ContribSocialeSolidarite f;
  test::QuandModal([&](QWidget*) {
    Taper(f.EnCours.EditMonnaieDejPay, "2000,49", f.EnCours.EditMtAbat);
    EXPECT_EQ(LignesRequete("SELECT CSS_PAYER_N FROM CONTRIB_SOC_SOLID", "DB_D_REVISION"), std::vector<std::string>{"2000"});
    EXPECT_EQ(f.EnCours.LabelMonnaieResteAPaye->Montant(), C(34000));
    Taper(f.EnCours.EditMtAbat, "6", f.EnCours.CSS_MT_CONT);
    EXPECT_EQ(f.EnCours.LabelMonnaieTotMtDu->Montant(), C(46000));
    EXPECT_EQ(LignesRequete("SELECT CSS_PRO_ABAT_N FROM CONTRIB_SOC_SOLID", "DB_D_REVISION"), std::vector<std::string>{"6"});
    EXPECT_TRUE(f.FModeModif);
    // The title bar asks the question as "&Fermer" does; Cancel keeps the window.
    Reponses->Reponses = {mrCancel};
    f.close();
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(Reponses->Messages.size(), 1u);
    EXPECT_EQ(Reponses->Messages[0], "Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille();
  EXPECT_EQ(Reponses->Messages.size(), 2u);
  EXPECT_FALSE(f.isVisible());
}

// A prorata emptied and left: both prorata edits show 0, the months are stored and the columns computed again.
// The prorata's arrows follow the typed months and step them: a step down stores 11 months and recomputes the
// abatement (11 / 12 of 1,200.00); the rate is followed by its "%".
TEST_P(FenetresCSS, FlechesDuProrata) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO CSS_TAUX (CT_MILLESIME, CT_TAUX, CT_ABATTEMENT) VALUES (2016, 0.2, 1200)");
  Rev("INSERT INTO CONTRIB_SOC_SOLID (CSS_PRO_ABAT_N) VALUES (12)");
  TFormCSS_ContribSocialeSolidarite f;
  test::QuandModal([&](QWidget*) {
    QSpinBox* fleches = f.EnCours.UpDownMtAbat;
    EXPECT_EQ(fleches->value(), 12);
    EXPECT_EQ(fleches->minimum(), 0);
    EXPECT_EQ(fleches->maximum(), 99);
    QTest::keyClick(fleches, Qt::Key_Down);
    EXPECT_EQ(f.EnCours.EditMtAbat->text().toStdString(), "11");
    EXPECT_EQ(LignesRequete("SELECT CSS_PRO_ABAT_N FROM CONTRIB_SOC_SOLID", "DB_D_REVISION"), std::vector<std::string>{"11"});
    EXPECT_EQ(f.EnCours.LabelMonnaieMTAbatt->Montant(), C(1100));
    Taper(f.EnCours.EditMtAbat, "6", f.EnCours.CSS_MT_CONT);
    EXPECT_EQ(fleches->value(), 6);
    int pourcents = 0;
    for (QLabel* l : f.findChildren<QLabel*>())
      if (l->text() == "%") ++pourcents;
    EXPECT_EQ(pourcents, 2);
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille();
}

// The opening rebuilds the charge-account analysis under "Attente", "Créer les écritures..." runs the entry work under
// "AttenteEcriture" (here with nothing to pay: the warning, and no entry).
TEST_P(FenetresCSS, AttentesDeLOuvertureEtDeLEcriture) {
  ASSERT_TRUE(Ouvert());
  Rev("INSERT INTO CONTRIB_SOC_SOLID (CSS_PRO_ABAT_N) VALUES (12)");
  test::TAttentesNoteesTaxes attentes;
  TFormCSS_ContribSocialeSolidarite f;
  test::QuandModal([&](QWidget*) {
    EXPECT_EQ(attentes.Noms, std::vector<std::string>{"Attente|Patientez|Traitement en cours..."});
    attentes.Noms.clear();
    f.Creation->trigger();
    EXPECT_EQ(attentes.Noms, std::vector<std::string>{"AttenteEcriture|Patientez|Traitement en cours..."});
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Aucune écriture à générer !"});
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille();
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE", "DB_D_COMPTA"), std::vector<std::string>{"0"});
}

TEST_P(FenetresCSS, ProrataVideQuitte) {
  ASSERT_TRUE(Ouvert());
  Rev("INSERT INTO CONTRIB_SOC_SOLID (CSS_PRO_ABAT_N) VALUES (12)");
  TFormCSS_ContribSocialeSolidarite f;
  test::QuandModal([&](QWidget*) {
    EXPECT_FALSE(f.FModeModif);
    Taper(f.EnCours.EditMtAbat, "", f.EnCours.CSS_MT_CONT);
    EXPECT_EQ(f.EnCours.EditMtAbat->text().toStdString(), "0");
    EXPECT_EQ(f.Precedent.EditMtAbat->text().toStdString(), "0");
    EXPECT_TRUE(f.FModeModif);
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille();
  EXPECT_EQ(LignesRequete("SELECT CSS_PRO_ABAT_N FROM CONTRIB_SOC_SOLID", "DB_D_REVISION"), std::vector<std::string>{"0"});
}

// The rate window: "&Ajouter" on an empty table gives a row without year that cannot be closed on (the 2012
// message); after 2016-2020 the new row proposes 2021, "." being the decimal separator; changing 2018 into 2019 is
// refused and the row stays in edition, editing 2018's rate alone is accepted.
TEST_P(FenetresCSS, TauxEtAbattementsParAnnee) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM CSS_TAUX");
  const std::string taux = "SELECT CT_MILLESIME, CT_TAUX FROM CSS_TAUX ORDER BY CT_MILLESIME";
  {
    TFormCSS_Parametrage_Taux f;
    test::QuandModal([&](QWidget*) {
      QTest::mouseClick(f.XPBitBtnAjouter, Qt::LeftButton);
      ASSERT_EQ(f.DBGridTauxCSS->rowCount(), 1);
      EXPECT_EQ(f.DBGridTauxCSS->item(0, 0)->text().toStdString(), "");
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
      EXPECT_TRUE(f.isVisible());
      EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Vous ne pouvez pas saisir une date inférieure à 2012 !"});
      f.DBGridTauxCSS->item(0, 0)->setText("2016");
      f.DBGridTauxCSS->item(0, 1)->setText("0.16");
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    });
    f.ShowModal();
    EXPECT_EQ(LignesRequete(taux, "DB_C_REVISION"), std::vector<std::string>{"2016|0,16"});
  }
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO CSS_TAUX (CT_MILLESIME, CT_TAUX, CT_ABATTEMENT) VALUES (2017, 0.16, 0), "
                                       "(2018, 0.16, 0), (2019, 0.16, 0), (2020, 0.16, 0)");
  Reponses->Messages.clear();
  TFormCSS_Parametrage_Taux f;
  test::QuandModal([&](QWidget*) {
    QTest::mouseClick(f.XPBitBtnAjouter, Qt::LeftButton);
    ASSERT_EQ(f.DBGridTauxCSS->rowCount(), 6);
    EXPECT_EQ(f.DBGridTauxCSS->item(5, 0)->text().toStdString(), "2021");
    f.DBGridTauxCSS->item(5, 1)->setText("0.13");
    f.DBGridTauxCSS->setCurrentCell(2, 1);
    f.DBGridTauxCSS->item(2, 1)->setText("0,2");
    f.DBGridTauxCSS->setCurrentCell(3, 1);
    f.DBGridTauxCSS->item(3, 0)->setText("2018");
    f.DBGridTauxCSS->setCurrentCell(4, 1);
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Il existe déjà un enregistrement pour cette année !"});
    EXPECT_EQ(f.DBGridTauxCSS->currentRow(), 3);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    f.DBGridTauxCSS->item(3, 0)->setText("2019");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.ShowModal();
  EXPECT_EQ(LignesRequete(taux, "DB_C_REVISION"),
            (std::vector<std::string>{"2016|0,16", "2017|0,16", "2018|0,2", "2019|0,16", "2020|0,16", "2021|0,13"}));
}

// The rate painted as a number and the abatement as an amount, both right-aligned, zero shown; the cells keep the plain
// numbers typed.
TEST_P(FenetresCSS, TauxEtAbattementPeintsADroite) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM CSS_TAUX");
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO CSS_TAUX (CT_MILLESIME, CT_TAUX, CT_ABATTEMENT) VALUES "
                                       "(2020, 0.16, 19000000), (2021, 0.16, 0)");
  TFormCSS_Parametrage_Taux f;
  f.resize(600, 300);
  f.show();
  QTableWidget& g = *f.DBGridTauxCSS;
  ASSERT_EQ(g.rowCount(), 2);
  const auto vu = [&g](int Ligne, int Colonne) {
    auto* d = qobject_cast<QStyledItemDelegate*>(g.itemDelegateForIndex(g.model()->index(Ligne, Colonne)));
    return d ? d->displayText(g.item(Ligne, Colonne)->text(), QLocale()).toStdString() : std::string();
  };
  EXPECT_EQ(vu(0, 2), KELFormater::Nombre(Currency::DepuisEntier(19000000), ktcMonnetaire));
  EXPECT_EQ(vu(1, 2), "0,00");
  EXPECT_EQ(vu(1, 1), "0,16");
  EXPECT_EQ(g.item(1, 2)->text().toStdString(), "0");
  // The ink of the zero and of the rate lies at the right of its cell.
  const QImage image = g.viewport()->grab().toImage();
  const auto encre = [&](const QRect& r, int De, int A) {
    for (int x = De; x < A; ++x)
      for (int y = r.top() + 1; y < r.bottom(); ++y)
        if (image.pixelColor(x, y).lightness() < 100) return true;
    return false;
  };
  for (const int colonne : {1, 2}) {
    const QRect r = g.visualRect(g.model()->index(1, colonne));
    EXPECT_FALSE(encre(r, r.left() + 2, r.center().x())) << colonne;
    EXPECT_TRUE(encre(r, r.center().x(), r.right() - 1)) << colonne;
  }
  f.close();
}

// "&Paramètres..." only with the right "RPGO"; the optional box written at once; the charge roots take digits and the
// full stop only.
TEST_P(FenetresCSS, ParametresDuDossier) {
  ASSERT_TRUE(Ouvert());
  {
    TFormCSS_ContribSocialeSolidarite a;
    test::QuandModal([&](QWidget*) {
      EXPECT_FALSE(a.BitBtnParametre->isVisible());
      QTest::mouseClick(a.BitBtnFermer, Qt::LeftButton);
    });
    a.AfficherFeuille();
  }
  KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM FONCTION WHERE FONC_CODE = 'RPGO'");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('RPGO')");
  ChargerSecuritesEnMemoire();
  TFormCSS_ContribSocialeSolidarite a;
  bool vue = false;
  test::QuandModal([&](QWidget*) {
    EXPECT_TRUE(a.BitBtnParametre->isVisible());
    test::QuandModalDe<TFormCSS_Parametrage>([&](TFormCSS_Parametrage& f) {
      vue = true;
      EXPECT_FALSE(f.CheckBoxCSSP_AJOUT_CA->isChecked());
      QTest::mouseClick(f.CheckBoxCSSP_AJOUT_CA, Qt::LeftButton);
      EXPECT_EQ(LignesRequete("SELECT CSSP_AJOUT_CA FROM CSS_PARAM", "DB_D_REVISION"), std::vector<std::string>{"True"});
      f.MemoRacineCharges->setFocus();
      QTest::keyClicks(f.MemoRacineCharges, "6a3x.7");
      EXPECT_EQ(f.MemoRacineCharges->toPlainText().toStdString(), "63.7");
      // Tab leaves either memo, typing nothing in it.
      ASSERT_TRUE(test::AttendreFocus(f.MemoRacineCharges));
      QTest::keyClick(f.MemoRacineCharges, Qt::Key_Tab);
      EXPECT_TRUE(QTest::qWaitFor([&] { return !f.MemoRacineCharges->hasFocus(); }, test::DureeAttenteFocusMs));
      EXPECT_EQ(f.MemoRacineCharges->toPlainText().toStdString(), "63.7");
      const QString deduc = f.MemoCptDeduc->toPlainText();
      f.MemoCptDeduc->setFocus();
      ASSERT_TRUE(test::AttendreFocus(f.MemoCptDeduc));
      QTest::keyClick(f.MemoCptDeduc, Qt::Key_Tab);
      EXPECT_TRUE(QTest::qWaitFor([&] { return !f.MemoCptDeduc->hasFocus(); }, test::DureeAttenteFocusMs));
      EXPECT_EQ(f.MemoCptDeduc->toPlainText(), deduc);
      // Closing saves under the wait window.
      test::TAttentesNoteesTaxes attentes;
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
      EXPECT_EQ(attentes.Noms, std::vector<std::string>{"Attente|Patientez|Traitement en cours..."});
    });
    QTest::mouseClick(a.BitBtnParametre, Qt::LeftButton);
    QTest::mouseClick(a.BitBtnFermer, Qt::LeftButton);
  });
  a.AfficherFeuille();
  EXPECT_TRUE(vue);
  EXPECT_EQ(LignesRequete("SELECT CSSP_RAC_CHG FROM CSS_PARAM", "DB_D_REVISION"), std::vector<std::string>{"63.7"});
}

// "..." beside "Déjà payé": a line of the charge roots ticked in N differs from the amount entered, the question
// puts it in the current column's amount paid; the column is computed again.
TEST_P(FenetresCSS, DejaPayeDepuisLAnalyseDesComptesDeCharges) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"63780000\", \"C3S\", FALSE)");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (1, \"OD\", 2024, 5, \"\")");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_PIV, "
                                     "LE_CRE_PIV) VALUES (1, 1, 1, 15, \"63780000\", \"C3S versée\", 500.4, 0)");
  Rev("INSERT INTO CSS_PARAM (CSSP_RAC_CHG) VALUES (\"6378\")");
  Rev("INSERT INTO CONTRIB_SOC_SOLID (CSS_MT_CONT_N) VALUES (2000)");
  TFormCSS_ContribSocialeSolidarite f;
  bool vue = false;
  test::QuandModal([&](QWidget*) {
    test::QuandModalDe<TFormORI_AnaCptCharge>([&](TFormORI_AnaCptCharge& a) {
      vue = true;
      ASSERT_EQ(a.DBGridTMP_ORI->rowCount(), 1);
      a.Cocher(0, 7);
      QTest::mouseClick(a.BtnFermer, Qt::LeftButton);
    });
    Reponses->Reponses = {mrYes};
    QTest::mouseClick(f.EnCours.BitBtnDetail, Qt::LeftButton);
    EXPECT_EQ(f.EnCours.LabelMonnaieResteAPaye->Montant(), C(1500));
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille();
  EXPECT_TRUE(vue);
  ASSERT_FALSE(Reponses->Messages.empty());
  EXPECT_EQ(Reponses->Messages[0], "Le montant coché en 2024 est différent du montant saisi, voulez-vous le mettre à jour ?");
  EXPECT_EQ(LignesRequete("SELECT CSS_PAYER_N FROM CONTRIB_SOC_SOLID", "DB_D_REVISION"), std::vector<std::string>{"500"});
}

KEL_INSTANCIER_MAGASINS(FenetresCSS);

}  // namespace
}  // namespace kel
