// "Contribution exceptionelle": the large-company and the maritime-transport contributions of corporate tax,
// their turnover and base entered, their rate and amount shown, one group active at a time; stored on closing.
// Opened by the corporate-tax window's "Contrib. Excep.". Qt 6 Widgets, main thread.
#pragma once

#include <QGroupBox>
#include <QPushButton>

#include "ui/qt/EditMonnaie.h"
#include "ui/qt/KELFormes.h"
#include "yearend/corporatetax/instalments/ContributionExcepIS.h"

namespace kel {

class TFormContribExcep : public TKELForm {
  Q_OBJECT
public:
  explicit TFormContribExcep(QWidget* Parent = nullptr);

  // Set by the opener: the computation is the tax group's.
  bool FGestionGroupe = false;

  QGroupBox *GroupBoxGE, *GroupBoxTM;
  TEditMonnaie *EditMonnaieCAGE, *EditMonnaieAssietteGE, *EditMonnaieCATM, *EditMonnaieAssietteTM;
  TLabelMonnaie *LabelMonnaieTauxGE, *LabelMonnaieMontantGE, *LabelMonnaieTauxTM, *LabelMonnaieMontantTM;
  QPushButton* BitBtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void Afficher();
  void Activer();
  TContributionsExcep FValeurs;
  bool FCharge = false;
};

}  // namespace kel
