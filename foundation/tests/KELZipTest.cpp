// Zip archives against Info-ZIP's zip and unzip (spawned in a temporary folder), archives built entry by
// entry with minizip for the names and comments other tools do not write, and gzip files read back by
// zlib. Every test works in its own folder, which is also its temporary folder ($TMPDIR).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <minizip/zip.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

#include "foundation/KELFichier.h"
#include "foundation/KELZip.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/tests/EnvironnementTest.h"
#include "foundation/tests/ZipAbimeTest.h"

// Handed to posix_spawnp in Lancer, so the programs a test starts inherit the environment, with
// the TMPDIR that SetUp has put there.
extern char** environ;

namespace fs = std::filesystem;

namespace kel {
namespace {

// Fixture for the archive tests. Each test gets a private folder (racine), a TMPDIR inside it, a
// list that collects the messages the code under test would display (avertissements), and Lancer
// to run outside tools, whose output lands in sortie. TearDown undoes the process-wide settings,
// because they would otherwise reach the next test.
class KELZipTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (const char* t = getenv("TMPDIR")) tmpdirAvant = t;
    // Must come before the setenv below: temp_directory_path reads TMPDIR, and the folder has to
    // be built under the original one. The process id and a random number keep parallel runs
    // apart.
    racine = fs::temp_directory_path() / ("kelzip-test-" + std::to_string(getpid()) + "-" +
                                          std::to_string(std::random_device()()));
    fs::create_directories(racine / "tmp");
    setenv("TMPDIR", (racine / "tmp").c_str(), 1);
    // The callback holds `this`, so TearDown has to remove it before the fixture is destroyed. The
    // message type is dropped; tests compare texts and their order.
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { avertissements.push_back(m); });
  }
  void TearDown() override {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    // A TMPDIR that was not set beforehand is unset again rather than left empty, since the two
    // cases differ for code that tests for its presence.
    if (tmpdirAvant) setenv("TMPDIR", tmpdirAvant->c_str(), 1);
    else unsetenv("TMPDIR");
    // The error_code form does not throw on a file that cannot be deleted, so a cleanup problem
    // does not fail the test.
    std::error_code ec;
    fs::remove_all(racine, ec);
  }

  // Creates the missing parent folders and replaces any earlier content. The temporary stream is
  // closed at the end of the statement, so the bytes are in the file before the caller goes on.
  static void Ecrire(const fs::path& chemin, const std::string& contenu) {
    fs::create_directories(chemin.parent_path());
    std::ofstream(chemin, std::ios::binary) << contenu;
  }
  // Reads in binary. A file that cannot be opened gives an empty string, not an error, so
  // comparing with non-empty content also proves that the file exists.
  static std::string Lire(const fs::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  static std::string Texte(const std::vector<uint8_t>& octets) { return std::string(octets.begin(), octets.end()); }
  // Lists a folder recursively as relative paths, folders ending in "/". The folder itself must
  // exist, otherwise the iterator throws; an empty result therefore means a folder that is there
  // and holds nothing.
  static std::vector<std::string> Contenu(const fs::path& dossier) {
    std::vector<std::string> r;
    for (const auto& e : fs::recursive_directory_iterator(dossier))
      r.push_back(fs::relative(e.path(), dossier).string() + (e.is_directory() ? "/" : ""));
    // Directory iteration has no defined order. The sort compares bytes as unsigned, so names
    // starting with 0xC3 or 0xE9 come after the ASCII ones in the expected lists.
    std::sort(r.begin(), r.end());
    return r;
  }

  // Runs a program (argv, no shell) in `dossier`; its exit code, and its output in `sortie`.
  int Lancer(const std::vector<std::string>& args, const fs::path& dossier) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The folder change applies to the child alone, so relative arguments such as "../zip.zip"
    // resolve against `dossier` while the test process stays where it is.
    posix_spawn_file_actions_addchdir_np(&actions, dossier.c_str());
    std::string fichierSortie = (racine / "sortie.txt").string();
    posix_spawn_file_actions_addopen(&actions, 1, fichierSortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Has to follow the opening of descriptor 1: stderr is made a copy of it, so error texts end
    // up in the same file and show in failure messages.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv;
    // The pointers refer to the strings in `args`, which outlive the call. The null added after
    // the loop ends the list as posix_spawnp requires.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int r = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // A program that could not be started gives -1 and leaves `sortie` as the previous call set
    // it. A child killed by a signal also gives -1, but with its output read.
    if (r != 0) return -1;
    int statut = 0;
    waitpid(pid, &statut, 0);
    sortie = Lire(fichierSortie);
    return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
  }

  // An archive written entry by entry: stored data, the given flags, the names exactly as given.
  static void ArchiveBrute(const fs::path& chemin, const std::vector<std::pair<std::string, std::string>>& entrees,
                           uLong drapeaux = 0) {
    zipFile z = zipOpen64(chemin.c_str(), APPEND_STATUS_CREATE);
    // Fatal assertions need a void function and return from this helper alone: the calling test
    // goes on after such a failure.
    ASSERT_NE(z, nullptr);
    for (const auto& [nom, contenu] : entrees) {
      zip_fileinfo info{};
      // A fixed DOS date and time, packed as years since 1980, month, day and hour: 45, 3, 14 and
      // 10 give 14 March 2025, 10:00. minizip uses it as is because it is not zero.
      info.dosDate = (45u << 25) | (3u << 21) | (14u << 16) | (10u << 11);
      // Method 0 stores the data unchanged, so a test can find an entry's content in the archive's
      // bytes and alter it there. No password is given, and `drapeaux` becomes the base of the
      // entry's flags.
      ASSERT_EQ(zipOpenNewFileInZip4_64(z, nom.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0, -MAX_WBITS,
                                        8, Z_DEFAULT_STRATEGY, nullptr, 0, 20, drapeaux, 0),
                ZIP_OK);
      zipWriteInFileInZip(z, contenu.data(), static_cast<unsigned>(contenu.size()));
      zipCloseFileInZip(z);
    }
    zipClose(z, nullptr);
  }

  fs::path racine;
  std::optional<std::string> tmpdirAvant;
  std::vector<std::string> avertissements;
  std::string sortie;
};

