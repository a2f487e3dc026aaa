// The one-page statement of the apprenticeship tax (TFormEditionTaxeApprentissage): salaries, rates, gross tax,
// deductions and net tax of both kinds, the computed and entered totals, the amount already paid, the remainder and
// its split between other bodies and the Trésor public, of the assistant's two columns, every figure computed again
// from the tables (yearend/payrolltax/apprenticeship/); and the integrable print TIQRTaxeApprentissage, registered by
// class name.
// Qt 6 Widgets, main thread.
#pragma once

#include <memory>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "yearend/payrolltax/apprenticeship/CalculTaxeApprentissage.h"

namespace kel {

class TFormEditionTaxeApprentissage : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionTaxeApprentissage(QWidget* Parent = nullptr);
  ~TFormEditionTaxeApprentissage() override;
  // Whether TAXE_APPRENTISSAGE holds a row; without one, "Il n'y a aucune donnée à imprimer pour cette sélection."
  // unless diNeant; with one, the preview unless diNeant.
  bool LancerEdition(TDestinationImpression TypeLancement);
  TQuickRep& Rapport() { return FRapport; }

private:
  void Preparer();
  struct TColonne {
    TColonneTA Stocke;
    TResultatTA Resultat;
    std::string Titre;
  };
  TColonne FColonnes[2];
  bool FDonnees = false;
  bool FImprime = false;
  TQuickRep FRapport;
};

class TIQRTaxeApprentissage : public TIntegrationQR {
public:
  explicit TIQRTaxeApprentissage(std::string Lib = "Taxe d'apprentissage", bool IntegrerListe = false);
  ~TIQRTaxeApprentissage() override;
  std::string ClassName() const override { return "TIQRTaxeApprentissage"; }
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  std::string TitreEdition() const override { return "Edition de la taxe d'apprentissage"; }
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  TFormEditionTaxeApprentissage* Edition() const { return FEdition.get(); }

private:
  std::unique_ptr<TFormEditionTaxeApprentissage> FEdition;
  bool FLignes = false;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

void EnregistrerEditionsTaxeApprentissage();

}  // namespace kel
