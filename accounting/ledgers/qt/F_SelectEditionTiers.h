// The third parties list's selection window "Liste des tiers": the kind (customers, suppliers, fees-return
// suppliers), the accounts by a range (its "..." choosing among the kind's third parties) or by a list (the
// account multi-selection, for customers and suppliers only), and for customers the reminder level and the
// settlement modes ("Tous" ticking or unticking the others); "&Aperçu" previews the list
// (accounting/ledgers/EditionTiers.h) and the print button prints it once prepared. Main thread.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <string>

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
  // "Borne" shows the range, "Liste" the memo (the end's "..." stays for both).
  void RadioButtonBorneTiersClick();
  // "..." (Fin: the end's): in range mode the kind's third parties, the chosen account into the edit; in list
  // mode the account multi-selection, ticked as the memo shows it.
  void BitBtnChoixClick(bool Fin);

  // The accounts of the list mode as the multi-selection gave them (an SQL list); the list printed is the memo's.
  std::string SqlInTiers;
  QRadioButton* RadioTiers[3];  // "Clients", "Fournisseurs", "Fournisseurs DAS2"
  QRadioButton *RadioButtonBorneTiers, *RadioButtonListeTiers;
  QLabel *LabelTiersDeb, *LabelTiersFin;
  QLineEdit *EditTiersDeb, *EditTiersFin;
  QToolButton *XPBitBtnDeb, *XPBitBtnFin;
  QPlainTextEdit* MemoCptTiers;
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
