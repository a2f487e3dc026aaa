// Compaction and repair of Jet files: a compacted file and its ".AOK" copy, a file locked by another
// process, a damaged file repaired, a file that cannot be repaired (its ".AER" copy kept once), the file
// replaced whole or not at all (a compaction killed while it replaces it, a folder that refuses the new copy)
// under its lock held throughout, a database object compacted with its version table reduced, and the
// waiting form that turns failures into false.
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/KELBddJet.h"
#include "data/TMoteurDAO.h"
#include "data/engines/tests/TKELMoteurJetBaseTest.h"
#include "data/memtable/DataSetTypes.h"
#include "foundation/PagesCode.h"
#include "foundation/log/U_KELLog.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

std::string Contenu(const std::string& Chemin) {
  std::ifstream lu(Chemin, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(lu), {});
}

class TCompactageTest : public ::testing::Test {
protected:
  TCompactageTest() {
    if (const char* tmp = std::getenv("TMPDIR")) AncienTmp = tmp;
    ::setenv("TMPDIR", Temp.c_str(), 1);
    fs::create_directories(Temp);
    KELLog::CreerFichierLog(Repertoire.Chemin(), "rapport.rpt");
  }
  ~TCompactageTest() override {
    KELLog::Finaliser();
    if (AncienTmp.empty()) ::unsetenv("TMPDIR");
    else ::setenv("TMPDIR", AncienTmp.c_str(), 1);
  }

  // The report file is written in the ANSI code page.
  std::string Rapport() const { return pagescode::DepuisANSI(Contenu(Repertoire.Chemin() + "/rapport.rpt")); }
  // The files left in the working folders of the compactions.
  int FichiersDeTravail() const {
    int n = 0;
    std::error_code ec;
    for (const auto& dossier : fs::directory_iterator(TempUtilisateur, ec)) {
      EXPECT_EQ(dossier.path().filename().string().rfind("CompactageKEL", 0), 0u);
      n += static_cast<int>(std::distance(fs::directory_iterator(dossier.path()), fs::directory_iterator()));
    }
    return n;
  }

  std::string AncienTmp;
  TRepertoireTemporaire Repertoire;
  std::string Temp = Repertoire.Chemin() + "/tmp";
  // The compactions work in the user's own folder under the temporary folder.
  std::string TempUtilisateur = Temp + "/kel-" + std::to_string(::getuid());
  std::string Fichier = Repertoire.Chemin() + "/D_COMPTA.MDB";
  std::string Aok = Repertoire.Chemin() + "/D_COMPTA.AOK";
  std::string Aer = Repertoire.Chemin() + "/D_COMPTA.AER";
};

TEST_F(TCompactageTest, BaseCompactee) {
  EcrireBrut(Fichier, "CREATE TABLE T (A VARCHAR(200)); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                      "WHERE i < 500) INSERT INTO T SELECT printf('%0200d', i) FROM n; DELETE FROM T WHERE rowid > 10");
  const auto avant = fs::file_size(Fichier);
  KELBddJet::CompacterBase(Fichier, "");
  EXPECT_LT(fs::file_size(Fichier), avant);
  EXPECT_EQ(LireBrut(Fichier, "SELECT COUNT(*) FROM T"), (std::vector<std::string>{"10"}));
  // The working copy stays beside the file as a copy of the compacted one; the working folder is emptied.
  EXPECT_EQ(Contenu(Aok), Contenu(Fichier));
  EXPECT_FALSE(Existe(Aer));
  EXPECT_EQ(FichiersDeTravail(), 0);
  EXPECT_NE(Rapport().find("Compactage de la base \"" + Aok + "\" réussi"), std::string::npos) << Rapport();
  // The store cannot protect a file: a password is refused before anything is copied.
  fs::remove(Aok);
  try {
    KELBddJet::CompacterBase(Fichier, "secret");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("protégée par un mot de passe"), std::string::npos);
  }
  EXPECT_FALSE(Existe(Aok));
}

