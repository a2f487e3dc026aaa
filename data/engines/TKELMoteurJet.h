// TKELMoteurJet: the engine of the Jet databases (file locations other than ".DB"). Jet and its ADO/DAO
// components do not exist on Linux: the engine keeps the Jet contract (the Jet dialect and its light
// rules, one shared connection per file, the insert table of a write block, ConserverConnexion, the Jet
// column types and the structure refresh) over files stored as SQLite databases under their Jet names,
// through the ADO stand-in of KELAdoBdd.h (header checks, no encryption, ".ldb" lock).
//
// Statement path: callers' statements get the Jet rules (AdapterRequeteJet) when asked, the layer's own the
// generated-statement rule; then, before SQLite receives anything, the storage step (AdapterStockage) turns
// the Jet spellings into SQLite's: "..." literals into '...', date-time literals into the one stored ISO
// form, & and CONCAT into ||, DELETE * FROM, TOP n; and the definition rules (AdapterDefinition) turn Jet
// DDL into SQLite's: the Jet column types, text columns compared without case (COLLATE NOCASE), index names
// kept per table ("<table>_<index>"), a primary key added to an existing table by re-creating it (rows,
// indexes kept) inside one transaction. The Jet functions (DATESERIAL, MID, LEN, UCASE ...) are registered
// SQL functions of the shared SQLite core.
//
// Statements auto-commit outside the store transaction's levels (TKELDAL::DebutTransactionEcriture), which
// are the shared connection's transaction and savepoints inside it; a write block is such a level (when the
// engine keeps its connection), committed at its end, undone when cancelled. Letting go of the connection
// undoes the levels this engine left open, also when the connection stays open for other databases. A row
// added outside a write block is inserted from a template with its values bound, as on the SQLite engine. The
// auto-increment value of a new row is read in the row this engine inserted last into that table, by its rowid
// (the rowid itself when the column is the table's rowid), never a MAX() of the column. DROP TABLE X run through
// ExecuterSQL drops X, never the dataset's table in its place.
//
// Threads: an engine serves its database from the thread that owns it, and from a worker of that thread's that
// writes through the same database object (the revision marks' pass); its shared statement and its kept texts
// are guarded by the engine lock (SCTransactionEnCours), held while a statement runs and released once when it
// ends; the connection has a lock of its own. The
// registry of shared connections is locked. The engines of one file share a connection within one thread
// only: another thread's engines on the file have their own.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/KELDALOutils.h"
#include "data/TKELDAL.h"
#include "data/engines/KELAdoBdd.h"
#include "data/engines/TKELMoteurFichier.h"
#include "data/engines/TextesAdaptes.h"

namespace kel {

class TField;
struct TFieldDef;

// Sets a column's DAO properties (default value, required, zero length allowed) on a Jet file. The store
// already gives every column what the layer asks (empty texts allowed, not required, no default): the
// call checks that the file and the column exist and raises EDatabaseError when another value is asked.
void DefinirProprietesChampDAO(const std::string& Fichier, const std::string& Table, const std::string& Colonne,
                               bool AllowZeroLength, bool Required, const std::string& DefaultValue);

class TKELMoteurJet : public TKELMoteurFichier {
public:
  TKELMoteurJet();
  ~TKELMoteurJet() override;

  // ---- Properties --------------------------------------------------------------------------------------
  // Stores the path; an existing connection is let go (closed when no other engine uses it) and points at
  // the new file.
  void SetSource(const std::string& Valeur);
  // The connection in use (own or shared), null when none.
  TADOConnection* ConnexionADO() const { return FADOConnexion.get(); }

  // ---- The abstract engine -----------------------------------------------------------------------------
#include "data/TKELDALOperations.h"
  // ObtenirDataSetReference: the engine keeps the reference statement of each dataset until it asks again or
  // the engine goes.
  std::string NomMoteur() const override { return "Jet"; }
  void Rafraichir() override;
  int32_t NbEnregFindKey(TKELDataSet& Table) override { (void)Table; return 1; }
  void AnnulerBlocTransactionnel() override;
#include "data/engines/TKELMoteurFichierOperations.h"
  // The insertions without dataset: one entry, one transaction of the connection, when the engine keeps its
  // connection between statements. LireEnregistrement: a statement object of the connection (a pooled one
  // when the text was read before), the text rewritten as a query's opening rewrites it, each value the one
  // the query's field of the column would hold (its conversion, texts of sized columns without their
  // trailing blanks); false for any other statement, and for a text holding a colon (a parameter a query
  // would substitute): the caller then opens a query.

