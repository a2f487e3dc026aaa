// "Récupération ORIs salaire": the two dates of the payroll year-end file asked for, then the payroll
// product's program started for the open dossier (yearend/payroll/RecuperationROREvuv.h); the next payroll
// window that opens imports the file. "&Recupérer" is enabled only while both dates are valid. Qt 6 Widgets,
// main thread.
#pragma once

#include <QLineEdit>
#include <QPushButton>

#include <string>

#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormRecuperationROREvuv : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormRecuperationROREvuv(QWidget* Parent = nullptr);

  QLineEdit* EditDateDebut;
  QLineEdit* EditDateFin;
  QPushButton* BtnRecuperer;
  QPushButton* BtnAnnuler;
  // The dates as "yyyymmdd", set by "&Recupérer".
  std::string DateDebut, DateFin;

private:
  void ControlerDates();
  void Recuperer();
};

}  // namespace kel