TEST_F(TCompactageTest, BaseVerrouilleeParUnAutreProgramme) {
  EcrireBrut(Fichier, "CREATE TABLE T (A INTEGER)");
  // Another process holds the ".ldb" lock, as a program connected to the file does.
  int tube[2];
  ASSERT_EQ(::pipe(tube), 0);
  int pret[2];
  ASSERT_EQ(::pipe(pret), 0);
  const pid_t fils = ::fork();
  ASSERT_GE(fils, 0);
  if (fils == 0) {
    ::close(tube[1]);
    const int fd = ::open(TVerrouLdb::NomFichier(Fichier).c_str(), O_RDWR | O_CREAT, 0666);
    ::flock(fd, LOCK_SH);
    char c = 1;
    (void)!::write(pret[1], &c, 1);
    (void)!::read(tube[0], &c, 1);  // until the parent closes its end
    ::_exit(0);
  }
  ::close(tube[0]);
  char c;
  ASSERT_EQ(::read(pret[0], &c, 1), 1);
  try {
    KELBddJet::CompacterBase(Fichier, "");
    ADD_FAILURE();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Erreur : compactage impossible : la base " + Fichier + " est verrouillée !");
  }
  ::close(tube[1]);
  int statut = 0;
  ::waitpid(fils, &statut, 0);
  EXPECT_FALSE(Existe(Aok));
  // Once the other program is gone, its leftover lock file is no obstacle.
  EXPECT_TRUE(Existe(TVerrouLdb::NomFichier(Fichier)));
  KELBddJet::CompacterBase(Fichier, "");
  EXPECT_TRUE(Existe(Aok));
}

TEST_F(TCompactageTest, BaseEndommageeReparee) {
  EcrireBrut(Fichier, "PRAGMA page_size = 1024; CREATE TABLE GARDE (A VARCHAR(10)); INSERT INTO GARDE VALUES ('garde');"
                      "CREATE TABLE ABIMEE (B VARCHAR(200)); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                      "FROM n WHERE i < 100) INSERT INTO ABIMEE SELECT printf('%0150d', i) FROM n");
  const std::vector<std::string> racine = LireBrut(Fichier, "SELECT rootpage FROM sqlite_master WHERE name = 'ABIMEE'");
  ASSERT_EQ(racine.size(), 1u);
  {
    std::fstream f(Fichier, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp((std::stoi(racine[0]) - 1) * 1024);
    const std::string dechets(1024, '\xEE');
    f.write(dechets.data(), static_cast<std::streamsize>(dechets.size()));
  }
  KELBddJet::CompacterBase(Fichier, "");
  const std::string rapport = Rapport();
  EXPECT_NE(rapport.find("Compactage de la base \"" + Aok + "\" en échec"), std::string::npos) << rapport;
  EXPECT_NE(rapport.find("Réparation puis compactage de la base \"" + Aok + "\" réussi"), std::string::npos) << rapport;
  EXPECT_EQ(LireBrut(Fichier, "SELECT A FROM GARDE"), (std::vector<std::string>{"garde"}));
  EXPECT_EQ(LireBrut(Fichier, "PRAGMA integrity_check"), (std::vector<std::string>{"ok"}));
  EXPECT_EQ(FichiersDeTravail(), 0);
}

TEST_F(TCompactageTest, ReparationImpossible) {
  const std::string premier = "ceci n'est pas une base";
  std::ofstream(Fichier, std::ios::binary) << premier;
  const std::string message = "Le fichier \"" + Aok + "\" n'est pas une base de données reconnue !";
  try {
    KELBddJet::CompacterBase(Fichier, "");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), message);
  }
  EXPECT_EQ(Contenu(Fichier), premier);
  EXPECT_EQ(Contenu(Aer), premier);
  EXPECT_FALSE(Existe(Aok));
  EXPECT_NE(Rapport().find("Echec de réparation puis compactage de la base \"" + Aok + "\""), std::string::npos);

  // The next failure keeps the first copy and only removes the working copy.
  std::ofstream(Fichier, std::ios::binary) << "toujours pas une base";
  EXPECT_THROW(KELBddJet::CompacterBase(Fichier, ""), EDatabaseError);
  EXPECT_EQ(Contenu(Fichier), "toujours pas une base");
  EXPECT_EQ(Contenu(Aer), premier);
  EXPECT_FALSE(Existe(Aok));
  EXPECT_EQ(FichiersDeTravail(), 0);
}

