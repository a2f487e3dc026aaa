// "Echéancier" (TFormAsCreditBailEcheancier): the rent schedule of one leasing contract, line by line, where the
// rent, its VAT, the insurance, the other elements or their VAT typed by hand ("5,25" or "5.25") is kept and, with
// "&Répercuter en cascade les modifications", carried down the following lines; the first rent of each exercise
// under a line; the totals; "&Calculer", which builds it again after the question. The computations are the
// schedule builder's (TCalculCreditBail). Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <array>
#include <string>

#include "yearend/loans/qt/F_TableauEcheances.h"
#include "yearend/leasing/CreditBail.h"

namespace kel {

class TFormAsCreditBailEcheancier : public TFormTableauEcheances {
  Q_OBJECT
public:
  explicit TFormAsCreditBailEcheancier(QWidget* Parent = nullptr);

  // The contract loaded; its schedule built first (after the question) when ForcerCalcul is set or it has none;
  // then shown modally.
  void AfficherFeuille(const std::string& NumeroCreditBail, bool ForcerCalcul);
  // Loads the contract and its stored schedule into the grid and the totals, without showing.
  void Preparer(const std::string& NumeroCreditBail, bool ForcerCalcul);
  // "&Calculer": the question, then the schedule built again; false when declined.
  bool Calculer();
  // The stored schedule into the grid, and the totals.
  void Charger();

  enum TColonne { colNumero, colDate, colPerDeb, colPerFin, colLoyer, colTvaLoyer, colAssur, colElem, colTvaElem,
                  colTotalTva, colTotal, NbColonnes };
  // The role of the grid's items that marks the first rent of an exercise (drawn under a line).
  static constexpr int RoleNouvelleAnnee = Qt::UserRole + 1;

  QLabel *StaticTextLibNumero, *StaticTextNumero, *StaticTextObjet, *StaticTextCompte, *StaticTextMonnaie;
  QTableWidget* DBGridEcheancier;
  QCheckBox* CheckBoxPeriodes;
  // "&Edition": the print choice, then this contract's schedule previewed.
  void Imprimer() override;
  // Rent, rent VAT, insurance, other elements, their VAT, total VAT, line total.
  std::array<QLabel*, 7> LabelsTotaux{};

  TCreditBail& CreditBail() { return FCreditBail; }

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void Modifier(int Ligne, int Colonne) override;
  TCreditBail FCreditBail;
};

}  // namespace kel
