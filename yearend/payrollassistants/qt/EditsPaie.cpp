// The payroll assistants' number edits (see EditsPaie.h).
#include "yearend/payrollassistants/qt/EditsPaie.h"

#include <exception>

namespace kel {

// Creates the amount edits at zero and reads them in two ways: one commits modified text before
// returning the amount, the other evaluates the text in progress and turns an exception into 0.
TEditMonnaie* EditNombrePaie(QWidget* Parent, const char* Nom, bool QuatreDecimales) {
  auto* e = new TEditMonnaie(Parent);
  e->setObjectName(Nom);
  e->QuatreDecimales = QuatreDecimales;
  e->SetMontant(Currency());
  return e;
}

Currency ValeurPaie(TEditMonnaie& Edit) {
  if (Edit.isModified()) Edit.Valider();
  return Edit.Montant();
}

Currency ValeurEnCoursPaie(TEditMonnaie& Edit) {
  try {
    return Edit.MontantEnCoursSaisie();
  } catch (const std::exception&) {
    return Currency();
  }
}

}  // namespace kel