// Very repetitive text, so it deflates well; it stands for the ordinary compressible file in the
// tests.
const std::string Long = [] {
  std::string s;
  for (int i = 0; i < 2000; ++i) s += "ligne " + std::to_string(i % 37) + " du fichier de test\n";
  return s;
}();

// Several read and deflate blocks of data that compresses poorly.
const std::string Gros = [] {
  // The fixed seed gives the same bytes on each run. Seven different letters carry about 2.8 bits
  // each, so deflate can shorten the data but leaves it large; the extra 123 bytes keep the size
  // off a round block boundary.
  std::mt19937 alea(42);
  std::string s(3 * 1024 * 1024 + 123, '\0');
  for (char& c : s) c = static_cast<char>(alea() % 7 + 'a');
  return s;
}();

// ---- Interoperability with Info-ZIP ----------------------------------------------------------------

TEST_F(KELZipTest, ArchiveWeWriteIsListedAndExtractedByUnzipWithAndWithoutPassword) {
  fs::path source = racine / "source";
  Ecrire(source / "a.txt", Long);
  Ecrire(source / "été €.txt", "accentué");
  Ecrire(source / "bonhomme ☃.txt", "hors de la page ANSI");
  Ecrire(source / "vide.dat", "");
  Ecrire(source / "gros.bin", Gros);
  // Mode 0750 is unlike what a newly created file normally gets, so finding it again after unzip
  // shows that the archive carried the permissions.
  fs::permissions(source / "a.txt", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  // Names in the ANSI code page have no UTF-8 flag; unzip keeps their bytes as they are on a Unix "made by".
  const std::string ansi = "\xE9t\xE9 \x80.txt";
  // Headers of the unencrypted round, kept for comparison with the encrypted one. The empty
  // password must therefore stay first in the list below.
  std::vector<TZipHeader> clairs;
  for (const std::string motDePasse : {"", "mot secret"}) {
    SCOPED_TRACE("mot de passe : '" + motDePasse + "'");
    fs::path archive = racine / (motDePasse.empty() ? "clair.zip" : "chiffre.zip");
    ASSERT_TRUE(KELZip::ArchiverFichiers(archive, {(source / "*.*").string()}, nullptr, nullptr, false,
                                         "Sauvegarde du dossier é", motDePasse));
    std::string octets = Lire(archive);
    // The ANSI form must be present and the UTF-8 form absent: "é" is the single byte 0xE9 in the
    // stored name, not 0xC3 0xA9.
    EXPECT_NE(octets.find(ansi), std::string::npos);
    EXPECT_EQ(octets.find("été"), std::string::npos);
    ASSERT_EQ(Lancer({"unzip", "-l", archive.string()}, racine), 0) << sortie;
    for (const std::string& nom : {std::string("a.txt"), ansi, std::string("bonhomme ☃.txt"), std::string("vide.dat"),
                                   std::string("gros.bin")})
      EXPECT_NE(sortie.find(nom), std::string::npos) << nom << "\n" << sortie;
    EXPECT_NE(sortie.find("Sauvegarde du dossier é"), std::string::npos) << sortie;

    fs::path cible = racine / ("unzip-" + std::to_string(motDePasse.size()));
    fs::create_directories(cible);
    ASSERT_EQ(Lancer({"unzip", "-q", "-P", motDePasse, archive.string()}, cible), 0) << sortie;
    // The ANSI name comes out as raw bytes, whereas "☃" has no place in that code page and arrives
    // as UTF-8. Starting with 0xE9, the ANSI name sorts last.
    EXPECT_EQ(Contenu(cible), (std::vector<std::string>{"a.txt", "bonhomme ☃.txt", "gros.bin", "vide.dat", ansi}));
    EXPECT_EQ(Lire(cible / "a.txt"), Long);
    EXPECT_EQ(fs::status(cible / "a.txt").permissions() & fs::perms::all,
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    EXPECT_EQ(Lire(cible / ansi), "accentué");
    EXPECT_EQ(Lire(cible / "bonhomme ☃.txt"), "hors de la page ANSI");
    // Compared inside EXPECT_TRUE so that a failure does not print megabytes of data.
    EXPECT_TRUE(Lire(cible / "gros.bin") == Gros);

    TEncryptedZipFile zip(motDePasse);
    zip.Open(archive, zmRead);
    ASSERT_EQ(zip.FileCount(), 5);
    EXPECT_TRUE(Texte(zip.Read(zip.IndexOf("gros.bin"))) == Gros);
    EXPECT_EQ(Texte(zip.Read(zip.IndexOf("été €.txt"))), "accentué");
    EXPECT_EQ(zip.ObtenirCommentaire(), "Sauvegarde du dossier é");
    for (int i = 0; i < zip.FileCount(); ++i) {
      const TZipHeader& h = zip.FileInfo(i);
      // Bit 0 marks an encrypted entry and 0x800 a UTF-8 name, expected here for the snowman name
      // alone. The high byte of the "made by" version is the host system, 3 being Unix, which lets
      // unzip restore the mode.
      EXPECT_EQ(h.Flag & 1, motDePasse.empty() ? 0 : 1) << h.FileName;
      EXPECT_EQ(h.Flag & 0x800, h.FileName == "bonhomme ☃.txt" ? 0x800 : 0) << h.FileName;
      EXPECT_EQ(h.MadeByVersion >> 8, 3) << h.FileName;
      // Traditional zip encryption puts a 12-byte header before the data and keeps the length of
      // the rest, so each encrypted entry is exactly 12 bytes longer. Matching by index relies on
      // both rounds adding the files in the same order.
      if (motDePasse.empty()) clairs.push_back(h);
      else EXPECT_EQ(h.CompressedSize, clairs[static_cast<size_t>(i)].CompressedSize + 12) << h.FileName;
    }
    // Our own extraction gives every name back exactly.
    ASSERT_TRUE(KELZip::ExtraireArchive(archive, racine / ("nous-" + std::to_string(motDePasse.size())), true, motDePasse));
    EXPECT_EQ(Contenu(racine / ("nous-" + std::to_string(motDePasse.size()))),
              (std::vector<std::string>{"a.txt", "bonhomme ☃.txt", "gros.bin", "vide.dat", "été €.txt"}));
  }
  // A stored entry, encrypted.
  {
    TEncryptedZipFile zip("mot secret");
    zip.Open(racine / "stocke.zip", zmWrite);
    zip.Add(source / "a.txt", "sous/a.txt", zcStored);
    zip.Close();
    zip.Open(racine / "stocke.zip", zmRead);
    EXPECT_EQ(zip.FileInfo(0).CompressionMethod, zcStored);
    // Without compression the size is known exactly: the plain length plus the 12-byte encryption
    // header.
    EXPECT_EQ(zip.FileInfo(0).CompressedSize, Long.size() + 12);
    EXPECT_EQ(Texte(zip.Read(0)), Long);
  }
  ASSERT_EQ(Lancer({"unzip", "-q", "-P", "mot secret", "stocke.zip"}, racine), 0) << sortie;
  EXPECT_EQ(Lire(racine / "sous/a.txt"), Long);

  // A wrong password: unzip refuses to extract.
  fs::path cible = racine / "faux";
  fs::create_directories(cible);
  EXPECT_NE(Lancer({"unzip", "-q", "-P", "faux", (racine / "chiffre.zip").string()}, cible), 0);
  // The file may be missing or hold garbage, as a wrong password can slip past the one-byte check;
  // what must not happen is the right content coming out.
  EXPECT_FALSE(fs::exists(cible / "a.txt") && Lire(cible / "a.txt") == Long);
}

TEST_F(KELZipTest, ArchiveThatZipWritesWithAPasswordIsReadAndExtracted) {
  fs::path source = racine / "source";
  Ecrire(source / "a.txt", Long);
  Ecrire(source / "sous/b.txt", "bé");
  // Info-ZIP stores the name's bytes, without the UTF-8 flag: they are read in the ANSI code page (0x80 is
  // "€" there, neither in code page 437 nor in Latin-1).
  const std::string ansi = "caf\xE9 \x80.txt";
  Ecrire(source / ansi, "page ANSI");
  ASSERT_EQ(Lancer({"zip", "-q", "-r", "-P", "mot passe", "../zip.zip", "a.txt", "sous", ansi}, source), 0) << sortie;
  ASSERT_EQ(Lancer({"zip", "-q", "-r", "../clair.zip", "a.txt"}, source), 0) << sortie;
  fs::path archive = racine / "zip.zip";

  {
    TEncryptedZipFile zip("mot passe");
    zip.Open(archive, zmRead);
    // The lookup uses the decoded UTF-8 name, although the archive holds the bytes 0xE9 and 0x80.
    int i = zip.IndexOf("café €.txt");
    ASSERT_GE(i, 0) << ::testing::PrintToString(zip.FileNames());
    EXPECT_EQ(zip.FileInfo(i).Flag & 0x800, 0);
    EXPECT_EQ(Texte(zip.Read(i)), "page ANSI");
    // Info-ZIP writes the sizes after the data: the password is checked against the time's high byte.
    EXPECT_EQ(zip.FileInfo(zip.IndexOf("a.txt")).Flag & 9, 9);
    EXPECT_EQ(Texte(zip.Read(zip.IndexOf("a.txt"))), Long);
    zip.SetPassword("faux");
    EXPECT_THROW(zip.Read(zip.IndexOf("a.txt")), EZipInvalidPassword);
    // Some of these pass the check byte: their data must still say the password is wrong.
    for (int essai = 0; essai < 2000; ++essai) {
      zip.SetPassword("faux " + std::to_string(essai));
      EXPECT_THROW(zip.Read(zip.IndexOf("a.txt")), EZipInvalidPassword) << essai;
    }
    // No password at all is told apart from a wrong one, by a different exception type.
    zip.SetPassword("");
    EXPECT_THROW(zip.Read(zip.IndexOf("a.txt")), EZipNoPassword);
  }

  EXPECT_TRUE(KELZip::TesterMotDePasseZip(archive, "mot passe"));
  EXPECT_FALSE(KELZip::TesterMotDePasseZip(archive, "faux"));
  // An archive without encryption answers false even though it could be read, and a missing one
  // answers false too. The empty message list checked further down shows that neither displays
  // anything.
  EXPECT_FALSE(KELZip::TesterMotDePasseZip(racine / "clair.zip", "mot passe"));
  EXPECT_FALSE(KELZip::TesterMotDePasseZip(racine / "absent.zip", "mot passe"));

  EXPECT_TRUE(KELZip::ExtraireArchive(archive, racine / "arbo", true, "mot passe"));
  EXPECT_EQ(Contenu(racine / "arbo"), (std::vector<std::string>{"a.txt", "café €.txt", "sous/", "sous/b.txt"}));
  EXPECT_EQ(Lire(racine / "arbo/sous/b.txt"), "bé");
  // Without the tree, "sous/b.txt" lands directly in the target as "b.txt" and the "sous/" entry
  // creates no folder.
  EXPECT_TRUE(KELZip::ExtraireArchive(archive, racine / "plat", false, "mot passe"));
  EXPECT_EQ(Contenu(racine / "plat"), (std::vector<std::string>{"a.txt", "b.txt", "café €.txt"}));
  EXPECT_TRUE(avertissements.empty()) << avertissements[0];

  // A wrong password is reported by a message and a false result, not by an exception. The target
  // folder has been created by then but stays empty.
  EXPECT_FALSE(KELZip::ExtraireArchive(archive, racine / "faux", true, "faux"));
  EXPECT_EQ(avertissements, std::vector<std::string>{"Mot de passe de l'archive incorrect !"});
  EXPECT_TRUE(Contenu(racine / "faux").empty());
}

// ---- Safe extraction ----------------------------------------------------------------------------------

TEST_F(KELZipTest, ExtractionRefusesNamesLeavingTheTargetFolderAndWritesNothing) {
  // The names cover a climb to the parent, an absolute path, a climb hidden behind a real folder,
  // a backslash as separator, and drive letters with and without a slash.
  for (const std::string nom : {"../x.txt", "/etc/x.txt", "sous/../../x.txt", "..\\x.txt", "C:/x.txt", "C:x.txt"}) {
    SCOPED_TRACE(nom);
    avertissements.clear();
    fs::path archive = racine / "piege.zip";
    // The refused name comes second on purpose: checking names one by one while extracting would
    // already have written "premier.txt", and the empty target below rules that out.
    ArchiveBrute(archive, {{"premier.txt", "1"}, {nom, "piège"}});
    fs::path cible = racine / "cible" / "ici";
    // Refused in flat mode as well, where keeping just the last part "x.txt" would have stayed
    // inside the target.
    for (bool arborescence : {true, false}) {
      EXPECT_FALSE(KELZip::ExtraireArchive(archive, cible, arborescence, ""));
      EXPECT_TRUE(Contenu(cible).empty());
    }
    // This is where "../x.txt" would land, one level above "cible/ici".
    EXPECT_FALSE(fs::exists(racine / "cible" / "x.txt"));
    // One message for each of the two modes.
    ASSERT_EQ(avertissements.size(), 2u);
    EXPECT_EQ(avertissements[0], "L'archive \"" + archive.string() + "\" contient un nom de fichier non autorisé : \"" +
                                     nom + "\" !");
    TEncryptedZipFile zip;
    zip.Open(archive, zmRead);
    // Extracting the entry directly by its index meets the same refusal, here as an exception
    // instead of a message.
    EXPECT_THROW(zip.Extract(1, cible.string()), EZipException);
  }
}

TEST_F(KELZipTest, FailedExtractionLeavesNoPartialFileAndKeepsTheOldOne) {
  fs::path archive = racine / "abime.zip";
  const std::string contenu = "contenu de l'entrée qui sera abîmé";
  ArchiveBrute(archive, {{"a.txt", contenu}});
  std::string octets = Lire(archive);
  size_t pos = octets.find(contenu);
  ASSERT_NE(pos, std::string::npos);
  // Index 3 of the content is "t", which becomes "T": the length is unchanged, so no size check
  // can notice it.
  octets[pos + 3] ^= 0x20;  // the CRC no longer matches
  Ecrire(archive, octets);

  fs::path cible = racine / "cible";
  Ecrire(cible / "a.txt", "ancien");
  // Damaged data raises, unlike a wrong password, which returns false. The list and content
  // checked next show that the old file survived and no working file was left beside it.
  EXPECT_THROW(KELZip::ExtraireArchive(archive, cible, true, ""), EZipException);
  EXPECT_EQ(Contenu(cible), std::vector<std::string>{"a.txt"});
  EXPECT_EQ(Lire(cible / "a.txt"), "ancien");
}

// A deflated entry whose stream ends before its declared size (a byte of its data set to 0, or its sizes made
// larger than the data) is refused by its size or its CRC, even where minizip's own close says nothing; the
// file it would replace is left as it was.
TEST_F(KELZipTest, DeflatedEntryEndingEarlyIsRefusedAsDamaged) {
  const fs::path source = racine / "source" / "D_COMPTA.MDB";
  Ecrire(source, Long + Gros);
  const fs::path modele = racine / "modele.zip";
  ASSERT_TRUE(KELZip::ArchiverFichier(modele.string(), source.string()));
  const std::string sain = Lire(modele);
  // The local header's sizes sit 18 bytes after its signature, the central one's 20 bytes after its own.
  const size_t local = sain.find("PK\x03\x04");
  const size_t central = sain.find("PK\x01\x02");
  ASSERT_NE(central, std::string::npos);
  uint32_t compresse = 0;
  // memcpy because the field may lie at any alignment. The zip format stores it little-endian, so
  // this reads it correctly on a little-endian machine.
  std::memcpy(&compresse, sain.data() + local + 18, 4);
  // The data starts after the 30 fixed bytes, the name and the extra field. Only the low byte of
  // each length is read, enough for lengths under 256: the name "D_COMPTA.MDB" gives 12, so the
  // data begins at 42 plus the extra field.
  const size_t donnees = local + 30 + static_cast<uint8_t>(sain[local + 26]) + static_cast<uint8_t>(sain[local + 28]);

  // `Abimer` alters a copy of the intact archive in place, so the cases do not add up.
  struct Cas {
    const char* Nom;
    std::function<void(std::string&)> Abimer;
  };
  const Cas cas[] = {
      {"un octet des données mis à zéro",
       [&](std::string& o) {
         // The byte is searched for because its place depends on the compressed stream. The
         // assertion after it leaves only this lambda if none is found.
         const size_t octet = OctetFinAnticipee(o, donnees, compresse, Long.size() + Gros.size());
         ASSERT_NE(octet, std::string::npos);
         o[octet] = 0;
       }},
      {"taille déclarée plus grande que les données",
       [&](std::string& o) {
         // The uncompressed size is raised by 54 in both headers so that they still agree with
         // each other. The compressed size and the data stay as they were, so the stream ends 54
         // bytes short of what is declared.
         for (size_t pos : {local + 22, central + 24}) {
           uint32_t taille = 0;
           std::memcpy(&taille, o.data() + pos, 4);
           taille += 54;
           std::memcpy(o.data() + pos, &taille, 4);
         }
       }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    std::string octets = sain;
    c.Abimer(octets);
    const fs::path archive = racine / "abime.zip";
    Ecrire(archive, octets);
    {
      TEncryptedZipFile zip;
      zip.Open(archive.string(), zmRead);
      // A try block rather than EXPECT_THROW, because the message must name both the entry and the
      // archive.
      try {
        zip.Read(0);
        ADD_FAILURE() << "entrée abîmée lue sans erreur";
      } catch (const EZipException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "L'entrée \"D_COMPTA.MDB\" de l'archive \"" + archive.string() + "\" est endommagée !");
      }
    }
    const fs::path cible = racine / "cible";
    // Written again for each case, so every round starts with an old file to preserve.
    Ecrire(cible / "D_COMPTA.MDB", "ancien");
    EXPECT_THROW(KELZip::ExtraireArchive(archive.string(), cible.string(), true, ""), EZipException);
    EXPECT_EQ(Contenu(cible), std::vector<std::string>{"D_COMPTA.MDB"});
    EXPECT_TRUE(Lire(cible / "D_COMPTA.MDB") == "ancien");
  }
}

// ---- Writing -------------------------------------------------------------------------------------------

TEST_F(KELZipTest, EntryNamesKeepTheFolderOnlyWithAnExclusionList) {
  fs::path dossier = racine / "Dossiers" / "Sub";
  Ecrire(dossier / "b.txt", "b");
  Ecrire(dossier / "a.TXT", "a");
  Ecrire(dossier / "base.ldb", "verrou");
  Ecrire(dossier / ".cache", "caché");
  Ecrire(dossier / "interne" / "c.txt", "dans un sous-dossier");
  Ecrire(racine / "tmp" / "t.txt", "temporaire");
  // Stored names have no leading slash: a folder /a/b gives "a/b/".
  std::string relatif = fs::path(dossier).relative_path().string() + "/";
  const TStringList exclusions{"*.ldb", "KelDemande.trf"};
  // The mask "*.txt" must also take "a.TXT", and leaves out "interne/c.txt" because subfolders are
  // not searched.
  TStringList elements{(dossier / "*.txt").string(), (racine / "tmp" / "*").string()};

  std::vector<std::string> positions;
  // Records name and position on each call; the list keeps growing over the three rounds, and the
  // checks after the loop look at the first two calls of the first round.
  auto progression = [&](const std::string& nom, const TZipHeader&, uint64_t position) {
    positions.push_back(nom + ":" + std::to_string(position));
  };
  // The folder is kept when there is an exclusion list and `avecDossier` is true; removing either
  // one gives bare names. "t.txt" is bare in all three cases since it comes from the temporary
  // folder.
  struct Cas {
    const TStringList* exclusions;
    bool avecDossier;
    std::vector<std::string> noms;
  };
  const Cas cas[] = {
      {&exclusions, true, {relatif + "a.TXT", relatif + "b.txt", "t.txt"}},
      {&exclusions, false, {"a.TXT", "b.txt", "t.txt"}},
      {nullptr, true, {"a.TXT", "b.txt", "t.txt"}},
  };
  for (const Cas& c : cas) {
    fs::path archive = racine / "sortie" / "archive.zip";
    // Archiving does not create the destination's folder, so it has to exist beforehand.
    fs::create_directories(archive.parent_path());
    ASSERT_TRUE(KELZip::ArchiverFichiers(archive, elements, progression, c.exclusions, c.avecDossier, "", ""));
    TEncryptedZipFile zip;
    zip.Open(archive, zmRead);
    EXPECT_EQ(zip.FileNames(), c.noms);
  }
  ASSERT_GE(positions.size(), 2u);
  // The file holds one byte: the first call reports position 0, the next one 1, once that byte has
  // been read.
  EXPECT_EQ(positions[0], relatif + "a.TXT:0");
  EXPECT_EQ(positions[1], relatif + "a.TXT:1");

  // "*.*" takes every visible plain file; the exclusion masks apply to the full path.
  ASSERT_TRUE(KELZip::ArchiverFichiers(racine / "tout.zip", {(dossier / "*.*").string()}, nullptr, &exclusions));
  TEncryptedZipFile zip;
  zip.Open(racine / "tout.zip", zmRead);
  EXPECT_EQ(zip.FileNames(), (std::vector<std::string>{"a.TXT", "b.txt"}));
}

// The program's temporary files live in the user's own temporary folder ("kel" of the XDG cache folder
// without $TMPDIR, which need not lie in /tmp): a file archived from there, as the backup's description
// file is, reaches the archive's root; a folder elsewhere is kept.
TEST_F(KELZipTest, FilesOfTheUsersTemporaryFolderAreStoredWithoutTheirFolder) {
  TEnvironnementGarde garde{"XDG_CACHE_HOME"};
  const fs::path cache = fs::current_path() / ("kelzip-cache-" + racine.filename().string());
  // Removes its folder when the test ends, including an early return by an assertion or a skip.
  // Needed because these folders lie outside `racine`, which is all TearDown deletes.
  struct Nettoyage {
    fs::path p;
    ~Nettoyage() {
      std::error_code ec;
      fs::remove_all(p, ec);
    }
  } nettoyage{cache};
  // Without TMPDIR the cache folder set on the next line decides where temporary files go.
  // TearDown puts TMPDIR back.
  unsetenv("TMPDIR");
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  const fs::path temporaire = KELChemin::GetCheminTempUtilisateur();
  ASSERT_EQ(temporaire, cache / "kel");
  // The dossier's folder lies outside every temporary folder: beside the checkout, or in /dev/shm when the
  // checkout itself lies in the system's temporary folder.
  const std::string systeme = KELChemin::GetCheminTemp() + "/";
  fs::path dossiers = cache / "dossiers";
  // A prefix test. The slash added to `systeme` keeps a sibling such as /tmpx from counting as
  // part of /tmp.
  if (cache.string().rfind(systeme, 0) == 0) {
    if (!fs::is_directory("/dev/shm")) GTEST_SKIP() << "no folder outside the temporary folder";
    dossiers = fs::path("/dev/shm") / ("kelzip-dossiers-" + racine.filename().string());
  }
  // Declared once `dossiers` has its final value, since the path is copied here. When it lies
  // under `cache` the later removal finds it already gone, which is no error.
  Nettoyage nettoyageDossiers{dossiers};
  Ecrire(temporaire / "1D1.SVD", "DOS_CODE=D1");
  Ecrire(dossiers / "1D1" / "D_COMPTA.MDB", "base");
  const TStringList exclusions{"*.ldb"};
  ASSERT_TRUE(KELZip::ArchiverFichiers(racine / "sv.zip",
                                       {(temporaire / "1D1.SVD").string(), (dossiers / "1D1" / "*.*").string()},
                                       nullptr, &exclusions, true));
  TEncryptedZipFile zip;
  zip.Open(racine / "sv.zip", zmRead);
  EXPECT_EQ(zip.FileNames(),
            (std::vector<std::string>{"1D1.SVD", (dossiers / "1D1").relative_path().string() + "/D_COMPTA.MDB"}));
}

TEST_F(KELZipTest, ArchiveCreationFailuresRaiseAndLeaveNoArchive) {
  Ecrire(racine / "d" / "a.txt", "a");
  try {
    // The destination's folder does not exist, so the failure comes from creating the archive and
    // not from reading the source.
    KELZip::ArchiverFichier(racine / "absent" / "x.zip", racine / "d" / "a.txt");
    FAIL() << "no error";
  } catch (const EZipException& e) {
    EXPECT_EQ(e.Message(), "Création de l'archive zip impossible !");
  }
  // The archive among the files it archives: it cannot be added to itself.
  try {
    KELZip::ArchiverFichiers(racine / "d" / "d.zip", {(racine / "d" / "*.*").string()});
    FAIL() << "no error";
  } catch (const EZipException& e) {
    EXPECT_EQ(e.Message(), "Compression du fichier impossible !");
  }
  // The archive had been started when the addition failed, so it must have been deleted again.
  EXPECT_FALSE(fs::exists(racine / "d" / "d.zip"));

  // The extension is appended to the whole name: "a.txt" becomes "a.txt.zip", and the entry keeps
  // the plain name.
  KELZip::CompresserFichier((racine / "d" / "a.txt").string(), ".zip");
  TEncryptedZipFile zip;
  zip.Open(racine / "d" / "a.txt.zip", zmRead);
  EXPECT_EQ(zip.FileNames(), std::vector<std::string>{"a.txt"});
  EXPECT_EQ(zip.FileInfo(0).CompressionMethod, zcDeflate);
  zip.Close();
  // The single-file archive holds its source whatever its name; a source that cannot be read is an error,
  // never an empty archive.
  Ecrire(racine / "d" / ".base[1]*", "b");
  KELZip::CompresserFichier((racine / "d" / ".base[1]*").string(), ".zip");
  zip.Open(racine / "d" / ".base[1]*.zip", zmRead);
  EXPECT_EQ(zip.FileNames(), std::vector<std::string>{".base[1]*"});
  EXPECT_EQ(Texte(zip.Read(0)), "b");
  zip.Close();
  try {
    KELZip::CompresserFichier((racine / "d" / "absent.txt").string(), ".zip");
    FAIL() << "no error";
  } catch (const EZipException& e) {
    EXPECT_EQ(e.Message(), "Compression du fichier impossible !");
  }
  EXPECT_FALSE(fs::exists(racine / "d" / "absent.txt.zip"));
}

TEST_F(KELZipTest, FileLockedByAWriterIsAddedThroughAPrivateCopy) {
  fs::path fichier = racine / "base.mdb";
  Ecrire(fichier, Long);
  int fd = ::open(fichier.c_str(), O_RDWR);
  struct flock verrou {};
  verrou.l_type = F_WRLCK;
  verrou.l_whence = SEEK_SET;
  // An open-file-description lock conflicts with any other open of the file, even in the same
  // process, where a classic fcntl lock would go unnoticed. The zero length extends it to the end
  // of the file.
  ASSERT_EQ(fcntl(fd, F_OFD_SETLK, &verrou), 0);

  {
    TEncryptedZipFile zip("secret");
    zip.Open(racine / "a.zip", zmWrite);
    zip.Add(fichier, "copie.mdb");
    zip.Close();
  }
  // The private copy, made in TMPDIR, is gone once the archive is closed.
  EXPECT_TRUE(fs::is_empty(racine / "tmp"));
  TEncryptedZipFile lecture("secret");
  lecture.Open(racine / "a.zip", zmRead);
  EXPECT_EQ(Texte(lecture.Read(0)), Long);

  // Without a usable temporary folder only the copy fails, which shows the copy is what was added.
  setenv("TMPDIR", (racine / "absent").c_str(), 1);
  TEncryptedZipFile zip;
  zip.Open(racine / "b.zip", zmWrite);
  try {
    zip.Add(fichier);
    FAIL() << "no error";
  } catch (const EZipException& e) {
    EXPECT_EQ(e.Message(), "Impossible de copier le fichier, compression impossible");
  }
  ::close(fd);
  // TMPDIR still points to a missing folder, so success here means that no copy was attempted. It
  // also shows that the failed addition left the archive open for further ones.
  EXPECT_NO_THROW(zip.Add(fichier));  // no lock any more: read in place
}

// ---- Small operations ---------------------------------------------------------------------------------

TEST_F(KELZipTest, TestsOnFilesAndArchives) {
  Ecrire(racine / "vide", "");
  Ecrire(racine / "pk", "PK");
  Ecrire(racine / "texte.zip", "ceci n'est pas une archive");
  EXPECT_FALSE(KELZip::EstFichierZip(racine / "vide"));
  EXPECT_FALSE(KELZip::EstFichierZip(racine / "absent"));
  // The two letters "PK" are enough for this test; it does not check that a readable archive
  // follows.
  EXPECT_TRUE(KELZip::EstFichierZip(racine / "pk"));
  EXPECT_EQ(KELZip::AjouterExtensionZip("sauvegarde"), "sauvegarde.zip");

  ArchiveBrute(racine / "dump.zip", {{"sous/", ""}, {"sous/LISEZMOI", "x"}, {"sous/compta.gz", "x"}});
  ArchiveBrute(racine / "majuscules.zip", {{"COMPTA.GZ", "x"}});
  EXPECT_TRUE(KELZip::VerifierPresenceGZ(racine / "dump.zip"));
  // The search for ".gz" is case-sensitive.
  EXPECT_FALSE(KELZip::VerifierPresenceGZ(racine / "majuscules.zip"));
  EXPECT_FALSE(KELZip::VerifierPresenceGZ(racine / "absent.zip"));
  // The first file, its name without a dot too; the folder entry before it is skipped.
  EXPECT_EQ(KELZip::RetournerNomFichierDansZip(racine / "dump.zip"), "LISEZMOI");
  EXPECT_EQ(KELZip::RetournerNomFichierDansZip(racine / "absent.zip"), "");
  EXPECT_TRUE(avertissements.empty());

  // Expected three times below, once for each of the three calls made on "texte.zip".
  std::string pasArchive = "Le fichier \"" + (racine / "texte.zip").string() + "\" n'est pas une archive !";
  EXPECT_FALSE(KELZip::VerifierPresenceGZ(racine / "texte.zip"));
  EXPECT_EQ(KELZip::RetournerNomFichierDansZip(racine / "texte.zip"), "");
  EXPECT_FALSE(KELZip::ExtraireArchive(racine / "texte.zip", racine / "x", true, ""));
  EXPECT_FALSE(KELZip::ExtraireArchive(racine / "absent.zip", racine / "x", true, ""));
  // "vide" is a plain file, so no folder can be created beneath it.
  EXPECT_FALSE(KELZip::ExtraireArchive(racine / "dump.zip", racine / "vide" / "x", true, ""));
  std::vector<uint8_t> flux;
  EXPECT_FALSE(KELZip::ExtraireArchiveEnMemoire(racine / "dump.zip", flux, ""));
  // The messages are compared in call order: six calls, six messages.
  EXPECT_EQ(avertissements,
            (std::vector<std::string>{
                pasArchive, pasArchive, pasArchive,
                "Le fichier de compression \"" + (racine / "absent.zip").string() + "\" n'existe pas !",
                "Impossible de créer le répertoire de décompression \"" + (racine / "vide" / "x").string() + "\" !",
                "Code non pris en charge !"}));
}

TEST_F(KELZipTest, CommentIsDecodedByItsByteOrderMark) {
  // UTF-8 without a mark, UTF-8 with one, then UTF-16 little-endian and big-endian. The last two
  // give their length of 6 explicitly because the literals contain zero bytes.
  const std::pair<std::string, std::string> cas[] = {
      {"Sauvegarde é", "Sauvegarde é"},
      {"\xEF\xBB\xBF" "Sauvegarde é", "Sauvegarde é"},
      {std::string("\xFF\xFE" "S\0\xE9\0", 6), "Sé"},
      {std::string("\xFE\xFF\0S\0\xE9", 6), "Sé"},
  };
  for (const auto& [brut, attendu] : cas) {
    // An archive without comment whose end record is given the raw comment bytes.
    fs::path archive = racine / "c.zip";
    ArchiveBrute(archive, {{"a.txt", "a"}});
    std::string octets = Lire(archive);
    // An archive without a comment ends with the two-byte comment length, low byte first.
    // "Sauvegarde é" takes 13 bytes in UTF-8, so the bytes become 13 and 0, and the comment itself
    // is appended after them.
    octets[octets.size() - 2] = static_cast<char>(brut.size() & 0xFF);
    octets[octets.size() - 1] = static_cast<char>(brut.size() >> 8);
    Ecrire(archive, octets + brut);
    TEncryptedZipFile zip;
    zip.Open(archive, zmRead);
    EXPECT_EQ(zip.ObtenirCommentaire(), attendu);
  }
}

TEST(KELZip, MasksMatchTheWholePathWithAStarInFront) {
  struct Cas {
    std::string masque, chemin;
    bool attendu;
  };
  // Beyond plain wildcards, the rows show that case is ignored for accented letters too, that "\"
  // in a mask matches "/" in a path, and that an unclosed "[" stands for itself.
  const Cas cas[] = {
      {".tmp", "C:\\x\\a.tmp", true},         {"*.ldb", "/d/BASE.LDB", true},
      {"KelDemande.trf", "/d/keldemande.trf", true}, {"*.SAV*", "/d/x.SAVKEL", true},
      {"a?c", "/d/abc", true},                {"[ab].txt", "/d/b.txt", true},
      {"[!ab].txt", "/d/b.txt", false},       {"[a-c]x", "/d/bx", true},
      {"*.html", "/d/x.htm", false},          {"\\Temp\\*", "/c/Temp/f", true},
      {"é.txt", "/d/É.TXT", true},            {"[ab", "/d/[ab", true},
  };
  // "*.autre" matches none of these paths, so each true result also proves that the search goes on
  // past a mask that fails.
  for (const Cas& c : cas)
    EXPECT_EQ(KELZip::VerifierCorrespondanceDansMasques(c.chemin, {"*.autre", c.masque}), c.attendu)
        << c.masque << " / " << c.chemin;
  EXPECT_FALSE(KELZip::VerifierCorrespondanceDansMasques("/d/a.txt", {}));
}

TEST_F(KELZipTest, GzipFileHoldsTheWholeSource) {
  Ecrire(racine / "dump.sql", Long);
  // Longer than the compressed result, so leftovers of the old content would show after the new
  // data.
  Ecrire(racine / "dump.sql.gz", std::string(100000, 'x'));  // emptied first
  KELZip::CompresserFichierGZIP(racine / "dump.sql", racine / "dump.sql.gz");
  std::string gz = Lire(racine / "dump.sql.gz");
  ASSERT_GE(gz.size(), 3u);
  // The two gzip signature bytes, then 8 for the deflate method.
  EXPECT_EQ(gz.substr(0, 3), "\x1F\x8B\x08");
  ASSERT_EQ(Lancer({"gzip", "-dc", "dump.sql.gz"}, racine), 0);
  // Lancer merges error output into `sortie`, so a warning from gzip would break this equality as
  // well.
  EXPECT_EQ(sortie, Long);
  EXPECT_THROW(KELZip::CompresserFichierGZIP(racine / "absent", racine / "x.gz"), EFOpenError);
}

}  // namespace
}  // namespace kel
