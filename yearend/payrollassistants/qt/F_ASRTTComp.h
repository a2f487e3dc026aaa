// The compensatory-rest provision assistant on Qt 6 Widgets, over yearend/payrollassistants/ProvisionsRTT.h: the
// window "Provisions pour RTT et repos compensateur" (the provision and charge totals, the two global rates, the
// employees of the current column set in name order with their days, an employee added by name, the entry's
// preview or reconciliation, shown or deleted, the settings, the print; the grid's pop-up carries the employee
// commands, and each refresh keeps it on the current employee) and "Récup. sal. ...": the payroll recovery when the
// dossier's payroll base of the revision year exists, otherwise the employees of the paid-leave provision chosen
// in the selection window. A waiting payroll year-end file is imported at opening. Main thread, dossier open.
#pragma once

#include <QLabel>

#include <memory>

#include "yearend/payrollassistants/qt/F_ASProvisionSalaries.h"

namespace kel {

class TFormSelectSalORI;

class TFormASRTTComp : public TFormASProvisionSalaries {
  Q_OBJECT
public:
  explicit TFormASRTTComp(QWidget* Parent = nullptr);
  bool AfficherFeuille();
  bool Preparer();
  void Charger() override;
  void Supprimer() override;
  void RecupererSalaries();

  QLabel *LabelProvision, *LabelSociales, *LabelFiscales, *LabelTotal;
  QPushButton* BtnVisuEcr;
  // The grid's pop-up: "Ajouter", "Modifier", "Supprimer".
  QAction *MenuItemAjouter, *MenuItemModifier, *MenuItemSupprimer;
  TFormSelectSalORI* Selection;

protected:
  std::unique_ptr<TFormASSalariePaie> FicheSalarie() override;
  void ApresTaux() override { Charger(); }
};

}  // namespace kel
