// The assistants' print preview (see ApercuEdition.h).
#include "yearend/framework/qt/ApercuEdition.h"

#include <utility>

#include "reports/ui/U_EditionTableau.h"

namespace kel {

void ApercuEditionTableau(QWidget* Parent, const std::string& FctCode, TEditionTableau Edition) {
  TFicheEditionTableau f(Parent);
  f.FctCode = FctCode;
  f.Preparer(std::move(Edition));
  f.PrevisualiserModal();
}

}  // namespace kel
