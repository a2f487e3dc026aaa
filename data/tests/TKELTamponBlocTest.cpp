// Batches of a write block: the 300-statement and 4,194,304-character limits, the statement forms, and
// what a failing batch leaves in the buffer.
#include <gtest/gtest.h>

#include <stdexcept>

#include "data/TKELTamponBloc.h"

namespace kel {
namespace {

struct Envois {
  std::vector<std::string> Lots;
  std::vector<size_t> Tailles;
  TKELTamponBloc::TEnvoi Envoi() {
    return [this](const std::string& lot, size_t n, size_t& appliquees) {
      Lots.push_back(lot);
      Tailles.push_back(n);
      appliquees = n;
    };
  }
};

TEST(TKELTamponBloc, LotsDe300) {
  TKELTamponBloc tampon;
  Envois envois;
  for (int i = 0; i < 650; ++i) {
    tampon.Ajouter("INSERT INTO T VALUES (" + std::to_string(i) + ")");
    if (tampon.Plein()) tampon.EnvoyerBloc(envois.Envoi());
  }
  EXPECT_EQ(envois.Tailles, (std::vector<size_t>{300, 300}));
  EXPECT_EQ(tampon.Count(), 50u);
  tampon.EnvoyerTout(envois.Envoi());
  EXPECT_EQ(envois.Tailles, (std::vector<size_t>{300, 300, 50}));
  EXPECT_TRUE(tampon.Vide());
  EXPECT_EQ(envois.Lots[2].substr(0, 30), "INSERT INTO T VALUES (600);\nIN");
}

TEST(TKELTamponBloc, FormeDesInstructions) {
  TKELTamponBloc tampon;
  Envois envois;
  tampon.Ajouter("  DELETE FROM T  ");
  tampon.Ajouter("UPDATE T SET A = 1;");
  tampon.EnvoyerTout(envois.Envoi());
  ASSERT_EQ(envois.Lots.size(), 1u);
  EXPECT_EQ(envois.Lots[0], "DELETE FROM T;\nUPDATE T SET A = 1;\n");
}

TEST(TKELTamponBloc, LimiteDeCaracteres) {
  TKELTamponBloc tampon;
  Envois envois;
  const std::string million(1000000, 'x');
  for (int i = 0; i < 5; ++i) tampon.Ajouter(million);
  tampon.EnvoyerTout(envois.Envoi());
  // 4 statements of 1,000,002 characters each (";" and line break) leave no room for a fifth.
  EXPECT_EQ(envois.Tailles, (std::vector<size_t>{4, 1}));
  for (const std::string& lot : envois.Lots) EXPECT_LE(lot.size(), TKELTamponBloc::MaxCaracteres + 2);

  // A statement longer than the limit goes alone in its batch rather than blocking the buffer.
  Envois seul;
  tampon.Ajouter("a");
  tampon.Ajouter(std::string(TKELTamponBloc::MaxCaracteres + 10, 'y'));
  tampon.Ajouter("b");
  tampon.EnvoyerTout(seul.Envoi());
  EXPECT_EQ(seul.Tailles, (std::vector<size_t>{1, 1, 1}));
}

TEST(TKELTamponBloc, LotEnEchecConserveLesInstructionsNonExecutees) {
  TKELTamponBloc tampon;
  for (int i = 1; i <= 305; ++i) tampon.Ajouter("I" + std::to_string(i));
  // The server applies I1 and I2, refuses I3 and never runs I4 .. I300.
  auto echec = [](const std::string&, size_t, size_t& appliquees) {
    appliquees = 2;
    throw std::runtime_error("refus du serveur");
  };
  EXPECT_THROW(tampon.EnvoyerBloc(echec), std::runtime_error);
  // I3 is dropped; I4 .. I300 are back in front of I301 .. I305.
  EXPECT_EQ(tampon.Count(), 302u);
  Envois envois;
  tampon.EnvoyerBloc(envois.Envoi());
  ASSERT_EQ(envois.Tailles.front(), 300u);
  EXPECT_EQ(envois.Lots.front().substr(0, 8), "I4;\nI5;\n");
}

}  // namespace
}  // namespace kel
