// The table behind the detail print of the fiscal result 2033-B: TMP_ED_IS_2033 of the temporary database,
// rebuilt from the form's current state, line by line in the form's order, with the accounts, the entered lines,
// the detail-file rows of lines 330 and 350 and the totals behind each amount. CODE_ED_IS gives the order in
// which the print reads the rows, ORDRE the line's position in the print order (0 for a code outside it).
// Main thread.
#pragma once

#include <functional>
#include <string>

namespace kel {

class TFormulaire2033B;

// The position of a line code in the print order, 1 .. 19; 0 when absent.
int OrdreEdition2033B(const std::string& Code);

// Rebuilds TMP_ED_IS_2033 (and the working detail table TMP_IS_REF_2033) from the form as last loaded; Avancer
// is called once per line. EGestion "Regroupement "%s" non trouvé !" for a computed line whose grouping the
// form's result table lacks (the rows written so far stay).
void RemplirTableEdition2033B(TFormulaire2033B& Formulaire, const std::function<void()>& Avancer = {});

}  // namespace kel
