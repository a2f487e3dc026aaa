// The preview of an assistant's tabular print, on Qt 6 Widgets: the print of the function FctCode (its settings
// and its document filing) shown modally over Parent. Main thread.
#pragma once

#include <QWidget>

#include <string>

#include "reports/U_EditionTableau.h"

namespace kel {

void ApercuEditionTableau(QWidget* Parent, const std::string& FctCode, TEditionTableau Edition);

}  // namespace kel
