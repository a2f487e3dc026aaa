// The salary-tax entries and payment hand-off of a declared period, without windows: the two-line
// miscellaneous-operations entry of an instalment or of the regularisation (expense account debited, other-taxes
// account credited, opposite sides for a negative amount), described into the year-end assistants' generator under
// the period's reference so that posting again replaces it; and the values handed to the EDI payment window with
// the checks before it and the due date recorded in the ledger after it. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class TDeclarationsTS;
class TFormulaire2502;
class TGenererEcritureAssistant;

// TS_JNL_OD of the dossier's settings.
std::string JournalTS();
// An account of the dossier's settings (TS_PARAM_CHARGE, TS_PARAM_AUTRE_IMPOT), else of the year's general row,
// completed with zeros to the dossier's account length.
std::string CompteTS(const std::string& Colonne, int32_t Annee);
// Describes the entry of the period Annee/Mois (AnneeLedger the ledger year) for the declared tax Declaree into
// Gen. The refusal's warning when nothing is to post (zero tax); empty when described.
std::string PreparerEcritureTS(TGenererEcritureAssistant& Gen, int32_t AnneeLedger, int32_t Annee, int32_t Mois, Currency Declaree);

// The fields of the EDI payment window (TFormEDIPAYE) for a salary-tax declaration.
struct TValeursEDITS {
  std::string TypGen, NumAc, DateGen, DateDeb, DateFin;
  int32_t MilEtat = 0;
  Currency APayer;
  // The window is to be opened (EDI 2502: false after the year check).
  bool Ouvrir = true;
};
// The refusal of the SIREN check, else empty.
std::string RefusSirenEDITS();
// EDI 2501 of the selected instalment: a refusal, or empty with the values filled.
std::string PreparerEDI2501(const TDeclarationsTS& Declarations, TValeursEDITS& Valeurs);
// EDI 2502: a refusal (nothing recorded after it), or empty with the values filled; Valeurs.Ouvrir false and
// Avertissement the year check's refusal when the forms' year folder is too recent.
std::string PreparerEDI2502(const TDeclarationsTS& Declarations, const TFormulaire2502& Formulaire, TValeursEDITS& Valeurs,
                            std::string& Avertissement);
// After the hand-off: TTD_EDI of the row (year, Mois) receives the regularisation's due date (DateEcheance2502).
void EnregistrerEDITS(const TDeclarationsTS& Declarations, int32_t Mois);

}  // namespace kel
