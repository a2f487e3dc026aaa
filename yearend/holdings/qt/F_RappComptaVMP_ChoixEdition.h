// "Rapprochement Compta/VMP" (TFormRappComptaVMP_ChoixEdition) on Qt 6 Widgets: the choice of the reconciliation
// print of the securities with the ledger: every account or only those that differ, the latent-value column
// hidden, the securities without movement left out. "&Aperçu..." computes the rows, lists the securities that
// have no account in "VMP sans compte comptable lié" (the print follows whichever button closes it) and previews
// the print; "&Imprimer..." computes the rows and prints the print on the printer chosen. Each says when the
// selection has nothing to print. Main thread.
#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

#include "reports/U_MoteurImpression.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TBoutonImprimer;
class TFormRappComptaVMP;

class TFormRappComptaVMP_ChoixEdition : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormRappComptaVMP_ChoixEdition(QWidget* Parent = nullptr);
  ~TFormRappComptaVMP_ChoixEdition() override;

  // The print of the choice: diPrevu the preview ("Aucune donnée à éditer !" without a row), another value the
  // rows only, ready to print ("Il n'y a aucune donnée à imprimer pour cette sélection !" without a row).
  // Whether there were rows.
  bool LancerEdition(TDestinationImpression Destination);

  QRadioButton *RadioToutes, *RadioEcarts;
  QCheckBox *CheckBoxSansLatente, *CheckBoxSansMouvement;
  QPushButton *BitBtnApercu, *BitBtnFermer;
  TBoutonImprimer* BitBtnImprimer;

private:
  bool Editer(TFormRappComptaVMP& Edition, TDestinationImpression Destination);
  // The print the print button prints.
  std::unique_ptr<TFormRappComptaVMP> FImpression;
};

}  // namespace kel
