// Numbers on a French desktop: the application object created under fr_FR.UTF-8 (the C library's real locale,
// LANG and LC_ALL), as the programs create it. The C library keeps reading and writing a point (SQL literals,
// stored texts, the amount readers built on strtod), the program's own format its comma, Qt's locale the
// desktop's.
#include <QApplication>
#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "ui/SaisieMontant.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/tests/LocaleFrancaise.h"

using namespace kel;

namespace {

class NombresLocaleFrancaise : public ::testing::Test {
protected:
  void SetUp() override {
    std::string raison;
    if (test::DossierLocaleFrancaise(&raison).empty()) GTEST_SKIP() << raison;
    // The application took the desktop's locale: the test runs where the user does.
    ASSERT_STREQ(std::setlocale(LC_CTYPE, nullptr), test::LocaleFrancaise);
    ASSERT_STREQ(std::getenv("LC_ALL"), test::LocaleFrancaise);
  }
};

TEST_F(NombresLocaleFrancaise, LaBibliothequeCLitEtEcritLePoint) {
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  EXPECT_EQ(std::strtod("1500.50", nullptr), 1500.5);
  // Qt's locale is left to the desktop.
  EXPECT_EQ(QLocale().name().toStdString(), "fr_FR");
}

TEST_F(NombresLocaleFrancaise, MontantsLus) {
  struct Cas {
    const char* Texte;
    int64_t Brut;
  };
  for (const Cas& c : {Cas{"1500.50", 15005000}, Cas{"1500,50", 15005000}, Cas{"12,5", 125000}, Cas{"12.5", 125000},
                       Cas{"60.00", 600000}, Cas{"-0.0001", -1}}) {
    SCOPED_TRACE(c.Texte);
    EXPECT_EQ(MontantEnCoursSaisie(c.Texte).Brut(), c.Brut);
    double v = 0;
    const std::string virgule = StringReplace(c.Texte, ".", ",", rfReplaceAll);
    ASSERT_TRUE(TryStrToFloat(virgule, v));
    EXPECT_EQ(Currency::DepuisDouble(v).Brut(), c.Brut);
    EXPECT_EQ(StrToCurr(virgule).Brut(), c.Brut);
  }
}

// Typed as the user types them into an amount edit, the point key giving the separator.
TEST_F(NombresLocaleFrancaise, MontantsTapesDansLaZone) {
  QWidget fenetre;
  auto* edit = new TEditMonnaie(&fenetre);
  auto* autre = new QLineEdit(&fenetre);
  autre->move(0, 40);
  fenetre.show();
  QApplication::setActiveWindow(&fenetre);
  struct Cas {
    const char* Tape;
    int64_t Brut;
  };
  for (const Cas& c : {Cas{"1500.50", 15005000}, Cas{"1500,50", 15005000}, Cas{"12.5", 125000}, Cas{"12,5", 125000}}) {
    SCOPED_TRACE(c.Tape);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, c.Tape);
    autre->setFocus();
    EXPECT_EQ(edit->Montant().Brut(), c.Brut);
  }
}

TEST_F(NombresLocaleFrancaise, ReelsEcrits) {
  EXPECT_EQ(Format("%.2f", 1500.5), "1500.50");
  EXPECT_EQ(Format("%g", 12.5), "12.5");
  EXPECT_EQ(Format("UPDATE T SET TAUX = %f", 12.5), "UPDATE T SET TAUX = 12.500000");
  EXPECT_EQ(std::to_string(12.5), "12.500000");
  EXPECT_EQ(KELValSQLJet::Instance().Reel(12.5L), "12.5");
  EXPECT_EQ(KELValSQLJet::Instance().Reel(std::string("1500,50")), "1500.5");
  // The program's own display keeps its comma.
  EXPECT_EQ(FloatToStr(12.5L), "12,5");
  EXPECT_EQ(FloatToStrFixe(1500.5L, 2), "1500,50");
  EXPECT_EQ(TexteMontantSaisie(Currency::DepuisBrut(125000)), "12,5");
}

}  // namespace
