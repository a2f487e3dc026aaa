// The third party card, its bank dialog and add dialog, and the third party note frame, offscreen on a real
// dossier (firm "1", dossier "D1"): the card opened on an absent account making the account and the third
// party; a bank typed with its French identity, whose key, IBAN and default follow, to OK; the add dialog on a
// new supplier account and the refusal of a second third party on it; the French intra-community number; the
// note and the reminders of a customer account written by Valider, the reminders hidden for a supplier.
#include <QApplication>
#include <QComboBox>
#include <QTabBar>
#include <QFont>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include <memory>
#include <string>

#include "entries/engine/tests/DossierGenerateurTest.h"
#include "entries/windows/Tiers.h"
#include "entries/windows/qt/F_CreationBanque.h"
#include "entries/windows/qt/F_NoteTiers.h"
#include "entries/windows/qt/F_Tiers.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELChaine.h"
#include "dossier/context/NomsProgrammes.h"
#include "ui/qt/ChoixEnreg.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/ComparaisonImages.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class FicheTiers : public TDossierGenerateur {
protected:
  FicheTiers() {
    // The rights of the card: third parties, their banks, the copy to the common suppliers.
    for (const char* f : {"CTIM", "CTBQ", "TTIE"})
      Sql(Format("INSERT INTO FONCTION (FONC_CODE, FONC_LIB) VALUES (\"%s\", \"%s\")", f, f), "DB_C_COMMUN");
    ChargerSecuritesEnMemoire();
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
  }
  ~FicheTiers() override {
    test::RetirerFenetresQt();
    KELModal::ViderReponses();
  }
  // Runs Action on the modal window of class T once it is the one shown; it must be gone once Action ends.
  template <class T, class F>
  static void Quand(F Action) {
    test::QuandModalDe<T>(
        [Action](T& f) {
          Action(f);
          if (f.isVisible()) {
            ADD_FAILURE() << "fenêtre restée ouverte";
            f.done(mrCancel);
          }
        },
        [] { ADD_FAILURE() << "fenêtre attendue absente"; });
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
};

