// The leasing contract form offscreen on a real dossier (exercise 2024 reviewed on 31/12/2024): a new contract
// prefilled from an entry line, its number refused when a contract of either type holds it; the date cascade and
// the date checks of a save; the kind of contract and the values' totals; the insurance account kept empty when
// it is the settings' own; and leaving, which builds the schedule once the contract is complete.
#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "accounting/analytic/qt/FrameSaisieAnaOri.h"
#include "accounting/qt/F_Compte.h"
#include "dossier/DroitsCollaborateur.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/KelMessageDlg.h"
#include "platformlink/U_ServicesGED.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "ui/PressePapier.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/leasing/qt/F_AsCreditBail.h"
#include "yearend/leasing/qt/F_AsCreditBailEcheancier.h"
#include "yearend/leasing/tests/OutilsTestCreditBail.h"

namespace kel {
namespace {

using namespace test_credit_bail;

class FenetreCreditBail : public TDossierCreditBail {
protected:
  FenetreCreditBail() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
  }
  void SetUp() override {
    TDossierCreditBail::SetUp();
    if (!Ouvert()) return;
    Rev("INSERT INTO CB_PARAM_COMPTE (CBP_CREDIT_BAIL, CBP_ASSUR, CBP_FOUR_CB) VALUES ('61220000', '61600000', '40100000')");
    Rev("INSERT INTO LOC_FI_PARAM_COMPTE (LFP_LOC_FI, LFP_ASSUR, LFP_FOUR_LF) VALUES ('61350000', '61610000', '40110000')");
  }
  ~FenetreCreditBail() override {
    LibererFormCompte();
    test::RetirerFenetresQt();
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  static std::vector<std::string> Contrat(const std::string& Colonnes) {
    return LignesRequete("SELECT " + Colonnes + " FROM CREDIT_BAIL ORDER BY CB_CODE", "DB_D_REVISION");
  }
  // A new contract of the type under that number.
  static void Nouveau(TFormAsCreditBail& F, const std::string& Numero) {
    F.DemanderNumero = [Numero](std::string& N) {
      N = Numero;
      return true;
    };
    ASSERT_TRUE(F.Preparer(""));
  }
  // Typed over, as the keys mark the text, then left.
  static void Taper(QLineEdit* E, const QString& Texte) {
    E->setText(Texte);
    E->setModified(true);
    emit E->editingFinished();
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_P(FenetreCreditBail, NouveauContratPrerempliEtNumeroPris) {
  ASSERT_TRUE(Ouvert());
  TFormAsCreditBail f(tfLocationFinanciere);
  EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Saisie, modification d'une location financière"));
  EXPECT_EQ(f.LabelDateRachat->text(), QString::fromUtf8("Date de fin de contrat :"));
  f.SaisieComptable = true;
  f.Compte = "61350000";
  f.Libelle = "Loyer copieur";
  f.Date = D(15, 3, 2024);
  f.Montant = C(1200);
  Nouveau(f, "LF1");
  // Saved at once, without the date checks of a complete contract.
  EXPECT_EQ(Contrat("CB_CODE & '|' & CB_TYPE_FINANCEMENT & '|' & CPT_CODE & '|' & CB_OBJET & '|' & CB_MT_ORG & '|' & "
                    "CB_FOUR_CPT_CODE"),
            std::vector<std::string>{"LF1|1|61350000|Loyer copieur|1200.0|40110000"});
  EXPECT_EQ(f.EditDateOrg->text(), "15/03/2024");
  EXPECT_EQ(f.EditCompteAssur->text(), "61610000");

  // The number taken by a contract of the other type too: the warning, no new row, the window to close.
  for (TTypeFinancement type : {tfCreditBail, tfLocationFinanciere}) {
    TFormAsCreditBail g(type);
    g.DemanderNumero = [](std::string& N) {
      N = "LF1";
      return true;
    };
    EXPECT_FALSE(g.Preparer(""));
    EXPECT_EQ(Reponses->Messages.back(), "Code déjà existant !");
  }
  EXPECT_EQ(Contrat("CB_CODE").size(), 1u);
  // Declined: nothing.
  TFormAsCreditBail h(tfCreditBail);
  h.DemanderNumero = [](std::string&) { return false; };
  EXPECT_FALSE(h.Preparer(""));
  EXPECT_EQ(Contrat("CB_CODE").size(), 1u);
}

TEST_P(FenetreCreditBail, CascadeDesDatesEtControles) {
  ASSERT_TRUE(Ouvert());
  TFormAsCreditBail f(tfCreditBail);
  Nouveau(f, "CB1");
  EXPECT_EQ(f.EditCompte->text(), "61220000");
  f.EditJourEch->setText("5");
  Taper(f.EditDuree, "36");
  Taper(f.EditDateOrg, "15/03/2024");
  EXPECT_EQ(f.EditDateRachat->text(), "15/03/2027");
  EXPECT_EQ(f.EditDateEch1->text(), "15/03/2024");
  EXPECT_EQ(f.EditDateEch2->text(), "05/04/2024");
  EXPECT_EQ(f.EditPerDeb->text(), "15/03/2024");
  EXPECT_EQ(f.EditPerFin->text(), "04/04/2024");
  EXPECT_EQ(Contrat("CB_DATE_RACHAT & '|' & CB_DATE_ECH_2"),
            std::vector<std::string>{"2027-03-15 00:00:00|2024-04-05 00:00:00"});

  // One day more on the end date: refused with the duration focused, nothing written.
  f.EditDateRachat->setText("16/03/2027");
  EXPECT_FALSE(f.Enregistrer());
  EXPECT_EQ(Reponses->Messages.back(),
            "La différence de mois entre votre date d'origine et votre date de rachat ne correspond pas avec la durée !");
  EXPECT_EQ(Contrat("CB_DATE_RACHAT"), std::vector<std::string>{"15/03/2027"});
  f.EditDateRachat->setText("15/03/2027");
  // A due day no date can take: refused before any date changes.
  Taper(f.EditJourEch, "32");
  EXPECT_EQ(Reponses->Messages.back(), " - Le jour de l'échéance n'est pas valide.");
  EXPECT_EQ(f.EditDateEch2->text(), "05/04/2024");
  // Quarterly: the end 24 months on for 8 quarters.
  f.EditJourEch->setText("15");
  f.EditDuree->setText("8");
  f.ComboBoxPeriodicite->setCurrentIndex(1);
  EXPECT_EQ(f.EditDateRachat->text(), "15/03/2026");
  EXPECT_EQ(f.LabelDuree->text(), QString::fromUtf8("Durée en trimestres :"));

  // Missing points listed together, the first one focused.
  Reponses->Messages.clear();
  EXPECT_FALSE(f.ControlerCaracteristiques());
  ASSERT_EQ(Reponses->Messages.size(), 1u);
  const std::string& m = Reponses->Messages[0];
  EXPECT_LT(m.find(" - La valeur d'origine n'est pas renseignée."), m.find(" - La valeur du loyer n'est pas renseignée."));
  EXPECT_EQ(f.PageControl->currentIndex(), 0);
}

// The due dates the user types stay: leaving the first one fills only the empty second due date and period, a new
// periodicity moves the end date and keeps them; leaving the end date runs the cascade from the origin date.
TEST_P(FenetreCreditBail, DatesTapeesDesEcheances) {
  ASSERT_TRUE(Ouvert());
  TFormAsCreditBail f(tfCreditBail);
  Nouveau(f, "CB1");
  f.EditJourEch->setText("5");
  Taper(f.EditDuree, "36");
  Taper(f.EditDateOrg, "15/03/2024");
  ASSERT_EQ(f.EditDateEch2->text(), "05/04/2024");
  const auto dates = [&f] {
    std::vector<std::string> d;
    for (const QString& t : {f.EditDateEch1->text(), f.EditDateEch2->text(), f.EditPerDeb->text(), f.EditPerFin->text(),
                             f.LabelPerDeb2->text(), f.LabelPerFin2->text()})
      d.push_back(t.toStdString());
    return d;
  };

  // Leaving the first due date: posted, then the empty second due date and period from one month on.
  f.EditDateEch2->clear();
  f.EditPerDeb->clear();
  Taper(f.EditDateEch1, "20/03/2024");
  EXPECT_EQ(dates(), (std::vector<std::string>{"20/03/2024", "20/04/2024", "20/03/2024", "19/04/2024", "20/04/2024", "19/05/2024"}));
  EXPECT_EQ(Contrat("CB_DATE_ECH_1"), std::vector<std::string>{"20/03/2024"});
  // Typed ones are kept.
  f.EditDateEch2->setText("05/04/2024");
  f.EditPerFin->setText("04/04/2024");
  Taper(f.EditDateEch1, "20/03/2024");
  EXPECT_EQ(dates(), (std::vector<std::string>{"20/03/2024", "05/04/2024", "20/03/2024", "04/04/2024", "05/04/2024", "04/05/2024"}));

  // Quarterly: the end date follows the duration, the typed due dates stay and are stored.
  f.ComboBoxPeriodicite->setCurrentIndex(1);
  EXPECT_EQ(f.EditDateRachat->text(), "15/03/2033");
  EXPECT_EQ(f.LabelDuree->text(), QString::fromUtf8("Durée en trimestres :"));
  EXPECT_EQ(dates(), (std::vector<std::string>{"20/03/2024", "05/04/2024", "20/03/2024", "04/04/2024", "05/04/2024", "04/07/2024"}));
  EXPECT_EQ(Contrat("CB_PERIODICITE & '|' & CB_DATE_RACHAT & '|' & CB_DATE_ECH_1 & '|' & CB_DATE_ECH_2"),
            std::vector<std::string>{"1|2033-03-15 00:00:00|2024-03-20 00:00:00|2024-04-05 00:00:00"});

  // Leaving the period end shows the second period from it.
  Taper(f.EditPerFin, "31/03/2024");
  EXPECT_EQ(f.LabelPerDeb2->text(), "01/04/2024");
  EXPECT_EQ(f.LabelPerFin2->text(), "30/06/2024");

  // Leaving the end date: the cascade from the origin date.
  Taper(f.EditDateRachat, "15/03/2033");
  EXPECT_EQ(dates(), (std::vector<std::string>{"15/03/2024", "05/06/2024", "15/03/2024", "04/06/2024", "05/06/2024", "04/09/2024"}));
  EXPECT_EQ(Contrat("CB_DATE_ECH_1 & '|' & CB_DATE_ECH_2 & '|' & CB_DATE_PER_ECH_FIN"),
            std::vector<std::string>{"2024-03-15 00:00:00|2024-06-05 00:00:00|2024-06-04 00:00:00"});
}

// Leaving the due day puts the second due date on that day even past the end date the cascade kept it under; the
// next post refuses it.
TEST_P(FenetreCreditBail, JourEcheanceApresLaFin) {
  ASSERT_TRUE(Ouvert());
  TFormAsCreditBail f(tfCreditBail);
  Nouveau(f, "CB1");
  f.EditJourEch->setText("10");
  Taper(f.EditDuree, "1");
  Taper(f.EditDateOrg, "15/03/2024");
  ASSERT_EQ(f.EditDateRachat->text(), "15/04/2024");
  ASSERT_EQ(f.EditDateEch2->text(), "10/04/2024");
  Taper(f.EditJourEch, "20");
  EXPECT_EQ(f.EditDateEch2->text().toStdString(), "20/04/2024");
  EXPECT_EQ(Contrat("CB_JOUR_ECH & '|' & CB_DATE_ECH_2"), std::vector<std::string>{"20|2024-04-15 00:00:00"});
  Reponses->Messages.clear();
  EXPECT_FALSE(f.Enregistrer());
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"La date de deuxième échéance est supérieure à la date de fin de rachat "});
  EXPECT_EQ(Contrat("CB_DATE_ECH_2"), std::vector<std::string>{"15/04/2024"});
}

TEST_P(FenetreCreditBail, GenreDuContratEtTotaux) {
  ASSERT_TRUE(Ouvert());
  TFormAsCreditBail f(tfCreditBail);
  Nouveau(f, "CB1");
  EXPECT_EQ(f.RadioGroupGenre->title(), QString::fromUtf8("Voiture de tourisme et biens distincts"));
  EXPECT_EQ(f.RadioDeuxBiens->parentWidget(), f.RadioGroupGenre);
  const QLabel* aide = f.findChild<QLabel*>("LabelAideCompte");
  ASSERT_NE(aide, nullptr);
  EXPECT_NE(aide->toolTip().indexOf("6122 pour \"Engagement de crédit-bail mobilier\""), -1);
  // No leased asset yet: its kind and its creation button.
  EXPECT_EQ(f.LabelTypeImmo1->text(), "AUTRE");
  EXPECT_EQ(f.BitBtnImmo1->text(), QString::fromUtf8("&1 - Création..."));
  EXPECT_EQ(f.BitBtnImmo2->text(), QString::fromUtf8("&2 - Création..."));
  QTest::mouseClick(f.RadioDeuxBiens, Qt::LeftButton);
  EXPECT_EQ(LignesRequete("SELECT CB_CODE FROM CB_BIENS_DISTINCTS", "DB_D_REVISION"), std::vector<std::string>{"CB1"});
  EXPECT_TRUE(f.EditMtOrg2->isEnabled());
  Taper(f.EditMtOrg, "900");
  Taper(f.EditMtOrg2, "300");
  Taper(f.EditMtRachat, "50");
  EXPECT_EQ(f.LabelTotalOrg->text(), "1 200,00");
  // A deposit equal to the buy-back value: nothing either way; above it, the difference given back.
  Taper(f.EditDepotInit, "50");
  EXPECT_EQ(f.LabelResteAPayer->text(), "0,00");
  EXPECT_EQ(f.LabelRestitution->text(), "0,00");
  Taper(f.EditDepotInit, "80");
  EXPECT_EQ(f.LabelRestitution->text(), "30,00");
  // Neither: the second asset's row goes at once, the totals back to the first asset.
  QTest::mouseClick(f.RadioAucun, Qt::LeftButton);
  EXPECT_TRUE(LignesRequete("SELECT CB_CODE FROM CB_BIENS_DISTINCTS", "DB_D_REVISION").empty());
  EXPECT_EQ(f.LabelTotalOrg->text(), "900,00");
  EXPECT_FALSE(f.EditMtOrg2->isEnabled());

  // The account chooser opens on the chart (with its right); closed on no line, the account stays.
  KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM FONCTION WHERE FONC_CODE = 'CPLC'");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('CPLC')");
  ChargerSecuritesEnMemoire();
  bool choix = false;
  test::QuandModalDe<TFormCompte>([&choix](TFormCompte& c) {
    choix = true;
    c.accept();
  });
  f.BitBtnChoixCompte->click();
  EXPECT_TRUE(choix);
  EXPECT_EQ(f.EditCompte->text(), "61220000");

