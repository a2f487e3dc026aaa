// The DAO engine of Jet maintenance, standing in for the platform's automation object ("DAO.DBEngine.36"
// and its relatives) over the layer's Jet files, which are stored as SQLite databases. It offers what the
// layer asks of DAO: the system-database setting, opening a database file, and a column's declared size.
//
// An engine and the databases it opens belong to their creator and are used by one thread. A database
// holds one connection to its file (the SQLite core the engines share) from OpenDataBase until Close or its
// destruction; it never creates a file and writes no data.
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

private:
  std::string FProgID;
  std::string FSystemDB;
};

}  // namespace kel
