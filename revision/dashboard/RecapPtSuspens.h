// The data of the points-in-suspense recap: the review notes of the accounts in the dossier's BALANCE, account
// notes (NOTES_COMPTE, NC_TYP 0) and computed notes (NOTES_CAL_COMPTE, their amount evaluated from their
// formula), the filters of the list, its rows (computed notes, their total, then account notes, account by
// account), and the changes a reviewer makes in it (finished, status, category), each stamped with the
// connected collaborator and today's date. Texts from the user reach SQL as Jet literals. Main thread, dossier
// and commons open.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

enum TExerciceRecap { erN = 0, erNP1 = 1, erNEtNP1 = 2, erNM1 = 3 };
enum TStatutRecap { srTous = 0, srSuspens = 1, srPermanente = 2 };
enum TTermineesRecap { trTous = 0, trTerminees = 1, trNonTerminees = 2 };

// One note as the recap holds it.
struct TNoteRecap {
  std::string Compte, Cycle, Texte;
  int Statut = 0;  // 1 point in suspense, 2 permanent, 0 neither
  std::string Col;  // "???" when blank
  TDateTime Date = 0;  // the modification date when set, else the note's date
  int Type = 2;  // 0 computed note, 2 account note
  bool Reg = false, Sus = false, Per = false;
  std::string Montant;  // the computed amount as formatted text, or "#CALCUL"; empty for an account note
  std::optional<double> Valeur;  // the computed amount; none for an account note or a failed formula
  std::string NP1, NM1;  // "NP1" for a note of N+1, "NM1" for N-1
  int32_t Code = 0;
  std::string Cat;  // "-" when blank
  std::string Formule;
};

struct TFiltreRecap {
  TExerciceRecap Exercice = erNEtNP1;
  TStatutRecap Statut = srTous;
  TTermineesRecap Terminees = trTous;
  std::string Compte;
  // ";"-separated codes, as the choosers write them; empty for all.
  std::string Cycles, Categories, Collaborateurs;
  bool Debut = false, Fin = false;
  TDateTime DateDebut = 0, DateFin = 0;
};

// The NOTES_COMPTE rows with NC_SUS plus the NOTES_CAL_COMPTE rows with NCC_SUS, every exercise.
int CompterNotesEnSuspens();

// The value of a computed note's formula: numbers and the evaluator's language; a token beginning with "N°" is
// valued by the same formula again (so such a formula never ends: beyond 128 nested tokens "Recursivité infinie
// !"), any other unknown token fails with "Commande "<token>" inconnue !". Raises on failure.
double EvaluerFormuleNote(const std::string& Formule);

// The notes of the exercise choice (and of the account typed, when not empty), computed notes evaluated, sorted
// by account then computed notes first.
std::vector<TNoteRecap> ChargerNotesRecap(TExerciceRecap Exercice, const std::string& Compte);

// The list's filter on one loaded note.
bool NoteRetenue(const TNoteRecap& Note, const TFiltreRecap& Filtre);

// One row of the list.
struct TLigneRecap {
  bool Total = false;
  int Note = -1;  // index in the notes, -1 for a total row
  std::string Cycle, Compte;  // shown on the first row of an account only
  std::string TotalTexte;  // a total row's amount: the sum as an amount, or "#CALCUL"
  // The hidden values: the account and type a row carries ("0" computed, "2" account note); a total row that
  // closes an account carries that account and "0", one between its computed and account notes neither.
  std::string CompteCache, TypeCache;
};
// The rows of the retained notes: per account its computed notes, a total row, then its account notes. The
// total is "#CALCUL" as soon as one of the account's computed notes failed.
std::vector<TLigneRecap> LignesRecap(const std::vector<TNoteRecap>& Notes, const TFiltreRecap& Filtre);
// The text of a computed amount in the list: "#CALCUL", or the amount rounded to the cent; Negatif tells the
// red of a negative amount from the blue of the others.
std::string MontantRecap(const std::optional<double>& Valeur, bool& Negatif);

// The categories: "-" / "Note de compte/calcul", then CATEGORIE_NOTE of the commons.
std::vector<std::pair<std::string, std::string>> CategoriesRecap();
// The position of Code in Categories; "NC" and "NCC" take the first entry; another code not there is created in
// CATEGORIE_NOTE (code as label) and appended.
int IndexCategorieRecap(std::vector<std::pair<std::string, std::string>>& Categories, const std::string& Code);
// The collaborators of the notes, their labels from the commons' COLLABORATEUR; "???" / "Non renseigné" once.
std::vector<std::pair<std::string, std::string>> CollaborateursRecap(const std::vector<TNoteRecap>& Notes);

// The changes, on the note of that type and code; each also writes the connected collaborator and today's date.
// Finished: refused (false, nothing stored) on a note whose status is "-" (neither suspense nor permanent).
bool EnregistrerTermineeRecap(TNoteRecap& Note, bool Terminee);
// Status 0 "-" (suspense, permanent and finished all cleared), 1 "Point en suspens", 2 "Permanent".
void EnregistrerStatutRecap(TNoteRecap& Note, int Statut);
// The category, stamped as well (the grid keeps its collaborator and date cells).
void EnregistrerCategorieRecap(TNoteRecap& Note, const std::string& Categorie);

// The caption after the status choice.
std::string TitreRecap(TStatutRecap Statut);

}  // namespace kel