  // The insurance account of the settings stored empty, shown again as the settings'.
  f.EditCompteAssur->setText("61600000");
  ASSERT_TRUE(f.Enregistrer(true));
  EXPECT_EQ(Contrat("CB_ASSUR_CPT_CODE"), std::vector<std::string>{""});
  f.EditCompteAssur->setText("61650000");
  ASSERT_TRUE(f.Enregistrer(true));
  EXPECT_EQ(Contrat("CB_ASSUR_CPT_CODE"), std::vector<std::string>{"61650000"});
  TFormAsCreditBail g(tfCreditBail);
  Rev("UPDATE CREDIT_BAIL SET CB_ASSUR_CPT_CODE = ''");
  ASSERT_TRUE(g.Preparer("CB1"));
  EXPECT_EQ(g.EditCompteAssur->text(), "61600000");
  // A number not stored.
  TFormAsCreditBail h(tfLocationFinanciere);
  try {
    h.Preparer("AUCUN");
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "La location financière n'est pas présent dans la base !");
  }
}

// A rate kept on a contract of two assets without recoverable VAT: showing it adds its second-asset row, which is no
// change; posted untouched, the rate stays; after a real change it becomes 0.
TEST_P(FenetreCreditBail, TauxSansTVARecuperable) {
  ASSERT_TRUE(Ouvert());
  {
    TFormAsCreditBail f(tfCreditBail);
    Nouveau(f, "CB1");
  }
  Rev("UPDATE CREDIT_BAIL SET CB_TX_TVA = 20, CB_TVA_RECUP = FALSE, CB_DEUX_BIENS = TRUE, CB_OBJET = 'Tracteur'");
  TFormAsCreditBail f(tfCreditBail);
  ASSERT_TRUE(f.Preparer("CB1"));
  EXPECT_EQ(LignesRequete("SELECT CB_CODE FROM CB_BIENS_DISTINCTS", "DB_D_REVISION"), std::vector<std::string>{"CB1"});
  ASSERT_TRUE(f.Enregistrer());
  EXPECT_FALSE(f.QuestionCalculerAmortissement());
  EXPECT_EQ(Contrat("CB_TX_TVA"), std::vector<std::string>{"20"});
  Taper(f.EditObjet, "Moissonneuse");
  ASSERT_TRUE(f.Enregistrer());
  EXPECT_EQ(LignesRequete("SELECT CB_OBJET FROM CREDIT_BAIL WHERE CB_TX_TVA = 0", "DB_D_REVISION"),
            std::vector<std::string>{"Moissonneuse"});
  EXPECT_TRUE(Reponses->Messages.empty());
}

