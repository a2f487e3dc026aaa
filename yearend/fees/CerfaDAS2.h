// The values of the official DAS2 form, kept in DAS2_CERFA by merge key: the kept keys, the declarant and the
// filing establishment, each beneficiary above the declaration threshold with its nature slots, benefits,
// allowances, withholding and VAT, and the totals; the documents of the preview and the renumbering of the
// beneficiary keys of a continuation page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TDas2;

// Updates the row of the key or adds it.
void EcrireValeurCerfaDAS2(const std::string& Cle, const std::string& Texte, Currency Valeur);

// A beneficiary is printed when its total exceeds 1 200.00 (declared year up to 2023) or 2 400.00 (from 2024).
bool BeneficiaireAuDessusDuSeuilDAS2(int32_t AnneeDeclaree, Currency Total);

// The preparation: the kept keys made when missing, the beneficiary keys replaced, the values computed from the
// assistant's beneficiaries and loaded lines. Returns the number of printed beneficiaries.
int32_t PreparerCerfaDAS2(const TDas2& Das2);

// The layouts of the preview, as (file and binding, display name): the two summary pages, then one continuation
// page per three beneficiaries beyond the first three.
std::vector<std::pair<std::string, std::string>> DocumentsCerfaDAS2(int32_t NbBeneficiaires);

// The form year of the layouts: the first of the declared year + 1, the declared year and the year before whose
// sub-folder of the layout folder holds "DAS2T_P1.vre"; no value when none does.
std::optional<int32_t> AnneeModeleCerfaDAS2(const std::string& RepertoireModeles, int32_t AnneeDeclaree);
// "Les modèles de CERFA DAS2T_P1.vre et DAS2T_P2 n'existent pas dans le répertoire" and the folder of the next year.
std::string MessageModelesCerfaDAS2Absents(const std::string& RepertoireModeles, int32_t AnneeDeclaree);

// The merge key of a field of document Document (0 for the first) once its "#j" marks are numbered: j + 3 × Document
// − 3; no value when that number exceeds the printed beneficiaries (the field is removed). Keys without "#", and
// the first document, are unchanged.
std::optional<std::string> CleFusionDAS2(const std::string& Cle, int32_t Document, int32_t NbBeneficiaires);

}  // namespace kel
