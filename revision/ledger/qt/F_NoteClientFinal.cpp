// The client note frame (see F_NoteClientFinal.h).
#include "revision/ledger/qt/F_NoteClientFinal.h"

#include "revision/ledger/NotesClientFinal.h"

namespace kel {

TFrameNoteClientFinal::TFrameNoteClientFinal(QWidget* Parent) : TFrameNote(Parent) {
  setObjectName("FrameNoteClientFinal");
  Memo->setObjectName("MemoCPT_NOTE_CLIENT_FINAL");
  Memo->setToolTip(QString::fromUtf8("Utiliser le clic droit pour copier votre sélection"));
  Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->setEnabled(false);
}

// The base connection runs first, and Connecte() is read after it. Without a connection the memo
// and the presence flag are emptied, so no text of an earlier account remains.
void TFrameNoteClientFinal::ConnecterNote() {
  TFrameNote::ConnecterNote();
  if (Connecte()) {
    const TNoteClientFinalLue n = LireNoteClientFinal(CptCode());
    FNotePresente = n.Presente;
    Memo->setPlainText(QString::fromStdString(n.Texte));
    Memo->setEnabled(true);
    AutoriserSaisieNote(true);
  } else {
    Memo->clear();
    FNotePresente = false;
  }
  // The reference text is read back from the memo, not taken from the stored string:
  // QPlainTextEdit gives line ends back as plain line feeds, so a note stored with other line ends
  // still compares equal while untouched.
  FTexteEntree = Memo->toPlainText().toStdString();
}

void TFrameNoteClientFinal::DeconnecterNote() {
  TFrameNote::DeconnecterNote();
  Memo->setEnabled(false);
}

// False without a connected account, before anything is compared or written.
bool TFrameNoteClientFinal::Valider() {
  if (!Connecte()) return false;
  return EnregistrerNoteClientFinal(CptCode(), FNotePresente, FTexteEntree, Memo->toPlainText().toStdString());
}

void TFrameNoteClientFinal::MenuPrepare() {
  MenuCopierSurN->setVisible(false);
  MenuItemSep->setVisible(false);
  MenuItemEnvoyerVersCycle->setVisible(false);
}

}  // namespace kel
