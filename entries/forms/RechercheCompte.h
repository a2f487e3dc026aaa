// The rules of the account search button of the entry tools (and of the selection windows that carry it): the
// accounts it offers are the non-collective accounts whose code lies in one of up to 16 ranges, optionally of a
// revision cycle, then through the caller's own filter. A single range is set by its two bounds (CptDeb, CptFin);
// more by AjouterFiltreCompte. Codes compare in code-unit order, both bounds included. Main thread.
#pragma once

#include <array>
#include <string>

#include "foundation/KELCodes.h"

namespace kel {

class TCycle;

class TFiltreRechercheCompte {
public:
  const std::string& CptDeb() const { return FCptDeb; }
  const std::string& CptFin() const { return FCptFin; }
  // Setting either bound clears every range first.
  void SetCptDeb(const std::string& Valeur);
  void SetCptFin(const std::string& Valeur);
  const TFiltreCompte& TabFiltre() const { return FTabFiltre; }

  void ViderFiltreCompte();
  // Clears the two bounds and puts the range in the first free slot (its Deb empty); Exception "Limite de filtre
  // dépassé !" when all 16 are used (the ranges stay).
  void AjouterFiltreCompte(const TFourchette& Valeur);
  // Before a search: the missing bounds of range 1 defaulted ("1", "Fzzzzzzzzzzzz"), then a bound that is set
  // makes range 1 alone.
  void PreparerRecherche();
  // The account passes: not collective, in a range (an empty slot matches nothing), in the cycle when one is set.
  bool Accepter(const std::string& Code, bool Collectif, char Cycle, const TCycle* Cycles) const;

private:
  std::string FCptDeb, FCptFin;
  TFiltreCompte FTabFiltre;
};

}  // namespace kel
