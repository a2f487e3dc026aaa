// UTF-8 conversion with its buffer rules, the repair table (round trip of the damaged readings it covers,
// then its order-dependent rows), and the translation through an in-memory dictionary loader. Each test
// runs in its own process, so the dictionary starts unbuilt.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/PagesCode.h"
#include "foundation/U_KELLangue.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"

using namespace kel;
namespace fs = std::filesystem;

TEST(UTF8, ToUnicodeCompteEtTampon) {
  EXPECT_EQ(UTF8::ToUnicode(nullptr, 0, "été", 5), 3u);
  EXPECT_EQ(UTF8::ToUnicode(nullptr, 0, "ab", UINT32_MAX), 3u);  // terminator included
  EXPECT_EQ(UTF8::ToUnicode(nullptr, 0, "\xF0\x9F\x98\x80", 4), 2u);
  EXPECT_EQ(UTF8::ToUnicode(nullptr, 0, nullptr, 4), 0u);
  EXPECT_EQ(UTF8::ToUnicode(nullptr, 0, "ab", 0), 0u);

  char16_t t[4] = {u'x', u'x', u'x', u'x'};
  EXPECT_EQ(UTF8::ToUnicode(t, 4, "é\xFF", 3), 2u);
  EXPECT_EQ(t[0], u'é');
  EXPECT_EQ(t[1], u'\uFFFD');
  EXPECT_EQ(t[2], 0);
  EXPECT_EQ(UTF8::ToUnicode(t, 4, "ab", UINT32_MAX), 3u);
  EXPECT_EQ(t[2], 0);
  // Exactly full: the last unit gives way to the terminator; too long: nothing.
  EXPECT_EQ(UTF8::ToUnicode(t, 2, "ab", 2), 1u);
  EXPECT_EQ(t[0], u'a');
  EXPECT_EQ(t[1], 0);
  EXPECT_EQ(UTF8::ToUnicode(t, 2, "abc", 3), 0u);
}

TEST(UTF8, ConvertirEnChaineLimiteDuTampon) {
  EXPECT_EQ(UTF8::ConvertirEnChaine("été", 5), "été");
  EXPECT_EQ(UTF8::ConvertirEnChaine("abc", 2), "ab");
  EXPECT_EQ(UTF8::ConvertirEnChaine("ab\0cd", 5), "ab");
  EXPECT_EQ(UTF8::ConvertirEnChaine("abc", -1), "abc");
  EXPECT_EQ(UTF8::ConvertirEnChaine("abc", -2), "");
  EXPECT_EQ(UTF8::ConvertirEnChaine(nullptr, 3), "");
  const std::string a16384(16384, 'a');
  const std::string a16385(16385, 'a');
  const std::string a16386(16386, 'a');
  EXPECT_EQ(UTF8::ConvertirEnChaine(a16384.data(), 16384), a16384);
  EXPECT_EQ(UTF8::ConvertirEnChaine(a16385.data(), 16385), a16384);
  EXPECT_EQ(UTF8::ConvertirEnChaine(a16386.data(), 16386), "");
  EXPECT_TRUE(TKELUTF8SansBOM::GetPreamble().empty());
}

TEST(UTF8, DecoderRepareLesLecturesANSI) {
  // Each character's UTF-8 bytes read in the ANSI code page, as a web service answer arrives damaged.
  for (const char* c : {"â", "é", "è", "ê", "ë", "î", "ï", "ô", "ö", "ù", "û", "ü", "ç", "°", "À", "É", "È", "Ê",
                        "Ë", "Î", "Ô", "Ö", "Ù", "Û", "Ü", "Ç"}) {
    const std::string abime = pagescode::DepuisANSI(c);
    EXPECT_NE(abime, c);
    EXPECT_EQ(UTF8::Decoder("x" + abime + "y" + abime), std::string("x") + c + "y" + c) << c;
  }
  EXPECT_EQ(UTF8::Decoder("L'Ã©tÃ© Ã\u00A0 10 â¬"), "L'été à\u00A0 10 €");
  // Row order: the lone "Å" goes before "Å’" is looked for; a lone "Ã" is "à".
  EXPECT_EQ(UTF8::Decoder("Å’uvre"), "œ’uvre");
  EXPECT_EQ(UTF8::Decoder("voilÃ"), "voilà");
  EXPECT_EQ(UTF8::Decoder("Ã,"), "Â");
  EXPECT_EQ(UTF8::Decoder("déjà vu"), "déjà vu");
}