TEST_F(FicheTiers, OuverteSurUnCompteAbsent) {
  Quand<TFormTiers>([](TFormTiers& f) {
    EXPECT_EQ(f.DBEditCpt->text().toStdString(), "C500");
    EXPECT_EQ(f.DBEditRS->text().toStdString(), "Dupont");
    EXPECT_TRUE(f.GroupBoxRelances->isVisibleTo(&f));
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  TIdentiteTiers id;
  id.Compte = "C500";
  id.RaisonSociale = "Dupont";
  id.Postal = "75001";
  EXPECT_TRUE(OuvrirFicheTiers(id, tatDossier, 0).empty());
  EXPECT_EQ(Lignes("SELECT CPT_LIB, CPT_LETTRABLE FROM COMPTE WHERE CPT_CODE = \"C500\""), std::vector<std::string>{"Dupont|O"});
  EXPECT_EQ(Lignes("SELECT TIER_RS, TIER_POSTAL FROM TIERS WHERE CPT_CODE = \"C500\""), std::vector<std::string>{"Dupont|75001"});
}

TEST_F(FicheTiers, BanqueSaisieJusquAOK) {
  const int32_t code = Inserer("INSERT INTO TIERS (CPT_CODE, TIER_RS, BQE_CODE) VALUES (\"F001\", \"Fournisseur Un\", 0)");
  Quand<TFormTiers>([](TFormTiers& f) {
    f.Onglets->setCurrentIndex(1);
    Quand<TFormCreationBanque>([](TFormCreationBanque& b) {
      EXPECT_EQ(b.windowTitle().toStdString(), "Création de Banque");
      EXPECT_TRUE(b.DBRadioGroupTypReg->isVisible());
      EXPECT_FALSE(b.GroupBoxMandat->isVisible());
      QTest::keyClicks(b.DBEditBQE_LIB, "Principale");
      QTest::keyClicks(b.DBEditBQE_DOM, "agence centre");
      EXPECT_EQ(b.DBEditBQE_DOM->text().toStdString(), "AGENCE CENTRE");
      b.DBRadioGroupTypReg->findChildren<QRadioButton*>().at(1)->click();
      // Neither Bordereau nor another key: the bank details are typed whole.
      QTest::keyClicks(b.DBEditBQE_ETAB, "30006");
      QTest::keyClicks(b.DBEditBQE_GUICHET, "00001");
      QTest::keyClicks(b.DBEditBQE_CPT, "1234567890_1");
      EXPECT_EQ(b.StaticTextCleRIB1->text().toStdString(), "89");
      EXPECT_EQ(b.DBEditBQE_IBAN->text().toStdString(), "FR7630006000011234567890189");
      test::FixerApparence(b);
      EXPECT_TRUE(test::ConformeALaReference(b, "FormCreationBanque"));
      QTest::mouseClick(b.BitBtnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(f.BitBtnAjouterBqe->isVisible());
    ASSERT_TRUE(f.BitBtnAjouterBqe->isEnabled());
    QTest::mouseClick(f.BitBtnAjouterBqe, Qt::LeftButton);
    // The only bank is the default: its mark in the "Dft" column.
    const auto* dft = static_cast<QStyledItemDelegate*>(f.GrilleBanques->itemDelegateForColumn(1));
    ASSERT_NE(dft, nullptr);
    EXPECT_EQ(dft->displayText(f.GrilleBanques->model()->index(0, 1).data(), QLocale()).toStdString(), "✓");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  EXPECT_TRUE(OuvrirFicheTiersNumero(code, tatDossier).empty());
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{});
  const std::vector<std::string> banques =
      Lignes("SELECT BQE_CODE, BQE_LIB, BQE_DOM, BQE_REGL, BQE_ETAB, BQE_GUICHET, BQE_CPT, BQE_IBAN FROM BANQUE");
  ASSERT_EQ(banques.size(), 1u);
  EXPECT_EQ(banques[0].substr(banques[0].find('|')),
            "|Principale|AGENCE CENTRE|V|30006|00001|12345678901|FR7630006000011234567890189");
  // The only bank of the third party is its default.
  EXPECT_EQ(Lignes(Format("SELECT BQE_CODE FROM TIERS WHERE TIER_CODE = %d", code)),
            std::vector<std::string>{banques[0].substr(0, banques[0].find('|'))});
}

// The bank tab reads the banks again when shown: one added meanwhile by another window is listed.
TEST_F(FicheTiers, BanquesReluesALOngletBanque) {
  const int32_t code = Inserer("INSERT INTO TIERS (CPT_CODE, TIER_RS, BQE_CODE) VALUES (\"F002\", \"Fournisseur Deux\", 0)");
  Quand<TFormTiers>([&](TFormTiers& f) {
    EXPECT_EQ(f.GrilleBanques->model()->rowCount(), 0);
    Sql(Format("INSERT INTO BANQUE (TIER_CODE, BQE_LIB, BQE_REGL) VALUES (%d, \"Ajoutée ailleurs\", \"X\")", code));
    QTest::mouseClick(f.Onglets->tabBar(), Qt::LeftButton, {}, f.Onglets->tabBar()->tabRect(1).center());
    ASSERT_EQ(f.Onglets->currentIndex(), 1);
    ASSERT_EQ(f.GrilleBanques->model()->rowCount(), 1);
    EXPECT_EQ(f.GrilleBanques->model()->index(0, 0).data().toString().toStdString(), "Ajoutée ailleurs");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  EXPECT_TRUE(OuvrirFicheTiersNumero(code, tatDossier).empty());
}

// "Supprimer" on a bank: refused at "Etes-vous sûr ?", nothing goes; confirmed, the bank goes with the third
// party's default and the lines not validated yet that used it (their mode "R"), a validated line keeping it.
TEST_F(FicheTiers, BanqueSupprimeeApresConfirmation) {
  const int32_t code = Inserer("INSERT INTO TIERS (CPT_CODE, TIER_RS, BQE_CODE) VALUES (\"F001\", \"Fournisseur Un\", 0)");
  const int32_t banque = Inserer(Format("INSERT INTO BANQUE (TIER_CODE, BQE_LIB, BQE_REGL) VALUES (%d, \"Principale\", \"V\")", code));
  Sql(Format("UPDATE TIERS SET BQE_CODE = %d WHERE TIER_CODE = %d", banque, code));
  for (const int valide : {0, 1})
    Sql(Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, CPT_CODE, LE_VAL_ECR, LE_BQE_TIERS, LE_REGL) VALUES (1, \"F001\", %d, %d, "
               "\"V\")",
               valide, banque));
  Quand<TFormTiers>([this](TFormTiers& f) {
    f.Onglets->setCurrentIndex(1);
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(f.BitBtnSupprBqe, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(), "Etes-vous sûr ?");
    EXPECT_EQ(Lignes("SELECT COUNT(*) FROM BANQUE"), std::vector<std::string>{"1"});
    Reponses->Reponses = {mrYes};
    QTest::mouseClick(f.BitBtnSupprBqe, Qt::LeftButton);
    EXPECT_EQ(Lignes("SELECT COUNT(*) FROM BANQUE"), std::vector<std::string>{"0"});
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  EXPECT_TRUE(OuvrirFicheTiersNumero(code, tatDossier).empty());
  EXPECT_EQ(Lignes(Format("SELECT BQE_CODE FROM TIERS WHERE TIER_CODE = %d", code)), std::vector<std::string>{"0"});
  EXPECT_EQ(Lignes("SELECT LE_VAL_ECR, LE_BQE_TIERS, LE_REGL FROM LIGNE_ECRITURE ORDER BY LE_VAL_ECR"),
            (std::vector<std::string>{"0|0|R", Format("1|%d|V", banque)}));
}

// A customer's bank: a French IBAN typed first gives the bank identity; the mandate's reference without its
// signature date is refused at OK; the first debit marked done asks first, and a No leaves the box as it was.
TEST_F(FicheTiers, BanqueDUnClientParSonIBANEtSonMandat) {
  const int32_t code = Inserer("INSERT INTO TIERS (CPT_CODE, TIER_RS, BQE_CODE) VALUES (\"C001\", \"Client Un\", 0)");
  Quand<TFormTiers>([this](TFormTiers& f) {
    f.Onglets->setCurrentIndex(1);
    Quand<TFormCreationBanque>([this](TFormCreationBanque& b) {
      ASSERT_TRUE(QTest::qWaitForWindowActive(&b));
      EXPECT_FALSE(b.DBRadioGroupTypReg->isVisible());
      ASSERT_TRUE(b.GroupBoxMandat->isVisible());
      QTest::keyClicks(b.DBEditBQE_LIB, "Compte client");
      QTest::keyClicks(b.DBEditBQE_DOM, "Paris");
      b.DBEditBQE_IBAN->setFocus();
      QTest::keyClicks(b.DBEditBQE_IBAN, "FR7630006000011234567890189");
      // Leaving the IBAN: its editing finished as a focus loss ends it (a loaded machine may hand the activation
      // back to the card late, and an inactive window moves no focus), then the focus on the mandate.
      emit b.DBEditBQE_IBAN->editingFinished();
      b.DBEditBQE_RUM->setFocus();
      EXPECT_EQ(b.DBEditBQE_ETAB->text().toStdString() + "|" + b.DBEditBQE_GUICHET->text().toStdString() + "|" +
                    b.DBEditBQE_CPT->text().toStdString(),
                "30006|00001|12345678901");
      EXPECT_EQ(b.StaticTextCleRIB1->text().toStdString(), "89");
      QTest::keyClicks(b.DBEditBQE_RUM, "RUM-C001-001");
      QTest::mouseClick(b.BitBtnOK, Qt::LeftButton);
      EXPECT_TRUE(b.isVisible());
      EXPECT_EQ(Reponses->Messages.back(),
                "La date de signature du mandat SEPA doit-être renseignée car vous avez indiqué un RUM !");
      // The first debit: No keeps the box unchecked; Yes dates it today.
      Reponses->Reponses = {mrNo};
      b.CheckBoxFRSTEffect->click();
      EXPECT_EQ(Reponses->Messages.back(), "Etes-vous sûr d'avoir déjà généré un 1er prélévement SEPA pour ce client ?");
      EXPECT_FALSE(b.CheckBoxFRSTEffect->isChecked());
      b.CheckBoxFRSTEffect->click();
      EXPECT_TRUE(b.CheckBoxFRSTEffect->isChecked());
      EXPECT_NE(b.CheckBoxFRSTEffect->text().toStdString().find(DateToStr(static_cast<TDateTime>(static_cast<int64_t>(Now())))), std::string::npos);
      b.DBEditDateBQE_DATE_RUM->setFocus();
      QTest::keyClick(b.DBEditDateBQE_DATE_RUM, Qt::Key_Home);
      QTest::keyClicks(b.DBEditDateBQE_DATE_RUM, "15032024");
      QTest::mouseClick(b.BitBtnOK, Qt::LeftButton);
      EXPECT_FALSE(b.isVisible()) << Reponses->Messages.back();
    });
    QTest::mouseClick(f.BitBtnAjouterBqe, Qt::LeftButton);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  EXPECT_TRUE(OuvrirFicheTiersNumero(code, tatDossier).empty());
  EXPECT_EQ(Lignes("SELECT BQE_LIB, BQE_ETAB, BQE_GUICHET, BQE_CPT, BQE_IBAN, BQE_RUM, BQE_DATE_RUM FROM BANQUE"),
            std::vector<std::string>{"Compte client|30006|00001|12345678901|FR7630006000011234567890189|RUM-C001-001|15/03/2024"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM BANQUE WHERE INT(BQE_DATE_FRST) = INT(NOW())"), std::vector<std::string>{"1"});
}

// The dossier's RUM mask, kept in its PARAMETRE table, offers "Générer la RUM" in dossier access: the counter
// follows the highest reference of that form (another customer's 001 and 007 give 008), the button then
// disabled. The street and the town take 32 characters.
TEST_F(FicheTiers, RUMGenereeDuMasqueDuDossierEtAdresseLongue) {
  if (Lignes("SELECT COUNT(*) FROM PARAMETRE") == std::vector<std::string>{"0"}) Sql("INSERT INTO PARAMETRE (PAR_MASQUE_RUM) VALUES (\"\")");
  Sql("UPDATE PARAMETRE SET PAR_MASQUE_RUM = \" [CPT]-[DATE]- \"");
  const std::string prefixe = "C001-" + FormatDateTime("yyyymmdd", Now()) + "-";
  const int32_t autre = Inserer("INSERT INTO TIERS (CPT_CODE, TIER_RS, BQE_CODE) VALUES (\"C001\", \"Client Un\", 0)");
  for (const char* n : {"001", "007", "07"})
    Sql(Format("INSERT INTO BANQUE (TIER_CODE, BQE_LIB, BQE_RUM) VALUES (%d, \"B%s\", \"%s%s\")", autre, n, prefixe, n));
  const int32_t code = Inserer("INSERT INTO TIERS (CPT_CODE, TIER_RS, BQE_CODE) VALUES (\"C001\", \"Client Deux\", 0)");
  const std::string voie(32, 'V'), ville(32, 'B');
  Quand<TFormTiers>([&](TFormTiers& f) {
    f.Onglets->setCurrentIndex(1);
    Quand<TFormCreationBanque>([&](TFormCreationBanque& b) {
      ASSERT_TRUE(QTest::qWaitForWindowActive(&b));
      ASSERT_TRUE(b.XPBitBtnGenRUM->isVisible());
      EXPECT_TRUE(b.LabelAideRUM->isVisible());
      ASSERT_TRUE(b.XPBitBtnGenRUM->isEnabled());
      QTest::mouseClick(b.XPBitBtnGenRUM, Qt::LeftButton);
      EXPECT_EQ(b.DBEditBQE_RUM->text().toStdString(), prefixe + "008");
      EXPECT_FALSE(b.XPBitBtnGenRUM->isEnabled());
      EXPECT_TRUE(test::AttendreFocus(b.DBEditDateBQE_DATE_RUM));
      QTest::keyClick(b.DBEditDateBQE_DATE_RUM, Qt::Key_Home);
      QTest::keyClicks(b.DBEditDateBQE_DATE_RUM, "15032024");
      b.DBEditBQE_LIB->setFocus();
      QTest::keyClicks(b.DBEditBQE_LIB, "Compte client");
      QTest::keyClicks(b.DBEditBQE_DOM, "Paris");
      QTest::keyClicks(b.DBEditBQE_IBAN, "FR7630006000011234567890189");
      QTest::keyClicks(b.DBEditBQE_NAT_VOIE, QString::fromStdString(voie + "X"));
      QTest::keyClicks(b.DBEditBQE_BUREAU, QString::fromStdString(ville + "X"));
      QTest::mouseClick(b.BitBtnOK, Qt::LeftButton);
      EXPECT_FALSE(b.isVisible()) << Reponses->Messages.back();
    });
    QTest::mouseClick(f.BitBtnAjouterBqe, Qt::LeftButton);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  EXPECT_TRUE(OuvrirFicheTiersNumero(code, tatDossier).empty());
  EXPECT_EQ(Lignes(Format("SELECT BQE_RUM, BQE_DATE_RUM, BQE_NAT_VOIE, BQE_BUREAU FROM BANQUE WHERE TIER_CODE = %d", code)),
            std::vector<std::string>{prefixe + "008|15/03/2024|" + voie + "|" + ville});
  // Opened again: the saved reference is shown and the button stays disabled until the reference is emptied;
  // "Annuler" changes nothing. Without a mask the button is not offered.
  const auto modifier = [&](const std::function<void(TFormCreationBanque&)>& Dialogue) {
    Quand<TFormTiers>([&](TFormTiers& f) {
      f.Onglets->setCurrentIndex(1);
      Quand<TFormCreationBanque>([&](TFormCreationBanque& b) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&b));
        Dialogue(b);
        QTest::mouseClick(b.BitBtnAnnuler, Qt::LeftButton);
      });
      QTest::mouseClick(f.BitBtnModifierBqe, Qt::LeftButton);
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    });
    EXPECT_TRUE(OuvrirFicheTiersNumero(code, tatDossier).empty());
  };
  modifier([&](TFormCreationBanque& b) {
    EXPECT_EQ(b.DBEditBQE_RUM->text().toStdString(), prefixe + "008");
    ASSERT_TRUE(b.XPBitBtnGenRUM->isVisible());
    EXPECT_FALSE(b.XPBitBtnGenRUM->isEnabled());
    b.DBEditBQE_RUM->setFocus();
    QTest::keyClick(b.DBEditBQE_RUM, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(b.DBEditBQE_RUM, Qt::Key_Delete);
    EXPECT_TRUE(b.XPBitBtnGenRUM->isEnabled());
  });
  EXPECT_EQ(Lignes(Format("SELECT BQE_RUM FROM BANQUE WHERE TIER_CODE = %d", code)), std::vector<std::string>{prefixe + "008"});
  Sql("UPDATE PARAMETRE SET PAR_MASQUE_RUM = \"\"");
  modifier([](TFormCreationBanque& b) {
    EXPECT_FALSE(b.XPBitBtnGenRUM->isVisible());
    EXPECT_FALSE(b.LabelAideRUM->isVisible());
  });
}

TEST_F(FicheTiers, AjoutSurUnCompteNeufEtSecondTiersRefuse) {
  Quand<TFormTiers>([this](TFormTiers& f) {
    EXPECT_EQ(f.ListeDernierAjout.size(), 1u);
    EXPECT_EQ(f.DBEditCpt->text().toStdString(), "F200");
    // A second third party on a supplier account is refused.
    Quand<TFormCompteTiers>([this](TFormCompteTiers& a) {
      a.EditCompte->SetTexte("F200");
      a.EditLibelle->setText("Autre");
      QTest::mouseClick(a.BitBtnOk, Qt::LeftButton);
      EXPECT_EQ(Reponses->Messages.back(), "Il n'est pas possible de créer deux Tiers sur un même compte fournisseur !");
      QTest::mouseClick(a.BitBtnAnnuler, Qt::LeftButton);
    });
    QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
    EXPECT_EQ(f.ListeDernierAjout.size(), 1u);
    // A French intra-community number: FR, the key padded, the SIREN.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.DBEditSIREN->setFocus();
    QTest::keyClicks(f.DBEditSIREN, "123456789");
    f.EditCEE->setFocus();
    QTest::keyClicks(f.EditCEE, "5");
    f.TableTIERS().Post();
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  Quand<TFormCompteTiers>([](TFormCompteTiers& a) {
    QTest::keyClicks(a.EditLibelle, "Nouveau");
    QTest::mouseClick(a.BitBtnOk, Qt::LeftButton);
    EXPECT_TRUE(a.isVisible());
    a.EditCompte->SetTexte("F200");
    QTest::mouseClick(a.BitBtnOk, Qt::LeftButton);
  });
  TFormTiers fiche;
  EXPECT_TRUE(fiche.AfficherFeuille(0, true, true, tatDossier));
  EXPECT_EQ(Reponses->Messages.front(), "Un champ n'est pas renseigné !");
  EXPECT_EQ(Lignes("SELECT CPT_CATEG, CPT_LIB FROM COMPTE WHERE CPT_CODE = \"F200\""), std::vector<std::string>{"F|Nouveau"});
  EXPECT_EQ(Lignes("SELECT TIER_RS, TIER_CEE FROM TIERS WHERE CPT_CODE = \"F200\""),
            std::vector<std::string>{"Nouveau|FR5 123456789"});
  // A code that does not exist opens nothing.
  TFormTiers absent;
  EXPECT_FALSE(absent.AfficherFeuille(999, false, false, tatDossier));
  EXPECT_EQ(Reponses->Messages.back(), "Le tiers n'existe pas !");
}

// In an income-and-expense dossier: an expense account there without the DAS2 flag is refused, one that is
// not there is made with the flag and carries the new third party.
TEST_F(FicheTiers, AjoutSurUnCompteDeDepensesRecettes) {
  TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
  parametre.Edit();
  parametre.FieldByName("PAR_DEPENSES_RECETTES").SetAsBoolean(true);
  parametre.Post();
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_DAS2) VALUES (\"6222\", \"Commissions\", \"G\", FALSE, FALSE)");
  Quand<TFormTiers>([](TFormTiers& f) {
    EXPECT_EQ(f.DBEditCpt->text().toStdString(), "6226");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  Quand<TFormCompteTiers>([this](TFormCompteTiers& a) {
    a.EditCompte->SetTexte("6222");
    a.EditLibelle->setText("Agent");
    QTest::mouseClick(a.BitBtnOk, Qt::LeftButton);
    EXPECT_TRUE(a.isVisible());
    EXPECT_EQ(Reponses->Messages.back(),
              "Ce compte n'est pas paramétré pour la DAS2.\r\nVeuillez aller dans le plan comptable pour activer l'option !");
    a.EditCompte->SetTexte("6226");
    a.EditLibelle->setText("Honoraires Martin");
    QTest::mouseClick(a.BitBtnOk, Qt::LeftButton);
  });
  TFormTiers fiche;
  EXPECT_TRUE(fiche.AfficherFeuille(0, true, true, tatDossier));
  EXPECT_EQ(Lignes("SELECT CPT_LIB, CPT_DAS2 FROM COMPTE WHERE CPT_CODE = \"6226\""), std::vector<std::string>{"Honoraires Martin|True"});
  EXPECT_EQ(Lignes("SELECT TIER_RS FROM TIERS WHERE CPT_CODE = \"6226\""), std::vector<std::string>{"Honoraires Martin"});
  EXPECT_TRUE(Lignes("SELECT TIER_RS FROM TIERS WHERE CPT_CODE = \"6222\"").empty());
}

// The approval box: switched twice before closing, nothing is asked; switched once, the question at closing
// answered Yes approves the supplier's open line, and switched back, the approval goes.
TEST_F(FicheTiers, ApprobationAutomatiqueAppliqueeALaFermeture) {
  TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
  parametre.Edit();
  parametre.FieldByName("PAR_GESTION_BAP_BAE").SetAsBoolean(true);
  parametre.FieldByName("PAR_ECH").SetAsString("N");
  parametre.Post();
  const int32_t code = Inserer("INSERT INTO TIERS (CPT_CODE, TIER_RS, BQE_CODE) VALUES (\"F001\", \"Fournisseur Un\", 0)");
  std::unique_ptr<TGenererEcriture> g = Generateur();
  Achat(*g, 2024, 3, 10);
  const auto approbations = [] {
    return Lignes("SELECT COUNT(*) FROM BAP_BAE INNER JOIN LIGNE_ECRITURE ON BAP_BAE.LE_CODE = LIGNE_ECRITURE.LE_CODE "
                  "WHERE LIGNE_ECRITURE.CPT_CODE = \"F001\" AND BAP_BAE.BAP_BAE_AUTOMATIQUE <> 0");
  };
  const auto basculer = [code](int Fois) {
    Quand<TFormTiers>([Fois](TFormTiers& f) {
      ASSERT_TRUE(f.BAPBAEAutomatiqueDBCheckbox->isVisibleTo(&f));
      EXPECT_EQ(f.BAPBAEAutomatiqueDBCheckbox->text().toStdString(), "Bon à payer automatique");
      for (int i = 0; i < Fois; ++i) f.BAPBAEAutomatiqueDBCheckbox->click();
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    });
    TFormTiers fiche;
    EXPECT_TRUE(fiche.AfficherFeuille(code, false, false, tatDossier));
  };
  basculer(2);
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  EXPECT_EQ(approbations(), std::vector<std::string>{"0"});
  basculer(1);
  ASSERT_FALSE(Reponses->Messages.empty());
  EXPECT_EQ(Reponses->Messages.back(), QuestionBAPAuto("F001", true));
  EXPECT_EQ(Lignes(Format("SELECT TIER_BAP_BAE_AUTO FROM TIERS WHERE TIER_CODE = %d", code)), std::vector<std::string>{"True"});
  EXPECT_EQ(approbations(), std::vector<std::string>{"1"});
  basculer(1);
  EXPECT_EQ(Reponses->Messages.back(), QuestionBAPAuto("F001", false));
  EXPECT_EQ(approbations(), std::vector<std::string>{"0"});
}

// The mail program the card hands its message to.
class TMessagerieTiers : public IMessagerie {
public:
  bool ClientSuiteDisponible() override { return false; }
  bool EnvoyerParClientSuite(const std::string&, const std::string&, const std::string&, const std::vector<std::string>&) override {
    return false;
  }
  bool EnvoyerParClientBureau(const std::string& Adresse, const std::string& Sujet, const std::string&,
                              const std::vector<std::string>&) override {
    Recus.push_back(Adresse + "|" + Sujet);
    return true;
  }
  std::vector<std::string> Recus;
};

// Moving from a DAS2-only card to another shows again what the first hid; the reminder type, a foreign
// intra-community number switched to the French form, the country chosen then taken away by Backspace, the
// message sent to the third party's address, and the navigator with the management buttons.
TEST_F(FicheTiers, AffichageSelonLeTiersCourant) {
  Sql("INSERT INTO EDI_PAYS (EDI_CODE, EDI_LIB) VALUES (\"BE\", \"Belgique\")", "DB_C_COMMUN");
  Inserer("INSERT INTO TIERS (CPT_CODE, TIER_RS, BQE_CODE) VALUES (\"6226\", \"Honoraires\", 0)");
  const int32_t client = Inserer("INSERT INTO TIERS (CPT_CODE, TIER_RS, BQE_CODE, TIER_CEE, TIER_TYPE_REL, TIER_SIREN, "
                                 "TIER_ADR_EMAIL) VALUES (\"C001\", \"Client Un\", 0, \"BE0123456789\", \"M\", \"123456789\", "
                                 "\"client@exemple.fr\")");
  auto messagerie = std::make_shared<TMessagerieTiers>();
  DefinirMessagerie(messagerie);
  Quand<TFormTiers>([&](TFormTiers& f) {
    EXPECT_TRUE(f.Navigateur->isVisibleTo(&f));
    ASSERT_EQ(f.DBEditCpt->text().toStdString(), "6226");
    EXPECT_FALSE(f.DBEditFRP->isVisibleTo(&f));
    EXPECT_FALSE(f.FrameReconnaissance->isVisibleTo(&f));
    f.TableTIERS().Next();
    ASSERT_EQ(f.DBEditCpt->text().toStdString(), "C001");
    for (QWidget* w : std::initializer_list<QWidget*>{f.DBEditFRP, f.DBEditAPE, f.DBEditCDI, f.DBEditZONEOCR, f.RadioCEEFrance,
                                                      f.FrameReconnaissance})
      EXPECT_TRUE(w->isVisibleTo(&f)) << w->objectName().toStdString();
    EXPECT_EQ(f.DBComboBoxTypeRelance->currentText().toStdString(), "Mail");
    EXPECT_TRUE(f.RadioCEEAutres->isChecked());
    EXPECT_TRUE(f.DBEditCEE->isVisibleTo(&f));
    f.RadioCEEFrance->click();
    EXPECT_TRUE(f.RadioCEEFrance->isChecked());
    EXPECT_TRUE(f.EditCEE->isVisibleTo(&f));
    EXPECT_FALSE(f.DBEditCEE->isVisibleTo(&f));
    // The key shown is characters 3 and 4 of the number, typed over.
    EXPECT_EQ(f.EditCEE->text().toStdString(), "01");
    f.EditCEE->setFocus();
    f.EditCEE->selectAll();
    QTest::keyClicks(f.EditCEE, "ab");
    EXPECT_EQ(f.EditCEE->text().toStdString(), "AB");
    f.TableTIERS().Post();
    test::QuandModalDe<TFormChoixEnreg>([](TFormChoixEnreg& c) {
      c.DBGrid->DataSet()->First();
      c.CliquerOK();
    });
    f.BitBtnPaysAdresse->click();
    EXPECT_EQ(f.LabelPays->text().toStdString(), "Belgique");
    f.TableTIERS().Post();
    EXPECT_EQ(Lignes(Format("SELECT TIER_PAYS, TIER_CEE FROM TIERS WHERE TIER_CODE = %d", client)),
              std::vector<std::string>{"BE|FRAB123456789"});
    f.EditPays->setFocus();
    QTest::keyClick(f.EditPays, Qt::Key_Backspace);
    EXPECT_EQ(Lignes(Format("SELECT TIER_PAYS FROM TIERS WHERE TIER_CODE = %d", client)), std::vector<std::string>{""});
    EXPECT_TRUE(f.LabelPays->text().isEmpty());
    ASSERT_TRUE(f.BitBtnEnvoiMail->isEnabled());
    f.BitBtnEnvoiMail->click();
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  TFormTiers fiche;
  EXPECT_TRUE(fiche.AfficherFeuille(0, true, false, tatDossier));
  DefinirMessagerie(nullptr);
  EXPECT_EQ(messagerie->Recus, std::vector<std::string>{"client@exemple.fr|Envoi d'un message"});
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{});
}

TEST_F(FicheTiers, NoteEtRelancesDuTiers) {
  TFrameNoteTiers cadre;
  cadre.SetCptCode("C001");
  cadre.Connecter(true);
  ASSERT_TRUE(cadre.Connecte());
  EXPECT_TRUE(cadre.GrilleRelances->isVisibleTo(&cadre));
  EXPECT_FALSE(cadre.Valider());
  cadre.Memo->setPlainText(QString::fromUtf8("Client à relancer \"vite\""));
  TMemTable& r = cadre.Relances();
  r.Append();
  r.FieldByName("NT_DATE").SetAsDateTime(EncodeDate(2024, 5, 2));
  r.FieldByName("NT_TYPE").SetAsString("RELANCE PAR E-MAIL");
  r.FieldByName("NT_NIVEAU").SetAsInteger(1);
  r.FieldByName("NT_MONTANT").SetAsCurrency(Euros(120));
  r.Post();
  EXPECT_EQ(r.FieldByName("NT_DELAI").AsString(), "Sans délai");
  EXPECT_EQ(r.FieldByName("NT_TYPE_IMG").AsString(), "E");
  // A row without level is refused; nothing of it is kept.
  r.Append();
  r.FieldByName("NT_DATE").SetAsDateTime(EncodeDate(2024, 6, 2));
  r.FieldByName("NT_TYPE").SetAsString("Relance par courrier");
  EXPECT_ANY_THROW(r.Post());
  EXPECT_EQ(Reponses->Messages.back(), "Le niveau de relance doit être renseigné !");
  r.Cancel();
  EXPECT_TRUE(cadre.Valider());
  EXPECT_EQ(Lignes("SELECT NC_TYP, NC_EXE, NC_NOTE FROM NOTES_COMPTE WHERE CPT_CODE = \"C001\""),
            std::vector<std::string>{"3|0|Client à relancer \"vite\""});
  EXPECT_EQ(Lignes("SELECT NT_TYPE, NT_NIVEAU, NT_DELAI, NT_MONTANT FROM NOTES_TIERS WHERE CPT_CODE = \"C001\""),
            std::vector<std::string>{"RELANCE PAR E-MAIL|1|Sans délai|120"});
  // Another account validates the note first: emptied, the note goes.
  cadre.Memo->clear();
  cadre.SetCptCode("F001");
  EXPECT_TRUE(Lignes("SELECT NC_CODE FROM NOTES_COMPTE WHERE CPT_CODE = \"C001\"").empty());
  EXPECT_TRUE(cadre.Connecte());
  EXPECT_FALSE(cadre.GrilleRelances->isVisibleTo(&cadre));
  cadre.SetCptCode("INCONNU");
  EXPECT_FALSE(cadre.Connecte());
  EXPECT_TRUE(cadre.Memo->isReadOnly());
}

// The reminder grid as typed: the kind and the level chosen from their lists, the amount typed with a point
// stored as 12,5, the delay taking digits only; a date changed moves the deadline with it.
TEST_F(FicheTiers, RelancesSaisiesDansLaGrille) {
  TFrameNoteTiers cadre;
  cadre.SetCptCode("C001");
  cadre.Connecter(true);
  cadre.show();
  cadre.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&cadre));
  TMemTable& r = cadre.Relances();
  cadre.AjouterLigne();
  r.FieldByName("NT_DATE").SetAsDateTime(EncodeDate(2024, 5, 2));
  EXPECT_EQ(r.FieldByName("NT_DATE_JUSQUAU").AsDateTime(), EncodeDate(2024, 5, 2));
  TDBGrid& g = *cadre.GrilleRelances;
  const auto editer = [&g](int Colonne) {
    const QModelIndex i = g.Modele()->index(0, Colonne);
    g.setCurrentIndex(i);
    g.edit(i);
    return QApplication::focusWidget();
  };
  // Enter commits on the next turn of the event loop.
  const auto valider = [](QWidget* Editeur) {
    QTest::keyClick(Editeur, Qt::Key_Return);
    QApplication::processEvents();
  };
  auto* type = qobject_cast<QComboBox*>(editer(2));
  ASSERT_NE(type, nullptr);
  ASSERT_EQ(type->count(), 3);
  EXPECT_EQ(type->itemText(0).toStdString(), "Relance par e-mail");
  type->setCurrentIndex(2);
  valider(type);
  auto* niveau = qobject_cast<QComboBox*>(editer(3));
  ASSERT_NE(niveau, nullptr);
  EXPECT_EQ(niveau->count(), 9);
  niveau->setCurrentIndex(1);
  valider(niveau);
  auto* montant = qobject_cast<QLineEdit*>(editer(6));
  ASSERT_NE(montant, nullptr);
  montant->selectAll();
  QTest::keyClicks(montant, "12.5");
  EXPECT_EQ(montant->text().toStdString(), "12,5");
  valider(montant);
  auto* delai = qobject_cast<QLineEdit*>(editer(5));
  ASSERT_NE(delai, nullptr);
  QTest::keyClicks(delai, "1x5");
  EXPECT_EQ(delai->text().toStdString(), "15");
  valider(delai);
  r.Post();
  EXPECT_EQ(r.FieldByName("NT_TYPE").AsString() + "|" + r.FieldByName("NT_NIVEAU").AsString() + "|" + r.FieldByName("NT_DELAI").AsString(),
            "Relance par courrier|2|15");
  EXPECT_EQ(r.FieldByName("NT_MONTANT").AsCurrency(), Currency::DepuisDouble(12.5));
  r.Edit();
  r.FieldByName("NT_DATE").SetAsDateTime(EncodeDate(2024, 6, 3));
  r.Post();
  EXPECT_EQ(r.FieldByName("NT_DATE_JUSQUAU").AsDateTime(), EncodeDate(2024, 6, 3));
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
}

// A click on the date titles sorts the reminders: the mark turns over, the title goes bold, the other loses both.
// A letter kept in the document store shows the document icon in the firm's own dossier only.
TEST_F(FicheTiers, RelancesTrieesEtLettreStockee) {
  Sql("INSERT INTO NOTES_TIERS (NT_DATE, NT_TYPE, NT_NIVEAU, NT_DATE_JUSQUAU, NT_DELAI, NT_MONTANT, DAA_ID, CPT_CODE) VALUES "
      "(DATESERIAL(2024, 1, 10), \"Relance par courrier\", 1, DATESERIAL(2024, 3, 1), \"10\", 50, 7, \"C001\")");
  Sql("INSERT INTO NOTES_TIERS (NT_DATE, NT_TYPE, NT_NIVEAU, NT_DATE_JUSQUAU, NT_DELAI, NT_MONTANT, DAA_ID, CPT_CODE) VALUES "
      "(DATESERIAL(2024, 2, 10), \"Relance par e-mail\", 2, DATESERIAL(2024, 2, 10), \"10\", 60, 0, \"C001\")");
  TFrameNoteTiers cadre;
  cadre.SetCptCode("C001");
  cadre.Connecter(true);
  cadre.resize(700, 300);
  cadre.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&cadre));
  TDBGrid& g = *cadre.GrilleRelances;
  const auto titre = [&g](int C) { return g.model()->headerData(C, Qt::Horizontal).toString().toStdString(); };
  const auto gras = [&g](int C) { return g.model()->headerData(C, Qt::Horizontal, Qt::FontRole).value<QFont>().bold(); };
  const auto premiereDate = [&] { return g.model()->index(0, 0).data().toString().toStdString(); };
  const QPoint titreDate(g.horizontalHeader()->sectionViewportPosition(0) + 5, 5);
  QTest::mouseClick(g.horizontalHeader()->viewport(), Qt::LeftButton, {}, titreDate);
  EXPECT_EQ(titre(0), "Date de relance<");
  EXPECT_TRUE(gras(0));
  EXPECT_EQ(premiereDate(), "10/02/2024");
  QTest::mouseClick(g.horizontalHeader()->viewport(), Qt::LeftButton, {}, titreDate);
  EXPECT_EQ(titre(0), "Date de relance>");
  EXPECT_EQ(premiereDate(), "10/01/2024");
  QTest::mouseClick(g.horizontalHeader()->viewport(), Qt::LeftButton, {},
                    QPoint(g.horizontalHeader()->sectionViewportPosition(4) + 5, 5));
  EXPECT_EQ(titre(4), "Relance jusqu'au >");
  EXPECT_TRUE(gras(4));
  EXPECT_EQ(titre(0), "Date de relance");
  EXPECT_FALSE(gras(0));
  EXPECT_EQ(premiereDate(), "10/02/2024");
  // The letter is the second row now: its icon is drawn over the kind, 15 pixels from the cell's right edge, in
  // the firm's own dossier only; the e-mail row never has one.
  const QRect lettre = g.visualRect(g.model()->index(1, 2)), courriel = g.visualRect(g.model()->index(0, 2));
  const auto encre = [&g](const QRect& R) {
    g.viewport()->repaint();
    const QImage image = g.viewport()->grab().toImage();
    int n = 0;
    for (int x = R.right() - 15; x < R.right(); ++x)
      for (int y = R.top() + 1; y < R.bottom(); ++y) n += qGray(image.pixel(x, y)) < 200;
    return n;
  };
  EXPECT_FALSE(cadre.LettreStockee(1));
  const int lettreAilleurs = encre(lettre), courrielAilleurs = encre(courriel);
  ParametreCabinet("CAB_DOS_CODE", Variant(CodeDossierEnCours()));
  EXPECT_FALSE(cadre.LettreStockee(0));
  EXPECT_TRUE(cadre.LettreStockee(1));
  EXPECT_GT(encre(lettre), lettreAilleurs);
  EXPECT_EQ(encre(courriel), courrielAilleurs);
}

// Keys on the reminder lists: a digit picks that level, any other character "Ne pas relancer", stored at once and
// hiding the threshold and the type until a level is chosen again; the type takes no typed character.
TEST_F(FicheTiers, TouchesDesListesDeRelance) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_NIV_REL, CPT_SEUIL_REL) VALUES "
      "(\"C003\", \"Client Trois\", \"C\", FALSE, 2, 150)");
  const int32_t code =
      Inserer("INSERT INTO TIERS (CPT_CODE, TIER_RS, BQE_CODE, TIER_TYPE_REL) VALUES (\"C003\", \"Client Trois\", 0, \"M\")");
  Quand<TFormTiers>([](TFormTiers& f) {
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    ASSERT_EQ(f.ComboBoxNivRelance->currentText().toStdString(), "2");
    f.ComboBoxNivRelance->setFocus();
    QTest::keyClick(f.ComboBoxNivRelance, Qt::Key_3);
    EXPECT_EQ(Lignes("SELECT CPT_NIV_REL FROM COMPTE WHERE CPT_CODE = \"C003\""), std::vector<std::string>{"3"});
    QTest::keyClick(f.ComboBoxNivRelance, Qt::Key_X);
    EXPECT_EQ(f.ComboBoxNivRelance->currentText().toStdString(), "Ne pas relancer");
    EXPECT_EQ(Lignes("SELECT CPT_NIV_REL, CPT_SEUIL_REL FROM COMPTE WHERE CPT_CODE = \"C003\""),
              std::vector<std::string>{"10|0"});
    EXPECT_FALSE(f.DBComboBoxTypeRelance->isVisibleTo(&f));
    EXPECT_FALSE(f.EditMonnaieCPT_SEUIL_REL->isVisibleTo(&f));
    QTest::keyClick(f.ComboBoxNivRelance, Qt::Key_Home);
    EXPECT_EQ(Lignes("SELECT CPT_NIV_REL FROM COMPTE WHERE CPT_CODE = \"C003\""), std::vector<std::string>{"1"});
    ASSERT_TRUE(f.DBComboBoxTypeRelance->isVisibleTo(&f));
    f.DBComboBoxTypeRelance->setFocus();
    QTest::keyClick(f.DBComboBoxTypeRelance, Qt::Key_C);
    EXPECT_EQ(f.DBComboBoxTypeRelance->currentText().toStdString(), "Mail");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  TFormTiers fiche;
  EXPECT_TRUE(fiche.AfficherFeuille(code, false, false, tatDossier));
  EXPECT_EQ(Lignes(Format("SELECT TIER_TYPE_REL FROM TIERS WHERE TIER_CODE = %d", code)), std::vector<std::string>{"M"});
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{});
}

// The account's reminders: "Ne pas relancer" read back hides the threshold and the type; a date typed wrong is
// refused on leaving it and at closing (the card stays, the stored date kept), typed right it is stored.
TEST_F(FicheTiers, RelancesDuCompteEtDateRefusee) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_NIV_REL, CPT_SEUIL_REL, CPT_DATE_REL) VALUES "
      "(\"C002\", \"Client Deux\", \"C\", FALSE, 10, 0, DATESERIAL(2024, 3, 15))");
  const int32_t code = Inserer("INSERT INTO TIERS (CPT_CODE, TIER_RS, BQE_CODE) VALUES (\"C002\", \"Client Deux\", 0)");
  Quand<TFormTiers>([this](TFormTiers& f) {
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.ComboBoxNivRelance->currentText().toStdString(), "Ne pas relancer");
    EXPECT_FALSE(f.EditMonnaieCPT_SEUIL_REL->isVisibleTo(&f));
    EXPECT_FALSE(f.DBComboBoxTypeRelance->isVisibleTo(&f));
    EXPECT_TRUE(f.CheckBoxDateRelance->isChecked());
    f.MaskEditDateRelance->setFocus();
    f.MaskEditDateRelance->selectAll();
    QTest::keyClicks(f.MaskEditDateRelance, "31022024");
    f.DBEditRS->setFocus();
    ASSERT_FALSE(Reponses->Messages.empty());
    EXPECT_EQ(Reponses->Messages.back(), "La date saisie n'est pas valide.");
    Reponses->Messages.clear();
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    ASSERT_FALSE(Reponses->Messages.empty());
    EXPECT_EQ(Reponses->Messages.back(), "La date saisie n'est pas valide.");
    EXPECT_EQ(Lignes("SELECT CPT_DATE_REL FROM COMPTE WHERE CPT_CODE = \"C002\""), std::vector<std::string>{"15/03/2024"});
    f.MaskEditDateRelance->setFocus();
    f.MaskEditDateRelance->selectAll();
    QTest::keyClicks(f.MaskEditDateRelance, "01042024");
    f.DBEditRS->setFocus();
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  TFormTiers fiche;
  EXPECT_TRUE(fiche.AfficherFeuille(code, false, false, tatDossier));
  EXPECT_EQ(Lignes("SELECT CPT_NIV_REL, CPT_SEUIL_REL, CPT_DATE_REL FROM COMPTE WHERE CPT_CODE = \"C002\""),
            std::vector<std::string>{"10|0|01/04/2024"});
}

// The reminder threshold typed alone, the third party's own row left as it was, is stored in its account when the
// card closes; closed again untouched, or with only the name changed, the account is not written (its threshold beyond
// the cents kept).
TEST_F(FicheTiers, SeuilDeRelanceTapeSeul) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_NIV_REL, CPT_SEUIL_REL) VALUES "
      "(\"C003\", \"Client Trois\", \"C\", FALSE, 1, 0)");
  const int32_t code = Inserer("INSERT INTO TIERS (CPT_CODE, TIER_RS, BQE_CODE) VALUES (\"C003\", \"Client Trois\", 0)");
  Quand<TFormTiers>([](TFormTiers& f) {
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    ASSERT_TRUE(f.EditMonnaieCPT_SEUIL_REL->isVisibleTo(&f));
    f.EditMonnaieCPT_SEUIL_REL->setFocus();
    f.EditMonnaieCPT_SEUIL_REL->selectAll();
    QTest::keyClicks(f.EditMonnaieCPT_SEUIL_REL, "1500,50");
    QTest::keyClick(f.EditMonnaieCPT_SEUIL_REL, Qt::Key_Tab);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  TFormTiers fiche;
  EXPECT_TRUE(fiche.AfficherFeuille(code, false, false, tatDossier));
  EXPECT_EQ(Lignes("SELECT CPT_NIV_REL, CPT_SEUIL_REL FROM COMPTE WHERE CPT_CODE = \"C003\""), std::vector<std::string>{"1|1500,5"});
  Sql("UPDATE COMPTE SET CPT_SEUIL_REL = 150.4567 WHERE CPT_CODE = \"C003\"");
  Quand<TFormTiers>([](TFormTiers& f) { QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton); });
  TFormTiers encore;
  EXPECT_TRUE(encore.AfficherFeuille(code, false, false, tatDossier));
  EXPECT_EQ(Lignes("SELECT CPT_SEUIL_REL FROM COMPTE WHERE CPT_CODE = \"C003\""), std::vector<std::string>{"150,4567"});
  // The third party's name changed, the threshold shown rounded and left alone: the account keeps its own.
  Quand<TFormTiers>([](TFormTiers& f) {
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.DBEditRS->setFocus();
    QTest::keyClick(f.DBEditRS, Qt::Key_End);
    QTest::keyClicks(f.DBEditRS, " SA");
    QTest::keyClick(f.DBEditRS, Qt::Key_Tab);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  TFormTiers renomme;
  EXPECT_TRUE(renomme.AfficherFeuille(code, false, false, tatDossier));
  EXPECT_EQ(Lignes("SELECT TIER_RS FROM TIERS WHERE CPT_CODE = \"C003\""), std::vector<std::string>{"Client Trois SA"});
  EXPECT_EQ(Lignes("SELECT CPT_SEUIL_REL FROM COMPTE WHERE CPT_CODE = \"C003\""), std::vector<std::string>{"150,4567"});
}

// The dossier's accounting file as another program holds it, its write lock taken; the rows read through that
// program's own connection (the store as it is).
class TAutreProgramme {
public:
  TAutreProgramme() {
    for (const auto& e : std::filesystem::directory_iterator(RepDossierCompta()))
      if (UpperCase(e.path().filename().string()) == "D_COMPTA.MDB") FChemin = e.path().string();
    EXPECT_EQ(sqlite3_open_v2(FChemin.c_str(), &FBase, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK) << FChemin;
    EXPECT_EQ(sqlite3_exec(FBase, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(FBase);
  }
  ~TAutreProgramme() { Liberer(); }
  void Liberer() {
    if (FBase == nullptr) return;
    sqlite3_exec(FBase, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(FBase);
    FBase = nullptr;
  }
  std::string Valeur(const std::string& Requete) {
    sqlite3_stmt* st = nullptr;
    std::string valeur = "<absente>";
    if (sqlite3_prepare_v2(FBase, Requete.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      valeur = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return valeur;
  }

private:
  std::string FChemin;
  sqlite3* FBase = nullptr;
};

// A row the store refuses at closing (another program holds the file): "Numéro de compte non renseigné, incorrect
// ou déjà utilisé !", nothing else said; the card stays on the row with what was typed, the stored row as it was.
// The file free again, the closing stores what was typed.
TEST_F(FicheTiers, PostRefuseParLaBase) {
  const int32_t code = Inserer("INSERT INTO TIERS (CPT_CODE, TIER_RS, BQE_CODE) VALUES (\"F001\", \"Fournisseur Un\", 0)");
  Inserer("INSERT INTO TIERS (CPT_CODE, TIER_RS, BQE_CODE) VALUES (\"F002\", \"Fournisseur Deux\", 0)");
  Quand<TFormTiers>([this, code](TFormTiers& f) {
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.DBEditRS->setFocus();
    QTest::keyClick(f.DBEditRS, Qt::Key_End);
    QTest::keyClicks(f.DBEditRS, " SA");
    TAutreProgramme autre;
    const size_t avant = Reponses->Messages.size();
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    ASSERT_TRUE(f.isVisible());
    EXPECT_EQ(std::vector<std::string>(Reponses->Messages.begin() + static_cast<std::ptrdiff_t>(avant), Reponses->Messages.end()),
              std::vector<std::string>{"Numéro de compte non renseigné, incorrect ou déjà utilisé !"});
    EXPECT_EQ(f.TableTIERS().State(), dsEdit);
    EXPECT_EQ(f.TableTIERS().FieldByName("TIER_CODE").AsInteger(), code);
    EXPECT_EQ(f.DBEditRS->text().toStdString(), "Fournisseur Un SA");
    EXPECT_EQ(autre.Valeur(Format("SELECT TIER_RS FROM TIERS WHERE TIER_CODE = %d", code)), "Fournisseur Un");
    autre.Liberer();
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  EXPECT_TRUE(OuvrirFicheTiersNumero(code, tatDossier).empty());
  EXPECT_EQ(Lignes("SELECT TIER_RS FROM TIERS ORDER BY TIER_CODE"), (std::vector<std::string>{"Fournisseur Un SA", "Fournisseur Deux"}));
}

}  // namespace
}  // namespace kel
