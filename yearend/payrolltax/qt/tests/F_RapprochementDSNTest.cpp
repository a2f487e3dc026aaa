// The DSN reconciliation windows on a real dossier driven with QTest: the eight lines of the main window for an
// exercise from July to June, a typed beginning amount and "Total DSN" (its extra-accounting value written on
// leaving), the end-of-exercise lines (a line dated after the end part refused and kept), the justifications
// (the last one deleted), the settings moving the periods, the payroll year-end file read at opening, the
// document's annual-file flag and its unlink; the print read back from its PDF.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ui/qt/TFormHintFenetre.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "platformlink/qt/MenuGEDFiche.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/payrolltax/qt/EditionRapprochementDSN.h"
#include "yearend/payrolltax/qt/F_RapprochementDSN.h"

namespace kel {
namespace {

Currency Mt(double V) { return Currency::DepuisDouble(V); }

// Notes the name of each modal form and cancels it.
class TExecuteurFormes : public IExecuteurModal {
public:
  std::vector<std::string> Formes;
  int Executer(IFormeModale& Forme) override {
    Formes.push_back(Forme.NomForme());
    return mrCancel;
  }
};

class FenetresRapprochementDSN : public TDossierOuvertMagasinTest {
protected:
  FenetresRapprochementDSN() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrYes);
    for (const char* t : {"RAP_DADS", "RAP_DADS_PARAM", "RAP_DADS_FIN_EXERCICE", "RAP_DADS_JUSTIF"}) Rev(std::string("DELETE FROM ") + t);
    KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM RAP_DADS_PARAM");
    DataModuleBDDCommun().EnregDossier().DOS_DEB_EX0 = EncodeDate(2024, 7, 1);
    DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0 = EncodeDate(2025, 6, 30);
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetValue(Variant(VarDate{EncodeDate(2025, 3, 31)}));
    t.Post();
    DataModuleBDDCompta().MAJParametres();
    EcrireRacinesComptesDSN("641");
    for (const auto& [c, deb] : {std::pair{"64110000", 10000.0}, {"42100000", -9000.0}}) {
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('%s', 'Compte %s', FALSE)", c, c));
      Compta(Format("INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N, BAL_CRE_N) VALUES ('%s', %s, 0)", c, KELValSQL::Double(deb).c_str()));
    }
    Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (1, 'OD', 2025, 1, '')");
    Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) VALUES "
           "(1, 1, 1, 31, '64110000', 'Salaires janvier', 1500, 0)");
  }
  void TearDown() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
  }
  static void Rev(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_REVISION", Requete); }
  static void Compta(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  // Types an amount into an edit, then leaves it as a focus loss does, whatever window the machine keeps active.
  static void Taper(TEditMonnaie* Edit, const char* Texte) {
    QFocusEvent entree(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(Edit, &entree);
    Edit->selectAll();
    QTest::keyClicks(Edit, Texte);
    QFocusEvent sortie(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(Edit, &sortie);
  }
  std::shared_ptr<test::TDialogueReponses> Messages;
};

// The lines of July-June: the balance of the roots, the beginning part (no archive: 0, typed), the end part
// extracted at once, "Total DSN" and its gaps; leaving "Total DSN" writes "S0B" under the revision month.
TEST_P(FenetresRapprochementDSN, LignesDuRapprochement) {
  if (!Ouvert()) GTEST_SKIP();
  TFormAsRapDads f;
  f.show();
  // The end part's lines are read from the books under the wait window, once.
  std::vector<std::string> attentes;
  {
    test::TTextesAttenteNotes notes(attentes);
    f.ActualiserRapprochement();
    f.ActualiserRapprochement();
  }
  EXPECT_EQ(attentes, std::vector<std::string>{"Patientez / Chargement en cours"});
  EXPECT_EQ(f.windowTitle().toStdString(), "Rapprochement DSN / COMPTABILITE au 31/03/2025");
  EXPECT_EQ(f.LabelExercice->text().toStdString(), "Total des soldes en comptabilité 01/07/2024 - 30/06/2025");
  EXPECT_EQ(f.LabelDebut->text().toStdString(), "Rémunération début 01/01/2024 - 30/06/2024");
  EXPECT_EQ(f.LabelFin->text().toStdString(), "Rémunération fin 01/01/2025 - 30/06/2025");
  EXPECT_TRUE(f.EditMonnaieDebExercice->isEnabled());
  EXPECT_TRUE(f.BitBtnDetailFin->isEnabled());
  EXPECT_EQ(f.LabelMonnaieTotExe->Montant(), Mt(10000));
  // The help marker of "Total DSN": a click tells where the amount goes.
  QTest::mouseClick(f.LabelAideTotalDSN, Qt::LeftButton);
  std::string aide;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* h = qobject_cast<TFormHintFenetre*>(w); h && h->isVisible()) {
      aide = h->MemoHint->toPlainText().toStdString();
      h->close();
    }
  EXPECT_EQ(aide, "Le montant renseigné dans la zone \"Total DSN\" sera repris sur les imprimés : \n2058C zone \"OB-Montant brut des salaires\".");
  EXPECT_EQ(f.LabelMonnaieFinExe->Montant(), Mt(1500));
  EXPECT_EQ(f.LabelMonnaieSoldeCivil->Montant(), Mt(8500));

  // A typed beginning amount: lines 4, 6 and 8 at once.
  Taper(f.EditMonnaieDebExercice, "250,5");
  EXPECT_EQ(TRapprochementDSN().RemunerationDebut(), Mt(250.5));
  EXPECT_EQ(f.LabelMonnaieSoldeCivil->Montant(), Mt(8750.5));
  EXPECT_EQ(f.LabelMonnaieEcart->Montant(), Mt(8750.5));
  EXPECT_EQ(f.LabelMonnaieEcartNonJustifie->Montant(), Mt(8750.5));
  Taper(f.DBEditMonnaieRDADS_TOT_DADS, "8700");
  EXPECT_EQ(f.LabelMonnaieEcart->Montant(), Mt(50.5));
  EXPECT_EQ(LignesRequete("SELECT EC_CODE, EC_MOIS, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'S0B'"), std::vector<std::string>{"S0B|3|8700"});

  // Ctrl+F12 opens the beginning amount of an exercise without beginning part.
  DataModuleBDDCommun().EnregDossier().DOS_DEB_EX0 = EncodeDate(2025, 1, 1);
  DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0 = EncodeDate(2025, 12, 31);
  f.ActualiserRapprochement();
  EXPECT_FALSE(f.EditMonnaieDebExercice->isEnabled());
  EXPECT_EQ(f.LabelDebut->text().toStdString(), "Rémunération début ");
  QTest::keyClick(&f, Qt::Key_F12, Qt::ControlModifier);
  EXPECT_TRUE(f.EditMonnaieDebExercice->isEnabled());
}

// Amounts the window shows rounded to the cent, visited and left without a figure typed: the stored amounts keep
// their decimals.
TEST_P(FenetresRapprochementDSN, MontantsVisitesNonArrondis) {
  if (!Ouvert()) GTEST_SKIP();
  Rev("INSERT INTO RAP_DADS (RDADS_CODE, RDADS_TOT_DADS, RDADS_DEB_EX, DAA_ID, DOC_INCLUS_DA) VALUES ('1', 1000.333333, 250.4567, -1, FALSE)");
  TFormAsRapDads f;
  f.show();
  f.ActualiserRapprochement();
  for (TEditMonnaie* e : {static_cast<TEditMonnaie*>(f.EditMonnaieDebExercice), static_cast<TEditMonnaie*>(f.DBEditMonnaieRDADS_TOT_DADS)}) {
    QFocusEvent entree(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(e, &entree);
    QTest::keyClick(e, Qt::Key_Return);
    QFocusEvent sortie(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(e, &sortie);
  }
  EXPECT_EQ(LignesRequete("SELECT RDADS_TOT_DADS, RDADS_DEB_EX FROM RAP_DADS", "DB_D_REVISION"), std::vector<std::string>{"1000,333333|250,4567"});
}

// The companions through their buttons: the accounting detail; an end-of-exercise line dated the day after the
// end part refused and kept, then dated within it, the extraction asked first; the settings' arrears moving the
// periods; the last justification deleted.
TEST_P(FenetresRapprochementDSN, FenetresDeDetail) {
  if (!Ouvert()) GTEST_SKIP();
  InstallerExecuteurModalQt();
  TFormAsRapDads f;
  f.show();
  f.ActualiserRapprochement();
  std::vector<std::string> comptes;
  test::QuandModalDe<TFormAsRapDadsTotExe>([&comptes](TFormAsRapDadsTotExe& d) {
    for (int l = 0; l < d.Grille->rowCount(); ++l) comptes.push_back(d.Grille->item(l, 0)->text().toStdString() + "|" + d.Grille->item(l, 2)->text().toStdString());
    comptes.push_back(KELValSQL::Monnaie(d.LabelMonnaieTotal->Montant()));
    QTest::mouseClick(d.BitBtnFermer, Qt::LeftButton);
  });
  QTest::mouseClick(f.BitBtnDetailCompta, Qt::LeftButton);
  EXPECT_EQ(comptes, (std::vector<std::string>{"64110000|10 000,00", "10000"}));

  bool vu = false;
  test::QuandModalDe<TFormAsRapDadsFinExe>([this, &vu](TFormAsRapDadsFinExe& d) {
    vu = true;
    EXPECT_EQ(d.Grille->rowCount(), 1);
    QTest::mouseClick(d.BitBtnAjouter, Qt::LeftButton);
    ASSERT_EQ(d.Grille->rowCount(), 2);
    d.Grille->item(1, 0)->setText("64110000");
    d.Grille->setItem(1, 1, new QTableWidgetItem("01/07/2025"));
    d.Grille->setItem(1, 2, new QTableWidgetItem("Prime"));
    d.Grille->item(1, 3)->setText("200.5");
    Messages->Messages.clear();
    QTest::mouseClick(d.BitBtnFermer, Qt::LeftButton);
    EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Date supérieure à la période !"});
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.Grille->currentColumn(), 1);
    EXPECT_EQ(KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT * FROM RAP_DADS_FIN_EXERCICE"), 1);
    d.Grille->item(1, 1)->setText("30/06/2025");
    QTest::mouseClick(d.BitBtnFermer, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
  });
  QTest::mouseClick(f.BitBtnDetailFin, Qt::LeftButton);
  EXPECT_TRUE(vu);
  EXPECT_EQ(LignesRequete("SELECT RDADS_FE_COMPTE, RDADS_FE_LIB FROM RAP_DADS_FIN_EXERCICE ORDER BY RDADS_FE_CODE", "DB_D_REVISION"),
            (std::vector<std::string>{"64110000|Salaires janvier", "64110000|Prime"}));
  EXPECT_EQ(LireFinExerciceDSN().at(1).Montant, Mt(200.5));
  EXPECT_EQ(f.LabelMonnaieFinExe->Montant(), Mt(1700.5));
  // "&Extraire" asks first: No keeps the typed line, Yes takes the lines of the books again.
  for (const int reponse : {mrNo, mrYes}) {
    test::QuandModalDe<TFormAsRapDadsFinExe>([this, reponse](TFormAsRapDadsFinExe& d) {
      Messages->Messages.clear();
      Messages->Reponse = reponse;
      QTest::mouseClick(d.BitBtnExtraire, Qt::LeftButton);
      Messages->Reponse = mrYes;
      EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Récupération des éléments de la comptabilité !"});
      EXPECT_EQ(d.Grille->rowCount(), reponse == mrYes ? 1 : 2);
      EXPECT_EQ(d.Total(), Mt(reponse == mrYes ? 1500 : 1700.5));
      QTest::mouseClick(d.BitBtnFermer, Qt::LeftButton);
    });
    QTest::mouseClick(f.BitBtnDetailFin, Qt::LeftButton);
    EXPECT_EQ(KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT * FROM RAP_DADS_FIN_EXERCICE"), reponse == mrYes ? 1 : 2);
  }
  EXPECT_EQ(f.LabelMonnaieFinExe->Montant(), Mt(1500));

  test::QuandModalDe<TFormAsRapDadsParam>([](TFormAsRapDadsParam& p) {
    EXPECT_EQ(p.MemoRacines->toPlainText().toStdString(), "641");
    p.MemoRacines->setPlainText("641\n645");
    p.DBCheckBoxRDADSP_DECALAGE->setChecked(true);
    QTest::mouseClick(p.BitBtnFermer, Qt::LeftButton);
  });
  QTest::mouseClick(f.BitBtnParametre, Qt::LeftButton);
  EXPECT_EQ(f.LabelDebut->text().toStdString(), "Rémunération début 01/12/2023 - 30/06/2024");
  EXPECT_EQ(f.LabelFin->text().toStdString(), "Rémunération fin 01/12/2024 - 30/06/2025");
  EXPECT_EQ(RacinesDSN(LireRacinesComptesDSN()), (std::vector<std::string>{"641", "645"}));

  Rev("INSERT INTO RAP_DADS_JUSTIF (RDADS_JU_LIB, RDADS_JU_MT) VALUES ('Prime', 40)");
  f.CalculerEcarts();
  EXPECT_EQ(f.LabelMonnaieJustif->Montant(), Mt(40));
  test::QuandModalDe<TFormAsRapDadsJustif>([](TFormAsRapDadsJustif& j) {
    EXPECT_EQ(j.Total(), Mt(40));
    j.Grille->setCurrentCell(0, 0);
    QTest::mouseClick(j.BitBtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(j.Total(), Currency());
    QTest::mouseClick(j.BitBtnFermer, Qt::LeftButton);
  });
  QTest::mouseClick(f.BitBtnDetailJustif, Qt::LeftButton);
  EXPECT_EQ(f.LabelMonnaieJustif->Montant(), Currency());
  EXPECT_EQ(f.LabelMonnaieEcartNonJustifie->Montant(), f.LabelMonnaieEcart->Montant());
  EXPECT_EQ(KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT * FROM RAP_DADS_JUSTIF"), 0);
}

// Opening the window with the payroll year-end file in the dossier's folder: the file read first (its beginning
// amount, its end lines), the declared total typed and the document of the row kept, the file gone.
TEST_P(FenetresRapprochementDSN, LienPaieALOuverture) {
  if (!Ouvert()) GTEST_SKIP();
  Rev("INSERT INTO RAP_DADS (RDADS_CODE, RDADS_TOT_DADS, RDADS_DEB_EX, DAA_ID, DOC_INCLUS_DA) VALUES ('1', 9000, 0, 12, FALSE)");
  const std::filesystem::path fichier = std::filesystem::path(RepDossierCompta()) / (CodeDossierEnCours() + "_ROREVUV.csv");
  {
    std::ofstream f(fichier, std::ios::binary);
    f << "H1;2000;300\r\n";
  }
  auto formes = std::make_shared<TExecuteurFormes>();
  KELModal::DefinirExecuteur(formes);
  TFormAsRapDads f;
  f.AfficherFeuille();
  EXPECT_EQ(formes->Formes, std::vector<std::string>{"FormAsRapDads"});
  EXPECT_FALSE(std::filesystem::exists(fichier));
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Traitement terminé"});
  EXPECT_EQ(f.EditMonnaieDebExercice->Montant(), Mt(2000));
  EXPECT_EQ(f.DBEditMonnaieRDADS_TOT_DADS->Montant(), Mt(9000));
  EXPECT_EQ(f.LabelMonnaieFinExe->Montant(), Mt(300));
  EXPECT_EQ(LignesRequete("SELECT RDADS_CODE, DAA_ID FROM RAP_DADS", "DB_D_REVISION"), std::vector<std::string>{"1|12"});
}

// The document of the reconciliation: the annual-file item toggles the stored flag; the unlink answered No keeps
// the link, answered Yes takes it away with the flag.
TEST_P(FenetresRapprochementDSN, DocumentLie) {
  if (!Ouvert()) GTEST_SKIP();
  TFormAsRapDads f;
  f.ActualiserRapprochement();
  Rev("UPDATE RAP_DADS SET DAA_ID = 7, DOC_INCLUS_DA = FALSE");
  EXPECT_EQ(f.DocumentGED->DocumentLie(), 7);
  f.DocumentGED->MenuItemAjouterDA->trigger();
  EXPECT_EQ(LignesRequete("SELECT DAA_ID, DOC_INCLUS_DA FROM RAP_DADS", "DB_D_REVISION"), std::vector<std::string>{"7|True"});
  EXPECT_EQ(f.DocumentGED->MenuItemSupprimerLien->text().toStdString(), "Supprimer le lien avec le document");
  for (const int reponse : {mrNo, mrYes}) {
    Messages->Reponse = reponse;
    int32_t daa = 7;
    f.DocumentGED->Bouton->SurSupprimerLien(nullptr, daa);
    EXPECT_EQ(LignesRequete("SELECT DAA_ID, DOC_INCLUS_DA FROM RAP_DADS", "DB_D_REVISION"),
              std::vector<std::string>{reponse == mrYes ? "-1|False" : "7|True"});
  }
}

// The print: no account on the roots still prints an empty account line and the whole block; a 60-character
// justification prints its first 50 characters.
TEST_P(FenetresRapprochementDSN, Edition) {
  if (!Ouvert()) GTEST_SKIP();
  EcrireRacinesComptesDSN("699");
  const std::string soixante = "Régularisation de la prime annuelle versée en janvier 2025 !";
  ASSERT_EQ(QString::fromStdString(soixante).size(), 60);
  EcrireJustifDSN({{soixante, Mt(12.5)}});
  Rev("INSERT INTO RAP_DADS (RDADS_CODE, RDADS_TOT_DADS, RDADS_DEB_EX, DAA_ID) VALUES ('1', 100, 0, -1)");
  EnregistrerEditionRapprochementDSN();
  std::unique_ptr<TIntegrationQR> iqr = CreerClasseIntegrationQR("TIQRAsRapDads");
  ASSERT_NE(iqr, nullptr);
  iqr->Preparer();
  iqr->Executer();
  EXPECT_GT(iqr->NbPagesEdition(), 0);
  const TEditionTableau& e = static_cast<TIQRAsRapDads&>(*iqr).Edition();
  EXPECT_EQ(e.Lignes.front(), (std::vector<std::string>{"", "", "0,00"}));
  const std::string pdf = (std::filesystem::temp_directory_path() / ("rrda" + std::to_string(getpid()) + ".pdf")).string();
  std::unique_ptr<TQuickRep> rapport = CreerEditionTableau(e);
  ExporterQuickRepPDF(*rapport, pdf);
  const std::vector<std::string> pages = test::PagesMotsPDF(pdf);
  std::filesystem::remove(pdf);
  ASSERT_FALSE(pages.empty());
  const std::string& t = pages.front();
  for (const char* attendu : {"Rapprochement DSN / Comptabilité", "Total des soldes en comptabilité 01/07/2024 - 30/06/2025 0,00",
                              "+ Rémunération début d'exercice 01/01/2024 - 30/06/2024 0,00",
                              "Total DSN 100,00", "Ecart -100,00", "Justification 12,50", "Ecart non justifié -112,50",
                              "Justification Libellé Montant", "Régularisation de la prime annuelle versée en janv 12,50",
                              "Exprimé en ", "Page - 1"})
    EXPECT_NE(t.find(attendu), std::string::npos) << attendu << "\n" << t;
  // The print extracts nothing.
  EXPECT_EQ(KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT * FROM RAP_DADS_FIN_EXERCICE"), 0);
  EXPECT_NE(t.find("- Rémunération fin d'exercice 01/01/2025 - 30/06/2025 0,00"), std::string::npos) << t;
}

KEL_INSTANCIER_MAGASINS(FenetresRapprochementDSN);

}  // namespace
}  // namespace kel
