// The detail entry screen offscreen over a real dossier, its cells typed with QTest: box XA's rates and shares
// shown as they change, "3" stored as 0, the lines stored on closing; box WQ's sub-box typed "su" kept as "SU"
// and "ZZ" emptied; a line with an account refused by the button and by Ctrl+Delete, an entered line deleted
// after confirmation; the deficit check answered No keeping the screen open.
#include <gtest/gtest.h>

#include <QTest>

#include "booklet/engine/U_Generation.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "foundation/KELFormater.h"
#include "ui/qt/EditMonnaie.h"
#include "yearend/corporatetax/qt/F_ISEcranSaisie.h"
#include "yearend/corporatetax/tests/DossierISTest.h"

namespace kel {
namespace {

class EcranSaisieIS : public TDossierISTest {
protected:
  void SetUp() override {
    TDossierISTest::SetUp();
    if (!Ouvert()) return;
    Revision(EncodeDate(2024, 12, 31));
    for (const char* c : {"BIC_2058A_AE", "BIC_2058A_SU", "BIC_2058A_SW", "BIC_2058A_M8", "BIC_2058A_SX"}) Regroupement(c, "0");
    Regroupement("BIC_2058A_XA", "0");
    Regroupement("BIC_2058A_WQ", "F[6811...]");
    Compte("681100");
    PreparerSansBalance(ES);
    Solde(ES, "681100", 0, 300, 0);
    Reponses = test::RepondreAuxQuestions(mrYes);
  }
  ~EcranSaisieIS() override { KelMessageDlg::DefinirDialogue(nullptr); }

  void Preparer(TFormISEcranSaisie& F, const std::string& Ref, const std::string& RegCode) {
    F.Saisie.GenES = &ES;
    F.Saisie.Ref = Ref;
    F.Saisie.RegCode = RegCode;
    F.Saisie.Etat = "2058-A";
    F.show();
    F.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&F));
  }
  // Types Texte into cell (Ligne, Colonne) and validates it with Enter.
  static void Taper(QTableWidget* G, int Ligne, int Colonne, const char* Texte) {
    G->setCurrentCell(Ligne, Colonne);
    G->editItem(G->item(Ligne, Colonne));
    QWidget* editeur = QApplication::focusWidget();
    ASSERT_NE(editeur, nullptr);
    QTest::keyClicks(editeur, Texte);
    QTest::keyClick(editeur, Qt::Key_Return);
    QApplication::processEvents();  // the delegate commits the editor's text from the event queue
  }
  static std::string Cellule(QTableWidget* G, int L, int C) { return G->item(L, C)->text().toStdString(); }

  TGenerationES ES;
  std::shared_ptr<test::TDialogueReponses> Reponses;
};

TEST_P(EcranSaisieIS, CaseXA) {
  ASSERT_TRUE(Ouvert());
  TFormISEcranSaisie f;
  f.Saisie.AffPanelXA = true;
  Preparer(f, "XA", "BIC_2058A_XA");
  EXPECT_TRUE(f.PanelXA->isVisible());
  EXPECT_FALSE(f.DBGridISDetail->isColumnHidden(5));
  EXPECT_EQ(f.DBGridISDetail->rowCount(), 0);
  QTest::mouseClick(f.BoutonAjouter, Qt::LeftButton);
  QTest::mouseClick(f.BoutonAjouter, Qt::LeftButton);
  QTest::mouseClick(f.BoutonAjouter, Qt::LeftButton);
  QTableWidget* g = f.DBGridISDetail;
  ASSERT_EQ(g->rowCount(), 3);
  for (const auto& [ligne, lib, montant, taux] : {std::tuple{0, "A un", "1000", "1"}, {1, "A cinq", "2000", "5"},
                                                  {2, "A trois", "500.5", "3"}}) {
    Taper(g, ligne, 1, lib);
    Taper(g, ligne, 3, montant);
    Taper(g, ligne, 5, taux);
  }
  EXPECT_EQ(Cellule(g, 2, 5), "0");
  EXPECT_EQ(f.LabelMonnaieTx1MtXA->Montant(), Currency::DepuisEntier(10));
  EXPECT_EQ(f.LabelMonnaieTx5MtXA->Montant(), Currency::DepuisEntier(100));
  EXPECT_EQ(f.LabelMonnaieMtXA->Montant(), Currency::DepuisDouble(3390.5));
  f.close();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.Resultat(), Currency::DepuisDouble(3390.5));
  EXPECT_EQ(Lignes("SELECT IS_LIB, IS_MT_SAIS, IS_TX_XA FROM IMPOT_SOCIETE ORDER BY IS_MT_SAIS", "DB_D_REVISION"),
            (V{"A trois|500,5|0", "A un|1000|1", "A cinq|2000|5"}));
  EXPECT_TRUE(Reponses->Messages.empty());
}

