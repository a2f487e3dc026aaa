// The remuneration-payable assistant on Qt 6 Widgets, over yearend/payrollassistants/RemunerationsAPayer.h: the
// window "Rémunérations à payer" (the two default rates, whose change recomputes the stored provisions, the five
// totals, the employees with their names and rates edited in place, the current employee's detail lines by
// category on the current column set, the accounts settings, the categories window, the print, the entry's
// preview or reconciliation, shown or deleted, the payroll retrieval). An employee is added by code ("Le code
// salarié saisi existe déjà !" for a code already there), a detail line once its category (typed, or chosen by the
// cell's "...") and amount pass their checks; "+" and "-" add and delete in either grid. Only a value the user
// changed is written, each cell its own column; closing, by any way out, posts what is being typed first and then
// asks about the entry when something changed. A waiting payroll year-end file is imported at opening. Main
// thread, dossier open.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>

#include <array>
#include <string>

#include "ui/qt/KELFormes.h"

namespace kel {

class TEditMonnaie;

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
  // The default rates typed and not yet written: each one that differs from the stored rate written (the
  // provisions recomputed), the assistant then modified.
  void ValiderTaux();
  // The category cell's "...": the categories in the chooser "Sélection", the one chosen into the new line.
  void ChoisirCategorie();

  bool FModeModif = false;
  TEditMonnaie *TauxCS, *TauxCF;
  std::array<QLabel*, 5> Totaux{};
  QLabel* TitreDetail;
  QTableWidget *GrilleSalaries = nullptr, *GrilleDetail = nullptr;
  QSplitter* Separateur = nullptr;
  QPushButton *BtnAjoutSal, *BtnSupprSal, *BtnAjoutDetail, *BtnSupprDetail, *BtnRecup, *BtnEcriture, *BtnParametres, *BtnCategories, *BtnEdition, *BtnSupprEcr, *BtnVisuEcr, *BtnFermer;
  // The "..." over the category cell of a line not stored yet.
  QToolButton* BoutonCategorie = nullptr;

  // Recomputed when the splitter moves or a grid is resized: the detail's label column and the employees' name
  // and first-name columns take the width the other visible columns leave.
  void AjusterColonnes();

protected:
  void done(int Resultat) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  bool FChargement = false;
  // The cell being typed in either grid committed, as leaving it does.
  void ValiderEditions();
  void PlacerBoutonCategorie();
  void EnregistrerSalarie(int Ligne, int Colonne);
  void EnregistrerDetail(int Ligne);
  void EnregistrerMontantNM1(int Ligne);
  // A click on the N-1 amount of a line opens it to typing by the rule of RemunerationsAPayer.h.
  void OuvrirMontantNM1(int Ligne, int Colonne);
};

}  // namespace kel
