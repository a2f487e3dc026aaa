// The SQLite access components of the SQLite engine, on Debian's libsqlite3: a connection to one database
// file (TLiteConnection) and statement objects on it (TLiteQuery) that run one statement or read every row
// of a SELECT into memory at once.
//
// What the connection guarantees:
//   - the file is a plain SQLite 3 file that the sqlite3 tool opens; it is created when missing;
//   - journal: on a local disk the write-ahead log with synchronous NORMAL (each auto-committed statement
//     costs a log append, not a flush of the database file); on a network file system (NFS, SMB/CIFS,
//     FUSE mounts and the like, found by statfs) the default rollback journal, because the write-ahead log
//     needs shared memory that such systems do not share safely. When the last connection to the file
//     closes, SQLite checkpoints the log into the file and deletes the log and its shared-memory file, so
//     a closed database is one complete file that can be copied, zipped or deleted;
//   - every statement auto-commits: the connection never opens a transaction of its own, except the ones
//     a caller asks for, in levels: the transaction, then savepoints inside it (OuvrirNiveau, Transaction());
//   - closing with a transaction still open rolls it back: nothing of a transaction that did not end reaches
//     the file;
//   - once SQLite has ended a transaction by itself after a failure (a full disk, an I/O error), every
//     write is refused until the caller ends that transaction: nothing written after the failure commits
//     on its own, outside the transaction that it belonged to;
//   - the Jet functions the common dialect calls (LEN, UCASE, MID, YEAR ...) are registered on it;
//   - double-quoted strings are accepted in statements and definitions (as the platform's library did);
//   - Debian's library has no encryption codec: a non-empty password is refused with a French error;
//   - closing finalizes the statements of every statement object first, so the file is really released;
//     the objects prepare their statement again on their next use;
//   - a statement sent again and again is prepared once: a single INSERT, UPDATE or DELETE run by
//     ExecuterTexte is kept prepared under its text with its literal values taken out as parameters
//     (GabaritInstruction), which are bound as the very values SQLite reads from the literals; a SELECT of
//     a statement object goes back, when the object lets it go, to a pool keyed by its exact text for the
//     next object over the same text. Both are emptied when the connection closes and when it runs any
//     other statement (a change of structure), so that no statement outlives the tables it was made for.
// SQLite's own failures raise ESQLiteError with SQLite's message (ESQLiteStockage, of that class, for the
// writes the storage refused; a commit refused so is rolled back). A connection is shared between threads
// (a dossier's database object is written by a worker while its owner goes on): each of its operations and each
// operation of a statement object that reaches it runs whole under the connection's lock, so that its kept
// statements, its pool, its last-insert id and its answers are never used by two threads at once. A statement
// object itself belongs to one thread at a time; a sequence of operations (an INSERT, then its last-insert id)
// is one only under a lock of the caller's (the engine's).
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/KELTypes.h"
#include "data/TKELDALException.h"
#include "foundation/log/U_KELException.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kel {

// A failure reported by SQLite: "Erreur SQLite : " followed by SQLite's own message; Code is SQLite's
// extended result code.
class ESQLiteError : public Exception {
public:
  ESQLiteError(const std::string& Message, int Code);
  std::string ClassName() const override { return "ESQLiteError"; }
  int Code() const { return FCode; }

private:
  int FCode;
};

// SQLite's failures to write its files: SQLITE_FULL (the disk or the size limit of the file) and every
// SQLITE_IOERR. Raised through LeverErreurSQLite, which picks the kind from the code.
class ESQLiteStockage : public ESQLiteError, public EDefaillanceStockage {
public:
  using ESQLiteError::ESQLiteError;
};

// Raises ESQLiteStockage for a code of a failed write of the storage, ESQLiteError for any other.
[[noreturn]] void LeverErreurSQLite(const std::string& Message, int Code);

class TLiteQuery;

// One result column of a statement object.
struct TColonneLite {
  std::string Nom;
  // The declared type of the column it reads ("" for an expression).
  std::string TypeDeclare;
  // The field kind the column is read as, and its size for texts.
  TFieldType Type = ftWideMemo;
  int32_t Taille = 0;
  // NOT NULL in the column's table.
  bool Requis = false;
  // An expression that gave no value (no row, or NULL in every row), so nothing tells its kind: an aggregate
  // over no row. Its field reads the null as 0 when read as a number.
  bool SansValeur = false;
};

