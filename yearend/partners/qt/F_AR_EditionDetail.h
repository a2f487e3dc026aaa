// "Edition détaillée de l'affectation du résultat" (TFormAR_EditionDetail, A4 portrait): one group per allocation
// row with its label and computed amount, the detail by account of the entered rows with their total, the partners'
// dividend lines, and each row's comment. The registered edition TIQRDetail_AFFECT_RESULT prepares it without any
// window for the collective printing. The lines are yearend/partners/AffectationResultat.h's. Main thread, dossier
// open.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "yearend/partners/AffectationResultat.h"

namespace kel {

class TFormAR_EditionDetail : public TFicheBDDEdition {
  Q_OBJECT
 public:
  explicit TFormAR_EditionDetail(QWidget* Parent = nullptr);
  ~TFormAR_EditionDetail() override;

  // The lines to print, the year of the result and the decision date of the header.
  void Charger(std::vector<TLigneEditionAR> Lignes, const std::string& AnneeResultat, TDateTime DateDecision);
  // Without lines: false, and with an output the information "Il n'y a aucune donnée à imprimer pour cette
  // sélection."; with lines and an output, the preview. SansSortie: nothing but the answer.
  bool LancerEdition(bool SansSortie);
  // The preview, lines or not (the allocation window's "&Edition...").
  void Previsualiser();
  TQuickRep& Rapport() { return FRapport; }

 private:
  std::vector<TLigneEditionAR> FLignes;
  std::string FAnnee;
  TDateTime FDate = 0;
  int FRang = -1;
  size_t FImprime = 0;
  Currency TotSaisie, TotN;
  TQuickRep FRapport;
};

// The registered edition: the allocation loaded for AR_DATE_ECR (today without one) and its lines filled.
class TIQRDetail_AFFECT_RESULT : public TIntegrationQR {
 public:
  explicit TIQRDetail_AFFECT_RESULT(std::string Lib = "", bool IntegrerListe = false);
  ~TIQRDetail_AFFECT_RESULT() override;
  std::string ClassName() const override { return "TIQRDetail_AFFECT_RESULT"; }
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  std::string TitreEdition() const override { return "Edition détaillée de l'affectation du résultat"; }
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  TFormAR_EditionDetail* Edition() const { return FEdition.get(); }

 private:
  std::unique_ptr<TFormAR_EditionDetail> FEdition;
  bool FLignes = false;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

void EnregistrerEditionsAffectation();

}  // namespace kel
