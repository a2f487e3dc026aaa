// The amounts of a year-end assistant's plain edits: shown with two decimals, typed with a comma or a point and
// spaces; an empty edit holds no amount. Main thread.
#pragma once

#include <QLineEdit>
#include <QString>

#include <optional>

#include "foundation/KELTypes.h"

namespace kel {

// An amount as the windows show it: two decimals.
QString TexteMontantORI(Currency M);
// The amount typed in an edit: empty text gives none; a text that is not an amount is refused (EGestion).
std::optional<Currency> LireMontantORI(const QLineEdit& E);
// Shows the amount, or empties the edit for none.
void AfficherMontantORI(QLineEdit& E, const std::optional<Currency>& M);

}  // namespace kel