class TLiteConnection {
public:
  enum class TJournal { Aucun, Wal, Rollback };

  TLiteConnection() = default;
  ~TLiteConnection();
  TLiteConnection(const TLiteConnection&) = delete;
  TLiteConnection& operator=(const TLiteConnection&) = delete;

  // The database file; changing it closes an open connection.
  const std::string& Database() const { return FDatabase; }
  void SetDatabase(const std::string& Valeur);
  const std::string& Password() const { return FPassword; }
  void SetPassword(const std::string& Valeur) { FPassword = Valeur; }

  bool Connected() const {
    std::lock_guard<std::recursive_mutex> garde(FVerrou);
    return FDb != nullptr;
  }
  // Opens the file (nothing when open). A non-empty password raises TKELDALException; SQLite's refusal
  // raises ESQLiteError.
  void Connect();
  // Finalizes every statement of the statement objects, then closes (nothing when closed).
  void Disconnect();
  // The open handle, after connecting when needed.
  sqlite3* Handle();
  // The journal chosen when the file was opened (Aucun when closed or read-only).
  TJournal Journal() const { return FJournal; }

  // Runs a text of one or several statements (";"-separated) that return no rows: for the engines' own
  // statements.
  void ExecuterTexte(const std::string& Texte);
  // Runs one statement that returns no rows, as Jet runs a command: a text holding anything after it but
  // blanks, comments and ";" (a second statement, a NUL byte) is refused whole, nothing run, with
  // ESQLiteError "une seule instruction est admise par requête". For the statements the callers send.
  void ExecuterInstruction(const std::string& Texte);
  // Whether anything but blanks, comments and ";" follows the end of the first statement of a text, or a NUL
  // byte stands outside its literals; read by the characters alone, so that it serves texts of any dialect.
  static bool AutreInstructionApres(const std::string& Texte);
  // Transactions in levels. OuvrirNiveau opens the transaction (level 1), taken with the write lock at once
  // (another writer of the file waits on its busy time-out, never on a lock upgrade that fails), or inside
  // it a savepoint (level 2, 3 ...), and returns the level it opened. ValiderNiveau(N) keeps what levels N
  // and above wrote: the commit at level 1, else their savepoints released into level N - 1.
  // AnnulerNiveau(N) undoes what they wrote, the levels below going on. A level already ended (by the end
  // of a level below it) is nothing. Kept statements stay prepared. When SQLite itself ended the transaction
  // after a failure, validating any level raises, and undoing is nothing more than the bookkeeping.
  size_t OuvrirNiveau();
  void ValiderNiveau(size_t Niveau);
  void AnnulerNiveau(size_t Niveau);
  // The levels open (0: none).
  size_t NiveauTransaction() const {
    std::lock_guard<std::recursive_mutex> garde(FVerrou);
    return FNiveau;
  }
  // Runs Action inside a level of its own: kept when it returns, undone when it raises.
  void Transaction(const std::function<void()>& Action);
  // Level 1 for a caller that commits in its own steps (the rows of a transfer): opened when none is
  // open (nothing otherwise), committed whole by ValiderTransaction (nothing when none is open).
  void OuvrirTransaction();
  void ValiderTransaction();
  bool TransactionOuverte() const;
  // The names of the tables (not SQLite's own), by name.
  void GetTableNames(TStringList& Liste);
  // The connection's lock, for a caller whose operations must follow one another with no other thread's between
  // them (a statement, then the count of rows it changed or the id it inserted).
  std::unique_lock<std::recursive_mutex> Verrouiller() const { return std::unique_lock<std::recursive_mutex>(FVerrou); }
  // Rowid of the row inserted by the last INSERT run on the connection; 0 when that INSERT inserted
  // nothing or when none ran since the connection opened.
  int64_t DernierIdInsere() const {
    std::lock_guard<std::recursive_mutex> garde(FVerrou);
    return FDernierInsertAjoute ? FDernierId : 0;
  }

