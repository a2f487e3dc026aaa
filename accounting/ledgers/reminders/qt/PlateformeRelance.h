// The client platform behind the customer reminders: its document store (see GEDRelance.h) and its collaborators
// (the selection window's panel).
#pragma once

#include <memory>

#include "accounting/ledgers/reminders/GEDRelance.h"
#include "accounting/ledgers/reminders/qt/F_ChoixRelance.h"

namespace kel {

std::unique_ptr<IGEDRelance> CreerGEDRelancePlateforme();
std::unique_ptr<ICollaborateursRelance> CreerCollaborateursRelancePlateforme();

}  // namespace kel
