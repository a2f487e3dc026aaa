// The VAT control by account, as far as the rows go: the entries in error of the theoretical-VAT analysis
// (TMP_HT and TMP_TVA of DB_TEMP, filled by vat/common/GenererTVATheorique.h) for a filter, with the VAT each
// entry posts for the code and side and the difference posted minus theoretical (a zero difference is dropped,
// but for "code absent"); the counts of rows in error (all, charge accounts, product accounts); and the dating
// of the dossier's VAT reconciliation rows that have no date. Filter values reach SQL as literals. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// One entry in error for a VAT code, pre-tax account and side.
struct TErreurControleTVA {
  std::string TVACode, CptCode, ColDed, Erreur, CptLib, JnlCode, DateEcr;
  int32_t EcrCode = 0;
  Currency MtHT, MtTVA, MtSTVA, Difference;
};

// The VAT posted per code, entry and side.
struct TTVAComptabilisee {
  std::string TVACode, ColDed;
  int32_t EcrCode = 0;
  Currency SommeMt;
};

class TControleTVAErreurs {
public:
  // Both views loaded again for a filter: TVACode empty for every code; ColDed empty for both sides without the
  // intra-community rows ("*" for those only); EviterEcrInv: the inventory entries left out; AfficherEcrCharge
  // false: the charge accounts left out.
  void RemplirTableErreurs(const std::string& TVACode, const std::string& ColDed, bool EviterEcrInv, bool AfficherEcrCharge);
  bool ErreursControle(bool EviterEcrInv) const;
  bool ErreursEcrCharge(bool EviterEcrInv, bool EviterIntraCom) const;
  bool ErreursEcrProduit(bool EviterEcrInv) const;

  // In the order of TVA_CODE, CPT_CODE, ECR_CODE, COL_DED.
  const std::vector<TErreurControleTVA>& Erreurs() const { return FErreurs; }
  const std::vector<TTVAComptabilisee>& TVAComptabilisee() const { return FTVA; }
  const std::string& FiltreTVA() const { return FFiltreTVA; }
  const std::string& FiltreHT() const { return FFiltreHT; }

private:
  std::vector<TErreurControleTVA> FErreurs;
  std::vector<TTVAComptabilisee> FTVA;
  std::string FFiltreTVA, FFiltreHT;
};

// The dossier's reconciliation rows without date dated: start lines at the previous exercise's end, the others
// at the revision date (else the exercise end); a dateless row whose dated twin exists is deleted.
void DaterLignesRapprochement();

}  // namespace kel
