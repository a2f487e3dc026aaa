// The base frame of the account notes (see FrameNote.h).
#include "revision/qt/FrameNote.h"

#include <QVBoxLayout>

#include "foundation/KelMessageDlg.h"

namespace kel {

TFrameNote::TFrameNote(QWidget* Parent) : QFrame(Parent) {
  Memo = new QPlainTextEdit(this);
  Memo->setObjectName("Memo");
  Memo->setContextMenuPolicy(Qt::CustomContextMenu);
  PopupMenuMemo = new QMenu(this);
  MenuAnnuler = PopupMenuMemo->addAction("Annuler", Memo, &QPlainTextEdit::undo);
  PopupMenuMemo->addSeparator();
  MenuCouper = PopupMenuMemo->addAction("Couper", Memo, &QPlainTextEdit::cut);
  MenuCopier = PopupMenuMemo->addAction("Copier", Memo, &QPlainTextEdit::copy);
  MenuColler = PopupMenuMemo->addAction("Coller", Memo, &QPlainTextEdit::paste);
  MenuSupprimer = PopupMenuMemo->addAction("Supprimer", this, [this] { Memo->textCursor().removeSelectedText(); });
  PopupMenuMemo->addSeparator();
  MenuToutSelectionner = PopupMenuMemo->addAction(QString::fromUtf8("Tout sélectionner"), Memo, &QPlainTextEdit::selectAll);
  PopupMenuMemo->addSeparator();
  MenuEffacer = PopupMenuMemo->addAction("Effacer note...", this, [this] { EffacerNote(); });
  connect(Memo, &QPlainTextEdit::customContextMenuRequested, this,
          [this](const QPoint& P) { PopupMenuMemo->popup(Memo->mapToGlobal(P)); });
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(Memo);
  AutoriserSaisieNote(false);
}

std::string TFrameNote::TexteSelection() const {
  if (!Connecte()) return std::string();
  const QString s = Memo->textCursor().selectedText();
  return (s.isEmpty() ? Memo->toPlainText() : s).toStdString();
}

std::string TFrameNote::TexteNote() const { return Connecte() ? Memo->toPlainText().toStdString() : std::string(); }

void TFrameNote::AutoriserSaisieNote(bool Autoriser) {
  Memo->setReadOnly(!Autoriser);
  QPalette p = Memo->palette();
  p.setColor(QPalette::Base, Autoriser ? palette().color(QPalette::Base) : palette().color(QPalette::Window));
  Memo->setPalette(p);
  for (QAction* a : {MenuCouper, MenuColler, MenuSupprimer, MenuEffacer}) a->setEnabled(Autoriser);
}

void TFrameNote::EffacerNote() {
  if (Memo->isReadOnly()) return;
  if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir effacer cette note ?", mtWarning, mbYesNo) == mrYes) Memo->clear();
}

}  // namespace kel
