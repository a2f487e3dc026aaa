/*
 * Passes the data layer's status calls on to a label in a Qt status bar, from the registration of
 * the bar until its destruction.
 */
#include "ui/qt/TBarreActiviteServeur.h"

namespace kel {

TBarreActiviteServeur::TBarreActiviteServeur(QWidget* Parent) : QStatusBar(Parent), FPanneau(new QLabel(this)) {
  setObjectName("StatusBar");
  FPanneau->setObjectName("PanneauActiviteServeur");
  FPanneau->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  FPanneau->setAlignment(Qt::AlignCenter);
  FPanneau->setMinimumWidth(fontMetrics().horizontalAdvance("0000"));
  addPermanentWidget(FPanneau);
}

TBarreActiviteServeur::~TBarreActiviteServeur() {
  // Withdraws the pair only while this bar is the registered panel; one registered since by
  // another bar stays.
  if (PanneauStatutServeur() == this) DefinirStatutServeur(nullptr, nullptr);
}

void TBarreActiviteServeur::Inscrire() { DefinirStatutServeur(this, this); }

void TBarreActiviteServeur::EcrireTexte(const std::string& Texte) { FPanneau->setText(QString::fromStdString(Texte)); }

void TBarreActiviteServeur::Repeindre() {
  // The caller blocks on the service: the paint cannot wait for the event loop.
  repaint();
}

}  // namespace kel
