// What the account windows share: their buttons (never the dialog's default, so that Enter in a grid or an
// edit presses none of them) and the run of a button's action, whose error is shown while the window stays.
#pragma once

#include <QPushButton>

#include <exception>

#include "foundation/log/U_KELException.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/BoutonFiche.h"

namespace kel::comptesqt {

inline QPushButton* Bouton(QWidget* Parent, const char* Nom, const char* Texte) { return BoutonFiche(Parent, Nom, Texte); }

template <typename F> void Executer(F&& Action) {
  try {
    Action();
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
  }
}

}  // namespace kel::comptesqt
