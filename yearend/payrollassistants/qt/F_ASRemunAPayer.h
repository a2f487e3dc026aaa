// The remuneration-payable assistant on Qt 6 Widgets, over yearend/payrollassistants/RemunerationsAPayer.h: the
// window "Rémunérations à payer" (the two default rates, whose change recomputes the stored provisions, the five
// totals, the employees with their names and rates edited in place, the current employee's detail lines by
// category on the current column set, the accounts settings, the categories window, the print, the entry's preview or reconciliation and its deletion). An employee is
// added by code ("Le code salarié saisi existe déjà !" for a code already there), a detail line once its category
// and amount pass their checks. A waiting payroll year-end file is imported at opening. Main thread, dossier open.
#pragma once

#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <array>
#include <string>

#include "ui/qt/KELFormes.h"

namespace kel {

class TFormASRemunAPayer : public TKELForm {
  Q_OBJECT
public:
  explicit TFormASRemunAPayer(QWidget* Parent = nullptr);
  bool AfficherFeuille();
  bool Preparer();
  void ChargerSalaries();
  void ChargerDetail();
  void MAJTotaux();
  void GenererEcritures(bool Creer);
  void AjouterSalarie();
  void SupprimerSalarie();
  void AjouterDetail();
  void Categories();
  void Editer();
  void SupprimerEcriture();
  std::string SalarieEnCours() const;

  bool FModeModif = false;
  QDoubleSpinBox *TauxCS, *TauxCF;
  std::array<QLabel*, 5> Totaux{};
  QLabel* TitreDetail;
  QTableWidget *GrilleSalaries, *GrilleDetail;
  QPushButton *BtnAjoutSal, *BtnSupprSal, *BtnAjoutDetail, *BtnEcriture, *BtnParametres, *BtnCategories, *BtnEdition, *BtnSupprEcr, *BtnFermer;

protected:
  void done(int Resultat) override;

private:
  bool FChargement = false;
  void EnregistrerSalarie(int Ligne);
  void EnregistrerDetail(int Ligne);
};

}  // namespace kel
