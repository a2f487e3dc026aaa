// The assistants' command row (see BoutonsAssistant.h).
#include "yearend/framework/qt/BoutonsAssistant.h"

#include <QMenu>

namespace kel {

QPushButton* AjouterBouton(QWidget* Parent, QBoxLayout* Rangee, const char* Nom, const char* Texte) {
  auto* b = new QPushButton(QString::fromUtf8(Texte), Parent);
  b->setObjectName(Nom);
  Rangee->addWidget(b);
  return b;
}

void MenuEcritures(QPushButton* Bouton, QObject* Contexte, std::function<void(bool)> Traiter) {
  auto* menu = new QMenu(Bouton);
  menu->addAction(QStringLiteral("&Créer les écritures..."), Contexte, [Traiter] { Traiter(true); });
  menu->addAction(QStringLiteral("&Rapprochement..."), Contexte, [Traiter] { Traiter(false); });
  Bouton->setMenu(menu);
}

}  // namespace kel
