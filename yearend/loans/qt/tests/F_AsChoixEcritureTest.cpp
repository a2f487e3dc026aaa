// The entry choice window offscreen on its real engine, on the file stores: the months drawn (a month after the
// exercise on yellow, the actions in their colours), the actions for all, the journal typed in upper case with
// its label, and OK running the host's due-date callback and keeping the journal.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/loans/qt/F_AsChoixEcriture.h"

namespace kel {
namespace {

class FenetreChoixEcriture : public TDossierOuvertMagasinTest {
protected:
  FenetreChoixEcriture() : TDossierOuvertMagasinTest({aCompta, aORI}) {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
    if (!Ouvert()) return;
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    p.Post();
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB) VALUES (\"CB\", \"Crédit-bail\")");
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ECRITURE (ECR_CODE, ECR_REF) VALUES (77, \"ORI_RCRB0001\")");
  }
  ~FenetreChoixEcriture() override {
    test::RetirerFenetresQt();
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_P(FenetreChoixEcriture, MoisActionsJournalEtGeneration) {
  ASSERT_TRUE(Ouvert());
  TFormAsChoixEcriture f("TMP_CB_CHOIX_ECR", "CB_PARAM_ECR");
  TChoixEcriture& c = f.Choix;
  c.AttenteChargement.SurTraitement = [&c](TAttente*) {
    c.AjouterDate(0, false, EncodeDate(2024, 1, 15));
    c.AjouterDate(77, false, EncodeDate(2024, 2, 1));
    c.AjouterDate(0, true, EncodeDate(2025, 1, 1));
  };
  int echeances = 0;
  c.AttenteEcheance.SurTraitement = [&echeances](TAttente*) { ++echeances; };
  test::QuandModal([](QWidget* w) {
    auto* p = qobject_cast<TFormAsChoixEcriture*>(w);
    ASSERT_NE(p, nullptr);
    QTableWidget& g = *p->DBGridChoixEcriture;
    ASSERT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.item(0, 0)->text(), "01/2024");
    EXPECT_EQ(g.item(2, 0)->text(), "01/2025");
    const QColor jaune = CouleurQt(CouleurJaune());
    EXPECT_EQ(g.item(2, 1)->background().color(), jaune);
    EXPECT_NE(g.item(0, 1)->background().color(), jaune);
    EXPECT_TRUE(g.item(0, 2)->icon().isNull());
    EXPECT_FALSE(g.item(1, 2)->icon().isNull());
    // The pop-up offers to show or delete the entry only on a month that has one.
    for (int ligne : {0, 1}) {
      g.setCurrentCell(ligne, 0);
      emit g.customContextMenuRequested(g.visualItemRect(g.item(ligne, 0)).center());
      EXPECT_EQ(p->MenuVisuEcriture->isEnabled(), ligne == 1);
      EXPECT_EQ(p->MenuSupprimer->isEnabled(), ligne == 1);
      p->PopupMenuGrille->hide();
    }
    p->MenuCreer->trigger();
    EXPECT_EQ(g.item(1, 1)->text(), QString::fromUtf8("Créer"));
    EXPECT_EQ(p->CheckBoxInclureNP1->text(), QString::fromUtf8("Inclure les échéances > 31/12/2024"));
    EXPECT_FALSE(p->BoutonVisuEcriture->isEnabled());
    EXPECT_FALSE(p->BoutonSupExtra->isEnabled());

    g.setCurrentCell(1, 0);
    QTest::mouseClick(p->BitBtnSupPourTous, Qt::LeftButton);
    EXPECT_EQ(g.item(0, 1)->text(), "Rien");
    EXPECT_EQ(g.item(1, 1)->text(), "Supprimer");
    EXPECT_EQ(g.item(1, 1)->foreground().color(), QColor(Qt::red));
    EXPECT_TRUE(g.item(1, 1)->font().bold());
    EXPECT_EQ(g.currentRow(), 1);
    QTest::mouseClick(p->BitBtnCreerPourTous, Qt::LeftButton);
    EXPECT_EQ(g.item(0, 1)->text(), QString::fromUtf8("Créer"));
    EXPECT_EQ(g.item(0, 1)->foreground().color(), QColor(Qt::blue));

    QTest::keyClicks(p->EditJournal, "cb");
    EXPECT_EQ(p->EditJournal->text(), "CB");
    EXPECT_EQ(p->LabelLibelleJnl->text(), QString::fromUtf8("Crédit-bail"));
    QTest::mouseClick(p->BitBtnCreerEcriture, Qt::LeftButton);
  });
  EXPECT_TRUE(f.AfficherFeuille());
  EXPECT_EQ(echeances, 1);
  EXPECT_EQ(LignesRequete("SELECT JNL_CODE FROM CB_PARAM_ECR", "DB_D_REVISION"), std::vector<std::string>{"CB"});
  // Nothing was handed to a generator: the information says so.
  ASSERT_FALSE(Reponses->Messages.empty());
  EXPECT_EQ(Reponses->Messages.back(), "Il n'y a aucune donnée à générer pour cette sélection !");
}

// The year-end entry and extra-accounting buttons enabled by what is stored and deleting it, the box of the next
// exercise's due dates reloading the months, and the journal typed kept when the window is left by "Annuler".
TEST_P(FenetreChoixEcriture, FinAnneeExtraComptablesEtJournalAuDepart) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM EXTRA_COMPTABLE");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES (\"SJ7\", 0, 5)");
  TFormAsChoixEcriture f("TMP_CB_CHOIX_ECR", "CB_PARAM_ECR");
  TChoixEcriture& c = f.Choix;
  c.FNumEcrFinAnnee = 77;
  c.FListeExtraComptable = {"SYQ", "SJ7"};
  // One due date in the exercise, one in the next that only the box brings in.
  c.AttenteChargement.SurTraitement = [&c](TAttente*) {
    for (TDateTime d : {EncodeDate(2024, 6, 1), EncodeDate(2025, 3, 1)})
      if (d <= c.DateFinPeriode()) c.AjouterDate(0, false, d);
  };
  test::QuandModal([this](QWidget* w) {
    auto* p = qobject_cast<TFormAsChoixEcriture*>(w);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->BoutonVisuEcriture->toolTip(), QString::fromUtf8("Visualiser l'écriture"));
    EXPECT_EQ(p->BoutonSupExtra->toolTip(), QString::fromUtf8("Supprimer les extra-comptables de la 2057"));
    for (QToolButton* b : {p->BoutonVisuEcriture, p->BoutonSupEcriture, p->BoutonVisuExtra, p->BoutonSupExtra})
      EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    QTableWidget& g = *p->DBGridChoixEcriture;
    EXPECT_EQ(g.rowCount(), 1);
    QTest::mouseClick(p->CheckBoxInclureNP1, Qt::LeftButton);
    ASSERT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.item(1, 0)->text(), "03/2025");

