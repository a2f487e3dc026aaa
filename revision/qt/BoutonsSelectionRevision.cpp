// The buttons' row of the revision's print selection windows (see BoutonsSelectionRevision.h).
#include "revision/qt/BoutonsSelectionRevision.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kel {

// Builds the button row of a print selection window and the caption, edit and "..." button of one
// bound of a range. The widgets come back through the reference parameters so that the caller can
// enable, connect or read them.
QHBoxLayout* BoutonsSelectionRevision(QDialog& Fenetre, const char* TexteApercu, QPushButton*& Apercu,
                                      QPushButton*& Imprimer, QPushButton*& Fermer, std::function<void()> SurApercu,
                                      std::function<void()> SurImprimer) {
  auto* boutons = new QHBoxLayout();
  Apercu = new QPushButton(QString::fromUtf8(TexteApercu), &Fenetre);
  Imprimer = new QPushButton("&Imprimer", &Fenetre);
  Fermer = new QPushButton("&Fermer", &Fenetre);
  for (QPushButton* b : {Apercu, Imprimer, Fermer}) boutons->addWidget(b);
  // The window is the connection's context, so the handler is dropped with it. SurApercu and
  // SurImprimer are called untested and must therefore hold a function.
  QObject::connect(Apercu, &QPushButton::clicked, &Fenetre, [SurApercu = std::move(SurApercu)] { SurApercu(); });
  QObject::connect(Imprimer, &QPushButton::clicked, &Fenetre, [SurImprimer = std::move(SurImprimer)] { SurImprimer(); });
  QObject::connect(Fermer, &QPushButton::clicked, &Fenetre, [&Fenetre] { Fenetre.reject(); });
  return boutons;
}

void BorneCycleRevision(QGridLayout* G, QWidget* Groupe, int Ligne, const char* Titre, QLineEdit*& Edit,
                        QPushButton*& Bouton, const char* Nom) {
  G->addWidget(new QLabel(QString::fromUtf8(Titre), Groupe), Ligne, 0);
  Edit = new QLineEdit(Groupe);
  Edit->setObjectName(Nom);
  // N makes the character required, so Qt does not count an empty bound as acceptable input.
  Edit->setInputMask(">N");
  G->addWidget(Edit, Ligne, 1);
  Bouton = new QPushButton("...", Groupe);
  G->addWidget(Bouton, Ligne, 2);
}

}  // namespace kel
