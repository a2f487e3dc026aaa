// The reduced-activity relief of the CFE on the dossier's data: the single row of CET_REDUC_ACT (the four accounts,
// their defaults stored when empty, the two month counts), the base and assessment totals of CET_ETABLISSEMENT, the
// relief of each year the exercise touches, the checks, and the year-end entries "ORI_DACT" booked through the
// assistants' generator (after a transfer the former entries "ORI_CFE_DRA" go and the corporate-tax line XG
// "Dégrèv. Réduc. Act." takes the class-7 total); the viewing list and the deletion. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/KELListes.h"
#include "foundation/KELTypes.h"
#include "yearend/cet/DegrevementActiviteCET.h"

namespace kel {

inline constexpr const char* ReferenceDegrevAct = "ORI_DACT";
inline constexpr const char* ReferenceCFEDegrevAct = "ORI_CFE_DRA";
inline constexpr const char* LibelleXGDegrevAct = "Dégrèv. Réduc. Act.";

struct TSaisiesDegrevAct {
  std::string CompteDebitN_1, CompteCreditN_1, CompteDebitN, CompteCreditN;
  int32_t MoisN_1 = 0, MoisN = 0;  // an absent count is 0
};
// The row's values; an empty account takes its default (credit: CET_PARAM_IMPOT_TP, debit: CET_PARAM_PROD_RECEV,
// padded with zeros), which is stored (the row appended when the table has none).
TSaisiesDegrevAct ChargerSaisiesDegrevAct();
void EcrireCompteDegrevAct(bool AnneeN, bool Credit, const std::string& Compte);
void EcrireMoisDegrevAct(int32_t MoisN_1, int32_t MoisN);

struct TBasesDegrevAct {
  Currency BaseN_1, BaseN, BaseN1, AvisN_1, AvisN;
};
TBasesDegrevAct LireBasesDegrevAct();

// What the frame shows: the layout of the dossier's dates, the totals, the captions of the years and the relief of
// each year computed (a year not computed is left empty).
struct TEcranDegrevAct {
  TDispositionDegrevAct Disposition;
  TBasesDegrevAct Bases;
  std::string AnneeN_1, AnneeN, AnneeN1;  // imposition years E-1, E, E+1
  TCalculDegrevAct N_1, N;
};
TEcranDegrevAct CalculerEcranDegrevAct(int32_t MoisN_1, int32_t MoisN, bool Edition = false);

// The checks of a generation, in order: the accounts of box N ("Le compte à imputer sur N n'est pas renseigné !"),
// of box N-1, the revision date, the revision journal; empty when the entries can be made. FocusDebit: the credit
// account is filled, the debit one is not.
std::string VerifierGenerationDegrevAct(const TDispositionDegrevAct& Disposition, const TSaisiesDegrevAct& Saisies,
                                        bool* FocusDebit = nullptr);

struct TOptionsEcritureDegrevAct {
  bool Ecriture = true;  // preview; false: matching with the posted entries
  bool GenAuto = false;
};
// The checks, then what is booked ("Il n'y a pas d'écriture à générer !"); a refusal is the Message (a warning unless
// GenAuto) and nothing is written. Neither debit account "447": one reversed entry, the debits with the
// accrued-income annex; both "447": one entry not reversed, plain lines, the class-7 credits totalled for XG; else
// one entry per year of its own kind. The entries already posted under "ORI_DACT" are replaced. The result of an
// unattended generation, null otherwise.
std::unique_ptr<TORIGenRetour> GenererEcrituresDegrevAct(const TEcranDegrevAct& Ecran, const TSaisiesDegrevAct& Saisies,
                                                         const TOptionsEcritureDegrevAct& Options, std::string& Message);

void ListerEcrituresDegrevAct(TListeEntier& Liste);
bool EcrituresDegrevActExistent();
// After "Confirmez-vous la suppression de l'écriture comptable du dégrèvement d'activité ?": annexes and entries of
// "ORI_CFE_DRA", then of "ORI_DACT", and the XG line "Dégrèv. Réduc. Act." deleted.
void SupprimerEcrituresDegrevAct();

}  // namespace kel
