// What the revision ledger frame's sources share: the warning shown to the user, and a processing flag up for
// the length of an action or while a print's window shows, whatever way it ends. Main thread.
#pragma once

#include <string>

#include "foundation/DrapeauLeve.h"
#include "foundation/KelMessageDlg.h"

namespace kel::revision_gl {

inline void Prevenir(const std::string& Message) { KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul); }

using TEnCours = TDrapeauLeve;

}  // namespace kel::revision_gl
