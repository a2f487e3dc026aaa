// The checks of the EDI-Paiement window before a generation, on the values it holds and the facts its caller
// read (entries not validated, an earlier payment of the same declaration, the declaration's data): the first
// check that fails gives its message and false. Messages go through Message, which the window shows, or which
// adds the line of the unattended mode; questions through Confirmer (false: stop). No windows here.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

struct TControleEDIPaiement {
  std::string TypGen;
  bool DGICochee = true, OGACochee = false, OGAActive = false;
  bool EnvoiDirect = false;  // the DGI recipient's sending is direct
  std::string OGADossier;
  bool SansFenetre = false;  // unattended mode
  bool EcrituresNonValidees = false;
  std::optional<Currency> DejaTeleregle;  // amount of an earlier first sending of the declaration
  std::string RefFiscale, PartenaireLibelle, RefEmet, Siren;
  bool CheminCreationExiste = true;
  bool DonneesPresentes = true;     // the declaration's rows exist for the period
  bool DonneesATransmettre = true;  // kind IS: an instalment with something to send
  Currency Montant1, Montant2, Montant3, APayer;
  int32_t Banque1 = 0;
};

bool ControlerEDIPaiement(const TControleEDIPaiement& Valeurs, const std::function<void(const std::string&)>& Message,
                          const std::function<bool(const std::string&)>& Confirmer);

// The line an unattended run adds to its error list for a message: "[" dossier code "] " and the message.
std::string LigneErreurEDIPaiement(const std::string& CodeDossier, const std::string& Message);

}  // namespace kel
