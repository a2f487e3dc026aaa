// The closing table: every window of the program that can store a row, opened on a filled dossier and left by each
// way out it has (its closing button, Escape, the title bar), each time from the same filled state, after three
// passes: untouched, a Tab walk through every focusable control, a value changed then typed back. No table of the
// dossier's bases or of the firm's changes, value for value (NULL told from '', reals to their last digit, dates
// exactly), but the writes the row names with their reasons, and no question is asked but the one the row names.
//
// The rows are kept by group, one source a group, each registering its rows, the windows it leaves out with their
// reasons and the windows still to add, marked with the issue that adds them. The scan reads the headers of the
// source tree and finds every window class (every class deriving from TFicheBDD, TKELForm, TKELFormAbstraite,
// TFicheMacro or QDialog, through the scanned headers): each is in one of the three lists of the group of its folder.
#pragma once

#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "ui/qt/demarrage/tests/FermeturesFenetres.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

namespace kel::fermetures {

// ---- The bases, value for value ----------------------------------------------------------------------------------

// A value as the comparison shows it: NULL apart from the empty text, a real to its last digit, an amount to its four
// decimals, a date to the fraction of its day, a text between double quotes.
std::string Rendu(const Variant& Valeur);

struct TTableLue {
  std::vector<std::string> Colonnes;
  // Each row's values as read, and as rendered; the rendered rows sorted (the values in the same order).
  std::vector<std::vector<Variant>> Valeurs;
  std::vector<std::vector<std::string>> Lignes;
  bool operator==(const TTableLue& Autre) const { return Colonnes == Autre.Colonnes && Lignes == Autre.Lignes; }
};
// "DB_D_REVISION.CET_PARAM": its rows.
using TContenuBases = std::map<std::string, TTableLue>;

// The bases of the dossier and of the firm the test has open, by alias.
std::vector<std::string> BasesOuvertes();
// Every row of every table of those bases, in one read.
TContenuBases LireBases();
TTableLue LireTable(const std::string& Alias, const std::string& Table);

// A table's rows written over what it holds, by statements every store takes (a table without primary key too).
void EcrireTable(const std::string& Alias, const std::string& Table, const TTableLue& Lignes);

// The rows of a table given what a window cannot show exactly: each amount or rate that is not zero to its fourth
// decimal (0.4567 added to a whole one, 0.0049 to one whose fourth decimal is 0: 5.25 becomes 5.2549), each whole real
// to its sixth (0.333333 added) and each other real whose fourth decimal is 0 to its fourth (19.6 becomes 19.6049), each
// label (a text column named "...LIB...", holding a text that is no code) at the full width of its column. The columns
// named in Garder keep their values.
void ValeursInexactes(const std::string& Alias, const std::string& Table, const std::set<std::string>& Garder = {});

// A table given one row as a dossier that used it holds it: the columns named in Valeurs with their values, the
// others in turn NULL and filled with what a window cannot show exactly (an empty text, a rate to its fourth decimal,
// a real to its sixth, false), the Booleans too; the required columns given an empty text, zero or false. The table
// is emptied first unless Ajouter.
void LigneReglages(const std::string& Alias, const std::string& Table, std::initializer_list<std::pair<const char*, Variant>> Valeurs = {},
                   bool Ajouter = false);
// The revision settings, and the dossier's row of a settings table as a dossier that used it holds it.
inline void Reglages(const std::string& Table, std::initializer_list<std::pair<const char*, Variant>> Valeurs = {}) {
  ParametresRevision();
  LigneReglages("DB_D_REVISION", Table, Valeurs);
}

// Puts back the tables of Actuel that differ from Etat, row for row, drops those Etat does not have, and brings the
// program's own copies of them (the data modules' tables, the dossier's settings) up to date. A base Etat read that
// is no longer open is left as it is. False, with the tables named in Erreur, when one of them still differs once put
// back.
bool RemettreBases(const TContenuBases& Etat, const TContenuBases& Actuel, std::string& Erreur);

// ---- The rows ----------------------------------------------------------------------------------------------------

enum class TSortie : uint8_t { Bouton = 1, Echap = 2, BarreDeTitre = 4 };
constexpr uint8_t ToutesSorties = 7;
constexpr uint8_t ParOK = static_cast<uint8_t>(TSortie::Bouton);
const char* NomSortie(TSortie S);

enum class TPassage : uint8_t { Intacte = 1, Tabulations = 2, ChangementAnnule = 4 };
constexpr uint8_t TousPassages = 7;
// The passes after which the user has left a field: its exit handler has run.
constexpr uint8_t ChampQuitte = static_cast<uint8_t>(TPassage::Tabulations) | static_cast<uint8_t>(TPassage::ChangementAnnule);
const char* NomPassage(TPassage P);

// A write the window's rules make on closing: its column ("TABLE.COLONNE", or "ALIAS.TABLE.COLONNE" for one base
// only; "TABLE.DEBUT*" for the columns whose names begin so), why, the ways out and the passes that make it (a write
// made on leaving a field: ChampQuitte), the rows it covers and, where the rules give it, the value it writes. A row
// added to the table is such a write when every column it fills is named for it; a row removed, when the write says
// so (Retrait) and names every column the row held.
struct TEcriture {
  const char* Colonne;
  const char* Raison;
  uint8_t Sorties = ToutesSorties;
  uint8_t Passages = TousPassages;
  // The rows covered, any of them: "COLONNE=valeur" (a text trimmed, a number as the comparison writes it),
  // "COLONNE=DEBUT*" for the values that begin so, "COLONNE!=..." for the others, "A=x&B=y" for both; a row changed
  // matches before and after the write. None: the table's only row, the write covering a table of one row at most (a
  // settings row).
  std::vector<std::string> Lignes = {};
  // The value the column takes, as the comparison shows it ("-1", "NULL", "\"\"", "20.333333"); null: the one the rules
  // compute.
  const char* Valeur = nullptr;
  bool Retrait = false;
};

struct TLigneFenetre {
  const char* Nom;  // the window's class
  // The caption of its closing button ("&Fermer", "&Valider", "&OK"...); null: the first of the usual captions.
  const char* Bouton;
  std::function<void()> Remplir;
  // Opens the window as the program does (modally); the table closes it.
  std::function<void()> Ouvrir;
  std::vector<TEcriture> Ecritures = {};
  // The question its rules ask on opening or closing, answered No, then Yes where its Yes is the untouched state (a
  // recompute, a save of what is shown: nothing more is written); the ways out and the passes that ask it.
  const char* Question = nullptr;
  uint8_t SortiesQuestion = ToutesSorties;
  uint8_t PassagesQuestion = TousPassages;
  // The field changed then typed back ("Parent/Enfant" for a field inside a named box); null: the first text field
  // of the Tab order the user can type into.
  const char* Champ = nullptr;
  // Done once the window is shown, before the pass (a tab chosen, a line made current).
  std::function<void(QWidget*)> Preparer = nullptr;
  // The ways out the window has (a window without closing button of its own has no Bouton).
  uint8_t Sorties = ToutesSorties;
  // The tables the filling wrote given what the window cannot show exactly (ValeursInexactes), the dossier's
  // reference tables (chart, journals, entries, settings) aside; false where the row's figures are its point.
  bool Inexactes = true;
  // The columns ("TABLE.COLONNE", "TABLE.DEBUT*") the filling keeps as they are: figures that must agree with the
  // firm's or with another table for the window to show what a dossier would.
  std::vector<const char*> Exactes = {};
  // A window the command shows without waiting for it (a ledger among several): found among the top-level windows
  // once Ouvrir returns; Apres, when set, runs after each of its passes.
  bool NonModale = false;
  std::function<void()> Apres = nullptr;
  // Why the question's Yes is a command the table does not give (a generation, a recovery, an initialisation of typed
  // amounts): its Yes is not passed.
  const char* OuiCommande = nullptr;
  // The writes its rules make on a Yes beside those of the row.
  std::vector<TEcriture> EcrituresOui = {};
};

// The writes given the rows they cover, those that name none.
inline std::vector<TEcriture> SurLignes(const std::vector<std::string>& Lignes, std::vector<TEcriture> Ecritures) {
  for (TEcriture& e : Ecritures)
    if (e.Lignes.empty()) e.Lignes = Lignes;
  return Ecritures;
}

// A row whose question's Yes is a command: why its Yes is not passed.
inline TLigneFenetre QuestionCommande(TLigneFenetre Ligne, const char* Pourquoi) {
  Ligne.OuiCommande = Pourquoi;
  return Ligne;
}

// The tables of a content that the filling wrote, in every base: those the window shows, its own rows and the
// reference tables it reads (chart, journals, VAT codes, settings), but the entries and the balance, whose figures
// must agree with one another.
std::vector<std::string> TablesDeLaFenetre(const TContenuBases& Avant, const TContenuBases& Apres);

// A window class the table does not open: why (it stores nothing: it only prints, chooses or shows; it is a base
// class...).
struct TClasseEcartee {
  const char* Classe;
  const char* Raison;
};

struct TGroupeFenetres {
  const char* Nom;    // "R7"
  const char* Issue;  // "issue 229": the issue that adds the windows still to add
  // The folders of the source tree whose windows belong to the group ("yearend/loans", "accounting/qt"...); a
  // folder's windows go to the group of the longest folder that holds its header.
  std::vector<const char*> Dossiers;
  std::vector<TLigneFenetre> Lignes = {};
  std::vector<TClasseEcartee> Ecartees = {};
  std::vector<const char*> AAjouter = {};
};

// Registers a group (once, by its source's static initialisation); returns true.
bool EnregistrerGroupe(std::function<TGroupeFenetres()> Groupe);
const std::vector<TGroupeFenetres>& Groupes();

// ---- The scan ----------------------------------------------------------------------------------------------------

struct TClasseTrouvee {
  std::string Nom;
  std::string Entete;  // the header, from the source tree's root
};
// Every window class the headers under Racine declare (test folders and build folders left aside).
std::vector<TClasseTrouvee> ScannerFenetres(const std::string& Racine);
// The classes declared in a header's text with their bases ("class A : public B, C<D> {"); forward declarations,
// comments and texts left aside.
std::vector<std::pair<std::string, std::vector<std::string>>> ClassesDeclarees(const std::string& Texte);
// The group of a header by its folder; null when none holds it.
const TGroupeFenetres* GroupeDe(const std::string& Entete);

// ---- Running a row -----------------------------------------------------------------------------------------------

// What one row gave: each fault found, named by window, way out, pass and table.column.
struct TResultatLigne {
  std::vector<std::string> Fautes;
};

// Fills the row's dossier once, then for each of its ways out and each pass opens the window from that same state,
// does the pass, leaves it, and compares every base with the state as filled; the row's question answered No, then,
// unless its Yes is a command, Yes.
TResultatLigne ExecuterLigne(const TLigneFenetre& Ligne, test::TOperateurReponses& Reponses);

// The Tab walk: every focusable control of the window in its Tab order, the cells of a grid that Tab goes through,
// until the focus comes back to where it started; then each other page of its tabbed boxes, its tab clicked. The
// window is made active first and the focus is where it must be at each step (waited for, with a bound): false, with
// the step named in Erreur, when the walk could not be made so.
bool ParcourirTabulations(QWidget* Fenetre, std::string& Erreur);
// The window active, waited for with a bound (activated again while it is not); false when it did not become so.
bool RendreActive(QWidget* Fenetre);
// The row's field (or the first text field the user can type into) changed, then typed back and left; false when the
// window has no such field (Nom empty) or the focus could not be given to it (Nom names it).
bool ChangerPuisRetaper(QWidget* Fenetre, const char* Champ, std::string& Nom);

// A value a row's write changed: its table, its column, the row before (null: the row added) and after (null: the row
// removed), in the table's columns as the comparison shows them, and the rows the table held before and after, the
// most of both.
struct TCellule {
  const std::string& Alias;
  const std::string& Table;
  const std::string& Colonne;
  const std::vector<std::string>& Colonnes;
  const std::vector<std::string>* Avant;
  const std::vector<std::string>* Apres;
  size_t LignesTable;
};
// Whether the row's writes name that value, for that way out and that pass.
bool EcritureNommee(const std::vector<TEcriture>& Ecritures, TSortie S, TPassage P, const TCellule& C);

// The differences between two contents, each "ALIAS.TABLE.COLONNE : avant -> après" or "ALIAS.TABLE : ligne
// ajoutée (...)"; a value the predicate excuses is not a difference.
std::vector<std::string> Differences(const TContenuBases& Avant, const TContenuBases& Apres,
                                     const std::function<bool(const TCellule& Cellule)>& Excusee);

}  // namespace kel::fermetures
