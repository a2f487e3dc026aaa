// The procedural face of the data-access layer (class operations only), which every other subsystem calls:
// database objects and their engine connections, MySQL database creation from a script, the sessions of a
// web dossier, Jet column lengths and "host:port" texts (KELBdd.cpp); queries and tables made for the
// caller, statements run by alias or straight by an engine, statement files, existence tests, counts, the
// reading of one value, the driving of a dataset's current row, refreshes, temporary tables and the locks
// of shared tables (KELBddRequetes.cpp).
//
// Guarantees:
//   - every database object, query or table returned is new and owned by the caller; a query or table made
//     for one operation only is freed whatever the way out;
//   - a connection is only opened when asked, after the whole configuration is in place;
//   - values reach SQL as literals with their quotes doubled; the database name of CREATE DATABASE holds only
//     letters, digits and "_"; the MySQL existence tests escape what they search for, accept only plain table
//     names and compare the names the server returns exactly. Table and column names given to the other
//     operations, and ExisteClause's clause, are SQL written by the calling code and go in as they are;
//   - the operations run on the caller's thread and keep no state, except the two process-wide locks of
//     BloquerTables and DebloquerTables.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/TKELDAL.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "foundation/log/U_KELException.h"

namespace kel {

class TMoteurDAO;

// A temporary table's name was refused.
KEL_CLASSE_EXCEPTION(EDetruireTableTemp, Exception);

// What the layer sets on the remote service engine beside IKELMoteurWebService: the time-out class of its
// calls. The remote engine implements both.
class IKELTimeOutWebService {
public:
  virtual ~IKELTimeOutWebService() = default;
  virtual void SetTimeOut(TTimeOut Valeur) = 0;
};

class KELBdd {
public:
  KELBdd() = delete;

  // ---- Database objects ----------------------------------------------------------------------------------
  // A database named Nom on the engine class the location calls for (TKELDataBase::ObtenirTypeMoteur),
  // given the location, Mdp and Utilisateur; structure folder RepFichStruct, structure file FichStruct or,
  // when empty, "DB_" + the location's file name up to its first "."; opened when Ouvrir. Traces
  // "CreerDataBase" with a line break and the location, then "Base ouverte" once opened.
  static std::unique_ptr<TKELDataBase> CreerConnexion(const std::string& DataBase, const std::string& Nom,
                                                      bool Ouvrir, const std::string& Mdp = "",
                                                      const std::string& RepFichStruct = "",
                                                      const std::string& FichStruct = "",
                                                      const std::string& Utilisateur = "");
  // A database on a MySQL/MariaDB server: schema NomConnexion, the host, the port (an integer text, an empty
  // one meaning the engine's default; anything else raises EConvertError before anything is made), the
  // account; structure file NomFicStruct or "DB_<NomConnexion>.STRUCT"; connected when Connecter. The alias
  // (DatabaseName) is left to the caller.
  static std::unique_ptr<TKELDataBase> CreerConnexionMariaDB(const std::string& NomConnexion,
                                                             const std::string& HostConnexion,
                                                             const std::string& PortConnexion,
                                                             const std::string& UtilConnexion,
                                                             const std::string& MdpConnexion,
                                                             const std::string& RepBase,
                                                             const std::string& NomFicStruct, bool Connecter);
  // A database on the remote accounting service at UrlConnexion, service database NomConnexion, calls under
  // the long time-out class; structure file as for MariaDB.
  static std::unique_ptr<TKELDataBase> CreerConnexionWebService(const std::string& UrlConnexion,
                                                                const std::string& NomConnexion,
                                                                const std::string& RepBase,
                                                                const std::string& NomFicStruct, bool Connecter);
  // The registered database of the alias whose engine is a Jet engine. TKELDALException otherwise:
  // "Base de données "%s" manquante !", "Aucun moteur d'attribué pour %s !" (component name) or
  // "Moteur ne correspond pas à un moteur Jet !".
  static TKELDataBase& ObtenirDataBase(const std::string& Base);
  // The registered database of the alias whatever its engine (Jet files, SQLite, a server, the remote
  // service): what a write block or a transaction over a dossier's base needs. TKELDALException
  // "Base de données "%s" manquante !" when none is registered.
  static TKELDataBase& ObtenirBase(const std::string& Base);

