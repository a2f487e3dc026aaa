// "Plan d'amortissement économique" / "Plan d'amortissement fiscal" on Qt 6 Widgets: the yearly rows of an
// asset's manual or units-of-production plan in a grid (the years before the current one locked unless
// "Saisie de l'antériorité" is checked), what is left to spread, the years added and the last one deleted,
// the plan computed again, and the question on closing when the allowances do not reach the base. The rules
// are assets/maintenance/PlanManuel.h's. Main thread only.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <string>

#include "assets/maintenance/PlanManuel.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormGestionImmoManuelle : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormGestionImmoManuelle(QWidget* Parent = nullptr);

  // Fills the window for the asset's plan and shows it modally.
  void AfficherFeuille(const std::string& ImNum, TFisEco SaisieFisEco);
  // Fills the window without showing it (a plan without rows is computed first).
  void Preparer(const std::string& ImNum, TFisEco SaisieFisEco);

  // The asset's panel, read-only: number, label, date, base, depreciation and impairment already recorded,
  // units already used and the total units (the duration outside units of production), the currency.
  QLineEdit *EditNumero, *EditLibelle, *EditDate, *EditBase, *EditAmpra, *EditDeprec, *EditPratUO, *EditTotalUO;
  QLabel *LabelPratUO, *LabelTotalUO, *LabelMonnaie;
  QTableWidget* Grille;
  QCheckBox* CheckBoxToutesAnnees;
  QCheckBox* CheckBoxDupliquer;
  QAction* MenuAnteriorite;
  QLabel *LabelTotalDotations, *LabelTotalUnites, *LabelResteDotations, *LabelResteUnites;
  QPushButton *BitBtnAjouter, *BitBtnSupprimer, *BitBtnCalculer, *BitBtnFermer;

  void ChargerPlan();
  // "&Ajouter" with the year typed in the input box.
  void AjouterAnnee(const std::string& Texte);
  // Closing's checks and the asset's units; false keeps the window open.
  bool ConfirmerFermeture();
  const TTotauxPlan& Totaux() const { return FTotaux; }
  int32_t AnneeEnCours() const { return FAnneeEnCours; }
  TTypeUO Mode() const { return FImmo.Mode; }

protected:
  void keyPressEvent(QKeyEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void EnregistrerCellule(int Ligne, int Colonne);
  void AfficherPanneau();
  void EnregistrerDuplication();
  // Enter and Tab: to the same column of the next row; false on the last row.
  bool LigneSuivante(int Ligne, int Colonne);

  TImmoPlan FImmo;
  TFisEco FFisEco = feFis;
  int32_t FAnneeEnCours = 0;
  bool FModifPlanAmort = false;
  bool FChargement = false;
  TTotauxPlan FTotaux;
};

}  // namespace kel
