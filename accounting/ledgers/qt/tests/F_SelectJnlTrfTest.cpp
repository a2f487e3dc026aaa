// The transfer journal's selection window offscreen: the defaults on showing, an unticked box disabling its range
// and selecting nothing, the journals' order refused, the journal previewed with the choices, "Au" left with no
// date or with the revision date in bold, and the "..." choosers of each box.
#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/ledgers/qt/F_SelectJnlTrf.h"
#include "accounting/ledgers/qt/tests/FenetreEditionTest.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/KELModal.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsQt.h"

using namespace kel;

namespace {

using V = std::vector<std::string>;

class FenetreJnlTrf : public test::TFenetreEditionTest {
protected:
  void SetUp() override {
    TFenetreEditionTest::SetUp();
    if (!Ouvert()) return;
    for (const char* t : {"COMPTE", "ECRITURE", "LIGNE_ECRITURE", "JOURNAL"}) Sql(std::string("DELETE FROM ") + t);
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"AC\", \"Achats\", 1, \"P\")");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"606000\", \"Fournitures\", \"G\", FALSE)");
    EcritureDebutExercice(1, "AC");
    Sql("INSERT INTO LIGNE_ECRITURE (ECR_CODE, CPT_CODE, LE_CPT_TRF, LE_JOUR, LE_PIECE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) VALUES "
        "(1, \"606000\", \"601000\", 2, \"F1\", \"Ligne F1\", 100, 0)");
  }
};

KEL_INSTANCIER_MAGASINS(FenetreJnlTrf);

TEST_P(FenetreJnlTrf, CriteresEtApercu) {
  TFormSelectJnlTrf f;
  f.show();
  EXPECT_EQ(f.Boites[0].Deb->text().toStdString() + " " + f.Boites[0].Fin->text().toStdString(), "C Czzzzzzzzzzzz");
  EXPECT_EQ(f.EditJnlFin->text().toStdString(), "ZZZZ");
  EXPECT_EQ(f.MaskEditDateDeb->text().toStdString(), DateToStr(DebutExercice()));
  f.MaskEditDateFin->setText(QString::fromStdString(DateToStr(FinExercice())));
  // The general accounts unticked: their range disabled, nothing found.
  f.Boites[2].Case->click();
  EXPECT_FALSE(f.Boites[2].Deb->isEnabled());
  EXPECT_FALSE(f.BitBtnApercuClick());
  EXPECT_EQ(Messages, V{"Aucun enregistrement pour ces critères !"});
  f.Boites[2].Case->click();
  EXPECT_TRUE(f.Boites[2].Fin->isEnabled());
  // Journals the wrong way round.
  f.EditJnlDeb->clear();
  QTest::keyClicks(f.EditJnlDeb, "zz");
  f.EditJnlFin->setText("AA");
  EXPECT_FALSE(f.BitBtnApercuClick());
  EXPECT_EQ(Messages.back(), "Le code journal début est supérieur au code journal fin !");
  f.EditJnlDeb->clear();
  f.EditJnlFin->setText("ZZZZ");
  f.CheckBoxRupture->setChecked(false);
  ASSERT_TRUE(f.BitBtnApercuClick());
  EXPECT_FALSE(f.FormEdition->Edition.RuptureJournaux);
  EXPECT_TRUE(test::ApercuVisible());
}

// Leaving "Au": no date says so; the revision date inside the exercise in bold, the exercise's end not.
TEST_P(FenetreJnlTrf, DateDeFinQuittee) {
  const TDateTime revision = IncMonth(DebutExercice(), 6) - 1;
  TKELTable& parametres = *DataModuleBDDCompta().TablePARAMETRE();
  parametres.Edit();
  parametres.FieldByName("PAR_REV_DATE").SetValue(Variant(VarDate{revision}));
  parametres.Post();
  const auto quitter = [](QLineEdit* Edit, const std::string& Texte) {
    Edit->setText(QString::fromStdString(Texte));
    QFocusEvent sortie(QEvent::FocusOut);
    QApplication::sendEvent(Edit, &sortie);
  };
  TFormSelectJnlTrf f;
  f.show();
  EXPECT_EQ(f.MaskEditDateFin->text().toStdString(), DateToStr(revision));
  EXPECT_TRUE(f.MaskEditDateFin->font().bold());
  quitter(f.MaskEditDateFin, DateToStr(FinExercice()));
  EXPECT_FALSE(f.MaskEditDateFin->font().bold());
  quitter(f.MaskEditDateFin, DateToStr(revision));
  EXPECT_TRUE(f.MaskEditDateFin->font().bold());
  EXPECT_TRUE(Messages.empty());
  quitter(f.MaskEditDateFin, "31/13/2024");
  EXPECT_EQ(Messages, V{"Date incorrecte !"});
  EXPECT_TRUE(f.MaskEditDateFin->font().bold());
}

// Each "..." offers the journals or its box's accounts (customers "C", suppliers "F", the others) and puts the
// chosen code in its own edit; an unticked box disables its buttons with its edits.
TEST_P(FenetreJnlTrf, ChoixDesBornes) {
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"VT\", \"Ventes\", 2, \"V\")");
  for (const char* c : {"C0001", "CMART", "F0001", "401000"})
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"%s\", \"Compte\", \"G\", FALSE)", c));
  TFormSelectJnlTrf f;
  f.show();
  const struct {
    QToolButton* Bouton;
    QLineEdit* Edit;
    V Offerts;
  } cas[] = {{f.BitBtnJnlDeb, f.EditJnlDeb, {"AC", "VT"}},
             {f.Boites[0].BoutonFin, f.Boites[0].Fin, {"C0001", "CMART"}},
             {f.Boites[1].BoutonDeb, f.Boites[1].Deb, {"F0001"}},
             {f.Boites[2].BoutonFin, f.Boites[2].Fin, {"401000", "606000"}}};
  for (const auto& c : cas) {
    V offerts;
    test::QuandModal([&offerts](QWidget* w) {
      auto* choix = qobject_cast<TFormChoixEnreg*>(w);
      ASSERT_NE(choix, nullptr);
      TMemTable& t = *choix->DataSetGrille();
      for (t.First(); !t.Eof(); t.Next()) offerts.push_back(t.Fields()[0]->AsString());
      t.Last();
      choix->CliquerOK();
    });
    QTest::mouseClick(c.Bouton, Qt::LeftButton);
    EXPECT_EQ(offerts, c.Offerts);
    EXPECT_EQ(c.Edit->text().toStdString(), c.Offerts.back());
  }
  f.Boites[0].Case->click();
  EXPECT_FALSE(f.Boites[0].BoutonDeb->isEnabled());
  EXPECT_FALSE(f.Boites[0].BoutonFin->isEnabled());
}

}  // namespace