  // ---- MySQL database creation ----------------------------------------------------------------------------
  // Creates the database Base, in lower case, with the engine of PourCreation ("CREATE DATABASE `%s`
  // CHARACTER SET latin1;"), then, when FichierSQL is given, runs that statement file on Destination and
  // returns the errors it collected (empty when none). A name holding anything but letters, digits and "_"
  // is refused ("Nom de base de données "%s" incorrect !") before any statement runs; a failure of the
  // CREATE statement is raised.
  static std::string CreerBase(TKELDataBase& PourCreation, TKELDataBase* Destination, const std::string& Base,
                               const std::string& FichierSQL);

  // ---- Sessions of a web dossier (MySQL) --------------------------------------------------------------
  // The sessions that are not sleeping on the schema named like the database's DatabaseName (exact case):
  // from INFORMATION_SCHEMA.PROCESSLIST when the server has it, else by walking SHOW PROCESSLIST.
  static int32_t CompterNbUtilisateurConnecteDossierWeb(TKELDataBase& Base);
  // True when someone besides this program works in the dossier (more than one session).
  static bool UtilisateurEstConnecteWeb(TKELDataBase& Base);

  // ---- Statements --------------------------------------------------------------------------------------------
  // The engine of Base runs the statement without dataset (EnvoyerRequete); a statement other than a read
  // first drops the record cache of the cached tables it names.
  // Traces "ExecuterSQL (KEL)".
  static void ExecuterSQL(TKELDataBase& Base, const std::string& Requete);
  // Runs a file of statements (ANSI code page; lines trimmed, empty lines and "--" comments skipped, lines
  // joined by one blank, a statement ending at a line that ends with ";") on Base, connecting it first.
  // Each failing statement adds its error to Erreurs (one per line) and the file goes on. A missing file:
  // Erreurs := "Fichier "%s" non trouvé !" and nothing runs. No database: Exception ""KELDataBase" non
  // renseignée !".
  static void ExecuterRequeteFichier(TKELDataBase* Base, const std::string& Fichier, std::string& Erreurs);
  // A query on the alias (not opened, ParamCheck false) runs the statement with ExecSQL: a SELECT opens, any
  // other statement drops the record cache of the tables it names and goes to the engine. Traces
  // "Executer". The query is freed in every case.
  static void ExecuterSQL(const std::string& BDD, const std::string& Requete, bool ForcerSynchrone = false);
  static void Executer(const std::string& BDD, const std::string& Requete, bool ForcerSynchrone = false);
  // Runs an INSERT through a query (ParamCheck true) and returns its ExecSQLInsert result. A statement whose
  // first word (the trimmed, upper-cased text before its first blank) is not "INSERT" raises Exception
  // "ExecuterSQLInsert: Requête ne correspond pas à une requête d'insertion !". Traces "ExecuterSQLInsert".
  static int32_t ExecuterSQLInsert(const std::string& BDD, const std::string& Requete, bool RenvoyerAutoInc);
  // ExecuterSQLInsert of "INSERT INTO Table (C1, C2, ...) VALUES (L1, L2, ...)", each Li a literal of the common
  // dialect: an engine that keeps a statement prepared for the table and its columns (the SQLite file engines)
  // binds the literals there, the statement's text neither written nor read back; any other engine, or the trace
  // on, runs that text as ExecuterSQLInsert does.
  static int32_t InsererLitteraux(const std::string& BDD, const std::string& Table,
                                  const std::vector<const char*>& Colonnes, const std::vector<std::string>& Litteraux,
                                  bool RenvoyerAutoInc);
  // InsererLitteraux with each value given as the TKELDAL::TValeurInsertion of its literal: Texte a text whose
  // literal is KELValSQLJet's (between double quotes, each one doubled), Entier an integer, Nombre the digits of
  // a number ("-12.5"), Litteral any other literal of the common dialect, Null NULL. The engines that keep the
  // statement bind the values without writing their literals; any other, or the trace on, runs the text those
  // literals make, as InsererLitteraux does.
  static int32_t InsererValeurs(const std::string& BDD, const std::string& Table,
                                const std::vector<const char*>& Colonnes,
                                const std::vector<TKELDAL::TValeurInsertion>& Valeurs, bool RenvoyerAutoInc);
  static TKELDAL::TValeurInsertion ValeurTexte(std::string Texte) {
    return {TKELDAL::TValeurInsertion::TSorte::Texte, 0, std::move(Texte), {}};
  }
  static TKELDAL::TValeurInsertion ValeurEntier(int64_t Entier) {
    return {TKELDAL::TValeurInsertion::TSorte::Entier, Entier, {}, {}};
  }
  static TKELDAL::TValeurInsertion ValeurNombre(std::string Chiffres) {
    return {TKELDAL::TValeurInsertion::TSorte::Nombre, 0, std::move(Chiffres), {}};
  }
  // An amount as the digits KELValSQL::Monnaie writes for it (an amount of at most 15 digits without its
  // literal's general formatting).
  static TKELDAL::TValeurInsertion ValeurMonnaie(Currency Montant);
  static std::string ChiffresMonnaie(Currency Montant);
  static TKELDAL::TValeurInsertion ValeurLitteral(std::string Litteral) {
    return {TKELDAL::TValeurInsertion::TSorte::Litteral, 0, std::move(Litteral), {}};
  }
  // The first word of a statement in upper case, after its leading blanks and opening brackets (blanks
  // after a bracket are kept); the word ends at the first blank or control character. ERangeError for an
  // empty statement or one made only of opening brackets.
  static std::string ExtraireOrdre(const std::string& Requete);

