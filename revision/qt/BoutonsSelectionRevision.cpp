// The buttons' row of the revision's print selection windows (see BoutonsSelectionRevision.h).
#include "revision/qt/BoutonsSelectionRevision.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace kel {

QHBoxLayout* BoutonsSelectionRevision(QDialog& Fenetre, const char* TexteApercu, QPushButton*& Apercu,
                                      QPushButton*& Imprimer, QPushButton*& Fermer, std::function<void()> SurApercu,
                                      std::function<void()> SurImprimer) {
  auto* boutons = new QHBoxLayout();
  Apercu = new QPushButton(QString::fromUtf8(TexteApercu), &Fenetre);
  Imprimer = new QPushButton("&Imprimer", &Fenetre);
  Fermer = new QPushButton("&Fermer", &Fenetre);
  for (QPushButton* b : {Apercu, Imprimer, Fermer}) boutons->addWidget(b);
  QObject::connect(Apercu, &QPushButton::clicked, &Fenetre, [SurApercu = std::move(SurApercu)] { SurApercu(); });
  QObject::connect(Imprimer, &QPushButton::clicked, &Fenetre, [SurImprimer = std::move(SurImprimer)] { SurImprimer(); });
  QObject::connect(Fermer, &QPushButton::clicked, &Fenetre, [&Fenetre] { Fenetre.reject(); });
  return boutons;
}

}  // namespace kel
