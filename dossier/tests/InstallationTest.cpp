/*
 * Databases and whole installations are built once per distinct input, kept in a model folder of
 * the process, and laid into workspaces as file copies. Two singletons hold the maps from key to
 * model path, TModelesInstallation for folder trees and TModelesBases for single databases, and
 * the free functions forward to them. Each looks up its key, builds on a miss, records the model
 * once the build has succeeded, then copies. The maps have no lock, so calls must come from one
 * thread at a time.
 */
#include "dossier/tests/InstallationTest.h"

#include <sstream>

namespace kel {

void ExecuterSurFichier(const std::string& Fichier, const std::string& Sql) {
  sqlite3* db = nullptr;
  sqlite3_open(Fichier.c_str(), &db);
  char* erreur = nullptr;
  const int code = sqlite3_exec(db, Sql.c_str(), nullptr, nullptr, &erreur);
  // Copied before sqlite3_free releases the text; the throw comes last so that the handle is
  // closed on failure too.
  const std::string message = erreur ? erreur : "";
  sqlite3_free(erreur);
  sqlite3_close(db);
  if (code != SQLITE_OK) throw std::runtime_error(Fichier + " : " + message);
}

std::filesystem::path RepertoireStructuresSources() { return std::filesystem::path(KEL_STRUCTURES_DIR); }

const std::string& RepertoireTemporaireDuDemarrage() {
  // Set by the first call, whichever source file's start-up code makes it, so a later change of
  // TMPDIR has no effect. An unset or empty TMPDIR gives "/tmp".
  static const std::string repertoire = [] {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp");
  }();
  return repertoire;
}

namespace {
// Read as the program starts: a program that uses the folder links this file.
const std::string& kRepertoireTemporaireDuDemarrage = RepertoireTemporaireDuDemarrage();
}  // namespace

// The process id keeps programs running side by side apart: "kel_bases_" in process 4321 gives
// "/tmp/kel_bases_4321" by default. The folder is only named here; the users create it.
TRepertoireModeles::TRepertoireModeles(const std::string& Prefixe)
    : Racine(std::filesystem::path(RepertoireTemporaireDuDemarrage()) / (Prefixe + std::to_string(::getpid()))) {}

TRepertoireModeles::~TRepertoireModeles() {
  std::error_code ec;
  // With an error code, a failed removal does not throw out of the destructor.
  std::filesystem::remove_all(Racine, ec);
}

std::string TModelesInstallation::Installer(const std::string& Racine, const TOptionsInstallationCabinet& Options) {
  const std::filesystem::path& modele = Modele(Options);
  std::filesystem::create_directories(Racine);
  std::filesystem::copy(modele, Racine,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  return EcrireConfigurationCabinet(Racine, Options);
}

// The other options keep their defaults, so an installation with the same structures and defaults
// shares this model.
void TModelesInstallation::CopierBaseLivree(const std::string& Structures, const std::string& Destination) {
  TOptionsInstallationCabinet options;
  options.RepertoireStructures = Structures;
  std::filesystem::create_directories(Destination);
  std::filesystem::copy(Modele(options) / "prog" / "Base", Destination,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

const std::filesystem::path& TModelesInstallation::Modele(const TOptionsInstallationCabinet& Options) {
  TModelesInstallation& modeles = Instance();
  const std::string cle = Cle(Options);
  auto trouve = modeles.FModeles.find(cle);
  if (trouve == modeles.FModeles.end()) {
    const std::filesystem::path modele =
        modeles.FRepertoire.Racine / ("modele_" + std::to_string(modeles.FModeles.size() + 1));
    // A build that threw left its folder but no map entry, so the next attempt gets the same
    // number and must start empty.
    std::filesystem::remove_all(modele);
    std::filesystem::create_directories(modele);
    InstallerCabinet(modele.string(), Options);
    std::filesystem::remove(modele / Options.NomConfiguration);
    trouve = modeles.FModeles.emplace(cle, modele).first;
  }
  return trouve->second;
}

TModelesInstallation& TModelesInstallation::Instance() {
  static TModelesInstallation instance;
  return instance;
}

// Every option that changes what is installed must appear here, or two different installations
// would share one model.
std::string TModelesInstallation::Cle(const TOptionsInstallationCabinet& o) {
  // The separator keeps neighbouring fields apart: "AB" then "C" differs from "A" then "BC".
  const char s = '\x1f';
  return o.RepertoireStructures + s + o.CodeCabinet + s + o.RaisonSocialeCabinet + s + o.CodeDossier + s +
         o.RaisonSocialeDossier + s + std::to_string(o.DebutExercice) + s + std::to_string(o.FinExercice) + s +
         o.Monnaie + s + o.NomConfiguration + s + (o.Paie ? "P" : "");
}

std::string InstallerCabinetCopie(const std::string& Racine, const TOptionsInstallationCabinet& Options) {
  return TModelesInstallation::Installer(Racine, Options);
}

namespace {
std::string TexteVersion(int32_t Version) { return "UPDATE VERSION SET VER_NUM = " + std::to_string(Version); }
}  // namespace

void TModelesBases::Creer(const std::string& FichierStruct, const std::string& FichierBase,
                          std::optional<int32_t> Version) {
  std::ifstream flux(FichierStruct, std::ios::binary);
  if (!flux) {
    CreerBaseDepuisStructure(FichierStruct, FichierBase);
    if (Version) ExecuterSurFichier(FichierBase, TexteVersion(*Version));
    return;
  }
  const bool sqlite = UpperCase(std::filesystem::path(FichierBase).extension().string()) == ".DB";
  // The bytes read at once: the iterator form reads them one by one.
  std::ostringstream octets;
  octets << flux.rdbuf();
  // Keyed by content, not path: identical structure files share a model, and one edited during the
  // run gets a new one.
  const std::string cle = std::string(sqlite ? "DB" : "MDB") + '\x1f' + std::move(octets).str() +
                          (Version ? '\x1f' + std::to_string(*Version) : std::string());
  TModelesBases& modeles = Instance();
  auto trouve = modeles.FModeles.find(cle);
  if (trouve == modeles.FModeles.end()) {
    std::filesystem::create_directories(modeles.FRepertoire.Racine);
    // Named before the nested call below adds its own entry: from an empty map, version 7 gives
    // "base_1_v7.DB", the nested call "base_1.DB", and the next model is number 3.
    const std::filesystem::path modele =
        modeles.FRepertoire.Racine / ("base_" + std::to_string(modeles.FModeles.size() + 1) +
                                      (Version ? "_v" + std::to_string(*Version) : std::string()) + (sqlite ? ".DB" : ".MDB"));
    if (Version) {
      // One level of recursion: without a version it makes or reuses the plain model.
      Creer(FichierStruct, modele.string());
      ExecuterSurFichier(modele.string(), TexteVersion(*Version));
    } else {
      CreerBaseDepuisStructure(FichierStruct, modele.string());
    }
    trouve = modeles.FModeles.emplace(cle, modele).first;
  }
  // SQLite could apply a leftover log of the replaced database to the new file.
  for (const char* suffixe : {"-wal", "-shm"}) std::filesystem::remove(FichierBase + suffixe);
  std::filesystem::copy_file(trouve->second, FichierBase, std::filesystem::copy_options::overwrite_existing);
}

TModelesBases& TModelesBases::Instance() {
  static TModelesBases instance;
  return instance;
}

void CreerBaseDepuisStructureCopie(const std::string& FichierStruct, const std::string& FichierBase) {
  TModelesBases::Creer(FichierStruct, FichierBase);
}

void CreerBaseDepuisStructureCopieEnVersion(const std::string& FichierStruct, const std::string& FichierBase,
                                            int32_t Version) {
  TModelesBases::Creer(FichierStruct, FichierBase, Version);
}

void InstallerCabinetEtDossier(const std::function<std::string(const std::string&)>& Chemin,
                               const std::function<std::string(const std::string&, const std::string&)>&) {
  TOptionsInstallationCabinet options;
  options.RepertoireStructures = RepertoireStructuresSources().string();
  const std::string parametre = "/FICHIERCONFIG=" + InstallerCabinetCopie(Chemin(""), options);
  const char* argv[] = {"merav", parametre.c_str()};
  KELParametre::Construire(2, argv);
}

void PreparerDossierSurSQLite(const std::function<std::string(const std::string&)>& Chemin) {
  TServicesCompta services;
  services.TypeMoteurDossier = [] { return TTypeMoteurKEL::SQLite(); };
  DefinirServicesCompta(services);
  std::filesystem::create_directories(Chemin("dossiers/1D1"));
  // Needs "prog/Base" already installed, and throws if a target file exists, so it runs once per
  // workspace.
  for (const char* nom : {"D_COMPTA.MDB", "D_IMMO.MDB", "D_REVISION.MDB"})
    std::filesystem::copy_file(Chemin(std::string("prog/Base/") + nom), Chemin(std::string("dossiers/1D1/") + nom));
}

}  // namespace kel
