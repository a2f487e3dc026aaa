// Pieces the dialogs build alike: the row of their OK and cancel buttons (or the standard button box), the
// panel of the word filter of the choosers, and the guard of their handlers. Main thread.
#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include <exception>

#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"

namespace kel {

// The OK button titled TexteOk (the default button) and the cancel button titled TexteAnnuler, in a row pushed
// to the right; a name given becomes the button's object name. The caller connects them.
QHBoxLayout* LigneOkAnnuler(QWidget* Parent, QPushButton*& Ok, QPushButton*& Annuler, const char* TexteAnnuler,
                            const char* NomOk = nullptr, const char* NomAnnuler = nullptr, const char* TexteOk = "&OK");

// A key typed in Edit, a field of a code: a space is typed as "_", a character a code refuses is swallowed, one
// it changes (a lower-case letter) is typed changed (KELChaine::CaracteresCodeAutorise). True when the key was
// dealt with here; false for any other event or object, which the caller's filter passes on.
bool FiltrerToucheCode(QLineEdit* Edit, QObject* Objet, QEvent* Event);

// The standard OK and Cancel buttons of Fenetre (Cancel titled TexteAnnuler when given), closing it with accept or
// reject.
QDialogButtonBox* BoutonsDialogue(QDialog* Fenetre, const char* TexteAnnuler = nullptr);

// The word filter's panel: "Contenant les mots :" over the memo "MemoFiltre", Hauteur pixels high.
QWidget* PanneauFiltreMots(QWidget* Parent, QPlainTextEdit*& Memo, int Hauteur);

// Runs a handler of a window: an abort ends it silently, another failure is shown as an error, neither is left to
// the event loop.
template <typename F> void ProtegerGestionnaire(F&& Action) {
  try {
    Action();
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
  }
}

}  // namespace kel
