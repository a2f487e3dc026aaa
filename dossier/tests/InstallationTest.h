// A firm's installation inside a test workspace, made from the program's own structure files: the delivered
// Base folder under "prog/Base", the four commons databases under "commun" (never delivered: each is made
// as a dossier template is, then given its name) holding firm "1" and its dossier "D1" (exercise 2024 in
// euros), and a configuration file pointing at the workspace's folders, given on the parameter line.
#pragma once

#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "data/TKELDAL.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Conversions.h"
#include "foundation/KELParametre.h"
#include "structures/U_BaseLivree.h"
#include "structures/U_InstallationCabinet.h"

namespace kel {

// Runs statements straight on a store file.
inline void ExecuterSurFichier(const std::string& Fichier, const std::string& Sql) {
  sqlite3* db = nullptr;
  sqlite3_open(Fichier.c_str(), &db);
  char* erreur = nullptr;
  const int code = sqlite3_exec(db, Sql.c_str(), nullptr, nullptr, &erreur);
  const std::string message = erreur ? erreur : "";
  sqlite3_free(erreur);
  sqlite3_close(db);
  if (code != SQLITE_OK) throw std::runtime_error(Fichier + " : " + message);
}

// The repository's structures folder, beside this header's folder. A program run from anywhere (the
// benchmarks) names it at build time: a compiler cache may make this header's own path relative to the build.
inline std::filesystem::path RepertoireStructuresSources() {
#ifdef KEL_STRUCTURES_DIR
  return std::filesystem::path(KEL_STRUCTURES_DIR);
#else
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "structures";
#endif
}

// The temporary folder the program started with, read before any test points it into its workspace.
inline const std::string& RepertoireTemporaireDuDemarrage() {
  static const std::string repertoire = [] {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp");
  }();
  return repertoire;
}
inline const std::string& kRepertoireTemporaireDuDemarrage = RepertoireTemporaireDuDemarrage();

// A folder of the test program's own outside every workspace, under the temporary folder it started with,
// removed when the program ends.
struct TRepertoireModeles {
  explicit TRepertoireModeles(const std::string& Prefixe)
      : Racine(std::filesystem::path(RepertoireTemporaireDuDemarrage()) / (Prefixe + std::to_string(::getpid()))) {}
  ~TRepertoireModeles() {
    std::error_code ec;
    std::filesystem::remove_all(Racine, ec);
  }
  std::filesystem::path Racine;
};

// An installation makes every database from its structure file, which costs seconds; a folder copy costs
// milliseconds. So a test program installs each set of options once, in a model folder of its own outside
// every workspace, and every installation lays a copy of that model, its configuration file written anew
// for the folder it now lives in. The models go when the program ends.
class TModelesInstallation {
public:
  static std::string Installer(const std::string& Racine, const TOptionsInstallationCabinet& Options) {
    const std::filesystem::path& modele = Modele(Options);
    std::filesystem::create_directories(Racine);
    std::filesystem::copy(modele, Racine,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    return EcrireConfigurationCabinet(Racine, Options);
  }
  // The delivered Base folder of a model installation made from Structures, copied into Destination.
  static void CopierBaseLivree(const std::string& Structures, const std::string& Destination) {
    TOptionsInstallationCabinet options;
    options.RepertoireStructures = Structures;
    std::filesystem::create_directories(Destination);
    std::filesystem::copy(Modele(options) / "prog" / "Base", Destination,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }

private:
  static const std::filesystem::path& Modele(const TOptionsInstallationCabinet& Options) {
    TModelesInstallation& modeles = Instance();
    const std::string cle = Cle(Options);
    auto trouve = modeles.FModeles.find(cle);
    if (trouve == modeles.FModeles.end()) {
      const std::filesystem::path modele =
          modeles.FRepertoire.Racine / ("modele_" + std::to_string(modeles.FModeles.size() + 1));
      std::filesystem::remove_all(modele);
      std::filesystem::create_directories(modele);
      InstallerCabinet(modele.string(), Options);
      std::filesystem::remove(modele / Options.NomConfiguration);
      trouve = modeles.FModeles.emplace(cle, modele).first;
    }
    return trouve->second;
  }
  static TModelesInstallation& Instance() {
    static TModelesInstallation instance;
    return instance;
  }
  static std::string Cle(const TOptionsInstallationCabinet& o) {
    const char s = '\x1f';
    return o.RepertoireStructures + s + o.CodeCabinet + s + o.RaisonSocialeCabinet + s + o.CodeDossier + s +
           o.RaisonSocialeDossier + s + std::to_string(o.DebutExercice) + s + std::to_string(o.FinExercice) + s +
           o.Monnaie + s + o.NomConfiguration;
  }

  TRepertoireModeles FRepertoire{"kel_modeles_"};
  std::map<std::string, std::filesystem::path> FModeles;
};

// InstallerCabinet, laid from the program's model of the same options.
inline std::string InstallerCabinetCopie(const std::string& Racine, const TOptionsInstallationCabinet& Options) {
  return TModelesInstallation::Installer(Racine, Options);
}

// The same for a database made from a structure file: CreerBaseDepuisStructure costs a tenth of a second or
// more, a file copy almost nothing. So a test program makes the database of each structure once (by the
// structure file's bytes and the store the database's name asks: ".DB" the SQLite engine, any other the
// Jet-file engine), in a model file outside every workspace, and every later creation copies that file over
// the database and its log files. A structure file that cannot be read is handed to CreerBaseDepuisStructure,
// which raises its own error. The models go when the program ends.
class TModelesBases {
public:
  static void Creer(const std::string& FichierStruct, const std::string& FichierBase) {
    std::ifstream flux(FichierStruct, std::ios::binary);
    if (!flux) {
      CreerBaseDepuisStructure(FichierStruct, FichierBase);
      return;
    }
    const bool sqlite = UpperCase(std::filesystem::path(FichierBase).extension().string()) == ".DB";
    // The bytes read at once: the iterator form reads them one by one.
    std::ostringstream octets;
    octets << flux.rdbuf();
    const std::string cle = std::string(sqlite ? "DB" : "MDB") + '\x1f' + std::move(octets).str();
    TModelesBases& modeles = Instance();
    auto trouve = modeles.FModeles.find(cle);
    if (trouve == modeles.FModeles.end()) {
      std::filesystem::create_directories(modeles.FRepertoire.Racine);
      const std::filesystem::path modele =
          modeles.FRepertoire.Racine / ("base_" + std::to_string(modeles.FModeles.size() + 1) + (sqlite ? ".DB" : ".MDB"));
      CreerBaseDepuisStructure(FichierStruct, modele.string());
      trouve = modeles.FModeles.emplace(cle, modele).first;
    }
    for (const char* suffixe : {"-wal", "-shm"}) std::filesystem::remove(FichierBase + suffixe);
    std::filesystem::copy_file(trouve->second, FichierBase, std::filesystem::copy_options::overwrite_existing);
  }

private:
  static TModelesBases& Instance() {
    static TModelesBases instance;
    return instance;
  }

  TRepertoireModeles FRepertoire{"kel_bases_"};
  std::map<std::string, std::filesystem::path> FModeles;
};

// CreerBaseDepuisStructure, laid from the program's model of the same structure.
inline void CreerBaseDepuisStructureCopie(const std::string& FichierStruct, const std::string& FichierBase) {
  TModelesBases::Creer(FichierStruct, FichierBase);
}

// Chemin gives a path inside the workspace (TEspaceTest::Chemin); Ecrire writes a file there (the
// installation writes its configuration file itself, at the workspace's root).
inline void InstallerCabinetEtDossier(const std::function<std::string(const std::string&)>& Chemin,
                                      const std::function<std::string(const std::string&, const std::string&)>&) {
  TOptionsInstallationCabinet options;
  options.RepertoireStructures = RepertoireStructuresSources().string();
  const std::string parametre = "/FICHIERCONFIG=" + InstallerCabinetCopie(Chemin(""), options);
  const char* argv[] = {"merav", parametre.c_str()};
  KELParametre::Construire(2, argv);
}

// Puts dossier "D1" on the SQLite store: that store copies no template at opening, so the dossier's files are
// laid beforehand from the delivered Base folder.
inline void PreparerDossierSurSQLite(const std::function<std::string(const std::string&)>& Chemin) {
  TServicesCompta services;
  services.TypeMoteurDossier = [] { return TTypeMoteurKEL::SQLite(); };
  DefinirServicesCompta(services);
  std::filesystem::create_directories(Chemin("dossiers/1D1"));
  for (const char* nom : {"D_COMPTA.MDB", "D_IMMO.MDB", "D_REVISION.MDB"})
    std::filesystem::copy_file(Chemin(std::string("prog/Base/") + nom), Chemin(std::string("dossiers/1D1/") + nom));
}

}  // namespace kel
