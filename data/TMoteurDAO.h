// The DAO engine of Jet maintenance, standing in for the platform's automation object ("DAO.DBEngine.36"
// and its relatives) over the layer's Jet files, which are stored as SQLite databases. It offers what the
// layer asks of DAO: the system-database setting, opening a database file, a column's declared size and
// properties, and the compaction and repair of a file (the store's own VACUUM INTO and integrity check).
//
// An engine and the databases it opens belong to their creator and are used by one thread. A database
// holds one connection to its file (the SQLite core the engines share) and the shared lock of its ".ldb"
// companion, as a Jet program holding the file does, from OpenDataBase until Close or its destruction; it
// never creates a file. Compaction writes only its target; repair replaces the file it repairs only once a
// complete repaired copy exists.
//
// The structure operations of the schema updates (statements in the Jet dialect, table definitions, fields,
// indexes, relations, renames, record sets) map onto the store so:
//   - an index is stored under "<table>_<index>" (the name the Jet-file engine gives it); the primary index
//     is the table's PRIMARY KEY constraint, named in the table's definition;
//   - a change the store cannot make in place (a field's default or required flag, the primary index) makes
//     the table again in one store transaction: its rows, other indexes and triggers are kept, and the change
//     stands or falls whole;
//   - a relation with cascaded update and delete is a pair of triggers named after it ("kel_rel_<name>_maj",
//     "kel_rel_<name>_sup") on its primary table; a relation without cascades is not kept by the store;
//   - a field's empty-string flag is not kept: the store accepts empty texts in every column.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TLiteConnection;
class TVerrouLdb;

// DAO's relation attributes: cascaded update and cascaded delete.
inline constexpr int32_t dbRelationUpdateCascade = 256;
inline constexpr int32_t dbRelationDeleteCascade = 4096;

// An index of a table definition: its name as the table knows it and its fields in order.
struct TIndexDAO {
  std::string Nom;
  std::vector<std::string> Champs;
  bool Primaire = false;
  bool Unique = false;
};

// A relation: from the primary table Table to TableEtrangere, field pairs (field, foreign field).
struct TRelationDAO {
  std::string Nom;
  std::string Table;
  std::string TableEtrangere;
  std::vector<std::pair<std::string, std::string>> Champs;
  int32_t Attributs = dbRelationUpdateCascade | dbRelationDeleteCascade;
};

// The rows of a statement, read whole.
struct TRecordsetDAO {
  std::vector<std::string> Champs;
  std::vector<std::vector<Variant>> Lignes;
  // The position of a field (letter case ignored), -1 when none.
  int32_t IndiceChamp(const std::string& Nom) const;
  // A field's value in a row; EDatabaseError "Élément ..." when the field does not exist.
  const Variant& Valeur(size_t Ligne, const std::string& Champ) const;
};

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
  bool Ouverte() const { return FConnexion != nullptr; }
  const std::string& Chemin() const { return FChemin; }

  // ---- Statements and record sets (a closed database raises EDatabaseError) ------------------------------
  // Execute: one statement in the Jet dialect (the Jet-file engine's definition and storage rules); the
  // rows it changed.
  int32_t Execute(const std::string& Requete);
  // A complete copy of the database as it stands (the rows still in the store's log included) written to
  // Destination, which must not exist, page by page; refused inside a transaction of the connection.
  void CopyTo(const std::string& Destination);
  // OpenRecordset: every row of a SELECT in the Jet dialect.
  TRecordsetDAO OpenRecordset(const std::string& Requete);

  // ---- Table definitions (names compared without regard to letter case) ----------------------------------
  // TableDefs: the tables in the order the file made them, the store's own left out.
  std::vector<std::string> TableDefs();
  // Fields and Indexes of a table; a missing table raises EDatabaseError "Élément ...".
  std::vector<std::string> Fields(const std::string& Table);
  std::vector<TIndexDAO> Indexes(const std::string& Table);
  std::vector<TRelationDAO> Relations();
  // A field's default value as the store keeps it (its SQL text, empty when none) and its required flag.
  std::string DefaultValue(const std::string& Table, const std::string& Champ);
  bool Required(const std::string& Table, const std::string& Champ);

  // ---- Structure changes (each stands or falls whole; the store's refusal raises its error) ---------------
  // A text field of Taille characters appended to the table; DefaultValue is a literal or expression in the
  // Jet dialect (empty: none).
  void CreateTextField(const std::string& Table, const std::string& Champ, int32_t Taille,
                       const std::string& DefaultValue, bool Required);
  // The field's default value (empty: none) and required flag; the empty-string flag is not kept (see the
  // file comment). Required on a table holding a null in that field raises and changes nothing.
  void ModifierChamp(const std::string& Table, const std::string& Champ, const std::string& DefaultValue,
                     bool Required);
  void RenameField(const std::string& Table, const std::string& Ancien, const std::string& Nouveau);
  // The table and its indexes renamed; the triggers follow it.
  void RenameTable(const std::string& Ancien, const std::string& Nouveau);
  void CreateIndex(const std::string& Table, const TIndexDAO& Index);
  void DeleteIndex(const std::string& Table, const std::string& Nom);
  // Only relations with both cascades can be kept: any other attribute raises EDatabaseError.
  void CreateRelation(const TRelationDAO& Relation);
  void DeleteRelation(const std::string& Nom);

private:
  friend class TMoteurDAO;
  TBaseDAO(std::unique_ptr<TLiteConnection> Connexion, std::string Chemin);

  TLiteConnection& Connexion();
  // The table's name as stored; EDatabaseError "Élément ..." when none.
  std::string NomTable(const std::string& Table);
  // Makes the table again from its definition changed by Modifier (rows, indexes and triggers kept).
  void RecreerTable(const std::string& Table, const std::function<void(std::vector<std::string>& Elements)>& Modifier);

  std::unique_ptr<TLiteConnection> FConnexion;
  std::unique_ptr<TVerrouLdb> FVerrou;
  std::string FChemin;
};

// TBaseDAO::TailleChamp read on a connection already open on a file of the store (its definitions are known
// to it: a database opened for this alone would read them again).
int32_t TailleChampDAO(TLiteConnection& Connexion, const std::string& Table, const std::string& Champ);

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
  // The store's integrity check of a file, opened for writing so that the log beside it is played into it
  // first (as any opening does): empty when the file is whole, else the first damage found or why the file
  // cannot be read ("le fichier est vide" for an empty file, which the store would open as a new base).
  // EDatabaseError as RepairDatabase for a file that is no database of the store.
  std::string VerifierIntegrite(const std::string& Chemin);

private:
  std::string FProgID;
  std::string FSystemDB;
};

}  // namespace kel
