// Review notes of a dossier: the note of each revision cycle per exercise (NOTES_CYCLE), the note of each
// recipient of the review (DESTINATAIRE_NOTE of the dossier) and the automatic synthesis that gathers, above
// a recipient's note, the cycle notes and account notes the firm's settings make it receive
// (ALIMENTATION_DESTINATAIRE_NOTE). The rich-text editor's cycle-note and recipient-note modes rest on them.
//
// Exercise codes: 0 the current exercise N, 10 the next one N+1, 1 to 9 the past exercises N-1 to N-9 (read
// only). Codes reach SQL only as escaped literals; the statements are written in the Jet dialect the data
// layer carries to every engine.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/DocumentRTF.h"
#include "foundation/KELTypes.h"

namespace kel {

class TAttente;
class TKELTable;

inline constexpr int ExerciceNoteN = 0;
inline constexpr int ExerciceNoteNP1 = 10;

// N and N+1 are written; the past exercises are only read.
bool ExerciceNoteModifiable(int Exercice);
// The exercise of an entry of the editor's exercise list: 0 N, 1 N+1, k >= 2 the past exercise k - 1.
int ExerciceDeLEntree(int Entree);
// "NOTE_CYCLE_N", "NOTE_CYCLE_NP1", "NOTE_CYCLE_N" followed by k.
std::string ColonneNoteCycle(int Exercice);
// "DN_N", "DN_NP1", "DN_NM" followed by k.
std::string ColonneNoteDestinataire(int Exercice);

// Writes the message and one line per pair ("name: value", "<empty>" for an empty value) to the trace log,
// then raises an Exception whose message is the first line.
[[noreturn]] void JournaliserErreurNote(const std::string& Message,
                                        const std::vector<std::pair<std::string, std::string>>& Valeurs);

// The cycle's note of the exercise from the cycle-note table (opened when closed): its RTF text with one
// trailing NUL dropped and every CR LF turned into CR; empty without row. Errors: JournaliserErreurNote.
std::string ChargerNoteCycle(int Exercice, const std::string& Cycle, TKELTable& TableNOTECYCLE);
// Stores the note of N or N+1 (a row is added for a cycle that has none): the text given, empty for a
// document without visible text. Then withdraws the cycle's marks of that exercise (RetirerMarquesCycle).
// Errors while storing: JournaliserErreurNote.
void EnregistrerNoteCycle(int Exercice, const std::string& Cycle, const std::string& TexteRTF, bool TexteVisible,
                          TKELTable& TableNOTECYCLE, bool DroitSupervision, TKELTable* TableCYCLE_VAL_SURV);
// On the cycle's row of CYCLE_VAL_SURV (DB_D_COMPTA), for N or N+1: with the supervision right the
// supervision mark is emptied; otherwise both marks are when either is set. A row whose four marks are
// then empty is deleted. TableCYCLE_VAL_SURV, when open, is refreshed.
void RetirerMarquesCycle(int Exercice, const std::string& Cycle, bool DroitSupervision, TKELTable* TableCYCLE_VAL_SURV);

// The recipient's note of the exercise from the dossier's DESTINATAIRE_NOTE, empty without row.
std::string LireNoteDestinataire(const std::string& CodeDestinataire, int Exercice);

// Stores the recipient's note of N or N+1 (a row is added for a recipient that has none).
void EnregistrerNoteDestinataire(const std::string& CodeDestinataire, int Exercice, const std::string& TexteRTF);

// ---- Automatic synthesis ----

// What a recipient receives for one note category (a row of ALIMENTATION_DESTINATAIRE_NOTE).
struct TAlimentationDestinataire {
  bool Sus = false;     // points in suspense
  bool SusTer = false;  // settled points in suspense
  bool Per = false;     // permanent notes
  bool PerTer = false;  // permanent notes not carried to N+1
  bool Aucun = false;   // notes with neither status
  std::string Cycles;   // category "NC": the cycles whose cycle notes it receives
};
bool NoteRetenue(const TAlimentationDestinataire& Alimentation, bool Sus, bool Per, bool Reg);
// Order of a note within its account: 1 to 5 for an account note, 6 to 10 for a calculation note.
int PositionNote(bool Calcul, bool Sus, bool Per, bool Reg);
// The heading line of a note: the category's label (LibelleCategorie; for a note without category
// "Note de calcul" or "Note de compte"), the status, then the collaborator and the date when dated.
std::string EnteteNote(const std::string& LibelleCategorie, bool SansCategorie, bool Calcul, bool Sus, bool Per,
                       bool Reg, const std::string& Collaborateur, TDateTime Date);

struct TNoteAutomatique {
  std::string CPT_CODE, ENTETE, NOTE, CYC_CODE, RESULTAT, CATEGORIE;
  int POSITION = 0;
  TDateTime DATE = 0;
  bool SUS = false, PER = false, TERMINER = false;
};
// The account notes (or calculation notes) of the exercise, of accounts in the balance, that the recipient
// receives. A calculation note's result is its formula's value as an amount, "#CALCUL" when it fails.
std::vector<TNoteAutomatique> ChargerNotesComptes(const std::string& CodeDestinataire, int Exercice, bool Calcul);
// The value of a calculation note's formula; none when it cannot be evaluated.
std::optional<long double> ValeurNoteCalcul(const std::string& Formule);
// That value as an amount, "#CALCUL" when it cannot be evaluated.
std::string ResultatNoteCalcul(const std::string& Formule);
// Cycle, account, position, then the newest first.
void TrierNotesAutomatiques(std::vector<TNoteAutomatique>& Notes);

// The synthesis of a recipient for an exercise, cycle by cycle in the order of CYCLE: the cycle's heading,
// its cycle note when the recipient receives it, then each account's heading and notes. Attente, when given,
// shows the cycle in progress and advances by one per note.
TDocumentRTF SyntheseAutomatique(const std::string& CodeDestinataire, int Exercice, bool NotesCalcul,
                                 TAttente* Attente = nullptr);

}  // namespace kel
