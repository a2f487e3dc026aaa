// "Justification des VMP", the print of the extra-accounting values of the securities' year-end entry (portrait,
// "Edition des extra comptables VMP"): per security its category, label, account and allowance or reversal; per
// extra-accounting code its label by the dossier's regime and amount, the difference and the latent values N
// and N-1 on the security's first code only; then "Totalisation" of SXS, SXR, S9E and SRSDC2 (or S9D under
// "RN"). The rows are those the year-end entry hands over (InsererLigne, the rules of
// yearend/holdings/EtatsVMP.h); they accumulate until the form is freed. Main thread.
#pragma once

#include <string>
#include <vector>

#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "yearend/holdings/EtatsVMP.h"

namespace kel {

class TFormEditionJustificatifVMP : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionJustificatifVMP(QWidget* Parent = nullptr);
  ~TFormEditionJustificatifVMP() override;

  void InsererLigne(const TLigneJustifVMP& Ligne);
  const std::vector<TLigneJustificatifVMP>& Lignes() const { return FLignes; }
  // "Aucun enregistrement à afficher" and false without a row; else the labels and totals set, the preview.
  bool LancerEdition();
  // The labels and totals of the regime, set before the report prints (the preview does it).
  void Preparer();
  TQuickRep& Rapport() { return FRapport; }

private:
  std::vector<TLigneJustificatifVMP> FLignes;
  std::vector<std::pair<std::string, Currency>> FTotaux;
  bool FRegimeRN = false;
  int FLigne = -1;
  TQuickRep FRapport;
};

}  // namespace kel