  // Rowid of the last row inserted into Table (name without case) since the connection opened; 0 when none
  // (tables without rowid are never noted). Triggers' inserts count for the table they write.
  int64_t DernierIdInsereDans(const std::string& Table) const;
  // Those rowids by table, as the connection noted them.
  std::vector<std::pair<std::string, int64_t>> IdsInseres() const { return IdsInseresDepuis(0); }
  // The number of rows noted inserted so far (never reset), and the rowids of the tables that had a row
  // inserted after the first Numero of them: a caller that reads the number before its statement and these
  // after it, under Verrouiller, has the rows of its own statement, whoever else shares the connection.
  uint64_t NumeroInsertion() const {
    std::lock_guard<std::mutex> garde(FVerrouIds);
    return FNumeroInsertion;
  }
  std::vector<std::pair<std::string, int64_t>> IdsInseresDepuis(uint64_t Numero) const;

  // Whether Colonne is the rowid of Table (its one key column, declared INTEGER, in a table with rowid), so
  // that a new row's value of it is the last-insert id itself. Remembered until the structure changes.
  bool ColonneRowid(const std::string& Colonne, const std::string& Table);

  // A literal value taken out of a statement by GabaritInstruction: a text, an integer, or a real number
  // kept as written (SQLite reads it itself, so that the bound value is the literal's own).
  struct TLitteral {
    enum class TType : uint8_t { Texte, Entier, Reel } Type = TType::Texte;
    std::string Texte;
    int64_t Entier = 0;
  };
  // The text of one INSERT, UPDATE or DELETE statement in which each literal standing as a value (after an
  // operator, a comma, an opening bracket or a logical keyword) is replaced by "?", with the literals in
  // order. False when the statement must run as written: another kind of statement or several of them, a
  // SELECT inside, parameters or comments of its own, blobs, hexadecimal or over-long integers.
  static bool GabaritInstruction(const std::string& Texte, std::string& Gabarit, std::vector<TLitteral>& Litteraux);
  // Runs a statement kept prepared under Gabarit (one statement whose "?" take Litteraux in order) with its
  // literals bound, connecting first; false when the template cannot be prepared (the caller then runs its
  // text as written, which raises SQLite's own message). ExecuterTexte's own path, open to an engine that
  // builds the template of its statement itself.
  bool ExecuterGabarit(const std::string& Gabarit, const std::vector<TLitteral>& Litteraux);
  // A value of a template's "?" read in place while its statement runs, as a literal's value is bound: an
  // integer, the real number SQLite reads from the digits Texte holds, or a text.
  struct TValeurLiee {
    TLitteral::TType Type = TLitteral::TType::Texte;
    int64_t Entier = 0;
    std::string_view Texte;
  };

private:
  struct TInstruction;

public:
  // Where a caller keeps the statement ExecuterGabarit prepared for its template, so that the next runs neither
  // write nor look up that text: it holds while the connection keeps the statement (a close, a change of
  // structure or the statement's eviction drops it, and the next run finds or prepares it again by its text).
  class TGabaritGarde {
    friend class TLiteConnection;
    uint64_t FGeneration = 0;
    TInstruction* FInstruction = nullptr;
  };
  // ExecuterGabarit for a template whose kept statement Garde remembers, its values bound as they stand
  // (Valeurs' texts are not copied); false, nothing run, when the template does not prepare or does not take
  // that many values.
  bool ExecuterGabarit(TGabaritGarde& Garde, const std::string& Gabarit, const std::vector<TValeurLiee>& Valeurs);
  // Statements kept prepared by ExecuterTexte and kept in the pool of SELECTs (for the tests' sake).
  size_t NbInstructionsPreparees() const {
    std::lock_guard<std::recursive_mutex> garde(FVerrou);
    return FInstructions.size() + FReserve.size();
  }

