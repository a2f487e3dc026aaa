// The Enter key in the program's dialogs (see ToucheEntreeFenetres.h).
#include "ui/qt/ToucheEntreeFenetres.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace kel {

namespace {

// Set on the button Qt makes default by itself when the dialog shows without one.
constexpr char kDefautImplicite[] = "kelDefautImplicite";

// The button Qt is about to make default: the first auto-default push button that takes the focus, following the
// focus chain from the window's focus widget, when no button is default yet.
QPushButton* DefautQueQtVaDonner(QDialog& Dialogue) {
  for (QPushButton* b : Dialogue.findChildren<QPushButton*>())
    if (b->isDefault() && b->window() == &Dialogue) return nullptr;
  QWidget* depart = Dialogue.focusWidget() ? Dialogue.focusWidget() : &Dialogue;
  for (QWidget* w = depart->nextInFocusChain(); w != depart; w = w->nextInFocusChain()) {
    auto* b = qobject_cast<QPushButton*>(w);
    if (b && b->autoDefault() && b->focusPolicy() != Qt::NoFocus) return b;
  }
  return nullptr;
}

class TFiltreToucheEntree : public QObject {
public:
  using QObject::QObject;

  bool eventFilter(QObject* Objet, QEvent* Evenement) override {
    auto* dialogue = qobject_cast<QDialog*>(Objet);
    if (dialogue == nullptr || !dialogue->isWindow()) return false;
    // Sent once the dialog and its children have shown, just before Qt picks a default button for it.
    if (Evenement->type() == QEvent::ShowToParent) {
      if (QPushButton* b = DefautQueQtVaDonner(*dialogue)) b->setProperty(kDefautImplicite, true);
      return false;
    }
    if (Evenement->type() != QEvent::KeyPress) return false;
    auto* touche = static_cast<QKeyEvent*>(Evenement);
    const bool entree = touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter;
    const auto modificateurs = touche->modifiers() & ~Qt::KeypadModifier;
    if (!entree || modificateurs != Qt::NoModifier) return false;
    // The key goes on to the window (its own handling of Enter included); only the default Qt gave is taken back.
    // A focused auto-default button took its Enter before; one that is not leaves it to the window.
    for (QPushButton* b : dialogue->findChildren<QPushButton*>())
      if (b->isDefault() && b->property(kDefautImplicite).toBool() && !b->hasFocus()) b->setDefault(false);
    return false;
  }
};

}  // namespace

void InstallerToucheEntreeFenetres(QApplication& Application) {
  constexpr char nom[] = "kelFiltreToucheEntree";
  if (Application.findChild<QObject*>(nom, Qt::FindDirectChildrenOnly)) return;
  auto* filtre = new TFiltreToucheEntree(&Application);
  filtre->setObjectName(nom);
  Application.installEventFilter(filtre);
}

}  // namespace kel
