// The named database object (TKELDataBase) through which every data access of the system goes, and the
// process-wide registry behind alias resolution. A caller holds the object or only its alias; datasets and
// the procedural API resolve the alias with ChercherDataBase, and the object forwards the work to its
// engine (a TKELDAL subclass chosen from the database's location by ObtenirTypeMoteur).
//
// The object owns: its structure tables, read from the structure file when it connects (the only schema
// knowledge of the layer: types, sizes, empty-text and NULL rules, defaults, keys); the record cache of
// whole tables; the list of datasets open on it; the engine when CreerMoteur made it.
//
// Threads: database objects, the cache and the dataset list are used by the thread that owns them, without
// locks. The registry is locked: a worker resolves the alias of its own connection while the owner's thread
// makes and frees other database objects. Only the two structure tables may be read from several threads:
// each has its own lock (SCStructure, SCIndex), and an operation needing both takes the index lock first.
#pragma once

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/KELDALOutils.h"
#include "data/KELFichierStruct.h"
#include "data/TKELDAL.h"
#include "data/TKELDALException.h"
#include "foundation/KELTypes.h"

namespace kel {

class TField;
class TMemTable;
class TKELDataSet;
class TKELTable;

// The integrity declarations of a database: which tables depend on which, so that deleting a row or changing
// its key deletes or updates the dependent rows. The relations library implements them and hands them to the
// database, which owns them; the layer reaches them only through this face.
class IKELRelationsIntegrites {
public:
  virtual ~IKELRelationsIntegrites() = default;
  // Deletes the table's current row; a table without declaration goes to the engine's own DELETE.
  virtual void SuppressionCascade(TKELTable& Table) = 0;
  // Writes the table's changed fields (ChampsModifies, values by field position in ValeurChamps, former key
  // values "NAME=value" in ChampsClePrimaireModifies) and carries a key change to the dependent rows; the
  // key columns it handles are taken out of both lists.
  virtual void ModificationCascade(TKELTable& Table, dal::TListeTriee& ChampsModifies, const TValeursChamps& ValeurChamps,
                                   TStringList& ChampsClePrimaireModifies) = 0;
};

// Frees a cached memory table (defined with the record cache, so that this header needs no memory table).
struct TLibererTableCache {
  void operator()(TMemTable* Table) const;
};

class TKELDataBase {
public:
  TKELDataBase();
  ~TKELDataBase();
  TKELDataBase(const TKELDataBase&) = delete;
  TKELDataBase& operator=(const TKELDataBase&) = delete;

  // ---- Registry and engine choice ---------------------------------------------------------------------
  // The oldest living database whose DatabaseName equals the alias without regard to letter case; null.
  static TKELDataBase* ChercherDataBase(const std::string& Alias);
  // The engine class for a location: a missing folder means a server (MySQL), or the remote service when
  // the location begins with "HTTP" (any case); an existing folder or a blank location means a file:
  // SQLite for a ".DB" extension, else Jet.
  static TTypeMoteurKEL ObtenirTypeMoteur(const std::string& Emplacement);
  // The class CreerMoteur uses when given none (initially Jet).
  static TTypeMoteurKEL TypeMoteurDefaut();
  static void SetTypeMoteurDefaut(const TTypeMoteurKEL& Valeur);

  // ---- Identity and settings -------------------------------------------------------------------------
  // Component name (messages about the component use it, not the alias).
  const std::string& Name() const { return FName; }
  void SetName(const std::string& Valeur) { FName = Valeur; }
  const std::string& DatabaseName() const { return FDatabaseName; }
  // "Impossible de modifier le nom de la base de données si celle-ci est ouverte !" when renaming an open
  // database; the same name is always accepted.
  void SetDatabaseName(const std::string& Valeur);
  const std::string& RepertoireStructure() const { return FRepertoireStructure; }
  void SetRepertoireStructure(const std::string& Valeur);
  const std::string& Password() const { return FPassword; }
  void SetPassword(const std::string& Valeur) { FPassword = Valeur; }
  bool RafraichirBaseDeDonnees() const { return FRafraichirBaseDeDonnees; }
  void SetRafraichirBaseDeDonnees(bool Valeur) { FRafraichirBaseDeDonnees = Valeur; }
  const std::string& NomTableVersion() const { return FNomTableVersion; }
  void SetNomTableVersion(const std::string& Valeur) { FNomTableVersion = Valeur; }
  int32_t NumVersionFichierStruct() const { return FNumVersionFichierStruct; }
  // Changes each time the structure rows are read, freed or changed, so that what was read from them can be
  // kept until then.
  uint64_t VersionStructure() const { return FVersionStructure.load(std::memory_order_acquire); }
  // The setters copy the given lists (sorted, letter case ignored); "*" in TablesPasMettreEnCache forbids
  // caching any table.
  const TStringList& TablesPasMettreEnCache() const { return FTablesPasMettreEnCache.Textes(); }
  void SetTablesPasMettreEnCache(const TStringList& Valeur) { FTablesPasMettreEnCache.Affecter(Valeur); }
  const TStringList& TablesChargeesEnComplet() const { return FTablesChargeesEnComplet.Textes(); }
  void SetTablesChargeesEnComplet(const TStringList& Valeur) { FTablesChargeesEnComplet.Affecter(Valeur); }
  const TStringList& TablesSansFastOpen() const { return FTablesSansFastOpen.Textes(); }
  void SetTablesSansFastOpen(const TStringList& Valeur) { FTablesSansFastOpen.Affecter(Valeur); }

