// The year-end entry of the current-account interest (reference "ORI_RICC", revision journal, on the revision
// date): each partner's current account credited with the interest due to him (or debited with the interest he
// owes) against the interest charge and income accounts, the accrued-interest and receivable accounts taking the
// lines when the settings say so (the entry is then reversed at the opening of the next exercise). With the
// entry go the extra-accounting values "SMA" + account (average balance), "SSU" (non-deductible interest) and
// "SZK" (highest rate); once it is transferred, the non-deductible interest is written to the corporate-tax
// add-backs (detail of line 330 of the 2033-B in the simplified regime, box WQ of the 2058-A in the normal one).
// Interest due by a partner stays on his current account unless the receivable account is chosen for it.
// Main thread, dossier open.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TGenererEcritureAssistant;

constexpr const char* ReferenceEcritureICC = "ORI_RICC";
constexpr const char* MessageTauxMaxiAbsent = "Taux maximum déductible non renseigné à cette date !";

// The interest of one account: IntVers what the entry books (positive: due to the partner), Brut the interest on
// the whole balance, LimCap that on the deductible balance, DepasCap the part above the capital ceiling,
// LimiteTaux the part above the maximum deductible rate (0 when that rate is 0).
struct TInteretsICC {
  Currency IntVers, Brut, LimCap, DepasCap, LimiteTaux;
};

// Nombres x Taux / 100 / NbJours, rounded half away from zero to Decimales decimals (0 to 4).
Currency InteretsNombres(Currency Nombres, Currency Taux, int32_t NbJours, int Decimales);

// NombreTot and NbrMaxTot are the account's sums of "nombres" (balance x days) and deductible "nombres";
// LimiteEcriture 1 books at most the interest on the deductible balance.
TInteretsICC CalculerInteretsCompte(Currency NombreTot, Currency NbrMaxTot, Currency TauxInt, Currency TauxMax, int32_t NbJours,
                                    int32_t LimiteEcriture);

// The average balance over the exercise up to the revision date: the sum of the "nombres" / (months x 30), to
// four decimals; 0 for a negative average of an account under "455".
Currency SoldeMoyenICC(const std::string& Compte, Currency SommeNombres, Currency NbMois);

struct TCompteGenereICC {
  std::string Compte;
  Currency Taux, Moyenne;
  TInteretsICC Interets;
};

struct TEcritureICC {
  std::vector<TCompteGenereICC> Comptes;  // the accounts with a balance, in code order
  Currency TotReint, TotalIntVersC, TotalIntVersD, TauxPlusHaut;
  bool Extourne = false;
  std::vector<std::string> Avertissements;  // one "Taux maximum..." per account when the month has no rate
};

// Builds the entry into the generator from a fresh TMP_ICC (reference, replaced entry, function code "RICC",
// subtitle set). The dossier's settings row is made first when it is missing.
TEcritureICC PreparerEcritureICC(TGenererEcritureAssistant& Gen);

// What follows the transfer (CreerEcr false: the reconciliation, which never adds a corporate-tax row).
void EnregistrerApresTransfertICC(const TEcritureICC& Ecriture, bool CreerEcr);

// The whole run: the revision settings checked (VerifierParametresRevision: false, nothing done), the entry
// built and handed to Traiter (preview, unattended generation, reconciliation), then what follows a transfer.
// False when the settings refused it.
bool GenererEcritureICC(bool CreerEcr, const std::function<void(TGenererEcritureAssistant&, const TEcritureICC&)>& Traiter);

}  // namespace kel
