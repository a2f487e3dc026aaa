// The open dossier's extra-accounting table ("EXTRA_COMPTABLE") for keyed look-ups. Main thread.
#pragma once

namespace kel {

class TKELTable;

// The table loaded whole (reopened so when it was open on part of its rows) and open; EGestion "Dossier de
// comptabilité non ouvert !" when no dossier is open.
TKELTable& TableExtraComptableComplete();

}  // namespace kel