// An element added stays on screen until its checks pass: both amounts 0 is refused with its column focused;
// once right it is stored and counts in the totals of the first two rents; deleted after the question.
TEST_P(FenetreCreditBail, AutresElements) {
  ASSERT_TRUE(Ouvert());
  TFormAsCreditBail f(tfCreditBail);
  Nouveau(f, "CB1");
  Taper(f.EditLoyer, "100");
  Taper(f.EditAssur1, "7");
  QTest::mouseClick(f.BitBtnAjouterElement, Qt::LeftButton);
  ASSERT_EQ(f.DBGridAutreElem->rowCount(), 1);
  EXPECT_EQ(f.DBGridAutreElem->item(0, TFormAsCreditBail::ceLibelle)->text(), QString::fromUtf8("CB1 - Autre élément N°: 1"));
  EXPECT_TRUE(LignesRequete("SELECT CBAE_CODE FROM CB_AUTRE_ELEMENT", "DB_D_REVISION").empty());
  f.DBGridAutreElem->item(0, TFormAsCreditBail::ceCompte)->setText("61550000");
  EXPECT_FALSE(f.ValiderElement(0));
  EXPECT_EQ(Reponses->Messages.back(), "Dans \"Autres éléments\", au moins un des deux montants doit être renseigné !");
  EXPECT_EQ(f.DBGridAutreElem->currentColumn(), TFormAsCreditBail::ceMt1);
  EXPECT_TRUE(LignesRequete("SELECT CBAE_CODE FROM CB_AUTRE_ELEMENT", "DB_D_REVISION").empty());
  f.DBGridAutreElem->item(0, TFormAsCreditBail::ceTauxTva)->setText("20");
  f.DBGridAutreElem->item(0, TFormAsCreditBail::ceMt1)->setText("10");
  f.DBGridAutreElem->item(0, TFormAsCreditBail::ceMt2)->setText("5.5");
  ASSERT_TRUE(f.ValiderElement(0));
  EXPECT_EQ(LignesRequete("SELECT CBAE_LIBELLE & '|' & CPT_CODE & '|' & CBAE_MT_1 & '|' & CBAE_MT_2 FROM CB_AUTRE_ELEMENT",
                          "DB_D_REVISION"),
            std::vector<std::string>{"CB1 - Autre élément N°: 1|61550000|10.0|5.5"});
  EXPECT_EQ(f.LabelTotal1->text(), "117,00");
  EXPECT_EQ(f.LabelTotalElem2->text(), "5,50");
  // "Loyers" shows the other elements of both instalments.
  EXPECT_EQ(f.LabelAutres1->text(), "10,00");
  EXPECT_EQ(f.LabelAutres2->text(), "5,50");
  // Deleting: No keeps it, Yes deletes it.
  f.DBGridAutreElem->setCurrentCell(0, 0);
  Reponses->Reponses = {mrNo, mrYes};
  f.BitBtnSupprimerElement->click();
  EXPECT_EQ(f.DBGridAutreElem->rowCount(), 1);
  EXPECT_EQ(Reponses->Messages.back(), "Etes-vous sûr ?");
  f.BitBtnSupprimerElement->click();
  EXPECT_EQ(f.DBGridAutreElem->rowCount(), 0);
  EXPECT_TRUE(LignesRequete("SELECT CBAE_CODE FROM CB_AUTRE_ELEMENT", "DB_D_REVISION").empty());
}

