// The assistants' command row (see BoutonsAssistant.h).
#include "yearend/framework/qt/BoutonsAssistant.h"

#include <QMenu>

namespace kel {

// Builds the push buttons of an assistant's command row and ties them to the caller's callbacks.
// The menu and the navigator copy the callback into each connection, so the caller's function
// object need not outlive the call.
QPushButton* AjouterBouton(QWidget* Parent, QBoxLayout* Rangee, const char* Nom, const char* Texte) {
  auto* b = new QPushButton(QString::fromUtf8(Texte), Parent);
  b->setObjectName(Nom);
  Rangee->addWidget(b);
  return b;
}

void MenuEcritures(QPushButton* Bouton, QObject* Contexte, std::function<void(bool)> Traiter) {
  // The parent is what frees the menu: setMenu does not take ownership.
  auto* menu = new QMenu(Bouton);
  menu->addAction(QStringLiteral("&Créer les écritures..."), Contexte, [Traiter] { Traiter(true); });
  menu->addAction(QStringLiteral("&Rapprochement..."), Contexte, [Traiter] { Traiter(false); });
  Bouton->setMenu(menu);
}

void AjouterNavigateur(QWidget* Parent, QBoxLayout* Rangee, std::function<void(int32_t Pas)> Deplacer,
                       const std::array<QPushButton**, 4>& Boutons) {
  const struct {
    const char *Nom, *Texte;
    int32_t Pas;
  } navigation[] = {{"BtnPremier", "|<", INT32_MIN}, {"BtnPrecedent", "<", -1}, {"BtnSuivant", ">", 1}, {"BtnDernier", ">|", INT32_MAX}};
  for (size_t i = 0; i < Boutons.size(); ++i) {
    QPushButton* b = AjouterBouton(Parent, Rangee, navigation[i].Nom, navigation[i].Texte);
    b->setAutoDefault(false);
    b->setFixedWidth(32);
    // The step is copied because the table is gone when a click comes: "<" must still hold its own
    // -1.
    const int32_t pas = navigation[i].Pas;
    QObject::connect(b, &QPushButton::clicked, Parent, [Deplacer, pas] { Deplacer(pas); });
    *Boutons[i] = b;
  }
}

}  // namespace kel
