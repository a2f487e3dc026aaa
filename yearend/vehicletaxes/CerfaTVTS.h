// The values of the vehicle-tax calculation forms. The axle-tax form ("Fiche d'aide au calcul 2856") of one
// calendar year, written as rows of TE_CERFA (DB_D_REVISION) from the goods-vehicle rows of TMP_TVTS: the single
// motor vehicles ("TEMI"), the articulated combinations ("TEEN"), the trailers ("TERQ") and the exempt vehicles
// ("TEEXO"), numbered, cut into pages of fifteen rows with page totals and amounts carried forward, and the
// whole-form counts and totals. Also what the forms' previews need: the header rows, the page documents and the
// codes of a page's fields.
// Main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

inline constexpr int32_t LignesPageCerfaTVTS = 15;

// Writes the value of a code: the row replaced when it exists, appended otherwise.
void EcrireCerfaTE(const std::string& Code, const std::string& Texte, Currency Valeur);

// The pages of each list (rows / 15 rounded up, 0 for an empty list) and the form's total.
struct TPagesCerfaTE {
  int32_t NbPagesTeI = 0, NbPagesTeII = 0, NbPagesTeIII = 0, NbPagesTeExo = 0;
  Currency MontantTotal;
};
// The whole fill for the calendar year beginning at Debut, in one write block: the numbered rows of an earlier
// fill are deleted first, so a second fill leaves no stale row, and a failure leaves the earlier fill whole.
TPagesCerfaTE RemplirCerfaTE(TDateTime Debut);

// The passenger-vehicle form ("Fiche d'aide au calcul 2857-2858") in TVTS_CERFA, the same way: the vehicles taxed
// on CO2 ("TVDYC") or not ("TVNDYC"), taxed on air pollutants ("TVEPA") or not ("TVNEPA"), the page subtotals of
// the employees' and the company's vehicles, and the totals after the employees' allowance of 15 000.
void EcrireCerfaTVTS(const std::string& Code, const std::string& Texte, Currency Valeur);
// The pages of each list (at least 1) and the two amounts due.
struct TPagesCerfaTVTS {
  int32_t NbPagesCO2 = 1, NbPagesCO2Exo = 1, NbPagesAir = 1, NbPagesAirExo = 1;
  Currency TotalCO2, TotalAir;
};
TPagesCerfaTVTS RemplirCerfaTVTS(TDateTime Debut);

}  // namespace kel

namespace kel {

// ---- The forms' page documents ----
// The header rows the user fills in on a form ("TV_SS_RS" ... on the passenger-vehicle form, "TE_SS_RS" ... on the
// axle-tax form): each code without a row gets one, empty; the rows already there keep what was entered.
void CreerEntetesCerfa(bool Essieu);

// One page document of a form's preview: its model ("TVTS2-1" ...), the document text (the layouts' folder, then
// "\<model>.vre;DB_D_REVISION;<table>"), its label and its 1-based page within the model.
struct TDocumentCerfa {
  std::string Modele, Texte, Libelle;
  int32_t Page = 1;
};
// The documents in preview order, each model repeated as many times as its list has pages (the axle-tax form's
// first page once).
std::vector<TDocumentCerfa> DocumentsCerfaTVTS(const TPagesCerfaTVTS& Pages, const std::string& RepertoireEtats);
std::vector<TDocumentCerfa> DocumentsCerfaTE(const TPagesCerfaTE& Pages, const std::string& RepertoireEtats);

// The code a field of document Document (0-based) reads once the page is loaded: a "#NN_" row code of a list
// numbered for the page (page k shows the rows 15(k-1)+1 to 15k; a page subtotal its page number); std::nullopt
// for a total field on a page of its list that is not the last (the field is removed); any other code unchanged.
std::optional<std::string> CodeChampCerfaTVTS(const std::string& Code, int32_t Document, const TPagesCerfaTVTS& Pages);
std::optional<std::string> CodeChampCerfaTE(const std::string& Code, int32_t Document, const TPagesCerfaTE& Pages);

}  // namespace kel