  // statfs type numbers of the network file systems on which the rollback journal is kept.
  static bool EstSystemeFichiersReseau(int64_t TypeSysteme);
  // Whether the folder of a database file lies on a network file system (false when it cannot be told).
  static bool SurSystemeFichiersReseau(const std::string& Chemin);
  // Tests: forces the answer of SurSystemeFichiersReseau (nullopt gives the real one back).
  static void ForcerSystemeFichiersReseau(std::optional<bool> Valeur);

private:
  friend class TLiteQuery;
  // Held by every operation that reaches the handle or the state below; recursive, since operations call one
  // another (a transaction's action, the catalogue read by statement objects of the connection's own).
  mutable std::recursive_mutex FVerrou;
  void Inscrire(TLiteQuery* Requete) {
    std::lock_guard<std::recursive_mutex> garde(FVerrou);
    FRequetes.push_back(Requete);
  }
  void Desinscrire(TLiteQuery* Requete);
  void ChoisirJournal();
  // Refuses a write while a level is open on a transaction SQLite has ended by itself.
  void VerifierTransaction() const;
  // ColonneRowid's answers by "TABLE\x1FCOLUMN" in upper case, and the last few by the names as asked.
  std::unordered_map<std::string, bool> FColonnesRowid;
  struct TRowidRecent {
    std::string Colonne, Table;
    bool Rowid = false;
  };
  std::array<TRowidRecent, 8> FRowidRecents;
  size_t FNbRowidRecents = 0;
  size_t FRowidSuivant = 0;
  bool ColonneRowidLue(const std::string& Colonne, const std::string& Table);
  void Executer(const std::string& Texte, bool UneSeule);
  // Bookkeeping after a statement ran to its end.
  void NoterExecution(sqlite3_stmt* Stmt);
  // The same after an INSERT or a REPLACE.
  void NoterInsertion();
  // The real number SQLite reads from a literal written Texte.
  double LireReel(std::string_view Texte);
  // Finalizes the kept statements (closing, change of structure).
  void OublierInstructions();
  // The pool of SELECTs of the statement objects: a kept statement over Texte (with its columns), or null.
  sqlite3_stmt* Emprunter(const std::string& Texte, std::vector<TColonneLite>& Colonnes);
  void Rendre(const std::string& Texte, sqlite3_stmt* Stmt, std::vector<TColonneLite> Colonnes);

  struct TInstruction {
    sqlite3_stmt* Stmt = nullptr;
    uint64_t Usage = 0;
    // Its number of parameters, and whether it is an INSERT or a REPLACE (the last-insert id follows it).
    int NbParametres = 0;
    bool Insertion = false;
  };
  // The kept statement of Gabarit for NbValeurs values, prepared when missing; null when it does not prepare
  // or takes another number of values.
  TInstruction* Instruction(const std::string& Gabarit, size_t NbValeurs);
  // Runs a statement whose values are bound: to its end, then the bookkeeping and the reset; SQLite's error
  // raised with the bindings cleared.
  void ExecuterLie(TInstruction& Gardee);
  // A number no other state of any connection's kept statements has had: a new one whenever any of them may be
  // finalized, so that a garde of an earlier one never matches.
  static uint64_t NouvelleGeneration();
  struct TReserve {
    std::string Texte;
    sqlite3_stmt* Stmt = nullptr;
    std::vector<TColonneLite> Colonnes;
  };

  sqlite3* FDb = nullptr;
  size_t FNiveau = 0;
  std::string FDatabase;
  std::string FPassword;
  TJournal FJournal = TJournal::Aucun;
  std::vector<TLiteQuery*> FRequetes;
  bool FDernierInsertAjoute = false;
  int64_t FDernierId = 0;
  // The last rowid inserted into each table, noted by SQLite's update hook while a statement runs: a lock of
  // their own, never held while SQLite is called.
  static void NoterLigneInseree(void* Connexion, int Operation, const char* Base, const char* Table, long long Rowid);
  mutable std::mutex FVerrouIds;
  struct TIdInsere {
    std::string Table;
    int64_t Id = 0;
    uint64_t Numero = 0;  // FNumeroInsertion when it was noted: the entries lie in the order of these
  };
  std::vector<TIdInsere> FIdsInseres;
  uint64_t FNumeroInsertion = 0;
  std::unordered_map<std::string, TInstruction> FInstructions;
  uint64_t FUsage = 0;
  uint64_t FGeneration = NouvelleGeneration();
  // Oldest last.
  std::deque<TReserve> FReserve;
  sqlite3_stmt* FLectureReel = nullptr;
  // The savepoint of each nested level and its release, prepared once (an import opens and releases one an
  // entry): [level] = {SAVEPOINT, RELEASE}.
  std::vector<std::array<sqlite3_stmt*, 2>> FNiveaux;
  // Runs the kept SAVEPOINT (Liberer false) or RELEASE of Niveau (above 1); SQLite's error raised.
  void ExecuterNiveau(size_t Niveau, bool Liberer);
  // The last texts LireReel read and their values (valid while FLectureReel is prepared), the oldest replaced.
  struct TReelLu {
    std::string Texte;
    double Valeur = 0;
  };
  std::array<TReelLu, 4> FReelsLus;
  size_t FNbReelsLus = 0;
  size_t FReelSuivant = 0;
};