    Reponses->Reponses = {mrYes, mrYes};
    QTest::mouseClick(p->BoutonSupExtra, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(),
              "Etes-vous sûr de vouloir supprimer les extra-comptables suivants : \r\nSYQ, SJ7 ?");
    EXPECT_FALSE(p->BoutonVisuExtra->isEnabled());
    EXPECT_FALSE(p->BoutonSupExtra->isEnabled());
    QTest::mouseClick(p->BoutonSupEcriture, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(), "Etes-vous sûr de vouloir supprimer cette écriture ?");
    EXPECT_FALSE(p->BoutonVisuEcriture->isEnabled());
    EXPECT_FALSE(p->BoutonSupEcriture->isEnabled());

    QTest::keyClicks(p->EditJournal, "cb");
    QTest::mouseClick(p->BitBtnAnnuler, Qt::LeftButton);
  });
  EXPECT_FALSE(f.AfficherFeuille());
  EXPECT_TRUE(LignesRequete("SELECT EC_CODE FROM EXTRA_COMPTABLE").empty());
  EXPECT_TRUE(LignesRequete("SELECT ECR_CODE FROM ECRITURE WHERE ECR_CODE = 77").empty());
  EXPECT_EQ(LignesRequete("SELECT JNL_CODE FROM CB_PARAM_ECR", "DB_D_REVISION"), std::vector<std::string>{"CB"});
}

KEL_INSTANCIER_MAGASINS(FenetreChoixEcriture);

}  // namespace
}  // namespace kel
