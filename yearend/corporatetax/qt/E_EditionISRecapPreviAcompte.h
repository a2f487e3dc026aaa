// "Edition de la récapitulation prévisionnelle des acomptes IS": the forecast of the four corporate-tax
// instalments of year N or N+1 (yearend/corporatetax/instalments/RecapPreviAcompteIS.h), one block per
// instalment with its indicative amounts, imputation, amounts to pay and reduced-instalment ticks; and the two
// registered editions that have it built before printing. Qt 6 Widgets, main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/IntegrationFicheEdition.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "yearend/corporatetax/instalments/RecapPreviAcompteIS.h"

namespace kel {

class TFormEditionISRecapPreviAcompte : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionISRecapPreviAcompte(QWidget* Parent = nullptr);
  ~TFormEditionISRecapPreviAcompte() override;

  // Year N (true) or N+1: the lines built, then the preview.
  void AfficherFeuille(bool FinAnneeN);
  // Builds the lines of the year chosen.
  void Construire(bool FinAnneeN);
  // True when there are lines; diNeant shows nothing, another destination "Il n'y a aucune donnée à imprimer pour
  // cette sélection." without lines, else the preview.
  bool LancerEdition(TDestinationImpression TypeLancement);
  TQuickRep& Rapport() { return QuickRepPreviAcompteIS; }
  const std::string& LibAnnee() const { return FLibAnnee; }

private:
  void ConstruireRapport();
  const TLigneRecapAcompteIS* Courante() const;

  TQuickRep QuickRepPreviAcompteIS;
  std::vector<TLigneRecapAcompteIS> FLignes;
  long FIndex = -1;
  std::string FLibAnnee, FTitre;
  TQRLabel *FLabelTitre = nullptr, *FDossier = nullptr, *FCabinet = nullptr;
};

// The forecast of year N (TIQRRecapPreviAcompteIS_N) or N+1 (TIQRRecapPreviAcompteIS_N_1) as a registered edition.
class TIQRRecapPreviAcompteIS : public TIntegrationFicheEdition {
public:
  TIQRRecapPreviAcompteIS(bool AnneeN, std::string Lib = "", bool IntegrerListe = false);
  ~TIQRRecapPreviAcompteIS() override;
  std::string TitreEdition() const override { return TitreRecapPreviAcomptesIS(FAnneeN); }
  TFormEditionISRecapPreviAcompte* Fiche() const { return static_cast<TFormEditionISRecapPreviAcompte*>(Edition()); }

private:
  TQuickRep* Charger(std::unique_ptr<TFicheBDDEdition>& Edition) override;
  bool FAnneeN;
};

// Registers both forecasts by their class names (program start-up).
void EnregistrerEditionsAcomptesIS();

}  // namespace kel