namespace {
struct ChargementMemoire : TChargementLangages {
  std::vector<TStringList> enregistrements;
  bool* libere;
  explicit ChargementMemoire(bool* l) : libere(l) {}
  ~ChargementMemoire() override { *libere = true; }
  std::vector<TStringList> DataSet() override { return enregistrements; }
};
}  // namespace

TEST(KELLangue, SansDictionnaire) {
  // The dictionary is loaded once for the process: the first call without a loader is checked in a process
  // of its own (the program run again for this test alone), whatever the tests before it loaded.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::string resultat = KELLangue::Traduire("FORM", "Bonjour", 0) + "|" + KELLangue::Traduire("FORM", "", 1);
        try {
          KELLangue::Traduire("FORM", "Bonjour", 1);
          resultat += "|rien levé";
        } catch (const Exception& e) {
          resultat += std::string("|") + e.what();
        }
        std::fprintf(stderr, "[%s]\n", resultat.c_str());
        std::fflush(stderr);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0),
      "\\[Bonjour\\|\\|Aucun dictionnaire de défini, traduction impossible !\\]");
}

TEST(KELLangue, TraduireDepuisLeDictionnaire) {
  const fs::path dossier = fs::temp_directory_path() / ("kel_langue_" + std::to_string(::getpid()));
  fs::create_directories(dossier);
  ASSERT_TRUE(KELLog::CreerFichierLog(dossier.string()));

  bool libere = false;
  auto chargement = std::make_unique<ChargementMemoire>(&libere);
  const std::string long128(128, 'x');
  chargement->enregistrements = {
      {"FORM", "  Bonjour\r\n ", "Hello", "Hallo"},
      {"FORM", "Fichier", "", "Datei"},
      {"AUTRE", "Bonjour", "Hi", ""},
      {"FORM", "BONJOUR", "Doublon", "Doublon"},
      {"FORM", "Ligne un\r\nligne deux", "Line one line two", ""},
      {"FORM", long128, "Long", ""},
      // A later record already holding the normalised key keeps it: the earlier one's normalising is refused.
      {"AUTRE", "Oui ", "Yes", ""},
      {"AUTRE", "oui", "Yep", ""},
  };
  ChargementLangages = std::move(chargement);

  // Language 0 leaves the loader alone.
  EXPECT_EQ(KELLangue::Traduire("FORM", "Bonjour", 0), "Bonjour");
  EXPECT_FALSE(libere);

  struct Cas {
    const char* contexte;
    std::string chaine;
    uint8_t langue;
    const char* attendu;
  };
  const std::vector<Cas> cas = {
      {"FORM", "bonjour", 1, "Hello"},
      {"FORM", "  BONJOUR ", 2, "Hallo"},   // case and surrounding blanks ignored; first of duplicates wins
      {"FORM", "Fichier", 1, "Fichier"},    // empty translation: the text itself
      {"FORM", "Fichier", 2, "Datei"},
      {"AUTRE", "Bonjour", 1, "Hi"},
      {"form", "Bonjour", 1, "Bonjour"},    // contexts compared as they are
      {"FORM", "Inconnu", 1, "Inconnu"},
      {"FORM", "Bonjour", 3, "Bonjour"},    // no such language
      {"FORM", "ligne un\r\nLIGNE DEUX", 1, "Line one line two"},
      {"FORM", long128 + " et la suite", 1, "Long"},  // looked up by its first 128 characters
      {"AUTRE", "OUI", 1, "Yep"},
  };
  for (const auto& c : cas) EXPECT_EQ(KELLangue::Traduire(c.contexte, c.chaine, c.langue), c.attendu) << c.chaine;
  EXPECT_TRUE(libere);
  EXPECT_EQ(ChargementLangages, nullptr);

  std::stringstream rapport;
  rapport << std::ifstream(KELLog::ObtenirNomFichierErreurEnCours()).rdbuf();
  // The report file is in the ANSI code page.
  const std::string texte = pagescode::DepuisANSI(rapport.str());
  EXPECT_NE(texte.find("Erreur chargement dictionnaire (FORM) : \"Clé en double dans l'index PrimaryKey "
                       "(FORM;bonjour)\""),
            std::string::npos)
      << texte;
  EXPECT_NE(texte.find("Erreur chargement dictionnaire (AUTRE) : \"Clé en double dans l'index PrimaryKey "
                       "(AUTRE;oui)\""),
            std::string::npos)
      << texte;
  KELLog::Finaliser();
  fs::remove_all(dossier);
}
