// The UI macro player on real forms: each form derived from TFicheMacro plays its own section of the macro
// when it is activated. The lines' rules (loading, words, keys, skipping, control file, report) are in
// ui/LecteurMacro.h; here the commands reach the form's controls, found by their object name in creation
// order without regard to case. The controls as Qt has them: a check list box is a QListWidget of
// checkable items, a radio group a QButtonGroup (or the data radio group), a page control a QTabWidget, a
// tab control a QTabBar, a menu item a QAction; a combo box's change handler is what its activated signal
// runs. HandleMRVMacro is a process id, ended with SIGTERM.
#pragma once

#include <cstdint>
#include <string>

class QObject;

namespace kel {

class TFicheMacro;

// Registers the player with TFicheMacro; a program with windows calls it once at start-up.
void InstallerLecteurMacroQt();

// Plays the form's section when the current line is "#" followed by its name (what the registered player
// does). HandleMRVMacro: the process to end when the macro's last line is consumed (0 for none).
void JouerSectionMacro(TFicheMacro& Fiche, uint32_t HandleMRVMacro);

// The form's component of that name (case ignored), the first in creation order; null when none.
QObject* TrouverComposantMacro(QObject& Fiche, const std::string& Nom);

}  // namespace kel
