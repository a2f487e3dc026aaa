// The property contribution (CFE) of the establishments: the provision rule every CFE screen, print and entry
// uses, the two switches that say which civil years count, the charges of the establishments grid and their
// totals, and the year-end entry "ORI_CFE" booked on the revision date (reversed at the start of the next
// exercise) through the year-end assistants' generator.
//
// Both switches are computed from the dossier's dates at each call, so that an automatic run of the host's
// generator books the same entry as one made after entering the CFE frame. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/KELTypes.h"

namespace kel {

inline constexpr const char* ReferenceCFE = "ORI_CFE";

// The CFE figures of one establishment (CET_ETABLISSEMENT).
struct TEtablissementCFE {
  std::string Code;  // CET_CODE_ETAB
  Currency RoleN, RoleN_1, AcompteN, AcompteN_1;
  int32_t MoisN = 0, MoisN_1 = 0;
};
std::vector<TEtablissementCFE> LireEtablissementsCFE();

// Which civil years count: N (the year of the exercise end) unless the revision date lies in an earlier civil
// year; N-1 prorated unless the revision date lies in the civil year of the exercise end.
struct TInterrupteursCFE {
  bool ColonneN = true;
  bool ProratiserN_1 = true;
};
TInterrupteursCFE InterrupteursCFE(TDateTime Revision, TDateTime FinExercice);
// The same for the open dossier.
TInterrupteursCFE InterrupteursDossierCFE();

// The share of the exercise, Role × Mois / 12, at four decimals (screens and prints); rounded to the cent, half
// to even, for the entries.
Currency PartCFE(Currency Role, int32_t Mois);
Currency PartEcritureCFE(Currency Role, int32_t Mois);

// The grid's charges of one establishment: one year (N when ColonneN, else N-1), both prorated. A positive
// balance is a charge to pay; otherwise the charge paid in advance is its absolute value and "to pay" stays empty.
struct TChargesCFE {
  bool APayerRenseigne = false;
  Currency APayer, ConstAvance;
};
TChargesCFE ChargesGrilleCFE(const TEtablissementCFE& E, const TInterrupteursCFE& I);
// Both totals over the establishments.
TChargesCFE TotauxCFE(const std::vector<TEtablissementCFE>& Etablissements, const TInterrupteursCFE& I);

// The checks of an automatic run: the revision date, the revision journal; empty when the entry can be built.
std::string VerifierGenerationCFE();

struct TOptionsGenerationCFE {
  bool Ecriture = true;  // preview; false: reconciliation
  bool GenAuto = false;  // the host's mass generation: no window
};
// The entry run: a missing revision date or journal is the Message (a warning unless GenAuto) and nothing is
// built. For each establishment in code order, N (when counted; share to the cent) then N-1 (prorated only when
// its switch says so): a positive balance debits the charge account and credits the accrued charges (annex), a
// negative one debits the prepaid charges (annex) and credits the charge account. The result of an automatic
// generation, null otherwise.
std::unique_ptr<TORIGenRetour> GenererEcritureCFE(const TOptionsGenerationCFE& Options, std::string& Message);

// ---- The detail window of one establishment ------------------------------------------------------------------

// The captions and switches of the two year groups: the civil years, the part of the exercise in each (dates "au"
// dates), whether N-1 is prorated, and whether the N-1 inputs are usable (a dossier without previous exercise
// whose analysis shows no N-1 column: caption empty, inputs disabled).
struct TPeriodesDetailCFE {
  int32_t AnneeN = 0, AnneeN_1 = 0;
  std::string PeriodeN, PeriodeN_1;
  bool ProratiserN_1 = true;
  bool SaisieN_1 = true;
  bool SaisieN = true;  // the N-column flag
};
TPeriodesDetailCFE PeriodesDetailCFE(TDateTime Debut, TDateTime Fin, TDateTime Revision, TDateTime DebutPrecedent,
                                     TDateTime FinPrecedent, bool ColonneN_1Analyse);
// The share, the charge to pay and the charge paid in advance of one year at four decimals; Proratiser off takes
// the whole notice.
struct TProvisionAnneeCFE {
  Currency Part, APayer, ConstAvance;
};
TProvisionAnneeCFE ProvisionAnneeCFE(Currency Role, int32_t Mois, Currency Paye, bool Proratiser);

// ---- The CFE frame --------------------------------------------------------------------------------------------

// The main establishment "#DOS" from the dossier's commons record (name, address, SIREN, NIC, activity code):
// appended when Existe is false, else its identity rewritten; its CFE amounts never touched. Nothing without
// record.
void MajEtablissementPrincipalCFE(bool Existe);
// Entering the CFE frame: an empty establishments table gets the main establishment, an existing "#DOS" row is
// rewritten (a table with rows but no "#DOS" gets none); the switches of the dates.
TInterrupteursCFE EntrerFrameCFE();

// Entries of reference "ORI_CFE" ("Visu. écr." and "Suppr. écr." enabled above 0).
int32_t NbEcrituresCFE();
// The deletion after "Confirmez-vous la suppression de l'écriture comptable de la CFE ?": the annexes of the CET
// assistant for "ORI_CFE", then its entries.
void SupprimerEcrituresCFE();

}  // namespace kel
