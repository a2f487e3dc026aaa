// The quantity ledger's selection window offscreen: the account given or the general range, the period to the
// exercise's end, the units listed to tick when sorting by unit, the N+3 limit and the accounts' order refused,
// and the choices reaching the ledger's preview.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/ledgers/qt/F_SelectGLQuantite.h"
#include "data/KELBdd.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ui/U_FormPrevisuGen.h"

using namespace kel;

namespace {

using V = std::vector<std::string>;

class FenetreGLQuantite : public TDossierOuvertMagasinTest {
protected:
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    for (const char* t : {"COMPTE", "ECRITURE", "LIGNE_ECRITURE", "UNITE", "JOURNAL"}) Sql(std::string("DELETE FROM ") + t);
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"AC\", \"Achats\", 1, \"P\")");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_QTE, CPT_COL) VALUES (\"601000\", \"Achats\", \"G\", \"O\", FALSE)");
    int a, m, j;
    DecodeDate(DebutExercice(), a, m, j);
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (1, \"AC\", %d, %d, \"E\")", a, m));
    Sql("INSERT INTO LIGNE_ECRITURE (ECR_CODE, CPT_CODE, LE_JOUR, LE_PIECE, LE_DEB_PIV, LE_CRE_PIV, LE_QTE, UN_CODE) VALUES "
        "(1, \"601000\", 2, \"P1\", 50, 0, 5, \"KG\")");
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (dynamic_cast<TFormPrevisuGen*>(w)) w->close();
    KelMessageDlg::DefinirRedirectionMessages({});
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  V Messages;
};

KEL_INSTANCIER_MAGASINS(FenetreGLQuantite);

TEST_P(FenetreGLQuantite, ChoixEtApercu) {
  TFormSelectGLQuantite f;
  f.Initialiser("", FinExercice());
  f.show();
  EXPECT_EQ(f.EditCompteDeb->text().toStdString() + " " + f.EditCompteFin->text().toStdString(), "1 999999999999");
  EXPECT_EQ(f.MaskEditDateDeb->text().toStdString(), DateToStr(DebutExercice()));
  EXPECT_EQ(f.MaskEditDateFin->text().toStdString(), DateToStr(FinExercice()));
  // Sorting by unit without any unit says so; the account box gives way to the unit box.
  f.RadioTriUnite->click();
  EXPECT_EQ(Messages, V{"Aucune unité à éditer !"});
  EXPECT_TRUE(f.GroupBoxUnites->isVisible());
  EXPECT_FALSE(f.GroupBoxComptes->isVisible());
  f.RadioTriCompte->click();
  // The account given in both edits; an inverted range and a period past N+3 refused.
  f.Initialiser("601000", 0);
  EXPECT_EQ(f.EditCompteFin->text().toStdString(), "601000");
  f.EditCompteDeb->setText("7");
  EXPECT_FALSE(f.BitBtnApercuClick());
  EXPECT_EQ(Messages.back(), "Le compte début est supérieur au compte fin !");
  f.EditCompteDeb->setText("601000");
  f.MaskEditDateFin->setText(QString::fromStdString(DateToStr(IncMonth(DebutExercice(), 37))));
  EXPECT_FALSE(f.BitBtnApercuClick());
  EXPECT_EQ(Messages.back(), "La date de fin ne peut pas excéder N+3 !");
  f.MaskEditDateFin->setText(QString::fromStdString(DateToStr(FinExercice())));
  ASSERT_TRUE(f.BitBtnApercuClick()) << Messages.back();
  EXPECT_EQ(f.FormEdition->Edition.Table().RecordCount(), 1);
  // The units listed once there are some, ticked ones going to the ledger.
  Sql("INSERT INTO UNITE (UN_CODE, UN_LIB, UN_DEC) VALUES (\"KG\", \"Kilogramme\", 2)");
  f.Initialiser("", FinExercice());
  ASSERT_EQ(f.ListeUnites->count(), 1);
  f.ListeUnites->item(0)->setCheckState(Qt::Checked);
  f.RadioTriUnite->click();
  EXPECT_EQ(f.Criteres().Unites, std::set<std::string>{"KG"});
  EXPECT_EQ(f.Criteres().Tri, teuUnite);
}

}  // namespace
