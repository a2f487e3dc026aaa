// The common set-up of the program's process and the process-wide values it keeps: the application mode,
// the panel colour override and the suite's settings key.
#pragma once

#include <cstdint>
#include <string>

namespace kel {

// "Software\VELTA-ROMIS\Global": the suite's settings key under the current user.
std::string CleRegistreGlobale();

// The common set-up run once at start: the report file in the temporary folder with the program's
// information, tracing from "/TRACER" or the "Tracer" setting, the once-only trace warning, the
// application mode reset and the panel colour from "/COULEUR".
void InitialiserApplication();

// Application mode: 0 not yet defined, 1 desktop application, 2 web server, 3 web client.
// Setting a mode while another is set raises Exception.
void DefinirModeApplicatif(uint8_t mode);
uint8_t ModeApplicatif();
void ReinitialiserModeApplicatif();

// Colour override of form panels (0: none), from "/COULEUR=".
int CouleurPanneau();

}  // namespace kel
