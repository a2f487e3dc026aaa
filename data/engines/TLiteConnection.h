// The SQLite access components of the SQLite engine, on Debian's libsqlite3: a connection to one database
// file (TLiteConnection) and statement objects on it (TLiteQuery) that run a text of statements or read
// every row of a SELECT into memory at once.
//
// What the connection guarantees:
//   - the file is a plain SQLite 3 file that the sqlite3 tool opens; it is created when missing;
//   - journal: on a local disk the write-ahead log with synchronous NORMAL (each auto-committed statement
//     costs a log append, not a flush of the database file); on a network file system (NFS, SMB/CIFS,
//     FUSE mounts and the like, found by statfs) the default rollback journal, because the write-ahead log
//     needs shared memory that such systems do not share safely. When the last connection to the file
//     closes, SQLite checkpoints the log into the file and deletes the log and its shared-memory file, so
//     a closed database is one complete file that can be copied, zipped or deleted;
//   - every statement auto-commits: the connection never opens a transaction of its own, except the one
//     a caller asks for with Transaction();
//   - the Jet functions the common dialect calls (LEN, UCASE, MID, YEAR ...) are registered on it;
//   - double-quoted strings are accepted in statements and definitions (as the platform's library did);
//   - Debian's library has no encryption codec: a non-empty password is refused with a French error;
//   - closing finalizes the statements of every statement object first, so the file is really released;
//     the objects prepare their statement again on their next use.
// SQLite's own failures raise ESQLiteError with SQLite's message. A connection and its statement objects
// are used by one thread at a time (the engine's lock guards its shared statement).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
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

class TLiteQuery;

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

  bool Connected() const { return FDb != nullptr; }
  // Opens the file (nothing when open). A non-empty password raises TKELDALException; SQLite's refusal
  // raises ESQLiteError.
  void Connect();
  // Finalizes every statement of the statement objects, then closes (nothing when closed).
  void Disconnect();
  // The open handle, after connecting when needed.
  sqlite3* Handle();
  // The journal chosen when the file was opened (Aucun when closed or read-only).
  TJournal Journal() const { return FJournal; }

  // Runs a text of one or several statements (";"-separated) that return no rows.
  void ExecuterTexte(const std::string& Texte);
  // Runs Action inside one transaction: committed when it returns, rolled back when it raises.
  void Transaction(const std::function<void()>& Action);
  // The names of the tables (not SQLite's own), by name.
  void GetTableNames(TStringList& Liste);
  // Rowid of the row inserted by the last INSERT run on the connection; 0 when that INSERT inserted
  // nothing or when none ran since the connection opened.
  int64_t DernierIdInsere() const { return FDernierInsertAjoute ? FDernierId : 0; }

  // statfs type numbers of the network file systems on which the rollback journal is kept.
  static bool EstSystemeFichiersReseau(int64_t TypeSysteme);
  // Whether the folder of a database file lies on a network file system (false when it cannot be told).
  static bool SurSystemeFichiersReseau(const std::string& Chemin);
  // Tests: forces the answer of SurSystemeFichiersReseau (nullopt gives the real one back).
  static void ForcerSystemeFichiersReseau(std::optional<bool> Valeur);

private:
  friend class TLiteQuery;
  void Inscrire(TLiteQuery* Requete) { FRequetes.push_back(Requete); }
  void Desinscrire(TLiteQuery* Requete);
  void ChoisirJournal();
  // Bookkeeping after a statement ran to its end.
  void NoterExecution(sqlite3_stmt* Stmt);

  sqlite3* FDb = nullptr;
  std::string FDatabase;
  std::string FPassword;
  TJournal FJournal = TJournal::Aucun;
  std::vector<TLiteQuery*> FRequetes;
  bool FDernierInsertAjoute = false;
  int64_t FDernierId = 0;
};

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
};

// A statement object on a connection. Open runs the first statement of its text and keeps every row in
// memory (a cursor then walks them); ExecSQL runs the whole text without rows. The statement stays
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
  std::vector<std::vector<Variant>> FLignes;
  size_t FPosition = 0;
};

// The field kind and size that a declared column type gives ("VARCHAR(30)" -> string of 30, "BIT" ->
// Boolean, "DATETIME" -> date-time, "TEXT" or no type -> wide memo ...). Kinds are those the structure
// file can name.
void TypeDepuisDeclaration(const std::string& TypeDeclare, TFieldType& Type, int32_t& Taille);

}  // namespace kel