// The passenger car chosen in the vehicle records: refused when another contract carries it; linked, its data
// shown; "RAZ" after the question removes the link, the vehicle records keeping the vehicle.
TEST_P(FenetreCreditBail, VoitureDeTourisme) {
  ASSERT_TRUE(Ouvert());
  Rev("INSERT INTO TVTS (TVTS_CODE, TVTS_IMMAT, TVTS_MARQUE) VALUES (7, 'AB-123-CD', 'Renault')");
  Rev("INSERT INTO CREDIT_BAIL (CB_CODE, CB_TYPE_FINANCEMENT, CB_VOIT_TOUR, CB_DEUX_BIENS, TVTS_CODE) VALUES ('CB0', 0, "
      "TRUE, FALSE, 7)");
  int32_t propose = -1;
  DefinirChoixVehiculeCreditBail([&propose](QWidget*, int32_t& Vehicule) {
    propose = Vehicule;
    Vehicule = 7;
    return true;
  });
  struct TFin {
    ~TFin() { DefinirChoixVehiculeCreditBail(nullptr); }
  } fin;
  TFormAsCreditBail f(tfCreditBail);
  Nouveau(f, "CB1");
  EXPECT_EQ(f.PageControl->indexOf(f.PageVoiture), -1);
  QTest::mouseClick(f.RadioVoiture, Qt::LeftButton);
  EXPECT_GE(f.PageControl->indexOf(f.PageVoiture), 0);
  EXPECT_FALSE(f.BitBtnRazVehicule->isEnabled());
  f.BitBtnVehicule->click();
  EXPECT_EQ(propose, 0);
  EXPECT_EQ(Reponses->Messages.back(), "Ce véhicule est déjà utilisé par un autre crédit bail.");
  EXPECT_EQ(Contrat("CB_CODE & '|' & TVTS_CODE"), (std::vector<std::string>{"CB0|7", "CB1|0"}));
  Rev("UPDATE CREDIT_BAIL SET TVTS_CODE = 0 WHERE CB_CODE = 'CB0'");
  f.BitBtnVehicule->click();
  EXPECT_EQ(Contrat("CB_CODE & '|' & TVTS_CODE"), (std::vector<std::string>{"CB0|0", "CB1|7"}));
  EXPECT_EQ(f.LabelsVehicule[0]->text(), "AB-123-CD");
  EXPECT_EQ(f.LabelsVehicule[2]->text(), "Renault");
  EXPECT_TRUE(f.BitBtnRazVehicule->isEnabled());
  Reponses->Reponses = {mrYes};
  f.BitBtnRazVehicule->click();
  EXPECT_EQ(Contrat("CB_CODE & '|' & TVTS_CODE"), (std::vector<std::string>{"CB0|0", "CB1|0"}));
  EXPECT_EQ(f.LabelsVehicule[0]->text(), "");
  EXPECT_EQ(LignesRequete("SELECT TVTS_IMMAT FROM TVTS", "DB_D_REVISION"), std::vector<std::string>{"AB-123-CD"});
  // Back to neither: the tab goes.
  QTest::mouseClick(f.RadioAucun, Qt::LeftButton);
  EXPECT_EQ(f.PageControl->indexOf(f.PageVoiture), -1);
}

