// The small comment window (see F_CRCommentaire.h).
#include "yearend/stocks/qt/F_CRCommentaire.h"

#include <QHBoxLayout>
#include <QTextCursor>
#include <QVBoxLayout>

namespace kel {

// The memo and both buttons are children of the window, so Qt deletes them with it and the public
// pointers must not outlive it.
TFormCRCommentaire::TFormCRCommentaire(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormCRCommentaire");
  auto* colonne = new QVBoxLayout(this);
  MemoCommentaire = new QPlainTextEdit(this);
  MemoCommentaire->setObjectName("MemoCommentaire");
  colonne->addWidget(MemoCommentaire);
  auto* boutons = new QHBoxLayout();
  BtnValider = new QPushButton(QStringLiteral("Valider"), this);
  BtnValider->setObjectName("BtnValider");
  BtnAnnuler = new QPushButton(QStringLiteral("A&nnuler"), this);
  BtnAnnuler->setObjectName("BtnAnnuler");
  boutons->addStretch();
  boutons->addWidget(BtnValider);
  boutons->addWidget(BtnAnnuler);
  colonne->addLayout(boutons);
  // The code given to done() is what exec() returns in AfficherFeuille, where only Accepted lets
  // the typed text through.
  connect(BtnValider, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  resize(420, 260);
}

std::string TFormCRCommentaire::AfficherFeuille(const std::string& Commentaire, const std::string& TitreFenetre) {
  setWindowTitle(QString::fromStdString(TitreFenetre.empty() ? "Commentaire de la ligne de comparaison" : TitreFenetre));
  // The memo is refilled at each call, so text abandoned by "A&nnuler" doesn't come back at the
  // next showing.
  MemoCommentaire->setPlainText(QString::fromStdString(Commentaire));
  // The cursor after the text, to go on with it.
  MemoCommentaire->moveCursor(QTextCursor::End);
  MemoCommentaire->setFocus();
  // Escape and the title bar end in Rejected as well. A memo emptied and then accepted returns "",
  // which erases the comment rather than keeping it.
  return exec() == QDialog::Accepted ? MemoCommentaire->toPlainText().toStdString() : Commentaire;
}

}  // namespace kel
