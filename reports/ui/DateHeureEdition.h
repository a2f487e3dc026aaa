// The print's date and time for a footer built as an expression, following the print-date setting as the base
// print form's date and time labels do (TFicheBDDEdition::BrancherDateEdition).
#pragma once

#include <string>

namespace kel {

// The date and time of now written with Masque (FormatDateTime); empty when the print-date setting hides them.
std::string DateHeureEdition(const std::string& Masque);

}  // namespace kel
