// The shared helpers of data-handling code that need a database: a client-side batch of statements sent
// to one database in blocks, a query's rows copied into a record list, the last number of a column, the
// parameter table of a base, and the copy of one table into another database.
//
// The batch opens no server transaction: a block that fails leaves the blocks before it applied and every
// statement still queued, so the caller can drop them (Annuler(0)). Errors of the database layer reach the
// caller unchanged; the table copier frees its tables first.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/memtable/MemTable.h"
#include "foundation/KELListes.h"
#include "foundation/KELTypes.h"

namespace kel {

class TAttente;
class TKELDataBase;
class TKELDataSet;
class TKELTable;

class TTransaction {
public:
  explicit TTransaction(TKELDataBase& MySQLDataBase);

  int32_t MaxRequetes = 1000;
  // Set by callers; nothing in the batch depends on it.
  bool CompatibiliteJET = true;
  // Not owned.
  TKELDataBase* Connexion;

  // The statements queued, in order.
  const TStringList& Requetes() const { return FRequetes; }
  // Queues the statement; the queue is sent once it holds MaxRequetes statements.
  void ExecuterSQL(const std::string& Requete);
  // Sends the queue in texts of at most MaxRequetes statements, each ending with ";", then empties it.
  void Valider();
  // Drops the queued statements from index APartirDe on (all of them for 0); nothing past the last one.
  void Annuler(int32_t APartirDe);

private:
  TStringList FRequetes;
};

// One record per row of the open dataset, from its first row, every field as text in field order.
void TransfererDataSetMem(TKELDataSet& Query, TListeEnregistrement& Liste);

// ---- In-memory tables filled from a query (the query is freed once read) ----------------------------------
// A new memory table holding the rows and field structure of the query; Options are the copy options
// (mtcpo...), the structure copy always added.
std::unique_ptr<TMemTable> CreerTableMemoire(const std::string& NomBDD, const std::string& Requete,
                                             TCopyOptions Options);
// The same with one index per position of the three arrays (same length, checked before any query runs),
// the indexes rebuilt, and IndexActif made current when not empty.
std::unique_ptr<TMemTable> CreerTableMemoireIndexee(const std::string& NomBDD, const std::string& Requete,
                                                    TCopyOptions Options, const std::vector<std::string>& NomsIndex,
                                                    const std::vector<std::string>& ChampsIndex,
                                                    const std::vector<TIndexOptions>& OptionsIndex,
                                                    const std::string& IndexActif);
// Loads an existing memory table (structure copied) from the query.
void ChargerTableMemoire(TMemTable& Table, const std::string& NomBDD, const std::string& Requete,
                         bool ForcerEnvoiRequete);
// The key search on the index NomIndex; the previous index is current again afterwards, even on error.
// Serves table datasets and memory tables alike.
bool ChercherCleSurIndex(TMemTable& Table, const std::string& NomIndex, const std::vector<Variant>& Valeurs);

// MAX of the field in the table, 0 for an empty table. Table and field are names chosen by the program.
int32_t ObtenirDernierNumero(const std::string& NomBDD, const std::string& Table, const std::string& Champ);

// "PARAMETRE_COMPTA" when that table exists in the base, else "PARAMETRE_PAIE" when it exists, else
// "PARAMETRE".
std::string NomTableParametre(const std::string& Base);

// Copies the rows of one table into a table of another database alias, fields matched by name; source
// fields missing from the destination and auto-increment destination fields are skipped. Progress goes to
// the wait window unless GestionSansAttente.
class TCopierTable {
public:
  TCopierTable();
  ~TCopierTable();
  TCopierTable(const TCopierTable&) = delete;
  TCopierTable& operator=(const TCopierTable&) = delete;

  void SetDBSource(const std::string& Valeur) { FDataBaseSource = Valeur; }
  void SetTSource(const std::string& Valeur) { FTableSource = Valeur; }
  void SetDBDestination(const std::string& Valeur) { FDataBaseDestination = Valeur; }
  void SetTDestination(const std::string& Valeur) { FTableDestination = Valeur; }
  bool Effacer = false;
  bool GestionSansAttente = false;

  TAttente& AttenteCopierTable() { return *FAttente; }

  void Executer();

private:
  void Copier();

  std::unique_ptr<TAttente> FAttente;
  // Alive only during Executer.
  std::unique_ptr<TKELTable> TableSrc;
  std::unique_ptr<TKELTable> TableDest;
  std::string FDataBaseSource;
  std::string FTableSource;
  std::string FDataBaseDestination;
  std::string FTableDestination;
};

void CopierTable(const std::string& DBSource, const std::string& TSource, const std::string& DBDestination,
                 const std::string& TDestination, bool Effacer, bool GestionSansAttente);

}  // namespace kel
