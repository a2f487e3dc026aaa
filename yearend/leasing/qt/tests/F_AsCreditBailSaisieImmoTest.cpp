// The leased-asset window offscreen on a real dossier: the values proposed from the contract for a new asset
// and its row written, the number kept on the contract; the over-depreciation group by mode and date; the checks
// (account, duration, rate by mode, a number already taken); a stored asset shown with its number locked.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "accounting/qt/F_Compte.h"
#include "data/KELBdd.h"
#include "dossier/DroitsCollaborateur.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/leasing/qt/F_AsCreditBailSaisieImmo.h"
#include "yearend/leasing/tests/OutilsTestCreditBail.h"

namespace kel {
namespace {

using namespace test_credit_bail;

class FenetreCreditBailSaisieImmo : public TDossierCreditBail {
protected:
  FenetreCreditBailSaisieImmo() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
  }
  void SetUp() override {
    TDossierCreditBail::SetUp();
    if (!Ouvert()) return;
    TContratTest t;
    t.Duree = 30;
    t.Ech1 = D(10, 4, 2024);
    EcrireContrat(t);
    Rev("UPDATE CREDIT_BAIL SET CB_OBJET = 'Tracteur', CB_DATE_ORG = " + KELValSQLJet::Instance().LaDate(D(10, 3, 2024)));
  }
  ~FenetreCreditBailSaisieImmo() override {
    test::RetirerFenetresQt();
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  static std::vector<std::string> Immo(const std::string& Colonnes) {
    return LignesRequete("SELECT " + Colonnes + " FROM IMMOBILISATIONS ORDER BY IM_NUM", "DB_D_IMMO");
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_P(FenetreCreditBailSaisieImmo, NouveauBienProposeEtEnregistre) {
  ASSERT_TRUE(Ouvert());
  TFormAsCreditBailSaisieImmo f;
  f.Preparer("CB1", 1);
  EXPECT_TRUE(f.EditNumero->isEnabled());
  EXPECT_FALSE(f.EditNumero->text().isEmpty());
  EXPECT_EQ(f.EditDesignation->text(), "Tracteur");
  EXPECT_EQ(f.EditDate->text(), "10/03/2024");
  // The date typed in its mask; the proposed number passed by Tab; the over-depreciation's help.
  EXPECT_TRUE(f.EditDate->inputMask().startsWith("99/99/0000"));
  EXPECT_FALSE(f.EditNumero->focusPolicy() & Qt::TabFocus);
  const QLabel* aide = f.findChild<QLabel*>("LabelAideSuramortissement");
  ASSERT_NE(aide, nullptr);
  EXPECT_NE(aide->toolTip().indexOf("15/04/2015"), -1);
  EXPECT_EQ(f.EditValeur->text(), "900,00");
  EXPECT_EQ(f.EditCompte->text(), "61220000");
  EXPECT_EQ(f.EditAnnee->text(), "2");
  EXPECT_EQ(f.EditMois->text(), "6");
  EXPECT_FALSE(f.GroupBoxSuramortissement->isVisibleTo(&f));

  // Declining balance of 20/06/2016: the group shown, the plan from the first of the month.
  f.EditDate->setText("20/06/2016");
  f.ComboBoxMode->setCurrentIndex(1);
  EXPECT_TRUE(f.GroupBoxSuramortissement->isVisibleTo(&f));
  f.CheckBoxEligible->setChecked(true);
  // Without a rate the check refuses it, the rate field first.
  ASSERT_FALSE(f.Valider());
  EXPECT_NE(Reponses->Messages.back().find(" - Le taux ne doit pas être inférieur ou égal à 0."), std::string::npos);
  QTest::mouseClick(f.BitBtnTx, Qt::LeftButton);
  EXPECT_NE(f.EditTaux->text(), "0,00");
  const std::string numero = f.EditNumero->text().toStdString();
  ASSERT_TRUE(f.Valider());
  EXPECT_EQ(Immo("IM_NUM & '|' & IM_ECO_MODE & '|' & IM_ECO_DATE & '|' & IM_DATE & '|' & IM_INTIT_ORIG_INT & '|' & "
                 "IM_SURAMORT_40PCT & '|' & IM_VAL_OR"),
            std::vector<std::string>{numero + "|D|2016-06-01 00:00:00|2016-06-20 00:00:00|3|1|900.0"});
  EXPECT_EQ(f.NumImmoPremierBien(), numero);
  EXPECT_EQ(LignesRequete("SELECT IM_NUM FROM CREDIT_BAIL", "DB_D_REVISION"), std::vector<std::string>{numero});

  // Linear of 20/06/2018: the group hidden and its box unticked.
  f.ComboBoxMode->setCurrentIndex(0);
  f.EditDate->setText("20/06/2018");
  f.AfficherSuramortissement();
  EXPECT_FALSE(f.GroupBoxSuramortissement->isVisibleTo(&f));
  EXPECT_FALSE(f.CheckBoxEligible->isChecked());

  // Opened again: the stored asset, its number locked.
  TFormAsCreditBailSaisieImmo g;
  g.Preparer("CB1", 1);
  EXPECT_FALSE(g.EditNumero->isEnabled());
  EXPECT_EQ(g.EditNumero->text().toStdString(), numero);
  EXPECT_EQ(g.EditDate->text(), "20/06/2016");
  EXPECT_EQ(g.ComboBoxMode->currentIndex(), 1);
  EXPECT_TRUE(g.CheckBoxEligible->isChecked());
}

TEST_P(FenetreCreditBailSaisieImmo, ControlesDeLaSaisie) {
  ASSERT_TRUE(Ouvert());
  struct TCas {
    const char *Compte, *Annee, *Mois;
    int Mode;
    const char* Taux;
    const char* Attendu;  // empty: accepted
  };
  const TCas cas[] = {
      {"41100000", "2", "6", 0, "20", " - Le compte de l'immobilisation n'est pas valide."},
      {"61220000", "2", "6", 0, "20", ""},
      {"21540000", "0", "0", 0, "20", " - La durée doit être renseignée."},
      {"21540000", "2", "6", 0, "0", " - Le taux ne doit pas être inférieur ou égal à 0."},
      {"21540000", "2", "6", 2, "0", ""},
      {"21540000", "2", "6", 3, "0", ""},
  };
  for (const TCas& k : cas) {
    SCOPED_TRACE(std::string(k.Compte) + " " + k.Annee + k.Mois + " " + std::to_string(k.Mode));
    KELBdd::ExecuterSQL("DB_D_IMMO", "DELETE FROM IMMOBILISATIONS");
    Rev("UPDATE CREDIT_BAIL SET IM_NUM = ''");
    Reponses->Messages.clear();
    TFormAsCreditBailSaisieImmo f;
    f.Preparer("CB1", 1);
    f.EditCompte->setText(k.Compte);
    f.EditAnnee->setText(k.Annee);
    f.EditMois->setText(k.Mois);
    f.ComboBoxMode->setCurrentIndex(k.Mode);
    f.EditTaux->setText(k.Taux);
    const bool accepte = f.Valider();
    EXPECT_EQ(accepte, std::string(k.Attendu).empty());
    if (!accepte) {
      ASSERT_EQ(Reponses->Messages.size(), 1u);
      EXPECT_NE(Reponses->Messages[0].find(k.Attendu), std::string::npos) << Reponses->Messages[0];
      EXPECT_TRUE(Immo("IM_NUM").empty());
    } else {
      EXPECT_EQ(Immo("IM_NPCI"), std::vector<std::string>{k.Compte});
    }
  }

  // The rate and the coefficient take no letter.
  {
    TFormAsCreditBailSaisieImmo f;
    f.Preparer("CB1", 1);
    for (QLineEdit* e : {f.EditTaux, f.EditCoefficient}) {
      e->clear();
      QTest::keyClicks(e, "1a2.5");
      EXPECT_EQ(e->text(), "12.5");
    }
  }

  // A new number another asset holds: the warning, nothing written, the contract unchanged.
  KELBdd::ExecuterSQL("DB_D_IMMO", "DELETE FROM IMMOBILISATIONS");
  Rev("UPDATE CREDIT_BAIL SET IM_NUM = ''");
  TFormAsCreditBailSaisieImmo f;
  f.Preparer("CB1", 1);
  KELBdd::ExecuterSQL("DB_D_IMMO", "INSERT INTO IMMOBILISATIONS (IM_NUM, IM_LIB, IM_NPCI) VALUES ('AUTRE', 'Autre', '21540000')");
  f.EditNumero->setText("AUTRE");
  f.EditTaux->setText("20");
  Reponses->Messages.clear();
  EXPECT_FALSE(f.Valider());
  ASSERT_EQ(Reponses->Messages.size(), 1u);
  EXPECT_EQ(Reponses->Messages[0], "Attention ce numéro d'immobilisation n'est pas valide car une autre immobilisation "
                                   "l'utilise déjà !\r\nVeuillez en choisir un autre.");
  EXPECT_EQ(Immo("IM_LIB"), std::vector<std::string>{"Autre"});
  EXPECT_EQ(LignesRequete("SELECT IM_NUM FROM CREDIT_BAIL", "DB_D_REVISION"), std::vector<std::string>{""});
}

// F12 turns the value into a calculator whose formula "&OK" commits before its checks; "..." opens the chart of
// accounts, which closed on no line leaves the account as it was.
TEST_P(FenetreCreditBailSaisieImmo, CalculatriceEtChoixDuCompte) {
  ASSERT_TRUE(Ouvert());
  TFormAsCreditBailSaisieImmo f;
  f.Preparer("CB1", 1);
  f.show();
  f.EditCompte->setText("21540000");
  f.ComboBoxMode->setCurrentIndex(0);
  QTest::mouseClick(f.BitBtnTx, Qt::LeftButton);
  EXPECT_EQ(f.EditValeur->toolTip(), "Appuyez sur F12 pour activer le mode calculatrice");
  f.EditValeur->setFocus();
  QTest::keyClick(f.EditValeur, Qt::Key_F12);
  ASSERT_TRUE(f.EditValeur->ModeOp());
  f.EditValeur->clear();
  QTest::keyClicks(f.EditValeur, "1000+200");
  ASSERT_TRUE(f.Valider());
  EXPECT_EQ(Immo("IM_VAL_OR & '|' & IM_NPCI"), std::vector<std::string>{"1200.0|21540000"});

  KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM FONCTION WHERE FONC_CODE = 'CPLC'");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('CPLC')");
  ChargerSecuritesEnMemoire();
  bool plan = false;
  test::QuandModalDe<TFormCompte>([&plan](TFormCompte& c) {
    plan = true;
    c.accept();
  });
  QTest::mouseClick(f.BitBtnChoixCompte, Qt::LeftButton);
  EXPECT_TRUE(plan);
  EXPECT_EQ(f.EditCompte->text(), "21540000");
  LibererFormCompte();
}

KEL_INSTANCIER_MAGASINS(FenetreCreditBailSaisieImmo);

}  // namespace
}  // namespace kel
