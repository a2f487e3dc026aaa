// The procedure viewer and its button (see F_Procedure.h).
#include "integration/facturation/qt/F_Procedure.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

#include "ui/qt/KELFormes.h"

namespace kel {

TFormProcedure::TFormProcedure(QWidget* Parent) : QDialog(Parent) {
  setObjectName("FormProcedure");
  setWindowTitle("*");
  RichEdit = new QTextEdit(this);
  RichEdit->setObjectName("RichEdit");
  RichEdit->setReadOnly(true);
  RichEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  BitBtnOk = new QPushButton("&OK", this);
  BitBtnOk->setObjectName("BitBtnOk");
  // OK is both the default and the cancel answer: either way the window only closes.
  connect(BitBtnOk, &QPushButton::clicked, this, &QDialog::accept);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BitBtnOk);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(8, 8, 8, 8);
  l->addWidget(RichEdit, 1);
  l->addLayout(boutons);
  setFixedSize(570, 360);
}

// Once the base class has handled the show, the focus goes to OK; the text, created first, would
// otherwise take it. Enter or Space then closes the viewer at once.
void TFormProcedure::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  BitBtnOk->setFocus();
}

TBoutonProcedure::TBoutonProcedure(const QString& Caption, QWidget* Parent) : TXPBitBtn(Caption, Parent) {
  connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

// FInfos is read at click time, so lines given through SetInfos after the button was made still
// appear.
void TBoutonProcedure::Click() {
  auto fenetre = std::make_unique<TFormProcedure>();
  QString texte;
  for (size_t i = 0; i < FInfos.size(); ++i) {
    // The separator precedes every line but the first: "Etape 1" and "Etape 2" give "Etape
    // 1\nEtape 2", with no trailing break, and an empty list gives an empty text.
    if (i > 0) texte += "\n";
    texte += QString::fromStdString(FInfos[i]);
  }
  fenetre->RichEdit->setPlainText(texte);
  ExecuterModal(*fenetre);
}

}  // namespace kel
