// The one-page statement of the construction effort (TFormEditionPartEmpEffConstruction): the bases, abatement,
// bases after abatement, rates and amounts due of both parts, the computed and entered totals, the amount already
// paid and the whole-euro amount to pay, of the assistant's two columns, every figure computed again from the tables
// (yearend/payrolltax/construction/); and the integrable print TIQREffortConstruction, registered by class name.
// Qt 6 Widgets, main thread.
#pragma once

#include <memory>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "yearend/payrolltax/construction/CalculEffortConstruction.h"

namespace kel {

class TFormEditionPartEmpEffConstruction : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionPartEmpEffConstruction(QWidget* Parent = nullptr);
  ~TFormEditionPartEmpEffConstruction() override;
  // Whether EFFORT_CONSTRUCTION holds a row; without one, "Il n'y a aucune donnée à imprimer pour cette sélection."
  // unless diNeant; with one, the preview unless diNeant.
  bool LancerEdition(TDestinationImpression TypeLancement);
  TQuickRep& Rapport() { return FRapport; }

private:
  void Preparer();
  struct TColonne {
    TColonnePEC Stocke;
    TResultatPEC Resultat;
    std::string Titre;
  };
  TColonne FColonnes[2];
  bool FDonnees = false;
  bool FImprime = false;
  TQuickRep FRapport;
};

class TIQREffortConstruction : public TIntegrationQR {
public:
  explicit TIQREffortConstruction(std::string Lib = "Effort Construction", bool IntegrerListe = false);
  ~TIQREffortConstruction() override;
  std::string ClassName() const override { return "TIQREffortConstruction"; }
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  std::string TitreEdition() const override { return "Participation de l'employeur à l'effort de construction"; }
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  TFormEditionPartEmpEffConstruction* Edition() const { return FEdition.get(); }

private:
  std::unique_ptr<TFormEditionPartEmpEffConstruction> FEdition;
  bool FLignes = false;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

void EnregistrerEditionsEffortConstruction();

}  // namespace kel
