// The list of stored entries under a hand-entry screen, without windows: the statement of the list (its WHERE
// line, its origin and verification filters, its sort), the search that narrows a copy of it by one condition,
// the selection of listed entries, and the verification mark written on the selected entries.
//
// The statement keeps a fixed line structure that the search relies on: line 1 is the WHERE line and the ORDER
// BY is the last line. Its parameters are :JNL (journal), :A (year) and :M (month). The origin and verification
// clauses are shared by every screen that lists entries (the standard entry form, the grid entry). Main thread
// only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "ui/Couleurs.h"

namespace kel {

// Where an entry comes from (ECR_STATUT, with the "@JAFO" reference and the web date as markers).
enum TOrigineEcr : uint8_t {
  toeToutes,
  toeSaisie,
  toePaniere,
  toeIPraxova,
  toeReleve,
  toeJAFO,
  toeQuib,
  toeImport,
  toeRobot,
  toeAPI
};
// What the filters on the origin show for each origin, in its order.
inline constexpr const char* LibellesOrigineEcr[toeAPI + 1] = {"Toutes",
                                                               "Saisies",
                                                               "Saisies depuis la panière",
                                                               "Saisies depuis i-Praxova (i-Capto, i-Volta, Vantelo)",
                                                               "Transférées depuis un relevé bancaire",
                                                               "Importées depuis JAFO",
                                                               "Importées depuis Praxova",
                                                               "Importées",
                                                               "Assistant virtuel",
                                                               "Importées depuis l'API"};
// A set of origins: bit n for the origin of ordinal n.
using TListeOrigineEcr = uint16_t;
inline constexpr TListeOrigineEcr OrigineDans(TOrigineEcr Origine) { return TListeOrigineEcr(1u << Origine); }
// Verified entries (ECR_VERIF "O"), unverified ones, or all.
enum TFiltreEcr : uint8_t { tfeToutes, tfeVerifier, tfeNonVerifier };

// The clause an origin adds to the WHERE part (empty for toeToutes and toeAPI).
std::string ClauseOrigineEcr(TOrigineEcr Origine);
// The clause a verification filter adds (empty for tfeToutes).
std::string ClauseFiltreEcr(TFiltreEcr Filtre);

// The date the list sorts on: the line's real date in a piece journal (JNL_TYPE beginning with "P"), the first
// of the month otherwise (a slip journal's days do not order its entries).
std::string ExpressionDateTri(const std::string& JnlType);
// The ORDER BY line of a sort column (0 to 14; any other sorts like column 1) and direction (">" ascending).
std::string LigneTriListeEcritures(int32_t Colonne, const std::string& Sens, const std::string& JnlType);

struct TOptionsListeEcritures {
  std::string JnlType;            // the journal's JNL_TYPE
  int32_t Annee = 0, Mois = 0;    // the chosen period (0: none)
  bool MoisEnCours = false;       // only the period's month, not everything up to its end
  TOrigineEcr Origine = toeToutes;
  TFiltreEcr Verification = tfeToutes;
  int32_t EcrCodeExclu = -1;      // an entry left out (the one being keyed), -1 none
  int32_t ColonneTri = 1;
  std::string Sens = ">";
};
// The list's statement, line by line.
std::vector<std::string> LignesSQLListeEcritures(const TOptionsListeEcritures& Options);

// ---- Search ----------------------------------------------------------------------------------------------------
enum TTypeRechercheEcr : uint8_t { treDate, trePiece, treFacture, treCompte, treLibelle, treSomme };
// The condition a search adds to the WHERE line, empty when the text gives nothing to search (a text that is not
// a date, an amount that does not convert). A date without a year takes AnneeCourante. Texts are matched as the
// beginning of the column, the typed text written as a literal.
std::string ConditionRechercheEcr(TTypeRechercheEcr Type, const std::string& Texte, bool MultiDevise,
                                  int32_t AnneeCourante);
// The search's statement: a copy of the list's with the condition appended to its WHERE line. An account search
// for "*" in a piece journal of purchases (nature 1) or sales (2) lists the counterpart side's accounts first.
std::vector<std::string> LignesSQLRechercheEcr(const std::vector<std::string>& LignesListe,
                                               const std::string& Condition, TTypeRechercheEcr Type,
                                               const std::string& Texte, bool JournalPiece, int32_t NatureJnl);

// ---- Sort titles -------------------------------------------------------------------------------------------------
// A title without its sort mark (what follows a ">" or a "<").
std::string TitreSansTri(const std::string& Titre);
// The direction after a click on a title: ascending on a new column, turned over on the sort column.
std::string SensApresClicTitre(int32_t Colonne, int32_t ColonneTri, const std::string& SensTri);
// Only the columns 0 to 13 sort.
inline bool ColonneTriable(int32_t Colonne) { return Colonne >= 0 && Colonne <= 13; }

// ---- Drawing ------------------------------------------------------------------------------------------------------
// What a row of the list holds for its drawing.
struct TLigneListeEcr {
  int32_t EcrCode = 0;
  int32_t Annee = 0, Mois = 0, Jour = 0;
  std::string CptCode, Let, Regl, Mon, Verif, ColBloque;
  std::string NoteLigne, NoteEcriture;  // the memos as stored
  std::string EcrGed, LeGed, LeUrl, EcrUrl;
  bool LetP1 = false, LetPartiel = false, Ext = false;
  TDateTime Ivolta = 0, DateVal = 0;
};
// The list's state a cell's drawing depends on.
struct TEtatListeEcr {
  const std::vector<int32_t>* Selection = nullptr;
  bool Focus = false;           // the grid has the focus
  int32_t NumEcr = -1;          // the form's entry state (a code: the entry open for correction)
  int32_t NatureJnl = 0;
  TDateTime FinExercice = 0;
  TDateTime BlocageEntreprise = 0;  // 0: no company lock
  std::string JnlType;              // JNL_TYPE: which of the entry's and the line's document links counts
  bool UrlPiece = false;            // PAR_URL_PIECE: a web link marks the line's document
};
// The images of the list's marks.
constexpr int32_t ImageListeOK = 6;
constexpr int32_t ImageListeGED = 7;
constexpr int32_t ImageListePlanComptable = 14;
// A cell as it is drawn: its text, background and font colours, and for the mark columns whether the mark shows.
struct TRenduCelluleEcr {
  std::string Texte;
  TColor Fond = clWindow;
  TColor Police = clWindowText;
  bool Marque = false;
  int32_t Image = -1;  // the mark's image (ImageListe...) when Marque
};
// A row's document link: in a slip journal (JNL_TYPE "B...") the line's, else the entry's; in a piece journal
// (JNL_TYPE "P...") the entry's, else the line's; none without a journal type.
std::string LienGEDLigneListe(const std::string& JnlType, const std::string& LeGed, const std::string& EcrGed);
// Colonne is the list's column (0 to 18); amounts and rates are the caller's to format. The document mark (18):
// the store's image for a store link, the chart's for a bank-statement reference or, with PAR_URL_PIECE, a web
// link of the line or the entry.
TRenduCelluleEcr RenduCelluleListe(int32_t Colonne, const TLigneListeEcr& Ligne, const TEtatListeEcr& Etat);

// The lines drawn over a cell once its content is: the white cursor frame around the row under the list's cursor
// (top and bottom edges on every cell, the left edge on the first column shown, the right edge on the last), and
// a black separator along the top of each entry's first line (LE_ORDRE 0) where the sort keeps an entry's lines
// together: by date or title in a piece journal (sort columns 0 and 13, JNL_TYPE beginning with "P"), and by
// date, piece or credit (1, 2, 11) in every journal. The separator is drawn after the frame.
struct TTraitsCelluleEcr {
  bool CadreHaut = false, CadreBas = false, CadreGauche = false, CadreDroit = false;
  bool Separateur = false;
};
TTraitsCelluleEcr TraitsCelluleListe(int32_t Colonne, int32_t PremiereColonne, int32_t DerniereColonne,
                                     bool LigneCurseur, int32_t LeOrdre, int32_t ColonneTri, const std::string& JnlType);

// ---- Selection ----------------------------------------------------------------------------------------------------
// Vider empties it first; a negative code adds nothing; a code already there is removed only with Basculer and
// while the selection holds more than one code (the last entry selected stays).
void SelectionnerEcritureListe(std::vector<int32_t>& Selection, int32_t Code, bool Vider, bool Basculer);

// A row's note: the line's, else (blank) the entry's, each memo normalised and trimmed; empty when none.
std::string NoteListeEcritures(const std::string& NoteLigne, const std::string& NoteEcriture);
// The list's hint for the row under the cursor: the line's note, else the entry's, else what the list shows.
std::string BulleListeEcritures(const std::string& NoteLigne, const std::string& NoteEcriture);

// ---- Verification mark -----------------------------------------------------------------------------------------------
// "O" unless the entry under the cursor is already marked "O", then empty: one value for every selected entry.
std::string ValeurMarqueVerification(const std::string& VerifCourante);
// The value written to every selected entry, in order, in one write block of the dossier's accounting database,
// closed on every path; a failing statement raises its error after the block is closed.
void MarquerVerificationEcritures(const std::vector<int32_t>& Selection, const std::string& Valeur);
// The menu caption for a selection of NbSelection entries, the cursor's entry marked or not.
std::string LibelleMarqueVerification(size_t NbSelection, bool CouranteVerifiee);

}  // namespace kel
