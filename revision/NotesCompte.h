// The notes of an account in the dossier (DB_D_COMPTA): the text notes (NOTES_COMPTE, kind 0) and the computed
// notes (NOTES_CAL_COMPTE, balance justifications left out) of one exercise offset (0 N, 1 to 9 the past
// exercises, 10 N+1), with their category, status and done mark, the computed notes' formula and value; the
// single texts of kinds 2 (client note) and 3 (follow-up of a third party) of NOTES_COMPTE; the status label the note frames show and
// the numbering of the notes windows opened side by side. Main thread,
// dossier open.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

inline constexpr int NoteTypeCompte = 0;
inline constexpr int NoteTypeClient = 2;
inline constexpr int NoteTypeSuiviTiers = 3;
inline constexpr int NbFenetresNotesCompteMax = 50;

struct TNoteTexteCompte {
  int32_t Code = 0;
  std::string Texte;
  std::string Categorie;  // empty: the default category ("NC", "NCC" for a computed note)
  std::string Formule;    // computed notes only
  bool Sus = false, Per = false, Reg = false;
  std::string Collaborateur;
  TDateTime Date = 0, DateModif = 0;
};

// The text notes (Calcul false) or computed notes of the account and offset, the last changed first (creation
// date when never changed).
std::vector<TNoteTexteCompte> ListerNotesCompte(bool Calcul, const std::string& Compte, int Exercice);
// Adds the note for the account and offset (collaborator and dates of today) and returns its key; a plain
// note (neither in suspense nor permanent) is never done, and in suspense wins over permanent.
int32_t AjouterNoteCompte(bool Calcul, const std::string& Compte, int Exercice, TNoteTexteCompte Note);
// Writes text, formula, category, status and done mark of the note of that key, with the collaborator and today.
void ModifierNoteCompte(bool Calcul, TNoteTexteCompte Note);
void SupprimerNoteCompte(bool Calcul, int32_t Code);
// Deletes every note of the kind for the account and offset (balance justifications kept); returns how many.
int32_t SupprimerNotesCompte(bool Calcul, const std::string& Compte, int Exercice);
// Moves the note of that key to the account (its offset kept), with the collaborator and today.
void DeplacerNoteCompte(bool Calcul, int32_t Code, const std::string& Compte);
// The in-place changes of a notes grid: the category alone (the default one written empty); the status, with the
// collaborator and today (no status clears the done mark, in suspense wins over permanent).
void ChangerCategorieNote(bool Calcul, int32_t Code, const std::string& Categorie);
void ChangerStatutNote(bool Calcul, int32_t Code, bool Sus, bool Per);
// Turns the done mark of the note of that key over, with the collaborator and today.
void BasculerNoteTerminee(bool Calcul, int32_t Code);
// The sum of the values (ResultatNoteCalcul, dossier/NotesRevision.h) as an amount; "#CALCUL" when one of them is.
std::string TotalNotesCalcul(const std::vector<TNoteTexteCompte>& Notes);
// Text notes and computed notes (not balance justifications) of the account and offset.
int32_t NbNotesCompte(const std::string& Compte, int Exercice);

// The account may be revised (or supervised): false only while revision is locked on points in suspense
// (BlocageRevisionSuspensActif), the account is in the chart and it has a text note (kind 0) or a computed note
// (balance justifications included) of N or N+1 in suspense and not settled.
bool AutoriserRevisionCompte(const std::string& Compte);

// The account's text of kind 2 or 3, trimmed; empty without row.
std::string LireNoteUniqueCompte(const std::string& Compte, int Type);
// Writes the trimmed text into the account's row of that kind (added when missing); an empty text deletes the
// row. True when the table changed.
bool EnregistrerNoteUniqueCompte(const std::string& Compte, int Type, const std::string& Texte);

// The status label of a note: the category label, " \ Point en suspens " or " \ Note permanente " followed by
// "terminée" when done, or " \ Aucun statut"; then " \ ", the collaborator, " le " and the date (of the last
// change, else of creation) when both exist. Empty for a blank text.
std::string LibelleStatutNoteCompte(const TNoteTexteCompte& Note, const std::string& LibelleCategorie);

// The smallest window number from 1 to 50 that is not used, 0 when all are.
int NumeroFenetreNotesLibre(const std::set<int>& Utilises);

}  // namespace kel
