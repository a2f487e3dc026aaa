// The year-end entry of the securities (reference "ORI_RVMP", revision journal, on the revision date): per
// selected security the allowance to or reversal of its provision as its card computed it (VMP_DOT_REP), and
// for a dossier subject to corporate tax the adjustments that its latent gains imply: the extra-accounting
// values SXS (deduction), S9D (allowances, regime "RN"), SXR (reintegration), S9E (reversals) and SRSDC2
// (allowances, other regimes), and, under "RN", the corporate-tax rows "XS" and "XR" of the 2058-A. The entry
// replaces the previous "ORI_RVMP" one; once it is transferred, each security's latent gain is recorded in
// VMP_PLUS_VALUE_N and the corporate-tax rows are written again (a total now 0 leaves no row). Main thread,
// dossier open.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TGenererEcritureAssistant;

struct TTotauxVMP {
  Currency SXS, S9D, SXR, S9E, SRSDC2;
};

// A line of the justification: the security, the code of the total and its amount.
struct TLigneJustifVMP {
  std::string Categ, Lib, Cpt, Code;
  Currency DotRep, Montant, PlusValueN, PlusValueN1, Ecart, ProvClot, ProvOuv;
};

struct TEcritureVMP {
  TTotauxVMP Totaux;
  std::vector<std::pair<int32_t, Currency>> PlusValues;  // latent gain to record per security
  std::vector<TLigneJustifVMP> Justificatif;
};

constexpr const char* ReferenceEcritureVMP = "ORI_RVMP";

// The message of a missing revision date or journal; empty when the entry can be made.
std::string VerifierParametresVMP();

// Builds the entry into the generator (its previous entry, subtitle, function code and reconciliation title
// set) and returns the totals, the latent gains and the justification lines.
TEcritureVMP PreparerEcritureVMP(TGenererEcritureAssistant& Gen);

// What follows the transfer: the latent gains recorded, the corporate-tax rows written again.
void EnregistrerApresTransfertVMP(const TEcritureVMP& Ecriture);

// The whole run: checks (the refusal returned, nothing done), the entry built and handed to Traiter (preview,
// unattended generation...), then, when the generator reports it transferred, what follows the transfer.
std::string GenererEcritureVMP(const std::function<void(TGenererEcritureAssistant&, const TEcritureVMP&)>& Traiter);

}  // namespace kel
