// The continuing-training window on a real dossier (exercise 2024, journal "OD"), driven offscreen by keys: the
// Part's figures computed at the opening, the VAT of payments to other bodies with an entered VAT replacing it, and
// a Treasury payment mode without VAT and without training body.
#include <QApplication>
#include <QTest>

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
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/payrolltax/qt/FC_FormationContinue.h"
#include "yearend/payrolltax/qt/tests/AttentesNoteesTaxes.h"
#include "yearend/payrolltax/qt/FC_Parametrage.h"
#include "yearend/framework/qt/F_ORI_AnaCptCharge.h"

namespace kel {
namespace {

// Drives the continuing-training entry window and its settings window against a dossier seeded by
// SQL, then checks the labels shown and the columns stored. Each test registers a callback with
// QuandModal, then opens the window with a modal call; the callback plays the operator and ends by
// clicking a closing button, after which the tables are read back. The fixture supplies the shared
// starting rates, bases and journal, and the Reponses object that answers message boxes and
// records their text. Tests change the seeded rows by SQL before opening the window whose
// behaviour depends on them. Expected amounts go through MontantFC so that comparisons are made
// between Currency values.
Currency MontantFC(double M) { return Currency::DepuisDouble(M); }

// Fixture giving every test the same 2024 dossier, one FC_PARAM row and one FORMATION_CONTINUE
// row. Tests rely on these exact figures, so changing a seed here shifts the expected amounts
// throughout.
class FenetresFC : public TDossierOuvertMagasinTest {
protected:
  FenetresFC() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // Without an open dossier there is nothing to seed; the ASSERT_TRUE(Ouvert()) at the head of
    // each test then reports the failure.
    if (!Ouvert()) return;
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.Post();
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    // The journal was inserted by direct SQL, so the table object is refreshed afterwards to let
    // code reading through it find "OD".
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM FC_PARAM");
    // With these settings code '2' deducts half the base: 200000 gives 100000 deducted, and 1 % of
    // the remaining 100000 is 1000. The second contribution takes 0.2 % of its full 200000, which
    // is 400. VAT at 20 % applies to the first only, its flag being '1' and the other '0', hence
    // 200.
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO FC_PARAM (FCP_TX_N, FCP_CIF_N, FCP_TX_TVA_N, FCP_ABAT_N, FCP_LIB_N, "
                                         "FCP_TVA_GEN_ECR, FCP_TVA_GEN_ECR_CIF) VALUES (1, 0.2, 20, '2', '1', '1', '0')");
    // Both columns receive a training body, so the tests can tell the one that is kept from the
    // one the window empties.
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO FORMATION_CONTINUE (FC_FPC_N, FC_CIF_N, FC_ORGANISME_N, FC_ORGANISME_N_1) "
                                         "VALUES (200000, 200000, 'OPCO', 'Ancien')");
  }
  // Windows are removed before the dialogue is unset. Being in the destructor, this also runs when
  // SetUp returned early.
  ~FenetresFC() override {
    test::RetirerFenetresQt();
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  // Replaces the content of an edit and leaves it by giving focus to Suivant, which must be
  // enabled to receive it. Selecting everything first makes the typed text replace the old value
  // rather than add to it; processing the events lets the window recompute before the caller reads
  // its labels. A failed ASSERT here returns from Taper only, not from the calling test.
  static void Taper(QLineEdit* Edit, const char* Texte, QWidget* Suivant) {
    QWidget* fenetre = Edit->window();
    fenetre->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
    Edit->setFocus();
    Edit->selectAll();
    QTest::keyClicks(Edit, QString::fromUtf8(Texte));
    Suivant->setFocus();
    QApplication::processEvents();
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrNo);
};

// Opens two windows in turn on the same row. The first lives in an inner block, so it is destroyed
// before the payment mode is changed by SQL and the second is built.
TEST_P(FenetresFC, AutresOrganismesPuisTresorPublic) {
  ASSERT_TRUE(Ouvert());
  {
    TFormFC_FormationContinue f;
    bool vue = false;
    // Registered before AfficherFeuille, which returns only once the window is closed; vue later
    // proves that these checks really ran.
    test::QuandModal([&](QWidget*) {
      vue = true;
      EXPECT_EQ(f.windowTitle().toStdString(), "Formation continue au 31/12/2024");
      const TFormFC_FormationContinue::TColonne& c = f.EnCours;
      // The chain of figures: 1000 + 400 = 1400 before VAT, then 1400 + 200 = 1600 with it.
      EXPECT_EQ(c.LabelMonnaieMtDedAbat->Montant(), MontantFC(100000));
      EXPECT_EQ(c.LabelMonnaieMtBrute->Montant(), MontantFC(1000));
      EXPECT_EQ(c.LabelMonnaieMtDuCIF->Montant(), MontantFC(400));
      EXPECT_EQ(c.LabelMonnaieResteAPaye->Montant(), MontantFC(1400));
      EXPECT_EQ(c.LabelMonnaieTVADuFCP->Montant(), MontantFC(200));
      EXPECT_TRUE(c.LabelMonnaieTVADuFCP->isEnabled());
      EXPECT_FALSE(c.LabelMonnaieTVADuCIF->isEnabled());
      EXPECT_EQ(c.LabelMonnaieResteAPayerTTC->Montant(), MontantFC(1600));
      EXPECT_TRUE(c.DBEditFC_ORGANISME->isEnabled());
      EXPECT_EQ(c.DBEditFC_ORGANISME->text().toStdString(), "OPCO");
      // The previous column is paid to the Treasury: its training body is gone.
      EXPECT_FALSE(f.Precedent.DBEditFC_ORGANISME->isEnabled());
      EXPECT_EQ(f.Precedent.DBEditFC_ORGANISME->text().toStdString(), "");
      // The entered 150 takes the place of the computed 200: 1400 + 150 = 1550.
      Taper(c.FC_MT_TVA, "150", c.FC_MT_DU);
      EXPECT_EQ(c.LabelMonnaieResteAPayerTTC->Montant(), MontantFC(1550));
      // Spending of 1200 exceeds the 1000 due, and the negative result is kept rather than brought
      // to zero: 1000 - 1200 = -200, then -200 + 400 = 200 left to pay.
      Taper(c.FC_DEP_LIB, "1200", c.FC_MT_DU);
      EXPECT_EQ(c.LabelMonnaieMtDuFCP->Montant(), MontantFC(-200));
      EXPECT_EQ(c.LabelMonnaieResteAPaye->Montant(), MontantFC(200));
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    });
    f.AfficherFeuille();
    EXPECT_TRUE(vue);
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?"});
  }
  // Read after closing: the previous column's body, seeded as 'Ancien', is now null in the table
  // and not merely blank on screen.
  EXPECT_EQ(LignesRequete("SELECT FC_MT_TVA_N, FC_DEP_LIB_N, FC_ORGANISME_N, IIF(FC_ORGANISME_N_1 IS NULL, 'vide', 'plein') FROM "
                          "FORMATION_CONTINUE",
                          "DB_D_REVISION"),
            std::vector<std::string>{"150|1200|OPCO|vide"});
  // Code '0' is the Treasury mode. The row still holds the entered VAT of 150 and the body "OPCO",
  // so the zero amounts and the empty text below come from the mode, not from missing data.
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE FC_PARAM SET FCP_LIB_N = '0'");
  TFormFC_FormationContinue f;
  test::QuandModal([&](QWidget*) {
    const TFormFC_FormationContinue::TColonne& c = f.EnCours;
    EXPECT_FALSE(c.LabelMonnaieTVADuFCP->isEnabled());
    EXPECT_FALSE(c.FC_MT_TVA->isEnabled());
    EXPECT_EQ(c.LabelMonnaieTVADuFCP->Montant(), MontantFC(0));
    EXPECT_EQ(c.LabelMonnaieResteAPayerTTC->Montant(), MontantFC(0));
    EXPECT_EQ(c.DBEditFC_ORGANISME->text().toStdString(), "");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille();
}

// The settings window: the firm's rate shown when the dossier has none, typed again it stores null, another value
// itself; "Rétablir les taux par défaut" shows the firm's again; "Oui" for FCP and "Non" for CPF written at once,
// then closing empties the entered VAT of both columns; the payment mode of a year written at once.
// The opening rebuilds the charge-account analysis under "Attente"; the rates are followed by their "%", those of the
// VAT enabled with their rate; "Créer les écritures..." runs under "AttenteEcriture" (here without journal: the
// warning, no entry).
TEST_P(FenetresFC, AttentesEtPourcentages) {
  ASSERT_TRUE(Ouvert());
  // Declared before the window opens so that it records the waits of the opening itself.
  test::TAttentesNoteesTaxes attentes;
  TFormFC_FormationContinue f;
  test::QuandModal([&](QWidget*) {
    EXPECT_EQ(attentes.Noms, std::vector<std::string>{"Attente|Patientez|Traitement en cours..."});
    int pourcents = 0;
    for (QLabel* l : f.findChildren<QLabel*>())
      if (l->text() == "%") ++pourcents;
    EXPECT_EQ(pourcents, 10);
    EXPECT_TRUE(f.EnCours.PourcentTxTVAFCP->isEnabled());
    EXPECT_FALSE(f.EnCours.PourcentTxTVACIF->isEnabled());
    // The journal is emptied only now, with the window already open, so that the entry command
    // meets the missing journal.
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_JNL").SetAsString("");
    p.Post();
    // Both records are cleared so that what follows belongs to the entry command alone.
    attentes.Noms.clear();
    Reponses->Messages.clear();
    f.Creation->trigger();
    EXPECT_EQ(attentes.Noms, std::vector<std::string>{"AttenteEcriture|Patientez|Traitement en cours..."});
    ASSERT_FALSE(Reponses->Messages.empty());
    EXPECT_EQ(Reponses->Messages[0], "Le journal de révision n'est pas renseigné : \"Fichier\", \"Dossier\", \"Paramètre\" !");
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille();
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE", "DB_D_COMPTA"), std::vector<std::string>{"0"});
}

TEST_P(FenetresFC, ParametresDesTauxEtDeLaTVA) {
  ASSERT_TRUE(Ouvert());
  // DB_C_REVISION holds the firm's rates and DB_D_REVISION the dossier's. The firm's is set to 1
  // and the dossier's to null, so the first window has to fall back on the firm's.
  KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM FC_PARAM");
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO FC_PARAM (FCP_TX_N) VALUES (1)");
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE FC_PARAM SET FCP_TX_N = NULL, FCP_TVA_GEN_ECR = NULL, FCP_TVA_GEN_ECR_CIF = NULL");
  // Both columns start with an entered VAT, which makes their emptying at the end of the test
  // observable.
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE FORMATION_CONTINUE SET FC_MT_TVA_N = 150, FC_MT_TVA_N_1 = 20");
  const std::string tx = "SELECT IIF(FCP_TX_N IS NULL, 'vide', FCP_TX_N) FROM FC_PARAM";
  // First pass: the dossier has no rate, 1 is shown, 1 is typed and null stays stored. Second
  // pass: 0.8 is shown, typed again and stored as itself, read back as "0,8".
  for (const char* saisie : {"1", "0.8"}) {
    TFormFC_Parametrage f;
    test::QuandModal([&](QWidget*) {
      EXPECT_EQ(f.LabelAnEnCours->text().toStdString(), "2024");
      EXPECT_EQ(f.EditMonnaieTxFCP_EnCours->Montant(), std::string(saisie) == "1" ? MontantFC(1) : MontantFC(0.8)) << saisie;
      Taper(f.EditMonnaieTxFCP_EnCours, saisie, f.EditMonnaieTxCIF_EnCours);
      // This button closes the window and keeps what was typed, as the query after ShowModal
      // shows.
      QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
    });
    f.ShowModal();
    // "1" first: the firm's rate, stored null; then "0.8", the dossier's own.
    EXPECT_EQ(LignesRequete(tx, "DB_D_REVISION"), std::vector<std::string>{std::string(saisie) == "1" ? "vide" : "0,8"}) << saisie;
    // Prepares the second pass, whose window must show 0.8 on opening; with null left in place it
    // would show the firm's 1.
    if (std::string(saisie) == "1") KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE FC_PARAM SET FCP_TX_N = 0.8");
  }
  TFormFC_Parametrage f;
  test::QuandModal([&](QWidget*) {
    QTest::mouseClick(f.BitBtnTauxDefaut, Qt::LeftButton);
    EXPECT_EQ(f.EditMonnaieTxFCP_EnCours->Montant(), MontantFC(1));
    f.RadioGroupGestionTVAFCP->button(1)->click();
    f.RadioGroupGestionTVACIF->button(0)->click();
    f.DBRadioGroupModeLibEnCours->button(2)->click();
    // Queried while the window is still open, which proves that the choices do not wait for
    // closing. The stored codes equal the indexes of the buttons clicked: 1, 0 and 2.
    EXPECT_EQ(LignesRequete("SELECT FCP_TVA_GEN_ECR, FCP_TVA_GEN_ECR_CIF, FCP_LIB_N FROM FC_PARAM", "DB_D_REVISION"),
              std::vector<std::string>{"1|0|2"});
    // Each of the six rates is followed by its "%"; closing saves under the wait window.
    int pourcents = 0;
    for (QLabel* l : f.GroupBoxTauxPrecedent->findChildren<QLabel*>())
      if (l->text() == "%") ++pourcents;
    EXPECT_EQ(pourcents, 6);
    // Created just before the click, so it holds only the wait shown by closing.
    test::TAttentesNoteesTaxes attentes;
    QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
    EXPECT_EQ(attentes.Noms, std::vector<std::string>{"Attente|Patientez|Traitement en cours..."});
  });
  f.ShowModal();
  // The dossier held 0.8 from the loop; after the default rates button and closing, it is null
  // again and follows the firm's rate.
  EXPECT_EQ(LignesRequete(tx, "DB_D_REVISION"), std::vector<std::string>{"vide"});
  EXPECT_EQ(LignesRequete("SELECT IIF(FC_MT_TVA_N IS NULL AND FC_MT_TVA_N_1 IS NULL, 'vides', 'pleines') FROM FORMATION_CONTINUE",
                          "DB_D_REVISION"),
            std::vector<std::string>{"vides"});
}

// "..." beside "Déjà payé HT": the line ticked in N is offered with the column's date and, accepted, becomes the
// amount paid as the books hold it (not rounded).
TEST_P(FenetresFC, DejaPayeDepuisLAnalyseDesComptesDeCharges) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"63330000\", \"FPC\", FALSE)");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (1, \"OD\", 2024, 5, \"\")");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_PIV, "
                                     "LE_CRE_PIV) VALUES (1, 1, 1, 15, \"63330000\", \"FPC versée\", 300.4, 0)");
  // Account 63330000 begins with this root, which lets the 300.4 debit of May 2024 appear in the
  // analysis. It is set before the window opens because the opening rebuilds that analysis.
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE FC_PARAM SET FCP_RAC_CHG = '6333'");
  TFormFC_FormationContinue f;
  bool vue = false;
  test::QuandModal([&](QWidget*) {
    // A second modal window opens over the first, so its callback is registered before the click
    // on BitBtnDetail that brings it up.
    test::QuandModalDe<TFormORI_AnaCptCharge>([&](TFormORI_AnaCptCharge& a) {
      vue = true;
      ASSERT_EQ(a.DBGridTMP_ORI->rowCount(), 1);
      a.Cocher(0, 7);
      QTest::mouseClick(a.BtnFermer, Qt::LeftButton);
    });
    // Yes accepts the ticked amount in place of the entered one; the answer returns to No before
    // closing so that no entry is created.
    Reponses->Reponses = {mrYes};
    QTest::mouseClick(f.EnCours.BitBtnDetail, Qt::LeftButton);
    // 1400 - 300.4 = 1099.6; a payment rounded to 300 would give 1100.
    EXPECT_EQ(f.EnCours.LabelMonnaieResteAPaye->Montant(), MontantFC(1099.6));
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuille();
  EXPECT_TRUE(vue);
  ASSERT_FALSE(Reponses->Messages.empty());
  EXPECT_EQ(Reponses->Messages[0], "Le montant coché au 31/12/2024 est différent du montant saisi, voulez-vous le mettre à jour ?");
  EXPECT_EQ(LignesRequete("SELECT FC_PAYER_N FROM FORMATION_CONTINUE", "DB_D_REVISION"), std::vector<std::string>{"300,4"});
}

// TEST_P bodies run only once their suite is instantiated, so this line is what puts the tests
// above into the run.
KEL_INSTANCIER_MAGASINS(FenetresFC);

}  // namespace
}  // namespace kel
