// The UI macro player on real forms: each form derived from TFicheMacro plays its own section of the macro
// when it is activated. The lines' rules (loading, words, keys, skipping, control file, report) are in
// ui/LecteurMacro.h; here the commands reach the form's controls, found by their object name in creation
// order without regard to case.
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
