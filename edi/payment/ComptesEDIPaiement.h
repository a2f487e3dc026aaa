// The debit accounts of the EDI-Paiement window as its saved settings bring them back: the banks of the
// three accounts (a bank the dossier no longer has is dropped), a saved second or third bank marked with an
// amount of 1,00, the first amount taking what is left of the amount to pay, and the DGI recipient. No
// windows here.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

struct TComptesEDIPaiement {
  int32_t Banque[3] = {0, 0, 0};
  Currency Montant[3];
  bool Compte2 = false, Compte3 = false;  // "2nd compte :", "3ème compte :" ticked
  std::string DGIDossier;
  std::map<std::string, std::string> Controles;  // the other saved controls' values by name
};

// Lignes: the window's INFOS_FENETRE lines ("name=value"); BanqueExiste: the dossier and firm have that bank.
TComptesEDIPaiement RestaurerComptesEDIPaiement(const std::vector<std::string>& Lignes, Currency APayer,
                                                const std::function<bool(int32_t)>& BanqueExiste);

}  // namespace kel