  // Loading from a form: while it lasts, Connected only records the flag; Loaded opens a database stored
  // as connected.
  void DebutChargement() { FEnChargement = true; }
  void Loaded();
  bool EnChargement() const { return FEnChargement; }

  // ---- Engine --------------------------------------------------------------------------------------
  TKELDAL* Moteur() const { return FMoteur; }
  // Links an engine (null unlinks); "Le moteur "%s" a déjà une base de données reliée !" when the engine
  // is linked to a database of another name. The database does not own an engine linked this way.
  void SetMoteur(TKELDAL* Valeur);
  // Creates, configures and links a new engine of the class (the default class when none), freeing the
  // engine this database created before. An empty Mdp takes Password.
  void CreerMoteur(const TTypeMoteurKEL& TypeMoteurKEL = TTypeMoteurKEL(), const std::string& CheminBase = "",
                   const std::string& Mdp = "", const std::string& NomBase = "",
                   const std::string& BaseReference = "", const std::string& User = "");
  // Creates an engine after another database's engine: for a remote reference the new engine points at
  // the same service database; with UtiliserMemeConnexion two MySQL engines share one server connection.
  void CreerMoteurReference(const TTypeMoteurKEL& TypeMoteurKEL, TKELDataBase& KELDataBaseReference,
                            bool UtiliserMemeConnexion);

  // ---- Connection ----------------------------------------------------------------------------------
  bool Connected() const { return FConnected; }
  void SetConnected(bool Valeur);
  // Reads the structure file, then connects the engine. An error leaves the database closed and
  // propagates ("Aucun moteur d'attribué pour %s !" without engine).
  void Open();
  // Disconnects the engine, closes every dataset open on the database, empties the record cache and
  // frees the structure tables.
  void Close();

  // ---- Statements ----------------------------------------------------------------------------------
  int32_t Executer(const std::string& Requete);
  int32_t Executer(const std::string& Requete, TStringList& Liste);
  // The table names of the structure file (LireFichierStruct) or of the engine.
  void GetTableNames(TStringList& Liste, bool LireFichierStruct);
  // True when connected; "La base de données n'est pas connectée !" otherwise.
  bool AutoriserGestionRelations() const;

  // ---- Integrity declarations ------------------------------------------------------------------------
  // Null when the database has none.
  IKELRelationsIntegrites* RelationsIntegrites() const { return FRelationsIntegrites.get(); }
  // Takes the declarations in place of former ones (freed); they are freed when the database closes or is
  // destroyed.
  void SetRelationsIntegrites(std::unique_ptr<IKELRelationsIntegrites> Valeur);
  // What a table dataset's delete and change run: through the declarations when the database has some, else
  // the engine's own DELETE or UPDATE.
  void SuppressionCascade(TKELTable& Table);
  void ModificationCascade(TKELTable& Table, dal::TListeTriee& ChampsModifies, const TValeursChamps& ValeurChamps,
                           TStringList& ChampsClePrimaireModifies);

  // ---- Datasets open on the database ---------------------------------------------------------------
  void AjouterKELDataSetRelie(TKELDataSet* KELDataSet);
  void RetirerKELDataSet(TKELDataSet* KELDataSet);
  // Closes every open dataset of the list (closing removes it) and drops the closed ones.
  void SupprimerKELDataSetRelie();
  // Closes the open datasets that show one of the tables (a table dataset over one, a query naming one), after
  // their structure changed or they were dropped; the others stay open.
  void FermerDataSetsTables(const std::vector<std::string>& Tables);
  const std::vector<TKELDataSet*>& ListeKELDataSetRelie() const { return FListeKELDataSetRelie; }

