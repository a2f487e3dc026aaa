// The aged balance as a print form and a registered edition: the form holds the edition of
// accounting/ledgers/BalanceAgee.h with its "Export au format CSV" preview button; "TIQREditionBalanceAgee"
// ("Compta\Edition de la balance âgée"), made by class name, creates the form once through the edition's form
// registry, computes the balance with the defaults of the editions list and records the report's pages. Main
// thread.
#pragma once

#include <memory>
#include <string>

#include "accounting/ledgers/BalanceAgee.h"
#include "accounting/ledgers/qt/IQREditionPreparee.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "reports/ui/U_FormPrevisuGen.h"

namespace kel {

class TFormBalanceAgee : public TFicheBDDEdition {
public:
  explicit TFormBalanceAgee(QWidget* Parent = nullptr);
  ~TFormBalanceAgee() override;
  TEditionBalanceAgee Edition;
  TGestionBoutonPrevGen BoutonsPrev;
};

class TIQREditionBalanceAgee : public TIQREditionFiche<TFormBalanceAgee> {
public:
  static constexpr const char* NomClasse = "TIQREditionBalanceAgee";
  static constexpr const char* LibelleEdition = "Compta\\Edition de la balance âgée";
  explicit TIQREditionBalanceAgee(std::string Lib = LibelleEdition, bool IntegrerListe = false);
  std::string ClassName() const override { return NomClasse; }
  void Preparer() override;
};

// Registers the class by name; the program's window start-up calls it, once is enough.
void EnregistrerEditionBalanceAgee();

}  // namespace kel
