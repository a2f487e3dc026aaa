// The client platform's document store for the customer reminders (see GEDRelance.h).
#pragma once

#include <memory>

#include "accounting/ledgers/reminders/GEDRelance.h"

namespace kel {

std::unique_ptr<IGEDRelance> CreerGEDRelancePlateforme();

}  // namespace kel
