// TKELMoteurMySQL: the engine of a schema on a MySQL or MariaDB server, on Debian's libmariadb (C API,
// text protocol for reading, prepared statements for the parameterised writes).
//
// Statements arrive in the common Jet dialect and are translated (Jet2MySQL) before they reach the server.
// Statements auto-commit outside the levels of a store transaction (TKELDAL::DebutTransactionEcriture): a
// server transaction (START TRANSACTION) and savepoints inside it, on InnoDB tables (the structure builder's;
// an update step converts the MyISAM tables of an older server). The sessions read what is committed (READ
// COMMITTED), as auto-committed statements did. A write block is such a level: it buffers the writes and
// sends them in multi-statement requests of at most 300 statements and 4,194,304 characters, where
// consecutive single-row INSERTs into one InnoDB table travel as one multi-row INSERT (TKELMoteurMySQLLot.cpp),
// and commits at its end. The levels opened inside a block go into its buffer too, so that undoing one whose
// statements never left drops them from the buffer without a word to the server. A batch that fails
// part-way undoes the block's level on the server at once: nothing of the block stays, its other statements
// are dropped with a report line and the end of the block raises. A session lost, or closed, with a level
// open leaves nothing of it either; statements still buffered then are reported with their number. A
// rollback that touched a table without transactions (MyISAM) writes a report line.
//
// Connections: each engine reads its connection object (TMySQLDatabase) through MySQLDataBase(), creating
// it on first need. Several engines may share one object (PartagerConnexion); the object lives as long as
// one of them holds it. Every use of the server handle is serialised by the object's own lock, whatever
// thread the engines run in; the engine's shared statement holds that lock from its taking to its end.
// A connection that the server dropped is closed and opened again on its next use; a read that finds it
// dropped is run once more on the new connection, a write never is (it may have been applied).
//
// New rows' auto-increment values are read from the connection itself (mysql_insert_id), never as a MAX()
// of the column. Names that the engine writes into its own statements are escaped or quoted.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "data/TKELDAL.h"
#include "data/TKELDALException.h"
#include "data/TKELTamponBloc.h"

struct st_mysql;

namespace kel {

class TField;
class TReferenceMySQL;
// Frees a reference dataset (defined where the class is).
struct TLibererReferenceMySQL {
  void operator()(TReferenceMySQL* Reference) const;
};

// An error reported by the server or the client library: the server's message, its error number.
class EMySQLError : public Exception {
public:
  EMySQLError(const std::string& Message, uint32_t Code) : Exception(Message), FCode(Code) {}
  std::string ClassName() const override { return "EMySQLError"; }
  uint32_t Code() const { return FCode; }
  // The connection was lost (server gone, connection killed): the next use connects again.
  bool ConnexionPerdue() const;

private:
  uint32_t FCode;
};

// The server's refusals to write for want of room or by a failed write: disk full (1021), table full
// (1114), write error of a file (1026), error of the storage engine with the system's ENOSPC or EFBIG
// (1030). Raised through LeverErreurMySQL, which picks the kind from the number.
class EMySQLStockage : public EMySQLError, public EDefaillanceStockage {
public:
  using EMySQLError::EMySQLError;
};

// Raises EMySQLStockage for an error number of a failed write of the storage, EMySQLError for any other.
[[noreturn]] void LeverErreurMySQL(const std::string& Message, uint32_t Code);

// One result column: its name, what the server says of it, and the dataset field it gives.
struct TColonneMySQL {
  std::string Nom;
  int32_t TypeServeur = 0;  // enum_field_types
  uint32_t Drapeaux = 0;
  TFieldType TypeChamp = ftString;
  int32_t Taille = 0;
  bool Requis = false;
};

// The rows of a query, held in memory: values as the server's text (bit columns as "0"/"1"), nullopt for
// NULL.
struct TResultatMySQL {
  std::vector<TColonneMySQL> Colonnes;
  std::vector<std::vector<std::optional<std::string>>> Lignes;
  // Position of a column by name (letter case ignored); -1 when absent.
  int32_t IndexColonne(const std::string& Nom) const;
};

// A connection to the server (TMySQLDatabase): its settings, its handle and the lock that
// serialises every use of the handle. Statements run with the connection's character set utf8mb4 and
// multi-statement requests allowed. Changing a setting of a connected object closes it (the next use
// connects with the new setting), except the schema, which the server switches to at once.
class TMySQLDatabase {
public:
  TMySQLDatabase() = default;
  ~TMySQLDatabase();
  TMySQLDatabase(const TMySQLDatabase&) = delete;
  TMySQLDatabase& operator=(const TMySQLDatabase&) = delete;

