// The preview of an invoicing export's entries (caption "Visualisation des écritures à intégrer"): one tab
// per month and journal, the grid of the tab's entries (a black line over each row that begins a new piece),
// the count of pieces, and "&Intégrer", "&Refuser", "&Fermer", over the logic of
// integration/facturation/U_VisuEcrImportQuibClient.h. The table belongs to the import window. Main thread.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>

#include <vector>

#include "integration/facturation/U_VisuEcrImportQuibClient.h"

namespace kel {

class TFormVisuEcrImportQuibClient : public QDialog {
  Q_OBJECT
public:
  TFormVisuEcrImportQuibClient(std::vector<TLigneApercu>& Table, QWidget* Parent = nullptr);

  TVisuEcrImportQuibClient Logique;

  QTabBar* TabOnglets;
  QTableWidget* Grille;
  QLabel* LabelNbPiece;
  // The mode choice, shown only with FUtilQuibClient.
  QComboBox* ComboModeIntegration;
  QCheckBox* CheckBoxCentraBordereaux;
  QPushButton* BitBtnIntegrer;
  QPushButton* BitBtnRefuser;
  QPushButton* BitBtnFermer;

  // Fills the grid with the rows of a tab.
  void ChangerOnglet(int Index);

protected:
  void showEvent(QShowEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

private:
  void AjusterColonneLibelle();
};

}  // namespace kel
