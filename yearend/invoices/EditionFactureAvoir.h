// The figures of the recapitulative statement of one nature of the invoices and credit notes assistant: its lines
// of the current mode grouped by TTC account, each group's totals split between selected and unselected lines and
// its account's notes, and the general totals. No windows; main thread.
#pragma once

#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "yearend/invoices/FactureAvoir.h"

namespace kel {

struct TTotalEditionFacture {
  Currency HT, TVA, TTC, HTNM1, TVANM1, TTCNM1;
  // A part is all zero when its HT, VAT and TTC are.
  bool Nul() const { return HT == Currency() && TVA == Currency() && TTC == Currency(); }
};

struct TLigneEditionFacture {
  std::string Cycle, CptHT, Tiers, Libelle;
  Currency HT, TVA, TTC, HTNM1, TVANM1, TTCNM1;
  bool Ged = false, GedNM1 = false, Selection = false;
};

struct TGroupeEditionFacture {
  std::string CptTTC, Notes;
  std::vector<TLigneEditionFacture> Lignes;
  TTotalEditionFacture Total, Selection, NonSelection;
  // The selection lines print when neither part is all zero.
  bool AvecSousTotaux() const { return !Selection.Nul() && !NonSelection.Nul(); }
};

struct TEditionFacture {
  std::vector<TGroupeEditionFacture> Groupes;
  TTotalEditionFacture Total, Selection, NonSelection;
  bool AvecSousTotaux() const { return !Selection.Nul() && !NonSelection.Nul(); }
};

// The statement of the nature (no group without lines); the lines take their HT account's cycle when the
// account is in the balance.
TEditionFacture LireEditionFacture(const TParamAssistant& Param);
// The stored documents of the nature's lines the statement with documents attaches: FAC_GED then FAC_GED_NM1,
// never the next year's FAC_GED_NP1.
std::vector<std::string> DocumentsEditionFacture(const TParamAssistant& Param);

}  // namespace kel
