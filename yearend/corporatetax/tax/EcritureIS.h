// The year-end entry "ORI_RGIS" of the corporate income tax: the gross tax, the social contribution (unless
// exempted) and the exceptional contribution of the key/value store IS_BDX, each against the State's account,
// dated at the revision date in the revision journal and in whole euros; its checks and its unattended
// generation. Main thread.
#pragma once

#include <memory>
#include <string>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/KELTypes.h"

namespace kel {

inline constexpr const char* ReferenceEcritureIS = "ORI_RGIS";

// The exceptional contribution: on large companies (CGE_BASE above 0, at CGE_TAUX), else on maritime transport
// companies (CTM_BASE above 0, at CTM_TAUX); round(rate x round(base) / 100), 0 without base or rate.
Currency ContributionExceptionnelleIS();

// An amount booked as the entry books it: formatted without cents and read back.
Currency ArrondirEuroIS(Currency Montant);

// The refusal of the entry, or "": no revision date, no revision journal, then nothing to book (gross tax and
// contribution both 0: SansEcriture, the window's and the unattended check's texts differing).
std::string RefusEcritureIS(Currency Total, Currency Contribution, const std::string& SansEcriture);
inline constexpr const char* AucuneEcritureIS = "Aucune écriture à générer !";
inline constexpr const char* PasEcritureIS = "Il n'y a pas d'écriture à générer !";

// Describes the entry into Gen (its lines, reference, sub-title, function code, reconciliation title and the
// entry it replaces); Refus the message when it refuses (nothing described).
bool PreparerEcritureIS(TGenererEcritureAssistant& Gen, Currency Total, Currency Contribution, bool Exoneration,
                        std::string& Refus);

// The unattended generation of the entry: the result of the generation, or one carrying the refusal.
std::unique_ptr<TORIGenRetour> GenererEcritureISAuto(Currency Total, Currency Contribution, bool Exoneration,
                                                     bool SaisieAnaAuto);

// Whether an entry of reference "ORI_RGIS" is stored.
bool ExisteEcritureIS();

}  // namespace kel
