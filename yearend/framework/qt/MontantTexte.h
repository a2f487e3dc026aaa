// An amount as the assistants' grids and edits show it or the user types it: the blanks (space, no-break and narrow
// no-break spaces, the thousands separators) taken out and the comma read as the decimal point. Qt 6, any thread.
#pragma once

#include <QString>

#include <optional>

#include "foundation/KELTypes.h"

namespace kel {

// nullopt when the text is empty or no number.
std::optional<double> LireNombreTexte(const QString& Texte);
// 0 when the text is empty or no number.
Currency LireMontantTexte(const QString& Texte);
// A grid's typed amount: 0 when the text is empty, nullopt when it is no number (the caller keeps the stored one).
std::optional<Currency> LireMontantSaisi(const QString& Texte);

}  // namespace kel
