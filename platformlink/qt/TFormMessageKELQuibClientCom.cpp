// The client-component link's error window.
#include "platformlink/qt/TFormMessageKELQuibClientCom.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QStyle>
#include <QVBoxLayout>

#include "platformlink/composant/MessageKELQuibClientCom.h"
#include "platformlink/composant/U_DialogueQuibClientCrossTalk.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

// Lays out the icon and message above a fixed strip of buttons. ApresCreation is called last, when
// the controls exist.
TFormMessageKELQuibClientCom::TFormMessageKELQuibClientCom(QWidget* Parent) : TFicheMacro(Parent) {
  setObjectName("FormMessageKELQuibClientCom");
  setWindowTitle("Erreur");
  resize(385, 116);

  auto* principal = new QVBoxLayout(this);
  // Without margins the two frames reach the window's edges; their own layouts give the spacing
  // inside.
  principal->setContentsMargins(0, 0, 0, 0);
  auto* centre = new QFrame(this);
  auto* ligne = new QHBoxLayout(centre);
  auto* icone = new QLabel(centre);
  icone->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
  ligne->addWidget(icone, 0, Qt::AlignTop);
  StaticTextMessage = new QLabel(centre);
  StaticTextMessage->setObjectName("StaticTextMessage");
  StaticTextMessage->setAlignment(Qt::AlignCenter);
  // A long message breaks over several lines within the label instead of stretching the window
  // sideways.
  StaticTextMessage->setWordWrap(true);
  StaticTextMessage->setMinimumSize(331, 55);
  ligne->addWidget(StaticTextMessage, 1);
  principal->addWidget(centre, 1);

  auto* bas = new QFrame(this);
  bas->setFixedHeight(41);
  auto* boutons = new QHBoxLayout(bas);
  boutons->addStretch();
  XPBitBtnOK = new QPushButton("&OK", bas);
  XPBitBtnOK->setObjectName("XPBitBtnOK");
  XPBitBtnDetail = new QPushButton("&Détail", bas);
  XPBitBtnDetail->setObjectName("XPBitBtnDetail");
  boutons->addWidget(XPBitBtnOK);
  boutons->addWidget(XPBitBtnDetail);
  boutons->addStretch();
  principal->addWidget(bas);

  // OK is the cancel button: it closes the window.
  connect(XPBitBtnOK, &QPushButton::clicked, this, [this] { reject(); });
  connect(XPBitBtnDetail, &QPushButton::clicked, this, [this] { AfficherDetail(); });
  FMsgErreur.clear();
  ApresCreation();
}

// The same window serves error after error, and the focus may have stayed on the detail button;
// each showing puts it back on OK.
void TFormMessageKELQuibClientCom::showEvent(QShowEvent* Event) {
  TFicheMacro::showEvent(Event);
  XPBitBtnOK->setFocus();
}

// Everything is filled in before ExecuterModal, which returns only once the window is closed. Each
// call replaces the previous error's message, detail text and button state, so nothing of an
// earlier error remains in the reused window. Preparer decides both the text kept for the detail
// and whether the button is enabled.
void TFormMessageKELQuibClientCom::AfficherFeuille(const std::string& MessageBase, const std::string& MessageErreur,
                                                   const std::string& MessageErreurComplet) {
  const TMessageKELQuibClientCom m = TMessageKELQuibClientCom::Preparer(MessageBase, MessageErreur,
                                                                        MessageErreurComplet);
  FMsgErreur = m.MsgErreur;
  XPBitBtnDetail->setEnabled(m.DetailActif);
  StaticTextMessage->setText(QString::fromStdString(m.MessageBase));
  ExecuterModal(*this);
}

// The window lives on the stack: ExecuterModal holds this method until it is closed, then it is
// destroyed with the controls it owns. It is built again at each call, so it shows the current
// FMsgErreur.
void TFormMessageKELQuibClientCom::AfficherDetail() {
  QDialog detail(this);
  detail.setObjectName("FormDetailKELQuibClientCom");
  detail.setWindowTitle("Erreur");
  detail.resize(600, 400);
  auto* disposition = new QVBoxLayout(&detail);
  auto* texte = new QPlainTextEdit(QString::fromStdString(FMsgErreur), &detail);
  texte->setObjectName("MemoDetail");
  texte->setReadOnly(true);
  disposition->addWidget(texte);
  auto* fermer = new QPushButton("&Fermer", &detail);
  connect(fermer, &QPushButton::clicked, &detail, &QDialog::reject);
  disposition->addWidget(fermer, 0, Qt::AlignRight);
  ExecuterModal(detail);
}

namespace {
// Null until CreerFiche fills it for the first error shown; later calls use the same window.
TFormMessageKELQuibClientCom* gFormMessageKELQuibClientCom = nullptr;
}

void AfficherMessageKELQuibClientCom(const std::string& MessageBase, const std::string& MessageErreur,
                                     const std::string& MessageErreurComplet) {
  // Made once, kept with the program's other forms.
  CreerFiches().CreerFiche(gFormMessageKELQuibClientCom);
  gFormMessageKELQuibClientCom->AfficherFeuille(MessageBase, MessageErreur, MessageErreurComplet);
}

// Hands over the function and not a window, so installing it at start-up creates nothing: the
// window is made when a first error comes.
void InstallerFenetreMessageKELQuibClientCom() { DefinirAfficheurErreurQuib(AfficherMessageKELQuibClientCom); }

}  // namespace kel
