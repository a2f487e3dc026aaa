// What the asset card's windows share: their buttons (never the dialog's default) and the run of an action whose
// error is shown while the window stays; a silent abort (a refused post whose reason was already shown) shows
// nothing.
#pragma once

#include <QPushButton>

#include <exception>
#include <string>
#include <vector>

#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"

namespace kel::ficheimmoqt {

// The depreciation methods of a plan's radio group, and the letters they store.
inline const std::vector<std::string> ModesLibelles = {"Linéaire", "Dégressif", "Unité d'oeuvre", "Non amortissable"};
inline const std::vector<std::string> ModesValeurs = {"L", "D", "M", "N"};

inline QPushButton* Bouton(QWidget* Parent, const char* Nom, const char* Texte) {
  auto* b = new QPushButton(QString::fromUtf8(Texte), Parent);
  b->setObjectName(Nom);
  b->setAutoDefault(false);
  return b;
}

template <typename F> void Executer(F&& Action) {
  try {
    Action();
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
  }
}

}  // namespace kel::ficheimmoqt