  // ---- Own operations -----------------------------------------------------------------------------------
  // The text of the last reference statement built by ObtenirDataSetReference (before the storage step).
  const std::string& TexteReference() const { return FTexteReference; }
  // The column's value in the row this engine inserted last into Table, found by its rowid: an insert of
  // another program or of another database of the file cannot change it, nor an insert of this engine into
  // another table. A table where it inserted nothing gives the column's greatest value (0 when it is empty).
  int32_t ObtenirDernierAutoInc(const std::string& Champ, const std::string& Table);

  // Jet column type of a field or a field definition (2.124 table); "%s n'est pas un DataType connue !".
  static std::string TypeSQLChamp(const TField& Champ);
  static std::string TypeSQLDefinitionChamp(const TFieldDef& Definition);
  // "Il faut indiquer la taille du champ TEXT. Requete: %s" when a TEXT type has no size.
  static void VerifierTailleTexte(const std::string& Requete);

  // ---- Storage rules (each changes its statement in place) -----------------------------------------------
  // SELECT/INSERT/UPDATE/DELETE: Jet spellings into SQLite's (see the file comment).
  static void AdapterStockage(std::string& Requete);
  // CREATE TABLE and ALTER TABLE ... ADD [COLUMN]: the Jet column types into the stored ones. Other
  // statements are left alone.
  static void AdapterDefinition(std::string& Requete);
  // What the Jet rules, the storage step and the templating of the connection make of one value literal of
  // the layer's own INSERT: appends its part of the template and its bound values (see
  // TKELMoteurSQLite::LitteralInsertLie, which it extends with the Jet date literals). False for a literal
  // whose way through the rewriting it does not know: the row then goes the text way.
  static bool LitteralInsertLie(const std::string& Litteral, std::string& Gabarit,
                                std::vector<TLiteConnection::TLitteral>& Litteraux);
  // LitteralInsertLie for the literals of a statement the callers write (ExecuterSQLInsert), DATESERIAL(y, m, d)
  // with blanks included (see TKELMoteurSQLite::GabaritInsertTexte).
  static bool LitteralTexteLie(const std::string& Litteral, std::string& Gabarit,
                               std::vector<TLiteConnection::TLitteral>& Litteraux);
  // Runs one Jet statement (definition rules, storage step) on a connection; the rows it changed. A
  // primary key added to an existing table re-creates the table in one transaction.
  static int32_t ExecuterTexteJet(TLiteConnection& Connexion, const std::string& Texte);
  // A file written before MEMO columns were declared "MEMO TEXT" has them declared "MEMO", which the store reads
  // as numeric: a text of digits lost its leading zeros. Their declared types are rewritten in place, rows kept;
  // a file that has none, or is read-only, is left as it is.
  static void MettreAJourColonnesMemo(TLiteConnection& Connexion);

private:
  // The rows of a SELECT (LireEnregistrement's rewriting and conversions), each row's values handed to Ligne
  // while it answers true, read whole first or, AuFil, one by one without keeping them; false, with nothing
  // read, where LireEnregistrement gives false.
  bool Lire(const std::string& Requete, bool AuFil,
            const std::function<bool(const TLiteQuery&, std::vector<Variant>&)>& Ligne);

  // After an INSERT: the dataset's auto-increment field gets the new row's number.
  void NoterAutoIncInsere(TKELDataSet& DataSet);
  using TVerrou = std::unique_lock<std::recursive_mutex>;

