// Line-by-line reading and writing of interchange files: line ends, line numbers that agree with the
// foundation's count, the OEM code page on the way out, file errors, and a large file read in a stream.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "foundation/KELFichier.h"
#include "foundation/KELSysteme.h"
#include "integration/interchange/FichierIN.h"
#include "integration/interchange/U_IntVelta.h"

using namespace kel;
namespace fs = std::filesystem;

namespace {

class FichierIN : public ::testing::Test {
protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    FDossier = fs::temp_directory_path() / ("kel_fichier_in_" + std::to_string(::getpid()) + "_" + info->name());
    fs::create_directories(FDossier);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(FDossier, ec);
  }
  std::string Chemin(const std::string& nom) const { return (FDossier / nom).string(); }
  std::string Ecrire(const std::string& nom, const std::string& octets) const {
    std::ofstream(Chemin(nom), std::ios::binary) << octets;
    return Chemin(nom);
  }
  static std::string Lire(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

  fs::path FDossier;
};

std::vector<std::string> Lignes(const std::string& octets) {
  std::istringstream flux(octets);
  TLecteurIN lecteur(flux);
  std::vector<std::string> r;
  std::string l;
  while (lecteur.LireLigne(l)) {
    r.push_back(l);
    EXPECT_EQ(lecteur.NumeroLigne(), static_cast<int32_t>(r.size()));
  }
  return r;
}

}  // namespace

TEST_F(FichierIN, FinsDeLigneEtNumeros) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Lignes(""), V{});
  EXPECT_EQ(Lignes("a"), V{"a"});
  EXPECT_EQ(Lignes("a\r\n"), V{"a"});
  EXPECT_EQ(Lignes("a\r\nb\rc\n\nd"), (V{"a", "b", "c", "", "d"}));
  EXPECT_EQ(Lignes("\r\n\r\n"), (V{"", ""}));
  EXPECT_EQ(Lignes("a\r\r\nb"), (V{"a", "", "b"}));
  // A CR that ends the reader's buffer and the LF that opens the next one make one line end.
  const std::string longue(64 * 1024 - 1, 'x');
  EXPECT_EQ(Lignes(longue + "\r\ny"), (V{longue, "y"}));
  // Bytes pass as they are.
  EXPECT_EQ(Lignes(std::string("\x80\x82\0z", 4)), (V{std::string("\x80\x82\0z", 4)}));
}

// The rule of a text file: a CR that no LF follows is a byte of its line in a file of LF or CR LF line ends,
// the line end of a file without LF; the whole-text splitter of the foundation agrees.
TEST_F(FichierIN, CRIsoleResteDansSaLigne) {
  using V = std::vector<std::string>;
  const auto lignes = [](const std::string& octets, bool CommeLaFondation = true) {
    std::istringstream flux(octets);
    TLecteurIN lecteur(flux);
    lecteur.SetCRIsoleDansLigne(true);
    V r;
    std::string l;
    while (lecteur.LireLigne(l)) {
      r.push_back(l);
      EXPECT_EQ(lecteur.NumeroLigne(), static_cast<int32_t>(r.size()));
    }
    if (CommeLaFondation) EXPECT_EQ(KELFichier::DecouperLignesTexte(octets), r) << octets;
    return r;
  };
  EXPECT_EQ(lignes(""), V{});
  EXPECT_EQ(lignes("a\r\nb\rc\r\nd"), (V{"a", "b\rc", "d"}));
  EXPECT_EQ(lignes("a\rb\nc\n"), (V{"a\rb", "c"}));
  EXPECT_EQ(lignes("a\rb\rc"), (V{"a", "b", "c"}));
  EXPECT_EQ(lignes("a\rb\r\nc"), (V{"a\rb", "c"}));
  // A file cut between the CR and the LF of its last line keeps that line whole.
  EXPECT_EQ(lignes("a\r\n\r\nb\r"), (V{"a", "", "b"}));
  EXPECT_EQ(lignes("a\nb\r"), (V{"a", "b"}));
  EXPECT_EQ(lignes("a\n\rb\n"), (V{"a", "\rb"}));
  EXPECT_TRUE(ContientCRIsole("b\rc"));
  EXPECT_FALSE(ContientCRIsole("bc"));
  // Past the reader's buffer: a CR LF split between two buffers, and a lone CR at a buffer's end.
  const std::string longue(64 * 1024 - 1, 'x');
  EXPECT_EQ(lignes(longue + "\r\ny\r\n"), (V{longue, "y"}));
  EXPECT_EQ(lignes("a\r\n" + longue.substr(3) + "\rz\r\n"), (V{"a", longue.substr(3) + "\rz"}));
  // A file whose first line end is a lone CR, its first LF beyond the buffer the reader holds: CR line ends
  // (the whole text, which the foundation splits, has its LF).
  EXPECT_EQ(lignes("a\r" + longue + "\nb", false), (V{"a", longue, "b"}));
}

