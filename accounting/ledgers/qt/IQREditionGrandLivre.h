// The general ledger as a registered edition, "TIQREditionGrandLivre" (label "Compta\Edition Grand livre"): the
// document preview and the register of integrable editions create it by name, Preparer sets the parameters and
// computes the work table without any window, Executer records the report's pages. It works on the process's
// one edition form, which the selection window also fills: in documents mode the parameter text is the account
// the edition keeps to, every other choice being the window's. Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"

namespace kel {

class TFormEditionGrandLivre;
class TQuickRep;

// The process's edition form, created through the form registry on first use.
TFormEditionGrandLivre& FormEditionGrandLivre();

class TIQREditionGrandLivre : public TIntegrationQR {
public:
  static constexpr const char* NomClasse = "TIQREditionGrandLivre";
  static constexpr const char* LibelleEdition = "Compta\\Edition Grand livre";
  explicit TIQREditionGrandLivre(std::string Lib = LibelleEdition, bool IntegrerListe = false);

  std::string ClassName() const override { return NomClasse; }
  void Preparer() override;
  void Executer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  TOrientationImpression OrientationEdition() const override;
  std::string TitreEdition() const override;
  // The report to print.
  TQuickRep& QuickRep();

private:
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

}  // namespace kel
