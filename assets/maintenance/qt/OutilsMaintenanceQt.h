// What the upkeep windows share: their buttons (never the dialog's default, so that Enter in a grid or an
// edit presses none of them), their edits, and the run of an action whose error is shown while the window
// stays (a silent abort shows nothing).
#pragma once

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

#include <exception>
#include <functional>
#include <utility>

#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "ui/qt/ExecuterActionFenetre.h"

namespace kel::maintenanceqt {

inline QPushButton* Bouton(QWidget* Parent, const char* Nom, const char* Texte) {
  auto* b = new QPushButton(QString::fromUtf8(Texte), Parent);
  b->setObjectName(Nom);
  b->setAutoDefault(false);
  return b;
}

inline QLineEdit* Edit(QWidget* Parent, const char* Nom, bool LectureSeule) {
  auto* e = new QLineEdit(Parent);
  e->setObjectName(Nom);
  e->setReadOnly(LectureSeule);
  return e;
}

template <typename F> void Executer(F&& Action) { ExecuterActionFenetre(std::forward<F>(Action)); }

// Runs its action on a double click anywhere on the widget it watches (a grid's viewport, its empty part
// included), and lets nothing else of that click through.
class TDoubleClicGrille : public QObject {
public:
  TDoubleClicGrille(QObject* Parent, std::function<void()> Action) : QObject(Parent), FAction(std::move(Action)) {}
  bool eventFilter(QObject*, QEvent* E) override {
    if (E->type() != QEvent::MouseButtonDblClick) return false;
    FAction();
    return true;
  }

private:
  std::function<void()> FAction;
};

}  // namespace kel::maintenanceqt
