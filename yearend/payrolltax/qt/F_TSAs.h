// "Taxe sur les salaires" (TFormTSAs), the salary-tax assistant on Qt 6 Widgets: the year shown with its
// navigator over the general parameters, the establishments of the sector tab with their previous-year
// turnovers (the two amounts typed in the grid), the sector's and the year's totals and the imposition
// percentage, and the buttons to the parameter window, the assignment of an establishment, its removal, the
// reassignment, the year carry-over, the recovery from the separate payroll product, the year's declarations
// and the lists. Opened modally by the
// year-end assistants' launcher. Main thread.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/qt/TFicheBDD.h"

namespace kel {

class TContexte;

class TFormTSAs : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormTSAs(QWidget* Parent = nullptr);
  int ShowModal();

  int32_t AnneeEnCours = 0;
  int32_t FRythmeDeclaration = 0;

  QLineEdit* EditAnnee;
  QPushButton *BtnPremier, *BtnPrecedent, *BtnSuivant, *BtnDernier;
  QPushButton* BitBtnReport;
  QLabel *LabelCATotal, *LabelCANonAssTotal;
  QTabBar* TabControl;
  QTableWidget* DBGridEtablissements;
  QPushButton *BitBtnAffecter, *BitBtnDesaffecter, *BitBtnGererEtab;
  QGroupBox* GroupBoxSecteur;
  QLabel *LabelCASecteur, *LabelCANonAssSecteur, *LabelPourcentage;
  // The help markers of the year group and of the imposition percentage: a click shows their text.
  TContexte *ContexteAnnee, *ContextePourcentage;
  QPushButton *BitBtnDetail, *BitBtnReaffecter, *BitBtnParametres, *BitBtnRecupPaie, *BitBtnFermer;
  // "&Génération..." (the declarations of the year shown) and the list button "&Editions" (its two entries).
  QPushButton *BitBtnGeneration, *BitBtnEditions;

  // The opening's steps (the payroll year-end file, the first establishment, the year and its message).
  void Ouvrir();
  // The year's row of the general parameters becomes the one shown (EGestion when it has none).
  void AllerAnnee(int32_t Annee);
  // The grid of the tab's sector for the year shown, then the sector figures.
  void FiltreSecteursAnnees();
  void RafraichirChiffres();

  void Affecter();
  void Desaffecter();
  void GererEtab();
  void Reaffecter();
  // The employee window of the selected establishment-year.
  void Detail();
  void Report();
  void Parametres();
  void RecupPaie();
  void Generation();
  // "Liste des salariés par établissements..." (Signaletique) or "Bases imposables par établissements...".
  void Editions(bool Signaletique);
  // A turnover typed in the grid: posted after its check.
  void ValiderLigne(int Ligne);

protected:
  void showEvent(QShowEvent* Event) override;

private:
  std::vector<int32_t> FAnnees;
  bool FChargement = false;
  bool FOuvert = false;
  void ChargerAnnees();
  void Naviguer(int Sens);
  int32_t TteSelectionne() const;
};

}  // namespace kel
