// "Comptes tenus en TTC" (TFormGenEcrCptTenusTTC): the months whose lines on the accounts kept inclusive of tax
// (the roots of the VAT transfer settings) are split into their pre-tax amount and their VAT
// (vat/returns/EcrituresRegularisationTVA.h), centralised or not, at the month's end or at the entries' own day;
// the entries are previewed, and the source entries marked once they are generated. Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

#include "ui/qt/TFicheBDD.h"

namespace kel {

class TGenererEcritureAssistant;

class TFormGenEcrCptTenusTTC : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormGenEcrCptTenusTTC(QWidget* Parent = nullptr);

  // The preview from which the user generates the entries; the list of the lines refused, whose answer says
  // whether to go on.
  std::function<void(TGenererEcritureAssistant&)> Previsualiser;
  std::function<bool(const std::vector<std::string>&)> AfficherErreurs;

  QLabel* LabelDebut;
  QLabel* LabelFin;
  QLineEdit* MaskEditDateDeb;
  QLineEdit* MaskEditDateFin;
  QCheckBox* CheckBoxCentraliser;
  QCheckBox* CheckBoxJourEcr;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnFermer;

  void FormShow();
  void CheckBoxCentraliserClick();
  void BitBtnOKClick();
  void AttenteComptesTTCSurTraitement();

protected:
  void showEvent(QShowEvent* Event) override;
};

}  // namespace kel
