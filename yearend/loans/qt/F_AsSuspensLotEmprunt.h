// "Suspension en lot des échéances d'emprunts" (TFormAsSuspensLotEmprunt): one suspension of due dates on several
// loans at once, in two pages walked with one button: the loans that have a first payment date, to tick ("&Suivant"),
// then one suspension line per ticked loan ("&Valider"), every line checked before anything is written and each
// loan's schedule built again. The rules are yearend/loans/SuspensionsEmprunt.h's. Qt 6 Widgets, main thread.
#pragma once

#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "yearend/loans/SuspensionsEmprunt.h"

namespace kel {

class TFormAsSuspensLotEmprunt : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsSuspensLotEmprunt(QWidget* Parent = nullptr);
  void AfficherFeuille();
  void Suivant();

  enum TColonne { colNumero, colAnnee, colMois, colNombre, colAssurance, colCommission, colOption };
  QStackedWidget* Pages;
  QTableWidget *GrilleEmprunts, *GrilleSuspensions;
  QPushButton *BitBtnSuivant, *BitBtnToutSelectionner, *BitBtnFermer;

private:
  void PageSuspensions();
  std::vector<TDemandeSuspension> Demandes() const;
  std::vector<TDemandeSuspension> FOffertes, FChoisies;
};

}  // namespace kel
