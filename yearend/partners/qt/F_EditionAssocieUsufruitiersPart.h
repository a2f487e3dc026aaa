// The print "Répartition des parts des Associés et des Usufruitiers" (TFormEditionAssocieUsufruitiersPart): every
// partner and usufructuary with its shares in full ownership, bare ownership and usufruct and their amounts at the
// nominal value of one share at the end of the exercise. The rows are yearend/partners/EditionAssocieUsufruitiersPart.h's.
// Qt 6 Widgets, main thread.
#pragma once

#include <array>

#include "yearend/partners/EditionAssocieUsufruitiersPart.h"
#include "yearend/partners/qt/F_EditionAssocieBase.h"

namespace kel {

class TFormEditionAssocieUsufruitiersPart : public TFormEditionAssocieBase {
  Q_OBJECT
public:
  explicit TFormEditionAssocieUsufruitiersPart(QWidget* Parent = nullptr);
  // Computes the distribution and previews it; "Il n'y a aucune donnée à afficher pour cette sélection." and false
  // when there is no row.
  bool AfficherFeuille();
  Currency ValeurCapitalNominal() const { return FNominal; }

private:
  std::vector<std::string> Colonnes(const TLigneRepartitionParts& L) const;
  void AvantRapport() override;
  TRepartitionParts FRepartition;
  Currency FNominal;
  // The column totals of the printed lines: full, bare ownership, usufruct, capital and their amounts.
  std::array<Currency, 7> FTotaux{};
};

}  // namespace kel
