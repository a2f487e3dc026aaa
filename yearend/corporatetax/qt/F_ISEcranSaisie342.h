// "Ecran de saisie 342": line 342 of form 2033-B (abatements and exemptions on the profit) as the sum of its
// eleven regimes, each an extra-accounting value, with an entered line amount ("Montant 342 saisie") that
// overrides the total. On closing it stores the regimes, marks those used (by taxation letter) and the line's
// value, shared with box XF of form 2058-A ("BIC_2058A_XF"), which Resultat hands to the 2033-B window.
// Qt 6 Widgets, main thread.
#pragma once

#include "accounting/ValeursRevision.h"
#include "yearend/corporatetax/qt/F_ISEcranSaisieXF.h"

namespace kel {

class TFormISEcranSaisie342 : public TFormISEcranSaisieSomme {
  Q_OBJECT
public:
  explicit TFormISEcranSaisie342(QWidget* Parent = nullptr);

protected:
  void Enregistrer() override;
};

}  // namespace kel
