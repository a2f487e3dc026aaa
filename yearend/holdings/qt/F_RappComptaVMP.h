// "Edition rapprochement Compta/VMP", the reconciliation of the securities with the ledger (landscape): per
// account its heading, its securities (opening value, purchases, disposals, results of the exercise, book
// balance, latent value unless hidden), "Sous-total VMP", "Comptabilité" and "Ecart " (the balance difference
// red when not 0); then "Total des VMP", "Total comptabilité" and "Total des écarts". The figures are
// yearend/holdings/EtatsVMP.h's. TIQRVMPCOMPTA is the registered edition (default options). Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/IntegrationPages.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "yearend/holdings/EtatsVMP.h"

namespace kel {

class TFormRappComptaVMP : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormRappComptaVMP(QWidget* Parent = nullptr);
  ~TFormRappComptaVMP() override;

  bool SeulementEcarts = false;
  bool SansLatente = false;
  bool SansMouvement = false;

  // Computes the rows; true when there is one. The securities without account are in SansCompte().
  bool Calculer();
  const std::vector<std::string>& SansCompte() const { return FRapp.SansCompte; }
  const TEditionRappVMP& Edition() const { return FEdition; }
  // The preview, or "Aucune donnée à éditer !" without a row.
  bool Previsualiser();
  TQuickRep& Rapport() { return FRapport; }

private:
  struct TRang {
    size_t Compte, Ligne;
  };
  static constexpr size_t AucuneLigne = static_cast<size_t>(-1);
  TRapprochementVMP FRapp;
  TEditionRappVMP FEdition;
  std::vector<TRang> FRangs;
  int FLigne = -1;
  size_t FPied = 0;
  TQuickRep FRapport;
};

class TIQRVMPCOMPTA : public TIntegrationPages {
public:
  explicit TIQRVMPCOMPTA(std::string Lib = "", bool IntegrerListe = false);
  ~TIQRVMPCOMPTA() override;
  std::string ClassName() const override { return "TIQRVMPCOMPTA"; }
  void Preparer() override;
  void Liberer() override;
  TOrientationImpression OrientationEdition() const override { return poLandscape; }
  std::string TitreEdition() const override { return "Edition rapprochement Compta/VMP"; }

private:
  TQuickRep* RapportPrepare() const override { return FEdition ? &FEdition->Rapport() : nullptr; }
  std::unique_ptr<TFormRappComptaVMP> FEdition;
};

}  // namespace kel
