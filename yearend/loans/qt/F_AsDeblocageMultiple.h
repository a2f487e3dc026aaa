// "Déblocages multiples" / "Remboursements anticipés" (TFormAsDeblocageMultiple): a loan's further drawdowns or
// early repayments, dated amounts (with, for repayments of a loan not in free entry, what the repayment keeps:
// "Conserver l'amortissement", "Conserver l'échéance", "Conserver la durée"). A row is stored once it has a
// date and an amount; one without either is dropped when left, one on the date of another row of the loan is
// refused. The window is left only when the rows add up to no more than the nominal and none is dated before the
// initial drawdown. The rules are yearend/loans/EvenementsEmprunt.h's. "Suspension d'échéances"
// (TFormAsSuspensEcheance): a loan's payment suspensions the same way (year, month, number of payments, insurance
// and commission suspended, the option), never overlapping (whole spans) and after the first payment
// (yearend/loans/SuspensionsEmprunt.h). Qt 6 Widgets, main thread.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "yearend/loans/Emprunt.h"
#include "yearend/loans/EvenementsEmprunt.h"

class QStyledItemDelegate;

namespace kel {

class TFormAsDeblocageMultiple : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsDeblocageMultiple(QWidget* Parent = nullptr);
  // The loan is not owned.
  void AfficherFeuille(TTypeEvenementDeblocage TypeAffichage, TEmprunt& Emprunt);
  void Charger();
  // A new row, its date cell current.
  void Ajouter();
  // The current row, after the question.
  void Supprimer();

  enum TColonne { colDate, colMontant, colOption };
  QTableWidget* DBAdvGrid;
  QLabel* LabelMonnaieTotal;
  QPushButton *BitBtnAjouter, *BitBtnSupprimer, *BitBtnEdition, *BitBtnFermer;

protected:
  void done(int Resultat) override;

private:
  void Poster(int Ligne);
  bool AvecOption() const;
  TTypeEvenementDeblocage FTypeAffichage = taDeblocage;
  TEmprunt* FEmprunt = nullptr;
  std::vector<TLigneEvenement> FLignes;
  bool FChargement = false;
};

class TFormAsSuspensEcheance : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsSuspensEcheance(QWidget* Parent = nullptr);
  void AfficherFeuille(TEmprunt& Emprunt);
  void Charger();
  void Ajouter();
  void Supprimer();

  enum TColonne { colAnnee, colMois, colNombre, colAssurance, colCommission, colOption };
  QTableWidget* DBAdvGridSuspension;
  QPushButton *BitBtnAjouter, *BitBtnSupprimer, *BitBtnEdition, *BitBtnFermer;

protected:
  void done(int Resultat) override;

private:
  void Poster(int Ligne);
  TEmprunt* FEmprunt = nullptr;
  std::vector<TSuspension> FLignes;
  std::vector<std::string> FMois;
  bool FChargement = false;
};

// The editor of a number of suspended payments in a grid column: a spin editor, digits only.
QStyledItemDelegate* DelegueNombreEcheances(QObject* Parent);

}  // namespace kel
