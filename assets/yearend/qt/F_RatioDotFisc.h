// "Rationalisation des dotations fiscales" on Qt 6 Widgets: per asset the year's fiscal allowance of its mode,
// the fiscal minimum, the economic and derogatory allowances, and the chosen fiscal allowance, the only column
// typed; "&OK" stores the chosen amounts as manual fiscal allowances (assets/yearend/RatioDotFisc.h). A chosen
// amount equal to the minimum is painted green. Main thread only.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <vector>

#include "assets/yearend/RatioDotFisc.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormRatioDotFisc : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormRatioDotFisc(QWidget* Parent = nullptr);

  enum TColonne { colNum, colCompte, colLib, colMax, colMin, colEco, colDero, colDotFisc, NbColonnes };

  void Preparer();

  QTableWidget* Grille;
  QLineEdit *EditTotalMin, *EditTotalDotFisc;
  QCheckBox* CheckBoxEconomique;
  QPushButton *BitBtnFiscMini, *BitBtnOK, *BitBtnAnnuler;
  QAction *ActionAmortMin, *ActionSupprimerAmortMan;

  const std::vector<TLigneRatioDotFisc>& Lignes() const { return FLignes; }
  // "&OK": the changed allowances stored; the number of assets written.
  int Enregistrer();

protected:
  void resizeEvent(QResizeEvent* Event) override;

private:
  // The label takes what the other columns leave, less 42.
  void AjusterLibelle();
  void ActualiserMenu();
  void Afficher(int Ligne);
  void Totaux();
  void DotFiscSaisie(QTableWidgetItem* Item);

  std::vector<TLigneRatioDotFisc> FLignes;
  bool FRemplissage = false;
};

}  // namespace kel
