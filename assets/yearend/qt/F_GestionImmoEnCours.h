// "Gestion des Immobilisations en cours" on Qt 6 Widgets: the unlettered lines of the 23x accounts, ticked into
// one new asset whose entry value follows their total; "&Valider" stores the asset, prepares the entry that
// moves the amount to the asset's account (the lines lettered on request) and shows its preview. Leaving the
// preview without generating the entry takes the lettering back; the asset stays. The rules are
// assets/yearend/ImmoEnCours.h's. Main thread only.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <vector>

#include "assets/yearend/ImmoEnCours.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormGestionImmoEnCours : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormGestionImmoEnCours(QWidget* Parent = nullptr);

  enum TColonne { colCoche, colCompte, colLib, colEcr, colDate, colValeur, colLeCode, NbColonnes };

  // Opened from the asset card: the card is not opened again at the end.
  bool FDepuisSaisiImmo = false;
  // Fills the window (number of today, quantity 1, the lines).
  void Preparer();

  QTableWidget* AdvColumnGridEcr23;
  QLineEdit *EditNumImmo, *EditNumCompte, *EditDesignation, *MaskEditDate, *EditMonnaieValeurEntree,
      *EditMonnaieQteImmo, *EditMonnaieTotalValeur;
  QPushButton *BitBtnCompte, *BitBtnValider, *BitBtnFermer;

  Currency TotalValeur() const { return FTotalValeur; }
  // Ticks or unticks a line (its value added to or taken from the total).
  void Cocher(int Ligne, bool Coche);
  // "&Valider": false when the window stays open (a date outside N to N+1).
  bool Valider();
  void ActiverValider();

private:
  TImmoEnCours Saisie() const;

  std::vector<TLigneEnCours> FLignes;
  Currency FTotalValeur;
  bool FRemplissage = false;
};

// The year-end windows' start-up: gives the asset card this window for its "Transfert Immobilisation en cours"
// (opened from the card, so it does not open the card again), and the subsidy card its prints' parameter window
// for "&Edition". The program calls it with its other windows.
void InstallerClotureImmoQt();

}  // namespace kel