  // Tables that only their data module may instantiate (upper-cased names).
  void InterdireInstanciationTable(const std::string& Table);
  void RetirerInterdireInstanciationTable(const std::string& Table);
  bool InstanciationInterdite(const std::string& Table) const;

  // ---- Structure file and structure tables -----------------------------------------------------------
  // The stored name with ".STRUCT" added when it has no extension; without stored name, "DB_" + the file
  // name of a DatabaseName that has an extension, or DatabaseName itself, with ".STRUCT".
  std::string NomFichierStruct() const;
  void SetNomFichierStruct(const std::string& Valeur);
  const TStringList& ListeTables() const { return FListeTables; }

  // Lookups: table and column names are upper-cased, comparisons exact. When the structure is not loaded
  // (closed database) it is read from the file first.
  bool StructureTableExiste(const std::string& Table);
  bool StructureChampExiste(const std::string& Champ, const std::string& Table);
  // "%s: type de champ non trouvé !" (column) when the column is not declared.
  TFieldType ObtenirTypeChamp(const std::string& Table, const std::string& Champ);
  static TFieldType ObtenirTypeChamp(const std::string& TypeChampStr);
  bool RenseignerInfosChamp(const std::string& Table, const std::string& Champ, TFieldType& TypeChamp,
                            int32_t& Taille);
  // Both true for an undeclared column.
  bool ChaineVideAutorisee(const std::string& Table, const std::string& Champ);
  bool NullInterdit(const std::string& Table, const std::string& Champ);
  std::string ObtenirChampAutoInc(const std::string& Table);
  std::string ObtenirIndexClePrimaire(const std::string& Table);
  // Key columns joined by ";"; empty when the table has no primary key.
  std::string ObtenirChampsClePrimaire(const std::string& Table);
  // Whether the column is one of the columns of the table's primary key (letter case ignored).
  bool ChampClePrimaire(const std::string& Table, const std::string& Champ);
  bool ExisteIndexUnique(const std::string& Table);
  // Columns of the table's primary and unique keys (of all its indexes), each once, that the dataset has.
  TStringList ObtenirListeCleUnique(TKELDataSet& DataSet);
  TStringList ObtenirListeChampsIndex(TKELDataSet& DataSet);
  // True when every declared column of that exact name is BOOLEAN; a column declared with several types
  // is reported once per differing row.
  bool ChampBoolean(const std::string& NomChamp);

  // Structure changes made by the engines when they create or drop a table.
  void AjouterStructureTable(const std::string& Table, const std::string& Champ, int32_t Taille,
                             TFieldType DataType, bool VideAutorise, bool NullInterdit);
  void AjouterStructureIndex(const std::string& Table, const std::string& NomIndex, const std::string& Prop,
                             const std::string& Tri, const std::string& Champs);
  void SupprimerStructureTable(const std::string& Table);
  void SupprimerStructureIndex(const std::string& Table);
  // What the datasets of a table take from its structure rows, as one text: its columns (name, type, size)
  // and its keys (kind and columns), in no particular order. A refresh compares it before and after reading a
  // table again, to tell whether the table really changed.
  std::string EmpreinteStructureTable(const std::string& Table);

  // Copies of the structure rows (for the tools that build schemas from them).
  std::vector<TLigneStructChamp> LignesStructure();
  std::vector<TLigneStructIndex> LignesIndex();

  // ---- Fields and indexes of datasets from the structure -------------------------------------------
  // NulEnZero: a wide memo that reads its null as 0 when read as a number, as the SQLite engine's memos do (a
  // column whose kind nothing tells, such as an aggregate over no row, which a server types as a number).
  TField* CreerChamp(TMemTable& _DataSet, TFieldType TypeChamp, const std::string& Libelle, const std::string& Nom,
                     int32_t Taille, bool ChampVisible, bool Requis, bool NulEnZero = false);
  void CreerChampsPersistantsTable(TKELDataSet& DataSet);
  // Named columns, in the given order; an undeclared one raises "%s: Champ '%s' non trouvé.".
  void CreerChampsPersistantsTable(TKELDataSet& DataSet, std::span<const std::string> Champs);
  void CreerChampsPersistantsTable(TKELDataSet& DataSet, std::initializer_list<std::string> Champs);
  // Listed columns ("," or ";" separated inside the items too); undeclared ones are skipped.
  void CreerChampsPersistantsTable(TKELDataSet& DataSet, const TStringList& ListeChamps);
  void AjouterChampsIndexInvisible(TKELDataSet& DataSet, const std::string& Table = "");
  void AjouterChampsClePrimaireInvisible(TKELDataSet& DataSet, const std::string& Table = "");
  void AjouterIndex(TKELDataSet& DataSet, const std::string& Table, bool DeclarerPropUnique);
  void AjouterValeursParDefaut(TKELDataSet& DataSet);
  // AutoTailleChamp: the table dataset's setting (sizes are set instead of checked).
  void AttribuerTailleChamps(TKELDataSet& DataSet, bool AutoTailleChamp);
  void VerifierNomChampsCalcule(TKELDataSet& DataSet);

