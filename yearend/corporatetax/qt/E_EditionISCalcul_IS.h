// "Edition du calcul IS": the corporate-tax computation of the dossier printed from its computation row, the fiscal
// result of its variant (2058-A, 2033-B, or the group's 2058-RG for a parent), the lines of the scale in force,
// their total and the social contribution. Qt 6 Widgets, main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/IntegrationPages.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "yearend/corporatetax/tax/EditionCalculIS.h"

namespace kel {

class TFormEditionISCalcul_IS : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionISCalcul_IS(QWidget* Parent = nullptr);
  ~TFormEditionISCalcul_IS() override;

  TEtatCalculIS FTypeEditionCalculIS = TEtatCalculIS::ecis2058A;
  TOptionsEditionCalculIS Options;

  // True when CALCUL_IMPOT has a row; diNeant only answers, another destination says "Il n'y a aucune donnée à
  // imprimer pour cette sélection." without a row, else previews the report (its figures computed first).
  bool LancerEditionISCalcul_IS(TDestinationImpression TypeLancement);
  TQuickRep& Rapport() { return QuickRepCalculIS; }
  const TEditionCalculIS& Edition() const { return FEdition; }
  // The figures of the print, as each print computes them.
  void Preparer();

private:
  void Construire();
  TQuickRep QuickRepCalculIS;
  TEditionCalculIS FEdition;
  bool FDonnee = false;
  TQRLabel *FPeriode = nullptr, *FDossier = nullptr, *FCabinet = nullptr;
};

// The registered editions of the computation print (TIQRISCalcul_IS_2058A, TIQRISCalcul_IS_2033B,
// TIQRISCalcul_IS_MERE): the computation row's bases, the 2058-A bis result of a member for the first two.
class TIQRISCalcul_IS : public TIntegrationPages {
public:
  TIQRISCalcul_IS(TEtatCalculIS Etat, std::string Classe);
  ~TIQRISCalcul_IS() override;
  std::string ClassName() const override { return FClasse; }
  // The figures computed once the computation row is found.
  void Preparer() override;
  void Liberer() override;
  std::string TitreEdition() const override { return "Edition du calcul de l'IS"; }
  TFormEditionISCalcul_IS* Fiche() const { return FFiche.get(); }

private:
  TEtatCalculIS FEtat;
  std::string FClasse;
  TQuickRep* RapportPrepare() const override { return FFiche ? &FFiche->Rapport() : nullptr; }
  std::unique_ptr<TFormEditionISCalcul_IS> FFiche;
};

// Registers the three by their class names (with the other corporate-tax editions, at start-up).
void EnregistrerEditionsCalculIS();

}  // namespace kel
