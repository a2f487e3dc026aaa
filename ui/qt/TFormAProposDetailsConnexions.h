// The connected-users window: the sessions recorded in the firm commons, their count, a refresh and a sort
// by column title; in update mode it says which base could not be updated and which applications must be
// left (the texts and the reads are TDetailsConnexions', data/migration/DetailsConnexions.h).
// InstallerFenetreDetailsConnexionsQt makes it the window the update runner shows. Main thread only.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <string>

#include "data/migration/DetailsConnexions.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormAProposDetailsConnexions : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAProposDetailsConnexions(QWidget* Parent = nullptr);

  bool ModeMajBase() const { return FDetails.ModeMajBase; }
  void SetModeMajBase(bool Valeur) { FDetails.ModeMajBase = Valeur; }
  const std::string& NomBase() const { return FDetails.NomBase; }
  void SetNomBase(const std::string& Valeur) { FDetails.NomBase = Valeur; }
  bool GestionLB() const { return FDetails.GestionLB; }

  // Sorts by a column as a click on its title does (0 user, 1 computer, 2 date, 3 application).
  void DBGridDetailsConnexionsTitleClick(int Colonne);
  void XPBitBtnRafraichirClick();

  QFrame* PanelHaut;
  QLabel* LabelMaj1;
  QLabel* LabelMaj2;
  QLabel* LabelMaj3;
  QTableWidget* DBGridDetailsConnexions;
  QLineEdit* EditNombreUtilisateurs;
  QLabel* LabelLoadBalancing;
  QPushButton* XPBitBtnRafraichir;
  QPushButton* XPBitBtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  // The sessions read again in the current order, and their count.
  void Charger();
  TDetailsConnexions FDetails;
  std::string FOrdre;
};

// Makes the window the one the update runner shows when a firm base is held (created once through the form
// registry, shown modally in update mode for the base).
void InstallerFenetreDetailsConnexionsQt();

}  // namespace kel
