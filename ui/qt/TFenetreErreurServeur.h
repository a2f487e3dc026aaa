// The window of the "Problème de connexion" dialog (ui/TFormErreurServeur.h holds its rules): the waiting
// text, the retry button with its countdown and "Fermer l'application". Its timer ticks at the dialog's tick
// length; Escape, the close box and "Fermer l'application" ask the closing question. InstallerFenetreErreurServeurQt
// registers it as the dialog's window. Main thread only.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "ui/TFormErreurServeur.h"

namespace kel {

class TFenetreErreurServeur : public QDialog {
  Q_OBJECT
public:
  explicit TFenetreErreurServeur(TFormErreurServeur& Dialogue, QWidget* Parent = nullptr);

  void reject() override;

  QLabel* LabelTexte;
  QPushButton* BoutonReessayer;
  QPushButton* BoutonFermer;
  QTimer* Minuterie;

protected:
  void showEvent(QShowEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;

private:
  void Afficher();
  void Tic();
  void DemanderFermeture();
  TFormErreurServeur& FDialogue;
};

void InstallerFenetreErreurServeurQt();

}  // namespace kel
