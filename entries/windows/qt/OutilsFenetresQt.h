// What the windows of this folder share: the account windows' push button, an edit bound to a column, the "+"
// that validates a window, and the run of an action whose business refusal shows its message and leaves the
// window as it stands (any other failure its error box: none leaves through Qt's event handling). Private to
// entries/windows/qt.
#pragma once

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPushButton>

#include <optional>
#include <string>

#include "foundation/KelMessageDlg.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/EditMonnaie.h"
#include "accounting/qt/OutilsComptesQt.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"

namespace kel::fenetresqt {

// The account windows' button: never the dialog's default.
using comptesqt::Bouton;

inline QString Q8(const std::string& Texte) { return QString::fromStdString(Texte); }

// An edit bound to a column of the source.
inline TDBEdit* Champ(QWidget* Parent, TDataSource& Source, const char* Nom, const char* Colonne, bool Majuscules = false) {
  auto* e = new TDBEdit(Parent);
  e->setObjectName(Nom);
  e->Lien.SetDataSource(&Source);
  e->Lien.SetDataField(Colonne);
  if (Majuscules) e->CharCase = ecUpperCase;
  return e;
}

// A key pressed in a window that "+" validates: in calculator mode (F12) "+" and Enter belong to the formula of
// the amount (false: the window's filter passes the key on); otherwise "+" clicks Valider (true). None for any
// other key.
inline std::optional<bool> TouchePlusValider(QObject* Objet, const QKeyEvent& Touche, QAbstractButton& Valider) {
  auto* montant = qobject_cast<TEditMonnaie*>(Objet);
  if (montant && montant->ModeOp() &&
      (Touche.key() == Qt::Key_Plus || Touche.key() == Qt::Key_Return || Touche.key() == Qt::Key_Enter))
    return false;
  if (Touche.key() != Qt::Key_Plus) return std::nullopt;
  Valider.click();
  return true;
}

template <class F>
void Executer(F&& Action) {
  try {
    Action();
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.Message(), mtWarning, mbOKSeul);
  } catch (const EAbort&) {
    // Stopped without a further message.
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
  }
}

}  // namespace kel::fenetresqt
