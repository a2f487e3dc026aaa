/*
 * Carries the rules held by a TFormErreurServeur over to a modal Qt window, which copies title,
 * button text and button state from them after each tick. Showing opens the dialog's rules before
 * the timer starts. The window ends through done, with ResultatReessai from the button or the
 * countdown and ResultatAbandon from a confirmed closing. It keeps a reference to the rules
 * object, which must outlive it.
 */
#include "ui/qt/TFenetreErreurServeur.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/qt/KELFormes.h"

namespace kel {

TFenetreErreurServeur::TFenetreErreurServeur(TFormErreurServeur& Dialogue, QWidget* Parent)
    : QDialog(Parent), FDialogue(Dialogue) {
  setObjectName("FormErreurServeur");
  setModal(true);
  setWindowTitle(QString::fromStdString(Dialogue.Titre()));
  LabelTexte = new QLabel(QString::fromUtf8(TFormErreurServeur::Texte), this);
  BoutonReessayer = new QPushButton(QString::fromStdString(Dialogue.TexteBouton()), this);
  BoutonReessayer->setObjectName("BtnReessayer");
  BoutonFermer = new QPushButton(QString::fromUtf8(TFormErreurServeur::TexteFermer), this);
  BoutonFermer->setObjectName("BtnFermer");
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BoutonReessayer);
  boutons->addWidget(BoutonFermer);
  auto* disposition = new QVBoxLayout(this);
  disposition->addWidget(LabelTexte);
  disposition->addLayout(boutons);
  Minuterie = new QTimer(this);
  Minuterie->setInterval(TFormErreurServeur::DureeTic());
  connect(Minuterie, &QTimer::timeout, this, [this] { Tic(); });
  connect(BoutonReessayer, &QPushButton::clicked, this, [this] {
    FDialogue.Reessayer();
    Minuterie->stop();
    done(TFormErreurServeur::ResultatReessai);
  });
  connect(BoutonFermer, &QPushButton::clicked, this, [this] { DemanderFermeture(); });
}

void TFenetreErreurServeur::Afficher() {
  setWindowTitle(QString::fromStdString(FDialogue.Titre()));
  BoutonReessayer->setText(QString::fromStdString(FDialogue.TexteBouton()));
  BoutonReessayer->setEnabled(FDialogue.BoutonActif());
}

void TFenetreErreurServeur::showEvent(QShowEvent* Event) {
  FDialogue.Ouvrir();
  Afficher();
  Minuterie->start();
  QDialog::showEvent(Event);
}

void TFenetreErreurServeur::Tic() {
  const bool reessai = FDialogue.Tic();
  Afficher();
  if (reessai) {
    Minuterie->stop();
    done(TFormErreurServeur::ResultatReessai);
  }
}

void TFenetreErreurServeur::DemanderFermeture() {
  // Stopped before the question, so that no tick can end the window while the user is answering.
  Minuterie->stop();
  if (FDialogue.ConfirmerFermeture()) {
    done(TFormErreurServeur::ResultatAbandon);
    return;
  }
  // After a refusal the ticks resume only if the dialog still counts; the interrupted interval
  // starts again in full.
  if (FDialogue.MinuterieActive()) Minuterie->start();
}

// QDialog sends Escape here; the base method is not called, so the window stays until the closing
// is confirmed.
void TFenetreErreurServeur::reject() { DemanderFermeture(); }

void TFenetreErreurServeur::closeEvent(QCloseEvent* Event) {
  if (FDialogue.FermetureAutorisee()) {
    QDialog::closeEvent(Event);
    return;
  }
  // The event is refused first: a confirmed closing goes through done, which also sets the result
  // exec returns.
  Event->ignore();
  DemanderFermeture();
}

void InstallerFenetreErreurServeurQt() {
  TFormErreurServeur::DefinirFenetre([](TFormErreurServeur& Dialogue) {
    TFenetreErreurServeur fenetre(Dialogue);
    return fenetre.exec();
  });
}

}  // namespace kel
