// The management tools without windows: the four statements of a dossier for a chosen period compared with the
// same period a year before (management balances "T.S.I.G", key figures, balance sheet, income statement). Each
// statement is a layout document whose fields are booklet groupings; these rules choose the documents by the
// dossier's chart family (and the 2025 chart), and compute the comparison periods and the proration factors.
// The window and the engines are accounting/ledgers/qt/F_OutilsGestion.h. Main thread; no Qt here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dossier/context/ContexteDossier.h"
#include "foundation/KELTypes.h"

namespace kel {

enum TAppelOG : uint8_t { OGTsig, OGChiffreCle, OGActifPassif, OGCompteResultat };

// A document of a tool: its layout (file name without folder nor ".vre") and its statement; a detail document
// prints the detail statement of that code into "TMP_TSIG", a statement document the groupings of "TMP_REGROUP".
struct TDocumentOG {
  std::string Vre;
  std::string Etat;
  bool Detail = false;
  bool operator==(const TDocumentOG&) const = default;
};

// The tool's function code, its document title format (two "%s": the start and end dates; empty: no title) and
// its caption "Outils de gestion - ...".
struct TOutilOG {
  const char* FctCode;
  const char* FormatTitre;
  const char* Libelle;
};
const TOutilOG& OutilGestion(TAppelOG Appel);

// The documents of a tool for the chart family ("AGR", "ASS", "BNC", any other), the 2025 chart or not, and the
// detail asked (0 none, 1 without accounts, 2 with accounts): the statements, then their detail documents (none
// for the key figures).
std::vector<TDocumentOG> DocumentsOutilsGestion(TAppelOG Appel, const std::string& Famille, bool Variante2025, int Detail);

// The exercises the periods are taken from: N+1, then N to N-9 (0 for an exercise the dossier does not keep),
// and whether the revision date lies after the end of N.
struct TCalendrierOG {
  TPeriode NPlus1;
  std::array<TPeriode, 10> N{};
  bool RevisionApresN = false;
};
TCalendrierOG CalendrierOutilsGestion();

// D n years earlier: same day and month, a month's last day giving the last day of the same month (29/02 gives
// 28/02).
TDateTime AnneesAvant(TDateTime D, int32_t n);

// The comparison period Decalage years before (1, or 2 for the key figures' second column) of the chosen period
// D .. F, k the chosen item of the exercise list (0 the revision date, 1 N+1, 2 N, k >= 3 N-(k-2)), W "Arrêter les
// années antérieures au ..." ticked; (0, 0) when there is no such period.
TPeriode PeriodeComparaisonOG(const TCalendrierOG& C, TDateTime D, TDateTime F, int32_t k, bool W, int32_t Decalage);

// The proration factor of a period: NbMois over the months of the period when prorating and the period is among
// the NbPeriodes filled ones, else 1.
double FacteurProrataOG(bool Proratiser, int32_t NbMois, const TPeriode& P, int32_t Indice, int32_t NbPeriodes);

}  // namespace kel
