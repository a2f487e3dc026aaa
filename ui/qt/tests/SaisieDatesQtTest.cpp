// The period edits and the read-only switch on the windows: the warning and focus of a wrong pair, the
// revision date's bold, the revision-date list, and a form made read-only whose check boxes refuse clicks
// and keys.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/SaisieDatesQt.h"

namespace kel {
namespace {

// Drives the date checks and the read-only switch on real widgets built afresh in each test. The
// fixture diverts message boxes into Messages, so a warning is recorded as text that a test can
// compare. The diversion captures this fixture, so the destructor replaces it with an empty one
// before a later message could reach a destroyed object. The tests share no widgets, and each
// starts with an empty Messages.
class SaisieDatesQt : public ::testing::Test {
protected:
  SaisieDatesQt() {
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
  }
  ~SaisieDatesQt() override { KelMessageDlg::DefinirRedirectionMessages({}); }
  std::vector<std::string> Messages;
};

TEST_F(SaisieDatesQt, AvertissementFocusEtGras) {
  QWidget fiche;
  auto* d1 = new QLineEdit("15/03/2024", &fiche);
  auto* d2 = new QLineEdit("01/03/2024", &fiche);
  fiche.show();
  // hasFocus() is true only for the application's focus widget, so the form has to be the active
  // window before the focus check on d1.
  QApplication::setActiveWindow(&fiche);
  const TDateTime rev = StrToDate("30/06/2024"), fin = StrToDate("31/12/2024");
  // 15/03/2024 is after 01/03/2024: the call returns false, records one warning and leaves the
  // focus on d1.
  EXPECT_FALSE(VerifierDatesSaisies(nullptr, d1, d2, rev, fin));
  EXPECT_EQ(Messages, (std::vector<std::string>{"La date est postérieure à la date de fin !"}));
  EXPECT_TRUE(d1->hasFocus());

  // The end date now equals rev, so d2 turns bold; 31/12/2024 equals fin instead, and the bold
  // goes away.
  d2->setText("30/06/2024");
  EXPECT_TRUE(VerifierDatesSaisies(d2, d1, d2, rev, fin));
  EXPECT_TRUE(d2->font().bold());
  d2->setText("31/12/2024");
  EXPECT_TRUE(VerifierDatesSaisies(d2, d1, d2, rev, fin));
  EXPECT_FALSE(d2->font().bold());
  QPushButton bouton;
  EXPECT_TRUE(VerifierDatesSaisies(&bouton, d1, d2, rev, fin));
  // Still the single warning of the first call: the three accepted pairs added none.
  EXPECT_EQ(Messages.size(), 1u);
}

TEST_F(SaisieDatesQt, ListeDesDatesDeRevision) {
  QComboBox combo;
  // An entry already present must not survive the filling: the count is 3, not 4, and index 2,
  // counted from zero, selects the third text.
  combo.addItem("ancien");
  RemplirComboDatesRevision(&combo, {"(Date de révision)", "31/12/2025 (N+1)", "31/12/2024 (N)"}, 2);
  EXPECT_EQ(combo.count(), 3);
  EXPECT_EQ(combo.currentText().toStdString(), "31/12/2024 (N)");
}

TEST_F(SaisieDatesQt, FicheEnLectureSeule) {
  QWidget fiche;
  auto* disposition = new QVBoxLayout(&fiche);
  auto* edit = new QLineEdit(&fiche);
  auto* memo = new QTextEdit(&fiche);
  auto* coche = new QCheckBox("coche", &fiche);
  auto* groupe = new QGroupBox(&fiche);
  auto* radio = new QRadioButton("radio", groupe);
  auto* combo = new QComboBox(&fiche);
  auto* outil = new QToolButton(&fiche);
  auto* style = new QPushButton("style", &fiche);
  // The Tag property is the only setting that separates this button from "simple"; read-only mode
  // disables this one and leaves the other enabled.
  style->setProperty("Tag", 1);
  auto* simple = new QPushButton("simple", &fiche);
  for (QWidget* w : std::vector<QWidget*>{edit, memo, coche, groupe, combo, outil, style, simple}) disposition->addWidget(w);
  fiche.show();

  MettreEnLectureSeule(true, &fiche);
  EXPECT_TRUE(edit->isReadOnly());
  EXPECT_TRUE(memo->isReadOnly());
  EXPECT_FALSE(combo->isEnabled());
  EXPECT_FALSE(outil->isEnabled());
  EXPECT_FALSE(style->isEnabled());
  EXPECT_TRUE(simple->isEnabled());
  EXPECT_TRUE(EstEnLectureSeule(coche));
  // Clicks on the indicator, where a check box reacts.
  const auto clic = [](QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); };
  clic(coche);
  coche->setFocus();
  QTest::keyClick(coche, Qt::Key_Space);
  EXPECT_FALSE(coche->isChecked());
  clic(radio);
  EXPECT_FALSE(radio->isChecked());

  // The same clicks now tick both buttons, which shows that the earlier ones were refused rather
  // than badly aimed.
  MettreEnLectureSeule(false, &fiche);
  EXPECT_FALSE(edit->isReadOnly());
  EXPECT_TRUE(combo->isEnabled());
  EXPECT_TRUE(style->isEnabled());
  clic(coche);
  EXPECT_TRUE(coche->isChecked());
  clic(radio);
  EXPECT_TRUE(radio->isChecked());
}

}  // namespace
}  // namespace kel