TEST_P(EcranSaisieIS, CaseWQLignesEtSuppressions) {
  ASSERT_TRUE(Ouvert());
  TFormISEcranSaisie f;
  f.AffColCERFA = true;
  Preparer(f, "WQ", "BIC_2058A_WQ");
  QTableWidget* g = f.DBGridISDetail;
  ASSERT_EQ(g->rowCount(), 1);
  EXPECT_EQ(Cellule(g, 0, 0), "681100");
  EXPECT_NE(f.LabelLegendes->text().toStdString().find("SU : Intérêts excédentaires"), std::string::npos);
  Taper(g, 0, 4, "su");
  EXPECT_EQ(Cellule(g, 0, 4), "SU");
  QTest::mouseClick(f.BoutonAjouter, Qt::LeftButton);
  Taper(g, 1, 1, "Saisie");
  Taper(g, 1, 3, "20");
  Taper(g, 1, 4, "ZZ");
  EXPECT_EQ(Cellule(g, 1, 4), "");
  // The account line: refused by the button and by Ctrl+Delete.
  g->setCurrentCell(0, 1);
  QTest::mouseClick(f.BoutonSupprimer, Qt::LeftButton);
  g->setFocus();
  g->setCurrentCell(0, 1);
  QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(Reponses->Messages, (V{"Impossible de supprimer cette ligne !", "Impossible de supprimer cette ligne !"}));
  EXPECT_EQ(g->rowCount(), 2);
  // The entered line goes once confirmed.
  g->setCurrentCell(1, 1);
  QTest::mouseClick(f.BoutonSupprimer, Qt::LeftButton);
  ASSERT_EQ(Reponses->Messages.size(), 3U);
  EXPECT_EQ(Reponses->Messages[2], "Etes-vous sûr de vouloir supprimer la ligne :  \"Saisie\" pour un montant de : 20");
  EXPECT_EQ(g->rowCount(), 1);
  f.close();
  EXPECT_EQ(Lignes("SELECT IS_CPT, IS_LIB, IS_MT_SAIS, IS_CODE_EC FROM IMPOT_SOCIETE", "DB_D_REVISION"), V{});
}

// "&Récup. Déficit" only with its flag; confirmed, it adds the deficits line; refused, it changes nothing.
TEST_P(EcranSaisieIS, RecuperationDesDeficits) {
  ASSERT_TRUE(Ouvert());
  Regroupement("BIC_2058B_K4", "0", "SK4B");
  ExtraComptable("SK4B", 0, "800");
  Reponses->Reponse = mrOk;
  TFormISEcranSaisie f;
  f.Saisie.AffBtnRecupDef = true;
  f.Saisie.BeneficeN = Currency::DepuisEntier(5000);
  ExtraComptable("SK4", 0, "10000");
  Preparer(f, "XL", "BIC_2058A_WQ");
  ASSERT_TRUE(f.BoutonRecupDeficit->isVisible());
  QTest::mouseClick(f.BoutonRecupDeficit, Qt::LeftButton);
  ASSERT_EQ(f.DBGridISDetail->rowCount(), 2);
  EXPECT_EQ(Cellule(f.DBGridISDetail, 1, 1), "Déficits antérieurs imputés");
  EXPECT_EQ(Cellule(f.DBGridISDetail, 1, 3), "800");
  Reponses->Reponse = mrNo;
  QTest::mouseClick(f.BoutonRecupDeficit, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages, (V{"ATTENTION, Voulez-vous reprendre les déficits antérieurs ?",
                                   "ATTENTION, Voulez-vous reprendre les déficits antérieurs ?"}));
  EXPECT_EQ(f.DBGridISDetail->rowCount(), 2);
  Reponses->Reponse = mrYes;
  f.close();
  EXPECT_EQ(Lignes("SELECT IS_LIB, IS_MT_SAIS FROM IMPOT_SOCIETE", "DB_D_REVISION"), V{"Déficits antérieurs imputés|800"});
}

