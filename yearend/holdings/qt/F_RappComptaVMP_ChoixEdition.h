// "Rapprochement Compta/VMP" (TFormRappComptaVMP_ChoixEdition) on Qt 6 Widgets: the choice of the reconciliation
// print of the securities with the ledger: every account or only those that differ, the latent-value column
// hidden, the securities without movement left out. "&Aperçu..." and "&Imprimer..." compute the rows; the
// securities that have no account are then listed in "VMP sans compte comptable lié" (the print follows
// whichever button closes it), and the print is previewed, or the selection said to have nothing to print.
// Main thread.
#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "reports/U_MoteurImpression.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormRappComptaVMP;

class TFormRappComptaVMP_ChoixEdition : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormRappComptaVMP_ChoixEdition(QWidget* Parent = nullptr);

  // The print of the choice: diPrevu the preview ("Aucune donnée à éditer !" without a row), another value the
  // print ("Il n'y a aucune donnée à imprimer pour cette sélection !" without a row). Whether there were rows.
  bool LancerEdition(TDestinationImpression Destination);

  QRadioButton *RadioToutes, *RadioEcarts;
  QCheckBox *CheckBoxSansLatente, *CheckBoxSansMouvement;
  QPushButton *BitBtnApercu, *BitBtnImprimer, *BitBtnFermer;
};

}  // namespace kel
