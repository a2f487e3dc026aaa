#include "ui/qt/TFicheBDD.h"

namespace kel {

TFicheBDD::TFicheBDD(QWidget* Parent) : TFicheMacro(Parent) {}

}  // namespace kel