  TADOConnection& ObtenirConnexionADO();
  // The connection, opened when closed.
  TADOConnection& ConnexionOuverte();
  // The shared query's text, with the engine lock taken into Verrou.
  std::string& ObtenirRequeteADO(TVerrou& Verrou);
  // Runs the shared query's text (statement rules, storage step) and gives the lock back in every case;
  // the number of rows changed.
  int32_t ExecuterRequeteADO(TVerrou& Verrou);
  void LibererRequete();
  // Jet names the reference statement's parameters number first (":1CODE").
  std::string NomParametreReference(const std::string& Champ, int32_t Groupe) const override;
  bool AdaptationSansEtat() const override { return true; }
  std::unique_ptr<TLiteQuery> CreerADOAlimentation(TKELDataSet& DataSet, const std::string& Requete, bool Adapter,
                                                   bool CreerChamps);
  void AjouterParTableInsert(TKELDataSet& DataSet, const TValeursChamps* ValeurChamps);
  // Ajouter without a statement text (see LitteralInsertLie); false, with nothing written, when a literal or
  // the dataset is not one this way takes, or the template does not prepare.
  bool AjouterParGabarit(TKELDataSet& DataSet, const TValeursChamps* ValeurChamps);
  // InsererSansDataSet's run of a template made of its statement.
  bool InsererGabarit(const std::string& Gabarit, const std::vector<TLiteConnection::TLitteral>& Litteraux,
                      bool RenvoyerAutoInc, std::string& Table, int32_t& AutoInc);
  void MarquerTableModifiee(TKELDataSet& DataSet);
  void MarquerTableModifiee(const std::string& Table);
  bool TableExiste(const std::string& Table);
  void DetruireTableNommee(const std::string& Table);
  void RelireStructureTable(const std::string& Table);
  void RelireIndexTable(const std::string& Table);

  std::shared_ptr<TADOConnection> FADOConnexion;
  // The shared query: the statement it holds (guarded by SCTransactionEnCours).
  std::string FADOQuery;
  bool LibererADOConnexion = false;
  // The last rowid this engine inserted into each table since its file was set (kept when the connection
  // closes), noted from the rows the connection saw inserted by each of its statements (NumeroInsertion, read
  // before the statement).
  std::vector<std::pair<std::string, int64_t>> FIdsInseres;
  void NoterIdsInseres(const TLiteConnection& Connexion, uint64_t Depuis);
  int64_t DernierIdInsere(const std::string& Table) const;
  // The database name under which the engine registered on the shared connection (the database may be
  // unlinked by the time the engine lets go of it).
  std::string FNomBaseEnregistree;
  // The registry key of the connection in use: the file and the thread that first asked for it.
  std::string FCleConnexion;
  // The registry's count of entries let go when the engine last found its own entry there (0: never): while no
  // entry went since, the entry is still there and the connection is the one to give, without a look-up.
  uint64_t FRegistreVu = 0;
  // The storage step's texts of the SELECTs the engine reads again and again, by their text as received (the steps
  // depend on the text alone), each emptied when full: the reference SELECT of a table in partial loading, and the
  // SELECTs read into datasets through the generated-statement rule.
  TTextesAdaptes FReferencesStockees{64};
  TTextesAdaptes FSelectsAdaptes{256};
  std::recursive_mutex SCTransactionEnCours;

  // The insert table of a write block: a prepared INSERT over the table's columns.
  struct TTableInsert {
    std::string Table;
    TKELDataSet* DataSet = nullptr;
    int32_t NbChamps = 0;
    std::unique_ptr<TLiteQuery> Requete;
  };
  std::unique_ptr<TTableInsert> ADOTableInsert;
  bool OuvrirNiveauTransaction(size_t Niveau) override;
  void ValiderNiveauTransaction(size_t Niveau) override;
  void AnnulerNiveauTransaction(size_t Niveau) override;
  // The shared connection's level of each level of the engine.
  std::vector<size_t> FNiveauxConnexion;
  std::array<int32_t, 1024> MappageInsert{};

  // The shared command of parameterised statements.
  std::unique_ptr<TLiteQuery> FADOCommand;
  std::string FTexteCommande;
  std::vector<int32_t> MappageCommand;
  std::vector<std::string> FParametresCommande;

  std::vector<std::pair<TKELDataSet*, std::unique_ptr<TMemTable>>> FReferences;
  std::string FTexteReference;

  // A one-row read by the caller's text: the text the store runs, and the fields a query would create for
  // its columns (made again when the columns read are no longer those they were made for); emptied when full.
  struct TLectureJet {
    std::string Texte;
    std::vector<std::pair<TFieldType, int32_t>> Types;
    std::unique_ptr<TMemTable> Champs;
  };
  std::unordered_map<std::string, TLectureJet> FLectures;
};

}  // namespace kel
