// The master sheet as a registered edition, "TIQREditionBalanceFeuilleMaitresse" (label "Révision\Edition de la
// balance - Feuille maîtresse"): the document preview and the annual file's editions create it by name with the
// parameter text "first cycle|last cycle|page break|-|general collectives|customers and suppliers detailed";
// Preparer computes the sheet without any window, Executer records the report's pages. It works on the
// process's one master-sheet form, which the balance selection also fills. Main thread.
#pragma once

#include <string>

#include "accounting/balances/qt/IQRBalances.h"

namespace kel {

class TIQREditionBalanceFeuilleMaitresse : public TIQRBalance {
public:
  static constexpr const char* NomClasse = "TIQREditionBalanceFeuilleMaitresse";
  static constexpr const char* LibelleEdition = "Révision\\Edition de la balance - Feuille maîtresse";
  explicit TIQREditionBalanceFeuilleMaitresse(std::string Lib = LibelleEdition, bool IntegrerListe = false);

  std::string ClassName() const override { return NomClasse; }
  void Preparer() override;
  TQuickRep& QuickRep() const override;
};

}  // namespace kel