  // ---- Queries and tables --------------------------------------------------------------------------------------
  // A query on the alias, owned by the caller. The Jet pattern escapes "[#]", "[?]" and "[*]" are undone in
  // an INSERT, and in an UPDATE before its WHERE (an UPDATE holding WHERE twice is left as it is). Opened
  // when Ouvrir: a failed opening is written to the error report (alias, statement, message) and raised.
  // Traces "CreerRequete (Début)" and "CreerRequete (Fin)".
  static std::unique_ptr<TKELQuery> CreerRequete(const std::string& BDD, const std::string& Requete, bool Ouvrir = true,
                                                 bool PCheck = true, bool VolImportant = false,
                                                 bool ForcerSynchrone = false, bool ForcerEnvoiRequete = false);
  // The same on the database object itself (ParamCheck true). Traces "CreerRequete (KEL)" when opened.
  static std::unique_ptr<TKELQuery> CreerRequete(TKELDataBase& Base, const std::string& Requete, bool Ouvrir = true);
  // A table dataset owned by the caller, on the database object or the alias. Traces "CreerTable (Début)"
  // and "CreerTable (Fin)". With Champs, only those columns become fields (each must be declared).
  static std::unique_ptr<TKELTable> CreerTable(TKELDataBase& KELDataBase, const std::string& Table,
                                               const std::string& Index, bool Ouvrir = true,
                                               TKELModeChargement MChargement = mcPartiel, bool VolImportant = false);
  static std::unique_ptr<TKELTable> CreerTable(const std::string& BDD, const std::string& Table,
                                               const std::string& Index, bool Ouvrir = true,
                                               TKELModeChargement MChargement = mcPartiel, bool VolImportant = false);
  static std::unique_ptr<TKELTable> CreerTable(const std::string& BDD, const std::string& Table,
                                               const std::string& Index, const TStringList& Champs, bool Ouvrir,
                                               TKELModeChargement MChargement = mcPartiel, bool VolImportant = false);

