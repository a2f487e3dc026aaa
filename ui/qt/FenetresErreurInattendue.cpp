// The windows the unexpected-error report lists (see FenetresErreurInattendue.h).
#include "ui/qt/FenetresErreurInattendue.h"

#include <QApplication>
#include <QWidget>

#include "ui/qt/TKELCreerFiches.h"

namespace kel {

std::vector<std::string> TFenetresErreurInattendueQt::FenetresVisibles() const {
  std::vector<std::string> noms;
  // Qt lists hidden top-level widgets too, hence the visibility test; a window without an object
  // name adds an empty string.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->isWindow()) noms.push_back(w->objectName().toStdString());
  return noms;
}

std::vector<std::string> TFenetresErreurInattendueQt::FichesCreees() const { return CreerFiches().NomsFiches(); }

void InstallerFenetresErreurInattendue() {
  // The object holds no state: both lists are read at the moment of the call, so one installed
  // early stays current.
  TErreurInattendue::DefinirFenetres(std::make_shared<TFenetresErreurInattendueQt>());
}

}  // namespace kel
