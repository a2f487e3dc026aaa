// "Capital social", the share-capital annex print (TFormEditionAsCapitalSocial, A4 portrait, "ANNEXE - Eléments
// 6.14"): the shares at the start, issued, reimbursed and at the end of the exercise with their nominal values and
// amounts, from the booklet groupings. The registered edition TIQREditionAsCapitalSocial prepares it without window.
// The cells are yearend/partners/EditionAsCapitalSocial.h's. Main thread, dossier open.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "yearend/partners/EditionAsCapitalSocial.h"

namespace kel {

class TFormEditionAsCapitalSocial : public TFicheBDDEdition {
  Q_OBJECT
 public:
  explicit TFormEditionAsCapitalSocial(QWidget* Parent = nullptr);
  ~TFormEditionAsCapitalSocial() override;

  // Computes and fills the statement, then previews it unless SansSortie.
  void LancerEdition(bool SansSortie);
  void AfficherFeuille() { LancerEdition(false); }
  TQuickRep& Rapport() { return FRapport; }
  const std::array<TLigneAnnexeCapital, 4>& Lignes() const { return FLignes; }

 private:
  std::array<TLigneAnnexeCapital, 4> FLignes;
  bool FImprime = false;
  TQuickRep FRapport;
};

class TIQREditionAsCapitalSocial : public TIntegrationQR {
 public:
  explicit TIQREditionAsCapitalSocial(std::string Lib = "", bool IntegrerListe = false);
  ~TIQREditionAsCapitalSocial() override;
  std::string ClassName() const override { return "TIQREditionAsCapitalSocial"; }
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  std::string TitreEdition() const override { return "Capital social - Annexe"; }
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  TFormEditionAsCapitalSocial* Edition() const { return FEdition.get(); }

 private:
  std::unique_ptr<TFormEditionAsCapitalSocial> FEdition;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

void EnregistrerEditionAnnexeCapital();

}  // namespace kel
