// "Date d'entrée": the small modal window in which the user types the entry date of an asset about to be
// created; the caller presets the text, shows the window and reads the text back on OK (it converts the date
// and numbers the asset itself). On showing, the whole text is selected so that typing replaces the preset date;
// "&Ok" refuses a year of fewer than four digits.
#pragma once

#include <QLineEdit>
#include <QPushButton>

#include <string>

#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormAjoutImmoParDate : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAjoutImmoParDate(QWidget* Parent = nullptr);

  QLineEdit* MaskEditDate;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnAnnuler;

  std::string Texte() const { return MaskEditDate->text().toStdString(); }
  void SetTexte(const std::string& Texte) { MaskEditDate->setText(QString::fromStdString(Texte)); }

protected:
  void showEvent(QShowEvent* Event) override;
};

}  // namespace kel
