// TKELMoteurSQLite: the engine of the databases kept in SQLite files (locations ending in ".DB" in an
// existing folder). It implements the abstract engine on Debian's libsqlite3 through the access components
// of TLiteConnection.h: one connection per engine, one shared statement for the engine's own statements
// (guarded by the engine lock), and statement objects of their own for reading rows into datasets.
//
// Statements arrive in the common Jet dialect and are rewritten by the engine's two pipelines
// (AdapterRequete for callers' statements, AdapterRequeteGeneree for the layer's own and for every SELECT
// before it is read). Every rule leaves the inside of literals alone. Before a statement reaches SQLite,
// the storage step (AdapterStockage) turns its double-quoted literals into single-quoted ones and its
// date-time literals into the one stored form, so that a value can neither be read as a column name nor be
// stored in three spellings. Values reach SQLite as bound parameters or as literals made by the literal
// helpers; no stored text can change what a statement does. A row a dataset posts is inserted through a
// template built from its fields with the values bound (the literals' own values, so the row stored is the
// one the statement's text would store), a one-row read by key goes to a statement object without a dataset.
//
// Statements auto-commit outside the store transaction's levels (TKELDAL::DebutTransactionEcriture): the
// transaction of the connection, and savepoints inside it. A write block is such a level (when the engine
// keeps its connection): ended, it commits (or joins the level around it); cancelled, it is undone. The
// engine's own two-step change (a table re-created for its primary key) runs in a level of its own. Closing
// the connection undoes the levels left open.
// The auto-increment value of a new row is the connection's own last-insert id, never a MAX() of the column.
// Structure changes (tables created, altered, dropped) are noted and re-read from the SQLite catalogue into
// the database's structure tables by Rafraichir.
//
// An engine serves one database object, which a worker of its owner may write through at the same time (the
// revision marks' pass): the shared statement, the kept texts of the reads and the connection are locked.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/KELDALOutils.h"
#include "data/TKELDAL.h"
#include "data/engines/TKELMoteurFichier.h"
#include "data/engines/TLiteConnection.h"
#include "data/engines/TextesAdaptes.h"

namespace kel {

class TField;
struct TFieldDef;
class TReferenceSQLite;

// The folder of the SQLite library, set once at start-up. Linux loads the system's libsqlite3: the folder
// is kept for the callers that set it and not used.
extern std::string RepertoireDLLSQLite;

class TKELMoteurSQLite : public TKELMoteurFichier {
public:
  TKELMoteurSQLite();
  ~TKELMoteurSQLite() override;

  // ---- Properties --------------------------------------------------------------------------------------
  // Closes the connection (not reopened) and points it at the new file.
  void SetSource(const std::string& Valeur);
  const std::string& NomBaseDeDonnees() const { return FNomBaseDeDonnees; }
  void SetNomBaseDeDonnees(const std::string& Valeur) { FNomBaseDeDonnees = Valeur; }

  // ---- The abstract engine -----------------------------------------------------------------------------
#include "data/TKELDALOperations.h"
  // ObtenirDataSetReference: the engine keeps the reference statement of each dataset until it asks again or
  // the engine goes.
  void AdapterRequeteGeneree(std::string& Requete) override;
  bool AdaptationSansEtat() const override { return true; }
  std::string NomMoteur() const override { return "SQLite"; }
  void Rafraichir() override;
  int32_t NbEnregFindKey(TKELDataSet& Table) override;
#include "data/engines/TKELMoteurFichierOperations.h"
  // LireEnregistrement: a statement object of the connection (a pooled one when the text was read before),
  // the text rewritten as a query's opening rewrites it; false for any other statement.