  // ---- Existence tests (the query used is freed in every case) ----------------------------------------------
  // The table answers "SELECT TOP 1 * FROM [Table]"; any error gives false.
  static bool ExisteTable(const std::string& Base, const std::string& Table);
  // On a file store (Jet, SQLite) the engine's list of tables, letter case ignored. On MySQL databases the
  // names are written escaped into the statements, and each row the server returns
  // must carry exactly the name asked (letter case ignored): "_" and "%" of a name match only themselves.
  // A table name that is not a plain name (letters, digits, "_", "$") raises "Nom de table "%s" incorrect !".
  static bool ExisteTable(TKELDataBase& Base, const std::string& Table);
  // Whether the alias's database is held in a SQLite file (the Jet files of this build are SQLite files); false
  // for an unknown alias or one without engine.
  static bool StockageFichier(const std::string& BDD);
  static bool ExisteChamp(TKELDataBase& Base, const std::string& Table, const std::string& Champ);
  // True when the index has at least one column (the server returns one row per column of the index).
  static bool ExisteIndex(TKELDataBase& Base, const std::string& Table, const std::string& Index);
  // "SELECT TOP 1 TRUE FROM Table ClauseWhere": the caller's clause goes into the statement as it is.
  static bool ExisteClause(const std::string& Base, const std::string& Table, const std::string& ClauseWhere);
  static bool ExisteClause(TKELDataBase& Base, const std::string& Table, const std::string& ClauseWhere);
  static bool ExisteValeur(const std::string& Base, const std::string& Table, const std::string& Champ,
                           int32_t Valeur);
  static bool ExisteValeur(TKELDataBase& Base, const std::string& Table, const std::string& Champ, int32_t Valeur);
  static bool ExisteValeur(const std::string& Base, const std::string& Table, const std::string& Champ,
                           const std::string& Valeur);
  static bool ExisteValeur(TKELDataBase& Base, const std::string& Table, const std::string& Champ,
                           const std::string& Valeur);

  // ---- Counts ------------------------------------------------------------------------------------------------
  // From the record cache of the alias's database when it holds rows of the table, else by COUNT(*).
  static int32_t CompterNbEnregTable(const std::string& BDD, const std::string& Table);
  static int32_t CompterNbEnregTable(TKELDataBase& Base, const std::string& Table);
  // An open table's RecordCount, a closed one's count by its alias and TableName.
  static int32_t CompterNbEnregTable(TKELTable& Table);
  static int32_t CompterNbEnregRequete(const std::string& BDD, const std::string& Requete);
  static int32_t CompterNbEnregRequete(TKELDataBase& Base, const std::string& Requete);
  static bool EstTableVide(TKELTable& Table);

  // ---- Reading one row ---------------------------------------------------------------------------------------
  // The first row of a SELECT on the alias, read straight from its engine without building a query dataset
  // when the engine can (the SQLite and Jet engines), else through a query opened as CreerRequete opens it
  // (LireEnregistrementParRequete). For the reads by key done row after row (a balance or journal row per
  // posted line). The alias's database is connected when it is not. Traces "LireEnregistrement".
  static TEnregistrementLu LireEnregistrement(const std::string& BDD, const std::string& Requete);
  static TEnregistrementLu LireEnregistrementParRequete(const std::string& BDD, const std::string& Requete);
  // Every row of a SELECT on the alias the same way, each row's values (in the order of the selected columns)
  // handed to Ligne in the statement's order: a long read without a dataset where the engine allows it.
  static void LireEnregistrements(const std::string& BDD, const std::string& Requete,
                                  const TKELDAL::TLecteurLignes& Ligne);