// The VAT of a new contract's account: with a dated row and a row without date of its code, a date before the
// dated row's validity takes the dated row's rate, a later one the undated row's; no code, no VAT.
TEST_P(FenetreCreditBail, TauxDeTVADuCompte) {
  ASSERT_TRUE(Ouvert());
  const auto compta = [](const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); };
  compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, TVA_CODE) VALUES ('61350000', 'Locations', FALSE, 'T20')");
  compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('61360000', 'Sans TVA', FALSE)");
  compta("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_DATE_VALIDITE) VALUES ('T20', 19.6, " +
         KELValSQLJet::Instance().LaDate(D(31, 12, 2013)) + ")");
  compta("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES ('T20', 20)");
  EXPECT_EQ(TauxTVACompte("61350000", D(15, 6, 2013)), C(19.6));
  EXPECT_EQ(TauxTVACompte("61350000", D(15, 3, 2024)), C(20));
  EXPECT_EQ(TauxTVACompte("61360000", D(15, 3, 2024)), Currency());
  EXPECT_EQ(TauxTVACompte("69999999", D(15, 3, 2024)), Currency());

  // A new contract from a line on that account: its VAT recoverable at the account's rate.
  TFormAsCreditBail f(tfLocationFinanciere);
  f.SaisieComptable = true;
  f.Compte = "61350000";
  f.Date = D(15, 3, 2024);
  Nouveau(f, "LF1");
  EXPECT_TRUE(f.CheckBoxTvaRecup->isChecked());
  EXPECT_EQ(f.EditTauxTva->text(), "20,00");
  EXPECT_EQ(f.LabelRedevance->text(), "Total redevances HT");
}