  // ---- Own operations -----------------------------------------------------------------------------------
  // The connection, created (not connected) when there is none.
  TLiteConnection& ObtenirConnexion();
  // A new statement object on the connection holding every row of Requete (through AdapterRequeteGeneree
  // when Adapter); with CreerChamps the dataset receives one field per result column. Owned by the caller.
  std::unique_ptr<TLiteQuery> CreerSQLiteAlimentation(TKELDataSet& DataSet, const std::string& Requete, bool Adapter,
                                                      bool CreerChamps);
  // What CreerSQLiteAlimentation and the Jet engine's reading share: a new statement object on the connection
  // over Texte (already in stored form), opened, its opening time traced under Trace when the trace is on;
  // with CreerChamps the dataset receives from BaseChamps one field per result column ("Aucune base de
  // données pour créer les champs ..." when BaseChamps is null).
  static std::unique_ptr<TLiteQuery> OuvrirAlimentation(TLiteConnection& Connexion, const std::string& Texte,
                                                        const std::string& Trace, TKELDataSet& DataSet,
                                                        TKELDataBase* BaseChamps, bool CreerChamps);
  // Appends the rows of the statement object, from its current row, to the dataset (columns matched by
  // name); nothing when either is missing. Uses no engine state: the Jet engine copies its rows with it.
  static void CopierEnregistrements(TLiteQuery* Query, TKELDataSet* DataSet);
  // The reference table of partial loading, shared with the Jet engine: a memory table over one SELECT
  // (its text already in stored form) whose parameters are set by name, then run on a connection.
  static std::unique_ptr<TMemTable> CreerReference(const std::string& Requete);
  static void DefinirParametresReference(TMemTable& Reference,
                                         const std::vector<std::pair<std::string, Variant>>& Parametres);
  static void RemplirReference(TMemTable& Reference, TLiteConnection& Connexion);
  // The kind of the result column behind a field of a reference table.
  static TFieldType TypeColonneReference(const TMemTable& Reference, int32_t Index);
  // A key value of RecupererEnregistrements as the store compares it (shared with the Jet engine): Booleans
  // 1/0 ("VRAI" is 1), dates and numbers that read as such, else the text.
  static Variant ValeurCleReference(const TField* Champ, const std::string& Texte);
  // The value of a result column for a dataset field, trailing blanks of texts removed by the layer's rule
  // (shared with the Jet engine).
  static Variant ValeurSansBlancsFinaux(TKELDataSet& DataSet, int32_t NoChamp, TFieldType TypeSource, Variant Valeur);
  // The same rule for a field of no dataset's own choosing: every blank kept when GarderBlancs.
  static Variant ValeurSansBlancsFinaux(const TField& Champ, TFieldType TypeSource, Variant Valeur,
                                        bool GarderBlancs = false);
  // The column's value in the row the connection inserted last (its last-insert id); 0 when no row was
  // inserted.
  int32_t ObtenirDernierAutoInc(const std::string& Champ, const std::string& Table);