  // ---- Reading one value: column Champ of the first row whose key column Cle equals ValeurCle ----------------
  // The empty text when no row.
  static std::string RecupererValeurChampStr(const std::string& Base, const std::string& Table, const std::string& Cle,
                                             const std::string& ValeurCle, const std::string& Champ);
  static std::string RecupererValeurChampStr(const std::string& Base, const std::string& Table, const std::string& Cle,
                                             int32_t ValeurCle, const std::string& Champ);
  static std::string RecupererValeurChampStr(TKELDataBase& Base, const std::string& Table, const std::string& Cle,
                                             const std::string& ValeurCle, const std::string& Champ);
  static std::string RecupererValeurChampStr(TKELDataBase& Base, const std::string& Table, const std::string& Cle,
                                             int32_t ValeurCle, const std::string& Champ);
  // The text read as an amount (0 when empty; EConvertError when it is no amount).
  static Currency RecupererValeurChampCurr(const std::string& Base, const std::string& Table, const std::string& Cle,
                                           const std::string& ValeurCle, const std::string& Champ);
  static Currency RecupererValeurChampCurr(const std::string& Base, const std::string& Table, const std::string& Cle,
                                           int32_t ValeurCle, const std::string& Champ);
  static Currency RecupererValeurChampCurr(TKELDataBase& Base, const std::string& Table, const std::string& Cle,
                                           const std::string& ValeurCle, const std::string& Champ);
  static Currency RecupererValeurChampCurr(TKELDataBase& Base, const std::string& Table, const std::string& Cle,
                                           int32_t ValeurCle, const std::string& Champ);
  // The text read as an integer (0 when empty; EConvertError when it is no integer).
  static int32_t RecupererValeurChampInteger(const std::string& Base, const std::string& Table, const std::string& Cle,
                                             const std::string& ValeurCle, const std::string& Champ);
  static int32_t RecupererValeurChampInteger(const std::string& Base, const std::string& Table, const std::string& Cle,
                                             int32_t ValeurCle, const std::string& Champ);
  static int32_t RecupererValeurChampInteger(TKELDataBase& Base, const std::string& Table, const std::string& Cle,
                                             const std::string& ValeurCle, const std::string& Champ);
  static int32_t RecupererValeurChampInteger(TKELDataBase& Base, const std::string& Table, const std::string& Cle,
                                             int32_t ValeurCle, const std::string& Champ);
  // True when the text, in upper case, is "VRAI".
  static bool ValeurEstChampBoolean(const std::string& Base, const std::string& Table, const std::string& Cle,
                                    const std::string& ValeurCle, const std::string& Champ);
  static bool ValeurEstChampBoolean(const std::string& Base, const std::string& Table, const std::string& Cle,
                                    int32_t ValeurCle, const std::string& Champ);

  // ---- Driving rows of a dataset -----------------------------------------------------------------------------
  // A filtered table or one with a master source gets Insert when NbEnregTables is 0, or is -1 and the table
  // is empty; every other case Append.
  static void AjouterEnreg(TKELTable& Table, int32_t NbEnregTables = -1);
  // Edit unless in edit or insert state.
  static void EditerEnreg(TKELTable& Table);
  static void EditerEnreg(TKELDataSet& DataSet);
  // Up to NbEssais attempts of Edit, Delai milliseconds apart; errors are not raised (the dataset then stays
  // in its state).
  static void EditerEnreg(TKELDataSet& DataSet, int32_t NbEssais, int32_t Delai);
  // Post in edit or insert state; a failure is written to the error report and raised. A row refused before
  // the store (a check, a required field) stays in its state with its values, for the operator to correct;
  // one the engine refused is already cancelled by the table (a change taken back, a new row removed).
  static void ValiderEnreg(TKELTable& Table);
  // ValiderEnreg for a caller that goes on with the table after a failure (a shared table, a batch that
  // skips the row): the refused row is cancelled before the error is raised, so that the next append does
  // not post it again.
  static void ValiderOuAnnulerEnreg(TKELTable& Table);
  // AjouterEnreg, the values set and ValiderOuAnnulerEnreg for a new row given by field position (from
  // Table.RangeeNeuve()), written by TKELTable::InsererRangee without the memory table where it can: false,
  // with nothing written, where it cannot (the caller then goes the dataset's way). Traced and reported as
  // those steps are.
  static bool InsererRangee(TKELTable& Table, TValeursChamps& Rangee);
  // Cancel in insert state, else Delete.
  static void SupprimerEnreg(TKELTable& Table);
  static void AllerDernierEnreg(TKELTable& Table);
  // Next until Eof, controls disabled: every row of a partial table is completed on the way.
  static void ForcerDernierEnreg(TKELTable& Table);
  // Closes the table, empties it when it has rows, opens it again.
  static void ViderTable(TKELTable& Table);

