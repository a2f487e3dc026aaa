// The comparative balance as a print form and a registered edition: the form holds the edition of
// accounting/ledgers/BalanceComparative.h with its "Export au format CSV" preview button;
// "TIQREditionBalanceComparative" ("Compta\Edition de la balance comparative"), made by class name, creates the
// form once through the edition's form registry and builds the balance of the last five exercises. Main thread.
#pragma once

#include <memory>
#include <string>

#include "accounting/ledgers/BalanceComparative.h"
#include "accounting/ledgers/BalanceComparativeMensuelle.h"
#include "accounting/ledgers/qt/IQREditionPreparee.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "reports/ui/U_FormPrevisuGen.h"

namespace kel {

class TFormEditionBalanceComparative : public TFicheBDDEdition {
public:
  explicit TFormEditionBalanceComparative(QWidget* Parent = nullptr);
  ~TFormEditionBalanceComparative() override;
  TEditionBalanceComparative Edition;
  TGestionBoutonPrevGen BoutonsPrev;
};

class TIQREditionBalanceComparative : public TIQREditionFiche<TFormEditionBalanceComparative> {
public:
  static constexpr const char* NomClasse = "TIQREditionBalanceComparative";
  explicit TIQREditionBalanceComparative(std::string Lib = "Compta\\Edition de la balance comparative", bool IntegrerListe = false);
  std::string ClassName() const override { return NomClasse; }
  void Preparer() override;
};

// The monthly comparative balance, landscape: "TIQREditionBalanceComparativeMensuelle" builds the current
// exercise and the ones before it, one column each.
class TFormEditionBalanceComparativeMensuelle : public TFicheBDDEdition {
public:
  explicit TFormEditionBalanceComparativeMensuelle(QWidget* Parent = nullptr);
  ~TFormEditionBalanceComparativeMensuelle() override;
  TEditionBalanceComparativeMensuelle Edition;
  TGestionBoutonPrevGen BoutonsPrev;
};

class TIQREditionBalanceComparativeMensuelle : public TIQREditionFiche<TFormEditionBalanceComparativeMensuelle> {
public:
  static constexpr const char* NomClasse = "TIQREditionBalanceComparativeMensuelle";
  explicit TIQREditionBalanceComparativeMensuelle(std::string Lib = "Compta\\Edition de la balance comparative mensuelle", bool IntegrerListe = false);
  std::string ClassName() const override { return NomClasse; }
  void Preparer() override;
  TOrientationImpression OrientationEdition() const override { return poLandscape; }
};

// Registers both classes by name; the program's window start-up calls it, once is enough.
void EnregistrerEditionBalanceComparative();

}  // namespace kel
