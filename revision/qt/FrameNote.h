// The base frame of the account notes of the revision screens on Qt 6 Widgets: a memo over the state of
// revision/NoteCompte.h, editable only while the frame is connected, with its pop-up menu ("Annuler",
// "Couper", "Copier", "Coller", "Supprimer", "Tout sélectionner", "Effacer note..."). Each kind of note derives
// from it and writes its own note in Valider. Main thread, dossier open.
#pragma once

#include <QFrame>
#include <QMenu>
#include <QPlainTextEdit>

#include <string>

#include "revision/NoteCompte.h"

namespace kel {

class TFrameNote : public QFrame, public TNoteCompte {
  Q_OBJECT
public:
  explicit TFrameNote(QWidget* Parent = nullptr);

  QPlainTextEdit* Memo;
  QMenu* PopupMenuMemo;
  QAction *MenuAnnuler, *MenuCouper, *MenuCopier, *MenuColler, *MenuSupprimer, *MenuToutSelectionner, *MenuEffacer;

  // The memo's selected text, or all of it when nothing is selected; empty while disconnected.
  std::string TexteSelection() const override;
  std::string TexteNote() const override;
  // Editable with the window colour, or read-only with the read-only colour.
  void AutoriserSaisieNote(bool Autoriser) override;
  // "Effacer note...": the question "Etes-vous sûr de vouloir effacer cette note ?" (Yes/No); Yes empties it.
  void EffacerNote();
};

}  // namespace kel