// With analytic accounting, the sections of the future entries: a chain that does not exist refuses the save,
// nothing written; a right one is stored with the contract and shown again.
TEST_P(FenetreCreditBail, Analytique) {
  ASSERT_TRUE(Ouvert());
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_NIV_ANA").SetAsInteger(2);
  p.FieldByName("PAR_ANA_NON_HIERARCHIQUE").SetAsBoolean(false);
  p.Post();
  for (const char* sec : {"('A', '', '', 'Centre A')", "('A', 'B', '', 'Atelier B')"})
    KELBdd::ExecuterSQL("DB_D_COMPTA", std::string("INSERT INTO SECTION_ANA (SEC_N1, SEC_N2, SEC_N3, SEC_LIB) VALUES ") + sec);
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableSECTION_ANA()});
  TFormAsCreditBail f(tfCreditBail);
  Nouveau(f, "CB1");
  EXPECT_GE(f.PageControl->indexOf(f.PageAnalytique), 0);
  f.FrameAnalytique->EditSEC[0]->setText("A");
  f.FrameAnalytique->EditSEC[1]->setText("X");
  EXPECT_FALSE(f.Enregistrer());
  EXPECT_EQ(Reponses->Messages.back(), "Saisie analytique incorrecte !");
  EXPECT_EQ(Contrat("SEC_N1"), std::vector<std::string>{""});
  f.FrameAnalytique->EditSEC[0]->setText("A");
  f.FrameAnalytique->EditSEC[1]->setText("B");
  ASSERT_TRUE(f.Enregistrer());
  // The key left empty is no change: the column stays as it was.
  EXPECT_EQ(Contrat("SEC_N1, SEC_N2, CR_CODE"), std::vector<std::string>{"A|B|"});
  TFormAsCreditBail g(tfCreditBail);
  ASSERT_TRUE(g.Preparer("CB1"));
  EXPECT_EQ(g.FrameAnalytique->EditSEC[1]->text(), "B");
}

// Leaving without schedule asks whether to build one: an incomplete contract keeps the window open; a complete
// one opens the real schedule window, forced; leaving again unchanged asks nothing.
TEST_P(FenetreCreditBail, FermetureEtEcheancier) {
  ASSERT_TRUE(Ouvert());
  TFormAsCreditBail f(tfCreditBail);
  Nouveau(f, "CB1");
  Reponses->Reponses = {mrYes};
  EXPECT_FALSE(f.PeutFermer());
  ASSERT_GE(Reponses->Messages.size(), 2u);
  EXPECT_EQ(Reponses->Messages[0], "Il n'y a pas d'échéancier pour ce crédit-bail.\rVoulez-vous en calculer un ?");

  f.EditJourEch->setText("1");
  Taper(f.EditDuree, "4");
  Taper(f.EditDateOrg, "01/01/2024");
  Taper(f.EditMtOrg, "900");
  Taper(f.EditRedevance, "1000");
  Taper(f.EditLoyer, "100");
  ASSERT_TRUE(f.Enregistrer());
  int lignes = -1;
  test::QuandModalDe<TFormAsCreditBailEcheancier>([&lignes](TFormAsCreditBailEcheancier& e) {
    lignes = e.DBGridEcheancier->rowCount();
    QTest::mouseClick(e.BitBtnFermer, Qt::LeftButton);
  });
  Reponses->Messages.clear();
  // "Il n'y a pas d'échéancier...": Yes; the rebuild question of the schedule window: Yes.
  Reponses->Reponses = {mrYes, mrYes};
  EXPECT_TRUE(f.PeutFermer());
  EXPECT_EQ(lignes, 4);
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM CB_ECHEANCIER WHERE CBE_NUMERO > 0", "DB_D_REVISION"),
            std::vector<std::string>{"4"});
  Reponses->Messages.clear();
  EXPECT_TRUE(f.PeutFermer());
  EXPECT_TRUE(Reponses->Messages.empty());
  // A changed rent: the question; No closes without a new schedule.
  Taper(f.EditLoyer, "150");
  Reponses->Reponses = {mrNo};
  EXPECT_TRUE(f.PeutFermer());
  ASSERT_EQ(Reponses->Messages.size(), 1u);
  EXPECT_EQ(Reponses->Messages[0],
            "Les caractéristiques du crédit-bail ont été modifiées. \rVoulez-vous recalculer l'échéancier ?");
}

