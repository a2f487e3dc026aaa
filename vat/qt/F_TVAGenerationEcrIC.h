// "Ecriture TVA autoliquidation" (TFormTVAGenerationEcrIC): the months whose intra-community purchases get
// their self-assessed VAT entries (vat/returns/EcrituresRegularisationTVA.h), proposed from the exercise and
// the next return period the assistant gives, generated into the dossier's VAT transfer journal after the
// preview; the source entries are marked once the entries are stored. Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/qt/TFicheBDD.h"

namespace kel {

class TGenererEcritureAssistant;

class TFormTVAGenerationEcrIC : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormTVAGenerationEcrIC(QWidget* Parent = nullptr);

  // The month and year proposed as the end of the period.
  uint16_t FMM = 0, FAn = 0;
  std::string CodeJnl;

  // The preview of the pending entries, from which the user generates them; the list of the lines refused.
  std::function<void(TGenererEcritureAssistant&)> Previsualiser;
  std::function<void(const std::vector<std::string>&)> AfficherErreurs;

  QLabel* LabelDebut;
  QLabel* LabelFin;
  QLineEdit* MaskEditMoisAnneeDeb;
  QLineEdit* MaskEditMoisAnneeFin;
  QCheckBox* CheckBoxCentraliserMois;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnAnnuler;

  void FormShow();
  void BitBtnOKClick();

protected:
  void showEvent(QShowEvent* Event) override;
};

}  // namespace kel
