// The amount search of the reconciliation window: the lines of the work table TMP_RAPP whose debit (credit 0)
// or credit (debit 0) lies within the tolerance of an amount, bounds included, the ticked lines left out.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "accounting/reconciliation/DonneesRapprochement.h"

namespace kel {

// The tolerance proposed at every showing of the amount window.
Currency ToleranceRechercheSommeRapp();

// No ticked set given: nothing is listed.
std::vector<TLigneRapp> RechercherSommeRapp(Currency Somme, Currency Tolerance, const std::set<std::string>* Cochees);

// The line chosen in the result; LeCode 0 when none.
struct TChoixSommeRapp {
  int32_t LeCode = 0;
  int32_t EcrCode = 0;
  TDateTime EcrDate = 0;
  std::string CptCode;
  // Debit minus credit of the chosen line.
  Currency SomRef;
  void Effacer() { *this = TChoixSommeRapp{}; }
  static TChoixSommeRapp De(const TLigneRapp& Ligne) {
    return {Ligne.LeCode, Ligne.EcrCode, Ligne.Date, Ligne.Compte, Ligne.Debit - Ligne.Credit};
  }
};

}  // namespace kel
