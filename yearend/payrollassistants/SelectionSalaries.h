// The employees of the paid-leave provision table copied by hand into the remuneration-payable, best-paid persons
// or compensatory-rest table, with the rates the selection shows (what the employee selection window does). Main
// thread, dossier open.
#pragma once

#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

enum TAjoutSalarie { tasRemunAPayer, tasMieuxRemun, tasRTT };

struct TSalarieCP {
  std::string Code, Nom, Prenom;
  Currency Salaire;
};
// PROVCP_SAL in key order.
std::vector<TSalarieCP> SalariesProvisionsCP();
// "Vous devez d'abord renseigner les salariés dans l'outil "Provisions de congés payés" !"
extern const char* const MessageSansSalariesCP;

// The employees of the codes appended to the origin's table (an employee already there, or no longer in
// PROVCP_SAL, adds nothing); as soon as one code is handled, the remuneration payable and the compensatory rest
// also take the two rates. No code changes nothing.
void AjouterSalariesSelectionnes(TAjoutSalarie Origine, const std::vector<std::string>& Codes, Currency TauxCS, Currency TauxCF);

}  // namespace kel
