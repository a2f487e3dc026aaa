// The assistants' document button and menu (see MenuGEDAssistant.h).
#include "yearend/framework/qt/MenuGEDAssistant.h"

#include <cstdint>

#include "platformlink/U_PlanClassement.h"
#include "platformlink/U_ServicesGED.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"

namespace kel {

// Bouton, Menu and the five pointers in Items are outputs: each Items entry must point to a live
// QAction*, since it is written without a null test. Parent owns the menu, so the caller deletes
// neither it nor its actions.
void CreerMenuGEDAssistant(QWidget* Parent, const std::string& FctCode, TBoutonGED*& Bouton, QMenu*& Menu,
                           const std::array<QAction**, 5>& Items) {
  Bouton = new TBoutonGED(Parent);
  Bouton->setObjectName("BoutonGED");
  Bouton->FctCode = FctCode;
  Menu = new QMenu(Parent);
  Menu->setObjectName("PopupMenuGED");
  QAction* ouvrirDoc = *Items[0] = Menu->addAction(QStringLiteral("Ouvrir le document"));
  QAction* lierDoc = *Items[1] = Menu->addAction(QStringLiteral("Lier un document..."));
  QAction* supprimerLien = *Items[2] = Menu->addAction(QStringLiteral("Supprimer le lien avec le document"));
  QAction* ouvrirGED = *Items[3] = Menu->addAction(QStringLiteral("Ouvrir KEL GED"));
  Menu->addSeparator();
  *Items[4] = Menu->addAction(QStringLiteral("Ajouter au dossier annuel"));
  Bouton->PopupMenu = Menu;
  // The first three entries only relay to the button's own actions, so a command runs the same
  // code from either place.
  QObject::connect(ouvrirDoc, &QAction::triggered, Bouton->MenuItemOuvrirDoc, &QAction::trigger);
  QObject::connect(lierDoc, &QAction::triggered, Bouton->MenuItemLierDoc, &QAction::trigger);
  QObject::connect(supprimerLien, &QAction::triggered, Bouton->MenuItemSupprimerLien, &QAction::trigger);
  // FctCode is captured by copy because the caller's string may be gone at the click; Parent as
  // context ends the connection with the window. The folder is looked up at each click.
  QObject::connect(ouvrirGED, &QAction::triggered, Parent, [FctCode] {
    std::string chemin;
    int32_t id = -1;
    bool automatique = false;
    LirePlanClassement(FctCode, chemin, id, automatique);
    OuvrirDossierGED(id);
  });
}

}  // namespace kel
