// Opens the window of an invoices and credit notes assistant by its code (coFactureARecevoir .. coSommeDuesParLesClients,
// the natures "FAR" .. "SDPC" in that order), as the assistants' launcher does; any other code opens nothing.
// A header of its own, for the program's start-up.
#pragma once

#include "dossier/context/AssistantsORI.h"

namespace kel {

void OuvrirFactureAvoir(TCodeORI Code);
// Registers the twelve statements by their class names (TIQRAsFactureEtAvoirFAR ...).
void EnregistrerEditionsFactureAvoir();

}  // namespace kel
