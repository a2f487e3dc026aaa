// The VAT row chooser offscreen: unticked it hides the rows that ended before the exercise and the "Date fin"
// column, ticked it shows both; OK gives the row, Cancel leaves the last choice.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsQt.h"
#include "vat/qt/F_ChoixDateEcrTVA.h"

namespace kel {
namespace {

class FenetreChoixDateEcrTVA : public TDossierOuvertTest {
protected:
  FenetreChoixDateEcrTVA() { InstallerExecuteurModalQt(); }
  ~FenetreChoixDateEcrTVA() override { test::RetirerFenetresQt(); }
};

TEST_F(FenetreChoixDateEcrTVA, AnciensTauxEtChoix) {
  Sql("DELETE FROM TVA");
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_DATE_VALIDITE, TVA_LIB) VALUES (\"TN\", 19.6, DATESERIAL(2013, 12, 31), \"Ancien\")");
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_DATE_VALIDITE, TVA_LIB) VALUES (\"TN\", 20, NULL, \"Normal\")");
  DataModuleBDDCommun().EnregDossier().DOS_DEB_EX0 = EncodeDate(2015, 1, 1);
  TFormChoixDateEcrTVA f;
  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormChoixDateEcrTVA*>(w);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->CheckBoxAnciens->isChecked());
    EXPECT_EQ(c->QueryTVA().RecordCount(), 1);
    EXPECT_EQ(c->DBGridTVA->model()->columnCount(), 3);  // no "Date fin"
    QTest::mouseClick(c->CheckBoxAnciens, Qt::LeftButton, {}, QPoint(6, c->CheckBoxAnciens->height() / 2));
    EXPECT_EQ(c->QueryTVA().RecordCount(), 2);
    EXPECT_EQ(c->DBGridTVA->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Date fin");
    // The open row's end is drawn empty, the rates as amounts.
    const QAbstractItemModel& m = *c->DBGridTVA->model();
    EXPECT_EQ(m.index(0, 1).data().toString(), "");
    EXPECT_EQ(m.index(0, 3).data().toString(), "20,00");
    EXPECT_EQ(m.index(1, 3).data().toString(), "19,60");
    // The open row comes first; the user picks the old one.
    const QRect ligne = c->DBGridTVA->visualRect(c->DBGridTVA->model()->index(1, 0));
    QTest::mouseClick(c->DBGridTVA->viewport(), Qt::LeftButton, {}, ligne.center());
    QTest::mouseClick(c->BitBtnOK, Qt::LeftButton);
  });
  EXPECT_EQ(f.ShowModal(), mrOk);
  EXPECT_EQ(f.CodeTVA(), "TN");
  EXPECT_EQ(f.DateTVA(), EncodeDate(2013, 12, 31));
  EXPECT_EQ(f.TauxTVA(), "19,6");
  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormChoixDateEcrTVA*>(w);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->CheckBoxAnciens->isChecked());  // unticked at each showing
    QTest::mouseClick(c->BitBtnAnnuler, Qt::LeftButton);
  });
  EXPECT_EQ(f.ShowModal(), mrCancel);
  EXPECT_EQ(f.CodeTVA(), "TN");
  EXPECT_EQ(f.DateTVA(), EncodeDate(2013, 12, 31));
}

}  // namespace
}  // namespace kel