// A statement object on a connection. Open runs the first statement of its text and keeps every row in
// memory (a cursor then walks them); ExecSQL runs its one statement without rows (ExecuterInstruction: a
// text holding more is refused). The statement stays
// prepared between runs; parameters are named (":CODE1") and keep their values until cleared.
class TLiteQuery {
public:
  explicit TLiteQuery(TLiteConnection& Connexion);
  ~TLiteQuery();
  TLiteQuery(const TLiteQuery&) = delete;
  TLiteQuery& operator=(const TLiteQuery&) = delete;

  TLiteConnection& Connexion() const { return *FConnexion; }
  // The connection was destroyed: the object can no longer run.
  bool Orpheline() const { return FConnexion == nullptr; }
  const std::string& SQL() const { return FSQL; }
  // A new text closes the object and drops its prepared statement.
  void SetSQL(const std::string& Valeur);

  // Parameter values by name without ":" (letter case ignored); an unset parameter is NULL.
  void DefinirParametre(const std::string& Nom, const Variant& Valeur);
  void EffacerParametres() { FParametres.clear(); }
  // Prepares the statement now (Open and ExecSQL prepare it when needed).
  void Prepare();

  void Open();
  // The rows of the statement handed to Ligne one after the other while it answers true, each value read as
  // its column's kind at preparation, none kept in memory (a long read); the object is left closed. Ligne runs
  // while the statement reads the file: it must not write to the connection.
  void Parcourir(const std::function<bool(const std::vector<Variant>& Valeurs)>& Ligne);
  void Close();
  bool Active() const { return FActive; }
  void ExecSQL();
  // Finalizes the prepared statement (the connection is closing).
  void Liberer();

  // ---- Rows of an open object ------------------------------------------------------------------------
  int32_t FieldCount() const { return static_cast<int32_t>(FColonnes.size()); }
  const TColonneLite& Colonne(int32_t Index) const { return FColonnes.at(static_cast<size_t>(Index)); }
  // Position of the column of that name (ASCII letter case ignored), -1 when none.
  int32_t IndexColonne(const std::string& Nom) const;
  int32_t RecordCount() const { return static_cast<int32_t>(FLignes.size()); }
  bool Eof() const { return FPosition >= FLignes.size(); }
  bool Bof() const { return FPosition == 0; }
  void First() { FPosition = 0; }
  void Next() {
    if (FPosition < FLignes.size()) ++FPosition;
  }
  // The value of a column in the current row, read as the column's kind: Null, Boolean, integer, real,
  // VarDate or text (blobs as a text of bytes).
  const Variant& Valeur(int32_t Index) const;

private:
  friend class TLiteConnection;
  void Preparer();
  void Lier();
  void LireColonnes();
  void AjusterTypesSansDeclaration(const std::vector<int>& TypesVus);

  TLiteConnection* FConnexion;
  std::string FSQL;
  sqlite3_stmt* FStmt = nullptr;
  std::vector<std::pair<std::string, Variant>> FParametres;
  bool FActive = false;
  std::vector<TColonneLite> FColonnes;
  // The columns as the preparation read them (before the kinds the rows adjust), for the pool.
  std::vector<TColonneLite> FColonnesPreparees;
  std::vector<std::vector<Variant>> FLignes;
  size_t FPosition = 0;
};

// The field kind and size that a declared column type gives ("VARCHAR(30)" -> string of 30, "BIT" ->
// Boolean, "DATETIME" -> date-time, "TEXT" or no type -> wide memo ...). Kinds are those the structure
// file can name.
void TypeDepuisDeclaration(const std::string& TypeDeclare, TFieldType& Type, int32_t& Taille);

}  // namespace kel
