// The checks and repairs of the dossier's entries before they are validated (locked and hashed) and after an
// accounting interchange file has been imported, the two questions of the validation window, and the piece
// numbers of generated entries.
//
// The monthly verification (VerifierEcritures) repairs what would break the later steps: a slip note too
// large for its storage, entry-currency amounts with more decimals than the money keeps, a day beyond the end
// of its month, pivot amounts that no longer follow the entry-currency amounts of an entry in the dossier's
// currency, pieces holding characters the interchange file refuses, and analytic splits that no longer add
// up to their line, which are rebalanced on the dedicated "#ANA" sections.
//
// Analytic accounting, payment approvals and the interchange characters belong to libraries built above this
// one; they reach it through TServicesVerificationEcritures, which the highest of them installs
// (InstallerServicesVerificationEcritures of integration/interchange). A step whose services are missing is
// skipped with a trace line: it never fails the run.
//
// Guarantees: every text read from the dossier reaches SQL as a literal of the common dialect; each group of
// statements runs in one write block of the dossier database, undone when it fails; database errors
// propagate. Main thread only; the services are process-wide.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TAttente;

// What the verification needs from the libraries above the dossier. Each member does what the function of
// the same name does there; the members of one group are used together, and a group with a member missing
// is skipped (with a trace line) by the steps that need it.
struct TServicesVerificationEcritures {
  // ---- Analytic accounting: the analytic balance of VerifierEcritures and CreerSectionsReequilibrage ----
  // The open dossier keeps analytic accounting (more than 0 levels).
  std::function<bool()> GestionAnalytiqueActive;
  // Its number of analytic levels (PAR_NIV_ANA), 0 without analytic accounting.
  std::function<int32_t()> NombreNiveauxAna;
  // Its sections are hierarchical (a level-i section is keyed by the codes of levels 1 to i).
  std::function<bool()> AnalytiqueHierarchique;
  // The account is subject to analytics.
  std::function<bool(const std::string& Compte)> CompteAnalytique;
  // The account's automatic distribution key; empty when it has none.
  std::function<std::string(const std::string& Compte)> CleRepartitionAutoCompte;
  // Replaces the stored line's analytic rows by the split of its amount along the key.
  std::function<void(int32_t LeCode, const std::string& CleCode)> RepartirAnalytiqueParCle;
  // Adds one analytic row to the stored line: the entry-currency amount on the debit or credit side, its
  // value in the dossier's currency computed at the line's rate. Returns the new row's code when
  // RenvoyerAutoInc, else -1.
  std::function<int32_t(bool Credit, const std::string& N1, const std::string& N2, Currency Montant,
                        const std::string& N3, int32_t LeCode, Currency Quantite, bool RenvoyerAutoInc)>
      AjouterAnalytiqueLigne;

  // ---- Payment approvals of repaired lines ----
  // The dossier manages payment approvals.
  std::function<bool()> GestionBAPBAEActive;
  // Appends to Requetes, per batch of at most TailleLot line codes, the statements removing the approvals
  // of those lines and of their due dates.
  std::function<void(const std::vector<int32_t>* Lignes, TStringList& Requetes, int32_t TailleLot)>
      RequetesSuppressionBAPParLots;

  // ---- Pieces of entries without FEC number ----
  // The text with the characters the interchange file refuses replaced.
  std::function<std::string(const std::string& Chaine)> TraiterCaracSpeciaux;
};
// Replaces the services (process-wide); empty members make their group's steps skip.
void DefinirServicesVerificationEcritures(TServicesVerificationEcritures Services);

// ---- Generated piece numbers -----------------------------------------------------------------------------
// Piece numbers of 16 characters: last two digits of the year, month on two digits, "-", the journal code
// padded or cut to 4 characters, "-", the counter on six digits ("2403-AC  -000012"); the first 10 characters
// are the prefix of the journal and month.

// The counter (characters 11 to 16, trimmed) of the greatest LE_PIECE of the prefix; 0 when there is none,
// when it is not a number or when it is negative.
int32_t DernierCompteurPiece(const std::string& CodeJournal, int32_t Annee, int32_t Mois);
// Numero := the piece number with Compteur, or with DernierCompteurPiece + 1 when Compteur is 0.
void NumeroPieceGenere(const std::string& CodeJournal, int32_t Annee, int32_t Mois, std::string& Numero,
                       int32_t Compteur = 0);

// ---- Validation window -------------------------------------------------------------------------------------
// True when a line of a non-validated entry (no validation date) is dated on or before DateMax (entry year,
// entry month, line day).
bool ExisteEcrituresNonValidees(TDateTime DateMax);
// The greatest validation date of the entries; 0 when none is validated.
TDateTime DateDerniereValidation();

// ---- Repairs -----------------------------------------------------------------------------------------------
// Removes carriage returns and line feeds from the pieces and labels of the lines (and history lines) of
// entries not yet hashed; hashed entries keep theirs. The data module's LIGNE_ECRITURE table is refreshed
// when a line was rewritten or Rafraichir is set.
void SupprimerSautsLigneEcritures(bool Rafraichir);
// Removes double quotes from the references and the line pieces of non-validated entries; CompteRendu
// becomes "Modification de n référence(s) d'écriture" and/or "... m pièce(s) de ligne d'écriture", empty
// when nothing changed.
void CorrigerGuillemetsEcritures(std::string& CompteRendu);
// Creates the missing "#ANA" balancing sections, one per analytic level, labelled "Section de niveau %d
// générée par l'analyse" (skipped, with a trace line, without the analytic services).
void CreerSectionsReequilibrage();

// ---- The monthly verification -----------------------------------------------------------------------------
// Walks the months from the start of exercise N to the end of N+1 (the month holding the end of N split in
// two visits when N does not end on its month's last day: its days up to that end, then the days after).
// The repairs of the lines (notes, amounts, days, pivots, approvals, pieces) run only when AnalytiqueSeulement
// is false and Erreurs is given; the analytic balance runs whenever the dossier keeps analytic accounting.
// Report lines are added to Erreurs when it is given. Attente, when given and AnalytiqueSeulement is false,
// shows "Vérification des écritures du mm/yyyy" and one step per line.
void VerifierEcritures(TAttente* Attente, TStringList* Erreurs, bool AnalytiqueSeulement);

}  // namespace kel