  // ---- Statement rewriting (each rule changes its statement in place) ------------------------------------
  static void AdapterCreation(std::string& Requete);
  static void AdapterDates(std::string& Requete);
  static void RemplacerMid(std::string& Requete);
  static void RemplacerConcatenation(std::string& Requete);
  static void RetirerEtoileDelete(std::string& Requete);
  static void AdapterDropIndex(std::string& Requete);
  static void RemplacerBooleens(std::string& Requete);
  static void RemplacerTypeColonne(std::string& Requete, const std::string& AncienType, const std::string& NouveauType);
  // The storage step applied to every SELECT, INSERT, UPDATE and DELETE before SQLite receives it:
  // "..." literals become '...' ("" inside becomes ", ' becomes ''), and a literal that is exactly a
  // date-time written "dd-mm-yyyy hh:nn:ss" or "dd/mm/yyyy hh:nn:ss" is written "yyyy-mm-dd hh:nn:ss".
  static void AdapterStockage(std::string& Requete);
  // The table a DROP TABLE statement names (brackets, quotes and IF EXISTS removed); empty when none.
  static std::string TableNommeeParDrop(const std::string& Requete);
  // What the rewriting, the storage step and the templating of the connection make of one value literal of
  // the layer's own INSERT (a ValeurChamp result standing between commas of its VALUES list): appends to
  // Gabarit its part of the template ("?", "-?", "DATETIME(?)" or "NULL") and to Litteraux the values it
  // binds. Only plain forms are taken: null, TRUE/FALSE, decimal numbers without exponent, double-quoted
  // texts without backslash or line break, DATETIME('...'). False for any other literal: the statement then
  // goes the text way, so a value whose rewriting this does not know is never bound otherwise.
  static bool LitteralInsertLie(const std::string& Litteral, std::string& Gabarit,
                                std::vector<TLiteConnection::TLitteral>& Litteraux);
  // LitteralInsertLie's two plain forms apart: a number's digits (optional "-", digits, at most one "." with
  // digits on both sides; an integer of at most 18 digits), and a text's content as its literal holds it
  // (quotes no longer doubled; false with a backslash or a line break).
  static bool NombreLie(std::string_view Litteral, std::string& Gabarit,
                        std::vector<TLiteConnection::TLitteral>& Litteraux);
  static bool TexteLie(std::string_view Contenu, std::string& Gabarit,
                       std::vector<TLiteConnection::TLitteral>& Litteraux);
  // A text column's value, as TexteLie binds a text but never in a date form: the column keeps its text.
  static bool TexteDeColonneLie(std::string_view Contenu, std::string& Gabarit,
                                std::vector<TLiteConnection::TLitteral>& Litteraux);
  // NombreLie's reading of the digits: the sign apart, the value bound (an integer, or a real read from the
  // digits Valeur's text points at, within Litteral); false where NombreLie refuses them.
  static bool NombreLu(std::string_view Litteral, bool& Negatif, TLiteConnection::TValeurLiee& Valeur);
  // TexteLie's rules of a text: false where it refuses it; Date gets its stored date-time form, or is emptied
  // when the text is bound as it stands.
  static bool TexteLu(std::string_view Contenu, std::string& Date);
  // One literal's part of a template, as LitteralInsertLie (the SQLite engine's or the Jet engine's).
  using TLierLitteral = bool (*)(const std::string& Litteral, std::string& Gabarit,
                                 std::vector<TLiteConnection::TLitteral>& Litteraux);
  // The parts of the common dialect's date literal "DATESERIAL(y, m, d)" (blanks around the numbers, at most
  // four digits each); false for any other text, an expression within it included.
  static bool DateSerialLue(std::string_view Litteral, int& Annee, int& Mois, int& Jour);
  // What both engines' date rule makes of DATESERIAL(y, m, d) for a day other than Jet's zero day, y, m and d
  // being such a literal's parts: the DATETIME of its midnight, "DATETIME(?)" with its text bound as TexteLie
  // binds "yyyy-mm-dd 00:00:00" (each part on its width at least).
  static void MinuitLie(int Annee, int Mois, int Jour, std::string& Gabarit,
                        std::vector<TLiteConnection::TLitteral>& Litteraux);
  // LitteralInsertLie for the literals of a statement the callers write (ExecuterSQLInsert): the same forms,
  // and the date literal DATESERIAL(y, m, d) as the date rule rewrites it.
  static bool LitteralTexteLie(const std::string& Litteral, std::string& Gabarit,
                               std::vector<TLiteConnection::TLitteral>& Litteraux);
  // The template of a statement "INSERT INTO T (C1,...) VALUES (L1,...)" of the common dialect, on one line,
  // whose table and columns are plain names (bare or bracketed, no word the rewriting rules read) and whose
  // values each are a literal Lier takes, with the values it binds: what the text way runs, since its rewriting,
  // storage step and templating leave such names as they are and make of each such literal what Lier makes
  // of it. False for any other statement, which then goes the text way.
  static bool GabaritInsertTexte(const std::string& Requete, TLierLitteral Lier, std::string& Gabarit,
                                 std::vector<TLiteConnection::TLitteral>& Litteraux);
  // GabaritInsertTexte's template and values for that statement given by its parts: the same names taken
  // (plain, none a word the rewriting rules read), the same parts of each literal.
  static bool GabaritInsertParties(const std::string& Table, const std::vector<const char*>& Colonnes,
                                   const std::vector<std::string>& Valeurs, TLierLitteral Lier, std::string& Gabarit,
                                   std::vector<TLiteConnection::TLitteral>& Litteraux);
  // The same with each value given as the TKELDAL::TValeurInsertion of its literal (ValeurInsertLiee); a
  // literal given as such is taken only without blanks around it.
  static bool GabaritInsertValeurs(const std::string& Table, const std::vector<const char*>& Colonnes,
                                   const std::vector<TKELDAL::TValeurInsertion>& Valeurs, TLierLitteral Lier,
                                   std::string& Gabarit, std::vector<TLiteConnection::TLitteral>& Litteraux);
  // The table of such a template ("INSERT INTO [T] ...").
  static std::string TableDuGabaritInsert(const std::string& Gabarit);
  // What Lier makes of the literal a value of TKELDAL::ValeursInsertion stands for, without that text: the
  // same part of the template and the same values bound, false where Lier refuses the literal.
  static bool ValeurInsertLiee(const TKELDAL::TValeurInsertion& Valeur, TLierLitteral Lier, std::string& Gabarit,
                               std::vector<TLiteConnection::TLitteral>& Litteraux);
  // The template "INSERT INTO [T] (C1,...) VALUES (?,...)" of the dataset's row on Moteur, each literal of
  // its VALUES list taken by Lier, and the values it binds. False when the dataset is a query that is not
  // live (its statements go through the callers' rewriting), has no column, or a literal is one Lier refuses.
  // A row given by ValeurChamps is taken through TKELDAL::ValeursInsertion (ValeurInsertLiee): the same
  // template and values without each literal's text.
  static bool GabaritInsert(TKELDAL& Moteur, TKELDataSet& DataSet, const TValeursChamps* ValeurChamps,
                            TLierLitteral Lier, std::string& Gabarit,
                            std::vector<TLiteConnection::TLitteral>& Litteraux);
  // GabaritInsert's template and values for a row given by ValeurChamps, kept beside the dataset's plan from
  // row to row (TKELDAL::TLigneInsertion's Liaison): the template of each shape of row met (which column is
  // "NULL", "-?", "DATETIME(?)" or "?") with the statement the connection keeps for it, and the row's values
  // read in place (its texts in ValeurChamps, its literals' values in what Lier made of each column's last one).
  struct TInsertionLiee : TKELDAL::TLiaisonInsertion {
    struct TForme {
      std::string Parties;  // a letter a column: N, -, D or ?
      std::string Gabarit;
      TLiteConnection::TGabaritGarde Garde;
    };
    struct TLitteralLu {
      std::string Litteral;
      char Partie = 0;  // 0: a literal Lier does not take in one of those parts
      TLiteConnection::TLitteral Valeur;
    };
    TLierLitteral Lier = nullptr;
    std::string Debut;  // "INSERT INTO [T] (C1,...) VALUES ("
    std::vector<TForme> Formes;          // the latest made first
    std::vector<TLitteralLu> Litteraux;  // a column's last literal
    std::string Parties;
    std::vector<TLiteConnection::TValeurLiee> Valeurs;
    size_t Forme = 0;  // the row's, in Formes
  };
  // The row's template and values, valid until the next row of an engine's dataset, as long as ValeurChamps stays
  // as it is; null wherever GabaritInsert would not give them so (the caller then takes GabaritInsert's way).
  static TInsertionLiee* InsertionLiee(TKELDAL& Moteur, TKELDataSet& DataSet, const TValeursChamps& ValeurChamps,
                                       TLierLitteral Lier);

