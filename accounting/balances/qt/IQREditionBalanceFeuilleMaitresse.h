// The master sheet as a registered edition, "TIQREditionBalanceFeuilleMaitresse" (label "Révision\Edition de la
// balance - Feuille maîtresse"): the document preview and the annual file's editions create it by name with the
// parameter text "first cycle|last cycle|page break|-|general collectives|customers and suppliers detailed";
// Preparer computes the sheet without any window, Executer records the report's pages. It works on the
// process's one master-sheet form, which the balance selection also fills. Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"

namespace kel {

class TQuickRep;

class TIQREditionBalanceFeuilleMaitresse : public TIntegrationQR {
public:
  static constexpr const char* NomClasse = "TIQREditionBalanceFeuilleMaitresse";
  static constexpr const char* LibelleEdition = "Révision\\Edition de la balance - Feuille maîtresse";
  explicit TIQREditionBalanceFeuilleMaitresse(std::string Lib = LibelleEdition, bool IntegrerListe = false);

  std::string ClassName() const override { return NomClasse; }
  void Preparer() override;
  void Executer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  std::string TitreEdition() const override;
  TQuickRep& QuickRep();

private:
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

}  // namespace kel
