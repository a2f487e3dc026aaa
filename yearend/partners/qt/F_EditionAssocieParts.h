// The print "Parts des associés et des usufruitiers" (TFormEditionAssocieParts): each partner's shares in full and
// bare ownership followed by the usufructuaries of its shares, valued at the nominal value of one share at the end
// of the exercise, and the totals. The rows are yearend/partners/EditionAssocieParts.h's. Qt 6 Widgets, main thread.
#pragma once

#include "yearend/partners/EditionAssocieParts.h"
#include "yearend/partners/qt/F_EditionAssocieBase.h"

namespace kel {

class TFormEditionAssocieParts : public TFormEditionAssocieBase {
  Q_OBJECT
public:
  explicit TFormEditionAssocieParts(QWidget* Parent = nullptr);
  // Computes the rows and previews them: "Il n'y a aucune donnée à afficher pour cette sélection." and false
  // without partner; the information that the partners' shares differ from the capital's first when they do.
  bool AfficherFeuille();
  Currency ValeurCapitalNominal() const { return FNominal; }

private:
  std::vector<std::string> Colonnes(const TLignePartsAssocie& L) const;
  TPartsAssocies FParts;
  Currency FNominal;
};

}  // namespace kel
