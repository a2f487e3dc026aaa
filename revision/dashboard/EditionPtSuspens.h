// The data of the points-in-suspense print: the accounts selected (from the recap's filters or, for the
// catalogue of integrated editions, the open points in suspense), and for each its computed notes with their
// amounts and total, its account notes, and its ledger lines of the period when the account is set to print
// them with its notes (CPT_NOTE_IMPGL; with CPT_NOTE_LET only the lines not fully lettered). Every text the
// user chose reaches SQL as a Jet literal. Main thread, dossier and commons open.
#pragma once

#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "revision/dashboard/RecapPtSuspens.h"

namespace kel {

// Ledger periods: 0 N, 1 N+1, 2 N and N+1, 3 N-1 (its archived lines).
struct TSelectionEditionPtSuspens {
  // The accounts: CPT_CODE and CYC_CODE, ordered by account.
  std::string RequeteSelection;
  // On NOTES_COMPTE's columns, and the same on NOTES_CAL_COMPTE's.
  std::string ConditionNote, ConditionNoteCalcul;
  char NoteStatut = 'T';
  int Periode = 0;
  // The recap's date rule on each note (its modification date, else its date): none when both are off.
  bool Debut = false, Fin = false;
  TDateTime DateDebut = 0, DateFin = 0;
};

// The selection of the recap's filters.
TSelectionEditionPtSuspens SelectionEditionPtSuspens(const TFiltreRecap& Filtre);
// The catalogue's selection: the unfinished points in suspense of N, and of N+1 as well when the revision date
// lies after the end of N.
TSelectionEditionPtSuspens SelectionCataloguePtSuspens();

struct TNoteEditionPtSuspens {
  std::string Texte;  // tabs turned to blanks, then "<collaborator> Le <date>" on a line of its own when set
  std::string Montant;  // computed notes: the amount, or " #CALCUL"
  std::string Categorie;  // the category's label, "-" when none
  std::string Statut;  // "Point en suspens", "Permanente" or "-"
  bool Reg = false, Sus = false, Per = false;
};
struct TLigneGLPtSuspens {
  TDateTime Date = 0;
  std::string Libelle, Piece, Journal;
  double Debit = 0, Credit = 0;
};
struct TCompteEditionPtSuspens {
  std::string Compte, Cycle;
  std::vector<TNoteEditionPtSuspens> Calculs, Notes;
  std::string Total;  // the computed notes' total as an amount, or "#CALCUL"
  std::vector<TLigneGLPtSuspens> GrandLivre;
};

// The accounts of the selection with what prints under each; an account that the date rule leaves without any
// note is left out.
std::vector<TCompteEditionPtSuspens> LireEditionPtSuspens(const TSelectionEditionPtSuspens& Selection);

// "Liste des notes permanentes" ('P'), "Liste des points en suspens" ('S') or "Liste des notes de compte", with
// " au " and the revision date when the exercise starts on or before it.
std::string TitreEditionPtSuspens(char NoteStatut);

}  // namespace kel
