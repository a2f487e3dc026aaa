// The third parties list's selection window "Liste des tiers": the kind (customers, suppliers, fees-return
// suppliers), the range of accounts, and for customers the reminder level and the settlement modes ("Tous"
// ticking or unticking the others); "&Aperçu" previews the list (accounting/ledgers/EditionTiers.h) and the print
// button prints it once prepared. Main thread.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "accounting/ledgers/EditionTiers.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TBoutonImprimer;

class TFormEditionTiers : public TFicheBDDEdition {
public:
  explicit TFormEditionTiers(QWidget* Parent = nullptr);
  TEditionTiers Edition;
};

class TFormSelectEditionTiers : public TFicheBDD {
public:
  explicit TFormSelectEditionTiers(QWidget* Parent = nullptr);

  TFormEditionTiers& FormEdition() { return *FEdition; }
  void RafraichirTypeTiers();
  // The criteria copied into the list, then its query; false after its message.
  bool PreparerEdition(bool Message);
  bool BitBtnApercuClick();

  QRadioButton* RadioTiers[3];  // "Clients", "Fournisseurs", "Fournisseurs DAS2"
  QLineEdit *EditTiersDeb, *EditTiersFin;
  QComboBox* ComboBoxTierNivRel;
  QWidget* PanelParamClient;
  QCheckBox* CheckBoxTypeReglTous;
  QCheckBox* CheckBoxTypeRegl[9];  // in the order of TEditionTiers::Reglements
  QPushButton *BitBtnApercu, *BitBtnFermer;
  TBoutonImprimer* BoutonImprimer;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  TFormEditionTiers* FEdition;
};

}  // namespace kel
