// "Saisie rapide des U.O." on Qt 6 Widgets: the assets in units of production in one grid, the year's units typed
// one after the other (Enter stores the row and goes to the next asset; units typed and left by another row or by
// closing the window are stored as well), F12 opening a calculator over the cell; the rules are
// assets/yearend/SaisieRapideUO.h's. Main thread only.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <set>
#include <vector>

#include "assets/yearend/SaisieRapideUO.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormSaisieRapideUO : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormSaisieRapideUO(QWidget* Parent = nullptr);

  enum TColonne { colNum, colLib, colType, colTotal, colPratiquees, colAnnuel, NbColonnes };

  void Preparer();

  QTableWidget* DBGridImmos;
  QLineEdit *EditCodeImmo, *EditCalculatrice;
  QPushButton* BitBtnFermer;

  // Stores the units typed on the row, then goes to the next asset.
  void ValiderLigne(int Ligne);
  // The calculator over the current cell of the year's units; its result written on leaving it.
  void OuvrirCalculatrice();
  void FermerCalculatrice(bool Ecrire);

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  // Stores the row's typed units; false (the message given) when they cannot be.
  bool EnregistrerLigne(int Ligne);
  // The cell being typed in, written into its row.
  void TerminerSaisieCellule();

  std::vector<TLigneUO> FLignes;
  // The rows whose units were typed and not stored yet.
  std::set<int> FModifiees;
  bool FChargement = false;
  bool FFermetureCalculatrice = false;
};

}  // namespace kel
