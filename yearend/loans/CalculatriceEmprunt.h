// The loan calculator without its window: of the nominal, the annual rate, the number of payments and the
// constant payment (in arrears) of one periodicity, the empty one is computed from the three others. The field
// computed last (shown in bold) is emptied again before the next calculation when that leaves one empty.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

enum TChampCalculatrice : uint8_t { tccNominal, tccTaux, tccDuree, tccEcheance, tccAucun };

struct TCalculatriceEmprunt {
  Currency Nominal, Taux, Echeance;  // Taux in percent
  std::string Duree;                 // the number of payments as typed
  // 0 "Mensuelle", 1 "Trimestrielle", 2 "Semestrielle", 3 "Annuelle".
  int32_t IndexPeriode = 0;
  // The field computed last; tccAucun before the first calculation.
  TChampCalculatrice Gras = tccAucun;

  // Computes the first empty field (false after the warning, no field changed, when an even number of fields
  // is empty); EGestion "Indice de période invalidé! (%d)" for a periodicity outside the list.
  bool Calculer();
};

}  // namespace kel
