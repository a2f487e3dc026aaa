// The print "Liste des associés" (TFormEditionAssocieListe): one framed block per partner, natural persons then
// legal persons under their headings, with or without the partners holding no share. The blocks are
// yearend/partners/EditionAssocieListe.h's. Qt 6 Widgets, main thread.
#pragma once

#include <vector>

#include "yearend/partners/EditionAssocieListe.h"
#include "yearend/partners/qt/F_EditionAssocieBase.h"

namespace kel {

class TFormEditionAssocieListe : public TFormEditionAssocieBase {
  Q_OBJECT
public:
  explicit TFormEditionAssocieListe(QWidget* Parent = nullptr);
  // Reads the partners (AssSansPart: those without shares too) and previews them; "Aucun associé à éditer !" and
  // false when there is none.
  bool AfficherFeuille(bool AssSansPart);

private:
  const TBlocEditionAssocie& Bloc() const;
  std::vector<TBlocEditionAssocie> FBlocs;
  bool FAssSansPart = true;
};

}  // namespace kel
