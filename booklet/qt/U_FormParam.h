// The base of the booklet's parameter windows (the chain parameter window among them): which booklet base it
// works on, the delivered one ("VeltaRomis") or the firm's own, is its derived window's to say.
#pragma once

#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormParam : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormParam(QWidget* Parent = nullptr) : TFicheBDD(Parent) {}

  virtual bool VeltaRomis() const = 0;
  virtual void SetVeltaRomis(bool Valeur) = 0;
  // The base chosen (true: the delivered one), then the window shown modally; its result.
  int AfficherFeuille(bool Mode) {
    SetVeltaRomis(Mode);
    return exec();
  }
};

}  // namespace kel