// A file of 20000 rows of 200 characters, half of them deleted before: the compaction has work to do.
constexpr int NbLignesGardees = 20000;
void EcrireGrosseBase(const std::string& Fichier) {
  EcrireBrut(Fichier, "CREATE TABLE T (A VARCHAR(200)); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                      "WHERE i < 40000) INSERT INTO T SELECT printf('%0200d', i) FROM n; "
                      "DELETE FROM T WHERE rowid % 2 = 0");
}

TEST_F(TCompactageTest, ArretPendantLeRemplacementSansPerte) {
  EcrireGrosseBase(Fichier);
  // A compaction is killed as soon as the database file changes on disk or, in the first rounds, as soon as
  // a new file appears beside it; the file must then open whole.
  const std::string copie = Fichier + ".compactage";
  for (int tour = 0; tour < 3; ++tour) {
    struct stat avant {};
    ASSERT_EQ(::stat(Fichier.c_str(), &avant), 0);
    const pid_t fils = ::fork();
    ASSERT_GE(fils, 0);
    if (fils == 0) {
      try {
        KELBddJet::CompacterBase(Fichier, "");
      } catch (...) {
        ::_exit(1);
      }
      ::_exit(0);
    }
    const auto change = [&] {
      struct stat maintenant {};
      return ::stat(Fichier.c_str(), &maintenant) != 0 || maintenant.st_ino != avant.st_ino ||
             maintenant.st_size != avant.st_size || (tour < 2 && Existe(copie));
    };
    int statut = 0;
    bool fini = false;
    while (!change()) {
      if (::waitpid(fils, &statut, WNOHANG) == fils) {
        fini = true;
        break;
      }
    }
    if (!fini) {
      ::kill(fils, SIGKILL);
      ::waitpid(fils, &statut, 0);
    }
    ASSERT_TRUE(change()) << "compactage terminé sans rien écrire près du fichier, statut " << statut;
    std::vector<std::string> lignes;
    ASSERT_NO_THROW(lignes = LireBrut(Fichier, "SELECT COUNT(*) FROM T")) << "tour " << tour;
    ASSERT_EQ(lignes, (std::vector<std::string>{std::to_string(NbLignesGardees)})) << "tour " << tour;
    EXPECT_EQ(LireBrut(Fichier, "PRAGMA integrity_check"), (std::vector<std::string>{"ok"}));
  }
  // The next compaction is not hindered by what the killed ones left behind.
  KELBddJet::CompacterBase(Fichier, "");
  EXPECT_EQ(LireBrut(Fichier, "SELECT COUNT(*) FROM T"), (std::vector<std::string>{std::to_string(NbLignesGardees)}));
  EXPECT_FALSE(Existe(copie));
}

// Makes a folder refuse new files (for the superuser too) and gives it back.
class TDossierFige {
public:
  explicit TDossierFige(const std::string& Dossier) : FDossier(Dossier) { FFige = Changer(true); }
  ~TDossierFige() {
    if (FFige) Changer(false);
  }
  bool Fige() const { return FFige; }

private:
  bool Changer(bool Figer) {
    if (::geteuid() != 0) return ::chmod(FDossier.c_str(), Figer ? 0555 : 0755) == 0;
    const int fd = ::open(FDossier.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int attributs = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &attributs) == 0;
    attributs = Figer ? attributs | FS_IMMUTABLE_FL : attributs & ~FS_IMMUTABLE_FL;
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &attributs) == 0;
    ::close(fd);
    return ok;
  }
  std::string FDossier;
  bool FFige = false;
};

