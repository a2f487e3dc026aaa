// The accounting lines behind the turnover on debits or the deductible VAT of the return being generated, taken
// from the computation's detail (TMP_DETAIL_GEN_TVA): grouped by form box (the deductible side by VAT code and box),
// then by account, each group with its total (a box's in whole units, an account's with its cents). Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

enum class TTypeCAFournisseurs { cfCA, cfFournisseurs };

struct TLigneDetailCATVA {
  TDateTime Date = 0;
  std::string Piece, Journal;
  Currency Montant, TVA;
  int32_t LeCode = 0;
};

struct TCompteDetailCATVA {
  std::string Libelle;  // "account - label" and its total
  std::vector<TLigneDetailCATVA> Lignes;
};

struct TGroupeDetailCATVA {
  std::string Libelle;  // the box's line label (deductible: "code - label", "code TVA absent" without code) and its total
  bool SansCodeTVA = false;
  std::vector<TCompteDetailCATVA> Comptes;
};

// The lines of the side: on the turnover side those with a base box (only those on debits when the receipts are
// entered apart), on the deductible side those without (only those on debits, or on receipts of a supplier on
// debits, when the payments are entered apart); with EviterAnterieures, only those of the declared month.
std::vector<TGroupeDetailCATVA> LireDetailCATVA(TTypeCAFournisseurs Type, bool APart, bool EviterAnterieures, int32_t Annee,
                                                int32_t Mois);
// The entry of a detail line (ECR_CODE of its LIGNE_ECRITURE row); 0 when the line is no longer stored.
int32_t EcritureLigneDetailCATVA(int32_t LeCode);

}  // namespace kel