  // ---- Write blocks and synchronisation mirror --------------------------------------------------------
  void DebutBlocTransactionnel(bool IgnorerRecupChampAuto);
  void FinBlocTransactionnel();
  // Ends the block without keeping what it holds (the engine's AnnulerBlocTransactionnel).
  void AnnulerBlocTransactionnel();
  // What the engine calls once it undid writes to the tables named (Toutes: to tables it cannot tell): the
  // record cache of those tables is dropped, and every dataset open on the database that shows their rows
  // (a table dataset over one of them, a query naming one) has its pending edit cancelled and is read again,
  // or closed when Fermer or when reading it again fails. Nothing raises.
  void OublierEcrituresAnnulees(bool Toutes, const std::vector<std::string>& Tables, bool Fermer);
  void DebutBlocSynchronisation(const std::string& CheminBase, const std::string& MdpBase,
                                const std::string& CheminStruct, const std::string& FichierStruct);
  void FinBlocSynchronisation();

  // ---- Record cache ------------------------------------------------------------------------------------
  bool AutoriserCache(const std::string& Table) const;
  bool TableIndexEnCache(const std::string& Table, int& Index);
  TMemTable& ObtenirTableIndexEnCache(int Index);
  void AjouterTableIndexEnCache(TKELDataSet& DataSet, const TStringList& ListeIndex,
                                const std::string& ChampsClePrimaire);
  void AjouterEnregTableEnCache(TKELDataSet& DataSet);
  void AjouterEnregTableEnCache(TKELDataSet& DataSet, const TValeursChamps& ArrayValeurChamps);
  void ModifierEnregTableEnCache(TKELDataSet& DataSet, const TStringList& ValeurClePrimaire);
  void SupprimerEnregTableEnCache(const std::string& Table, const TStringList& ValeurClePrimaire);
  void VerifierEnregCacheExiste(const std::string& Table, const TStringList& ValeurClePrimaire);
  // Names joined by ","; a name that is not cached is ignored.
  void SupprimerTableIndexEnCache(const std::string& Tables);
  // For a statement that writes without a dataset: drops the record cache of every cached table whose name is
  // a word of its text (letter case ignored). A read (SELECT, SHOW) keeps it.
  void OublierTablesEcritesEnCache(const std::string& Requete);
  int NbTablesEnCache() const { return static_cast<int>(FListeTableIndexEnCache.size()); }
  // Key search of a cached table (or a table dataset) on its current index with 1 to 4 texts in key order;
  // Boolean key columns read "VRAI"/"FAUX" as TRUE/FALSE.
  static bool LocaliserParCle(TMemTable& Table, const TStringList& Valeurs);

  // Dataset bookkeeping: a dataset that keeps a reference to this database is told when it goes away.
  void AbonnerDataSet(TKELDataSet* DataSet);
  void DesabonnerDataSet(TKELDataSet* DataSet);

private:
  friend class TKELDAL;

  // Structure rows with the searches the lookups need; guarded by SCStructure / SCIndex.
  struct TDonneesStruct {
    std::vector<TLigneStructChamp> Lignes;
    std::unordered_map<std::string, size_t> ParTableChamp;  // "TABLE\x1F" "CHAMP" -> first row
    std::unordered_map<std::string, std::vector<size_t>> LignesParTable;  // "TABLE" -> its rows (every query asks)
    std::unordered_map<std::string, size_t> AutoIncParTable;   // "TABLE" -> its first AUTOINC row (every INSERT asks)
    int32_t DernierOrdre = 0;
    void Reindexer();
  };
  // The rows of one content of a structure file are indexed once and shared by every database opened on
  // it (a dossier opens the same few files again and again); a database that changes its structure takes
  // a copy of its own first.
  struct TTableStruct {
    bool Chargee = false;
    std::shared_ptr<const TDonneesStruct> Donnees;
    std::shared_ptr<TDonneesStruct> Propres;  // Donnees once this database changed them
    const TDonneesStruct& Lire() const;
    TDonneesStruct& Modifier();
    const TLigneStructChamp* Chercher(const std::string& Table, const std::string& Champ) const;
  };
  struct TTableIndex {
    bool Chargee = false;
    std::shared_ptr<const std::vector<TLigneStructIndex>> Lignes;
    std::shared_ptr<std::vector<TLigneStructIndex>> Propres;
    const std::vector<TLigneStructIndex>& Lire() const;
    std::vector<TLigneStructIndex>& Modifier();
  };
  // The indexed rows of a content read from a structure file, shared while it is kept.
  static std::shared_ptr<const TDonneesStruct> DonneesPartagees(const std::shared_ptr<const TContenuStruct>& Contenu);

