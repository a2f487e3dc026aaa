// A firm's installation inside a test workspace, made from the program's own structure files: the delivered
// Base folder under "prog/Base", the four commons databases under "commun" (never delivered: each is made
// as a dossier template is, then given its name) holding firm "1" and its dossier "D1" (exercise 2024 in
// euros), and a configuration file pointing at the workspace's folders, given on the parameter line.
#pragma once

#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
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
void ExecuterSurFichier(const std::string& Fichier, const std::string& Sql);

// The repository's structures folder, named at build time: the test programs and the benchmarks run from
// anywhere.
std::filesystem::path RepertoireStructuresSources();

// The temporary folder the program started with, read as it starts, before any test points it into its
// workspace.
const std::string& RepertoireTemporaireDuDemarrage();

// A folder of the test program's own outside every workspace, under the temporary folder it started with,
// removed when the program ends.
struct TRepertoireModeles {
  explicit TRepertoireModeles(const std::string& Prefixe);
  ~TRepertoireModeles();
  std::filesystem::path Racine;
};

// An installation makes every database from its structure file, which costs seconds; a folder copy costs
// milliseconds. So a test program installs each set of options once, in a model folder of its own outside
// every workspace, and every installation lays a copy of that model, its configuration file written anew
// for the folder it now lives in. The models go when the program ends.
class TModelesInstallation {
public:
  static std::string Installer(const std::string& Racine, const TOptionsInstallationCabinet& Options);
  // The delivered Base folder of a model installation made from Structures, copied into Destination.
  static void CopierBaseLivree(const std::string& Structures, const std::string& Destination);

private:
  static const std::filesystem::path& Modele(const TOptionsInstallationCabinet& Options);
  static TModelesInstallation& Instance();
  static std::string Cle(const TOptionsInstallationCabinet& o);

  TRepertoireModeles FRepertoire{"kel_modeles_"};
  std::map<std::string, std::filesystem::path> FModeles;
};

// InstallerCabinet, laid from the program's model of the same options.
std::string InstallerCabinetCopie(const std::string& Racine, const TOptionsInstallationCabinet& Options);

// The same for a database made from a structure file: CreerBaseDepuisStructure costs a tenth of a second or
// more, a file copy almost nothing. So a test program makes the database of each structure once (by the
// structure file's bytes and the store the database's name asks: ".DB" the SQLite engine, any other the
// Jet-file engine), in a model file outside every workspace, and every later creation copies that file over
// the database and its log files. A structure file that cannot be read is handed to CreerBaseDepuisStructure,
// which raises its own error. A database asked at a version (every row of its VERSION table set to it) has a
// model of its own, that one copied and set once. The models go when the program ends.
class TModelesBases {
public:
  static void Creer(const std::string& FichierStruct, const std::string& FichierBase,
                    std::optional<int32_t> Version = std::nullopt);

private:
  static TModelesBases& Instance();

  TRepertoireModeles FRepertoire{"kel_bases_"};
  std::map<std::string, std::filesystem::path> FModeles;
};

// CreerBaseDepuisStructure, laid from the program's model of the same structure.
void CreerBaseDepuisStructureCopie(const std::string& FichierStruct, const std::string& FichierBase);
// The same at Version: every row of the VERSION table set to it.
void CreerBaseDepuisStructureCopieEnVersion(const std::string& FichierStruct, const std::string& FichierBase,
                                            int32_t Version);

// Chemin gives a path inside the workspace (TEspaceTest::Chemin); Ecrire writes a file there (the
// installation writes its configuration file itself, at the workspace's root).
void InstallerCabinetEtDossier(const std::function<std::string(const std::string&)>& Chemin,
                               const std::function<std::string(const std::string&, const std::string&)>& Ecrire);

// Puts dossier "D1" on the SQLite store: that store copies no template at opening, so the dossier's files are
// laid beforehand from the delivered Base folder.
void PreparerDossierSurSQLite(const std::function<std::string(const std::string&)>& Chemin);

}  // namespace kel
