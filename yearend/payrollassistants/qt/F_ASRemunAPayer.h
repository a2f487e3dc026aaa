// The remuneration-payable assistant on Qt 6 Widgets, over yearend/payrollassistants/RemunerationsAPayer.h: the
// window "Rémunérations à payer" (the two default rates, whose change recomputes the stored provisions, the five
// totals, the employees with their names and rates edited in place, the current employee's detail lines by
// category on the current column set, the accounts settings, the categories window, the print, the entry's preview or reconciliation and its deletion, the payroll retrieval). An employee is
// added by code ("Le code salarié saisi existe déjà !" for a code already there), a detail line once its category
// and amount pass their checks. A waiting payroll year-end file is imported at opening. Main thread, dossier open.
#pragma once

#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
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
  // The current detail line deleted after "Etes-vous sûr ?", then the employee left without detail and the entries
  // left without any detail offered for deletion.
  void SupprimerDetail();
  // "Récup. sal. ...": the payroll retrieval under its wait window, or the employee selection without payroll base.
  void RecupererSalaries();
  void Categories();
  void Editer();
  void SupprimerEcriture();
  std::string SalarieEnCours() const;

  bool FModeModif = false;
  QDoubleSpinBox *TauxCS, *TauxCF;
  std::array<QLabel*, 5> Totaux{};
  QLabel* TitreDetail;
  QTableWidget *GrilleSalaries = nullptr, *GrilleDetail = nullptr;
  QSplitter* Separateur = nullptr;
  QPushButton *BtnAjoutSal, *BtnSupprSal, *BtnAjoutDetail, *BtnSupprDetail, *BtnRecup, *BtnEcriture, *BtnParametres, *BtnCategories, *BtnEdition, *BtnSupprEcr, *BtnFermer;

  // Recomputed when the splitter moves or a grid is resized: the detail's label column and the employees' name
  // and first-name columns take the width the other visible columns leave.
  void AjusterColonnes();

protected:
  void done(int Resultat) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  bool FChargement = false;
  void EnregistrerSalarie(int Ligne);
  void EnregistrerDetail(int Ligne);
  void EnregistrerMontantNM1(int Ligne);
  // A click on the N-1 amount of a line opens it to typing by the rule of RemunerationsAPayer.h.
  void OuvrirMontantNM1(int Ligne, int Colonne);
};

}  // namespace kel
