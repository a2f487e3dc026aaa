// The year-end assistants' list button and its menu as both entry forms show them: one item per row of the offer
// table in the menu's order, "&DAZ" with the offers concerning the entry keyed (tag 1) or "Liste des DAZ" with
// every assistant the collaborator may open (tag 0), an account sub-menu under the rows offered on two lines or
// more, the button enabled while one item is visible. What a choice runs is the form's.
#pragma once

#include <QMenu>
#include <QPushButton>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "entries/forms/OffresORI.h"

namespace kel {

// The sixteen items added (hidden) to Menu, indexed by row; each runs Acceder with its row.
std::vector<QAction*> CreerItemsOffresORI(QMenu* Menu, QObject* Contexte, const std::function<void(int32_t Rang)>& Acceder);

// The button and items rebuilt from the offers: an account sub-entry runs AccederCompte with its row, account and
// occurrence. True when an item is visible (the button then enabled).
bool AfficherOffresORIMenu(QPushButton* Bouton, QMenu* Menu, const std::vector<QAction*>& Items,
                           const std::array<TOffreORI, NbOffresORI>& Offres, bool Actif, QObject* Contexte,
                           const std::function<void(int32_t Rang, const std::string& Compte, int32_t Position)>& AccederCompte);

}  // namespace kel