  const std::string& UserName() const { return FUserName; }
  void SetUserName(const std::string& Valeur);
  const std::string& UserPassword() const { return FUserPassword; }
  void SetUserPassword(const std::string& Valeur);
  const std::string& Host() const { return FHost; }
  void SetHost(const std::string& Valeur);
  // 0 means 3306.
  int32_t Port() const { return FPort; }
  void SetPort(int32_t Valeur);
  const std::string& DatabaseName() const { return FDatabaseName; }
  void SetDatabaseName(const std::string& Valeur);
  // The sessions opened from now on run with NO_BACKSLASH_ESCAPES (a change closes the open one): what an
  // engine whose statements keep their backslashes untranslated needs, so that none can end a literal.
  bool SessionSansEchappement() const { return FSessionSansEchappement; }
  void SetSessionSansEchappement(bool Valeur);

  bool Connected() const { return FMySQL != nullptr; }
  void Connect();
  void Disconnect();
  std::recursive_mutex& Section() { return FSection; }

  // The levels of a store transaction open on the session, whichever engine opened them: the number the
  // next one takes (1: the transaction, then savepoints), and the end of level N with those inside it. A
  // session lost with a level open had it undone by the server: until the levels end, every write on the
  // object is refused (it would commit on its own, outside the transaction it belonged to).
  size_t OuvrirNiveau();
  void FermerNiveau(size_t Niveau);
  size_t NiveauTransaction() const { return FNiveau; }
  bool TransactionPerdue() const { return FTransactionPerdue; }
  // Raises the lost transaction's error when the session lost it.
  void VerifierTransaction() const;
  // Runs a statement of the transaction's own end on the session as it stands, without connecting again:
  // nothing when it is closed (the server undid what it held). The warnings it raised.
  uint32_t ExecuterSurSession(const std::string& Requete);

  // Each runs under the lock, connecting first when needed.
  // Every row of a reading statement.
  TResultatMySQL Ouvrir(const std::string& Requete);
  // Runs a statement (or several): the rows affected, or the rows returned by a reading statement (the
  // last statement's count). DernierId receives the connection's last auto-increment value.
  uint64_t Executer(const std::string& Requete, uint64_t* DernierId = nullptr);
  // Runs several statements as one request. Reussies receives, as the server answers, the number of
  // statements that succeeded, and Valeurs the first value of each one's first row (nullopt when it returns
  // none); on failure it raises once Reussies tells how many statements came before the failing one.
  void ExecuterLot(const std::string& Lot, size_t& Reussies, std::vector<std::optional<std::string>>& Valeurs);
  // True when the session reads a backslash in a string literal as an ordinary character.
  bool SansEchappementBarreOblique();
  // A prepared statement with "?" markers, its parameters bound in order.
  uint64_t ExecuterPrepare(const std::string& Requete, const std::vector<Variant>& Parametres);
  // The text in the escaped form of a string literal (no quotes around), for this connection.
  std::string Echapper(const std::string& Texte);
  // The server's version text ("10.11.19-MariaDB-...").
  std::string VersionServeur();
  // The server's id of this connection (0 when not connected).
  uint64_t IdConnexion();

private:
  st_mysql* Handle();
  [[noreturn]] void Erreur();
  // Runs f; a lost connection is closed, and a reading statement (Relire) is run once more on a new one.
  template <typename F> auto AvecReprise(bool Relire, F f) -> decltype(f());

  std::recursive_mutex FSection;
  st_mysql* FMySQL = nullptr;
  std::string FUserName, FUserPassword, FHost, FDatabaseName;
  int32_t FPort = 3306;
  bool FSessionSansEchappement = false;
  size_t FNiveau = 0;
  bool FTransactionPerdue = false;
};

class TKELMoteurMySQL : public TKELDAL {
public:
  TKELMoteurMySQL();
  ~TKELMoteurMySQL() override;

  // ---- Properties (the setters pass the value to the connection object when there is one) ------------
  const std::string& NomUtilisateur() const { return FNomUtilisateur; }
  void SetNomUtilisateur(const std::string& Valeur);
  const std::string& MotDePasse() const { return FMotDePasse; }
  void SetMotDePasse(const std::string& Valeur);
  const std::string& NomBaseDeDonnees() const { return FNomBaseDeDonnees; }
  void SetNomBaseDeDonnees(const std::string& Valeur);
  const std::string& Host() const { return FHost; }
  void SetHost(const std::string& Valeur);
  int32_t Port() const { return FPort; }
  // 0 means 3306.
  void SetPort(int32_t Valeur);
  // The connection object: the engine's when its schema is NomBaseDeDonnees, else a new one.
  TMySQLDatabase& MySQLDataBase();
  // Statements held back by the current write block.
  size_t NbTransactionsEnAttente() const { return ListeTransactions.Count(); }

  // ---- The abstract engine -----------------------------------------------------------------------------
#include "data/TKELDALOperations.h"
  // ObtenirDataSetReference: the engine keeps the reference dataset of each dataset until it asks again or the
  // engine goes.
  void AdapterRequeteGeneree(std::string& Requete) override;
  void AnnulerBlocTransactionnel() override;
  std::string NomMoteur() const override { return "MySQL"; }
  void Rafraichir() override;
  void EnvoyerRequeteSansAdaptation(const std::string& Requete);
  int32_t NbEnregFindKey(TKELDataSet&) override { return 1; }
  void PartagerConnexion(TKELDAL& Reference) override;
  bool TransactionEcritureDisponible() const override { return true; }