TEST_F(TCompactageTest, CopieRefuseeBaseIntacte) {
  EcrireBrut(Fichier, "CREATE TABLE T (A VARCHAR(200)); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                      "WHERE i < 500) INSERT INTO T SELECT printf('%0200d', i) FROM n; DELETE FROM T WHERE rowid > 10");
  // A working copy from an earlier compaction is still there: only the new copy of the file finds no room.
  fs::copy_file(Fichier, Aok);
  const std::string avant = Contenu(Fichier);
  {
    TDossierFige fige(Repertoire.Chemin());
    if (!fige.Fige()) GTEST_SKIP() << "dossier impossible à figer ici";
    try {
      KELBddJet::CompacterBase(Fichier, "");
      ADD_FAILURE() << "compactage réussi dans un dossier figé";
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message(), "Erreur : copie du fichier \"D_COMPTA.AOK\" en fichier \"D_COMPTA.MDB\" impossible !");
    }
  }
  EXPECT_EQ(Contenu(Fichier), avant);
  EXPECT_FALSE(Existe(Fichier + ".compactage"));
  EXPECT_EQ(FichiersDeTravail(), 0);
}

TEST_F(TCompactageTest, VerrouTenuPendantLeCompactage) {
  EcrireBrut(Fichier, "CREATE TABLE T (A INTEGER); INSERT INTO T VALUES (1)");
  // The engine is made while the compaction works: the file must be seen in use then.
  bool verrouillee = false;
  struct TFabriqueRendue {
    ~TFabriqueRendue() { KELBddJet::DefinirFabriqueDAO({}); }
  } rendue;
  KELBddJet::DefinirFabriqueDAO([&](const std::string& ProgID) {
    verrouillee = TVerrouLdb::EstVerrouille(Fichier);
    return std::make_unique<TMoteurDAO>(ProgID);
  });
  KELBddJet::CompacterBase(Fichier, "");
  EXPECT_TRUE(verrouillee);
  // Given back afterwards, its file removed.
  EXPECT_FALSE(Existe(TVerrouLdb::NomFichier(Fichier)));
  EXPECT_EQ(LireBrut(Fichier, "SELECT A FROM T"), (std::vector<std::string>{"1"}));
}

TEST_F(TCompactageTest, BaseDeDonneesEtTableDesVersions) {
  TBaseMoteur base(".MDB");
  base.Base.Open();
  base.Executer("CREATE TABLE VERSION (VER_NUM LONG)");
  for (int i : {3, 7, 5}) base.Executer("INSERT INTO VERSION (VER_NUM) VALUES (" + std::to_string(i) + ")");
  KELBddJet::CompacterBase(base.Base, "");
  // Connected again as it was, with one version row left: the highest.
  EXPECT_TRUE(base.Base.Connected());
  EXPECT_EQ(base.Lire("SELECT VER_NUM FROM VERSION"), (std::vector<std::string>{"7"}));
  EXPECT_TRUE(Existe(base.Repertoire.Chemin() + "/D_COMPTA.AOK"));

  // Behind the wait window, a failure is a false result and a report line.
  TBaseMoteur sqlite(".DB");
  EXPECT_THROW(KELBddJet::CompacterBase(sqlite.Base, ""), EInvalidCast);
  EXPECT_FALSE(KELBddJet::CompacterBaseAvecAttente(sqlite.Base, ""));
  EXPECT_NE(Rapport().find("Transtypage de classe incorrect"), std::string::npos);
  EXPECT_TRUE(KELBddJet::CompacterBaseAvecAttente(base.Base, ""));
}

}  // namespace
}  // namespace kel
