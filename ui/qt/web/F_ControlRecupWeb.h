// The window of the balance control between the dossier and its web copy on Qt 6 Widgets: the accounts
// compared (only those with a balance difference while the filter box is checked), the debit and credit
// masses on request, the totals of both sides and their differences, and the verdict with its advice, over
// TControleRecupWeb (dossier/web). The print of the differences is not part of this window yet. Main thread.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "dossier/web/ControleRecupWeb.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormControlRecupWeb : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormControlRecupWeb(TControleRecupWeb& Controle, QWidget* Parent = nullptr);

  // Runs the window through the program's modal runner.
  int ShowModal();

  QLabel* LabelMessage;
  QLabel* LabelConseil;
  QLabel* LabelModePublication;
  QTableWidget* Grille;
  QTableWidget* GrilleTotaux;
  QCheckBox* CheckEcarts;
  QCheckBox* CheckMasses;
  QPushButton* BitBtnFermer;

private:
  void RemplirGrille();
  void AfficherMasses(bool Afficher);
  TControleRecupWeb& FControle;
};

// Makes this window the one the control shows (a program with windows calls it at start-up).
void InstallerFenetreControleRecupWeb();

}  // namespace kel
