// The deletion of a second dossier "D2" of the firm on the store of each program: the Jet files and the SQLite
// engine (commons in files, its folder holding its database), or the MariaDB server of the test run (commons
// and the dossier's schema on the server). The commons' rows go first, each base's in one write block: when the
// commons refuse one, nothing of the dossier is deleted; once they are gone, a file of its folder that cannot be
// deleted is reported, and the dossier stays unlisted with the rest of its data gone.
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/U_KELGestionBdd.h"
#include "dossier/KELDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMariaDBTest.h"
#include "foundation/KELFichier.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

class KELDossierMagasin : public TDossierOuvertMagasinTest {
protected:
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_APPLI) VALUES ('1', 'D2', 'Deux', 'C')");
    KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB) VALUES (77, '1', 'D2', 'B')");
    KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO DOSSIER_COLLABORATEUR_SECURITE (COL_CODE, CAB_CODE, DOS_CODE, SECU_CODE) "
                                       "VALUES ('C1', '1', 'D2', 'ADMI')");
    KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE, DOS_CODE) VALUES (901, '1', 'D2')");
    fs::create_directories(Repertoire());
    if (SurServeur()) {
      TInstallationMariaDB::CreerSchema(TInstallationMariaDB::RepertoireStructures() / "DB_D_COMPTA.STRUCT", Schema(),
                                        "D_COMPTA");
    } else {
      fs::copy_file(Chemin("prog/Base/D_COMPTA.MDB"), Repertoire() + "/D_COMPTA.MDB");
    }
    Ecrire("dossiers/" + NomRepertoireDossier("1", "D2") + "/notes.txt", "à garder ou non");
  }

  // The server installation drops its own schemas only.
  void TearDown() override {
    if (SurServeur() && Ouvert()) ConnexionBrute()->Executer("DROP DATABASE IF EXISTS `" + Schema() + "`");
  }

  bool SurServeur() const { return GetParam() == TMagasin::MariaDB; }
  std::string Repertoire() const { return Chemin("dossiers/" + NomRepertoireDossier("1", "D2")); }
  static std::string Schema() { return KELGestionBddSQL::ObtenirNomSchema("D_COMPTA.MDB", "D2"); }
  static bool SchemaPresent() {
    return !ConnexionBrute()
                ->Ouvrir("SELECT SCHEMA_NAME FROM INFORMATION_SCHEMA.SCHEMATA WHERE SCHEMA_NAME = '" + Schema() + "'")
                .Lignes.empty();
  }
  // What the stores hold of D2: its rows in each table, its files, its schema.
  std::string Reste() const {
    std::string r;
    for (const auto& [alias, table] : std::vector<std::pair<const char*, const char*>>{
             {"DB_C_COMMUN", "DOSSIER"}, {"DB_C_COMMUN", "BANQUE"}, {"DB_C_COMMUN", "DOSSIER_COLLABORATEUR_SECURITE"},
             {"DB_C_COMPTA", "KEL_BANQUE"}})
      r += std::string(table) + " " +
           std::to_string(LignesRequete(std::string("SELECT DOS_CODE FROM ") + table + " WHERE DOS_CODE = 'D2'", alias).size()) +
           " ; ";
    std::vector<std::string> fichiers;
    for (const fs::directory_entry& e : fs::directory_iterator(Repertoire())) fichiers.push_back(e.path().filename().string());
    std::sort(fichiers.begin(), fichiers.end());
    for (const std::string& f : fichiers) r += f + " ";
    if (SurServeur()) r += SchemaPresent() ? "; schéma" : "; sans schéma";
    return r;
  }
};

