// The windows around a redistribution's save: the recap "Récapitulatif de la répartition" (each entry line
// concerned, grouped by account, with the amount of its current section in green and the new distribution's
// amounts in yellow; "&Continuer" goes on to the save, "A&nnuler" gives up; the top-left header cell folds or
// unfolds every account), and the print form of the changes previewed after the save. Main thread only.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <vector>

#include "accounting/analytic/RedistributionRapport.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

class TFormRecapRepartitionAnalytique : public QDialog {
  Q_OBJECT
public:
  explicit TFormRecapRepartitionAnalytique(QWidget* Parent = nullptr);

  // Distribution rows plus one.
  int NombreSections = 1;
  // The origin rows (by account, date and line) and the new rows, copied.
  void SetTableRECAP(const std::vector<TLigneAnaOrigine>& Lignes) { FOrigine = Lignes; }
  void SetTableNouvelleAnalytiqueRecap(const std::vector<TLigneAnaNouvelle>& Lignes) { FNouvelles = Lignes; }

  QTreeWidget* Grille;
  QPushButton *BitBtnContinuer, *BitBtnAnnuler;

  // The top-left cell clicked: every account folded ("+") or unfolded ("-").
  void BasculerGroupes();

protected:
  void showEvent(QShowEvent* Evenement) override;
  void resizeEvent(QResizeEvent* Evenement) override;

private:
  void RemplirGrille();
  void AjusterLibelle();

  std::vector<TLigneAnaOrigine> FOrigine;
  std::vector<TLigneAnaNouvelle> FNouvelles;
};

class TFormEditionRepartitionAnalytique : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionRepartitionAnalytique(QWidget* Parent = nullptr);
  // The rows printed: the origin rows and the new ones, sorted by account, date and line.
  void SetTableEDIT(const std::vector<TLigneAnaOrigine>& Origine, const std::vector<TLigneAnaNouvelle>& Nouvelles);
  TQuickRep& Rapport() { return FRapport.QuickRep(); }

private:
  TRapportRedistribution FRapport;
};

}  // namespace kel
