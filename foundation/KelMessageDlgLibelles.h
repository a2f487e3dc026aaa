// A question of the message box whose buttons read as the caller gives them ("Enregistrer" on mbYes...),
// answered as KelMessageDlg::Afficher answers any other (the sink, a running macro, the dialog back-end, no
// operator). A back-end that does not take captions (IDialogueLibelles) shows its own. Main thread.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/KelMessageDlg.h"

namespace kel {

using TLibellesBoutons = std::vector<std::pair<TMsgDlgBtn, std::string>>;

// Taken by the dialog back-ends that can caption their buttons.
class IDialogueLibelles {
public:
  virtual ~IDialogueLibelles() = default;
  virtual int ExecuterLibelles(const std::string& message, TMsgDlgType type, TMsgDlgButtons boutons,
                               const TLibellesBoutons& libelles) = 0;
};

int AfficherMessageLibelles(const std::string& aMessage, TMsgDlgType aDialogType, TMsgDlgButtons aButtons,
                            const TLibellesBoutons& Libelles, uint16_t defaut = 0);

}  // namespace kel