// A file re-encoded to UTF-8 is told from one of the OEM or ANSI code page by its bytes beyond ASCII: all in
// well-formed UTF-8 sequences, and at least one of them.
TEST_F(FichierIN, FichierEncodeEnUTF8) {
  const struct {
    const char* Nom;
    std::string Octets;
    bool UTF8;
  } cas[] = {
      {"UTF-8", "TDUPONT\r\nHôtel du Parc €\r\n", true},
      {"UTF-8, lettre coupée à la fin", "Hôtel\xc3", false},
      {"OEM 850", "H\x93tel du Parc\r\n", false},
      {"ANSI 1252", "H\xf4tel du Parc\r\n", false},
      {"ANSI 1252 dont deux octets forment une lettre UTF-8 et un autre non", "\xc3\xa9t\xe9\r\n", false},
      {"ASCII seul", "TDUPONT\r\n", false},
      {"vide", "", false},
      {"forme trop longue", "\xc0\xaf", false},
      {"surrogate", "\xed\xa0\x80", false},
  };
  for (const auto& c : cas) EXPECT_EQ(TLecteurIN::SembleUTF8(Ecrire("f.txt", c.Octets)), c.UTF8) << c.Nom;
  // Across the reader's buffers, a letter cut between two of them.
  std::string grand(64 * 1024 - 1, 'a');
  EXPECT_TRUE(TLecteurIN::SembleUTF8(Ecrire("grand.txt", grand + "é" + grand)));
  EXPECT_FALSE(TLecteurIN::SembleUTF8(Chemin("absent.txt")));
}

TEST_F(FichierIN, CompteDeLignesCommeLaFondation) {
  for (const std::string contenu : {"", "a", "a\r\n", "a\r\nb\rc\n\nd", "\n\n", "x\r"}) {
    const std::string chemin = Ecrire("compte.in", contenu);
    EXPECT_EQ(TLecteurIN::CompterLignes(chemin), KELFichier::CompterNombreLignes(chemin)) << contenu;
  }
  EXPECT_EQ(TLecteurIN::CompterLignes(Chemin("absent.in")), 0);
  // Found without regard to letter case, as files named by users are.
  Ecrire("INTDOS.TXT", "1\r\n3\r\n");
  EXPECT_EQ(TLecteurIN::CompterLignes(Chemin("intdos.txt")), 2);
}

TEST_F(FichierIN, EcritureEnPageOEM) {
  const std::string chemin = Chemin("sortie.in");
  {
    TEcrivainIN e(chemin, false);
    e.EcrireLigne("2AB");
    e.EcrireLigne("é€œ");
    e.EcrireLigne("Répété : 5 €, fin");
    e.EcrireLigne("");
    e.Fermer();
  }
  EXPECT_EQ(Lire(chemin), "2AB\r\n\x82\x80?\r\nR\x82p\x82t\x82 : 5 \x80, fin\r\n\r\n");
  {
    TEcrivainIN e(chemin, false);
    e.EcrireLigne("2AB");
    e.EcrireLigne("é€œ");
    e.Fermer();
  }
  {
    TEcrivainIN e(chemin, true);
    e.EcrireLigne("3");
    e.Fermer();
  }
  EXPECT_EQ(Lire(chemin), "2AB\r\n\x82\x80?\r\n3\r\n");
  {
    TEcrivainIN e(chemin, false);
    e.EcrireLigne("1");
  }  // closed by the destructor
  EXPECT_EQ(Lire(chemin), "1\r\n");
}

TEST_F(FichierIN, ErreursDeFichier) {
  try {
    TLecteurIN l(Chemin("absent.in"));
    FAIL() << "aucune erreur";
  } catch (const EFOpenError& e) {
    EXPECT_NE(std::string(e.what()).find("Impossible d'ouvrir le fichier"), std::string::npos) << e.what();
  }
  EXPECT_THROW(TEcrivainIN(Chemin("absent/sortie.in"), false), EFOpenError);
  std::ostringstream ferme;
  ferme.setstate(std::ios::badbit);
  TEcrivainIN e(ferme);
  EXPECT_THROW(e.EcrireLigne("1"), EInOutError);
}

// A file far larger than what reading it may take in memory: it is read line by line, every record
// recognised and a field read, and the process grows by much less than the file's size.
TEST_F(FichierIN, GrosFichierLuEnFlux) {
  constexpr int kLignes = 60000;
  const std::string chemin = Chemin("gros.in");
  {
    TLigneIN l(lit2);
    l.SetTransparent(true);
    l.ValoriserChamp("INT_CPT", std::string("G401000"));
    l.ValoriserChamp("INT_LIB", std::string("Facture 2024-001"));
    const std::string ligne = l.ValeurLigne();
    TEcrivainIN e(chemin, false);
    for (int i = 0; i < kLignes; ++i) e.EcrireLigne(ligne);
    e.Fermer();
  }
  const auto taille = static_cast<int64_t>(fs::file_size(chemin));
  ASSERT_GT(taille, 50 * 1024 * 1024);

  const int64_t avant = KELSysteme::ObtenirMemoireUtilisee();
  TLecteurIN lecteur(chemin);
  std::string ligne, compte;
  int lues = 0;
  while (lecteur.LireLigne(ligne)) {
    ASSERT_EQ(TypeEnregistrementIN(ligne), tei2);
    ExtraireChampOEM(ligne, 5, COMPTA_ENREG_TYPE_2, compte);
    ASSERT_EQ(compte, "G401000");
    ++lues;
  }
  const int64_t apres = KELSysteme::ObtenirMemoireUtilisee();
  EXPECT_EQ(lues, kLignes);
  EXPECT_EQ(lecteur.NumeroLigne(), kLignes);
  EXPECT_EQ(TLecteurIN::CompterLignes(chemin), kLignes);
  if (avant > 0 && apres > 0) {
    EXPECT_LT(apres - avant, taille / 4);
  }
}
