// "Choix des années filtrées" (TFormFiltreCompteNonMouv): the exercises (N, N-1, N-2) an account must not have
// moved in for the revision balance's "Eviter comptes non mouv..." filter. It does not close, by any way, while
// none is ticked. Its rules are yearend/framework/ReglagesORI.h's. Qt 6 Widgets, main thread, modal.
#pragma once

#include <QCheckBox>
#include <QPushButton>

#include "ui/qt/TFicheBDD.h"
#include "yearend/framework/ReglagesORI.h"

namespace kel {

class TFormFiltreCompteNonMouv : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormFiltreCompteNonMouv(QWidget* Parent = nullptr);
  int ShowModal();

  QCheckBox* CheckBoxN;
  QCheckBox* CheckBoxNM1;
  QCheckBox* CheckBoxNM2;
  QPushButton* BtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  // What the window showed on opening.
  TFiltreCompteNonMouv FLu;
};

}  // namespace kel
