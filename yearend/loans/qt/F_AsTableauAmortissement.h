// "Tableau d'amortissements" (TFormAsTableauAmortissement): the schedule of one loan line by line, where a
// payment, a rate or an amount typed by hand ("5,25" or "5.25"; no exponent, one separator) is kept as typed and,
// with "&Répercuter en cascade les modifications", carried down the following lines; the schedule's totals; and
// "&Calculer", which builds it again. The computations are the schedule builder's (TCalculEmprunt). Qt 6 Widgets,
// main thread.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <array>
#include <string>
#include <vector>

#include "yearend/loans/qt/F_TableauEcheances.h"
#include "yearend/loans/Emprunt.h"

namespace kel {

class TFormAsTableauAmortissement : public TFormTableauEcheances {
  Q_OBJECT
public:
  explicit TFormAsTableauAmortissement(QWidget* Parent = nullptr);

  // The loan (not owned); its schedule built and saved first when ForcerCalcul is set or it has none.
  void AfficherFeuille(TEmprunt& Emprunt, bool ForcerCalcul);
  // The stored schedule into the grid, and the totals.
  void Charger();

  enum TColonne { colNumero, colDate, colEcheance, colTxInt, colMtInt, colTxAssur, colMtAssur, colTxCom, colMtCom,
                  colCapital, colAutre, colRestantDu, NbColonnes };

  QLabel *StaticTextContrat, *StaticTextObjet, *StaticTextCompte, *StaticTextMonnaie;
  QTableWidget* DBGridAmort;
  // The grid's menu: the loan's own periodic rate into the current rate cell (interest, insurance, commission),
  // and, with the cascade, the cell's rate carried down the rest of the schedule.
  QMenu* PopupMenu;
  QAction *MenuItemAppliquerTauxInterets, *MenuItemAppliquerTauxAssur, *MenuItemAppliquerTauxCom,
      *MenuItemAppliquerTauxEnCours;
  // Sets the menu's items for the current cell.
  void PreparerMenu();
  void AppliquerTauxOrigine();
  void AppliquerTauxEnCours();
  // "&Edition": the print choice, then this loan's schedule previewed.
  void Imprimer() override;
  // Payments, interest rate and amount, insurance rate and amount, commission rate and amount, capital.
  std::array<QLabel*, 8> LabelsTotaux{};

  // "Les autres éléments sont constitués de : " and the line's fees, drawdown and early repayment that are above
  // 0; empty for a line without any, which a double-click leaves alone.
  std::string TexteAutresElements(int Ligne) const;

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  // Closing: refused while a line repays a negative capital; an abnormal last payment asks first.
  void done(int Resultat) override;

private:
  void Modifier(int Ligne, int Colonne) override;
  bool CapitalNegatif() const;
  // Per grid line: its fees, multiple drawdown and early repayment.
  std::vector<std::array<Currency, 3>> FAutres;
  TEmprunt* FEmprunt = nullptr;
};

}  // namespace kel
