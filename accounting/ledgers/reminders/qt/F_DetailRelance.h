// "Détail relance client": the lines of one customer's reminder, to untick those that must not be reminded, with
// the amount left to remind kept up to date in the recap grid, and the notes of the lines' entries. Main thread.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

#include "accounting/ledgers/reminders/DetailRelance.h"

namespace kel {

class TFormDetailRelance : public QDialog {
  Q_OBJECT
public:
  // Recap: the recap grid whose column 2 holds the account and column 5 its amount to remind (may be null).
  explicit TFormDetailRelance(QTableWidget* Recap = nullptr, QWidget* Parent = nullptr);
  // Positions on the account and shows the window modally.
  void AfficherFeuille(const std::string& Compte);
  // The positioning alone.
  void Positionner(const std::string& Compte);
  void ChargerGrid();
  void RafraichirMontantRelanceRecap();
  // Opens the note of an entry (Piece) or of a line; the note window by default.
  std::function<void(int Code, bool Piece)> OuvrirNote;

  const TDetailRelance& Detail() const { return FDetail; }

  QLineEdit *EditCompte, *EditMonnaieSoldeRelanceTier;
  QLabel* LabelLibelle;
  QToolButton *BoutonPremier, *BoutonPrecedent, *BoutonSuivant, *BoutonDernier;
  QTableWidget* AdvColumnGridDetail;
  QPushButton *BoutonSelectTout, *BoutonDeselectTout, *BoutonFermer;

protected:
  void resizeEvent(QResizeEvent* Event) override;

private:
  void AllerA(int Indice);
  void Cocher(int Ligne);
  void DoubleClic(int Ligne, int Colonne);
  void SelectionnerTout(bool Selection);

  QTableWidget* FRecap;
  TDetailRelance FDetail;
  std::vector<TCompteDetailRelance> FComptes;
  int FIndice = -1;
  bool FChargement = false;
};

}  // namespace kel
