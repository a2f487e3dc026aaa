/*
 * Solves a loan for its one missing value: the empty fields are counted, a single unknown is
 * settled on, and TEmprunt works it out from the other three. The result goes back into the same
 * field, and Gras remembers which one it was for the next call.
 */
#include "yearend/loans/CalculatriceEmprunt.h"

#include <array>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "yearend/loans/Emprunt.h"

namespace kel {

bool TCalculatriceEmprunt::Calculer() {
  const auto vides = [this] {
    return std::array<bool, 4>{Nominal == Currency(), Taux == Currency(), Trim(Duree).empty(),
                               Echeance == Currency()};
  };
  const auto compter = [](const std::array<bool, 4>& V) {
    int n = 0;
    for (bool b : V) n += b ? 1 : 0;
    return n;
  };
  // With four fields, an even count means none, two or four are empty. After a rate was computed
  // all four are filled, so Taux is emptied, the count becomes 1 and the rate is computed anew
  // from the edited values.
  if (compter(vides()) % 2 == 0) {
    switch (Gras) {
      case tccNominal: Nominal = Currency(); break;
      case tccTaux: Taux = Currency(); break;
      case tccDuree: Duree.clear(); break;
      case tccEcheance: Echeance = Currency(); break;
      case tccAucun: break;
    }
  }
  const std::array<bool, 4> v = vides();
  if (compter(v) % 2 == 0) {
    KelMessageDlg::Afficher("Vous devez laisser une zone vide pour pouvoir effectuer le calcul !", mtWarning,
                            mbOKSeul);
    return false;
  }
  static constexpr int32_t ParAn[] = {12, 4, 2, 1};
  if (IndexPeriode < 0 || IndexPeriode > 3) throw EGestion(Format("Indice de période invalidé! (%d)", IndexPeriode));
  const int32_t n = ParAn[IndexPeriode];
  int32_t duree = 0;
  if (!v[2]) TryStrToInt(Trim(Duree), duree);
  // TEmprunt works with a fraction: 4.5 percent goes in as 0.045, and a computed rate is
  // multiplied by 100 on its way back.
  const Currency taux = Currency::DepuisDouble(Taux.EnDouble() / 100);
  TEmprunt e;
  // The tests follow the order of the array, so with three fields empty the first one is computed.
  Gras = v[0] ? tccNominal : v[1] ? tccTaux : v[2] ? tccDuree : tccEcheance;
  switch (Gras) {
    case tccNominal: Nominal = e.CalculerMontantNominal(Echeance, taux, duree, n); break;
    case tccTaux: Taux = Currency::DepuisDouble(e.CalculerTauxAnnuel(Nominal, Echeance, duree, n) * 100); break;
    case tccDuree: Duree = std::to_string(e.CalculerDuree(Nominal, Echeance, taux, n)); break;
    case tccEcheance: Echeance = e.CalculerRemboursementEcheance(Nominal, taux.EnDouble(), duree, n); break;
    case tccAucun: break;
  }
  return true;
}

}  // namespace kel