  // Every database that refers to the engine forgets it (the engine is being destroyed).
  static void OublierMoteur(TKELDAL* Moteur);
  // Tells every dataset that keeps a reference to this database that it goes away.
  void NotifierDataSetsAbonnes();
  void LibererMoteurPossede();
  void ErreurSansMoteur() const;
  // The engine's OuvrirConnexion; a failure is traced under Methode and leaves the database closed.
  void ConnecterMoteur(const char* Methode);
  // Reads the structure file into both tables (locks held by the caller).
  void ChargerStructure();
  void AssurerStructureChargee();
  void LibererStructure();
  const TLigneStructChamp* ChercherChamp(const std::string& Table, const std::string& Champ);
  const TLigneStructIndex* ChercherCleePrimaire(const std::string& Table);
  TStringList ColonnesIndex(TKELDataSet& DataSet, bool CleesUniquement);
  // Copies, taken under the locks: the key rows of a table (as written); a column's declaration.
  std::vector<TLigneStructIndex> LignesIndexTable(const std::string& Table);
  bool CopierDeclaration(const std::string& Table, const std::string& Champ, TLigneStructChamp& Ligne);
  // Lire called on the declaration of the column under the structure locks; false when it has none.
  template <typename F> bool LireDeclaration(const std::string& Table, const std::string& Champ, F&& Lire);
  // A field of a dataset made from a column's declaration (name and label the column's).
  void CreerChampDeclare(TMemTable& DataSet, const TLigneStructChamp& Ligne, bool Visible);
  void ViderCache();
  // The end of a write block, kept or undone.
  void TerminerBloc(bool Valider);
  int PositionCache(const std::string& Table) const;
  TMemTable& TableCacheOuErreur(const std::string& Table, const TStringList& ValeurClePrimaire);

  std::string FName;
  TKELDAL* FMoteur = nullptr;
  bool FConnected = false;
  bool FEnChargement = false;
  std::vector<TKELDataSet*> FListeKELDataSetRelie;
  std::vector<TKELDataSet*> FDataSetsAbonnes;
  std::unique_ptr<TKELDAL> FMoteurPossede;  // DetruireMoteur: the engine CreerMoteur made
  bool FRafraichirBaseDeDonnees = false;
  std::string FDatabaseName;
  std::string FRepertoireStructure;
  std::string FPassword;
  std::string FNomFichierStruct;
  TTableStruct TableStruct;
  TTableIndex TableIndex;
  std::mutex SCStructure;
  std::mutex SCIndex;
  // The cached tables by their names in upper case (AnsiUpperCase), in that order.
  std::vector<std::pair<std::string, std::unique_ptr<TMemTable, TLibererTableCache>>> FListeTableIndexEnCache;
  TStringList FListeTables;
  dal::TListeTriee FTablesPasMettreEnCache;
  dal::TListeTriee FTablesChargeesEnComplet;
  dal::TListeTriee FTablesSansFastOpen;
  dal::TListeTriee FListeInstanciationsInterdites;
  int32_t FNumVersionFichierStruct = -1;
  std::atomic<uint64_t> FVersionStructure{0};
  std::string FNomTableVersion = "VERSION";
  std::unique_ptr<IKELRelationsIntegrites> FRelationsIntegrites;
};

// The MySQL statements that create a structure file's database and tables (TableStructure empty) or one of
// its tables (TableStructure given, created as NomTableCree when given), with Recreer dropping what exists
// first. Any failure raises Exception "Une erreur s'est produite lors de la création de la structure MySQL.";
// a database name holding anything but letters, digits and "_" is refused before anything is built.
TStringList GenererScriptStructureMySQL(const TStringList& Lignes, const std::string& NomBase, bool Recreer,
                                        const std::string& TableStructure, const std::string& NomTableCree);
// The same from a structure file already read: the form for creating many tables of one file in turn.
TStringList GenererScriptStructureMySQL(const TContenuStruct& Contenu, const std::string& NomBase, bool Recreer,
                                        const std::string& TableStructure, const std::string& NomTableCree);

}  // namespace kel