// The navigator and "&Chercher..." move among the contracts of the window's type only; leaving one saves it
// and runs the leaving step: a contract that must be completed first stays shown.
TEST_P(FenetreCreditBail, NavigationEntreLesContrats) {
  ASSERT_TRUE(Ouvert());
  Rev("INSERT INTO CREDIT_BAIL (CB_CODE, CB_TYPE_FINANCEMENT, CB_OBJET, CB_DAA_ID, TVTS_CODE) VALUES ('CB0', 0, 'Four', -1, 0)");
  Rev("INSERT INTO CREDIT_BAIL (CB_CODE, CB_TYPE_FINANCEMENT, CB_OBJET, CB_DAA_ID, TVTS_CODE) VALUES ('LF0', 1, 'Copieur', -1, 0)");
  TFormAsCreditBail f(tfCreditBail);
  Nouveau(f, "CB1");
  EXPECT_FALSE(f.BitBtnRachat1->isVisibleTo(&f));
  EXPECT_FALSE(f.BitBtnRachat2->isVisibleTo(&f));
  f.EditObjet->setText("Camion");
  // No schedule: built now? Yes, but the contract is incomplete: it stays shown.
  Reponses->Reponses = {mrYes};
  QTest::mouseClick(f.Navigateur->Bouton(TDBNavigator::nbFirst), Qt::LeftButton);
  EXPECT_EQ(f.EditNumero->text(), "CB1");
  ASSERT_EQ(Reponses->Messages.size(), 2u);
  EXPECT_EQ(Reponses->Messages[0], "Il n'y a pas d'échéancier pour ce crédit-bail.\rVoulez-vous en calculer un ?");
  // Answered No, it is left, saved.
  Reponses->Reponses = {mrNo};
  QTest::mouseClick(f.Navigateur->Bouton(TDBNavigator::nbFirst), Qt::LeftButton);
  EXPECT_EQ(f.EditNumero->text(), "CB0");
  EXPECT_EQ(f.EditObjet->text(), "Four");
  EXPECT_EQ(Contrat("CB_OBJET"), (std::vector<std::string>{"Four", "Camion", "Copieur"}));
  // The chooser lists this type's contracts only.
  int lignes = 0;
  test::QuandModalDe<TFormChoixEnreg>([&lignes](TFormChoixEnreg& c) {
    lignes = c.DataSetGrille()->RecordCount();
    c.DataSetGrille()->Last();
    QTest::mouseClick(c.BitBtnOK, Qt::LeftButton);
  });
  Reponses->Reponses = {mrNo};
  QTest::mouseClick(f.BitBtnChercher, Qt::LeftButton);
  EXPECT_EQ(lignes, 2);
  EXPECT_EQ(f.EditNumero->text(), "CB1");
  EXPECT_EQ(f.EditObjet->text(), "Camion");
}

// The contract's document button ("RCRB"), shown when the store is allowed: the contract's criteria and account
// before its menu; a document linked, then one pasted from the store, stored at once; the link taken away after the
// question (kept on No); moving to another contract shows its own document.
TEST_P(FenetreCreditBail, DocumentDuContrat) {
  ASSERT_TRUE(Ouvert());
  {
    TFormAsCreditBail sans(tfCreditBail);
    EXPECT_FALSE(sans.BoutonGED->isVisibleTo(&sans));
  }
  Rev("INSERT INTO CREDIT_BAIL (CB_CODE, CB_TYPE_FINANCEMENT, CPT_CODE, CB_OBJET, CB_DAA_ID, TVTS_CODE) VALUES ('CB0', 0, '61220000', "
      "'Four', -1, 0)");
  Rev("INSERT INTO CREDIT_BAIL (CB_CODE, CB_TYPE_FINANCEMENT, CB_OBJET, CB_DAA_ID, TVTS_CODE) VALUES ('CB1', 0, 'Camion', 7, 0)");
  TServicesDocumentsGED ged;
  ged.Autorisee = [] { return true; };
  DefinirServicesDocumentsGED(ged);
  struct TRetour {
    ~TRetour() {
      DefinirServicesDocumentsGED({});
      KELPressePapier::DefinirTexte("");
    }
  } retour;
  TFormAsCreditBail f(tfCreditBail);
  ASSERT_TRUE(f.Preparer("CB0"));
  ASSERT_TRUE(f.BoutonGED->isVisibleTo(&f));
  EXPECT_EQ(f.BoutonGED->FctCode, "RCRB");
  EXPECT_EQ(f.BoutonGED->DaaId(), -1);
  f.BoutonGED->PopupMenuGEDPopup();
  EXPECT_EQ(f.BoutonGED->Criteres, FormaterCriteresGED("DAZ-CréditBail", "CB0"));
  EXPECT_EQ(f.BoutonGED->Compte, "61220000");
  f.BoutonGED->SurApresLierDoc(12);
  EXPECT_EQ(Contrat("CB_DAA_ID"), (std::vector<std::string>{"12", "7"}));
  KELPressePapier::DefinirTexte("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?><ZVXML><ACTION>COPIER"
                                "<RETOUR>OK</RETOUR><DAA_ID>8</DAA_ID></ACTION>");
  f.BoutonGED->PopupMenuGEDPopup();
  f.BoutonGED->MenuItemCollerDoc->trigger();
  EXPECT_EQ(Contrat("CB_DAA_ID"), (std::vector<std::string>{"8", "7"}));
  EXPECT_EQ(f.BoutonGED->DaaId(), 8);
  Reponses->Reponses = {mrNo, mrYes};
  f.BoutonGED->PopupMenuGEDPopup();
  f.BoutonGED->MenuItemSupprimerLien->trigger();
  EXPECT_EQ(Contrat("CB_DAA_ID"), (std::vector<std::string>{"8", "7"}));
  f.BoutonGED->MenuItemSupprimerLien->trigger();
  EXPECT_EQ(Contrat("CB_DAA_ID"), (std::vector<std::string>{"-1", "7"}));
  EXPECT_EQ(f.BoutonGED->DaaId(), -1);
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>(2, "Etes-vous sûr de vouloir supprimer ce lien ?")));
  Reponses->Reponses = {mrNo};
  QTest::mouseClick(f.Navigateur->Bouton(TDBNavigator::nbNext), Qt::LeftButton);
  ASSERT_EQ(f.EditNumero->text(), "CB1");
  EXPECT_EQ(f.BoutonGED->DaaId(), 7);
}

