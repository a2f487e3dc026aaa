// The table behind the detail print of the fiscal result 2058-A: TMP_ED_IS of the temporary database, rebuilt
// from the form's current state, box by box in the form's order, with the accounts, the entered lines and the
// totals behind each amount. CODE_ED_IS gives the order in which the print reads the rows, ORDRE the box's
// position in the print order (0 for a code outside it). Main thread.
#pragma once

#include <functional>
#include <string>

namespace kel {

class TFormulaire2058A;

// The position of a box code in the print order, 1 .. 49; 0 when absent.
int OrdreEdition2058A(const std::string& Code);

// Rebuilds TMP_ED_IS (and the working detail table TMP_IS_REF) from the form as last loaded; Avancer is called
// once per box. EGestion "Regroupement "%s" non trouvé !" for a computed box whose grouping the form's result
// table lacks (the rows written so far stay).
void RemplirTableEdition2058A(TFormulaire2058A& Formulaire, const std::function<void()>& Avancer = {});

}  // namespace kel