  // ---- Tables and structure ------------------------------------------------------------------------------
  void MarquerTableModifiee(TKELDataSet& DataSet);
  void RelireStructureTable(const std::string& Table);
  void RelireIndexTable(const std::string& Table);
  // ---- Shared with the Jet engine, whose files are stored by SQLite too ----
  // Whether the connection's catalogue holds the table (letter case ignored).
  static bool TableDansCatalogue(TLiteConnection& Connexion, const std::string& Table);
  // The table's columns read back from the catalogue into the database's structure tables, in place of the
  // former ones. The auto-increment column is the table's one key column when it is declared INTEGER (the
  // rowid, which SQLite numbers), and with AutoIncDeclare also a column declared AUTOINCREMENT.
  static void RelireColonnesTable(TLiteConnection& Connexion, TKELDataBase& Destination, const std::string& Table,
                                  bool AutoIncDeclare);
  // The refresh's walk over the changed tables: Relire reads each one back before it leaves the list; then
  // the database (Destination, when there is one) learns that its structure is current and closes the datasets
  // of the tables whose columns or keys changed.
  static void RelireTablesModifiees(dal::TListeTriee& Liste, TKELDataBase* Destination,
                                    const std::function<void(const std::string&)>& Relire);
  static std::string TypeColonneChamp(const TField& Champ);
  static std::string TypeColonneDefinition(const TFieldDef& Definition);

