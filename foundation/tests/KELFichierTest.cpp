// Files and paths: names found without regard to case and with accents, Windows separators, masks, text
// reading in the ANSI code page, searches and deletions by mask, and every failure path (missing folder,
// missing file, a folder where a file is expected, no rights). Each test works in its own folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "foundation/Conversions.h"
#include "foundation/KELFichier.h"
#include "foundation/log/U_KELException.h"
#include "foundation/tests/EnvironnementTest.h"

using namespace kel;
namespace fs = std::filesystem;

namespace {

// Gives a test its own folder under the system temp directory. The name joins the process id and
// the test name, so tests that run at the same time in separate processes do not share files. The
// helpers take paths relative to that folder.
class Fichiers : public ::testing::Test {
protected:
  void SetUp() override {
    FDossier = (fs::temp_directory_path() / ("kelfichier_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                   .string();
    // A killed run that had the same process id may have left files here, and they would upset the
    // tests that list the folder or expect it empty.
    fs::remove_all(FDossier);
    fs::create_directories(FDossier);
  }
  void TearDown() override {
    std::error_code ec;
    // Rights come back before the deletion: a test may leave a folder at 0500, and nothing can be
    // removed from a folder without write permission.
    for (const auto& e : fs::recursive_directory_iterator(FDossier, ec))
      fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(FDossier, ec);
  }
  std::string Chemin(const std::string& relatif) const { return FDossier + "/" + relatif; }
  // Creates the parent folders first, since ofstream does not create them. Binary mode keeps the
  // bytes as given, and the temporary stream is closed at the end of the statement, so the content
  // is on disk when the method returns.
  void Ecrire(const std::string& relatif, const std::string& octets = "x") const {
    fs::create_directories(fs::path(Chemin(relatif)).parent_path());
    std::ofstream(Chemin(relatif), std::ios::binary) << octets;
  }
  // Root passes over file permissions, so the tests that rely on a refusal have to ask this first.
  static bool EstRoot() { return ::geteuid() == 0; }

  std::string FDossier;
};

}  // namespace

TEST_F(Fichiers, NomsTrouvesSansCasseAvecAccentsEtAntislash) {
  Ecrire("Dossier Été/INTDOS.TXT", "ligne");
  const std::string reel = Chemin("Dossier Été/INTDOS.TXT");
  // Windows separators, another case, accented capital given in lower case.
  const std::string demande = FDossier + "\\dossier été\\Intdos.txt";
  // The result carries the spelling found on disk, for the folder as well as the file. Case
  // folding therefore has to cover accented letters: "été" must find "Été".
  EXPECT_EQ(KELFichier::TrouverSansCasse(demande), reel);
  EXPECT_EQ(KELFichier::TrouverSansCasse(reel), reel);
  EXPECT_TRUE(KELFichier::Existe(demande));
  EXPECT_EQ(KELFichier::LireFichier(demande), "ligne");
  // Nothing matches: the normalised path comes back, and the operations answer "missing".
  EXPECT_EQ(KELFichier::TrouverSansCasse(FDossier + "\\absent\\INTDOS.TXT"), FDossier + "/absent/INTDOS.TXT");
  EXPECT_FALSE(KELFichier::Existe(FDossier + "\\absent\\INTDOS.TXT"));
  // The existing name is a prefix of this one, and that must not count as a match.
  EXPECT_FALSE(KELFichier::Existe(FDossier + "/Dossier Été/INTDOS.TXT.bak"));
}

TEST_F(Fichiers, ExisteAvecEtSansMasque) {
  Ecrire("a.in");
  Ecrire("sansext");
  Ecrire("Sous/b.txt");
  Ecrire("a?.txt");
  // A "*" makes the name a mask, and "*.*" or "sans*.*" then also accept a name without a dot,
  // such as "sansext". With "?" alone the name is taken literally: "?.in" does not find "a.in",
  // while "a?.txt" finds the file that really bears that name. "Sous" is false because a folder is
  // no file, yet "sous*" is true.
  struct Cas {
    std::string fichier;
    bool attendu;
  } cas[] = {
      {"*.IN", true},        {"*.xyz", false},      {"A*", true},          {"sous*", true},  // a folder matches a mask
      {"*.*", true},         {"sans*.*", true},     {"?.in", false},       {"Sous", false},  // "?" alone: plain test
      {"a?.txt", true},      {"b?.txt", false},     {"Sous\\B.TXT", true}, {"absent/*.in", false},
      {"absent/x", false},
  };
  for (const Cas& c : cas) EXPECT_EQ(KELFichier::Existe(Chemin(c.fichier)), c.attendu) << c.fichier;
}

TEST_F(Fichiers, LectureDeTexteEtLignes) {
  // Reading converts to UTF-8, drops the byte order mark, accepts a lone CR as a line end, joins
  // the lines with CR LF and drops the last line end. So "a\r\n\r\n" holds two lines, "a" and an
  // empty one, and comes back as "a\r\n". An empty file has 0 lines, and a last line without a
  // line end still counts.
  struct Cas {
    const char* nom;
    std::string octets;
    std::string texte;
    int lignes;
  } cas[] = {
      {"ansi", "caf\xE9\r\nligne 2\nligne 3\r\n", "café\r\nligne 2\r\nligne 3", 3},
      {"utf8bom", "\xEF\xBB\xBF" "été\rfin", "été\r\nfin", 2},
      {"vide", "", "", 0},
      {"lignevide", "a\r\n\r\n", "a\r\n", 2},
      {"sansfin", "seule", "seule", 1},
  };
  for (const Cas& c : cas) {
    Ecrire(c.nom, c.octets);
    EXPECT_EQ(KELFichier::LireFichier(Chemin(c.nom)), c.texte) << c.nom;
    EXPECT_EQ(KELFichier::CompterNombreLignes(Chemin(c.nom)), c.lignes) << c.nom;
  }
  // A missing file or folder gives neutral answers and no exception, unlike a folder or an
  // unreadable file in place of the file, which raise EFOpenError.
  for (const std::string& absent : {Chemin("absent.txt"), Chemin("absent/x.txt"), std::string()}) {
    EXPECT_EQ(KELFichier::LireFichier(absent), "");
    EXPECT_EQ(KELFichier::CompterNombreLignes(absent), 0);
    EXPECT_FALSE(KELFichier::EstFichierUTF8(absent));
  }
}

TEST_F(Fichiers, UnDossierALaPlaceDUnFichierEstUneErreurClaire) {
  fs::create_directories(Chemin("rep.txt"));
  try {
    // The request uses another case on purpose: the message has to quote the name found on disk,
    // "rep.txt".
    KELFichier::LireFichier(Chemin("REP.TXT"));
    FAIL() << "EFOpenError attendue";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message(), "KELFichier.LireFichier() : Impossible d'ouvrir le fichier \"" + Chemin("rep.txt") +
                               "\" (le chemin désigne un dossier) !");
  }
}

TEST_F(Fichiers, FichierIlisibleEtDossierSansDroitDEcriture) {
  if (EstRoot()) GTEST_SKIP() << "exécuté en root : les droits des fichiers ne s'appliquent pas";
  Ecrire("secret.txt", "x");
  fs::permissions(Chemin("secret.txt"), fs::perms::none);
  EXPECT_THROW(KELFichier::LireFichier(Chemin("secret.txt")), EFOpenError);
  EXPECT_THROW(KELFichier::CompterNombreLignes(Chemin("secret.txt")), EFOpenError);
  // Existence depends on the rights of the folder, not on those of the file, so a file that cannot
  // be read still exists.
  EXPECT_TRUE(KELFichier::Existe(Chemin("secret.txt")));

  fs::create_directories(Chemin("lecture"));
  Ecrire("lecture/present.txt");
  // The folder can still be listed and entered, but no entry can be created or removed in it.
  fs::permissions(Chemin("lecture"), fs::perms::owner_read | fs::perms::owner_exec);  // 0500
  EXPECT_FALSE(KELFichier::AutoriserEcritureRepertoire(Chemin("lecture")));
  // A new file would have to be created in the folder, so the folder's rights decide here.
  EXPECT_FALSE(KELChemin::CheminEstAccessible(Chemin("lecture/nouveau.txt"), false));
  EXPECT_TRUE(KELChemin::CheminEstAccessible(Chemin("lecture/present.txt"), true));  // the file's own rights
  // Removing a file needs write permission on its folder. The refusal comes back as false, not as
  // an exception, and the file stays.
  EXPECT_FALSE(KELFichier::SupprimerSelonExtension(Chemin("lecture"), "txt"));
  EXPECT_TRUE(fs::exists(Chemin("lecture/present.txt")));
}

TEST_F(Fichiers, DetectionUTF8) {
  // Plain ASCII answers false: at least one valid multi-byte sequence is needed to call a file
  // UTF-8. One bad byte is enough to refuse it, as in the last case, where a valid three-byte
  // sequence is followed by a lone E9.
  struct Cas {
    std::string octets;
    bool utf8;
  } cas[] = {
      {"ascii seul", false},        {"caf\xC3\xA9", true},          {"caf\xE9", false},           // CP1252
      {"\xC0\xAF", false},          {"\xED\xA0\x80", false},        {"fin \xC3", false},          // overlong, surrogate, cut
      {"\xF0\x9F\x98\x80", true},   {"\xF4\x90\x80\x80", false},    {"\xE2\x82\xAC\xE9", false},  // above U+10FFFF
  };
  int i = 0;
  for (const Cas& c : cas) {
    const std::string nom = "f" + std::to_string(i++);
    Ecrire(nom, c.octets);
    EXPECT_EQ(KELFichier::EstFichierUTF8(Chemin(nom)), c.utf8) << nom;
  }
}

TEST(FichierTexte, NomsEtCaracteresInterdits) {
  // The extension starts at the last dot of the last path part, so "x.tar.gz" loses just ".gz",
  // and the dot of a folder, as in "/a.b/c", is left alone with either separator.
  struct Cas {
    const char* entree;
    const char* sansExtension;
  } cas[] = {{"C:\\A\\b.txt", "C:\\A\\b"}, {"/a.b/c", "/a.b/c"},  {"C:\\A.b\\c", "C:\\A.b\\c"},
             {"x.tar.gz", "x.tar"},        {"/d/Été.TXT", "/d/Été"}, {"C:x.y", "C:x"}};
  for (const Cas& c : cas) EXPECT_EQ(KELFichier::ExtraireNomSansExtension(c.entree), c.sansExtension) << c.entree;
  // The replacement is made character by character, and an empty replacement simply removes the
  // character.
  EXPECT_EQ(KELFichier::RemplacerCaracteresInterdit("a\\b/c:d*e?f\"g<h>i|j.txt", "_"), "a_b_c_d_e_f_g_h_i_j.txt");
  EXPECT_EQ(KELFichier::RemplacerCaracteresInterdit("a/b", ""), "ab");
  // The CR LF pair is removed along with the forbidden characters, but a CR or an LF on its own
  // stays.
  EXPECT_EQ(KELFichier::SupprimerCaracteresInterdit("Fac:<tu>|re\"/\\?*\r\n été\rx\n"), "Facture été\rx\n");
}

TEST_F(Fichiers, ChercherSelonMasqueAttributsEtExtensions) {
  // "a.tmpx" checks that excluding ".TMP" compares the whole extension and not its beginning.
  for (const char* f : {"a.tmp", "a.tmpx", "B.TXT", ".cache", "Zeta"}) Ecrire(f);
  fs::create_directories(Chemin("sous.d"));
  // The search adds to the list without emptying it, so this entry must survive. That is also why
  // the list is cleared before the later searches.
  TStringList liste{"déjà là"};
  // The folder in Windows form, another case, a trailing separator.
  const fs::path dossier(FDossier);
  const std::string repertoire = dossier.parent_path().string() + "\\" + AnsiUpperCase(dossier.filename().string()) + "\\";
  KELFichier::Chercher(repertoire, "*.*", {".TMP"}, liste);
  // The order ignores case: by byte value "B.TXT" would come before "a.tmpx". The paths use the
  // spelling on disk, not the upper case of the request. The folder "sous.d" is left out unless
  // faDirectory asks for it.
  EXPECT_EQ(liste, (TStringList{"déjà là", Chemin(".cache"), Chemin("a.tmpx"), Chemin("B.TXT"), Chemin("Zeta")}));

  liste.clear();
  KELFichier::Chercher(FDossier, "*", liste, 0);  // ordinary files only
  // With attributes 0, ".cache" disappears, because a name that starts with a dot counts as
  // hidden.
  EXPECT_EQ(liste, (TStringList{Chemin("a.tmp"), Chemin("a.tmpx"), Chemin("B.TXT"), Chemin("Zeta")}));
  liste.clear();
  KELFichier::Chercher(FDossier, "*.D", liste, faDirectory);
  EXPECT_EQ(liste, TStringList{Chemin("sous.d")});
  liste.clear();
  // A missing folder gives an empty result and no exception.
  KELFichier::Chercher(FDossier + "/absent", "*", liste);
  EXPECT_TRUE(liste.empty());
}

TEST_F(Fichiers, SuppressionsParExtensionEtParMasque) {
  for (const char* f : {"a.txt", "B.TXT", "c.txtx", "d.log"}) Ecrire(std::string("un/") + f);
  for (const char* f : {"a.txt", "b.TXT"}) Ecrire(std::string("deux/") + f);
  // The extension is accepted with or without its dot, in either case, and must match in full:
  // "c.txtx" stays.
  EXPECT_TRUE(KELFichier::SupprimerSelonExtension(Chemin("un"), "txt"));
  EXPECT_TRUE(KELFichier::SupprimerSelonExtension(Chemin("deux"), faAnyFile, ".txt"));
  EXPECT_FALSE(fs::exists(Chemin("un/a.txt")));
  EXPECT_FALSE(fs::exists(Chemin("un/B.TXT")));
  EXPECT_TRUE(fs::exists(Chemin("un/c.txtx")));
  EXPECT_TRUE(fs::is_empty(Chemin("deux")));
  EXPECT_TRUE(KELFichier::SupprimerSelonExtension(Chemin("absent"), "txt"));  // nothing matched
  EXPECT_TRUE(KELFichier::SupprimerSelonExtension(Chemin("un"), faAnyFile, {"txtx", "log"}));
  EXPECT_TRUE(fs::is_empty(Chemin("un")));

  fs::create_directories(Chemin("trois/rep.bak"));
  EXPECT_FALSE(KELFichier::SupprimerSelonExtension(Chemin("trois"), "bak"));  // a folder is not deleted
  try {
    // The folder is empty by now, so the exception can come from the empty extension alone.
    KELFichier::SupprimerSelonExtension(Chemin("un"), "");
    FAIL() << "ERangeError attendue";
  } catch (const ERangeError& e) {
    EXPECT_EQ(e.Message(), "KELFichier.SupprimerSelonExtension() : L'extension des fichiers à supprimer est vide !");
  }

  // "garde.im" is a near miss for "*.IN" and keeps the folder from becoming empty.
  for (const char* f : {"x.in", "y.in", "garde.im"}) Ecrire(std::string("quatre/") + f);
  KELFichier::SupprimerFichiers(Chemin("QUATRE"), "*.IN", true);  // the folder is not empty: it stays
  EXPECT_TRUE(fs::exists(Chemin("quatre/garde.im")));
  EXPECT_FALSE(fs::exists(Chemin("quatre/x.in")));
  // This call deletes the last file, and the final argument then lets the emptied folder go too.
  KELFichier::SupprimerFichiers(Chemin("quatre"), "*", true);
  EXPECT_FALSE(fs::exists(Chemin("quatre")));
  KELFichier::SupprimerFichiers(Chemin("absent"), "*", true);  // nothing to do, no error
}

TEST_F(Fichiers, EcritureDansUnDossier) {
  EXPECT_TRUE(KELFichier::AutoriserEcritureRepertoire(Chemin("absent")));
  EXPECT_TRUE(KELFichier::AutoriserEcritureRepertoire(FDossier));
  // Neither check may leave a trace: no probe file, and no folder "absent" created on the way.
  EXPECT_TRUE(fs::is_empty(FDossier));
}

TEST_F(Fichiers, CheminAccessible) {
  Ecrire("Été/fichier.txt");
  // Outer spaces are trimmed, and the name is then found without regard to case.
  EXPECT_TRUE(KELChemin::CheminEstAccessible("  " + FDossier + "\\été\\FICHIER.TXT  ", true));
  EXPECT_TRUE(KELChemin::CheminEstAccessible(Chemin("Été/fi*ch?ier.txt"), false));  // forbidden characters removed
  EXPECT_TRUE(KELChemin::CheminEstAccessible(Chemin("Été/nouveau.txt"), true));
  EXPECT_FALSE(KELChemin::CheminEstAccessible(Chemin("absent/nouveau.txt"), true));
  EXPECT_FALSE(KELChemin::CheminEstAccessible("fichier.txt", false));  // no folder part
  // Counts the entries of the folder: testing "nouveau.txt" must not leave that file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(Chemin("Été")), fs::directory_iterator()), 1);  // nothing left

  // A file another holder keeps locked is not accessible.
  const int fd = ::open(Chemin("Été/fichier.txt").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  // A flock lock belongs to the open file, not to the process, so it also blocks a second open
  // made by this same test.
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  EXPECT_FALSE(KELChemin::CheminEstAccessible(Chemin("Été/fichier.txt"), false));
  ::close(fd);
  // Closing the descriptor released the lock, so the same call now succeeds.
  EXPECT_TRUE(KELChemin::CheminEstAccessible(Chemin("Été/fichier.txt"), false));
}

TEST(Chemins, RelatifsUNCEtDossiersDuSysteme) {
  // A path counts as relative when it starts with ".\", "..\" or a single "\" followed by a name.
  // "\" alone does not, nor does a "\\server" path or a plain "x\y".
  struct Cas {
    const char* chemin;
    bool relatif;
  } cas[] = {{".\\x", true},  {"\\x", true},     {"..\\x", true}, {"\\\\srv\\x", false}, {"x\\y", false},
             {"C:\\x", false}, {"/usr/x", false}, {"\\", false},   {"", false}};
  for (const Cas& c : cas) EXPECT_EQ(KELChemin::CheminEstRelatif(c.chemin), c.relatif) << c.chemin;
  EXPECT_EQ(KELChemin::ConvertirEnUNC("Z:\\Compta\\D_COMPTA.mdb", false), "Z:\\Compta\\D_COMPTA.mdb");

  // Worked out before TMPDIR is changed, because temp_directory_path reads that variable.
  const fs::path dossier = fs::temp_directory_path() / ("kelchemins_" + std::to_string(::getpid()));
  fs::create_directories(dossier);
  // Names the three variables changed below; keep the list in step with the setenv calls.
  TEnvironnementGarde garde{"TMPDIR", "HOME", "XDG_CONFIG_HOME"};
  setenv("TMPDIR", (dossier.string() + "//").c_str(), 1);
  // The trailing slashes of TMPDIR are dropped.
  EXPECT_EQ(KELChemin::GetCheminTemp(), dossier.string());
  setenv("HOME", "/home/mathilde", 1);
  setenv("XDG_CONFIG_HOME", dossier.c_str(), 1);
  // The configuration folder holds no user-dirs.dirs yet, so the answer falls back on "Desktop"
  // under HOME.
  EXPECT_EQ(KELChemin::CheminBureau(), "/home/mathilde/Desktop");
  std::ofstream(dossier / "user-dirs.dirs") << "# dossiers\nXDG_DESKTOP_DIR=\"$HOME/Bureau\"\n";
  // The file is read again at this call, its comment line is skipped and $HOME is expanded.
  EXPECT_EQ(KELChemin::CheminBureau(), "/home/mathilde/Bureau");
  fs::remove_all(dossier);
}
