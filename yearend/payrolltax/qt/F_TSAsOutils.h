// What the salary-tax assistant's windows share: the run of an action with its errors shown (which the other levy
// windows use too), a warning, the French month names and a button made with its object name. Main thread.
#pragma once

#include <QPushButton>
#include <QString>

#include <exception>
#include <string>
#include <utility>

#include "foundation/KelMessageDlg.h"
#include "ui/qt/ExecuterActionFenetre.h"

namespace kel::ts_qt {

// Runs the action: EGestion shown as a warning, another error as an error, EAbort silent. True when it ran whole.
template <class F>
bool Executer(F&& Action) {
  return ExecuterActionAvertie(std::forward<F>(Action));
}

inline void Avertir(const std::string& Message) {
  if (!Message.empty()) KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul);
}

inline QString Q(const std::string& S) { return QString::fromStdString(S); }

inline const char* const NomsMois[12] = {"Janvier", "Février", "Mars",      "Avril",   "Mai",      "Juin",
                                         "Juillet", "Août",    "Septembre", "Octobre", "Novembre", "Décembre"};

inline QPushButton* Bouton(const char* Texte, const char* Nom, QWidget* Parent) {
  auto* b = new QPushButton(QString::fromUtf8(Texte), Parent);
  b->setObjectName(Nom);
  b->setAutoDefault(false);
  return b;
}

}  // namespace kel::ts_qt