  // What the index rules make of a statement beginning "CREATE INDEX" or "CREATE UNIQUE INDEX": the text
  // to run and, for a primary key (WITH PRIMARY), the table that is re-created.
  struct TTexteIndex {
    std::string Texte;
    std::string TableRecreee;
  };
  TTexteIndex AppliquerReglesIndex(const std::string& Requete);

private:
  using TVerrou = std::unique_lock<std::recursive_mutex>;

  // A SELECT (LireEnregistrement's rewriting) on a statement object of the connection that Lecture reads,
  // under the engine's lock; false, with nothing read, for any other statement.
  bool Lire(const std::string& Requete, const std::function<void(TLiteQuery&)>& Lecture);

  // The shared statement, created when needed, with the engine lock taken into Verrou.
  TLiteQuery& ObtenirRequete(TVerrou& Verrou);
  // Runs the shared statement's text (no rows) and gives the lock back, also on failure.
  void ExecuterRequete(TVerrou& Verrou);
  void LibererRequete();
  // Ajouter without a statement text: the template of the INSERT is built from the dataset's fields and
  // their literals bound (LitteralInsertLie), which stores what the text way stores. False, with nothing
  // written, when a literal or the dataset is not one the template way takes, or the template does not prepare.
  bool AjouterParGabarit(TKELDataSet& DataSet, const TValeursChamps* ValeurChamps);
  // InsererSansDataSet's run of a template made of its statement.
  bool InsererGabarit(const std::string& Gabarit, const std::vector<TLiteConnection::TLitteral>& Litteraux,
                      bool RenvoyerAutoInc, std::string& Table, int32_t& AutoInc);
  // After an INSERT: the dataset's auto-increment field gets the new row's number (unless the row gave it).
  void NoterAutoIncInsere(TKELDataSet& DataSet);
  // Drops a table named in a statement or by a dataset (a missing table is not an error).
  void DetruireTableNommee(const std::string& Table);
  bool TableExiste(const std::string& Table);
  // Whether the column is the table's rowid (its one INTEGER key column), whose value is then the
  // connection's last-insert id itself; remembered per table until the structure changes.
  bool ColonneRowid(const std::string& Champ, const std::string& Table);

  bool OuvrirNiveauTransaction(size_t Niveau) override;
  void ValiderNiveauTransaction(size_t Niveau) override;
  void AnnulerNiveauTransaction(size_t Niveau) override;

  // The connection's level of each level of the engine.
  std::vector<size_t> FNiveauxConnexion;
  std::unique_ptr<TLiteConnection> FLiteConnection;
  std::unique_ptr<TLiteQuery> FLiteQuery;
  std::string FNomBaseDeDonnees;
  bool Createur = false;
  std::recursive_mutex SCTransactionSQLiteEnCours;
  std::vector<std::pair<TKELDataSet*, std::unique_ptr<TReferenceSQLite>>> FReferences;
  std::vector<std::pair<std::string, bool>> FColonnesRowid;
  // The last rowid inserted into each table by the connections this engine closed since its file was set: a
  // number asked after the closing that follows a statement (ConserverConnexion false) is the row's own.
  std::vector<std::pair<std::string, int64_t>> FIdsInseresFermes;
  int64_t DernierIdInsere(const std::string& Table);
  // The SELECTs read into datasets, rewritten and in stored form, by their text as received (the rewriting
  // depends on the text alone); emptied when full.
  TTextesAdaptes FSelectsAdaptes{256};
  // The same for the one-row reads, from the caller's text through both pipelines.
  TTextesAdaptes FLecturesAdaptees{256};
  // The storage step's text of the reference SELECT of a table in partial loading, by its text.
  TTextesAdaptes FReferencesStockees{64};
};

}  // namespace kel