// The VAT rate chooser, with recoverable VAT only, and the other elements' cells: their "..." choosers and "."
// typing ",".
TEST_P(FenetreCreditBail, ChoixDuTauxDeTVA) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_LIB) VALUES ('T20', 20, 'Normal')");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_LIB) VALUES ('T55', 5.5, 'Réduit')");
  const auto choisirT55 = [] {
    test::QuandModalDe<TFormChoixEnreg>([](TFormChoixEnreg& c) {
      EXPECT_EQ(c.DataSetGrille()->RecordCount(), 2);
      EXPECT_TRUE(c.DataSetGrille()->Locate("TVA_CODE", {Variant(std::string("T55"))}, {}));
      QTest::mouseClick(c.BitBtnOK, Qt::LeftButton);
    });
  };
  TFormAsCreditBail f(tfCreditBail);
  Nouveau(f, "CB1");
  f.show();
  EXPECT_FALSE(f.BitBtnChoixTva->isEnabled());
  f.CheckBoxTvaRecup->click();
  ASSERT_TRUE(f.BitBtnChoixTva->isEnabled());
  choisirT55();
  QTest::mouseClick(f.BitBtnChoixTva, Qt::LeftButton);
  EXPECT_EQ(f.EditTauxTva->text(), "5,50");
  ASSERT_TRUE(f.Enregistrer());
  EXPECT_EQ(Contrat("CB_TX_TVA & '|' & CB_TVA_RECUP"), std::vector<std::string>{"5.5|1"});

  QTest::mouseClick(f.BitBtnAjouterElement, Qt::LeftButton);
  ASSERT_EQ(f.DBGridAutreElem->rowCount(), 1);
  // The editors closed are gone before the next one opens.
  const auto editer = [&f](int Colonne) {
    f.DBGridAutreElem->setCurrentCell(0, Colonne);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f.DBGridAutreElem->editItem(f.DBGridAutreElem->item(0, Colonne));
    return f.DBGridAutreElem->viewport()->findChild<QLineEdit*>("EditeurCellule");
  };
  ASSERT_NE(editer(TFormAsCreditBail::ceTauxTva), nullptr);
  auto* ellipse = f.DBGridAutreElem->viewport()->findChild<QToolButton*>("BoutonEllipse");
  ASSERT_NE(ellipse, nullptr);
  choisirT55();
  QTest::mouseClick(ellipse, Qt::LeftButton);
  EXPECT_EQ(f.DBGridAutreElem->item(0, TFormAsCreditBail::ceTauxTva)->text(), "5,50");
  QLineEdit* montant = editer(TFormAsCreditBail::ceMt1);
  ASSERT_NE(montant, nullptr);
  EXPECT_EQ(f.DBGridAutreElem->viewport()->findChildren<QLineEdit*>("EditeurCellule").size(), 1);
  montant->selectAll();
  QTest::keyClicks(montant, "12.5a");
  // The letter is filtered.
  EXPECT_EQ(montant->text(), "12,5");
  EXPECT_EQ(f.DBGridAutreElem->viewport()->findChild<QToolButton*>("BoutonEllipse"), nullptr);
  // Return commits the cell (a queued call of the grid's delegate).
  QTest::keyClick(montant, Qt::Key_Return);
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(f.DBGridAutreElem->item(0, TFormAsCreditBail::ceMt1)->text(), "12,5");
  // The account cell's chooser opens the chart; closed on no line, the cell stays as it was.
  KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM FONCTION WHERE FONC_CODE = 'CPLC'");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('CPLC')");
  ChargerSecuritesEnMemoire();
  ASSERT_NE(editer(TFormAsCreditBail::ceCompte), nullptr);
  ASSERT_EQ(f.DBGridAutreElem->viewport()->findChildren<QToolButton*>("BoutonEllipse").size(), 1);
  bool plan = false;
  test::QuandModalDe<TFormCompte>([&plan](TFormCompte& c) {
    plan = true;
    c.accept();
  });
  ellipse = f.DBGridAutreElem->viewport()->findChild<QToolButton*>("BoutonEllipse");
  ASSERT_NE(ellipse, nullptr);
  QTest::mouseClick(ellipse, Qt::LeftButton);
  EXPECT_TRUE(plan);
  EXPECT_EQ(f.DBGridAutreElem->item(0, TFormAsCreditBail::ceCompte)->text(), "");
}

KEL_INSTANCIER_MAGASINS(FenetreCreditBail);

}  // namespace
}  // namespace kel