TEST_P(EcranSaisieIS, DeficitsRefuses) {
  ASSERT_TRUE(Ouvert());
  Reponses->Reponse = mrNo;
  TFormISEcranSaisie f;
  f.Saisie.AffBtnRecupDef = true;
  f.Saisie.BeneficeN = Currency::DepuisEntier(100);
  Preparer(f, "WQ", "BIC_2058A_WQ");
  Taper(f.DBGridISDetail, 0, 3, "50");
  f.close();
  EXPECT_TRUE(f.isVisible());
  ASSERT_EQ(Reponses->Messages.size(), 1U);
  EXPECT_NE(Reponses->Messages[0].find("déficits restants à reporter"), std::string::npos);
  EXPECT_EQ(Lignes("SELECT IS_MT_SAIS FROM IMPOT_SOCIETE", "DB_D_REVISION"), V{});
  Reponses->Reponse = mrYes;
  f.close();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Lignes("SELECT IS_MT_SAIS FROM IMPOT_SOCIETE", "DB_D_REVISION"), V{"50"});
}

// Enter walks from the account to the label and from the label to the entered amount, in the grid as in an
// editor; the pop-up menu adds and deletes lines; the amounts are drawn with two decimals.
TEST_P(EcranSaisieIS, EntreeMenuEtMontantsAffiches) {
  ASSERT_TRUE(Ouvert());
  TFormISEcranSaisie f;
  Preparer(f, "WQ", "BIC_2058A_WQ");
  QTableWidget* g = f.DBGridISDetail;
  ASSERT_EQ(g->rowCount(), 1);
  g->setFocus();
  g->setCurrentCell(0, 0);
  QTest::keyClick(g, Qt::Key_Return);
  EXPECT_EQ(g->currentColumn(), 1);
  QTest::keyClick(g, Qt::Key_Return);
  EXPECT_EQ(g->currentColumn(), 3);
  f.MenuItemAjouterLigne->trigger();
  ASSERT_EQ(g->rowCount(), 2);
  EXPECT_EQ(g->currentRow(), 1);
  Taper(g, 1, 1, "Libre");
  EXPECT_EQ(g->currentColumn(), 3);
  EXPECT_EQ(Cellule(g, 1, 1), "Libre");
  Taper(g, 1, 3, "1234.5");
  EXPECT_EQ(g->currentColumn(), 3);
  const auto* d = dynamic_cast<const TDelegueDetailIS*>(g->itemDelegate());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->TexteAffiche(g->model()->index(1, 3)).toStdString(), KELFormater::Nombre(Currency::DepuisDouble(1234.5), ktcMonnetaire));
  EXPECT_EQ(d->TexteAffiche(g->model()->index(0, 2)).toStdString(), KELFormater::Nombre(Currency::DepuisEntier(300), ktcMonnetaire));
  EXPECT_EQ(d->TexteAffiche(g->model()->index(1, 2)).toStdString(), "");
  EXPECT_EQ(g->model()->index(1, 3).data().toString().toStdString(), "1234,5");
  EXPECT_EQ(f.Saisie.TotalSaisi(), Currency::DepuisDouble(1534.5));
  g->setCurrentCell(1, 1);
  f.MenuItemSupprimerLigne->trigger();
  EXPECT_EQ(g->rowCount(), 1);
  EXPECT_EQ(Reponses->Messages, V{"Etes-vous sûr de vouloir supprimer la ligne :  \"Libre\" pour un montant de : 1234,5"});
  f.close();
}

KEL_INSTANCIER_MAGASINS(EcranSaisieIS);

}  // namespace
}  // namespace kel
