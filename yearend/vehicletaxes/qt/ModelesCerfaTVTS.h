// The page layouts of the vehicle-tax calculation forms ("TVTS2-1" ... "TVTS5-1" of the passenger-vehicle form,
// "TE1-1" ... "TE5-1" of the axle-tax form): one A4 page each, its title and year, the fifteen numbered rows of its
// list ("#01_TVDYC_IMM" ...), the page subtotals and the form's totals and counts, the header rows the user fills
// in, each field reading the form's table (TVTS_CERFA, TE_CERFA) by its code. The layouts installed in the
// statements folder are used when the form's are all there; otherwise these are written into the user's
// temporary folder. Also the renumbering of a loaded page's fields. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "yearend/vehicletaxes/CerfaTVTS.h"

namespace kel {

class TImpressionVRE;

// The models of a form, in preview order.
std::vector<std::string> ModelesCerfaTVTS(bool Essieu);
// The layout of model Modele written into Dossier (made when missing) and its path; an unknown model or a write
// failure raises.
std::string EcrireModeleCerfaTVTS(const std::string& Modele, const std::string& Dossier);
// The folder of the form's layouts: the statements folder when it holds every model of the form, else
// "<temporary folder>/modeles_tvts" with the layouts written again.
std::string RepertoireModelesCerfaTVTS(bool Essieu, const std::string& RepertoireEtats);
// The document text of the preview list with its file part found on disk (separators and letter case).
std::string TexteDocumentCerfaTVTS(const TDocumentCerfa& Document);

// The fields of loaded document Document (0-based) given their page codes: each "#NN_" code numbered for the page,
// the total fields of a page of its list that is not the last removed.
void NumeroterChampsCerfaTVTS(TImpressionVRE& Page, int32_t Document, const TPagesCerfaTVTS& Pages);
void NumeroterChampsCerfaTE(TImpressionVRE& Page, int32_t Document, const TPagesCerfaTE& Pages);

}  // namespace kel
