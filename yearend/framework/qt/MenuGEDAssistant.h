// The document button of an assistant's window and its menu, on Qt 6 Widgets: the button "BoutonGED" of the
// function FctCode, its menu "PopupMenuGED" with "Ouvrir le document", "Lier un document..." and "Supprimer le lien
// avec le document" (the button's own commands), "Ouvrir KEL GED" (the function's folder of the classification
// plan), a separator and "Ajouter au dossier annuel", whose command, like the menu's preparation and the link's
// changes, is the window's. Main thread.
#pragma once

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <array>
#include <string>

namespace kel {

class TBoutonGED;

// Items: the five actions in the menu's order, filled.
void CreerMenuGEDAssistant(QWidget* Parent, const std::string& FctCode, TBoutonGED*& Bouton, QMenu*& Menu,
                           const std::array<QAction**, 5>& Items);

}  // namespace kel
