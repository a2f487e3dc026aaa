// The aged balance as a print form and a registered edition: the form holds the edition of
// accounting/ledgers/BalanceAgee.h with its "Export au format CSV" preview button; "TIQREditionBalanceAgee"
// ("Compta\Edition de la balance âgée"), made by class name, creates the form once through the edition's form
// registry, computes the balance with the defaults of the editions list and records the report's pages. Main
// thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "accounting/ledgers/BalanceAgee.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

class TFormBalanceAgee : public TFicheBDDEdition {
public:
  explicit TFormBalanceAgee(QWidget* Parent = nullptr);
  ~TFormBalanceAgee() override;
  TEditionBalanceAgee Edition;
  TGestionBoutonPrevGen BoutonsPrev;
};

class TIQREditionBalanceAgee : public TIntegrationQR {
public:
  static constexpr const char* NomClasse = "TIQREditionBalanceAgee";
  static constexpr const char* LibelleEdition = "Compta\\Edition de la balance âgée";
  explicit TIQREditionBalanceAgee(std::string Lib = LibelleEdition, bool IntegrerListe = false);
  ~TIQREditionBalanceAgee() override;
  std::string ClassName() const override { return NomClasse; }
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  std::string TitreEdition() const override;
  TQuickRep& QuickRep() const;

private:
  bool FLignes = false;
  TKELCreerFiches FFiches;
  TFormBalanceAgee* FFiche = nullptr;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

// Registers the class by name; the program's window start-up calls it, once is enough.
void EnregistrerEditionBalanceAgee();

}  // namespace kel