  // ---- Refreshing and reassigning ----------------------------------------------------------------------------
  // Disconnects and reconnects the database so that new tables are seen; the SQLite temporary database
  // ("DB_TEMP") is refreshed by its engine instead, its open tables kept.
  static void RafraichirDataBase(TKELDataBase& DataBase);
  // Each open dataset refreshed, each closed one opened, in order.
  static void RafraichirDataSets(const std::vector<TKELDataSet*>& Datasets);
  // For each table, its record cache dropped, then opened, reopened or refreshed (a failed refresh becomes a
  // reopening).
  static void RafraichirTables(const std::vector<TKELTable*>& Tables);
  // Closes and reopens the query, then finds again the row whose field Champ held the same text (the exact value,
  // else by partial key match), else goes to the first row.
  static void RafraichirRequete(TKELQuery& Query, const std::string& Champ);
  static void AssignerDataBase(TKELDataBase& Base, const std::vector<TKELDataSet*>& Datasets);

  // ---- Temporary tables and dates -----------------------------------------------------------------------------
  // Only names beginning exactly with "TMP_" (else EDetruireTableTemp "Nom de table temporaire incorrect "%s"
  // ! "); true when "DROP TABLE" dropped the table, false when it failed or the table was not there.
  static bool DetruireTableTemp(const std::string& NomBDD, const std::string& NomTable);
  // "DROP TABLE IF EXISTS" straight to the engine; errors are raised.
  static void DetruireTableTemp(TKELDataBase& Base, const std::string& NomTable);
  // "DATE('y-m-d')" without leading zeros (the MySQL date form).
  static std::string TDateTimeToStr(TDateTime D);
  // The date's literal for the engine of Base: the server's DATE('2024-3-1') on MySQL, the common dialect's
  // DATESERIAL(2024, 3, 1) on a file store.
  static std::string TDateTimeToStr(TKELDataBase& Base, TDateTime D);

  // ---- Table locks --------------------------------------------------------------------------------------------
  // Under the first process-wide lock: for each table in turn, waits (testing every 25 ms, without limit)
  // until it is in browse state, then takes its memory table's lock. A second caller waits behind the first.
  static void BloquerTables(const std::vector<TKELTable*>& Tables);
  // Under the second process-wide lock (so that it never waits for a pending BloquerTables): releases each
  // memory table's lock. To be called by the thread that locked them.
  static void DebloquerTables(const std::vector<TKELTable*>& Tables);

  // ---- Jet maintenance ------------------------------------------------------------------------------------
  // Releases a DAO engine and clears the holder; it returns once the engine is gone, without a fixed wait.
  static void LibererMoteur(std::unique_ptr<TMoteurDAO>& Moteur);
  // The declared size of a column of a Jet file (the length of a text column), read through a DAO engine
  // that is released afterwards in every case.
  static int32_t RecupererLongueurChamp(const std::string& CheminBase, const std::string& Table,
                                        const std::string& Champ);
};

// Splits "host:port". Without ":": Hote := Texte, Port := PortDefaut, true. Otherwise Hote := the text
// before the first ":" and the rest is read as an integer into Port: false (Port unchanged) when it is not
// one.
bool SeparerHotePort(const std::string& Texte, std::string& Hote, int32_t& Port, int32_t PortDefaut);

}  // namespace kel
