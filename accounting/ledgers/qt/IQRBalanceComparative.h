// The comparative balance as a print form and a registered edition: the form holds the edition of
// accounting/ledgers/BalanceComparative.h with its "Export au format CSV" preview button;
// "TIQREditionBalanceComparative" ("Compta\Edition de la balance comparative"), made by class name, creates the
// form once through the edition's form registry and builds the balance of the last five exercises. Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "accounting/ledgers/BalanceComparative.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

class TFormEditionBalanceComparative : public TFicheBDDEdition {
public:
  explicit TFormEditionBalanceComparative(QWidget* Parent = nullptr);
  ~TFormEditionBalanceComparative() override;
  TEditionBalanceComparative Edition;
  TGestionBoutonPrevGen BoutonsPrev;
};

class TIQREditionBalanceComparative : public TIntegrationQR {
public:
  static constexpr const char* NomClasse = "TIQREditionBalanceComparative";
  explicit TIQREditionBalanceComparative(std::string Lib = "Compta\\Edition de la balance comparative", bool IntegrerListe = false);
  ~TIQREditionBalanceComparative() override;
  std::string ClassName() const override { return NomClasse; }
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override { return FPages.at(static_cast<size_t>(Numero - 1)); }
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  std::string TitreEdition() const override;
  TQuickRep& QuickRep() const;

private:
  bool FLignes = false;
  TKELCreerFiches FFiches;
  TFormEditionBalanceComparative* FFiche = nullptr;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

// Registers the class by name; the program's window start-up calls it, once is enough.
void EnregistrerEditionBalanceComparative();

}  // namespace kel
