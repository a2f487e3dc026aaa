// The revision marks of the revision ledger, without its windows: an account revised or supervised for N or
// N+1 (BALANCE of the open dossier, with the web copy kept in step while it is connected), the revision taken
// back with the supervision and the cycle's marks it carries, the pictures and hints that show the marks, the
// verification of entries (ECRITURE.ECR_VERIF "O" or the empty text, never "N"), and the texts of the origin
// filter and of the verify button.
//
// Every value reaches SQL as a statement parameter or an escaped Jet literal (the web copy takes the Jet
// dialect). Main thread, dossier open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "entries/forms/ListeEcrituresSaisie.h"
#include "revision/ledger/GrandLivreRevision.h"

namespace kel {

// What a mark holds: the connected collaborator's code, "ADMIN" when it is empty.
std::string ValeurMarqueRevision();
// "sur N" or "sur N+1" by the period the buttons mark (N+1 when the revision date lies after the end of N).
std::string LibellePeriodeRevision();

// Marks the account revised (BAL_REV "O", COL_CODE_REV the mark value) for N or, with NP1, for N+1 (the
// "_NP1" columns only). Taking the revision back (Reviser false) writes BAL_REV "N", empties COL_CODE_REV and
// COL_CODE_SUP and clears the validation and supervision of the account's cycle for the same period. While the
// web copy is connected (not in publication mode) the same change goes to it as one statement. EGestion
// "Compte "%s" non trouvé !" for an account without BALANCE row: nothing is written.
void ReviserCompte(const std::string& CptCode, bool Reviser, bool NP1);
// COL_CODE_SUP of the period: the mark value, or empty (Superviser false); BAL_REV is never read nor changed.
void SuperviserCompte(const std::string& CptCode, bool Superviser, bool NP1);

// The pictures of the account header and their hints for a balance row, in revision mode (Revision) or not;
// Revise and Supervise say a mark was just written (the row may not show it yet).
struct TImagesVisas {
  bool ImageSup = false, ImageRevise = false;
  std::string BulleSup, BulleRevise;  // BulleRevise is the account label's hint too
};
TImagesVisas ImagesVisas(const TLigneBalanceGL& Ligne, bool Revision, bool Revise, bool Supervise);

// Most entry codes one verification statement carries.
inline constexpr size_t NbCodesParVerification = 200;
// The statements that verify (ECR_VERIF "O") or take back (the empty text) the entries of Codes, one per
// NbCodesParVerification codes in the order given, a code given twice counted twice.
std::vector<std::string> RequetesVerification(const std::vector<int32_t>& Codes, bool Verifier);
// Runs those statements in one write block of the dossier's database and keeps ListeEcrVerif (sorted, one
// each) in step, code by code. A failing statement ends the block keeping what was sent before it and is
// raised; the list keeps the codes already walked (the next load of the N lines rebuilds it).
void VerifierEcritures(const std::vector<int32_t>& Codes, bool Verifier, std::vector<int32_t>& ListeEcrVerif);
// Every entry that has a line on the account, whatever its date, verified or taken back in one statement.
void VerifierEcrituresCompte(const std::string& Compte, bool Verifier);

// The caption and hint of the verify button for the current line's entry verified or not, with two lines or
// more selected or not.
struct TLibelleBouton {
  std::string Libelle, Bulle;
};
TLibelleBouton LibelleBoutonVerif(bool Verifiee, bool Plusieurs);

// The origin filter's label: "(Tous)" with the all member; else the first two chosen names in member order,
// ", ..." from a third, in brackets; empty for an empty set. The programming-interface member has no name.
std::string LibelleOrigineEcr(TListeOrigineEcr Origines);

}  // namespace kel
