// What the previews of the official VAT pages share, for a return and for an instalment: the preview's settings,
// its list of pages with the document store's title, the totals a layout computes carried into TMP_REGROUP,
// and the direct print. Qt 6 Widgets, main thread.
#pragma once

#include <string>
#include <vector>

#include "vat/returns/PagesDeclarationTVA.h"

namespace kel {

class TPrevisualisation;
class TFormPrev;

// Function code "RTVA", full size, maximised, without the progress window or the end message.
void PreparerApercuTVA(TPrevisualisation& Apercu);
// The pages listed under their names (the former list emptied) and the title the document store files them under.
void ListerPagesTVA(TPrevisualisation& Apercu, const std::vector<TPageDeclarationTVA>& Pages, const std::string& Titre);
// After a page is loaded: each computed field coded "REPORT=..." carries its total into its box (ReporterCalculTVA).
void ReporterCalculsPagesTVA(TFormPrev& Moniteur);
// The pages printed without the choice dialog, on paper unless the caller fixed another output; a later preview
// offers the dialog again.
void ImprimerPagesTVA(TPrevisualisation& Apercu);

}  // namespace kel