// The commons refuse the dossier's own row (a trigger of theirs): the rows deleted before it in its block come
// back, the accounting commons, the files and the schema are not touched; the dossier is listed as it was.
TEST_P(KELDossierMagasin, SuppressionRefuseeParLesCommunsNeSupprimeRien) {
  if (SurServeur()) {
    ConnexionBrute(TInstallationMariaDB::SchemaCommun())
        ->Executer("CREATE TRIGGER REFUS_DOSSIER BEFORE DELETE ON DOSSIER FOR EACH ROW IF OLD.DOS_CODE = 'D2' THEN "
                   "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Dossier gardé par le test'; END IF");
  } else {
    ExecuterSurFichier(KELFichier::TrouverSansCasse(ParametrageCommun().RepCommun + "/C_COMMUN.MDB"),
                       "CREATE TRIGGER REFUS_DOSSIER BEFORE DELETE ON DOSSIER WHEN OLD.DOS_CODE = 'D2' BEGIN "
                       "SELECT RAISE(ABORT, 'Dossier gardé par le test'); END");
  }
  const std::string avant = Reste();
  try {
    KELDossier::Supprimer("1", "D2");
    ADD_FAILURE();
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Dossier gardé par le test"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Reste(), avant);
  EXPECT_NE(avant.find("DOSSIER 1 ; BANQUE 1 ; DOSSIER_COLLABORATEUR_SECURITE 1 ; KEL_BANQUE 1 ; "), std::string::npos) << avant;
}

// A file of the folder that cannot be deleted (made immutable for the administrator, whom no right stops; its
// folder made read-only otherwise): named in a warning, the dossier's rows, its other files and its schema gone.
TEST_P(KELDossierMagasin, FichierNonSupprimeSignale) {
  const std::string garde = Repertoire() + "/notes.txt";
  struct TGarde {
    std::string Fichier, Repertoire;
    bool Immuable = false;
    ~TGarde() {
      if (Immuable) {
        const int fd = ::open(Fichier.c_str(), O_RDONLY);
        int attributs = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &attributs) == 0) {
          attributs &= ~FS_IMMUTABLE_FL;
          ::ioctl(fd, FS_IOC_SETFLAGS, &attributs);
        }
        if (fd >= 0) ::close(fd);
      }
      std::error_code ec;
      fs::permissions(Repertoire, fs::perms::owner_all, ec);
    }
  } remise{garde, Repertoire()};
  if (::geteuid() == 0) {
    const int fd = ::open(garde.c_str(), O_RDONLY);
    int attributs = 0;
    const bool pose = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &attributs) == 0 &&
                      (attributs |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &attributs) == 0);
    if (fd >= 0) ::close(fd);
    if (!pose) GTEST_SKIP() << "le système de fichiers des tests n'a pas d'attribut immuable";
    remise.Immuable = true;
  } else {
    fs::permissions(Repertoire(), fs::perms::owner_read | fs::perms::owner_exec);
  }
  // Without write access to its folder no file goes; with it, only the immutable one stays.
  std::vector<std::string> restants = {"notes.txt"};
  if (::geteuid() != 0) {
    restants.clear();
    for (const fs::directory_entry& e : fs::directory_iterator(Repertoire())) restants.push_back(e.path().filename().string());
    std::sort(restants.begin(), restants.end());
  }
  std::string message = "Le dossier \"D2\" est supprimé, mais ces fichiers n'ont pas pu être supprimés :", fichiers;
  for (const std::string& f : restants) {
    message += "\r\n" + Repertoire() + "/" + f + " (accès refusé)";
    fichiers += f + " ";
  }
  Messages.clear();
  EXPECT_EQ(KELDossier::Supprimer("1", "D2"), aesdOk);
  ASSERT_FALSE(Messages.empty());
  EXPECT_EQ(Messages.back(), message);
  EXPECT_EQ(Reste(), "DOSSIER 0 ; BANQUE 0 ; DOSSIER_COLLABORATEUR_SECURITE 0 ; KEL_BANQUE 0 ; " + fichiers +
                         (SurServeur() ? "; sans schéma" : ""));
}

// Another workstation at work on the closed D2 (its session refreshed now, in D2's own accounting base, wherever
// it is held): the deletion is refused before anything is touched.
TEST_P(KELDossierMagasin, SessionDUnAutrePosteRefuseLaSuppression) {
  const std::string insertion = "INSERT INTO UTILISATEUR (UTI_CODE, UTI_DATE_HEURE) VALUES ('AUTRE@poste', NOW())";
  if (SurServeur()) {
    ConnexionBrute(Schema())->Executer(insertion);
  } else {
    auto base = KELBdd::CreerConnexion(Repertoire() + "/D_COMPTA.MDB", "DB_D2_SESSION", true, "", RepertoireBase(),
                                       "DB_D_COMPTA.STRUCT");
    KELBdd::ExecuterSQL("DB_D2_SESSION", insertion);
  }
  EXPECT_EQ(KELDossier::ControlerPossibiliteSuppressionDossier("1", "D2"), aesdAbandonVerouilleCompta);
  EXPECT_NE(Reste().find("DOSSIER 1 ; "), std::string::npos);
}

KEL_INSTANCIER_MAGASINS(KELDossierMagasin);

}  // namespace
}  // namespace kel
