// The amount edit in a real window: typing filtered and committed on leaving, the calculator mode on F12
// (a result beyond the amounts' range is a syntax error, 0), paste through the amount rules, sign colours;
// the framed label's text.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "foundation/KELFormater.h"
#include "ui/KELUtilsTheme.h"
#include "ui/KelMessageDlg.h"
#include "ui/PressePapier.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/KELFormes.h"

using namespace kel;

namespace {

class EditMonnaie : public ::testing::Test {
protected:
  EditMonnaie() {
    KELPressePapier::Definir(nullptr);
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    edit = new TEditMonnaie(&fenetre);
    autre = new QLineEdit(&fenetre);
    autre->move(0, 40);
    fenetre.show();
    QApplication::setActiveWindow(&fenetre);
  }
  ~EditMonnaie() override { KelMessageDlg::DefinirRedirectionMessages(nullptr); }
  void Saisir(const char* texte) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, texte);
  }
  QWidget fenetre;
  TEditMonnaie* edit;
  QLineEdit* autre;
  std::vector<std::string> Messages;
};

TEST_F(EditMonnaie, SaisieFiltreeEtValidee) {
  Saisir("12a34.5-67");
  EXPECT_EQ(edit->text().toStdString(), "1234,56");
  autre->setFocus();
  EXPECT_EQ(edit->Montant().Brut(), 12345600);
  EXPECT_EQ(edit->text().toStdString(), KELFormater::Nombre(Currency::DepuisBrut(12345600), ktcMonnetaire));
  // Entering shows the plain number; a point in an empty text writes "0,".
  edit->setFocus();
  EXPECT_EQ(edit->text().toStdString(), "1234,56");
  edit->clear();
  QTest::keyClicks(edit, ".5");
  EXPECT_EQ(edit->text().toStdString(), "0,5");
  QTest::keyClick(edit, Qt::Key_Home);
  QTest::keyClicks(edit, "-");
  autre->setFocus();
  EXPECT_EQ(edit->Montant().Brut(), -5000);
  EXPECT_EQ(edit->palette().color(QPalette::Text), CouleurQt(KELUtilsTheme::ObtenirCouleurMontantNegatif()));
  EXPECT_TRUE(Messages.empty());
}

TEST_F(EditMonnaie, ModeCalculatrice) {
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_F12);
  EXPECT_TRUE(edit->ModeOp());
  EXPECT_EQ(edit->maxLength(), 64);
  edit->clear();
  QTest::keyClicks(edit, "(2+3)*4/3");
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_FALSE(edit->ModeOp());
  EXPECT_EQ(edit->Montant().Brut(), 66700);
  QTest::keyClick(edit, Qt::Key_F12);
  edit->clear();
  QTest::keyClicks(edit, "99999999999*99999999");
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(Messages, std::vector<std::string>{"Erreur de syntaxe !"});
  EXPECT_EQ(edit->Montant().Brut(), 0);
}

TEST_F(EditMonnaie, CollerSelonLesRegles) {
  edit->setFocus();
  edit->clear();
  KELPressePapier::DefinirTexte(" 1 234.5 ");
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit->text().toStdString(), "1234,5");
  edit->clear();
  KELPressePapier::DefinirTexte("1,234");
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit->text().toStdString(), "");
  KELPressePapier::DefinirTexte("douze");
  edit->Coller();
  EXPECT_EQ(Messages, (std::vector<std::string>{"Trop de décimales dans le montant.",
                                                "Impossible de coller cette valeur : format numérique invalide."}));
  edit->setReadOnly(true);
  KELPressePapier::DefinirTexte("5");
  edit->Coller();
  EXPECT_EQ(edit->text().toStdString(), "");

  TLabelMonnaie label;
  label.SetMontant(Currency::DepuisEntier(-3));
  EXPECT_EQ(label.text().toStdString(), " " + KELFormater::Nombre(Currency::DepuisEntier(-3), ktcMonnetaire) + " ");
  label.AffZero = false;
  label.SetMontant(Currency());
  EXPECT_EQ(label.text().toStdString(), "");
}

}  // namespace
