// Exception messages, stacks captured at raise time, the handler slot and the resolution of stacks into
// function names from the test program's own symbols.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "foundation/log/TKELExceptionAnalyzer.h"
#include "foundation/log/U_KELException.h"

using namespace kel;

// The code appears in parentheses only when one is given. CreateFmt takes it before the format's
// arguments: 3 is the code, "x" and 2 fill the text.
TEST(EKELException, MessageSuitLaFormeCommune) {
  EXPECT_EQ(EKELException("F", "D").Message(), "F : D");
  EXPECT_EQ(EKELException("F", "D", 7).Message(), "F (7) : D");
  EKELException e("KELChaine.ConvertirCodeNumSurNDigits()", "détails", 65535);
  EXPECT_EQ(e.Fonction(), "KELChaine.ConvertirCodeNumSurNDigits()");
  EXPECT_EQ(e.Details(), "détails");
  EXPECT_EQ(e.Code(), 65535);
  EXPECT_STREQ(e.what(), "KELChaine.ConvertirCodeNumSurNDigits() (65535) : détails");
  EXPECT_EQ(EKELException::CreateFmt("F", "valeur %s sur %d", 3, std::string("x"), 2).Message(),
            "F (3) : valeur x sur 2");
}

TEST(EKELException, EnveloppeUneAutreException) {
  EConvertError conversion("M");
  // The last argument decides whether the class name is put in front of the wrapped message: false
  // adds "[EConvertError]", true leaves the message alone.
  EXPECT_EQ(EKELException("F", "D", conversion, false).Details(), "D\n  [EConvertError]M");
  EXPECT_EQ(EKELException("F", "D", conversion, true).Details(), "D\n  M");
  EXPECT_EQ(EKELException("F", conversion, false, 2).Message(), "F (2) : \n  [EConvertError]M");
  std::out_of_range standard("hors limites");
  EXPECT_EQ(EKELException("F", "D", standard, false).Details(), "D\n  [std::out_of_range]hors limites");
}

TEST(EDivers, MessageSansBlancsAutour) {
  EDivers e("  message  ", true);
  EXPECT_EQ(e.Message(), "message");
  EXPECT_TRUE(e.ErreurInattendue());
}

namespace {
// Each level must keep a frame of its own, since the tests use the depth to control the stack's
// length: Lever(2) leaves three frames of this function, Lever(200) leaves 201.
__attribute__((noinline)) void Lever(int profondeur) {
  if (profondeur > 0) {
    Lever(profondeur - 1);
    asm volatile("");  // keeps the recursion from becoming a jump
    return;
  }
  throw EKELException("Lever", "profondeur atteinte");
}

int NombreLignes(const std::string& texte) {
  int n = 0;
  // Moving on by two skips the pair just found. Only ended lines count: "a\r\nb" gives 1.
  for (size_t p = 0; (p = texte.find("\r\n", p)) != std::string::npos; p += 2) ++n;
  return n;
}
}  // namespace

TEST(PileAppel, CaptureeALaLevee) {
  // Building an exception records nothing; the stack is taken when it is thrown.
  EXPECT_EQ(EKELException("F", "jamais levée").Pile().Nombre(), 0);
  int courte = 0, longue = 0;
  try {
    Lever(2);
  } catch (const EKELException& e) {
    courte = e.Pile().Nombre();
    EXPECT_EQ(NombreLignes(e.StackTrace()), courte);
    EXPECT_EQ(e.StackTrace().substr(0, 1), "$");
  }
  try {
    Lever(200);
  } catch (const EKELException& e) {
    longue = e.Pile().Nombre();
  }
  EXPECT_GT(courte, 3);
  // The deep recursion exceeds the fixed number of slots, so the capture stops at that limit
  // instead of growing.
  EXPECT_EQ(longue, TPileAppel::NbEmplacements);
}

TEST(PileAppel, ExceptionStandardCaptureeParLeCrochet) {
  // A standard exception has no stack member of its own, so its stack is available only if the
  // hooks are in place before the throw.
  InstallerCrochetsPileAppel();
  try {
    std::vector<int> v;
    (void)v.at(3);
  } catch (const std::exception& e) {
    EXPECT_GT(PileExceptionCourante(e).Nombre(), 2);
  }
  RetirerCrochetsPileAppel();
  // Removing ends the capture for the whole process; the tests that follow run in a started module.
  InstallerCrochetsPileAppel();
}

namespace {
struct GestionnaireTest : TCustomExceptionsNonGerees {
  // The vector belongs to the test, because the handler itself is handed over to DefinirInstance
  // and can no longer be reached afterwards.
  std::vector<std::string>* recu;
  explicit GestionnaireTest(std::vector<std::string>* r) : recu(r) {}
  void Interception(const TEmetteur*, const std::exception& e) override {
    recu->push_back(MessageException(e));
    recu->push_back(PileExceptionCourante(e).Texte());
  }
};
}  // namespace

TEST(GestionnaireNonGere, RecoitLExceptionEtSaPileResolue) {
  std::vector<std::string> recu;
  TCustomExceptionsNonGerees::DefinirInstance(std::make_unique<GestionnaireTest>(&recu));
  try {
    Lever(1);
  } catch (const std::exception& e) {
    TCustomExceptionsNonGerees::Traiter(nullptr, e);
  }
  // Withdrawn before the first ASSERT, which leaves the function on failure; the registered
  // handler would otherwise keep a pointer to a destroyed local vector.
  TCustomExceptionsNonGerees::DefinirInstance(nullptr);
  ASSERT_EQ(recu.size(), 2u);
  EXPECT_EQ(recu[0], "Lever : profondeur atteinte");

  // The stack as the handler writes it into the report: "$BASE=" and the addresses, blank-separated.
  char base[40];
  std::snprintf(base, sizeof base, "$BASE=%08llX", static_cast<unsigned long long>(AdresseBaseModule()));
  TKELExceptionAnalyzer analyseur("/proc/self/exe");
  EXPECT_TRUE(analyseur.Map().HasLines());
  std::string resolu = analyseur.ObtenirPileAppel(std::string(base) + " " + recu[1]);
  // Searching backwards from position 0 tests the beginning of the text. "$BASE=" is not an
  // address, so it is reported as invalid, and the first resolved frame must be the function that
  // threw.
  EXPECT_EQ(resolu.rfind(std::string("Adresse invalide : ") + base + "\r\n(anonymous namespace)::Lever(int) (ligne ", 0), 0u)
      << resolu;
  EXPECT_NE(resolu.find("GestionnaireNonGere_RecoitLExceptionEtSaPileResolue_Test::TestBody() (ligne "),
            std::string::npos)
      << resolu;
}

TEST(Analyseur, ElementsIllisiblesEtFichierAbsent) {
  TKELExceptionAnalyzer analyseur("/proc/self/exe");
  // The double blank produces no empty element, and "$1", a readable address that matches no
  // function, adds nothing to the result.
  EXPECT_EQ(analyseur.ObtenirPileAppel("$ZZ12 abc  $1"), "Adresse invalide : $ZZ12\r\nAdresse invalide : abc\r\n");
  EXPECT_THROW(TKELExceptionAnalyzer("/nulle/part/programme"), Exception);
  try {
    TKELExceptionAnalyzer("/nulle/part/programme");
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Le fichier map /nulle/part/programme n'existe pas ou n'a pas réussi à être chargé");
  }
}
