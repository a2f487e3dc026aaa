// What an EDI-Paiement run records once its file is sent: the send-log rows of the DGI and of the management
// centre, and, for a corporate tax instalment, the instalment's row of the declaration module (whether sent
// or not). A file that was not sent (refused, or a portal that did not connect or accept it) records no log
// row: the log would otherwise name a filing that never left the firm. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "edi/payment/GenerationEDIPaiement.h"

namespace kel {

struct TEnvoiEDIPaiement {
  std::string Cabinet, Dossier, Collaborateur;
  bool Envoye = false;
  // The management centre's row names it "OGA/" with its SIREN and NIC.
  std::string SirenNicOGA;
  // "Transfert du remboursement de TGAP :" ticked on a shown frame.
  bool RemboursementTGAP = false;
};

// The log rows of a sent file (DGI then OGA, as ticked); the DGI row's key (0 when none was written).
int32_t EnregistrerEnvoiEDIPaiement(const TGenerationEDIPaiement& Generation, const TEnvoiEDIPaiement& Envoi);

// The instalment's row of MODULE_DECLARATIF_ACOMPTE_IS (by firm, dossier, year and month of the period): the
// DGI row's key, the banks ("code§name", ";" between) and the amounts of the accounts that have one. False,
// nothing written, when the row does not exist.
bool MettreAJourAcompteIS(const TGenerationEDIPaiement& Generation, const std::string& Cabinet, const std::string& Dossier,
                          int32_t CodeGenEDI);

}  // namespace kel
