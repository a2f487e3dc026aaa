// The compensatory-rest provision assistant on Qt 6 Widgets, over yearend/payrollassistants/ProvisionsRTT.h: the
// window "Provisions pour RTT et repos compensateur" (the provision and charge totals, the two global rates, the
// employees of the current column set in name order with their days, an employee added by name, the entry's
// preview or reconciliation, its deletion, the settings, the print) and "Récup. sal. ...": the payroll recovery when the
// dossier's payroll base of the revision year exists, otherwise the employees of the paid-leave provision chosen
// in the selection window. A waiting payroll year-end file is imported at opening. Main thread, dossier open.
#pragma once

#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <string>

#include "ui/qt/KELFormes.h"

namespace kel {

class TFormSelectSalORI;

class TFormASRTTComp : public TKELForm {
  Q_OBJECT
public:
  explicit TFormASRTTComp(QWidget* Parent = nullptr);
  bool AfficherFeuille();
  bool Preparer();
  void Charger();
  void TrtEcriture(bool GenererEcr);
  void Ajouter();
  // The per-employee window on the code, or on the selected row for an empty code.
  void Modifier(const std::string& Code);
  void Supprimer();
  void RecupererSalaries();
  void Editer();
  void SupprimerEcriture();

  bool FModeModif = false;
  QLabel *LabelProvision, *LabelSociales, *LabelFiscales, *LabelTotal;
  QDoubleSpinBox *TauxCS, *TauxCF;
  QTableWidget* Grille;
  QPushButton *BtnAjouter, *BtnModifier, *BtnSupprimer, *BtnRecup, *BtnEcriture, *BtnParametres, *BtnEdition, *BtnSupprEcr, *BtnFermer;
  TFormSelectSalORI* Selection;

protected:
  void done(int Resultat) override;

private:
  bool FChargement = false;
};

}  // namespace kel
