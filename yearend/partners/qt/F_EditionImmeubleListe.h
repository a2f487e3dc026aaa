// The two prints of the buildings window: "Liste des immeubles" (TFormEditionImmeubleListe) and "Liste des
// immeubles en jouissance gratuite" (TFormEditionImmeubleEntites), each building under its rank and address. The
// rows are yearend/partners/EditionImmeubleListe.h's. Qt 6 Widgets, main thread.
#pragma once

#include <vector>

#include "yearend/partners/EditionImmeubleListe.h"
#include "yearend/partners/qt/F_EditionAssocieBase.h"

namespace kel {

class TFormEditionImmeubleListe : public TFormEditionAssocieBase {
  Q_OBJECT
public:
  explicit TFormEditionImmeubleListe(QWidget* Parent = nullptr);
  // Reads the register and previews it; "Il n'y a aucune donnée à afficher pour cette sélection." and false when
  // it is empty.
  bool AfficherFeuille();

private:
  std::vector<TLigneEditionImmeuble> FLignes;
};

class TFormEditionImmeubleEntites : public TFormEditionAssocieBase {
  Q_OBJECT
public:
  explicit TFormEditionImmeubleEntites(QWidget* Parent = nullptr);
  // Reads the free-enjoyment links and previews them; the same information and false when there is none.
  bool AfficherFeuille();

private:
  std::vector<TLigneEditionImmeubleEntite> FLignes;
};

}  // namespace kel
