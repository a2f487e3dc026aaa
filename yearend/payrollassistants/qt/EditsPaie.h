// The number edits of the payroll assistants' windows (rates, salaries, days, amounts): the program's amount edit, so
// that the point or the comma typed is the decimal separator whatever the machine's settings and a letter is not
// taken. It keeps four decimals, and what it holds is what is stored until the user types another value: a value
// shown rounded is never read back from its text. Main thread.
#pragma once

#include <QWidget>

#include "foundation/KELTypes.h"
#include "ui/qt/EditMonnaie.h"

namespace kel {

// QuatreDecimales: four decimals shown and typed; otherwise the amount decimals shown and typed, four kept.
TEditMonnaie* EditNombrePaie(QWidget* Parent, const char* Nom, bool QuatreDecimales = true);
// The edit's value, the text typed since it was last set read first (its message when it is no number, the value
// held then kept).
Currency ValeurPaie(TEditMonnaie& Edit);
// The value being typed, read without committing the text (0 for a text that is no number).
Currency ValeurEnCoursPaie(TEditMonnaie& Edit);

}  // namespace kel