  // ---- Own operations -----------------------------------------------------------------------------------
  // Jet's text concatenation "a & b & c" (on MySQL "&" is a bitwise AND), as Jet2MySQL::RemplacerEsperluette
  // writes it: a NULL operand reads as an empty text.
  static void RemplacerConcatenationJet(std::string& Requete);
  // True when the schema holds a table of that exact name (names compared as the server stores them).
  bool TableExiste(const std::string& Table);
  // The number of rows a reading statement returns, run as written (no adaptation) without default
  // schema: for the engine's own statements, whose literals are already escaped.
  int32_t CompterLignesServeur(const std::string& Requete);
  // A string literal of the text for this server, quotes included.
  std::string LitteralTexte(const std::string& Texte);
  // The direct query of a statement (after AdapterRequeteGeneree); with CreerChamps the dataset receives
  // one field per result column.
  TResultatMySQL CreerAlimentation(TKELDataSet& DataSet, const std::string& Requete, bool CreerChamps);
  // Appends the rows to the dataset (columns matched by name).
  void CopierEnregistrements(const TResultatMySQL& Resultat, TKELDataSet& DataSet);

private:
  using TVerrou = std::unique_lock<std::recursive_mutex>;

  // The shared statement's text, the connection's lock taken into Verrou.
  std::string& ObtenirRequeteMySQL(TVerrou& Verrou);
  // Runs the shared statement and gives the lock back, also on failure; the last auto-increment value.
  uint64_t ExecuterRequeteMySQL(TVerrou& Verrou);
  void EnvoyerBloc();
  // Sends a batch, its single-row INSERTs grouped where the table allows it (TKELMoteurMySQLLot.cpp).
  void EnvoyerLot(TMySQLDatabase& Connexion, const std::vector<std::string>& Instructions, size_t& NbAppliquees);
  // True when the server says the table (named as in a statement) is an InnoDB table, whose failing
  // statement leaves nothing of itself; asked once per name.
  bool TableInnoDB(TMySQLDatabase& Connexion, const std::string& Table);
  // The levels of the store transaction: what the engine sends for each (buffered inside a block).
  bool OuvrirNiveauTransaction(size_t Niveau) override;
  void ValiderNiveauTransaction(size_t Niveau) override;
  void AnnulerNiveauTransaction(size_t Niveau) override;
  // A batch of the block failed: the block's level is undone on the server at once.
  void AnnulerBlocSurServeur();
  // The rollback statement of a session level, run with a report line when it could not undo everything.
  void Annuler(TMySQLDatabase& Connexion, size_t Numero);
  // Empties the buffer of a failed block, with a report line.
  void AbandonnerResteBloc();
  // Runs a statement on a short connection of its own without default schema.
  template <typename F> auto SansSchema(F f) -> decltype(f(std::declval<TMySQLDatabase&>()));
  void DetruireTableNommee(const std::string& Table, TKELDataBase* Base);
  void Miroir(const std::function<void(TKELDAL&)>& Envoi);

  std::string FNomUtilisateur;
  std::string FMotDePasse;
  std::string FNomBaseDeDonnees;
  std::string FHost;
  int32_t FPort = 3306;
  std::shared_ptr<TMySQLDatabase> FMySQLDataBase;
  std::string FMySQLQuery;
  TKELTamponBloc ListeTransactions;
  // A batch of the open block failed: nothing more of it is sent; the statements dropped since.
  bool FBlocEnEchec = false;
  size_t FNbAbandonnees = 0;
  // The tables known to be InnoDB or not, by name, for the grouping of a batch's INSERTs.
  std::map<std::string, bool> FMoteursTables;
  // Each level of the engine: its number on the session, whether its statement went into the buffer, and
  // where.
  struct TNiveauServeur {
    size_t Numero = 0;
    bool Tampon = false;
    size_t Position = 0;
  };
  std::vector<TNiveauServeur> FNiveauxServeur;
  // The engine's level of the open block (1 for the outer one; 0 without), and the level a failed batch
  // undid on the server (it and those inside it have nothing left there; 0: none).
  size_t FIndexNiveauBloc = 0;
  size_t FNiveauEchec = 0;
  // The text of the last batch sent, kept for its memory.
  std::string FTexteLot;
  bool Createur = false;
  uint64_t FDernierIdInsere = 0;
  // The prepared statement of the parameterised writes: its text, and for each "?" the value to bind.
  std::string FTexteCommandeServeur;
  std::vector<int32_t> MappageCommand;
  std::vector<std::pair<TKELDataSet*, std::unique_ptr<TReferenceMySQL, TLibererReferenceMySQL>>> FReferences;
};

}  // namespace kel
