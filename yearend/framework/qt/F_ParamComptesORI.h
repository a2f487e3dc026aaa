// TFormParamComptesORI: the frame of an account-settings window of the year-end assistants and of VAT: its setting
// boxes (Comptes), read from the dossier when the window shows, put back to the firm's values by "Rétablir les
// comptes par défaut" and written by OK, which closes the window; "A&nnuler" closes it and writes nothing. A step
// that fails is shown (a refusal as a warning) and the window stays as it was. Each window lays out its boxes and
// its own settings, and places the buttons' row. Qt 6 Widgets, main thread.
#pragma once

#include <QHBoxLayout>
#include <QPushButton>

#include <functional>
#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "yearend/framework/qt/GroupBoxChoixCptORI.h"

namespace kel {

class TFormParamComptesORI : public TFicheBDD {
  Q_OBJECT
public:
  int ShowModal();

  std::vector<TGroupBoxChoixCptORI*> Comptes;
  QPushButton *BitBtnOK, *BitBtnAnnuler, *BitBtnRetablir;

  // OK: the window's settings written, then closed with mrOk.
  virtual void Valider() = 0;
  // Every box back to the firm's value.
  virtual void Retablir();

protected:
  using TFicheBDD::TFicheBDD;
  void showEvent(QShowEvent* Event) override;
  // The window's own settings, read after the boxes when it shows.
  virtual void ChargerReglages() {}

  // The three buttons, made where the window wants them in its tab order, and their row: "Rétablir" on the
  // left, OK (the default button) and "A&nnuler" on the right.
  QHBoxLayout* CreerBoutons(const char* TexteRetablir);
  // Runs a step of the window, its failure shown.
  static void Executer(const std::function<void()>& Action);
};

}  // namespace kel
