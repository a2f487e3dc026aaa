// The small dialogs of the salary-tax assistant on Qt 6 Widgets: the sector reassignment "Réaffectation"
// (TFormReaffectation), the payroll recovery's "Mode de récupération" (TFormTS_RecupPaie) and the year carry-over
// "Choix du report" (TFormTSAsReport). Each writes through the rules of yearend/payrolltax/salarytax/. Main thread.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <cstdint>

#include "ui/qt/TFicheBDD.h"

namespace kel {

// Moves the establishment-year FTte_Code to the sector chosen; "&Ok" closes with OK once it is moved, and
// without a sector chosen warns and leaves the window open.
class TFormReaffectation : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormReaffectation(QWidget* Parent = nullptr);
  int ShowModal();

  int32_t FTte_Code = 0;
  QGroupBox* GroupBoxSecteurs;
  QComboBox* ComboBoxSecteurs;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnAnnuler;

  // True when the establishment-year was moved.
  bool BitBtnOkClick();

protected:
  void showEvent(QShowEvent* Event) override;
};

// The months of a recovery and, for the suite's payroll, update or overwrite.
class TFormTS_RecupPaie : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormTS_RecupPaie(QWidget* Parent = nullptr);
  int ShowModal();

  int32_t FPerDebRecup = 1;
  int32_t FPerFinRecup = 12;
  bool FMasquer = false;
  bool FContinuerRecup = false;
  bool FEcrasement = false;
  int32_t FAnnee = 0;

  QGroupBox* GroupBoxPeriodes;
  QComboBox* ComboBoxDe;
  QComboBox* ComboBoxA;
  QGroupBox* RadioGroupTraitement;
  QRadioButton* RadioMettreAJour;
  QRadioButton* RadioEcraser;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnAnnuler;

  void BitBtnOkClick();

protected:
  void showEvent(QShowEvent* Event) override;
};

// The year carry-over onto FAnnee.
class TFormTSAsReport : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormTSAsReport(QWidget* Parent = nullptr);
  int ShowModal();

  int32_t FAnnee = 0;
  int32_t FRythmeDeclaration = 0;
  QCheckBox* CheckBoxSalaires;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnAnnuler;

  // True when the carry-over ran.
  bool BitBtnOkClick();
};

}  // namespace kel
