// The ADO layer of the Jet files, and the small data API that runs statements on a caller's ADO connection
// outside the database objects (KELAdoBdd: no structure file, no engine, no dialect adaptation, no cache).
//
// Jet files (".MDB") are stored as SQLite 3 databases on the SQLite core the engines share
// (TLiteConnection: same journal choices, same registered Jet functions). TADOConnection stands in for the
// platform's ADO connection on such a file. What it guarantees:
//   - the connection string keeps the platform's form ("Provider=...;Data Source=<file>;Jet OLEDB:Database
//     Password=<password>"); only the Data Source and password items are used;
//   - a genuine Jet/Access file (header "Standard Jet DB" or "Standard ACE DB") or any other file that is
//     not a SQLite database is refused with a TKELDALException naming the file, before anything is written;
//     a missing or empty file becomes a new database;
//   - the store has no encryption: a non-empty password is refused with a TKELDALException rather than the
//     file being opened unprotected;
//   - while connected, the lock file beside the database (its name with the extension ".ldb") exists and
//     holds a shared advisory lock (flock); the last connection to close removes it. Compaction asks that
//     lock to know whether the file is in use;
//   - ConnectionStringMasquee gives the connection string with the password value masked, for traces.
// Statements pass through TKELMoteurJet::AdapterStockage (Jet spellings into SQLite's) before SQLite
// receives them. SQLite's own failures raise ESQLiteError. A connection and its queries are used by one
// thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/engines/TLiteConnection.h"
#include "foundation/KELTypes.h"

namespace kel {

// The advisory lock of a Jet file's ".ldb" companion.
class TVerrouLdb {
public:
  TVerrouLdb() = default;
  ~TVerrouLdb() { Relacher(); }
  TVerrouLdb(const TVerrouLdb&) = delete;
  TVerrouLdb& operator=(const TVerrouLdb&) = delete;

  // The ".ldb" name of a database file (extension replaced).
  static std::string NomFichier(const std::string& Base);
  // Creates the lock file when missing and takes a shared lock on it; false when the file cannot be made.
  bool Prendre(const std::string& Base);
  // Gives the lock back; the lock file is removed when nobody else holds it.
  void Relacher();
  // Whether a program holds the lock file of that database (false when there is none).
  static bool EstVerrouille(const std::string& Base);

private:
  int FDescripteur = -1;
  std::string FChemin;
};

class TADOConnection {
public:
  TADOConnection() = default;
  explicit TADOConnection(std::string ConnectionString) : FConnectionString(std::move(ConnectionString)) {}
  ~TADOConnection();
  TADOConnection(const TADOConnection&) = delete;
  TADOConnection& operator=(const TADOConnection&) = delete;

  const std::string& ConnectionString() const { return FConnectionString; }
  // Closes an open connection first.
  void SetConnectionString(const std::string& Valeur);
  // The connection string with the value of its password item replaced by "*****".
  std::string ConnectionStringMasquee() const;
  // The value of an item of the connection string ("" when absent); names compared without case.
  std::string Element(const std::string& Nom) const;
  std::string Fichier() const { return Element("Data Source"); }

  bool Connected() const { return FLite.Connected(); }
  // Opens the file (nothing when open): checks, lock file, SQLite connection.
  void Open();
  void Close();
  // The open SQLite connection (opened when needed).
  TLiteConnection& Lite();
  // Table names, SQLite's own tables excluded.
  void GetTableNames(TStringList& Liste);

  // The header check of Open, on its own: raises when the file is a genuine Jet/Access file or no SQLite
  // database; a missing or empty file passes.
  static void VerifierFichier(const std::string& Chemin);
  // The refusal of a password on a file of the store (it has no encryption).
  static std::string MessageMotDePasse(const std::string& Fichier);

private:
  std::string FConnectionString;
  TLiteConnection FLite;
  TVerrouLdb FVerrou;
};

// A query on an ADO connection: Open keeps every row in memory, ExecSQL returns the rows affected.
class TADOQuery {
public:
  explicit TADOQuery(TADOConnection& Connexion) : FConnexion(Connexion) {}
  virtual ~TADOQuery() = default;

  TADOConnection& Connexion() const { return FConnexion; }
  const std::string& SQL() const { return FSQL; }
  void SetSQL(const std::string& Valeur);
  // SQL.Add: a new line of text.
  void AjouterSQL(const std::string& Ligne);

  virtual void Open();
  void Close();
  bool Active() const { return FRequete && FRequete->Active(); }
  int32_t ExecSQL();

  int32_t RecordCount() const { return FRequete ? FRequete->RecordCount() : 0; }
  bool Eof() const { return !FRequete || FRequete->Eof(); }
  void First();
  void Next();
  int32_t FieldCount() const { return FRequete ? FRequete->FieldCount() : 0; }
  const TColonneLite& Champ(int32_t Index) const { return FRequete->Colonne(Index); }
  const Variant& Valeur(int32_t Index) const { return FRequete->Valeur(Index); }
  // The value of the named column in the current row; EDatabaseError "%s: Champ '%s' non trouvé." when none.
  const Variant& FieldByName(const std::string& Nom) const;

private:
  TLiteQuery& Requete();

  TADOConnection& FConnexion;
  std::string FSQL;
  std::unique_ptr<TLiteQuery> FRequete;
};

// A table of an ADO connection, read whole in the order of its index when one is named (a secondary index or
// the primary key's constraint; TKELDALException when the table has none of that name).
class TADOTable : public TADOQuery {
public:
  TADOTable(TADOConnection& Connexion, std::string Table, std::string Index)
      : TADOQuery(Connexion), FTable(std::move(Table)), FIndex(std::move(Index)) {}
  const std::string& TableName() const { return FTable; }
  const std::string& IndexName() const { return FIndex; }
  void Open() override;

private:
  std::string FTable;
  std::string FIndex;
};

class KELAdoBdd {
public:
  KELAdoBdd() = delete;

  // A new query with Requete as its text, opened when Ouvrir. The caller owns it.
  static std::unique_ptr<TADOQuery> CreerRequete(TADOConnection& Connexion, const std::string& Requete, bool Ouvrir);
  // A new table object named Table with index Index, opened when Ouvrir. The caller owns it.
  static std::unique_ptr<TADOTable> CreerTable(TADOConnection& Connexion, const std::string& Table, bool Ouvrir,
                                               const std::string& Index);
  // Runs a statement that returns no rows.
  static void ExecuterSQL(TADOConnection& Connexion, const std::string& Requete);
  static int32_t CompterNbEnregTable(TADOConnection& Connexion, const std::string& Table);
  static int32_t CompterNbEnregRequete(TADOConnection& Connexion, const std::string& Requete);
  // True when one row of the table can be read; never raises.
  static bool ExisteTable(TADOConnection& Connexion, const std::string& Table);
};

}  // namespace kel
