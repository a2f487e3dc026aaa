// The filling grid column (see ColonneAjustee.h).
#include "yearend/framework/qt/ColonneAjustee.h"

#include <QEvent>

#include <algorithm>
#include <utility>

namespace kel {

namespace {

// Keeps a grid column as wide as the space the others leave: an event filter, owned by the widget
// it watches, runs a callback at each resize, and the callback can compute the width again.
class TRedimension : public QObject {
public:
  TRedimension(QWidget* Cible, std::function<void()> Ajuster) : QObject(Cible), FAjuster(std::move(Ajuster)) { Cible->installEventFilter(this); }
  bool eventFilter(QObject* Objet, QEvent* Evenement) override {
    if (Evenement->type() == QEvent::Resize) FAjuster();
    return QObject::eventFilter(Objet, Evenement);
  }

private:
  std::function<void()> FAjuster;
};

}  // namespace

void AjusterColonne(QTableWidget* Grille, int Colonne, int Marge, int Minimum) {
  int autres = 0;
  for (int c = 0; c < Grille->columnCount(); ++c)
    if (c != Colonne && !Grille->isColumnHidden(c)) autres += Grille->columnWidth(c);
  // A grid of 600 with 380 taken and a margin of 20 gives 200.
  Grille->setColumnWidth(Colonne, std::max(Minimum, Grille->width() - autres - Marge));
}

void SurRedimensionnement(QWidget* Cible, std::function<void()> Ajuster) { new TRedimension(Cible, std::move(Ajuster)); }

}  // namespace kel
