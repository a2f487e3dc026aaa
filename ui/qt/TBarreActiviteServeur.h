// The main window's status bar with the server-activity panel: while the remote engine waits for the
// accounting service on the main thread, the panel shows "1" and the bar is repainted at once, so that the
// mark is seen although the event loop is not running. Inscrire makes it the process's pair (data layer);
// the bar withdraws it when it goes.
#pragma once

#include <QLabel>
#include <QStatusBar>

#include "data/PanneauStatutServeur.h"

namespace kel {

class TBarreActiviteServeur : public QStatusBar, public IPanneauStatutServeur, public IBarreStatutServeur {
  Q_OBJECT
public:
  explicit TBarreActiviteServeur(QWidget* Parent = nullptr);
  ~TBarreActiviteServeur() override;

  void Inscrire();
  QLabel* PanneauActivite() const { return FPanneau; }

  void EcrireTexte(const std::string& Texte) override;
  void Repeindre() override;

private:
  QLabel* FPanneau;
};

}  // namespace kel
