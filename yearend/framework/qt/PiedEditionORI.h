// The page footer of the year-end assistants' prints: the firm's name at the left, the date and time of printing
// ("dd/mm/yyyy - hh:nn") after it, the page number at the right edge. Main thread.
#pragma once

#include "reports/U_QuickRep.h"

namespace kel {

// The footer band Nom of Rapport, the firm LargeurCabinet wide, the page number at LargeurPage; the firm's label is
// returned.
TQRExpr& AjouterPiedEditionORI(TQuickRep& Rapport, const char* Nom, double LargeurCabinet, double LargeurPage);

}  // namespace kel
