// Deletion, reversal and change checks of the entries already stored in the open dossier (ECRITURE and
// LIGNE_ECRITURE of "DB_D_COMPTA"). Every feature that deletes or reopens a stored entry goes through these
// routines, so they hold the rules that protect stored entries: the definitive-edition date, supervised
// accounts, blocked journals, entries blocked by a collaborator or validated (both offer a reversal
// instead), entries being edited by another session, and the company lock in company-access mode.
//
// Guarantees of the deletion:
//   - a refused deletion changes nothing: the checks all run before the first write;
//   - every deleted line of an entry is copied with its header into ECRITURE_SUPPRIMEE (dated today, with
//     the connected collaborator), except for the simulation entries "SIMU_REP" and "SIMU_EXT";
//   - an entry never keeps lines without its ECRITURE row. When the line step fails (the result is then
//     eeFichier), the header stays as long as one of its lines does, the balance movements of the lines
//     still stored are put back, and only the lines actually deleted are copied to ECRITURE_SUPPRIMEE and
//     lose their analytic rows and their lettering (for a whole group, the group's other lines too); the
//     lines kept, and the other lines of their groups, keep their lettering; the payment references to the
//     entry are cleared only once every line is gone.
//   - a reversal is built by a direct generator; when it cannot be stored, it is cancelled and the reversed
//     entry keeps its reference.
// Main thread only, like the data module's tables these routines move.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "dossier/context/AssistantsORI.h"
#include "dossier/context/EcrituresDossier.h"  // ChercherEcritureParReference, which the deletion by reference walks
#include "entries/engine/EcritureTypes.h"
#include "foundation/KELTypes.h"

namespace kel {

class TKELDataBase;

// What these routines ask of the web copy. Defaults: the accounting module's web copy while
// DossierWebConnecte(false) (CopieWebDossier.h), and JournalInterditAccesEntreprise of ReglagesDossier.h.
struct TServicesSuppression {
  // The connected web copy of the dossier database, null when it is not connected.
  std::function<TKELDataBase*()> CopieWeb;
  // In company-access mode: the journal is not open to the company (its warning shown when Afficher).
  std::function<bool(const std::string& Journal, bool Afficher)> JournalInterditAccesEntreprise;
};
// Replaces the services (empty members take their defaults).
void DefinirServicesSuppression(TServicesSuppression Services);

// Progress of a deletion: number of lines and line being deleted (from 1).
using TProgressionSuppression = std::function<void(int32_t Total, int32_t Numero)>;

// Operations named by JournalBloqueALaDate's message.
enum TOperationJournal : int32_t { ojSaisie = 0, ojModification = 1, ojSuppression = 2 };

// ---- Deletion ------------------------------------------------------------------------------------------------
// Deletes a stored entry after its checks. Forcer skips the blocked-journal, blocked-entry, edit-lock (an entry
// another session holds: eeEcritureVerrouillee) and validated-entry checks; Interactif asks before reversing a validated entry (without it a validated entry is reversed
// silently) and allows the assistant-control reset; MajBalance removes the lines from the account balances;
// ProposerExtourne offers, for a blocked journal, a reversal on the first day of the next month;
// RazControleORI resets the generation control of the year-end assistant behind the entry. A negative code
// does nothing (eeOk); an unknown entry gives eeEcritureInexistante, and so does a header without lines
// (which is deleted).
TErreurEcriture SupprimerEcriture(int32_t EcrCode, bool Forcer, bool Interactif,
                                  const TProgressionSuppression& Progression, bool MajBalance, bool ProposerExtourne,
                                  bool RazControleORI, bool IgnorerRazVisasNp1);
// Deletes every entry carrying the reference (searched on the side of the exercise end when CoteFinExercice),
// one after the other (a header without lines is deleted and passed), stopping at the first failure, whose
// message is shown unless it is eeJournalBloque.
// True when nothing failed. EGestion "Référence d'écriture non renseignée !" for a blank reference.
bool SupprimerEcrituresReference(const std::string& Reference, bool Forcer, bool CoteFinExercice,
                                 bool IgnorerRazVisasNp1);
// Deletes the assistant's rows of CENTRAL_ANNEXE_ORI ("DB_D_REVISION") for the period worked on (N+1 when the
// revision date is after the exercise end), only those of Reference when it is not blank.
void SupprimerAnnexesAssistant(TCodeORI CodeORI, const std::string& Reference);
// Deletes, after confirmation, every entry of an assistant (TSupprimerEcritureORI); true when all went.
bool SupprimerEcrituresAssistant(const std::string& FctCode);
// The assistant's entries (SupprimerEcrituresAssistant, after confirmation) and with them their annex rows: all of
// the period's when every entry went; after a No nothing; after a refused deletion, those of the references whose
// entries went. When all went, the assistant's generation and visa marks of the period (CONTROLE_ORI_GEN) are cleared.
bool SupprimerGenerationAssistant(TCodeORI CodeORI);

// ---- Reversal -------------------------------------------------------------------------------------------------
// Stores the reversal of the entry at LaDate (0: the entry's own date): same journal and currency, debits and
// credits swapped, reference "EXT-" + the reversed reference, which the reversed entry then takes as well. The
// result is that of the generator (eeOk when stored); EGestion "Ecriture %d non trouvée !" for an entry
// without lines.
TErreurEcriture ExtournerEcriture(int32_t EcrCode, TDateTime LaDate);
void ModifierReferenceEcriture(int32_t EcrCode, const std::string& Reference);

// ---- Checks (a failing check shows its warning first when AfficherMessage) --------------------------------------
// The entry may be opened for change (not blocked, not validated, not being edited, not under the company
// lock, journal open to the company); the first refusal shows its warning.
bool EcritureModifiable(int32_t EcrCode);
bool EcritureBloquee(int32_t EcrCode, bool AfficherMessage);
bool EcritureValidee(int32_t EcrCode, bool AfficherMessage);
// A line's account is supervised for the entry's period, and the collaborator may not override it.
bool EcritureCompteSupervise(int32_t EcrCode, bool AfficherMessage);
// Supervised in N or N+1 / in N+1; false with the right "RSUP", with supervised entry on, or without balance row.
bool CompteSupervise(const std::string& Compte);
bool CompteSuperviseNp1(const std::string& Compte);
// The journal is blocked on LaDate (its block date on or after it). EGestion "Journal "%s" non trouvé !".
bool JournalBloqueALaDate(const std::string& Journal, TOperationJournal Operation, bool AfficherMessage,
                          TDateTime LaDate);
TDateTime DateBlocageJournal(const std::string& Journal);

// ---- Edit lock (advisory: ReserverEcriture writes without testing) --------------------------------------------
// The session holding the entry, empty when free; its warning shown when AfficherMessage and held.
std::string LireEcritureEnCours(int32_t EcrCode, bool AfficherMessage);
void ReserverEcriture(int32_t EcrCode);
// Code -1 frees every entry this session holds; any other code frees that entry when this session holds it.
void LibererEcriture(int32_t EcrCode);

// ---- Web copy ----------------------------------------------------------------------------------------------------
bool EcritureSynchroEnAttente(int32_t EcrCode);
bool EcritureDansCopieWeb(int32_t EcrCode);
// False only when the web copy is connected, holds the entry and has no pending synchronisation for it.
bool IgnorerSynchroBalance(int32_t EcrCode);

// The value when it lies from 0 to 10, else 0.
int32_t LimiterNiveau(int32_t Valeur);

}  // namespace kel
