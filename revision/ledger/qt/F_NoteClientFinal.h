// The client note frame of the revision screens on Qt 6 Widgets (TFrameNoteClientFinal), on the account-note
// frame of revision/qt/FrameNote.h, over revision/ledger/NotesClientFinal.h: the account's note for the client
// (kind 2, of N) in a memo filling the frame, stored by Valider when it changed. Its menu offers neither
// "Copier sur N" nor the sending to a cycle note. Main thread, dossier open.
#pragma once

#include <string>

#include "revision/qt/FrameNote.h"

namespace kel {

class TFrameNoteClientFinal : public TFrameNote {
  Q_OBJECT
public:
  explicit TFrameNoteClientFinal(QWidget* Parent = nullptr);

  // The note stored when the memo differs from the text read or last stored; true when a statement ran.
  bool Valider() override;
  bool NotePresente() const { return FNotePresente; }
  const std::string& TexteEntree() const { return FTexteEntree; }
  QPlainTextEdit* MemoCPT_NOTE_CLIENT_FINAL() const { return Memo; }

protected:
  void ConnecterNote() override;
  void DeconnecterNote() override;
  void MenuPrepare() override;

private:
  bool FNotePresente = false;
  std::string FTexteEntree;
};

}  // namespace kel
