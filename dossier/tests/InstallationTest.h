// A firm's installation inside a test workspace, made from the program's own structure files: the delivered
// Base folder under "prog/Base", the four commons databases under "commun" (never delivered: each is made
// as a dossier template is, then given its name) holding firm "1" and its dossier "D1" (exercise 2024 in
// euros), and a configuration file pointing at the workspace's folders, given on the parameter line.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "data/TKELDAL.h"
#include "dossier/DataModuleBDDCompta.h"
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

// The repository's structures folder, beside this header's folder.
inline std::filesystem::path RepertoireStructuresSources() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "structures";
}

// Chemin gives a path inside the workspace (TEspaceTest::Chemin); Ecrire writes a file there (the
// installation writes its configuration file itself, at the workspace's root).
inline void InstallerCabinetEtDossier(const std::function<std::string(const std::string&)>& Chemin,
                                      const std::function<std::string(const std::string&, const std::string&)>&) {
  TOptionsInstallationCabinet options;
  options.RepertoireStructures = RepertoireStructuresSources().string();
  const std::string parametre = "/FICHIERCONFIG=" + InstallerCabinet(Chemin(""), options);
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
