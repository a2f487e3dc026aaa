// The year-end entries "ORI_PLVA" of the value-added cap relief: the checks of the frame's inputs, the booking of the
// plan of PlanEcrituresPlafondVA through the year-end assistants' generator (preview, reconciliation, or unattended),
// after a transfer the former entries "ORI_CFE_PVA" deleted and the corporate-tax line XG "Plafonnement VA." given
// the class-7 total; the viewing list and the deletion. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/KELListes.h"
#include "foundation/KELTypes.h"
#include "yearend/cet/DonneesPlafondVACET.h"

namespace kel {

inline constexpr const char* ReferencePlafondVA = "ORI_PLVA";
inline constexpr const char* ReferenceCFEPlafondVA = "ORI_CFE_PVA";
inline constexpr const char* LibelleXGPlafondVA = "Plafonnement VA.";

// What the frame shows of the year of its tab.
struct TEcranEcriturePlafondVA {
  TCET_PLAFOND_VA Mode = TPV_N;
  std::string Onglet0, Onglet1;        // the tab captions (Onglet1 only with two tabs)
  std::string CompteDebit, CompteCredit;  // the account edits
  Currency PartExercice;               // the part shown
};

// The years asked, or a refusal: the credit account, the revision date and journal, then per mode the accounts of
// the year ("Le compte à imputer sur N-1 n'est pas renseigné !", "... sur N ...") and "Il n'y a pas d'écriture à
// générer !". With two tabs the parts and accounts come from the stored data (CalculPartDegrevementCET).
struct TDemandeEcriturePlafondVA {
  std::string Message;  // empty: the years below are asked
  bool FocusDebit = false;  // the refusal is about the debit account
  TAnneeEcriturePlafondVA N_1, N;
};
TDemandeEcriturePlafondVA DemandeEcriturePlafondVA(const TEcranEcriturePlafondVA& Ecran);

// The checks of an unattended run, in order: the credit account, the revision date, the revision journal, the
// credit or debit account, a part of 0; empty when the entries can be made.
std::string VerifierGenerationPlafondVA(const TEcranEcriturePlafondVA& Ecran);

struct TOptionsEcriturePlafondVA {
  bool Ecriture = true;  // preview; false: reconciliation
  bool GenAuto = false;  // unattended: generated without window
};
// Books the years asked (nothing pending: no generation). The entries already posted under "ORI_PLVA" are replaced.
// After a transfer the annexes and entries of "ORI_CFE_PVA" go and the XG line "Plafonnement VA." takes the
// class-7 total. The result of an unattended generation, null otherwise.
std::unique_ptr<TORIGenRetour> GenererEcrituresPlafondVA(const TAnneeEcriturePlafondVA& N_1, const TAnneeEcriturePlafondVA& N,
                                                         const TOptionsEcriturePlafondVA& Options);

// The entries of "ORI_PLVA" or "ORI_CFE_PVA" ("Visu. écr." and "S&uppr. écr." enabled when there is one).
void ListerEcrituresPlafondVA(TListeEntier& Liste);
bool EcrituresPlafondVAExistent();
// After "Confirmez-vous la suppression de l'écriture comptable du plafonnement VA ?": annexes and entries of
// "ORI_CFE_PVA", then of "ORI_PLVA", and the XG line "Plafonnement VA." deleted.
void SupprimerEcrituresPlafondVA();

}  // namespace kel
