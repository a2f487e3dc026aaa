// The quantity ledger as a registered edition: "TIQRGLquantites" ("Compta\Edition des Grands-livres des
// quantités"), made by class name; Preparer runs the ledger over the current exercise's accounts without any
// message, Executer records the report's pages (none when no line was found). Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "accounting/ledgers/GrandLivreQuantites.h"
#include "reports/U_ImpressionVRE.h"

namespace kel {

class TIQRGLquantites : public TIntegrationQR {
public:
  static constexpr const char* NomClasse = "TIQRGLquantites";
  static constexpr const char* LibelleEdition = "Compta\\Edition des Grands-livres des quantités";
  explicit TIQRGLquantites(std::string Lib = LibelleEdition, bool IntegrerListe = false);
  ~TIQRGLquantites() override;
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
  std::unique_ptr<TEditionGLQuantite> FEdition;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

// Registers TIQRGLquantites by its class name.
void EnregistrerEditionGLQuantites();

}  // namespace kel
