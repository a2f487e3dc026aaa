// The amount edit in a real window: typing filtered and committed on leaving, the calculator mode on F12
// (a result beyond the amounts' range is a syntax error, 0), paste through the amount rules, sign colours;
// the framed label's text.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELUtilsTheme.h"
#include "ui/PressePapier.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/KELFormes.h"
#include "ui/D_Theme.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/DialogueQt.h"
#include "ui/qt/tests/OutilsQt.h"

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

// An edit without cents shown reads the typed comma or point as the separator (the amount keeps its cents, shown
// rounded); a letter is filtered.
TEST_F(EditMonnaie, SansCentimesLeSeparateurReste) {
  edit->SetAffCentimes(false);
  for (const char* tape : {"1500,50", "1500.50"}) {
    Saisir(tape);
    EXPECT_EQ(edit->text().toStdString(), "1500,50") << tape;
    autre->setFocus();
    EXPECT_EQ(edit->Montant().Brut(), 15005000) << tape;
    EXPECT_EQ(edit->text().toStdString(), KELFormater::Nombre(Currency::DepuisBrut(15005000), ktcMonnetaireSansCts));
  }
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_End);
  QTest::keyClicks(edit, "a");
  autre->setFocus();
  EXPECT_EQ(edit->Montant().Brut(), 15005000);
  EXPECT_TRUE(Messages.empty());
}

// An amount held to four decimals shows them on entering; typed back as shown, it keeps them and counts as no
// change. A new amount typed over it is still held to the cents.
TEST_F(EditMonnaie, QuatreDecimalesDonneesRetapees) {
  edit->SetMontant(Currency::DepuisBrut(4004567));
  Saisir("400,4567");
  EXPECT_EQ(edit->text().toStdString(), "400,4567");
  autre->setFocus();
  EXPECT_EQ(edit->Montant().Brut(), 4004567);
  EXPECT_FALSE(edit->MontantChange());
  edit->SetMontant(Currency::DepuisBrut(4004500));
  Saisir("12,3456");
  EXPECT_EQ(edit->text().toStdString(), "12,34");
  EXPECT_TRUE(Messages.empty());
}

// In a remote session F2 opens the calculator too; elsewhere F2 is no calculator key.
TEST_F(EditMonnaie, CalculatriceParF2EnSessionDistante) {
  const char* variables[] = {"SSH_CONNECTION", "SSH_CLIENT", "XRDP_SESSION"};
  std::vector<std::pair<std::string, std::string>> avant;
  for (const char* v : variables)
    if (const char* e = std::getenv(v)) avant.emplace_back(v, e);
  for (const char* v : variables) unsetenv(v);
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_F2);
  EXPECT_FALSE(edit->ModeOp());
  setenv("SSH_CONNECTION", "10.0.0.1 22 10.0.0.2 22", 1);
  QTest::keyClick(edit, Qt::Key_F2);
  EXPECT_TRUE(edit->ModeOp());
  unsetenv("SSH_CONNECTION");
  for (const auto& [v, e] : avant) setenv(v.c_str(), e.c_str(), 1);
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

// The framed label keeps its own frame colour without a theme; under one, a label on white is framed in the
// theme's frame colour.
TEST(LabelMonnaie, CadreALaCouleurDuTheme) {
  InstallerFenetresQt();
  {
    TLabelMonnaie label;
    label.resize(80, 20);
    label.grab();
    EXPECT_EQ(label.CouleurBords, 0);
    TEtatTheme::AppliquerTheme(tasCompta, false, false);
    ASSERT_TRUE(TEtatTheme::EstThemeActif());
    label.grab();
    EXPECT_EQ(label.CouleurBords, clWindowFrame);
  }
  TEtatTheme::Reinitialiser();
  DefinirPaletteSysteme(nullptr);
  test::RetirerFenetresQt();
}

}  // namespace

// The data-bound amount edit swallows Ctrl+V typed as a character; backspace and escape work.
TEST(DBEditMonnaie, CtrlVAvaleParLeFiltre) {
  TMemTable t;
  t.FieldDefs().Add("MONTANT", ftCurrency);
  t.Open();
  t.Append();
  t.FieldByName("MONTANT").SetAsCurrency(Currency::DepuisEntier(12));
  t.Post();
  TDataSource source;
  source.SetDataSet(&t);
  QWidget fenetre;
  auto* edit = new TDBEditMonnaie(&fenetre);
  edit->Lien.SetDataSource(&source);
  edit->Lien.SetDataField("MONTANT");
  fenetre.show();
  QApplication::setActiveWindow(&fenetre);
  edit->setFocus();
  const QString avant = edit->text();
  QApplication::clipboard()->setText("abc");
  edit->setCursorPosition(static_cast<int>(avant.size()));
  // The key as the platform gives it: Ctrl+V with its control character.
  QKeyEvent ctrlV(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
  QApplication::sendEvent(edit, &ctrlV);
  EXPECT_EQ(edit->text(), avant);
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit->text(), avant.left(avant.size() - 1));
}

// F12 on the data-bound edit opens the calculator over it; Enter writes the result to the field, refuses a
// negative one while NegInterdit is on, and a formula that cannot be computed leaves the field as it was.
TEST(DBEditMonnaieCalc, CalculatriceSurLeChamp) {
  std::vector<std::string> messages;
  KelMessageDlg::DefinirRedirectionMessages([&](const std::string& m, TMsgDlgType) { messages.push_back(m); });
  TMemTable t;
  t.FieldDefs().Add("MONTANT", ftCurrency);
  t.Open();
  t.Append();
  t.FieldByName("MONTANT").SetAsCurrency(Currency::DepuisEntier(7));
  t.Post();
  TDataSource source;
  source.SetDataSet(&t);
  QWidget fenetre;
  auto* edit = new TDBEditMonnaieCalc(&fenetre);
  edit->resize(120, 24);
  edit->Lien.SetDataSource(&source);
  edit->Lien.SetDataField("MONTANT");
  fenetre.show();
  QApplication::setActiveWindow(&fenetre);
  TEditMonnaieCalc* calc = edit->EditCalc();
  auto calculer = [&](const char* formule) {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F12);
    EXPECT_TRUE(calc->isVisible());
    EXPECT_TRUE(calc->ModeOp());
    EXPECT_EQ(calc->geometry(), QRect(0, 0, edit->width(), edit->height()));
    QTest::keyClicks(calc, formule);
    QTest::keyClick(calc, Qt::Key_Return);
    EXPECT_FALSE(calc->isVisible());
  };
  auto montant = [&] { return t.FieldByName("MONTANT").AsCurrency(); };

  calculer("10-25");
  EXPECT_EQ(messages, std::vector<std::string>{"Montant négatif interdit."});
  EXPECT_EQ(montant(), Currency::DepuisEntier(7));
  calculer("12*");
  EXPECT_EQ(messages.back(), "Erreur de syntaxe !");
  EXPECT_EQ(montant(), Currency::DepuisEntier(7));
  calculer("12*3");
  EXPECT_EQ(montant(), Currency::DepuisEntier(36));
  edit->NegInterdit = false;
  calculer("10-25");
  EXPECT_EQ(montant(), Currency::DepuisEntier(-15));
  // Leaving the calculator without Enter drops the formula.
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_F12);
  QTest::keyClicks(calc, "1+1");
  edit->setFocus();
  EXPECT_FALSE(calc->isVisible());
  EXPECT_EQ(montant(), Currency::DepuisEntier(-15));
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
}
