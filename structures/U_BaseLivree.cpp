// Creation of the delivered databases from their structure files.
#include "structures/U_BaseLivree.h"

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "data/KELBdd.h"
#include "data/KELFichierCache.h"
#include "data/KELFichierStruct.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/engines/TKELMoteurJet.h"
#include "data/engines/TKELMoteurSQLite.h"
#include "data/memtable/Fields.h"
#include "foundation/Conversions.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {

namespace fs = std::filesystem;

std::string SansPrefixe(const std::string& FichierStruct) {
  std::string nom = UpperCase(fs::path(FichierStruct).stem().string());
  return nom.rfind("DB_", 0) == 0 ? nom.substr(3) : std::string();
}

// The rubric caches the payroll library reads beside the delivered payroll reference base, written from it:
// every rubric by code, every formula line by rubric and order.
void EcrireCachesRubriques(const std::string& FichierBase, const fs::path& Destination, const std::string& NomStruct) {
  std::unique_ptr<TKELDataBase> base =
      KELBdd::CreerConnexion(FichierBase, "GENERATION_CACHES_PAIEVR", true, "", Destination.string(), NomStruct);
  const std::pair<const char*, const char*> caches[] = {
      {"CacheRUBRIQUE.KEL", "SELECT * FROM RUBRIQUE ORDER BY RUB_CODE"},
      {"CacheLIGNE_RUBRIQUE.KEL", "SELECT * FROM LIGNE_RUBRIQUE ORDER BY RUB_CODE, LR_ORDRE, LR_CODE"}};
  for (const auto& [fichier, sql] : caches) {
    auto requete = KELBdd::CreerRequete(*base, sql);
    EcrireCacheTable((Destination / fichier).string(), *requete);
  }
  base->Close();
}

// "A;B" -> "A, B".
std::string Colonnes(const std::string& Champs) { return StringReplace(Champs, ";", ", ", rfReplaceAll); }

}  // namespace

std::string NomBaseLivree(const std::string& FichierStruct) {
  const std::string nom = SansPrefixe(FichierStruct);
  if (nom == "TEMP" || nom == "C_GRVR" || nom == "C_PLAQVR") return nom + ".DB";
  // The web copies live on the web SQL server only: no file is delivered for them.
  if (nom == "D_IVOLTA") return std::string();
  if (nom == "C_PAIEVR" || nom.rfind("D_", 0) == 0) return nom + ".MDB";
  return std::string();
}

std::string GenererBaseLivree(const std::string& FichierStruct, const std::string& Destination,
                              void (*Creer)(const std::string&, const std::string&)) {
  fs::create_directories(Destination);
  const std::string nomStruct = fs::path(FichierStruct).filename().string();
  const fs::path copie = fs::path(Destination) / nomStruct;
  fs::copy_file(FichierStruct, copie, fs::copy_options::overwrite_existing);
  // The base's update script and the data file of the scripts travel with the structure file. The firms' own
  // booklet bases (C_PLAQ<radical>) all run the one script "DB_C_PLAQ.ver".
  const fs::path source(FichierStruct);
  const fs::path script = SansPrefixe(FichierStruct) == "C_PLAQPERS" ? source.parent_path() / "DB_C_PLAQ.ver"
                                                                      : fs::path(source).replace_extension(".ver");
  for (const fs::path& compagnon : {script, source.parent_path() / "donnees.ver"}) {
    if (fs::exists(compagnon))
      fs::copy_file(compagnon, fs::path(Destination) / compagnon.filename(), fs::copy_options::overwrite_existing);
  }
  const std::string nomBase = NomBaseLivree(FichierStruct);
  if (nomBase.empty()) return std::string();
  const std::string fichier = (fs::path(Destination) / nomBase).string();
  Creer(copie.string(), fichier);
  if (nomBase == "C_PAIEVR.MDB") EcrireCachesRubriques(fichier, Destination, nomStruct);
  return fichier;
}

void CreerBaseDepuisStructure(const std::string& FichierStruct, const std::string& FichierBase) {
  TContenuStruct contenu;
  const int32_t version = KELFichierStruct::LireFichier(FichierStruct, contenu);
  for (const char* suffixe : {"", "-wal", "-shm"}) fs::remove(FichierBase + suffixe);

  const fs::path structure(FichierStruct);
  const std::string extension = UpperCase(fs::path(FichierBase).extension().string());
  const bool sqlite = extension == ".DB";
  std::unique_ptr<TKELDataBase> base =
      KELBdd::CreerConnexion(FichierBase, "GENERATION_" + SansPrefixe(FichierStruct), true, "",
                             structure.parent_path().string(), structure.filename().string());

  // Columns in file order, grouped by table in the order the tables first appear.
  std::vector<std::string> tables;
  std::map<std::string, std::vector<std::string>> colonnes;
  for (const TLigneStructChamp& c : contenu.Champs) {
    if (colonnes.find(c.Table) == colonnes.end()) tables.push_back(c.Table);
    TFieldDef definition;
    definition.DataType = KELFichierStruct::ObtenirTypeChamp(c.Type);
    if (!TryStrToInt(c.Taille, definition.Size)) definition.Size = 0;
    const std::string type = sqlite ? TKELMoteurSQLite::TypeColonneDefinition(definition)
                                    : TKELMoteurJet::TypeSQLDefinitionChamp(definition);
    colonnes[c.Table].push_back(c.Champ + " " + type);
  }
  for (const TLigneStructIndex& i : contenu.Index)
    if (i.Prop == "P" && colonnes.count(UpperCase(i.Table)) != 0)
      colonnes[UpperCase(i.Table)].push_back("CONSTRAINT " + i.Index + " PRIMARY KEY (" + Colonnes(i.Champs) + ")");

  for (const std::string& table : tables) {
    std::string definition;
    for (const std::string& c : colonnes[table]) definition += (definition.empty() ? "" : ", ") + c;
    KELBdd::ExecuterSQL(*base, "CREATE TABLE " + table + " (" + definition + ")");
  }
  // Index names are per table in a structure file but per database in the SQLite store: a statement sent
  // straight to the SQLite engine is not renamed, so the name gets the table prefix the engines give the
  // indexes they create themselves (the Jet-file engine adds it on its own).
  for (const TLigneStructIndex& i : contenu.Index)
    if (i.Prop != "P" && colonnes.count(UpperCase(i.Table)) != 0)
      KELBdd::ExecuterSQL(*base, std::string(i.Prop == "U" ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                                     (sqlite ? i.Table + "_" : std::string()) + i.Index + " ON " + i.Table + " (" +
                                     Colonnes(i.Champs) + ")");
  if (colonnes.count("VERSION") != 0)
    KELBdd::ExecuterSQL(*base, "INSERT INTO VERSION (VER_NUM) VALUES (" + std::to_string(version) + ")");
  base->Close();
}

}  // namespace kel
