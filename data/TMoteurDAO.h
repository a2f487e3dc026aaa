// The DAO engine of Jet maintenance, standing in for the platform's automation object ("DAO.DBEngine.36"
// and its relatives) over the layer's Jet files, which are stored as SQLite databases. It offers what the
// layer asks of DAO: the system-database setting, opening a database file, a column's declared size and
// properties, and the compaction and repair of a file (the store's own VACUUM INTO and integrity check).
//
// An engine and the databases it opens belong to their creator and are used by one thread. A database
// holds one connection to its file (the SQLite core the engines share) from OpenDataBase until Close or its
// destruction; it never creates a file and writes no data. Compaction writes only its target; repair
// replaces the file it repairs only once a complete repaired copy exists.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace kel {

class TLiteConnection;

// A database file opened by a DAO engine.
class TBaseDAO {
public:
  ~TBaseDAO();
  TBaseDAO(const TBaseDAO&) = delete;
  TBaseDAO& operator=(const TBaseDAO&) = delete;

  // DAO's TableDefs(Table).Fields(Champ).Size: the declared length of a text column, the storage size of
  // the other kinds as the layer reads the declared type (1 Boolean, 2 short, 4 long, 8 real, date or
  // 64-bit integer, 0 memo or binary). Names are found without regard to letter case; a missing table or
  // column raises EDatabaseError "Élément "%s" non trouvé dans cette collection.".
  int32_t TailleChamp(const std::string& Table, const std::string& Champ);
  // DAO's DefaultValue, Required and AllowZeroLength of a column. The store gives every column an empty
  // default, no requirement and empty texts allowed: those values are accepted (the column must exist);
  // any other raises EDatabaseError, the store cannot keep it.
  void DefinirProprietesChamp(const std::string& Table, const std::string& Champ, bool AllowZeroLength,
                              bool Required, const std::string& DefaultValue);
  void Close();

private:
  friend class TMoteurDAO;
  TBaseDAO(std::unique_ptr<TLiteConnection> Connexion, std::string Chemin);

  std::unique_ptr<TLiteConnection> FConnexion;
  std::string FChemin;
};

class TMoteurDAO {
public:
  // The program identifier the engine was created under.
  explicit TMoteurDAO(std::string ProgID) : FProgID(std::move(ProgID)) {}

  const std::string& ProgID() const { return FProgID; }
  // The workgroup information file (kept: the layer's files carry no user-level security).
  const std::string& SystemDB() const { return FSystemDB; }
  void SetSystemDB(const std::string& Valeur) { FSystemDB = Valeur; }

  // Opens an existing database file (its name found without regard to letter case). EDatabaseError
  // "Fichier "%s" introuvable." when there is none, "Format de base de données '%s' non reconnu." when it
  // is not a database the layer can read.
  std::unique_ptr<TBaseDAO> OpenDataBase(const std::string& Chemin);
  // CompactDatabase(Source, Destination, , , Connexion): a compacted copy of Source written to Destination,
  // which must not exist. Connexion is the source's connection text (";pwd=<password>" or empty); the store
  // has no encryption, so a password is refused. A file that is no database of the store, or a damaged
  // one, raises EDatabaseError.
  void CompactDatabase(const std::string& Source, const std::string& Destination, const std::string& Connexion = "");
  // RepairDatabase(Chemin): when the store's integrity check finds damage, the rows that can still be read,
  // table by table, are copied into a fresh file (indexes made again where the rows allow) that then
  // replaces the damaged one. A file whose catalogue cannot be read, or no database of the store, raises
  // EDatabaseError and is left as it was.
  void RepairDatabase(const std::string& Chemin);

private:
  std::string FProgID;
  std::string FSystemDB;
};

}  // namespace kel
