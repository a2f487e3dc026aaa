// The transfer of assets in progress ("Gestion des Immobilisations en cours"): the unlettered entry lines of the
// accounts beginning with "23", a choice of which becomes one new asset of the register, and the revision
// journal's entry that moves their amount from the 23x accounts to the asset's account, the 23x lines lettered
// on request so that they no longer appear. The window (qt/F_GestionImmoEnCours.h) shows the lines and calls
// these rules. Values reach SQL as parameters. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assets/maintenance/OutilsMaintenance.h"
#include "foundation/KELTypes.h"

namespace kel {

class TGenererEcritureAssistant;

// One entry line of a 23x account.
struct TLigneEnCours {
  int32_t LeCode = 0, EcrCode = 0;
  std::string Compte, Lib;
  Currency Debit, Credit;
  TDateTime Date = 0;
  // Debit less credit.
  Currency Valeur;
  bool Select = false;
};

// The unlettered lines of the accounts beginning with "23", in line-code order.
std::vector<TLigneEnCours> ChargerLignesEnCours();

// The asset the chosen lines become.
struct TImmoEnCours {
  std::string ImNum, Compte, Designation;
  TDateTime Date = 0;
  Currency Quantite, Valeur;
};

// "&Valider" is offered for a number, a date and an account, a quantity and an entry value above 0.
bool ValidationEnCoursPossible(const TImmoEnCours& Immo);

// The date lies between the start of the current exercise and the end of the next one; otherwise the error
// and false.
bool ControlerDateEnCours(TDateTime Date);

// What the transfer did.
struct TTransfertEnCours {
  bool ImmoCreee = false;
  // The line codes lettered (none when the user did not ask for it).
  std::vector<int32_t> LignesLettrees;
};

// Stores the asset (false, after the warning "Code déjà existant !", when its number is taken: nothing
// written) and prepares in the generator the entry of the selected lines: per run of lines on one account the
// balancing line on it, then the debit of their total on the asset's account. Lettrer asks whether the selected
// lines are lettered; Yes letters them at once, each run under the next code of its account, the balancing line
// taking the same code.
TTransfertEnCours TransfererImmoEnCours(const TImmoEnCours& Immo, const std::vector<TLigneEnCours>& Lignes,
                                        const TQuestion& Lettrer, TGenererEcritureAssistant& Generateur);

// Takes the lettering of the transfer back (the user left the preview without generating the entry); the asset
// stays.
void AnnulerLettrageEnCours(const TTransfertEnCours& Transfert);

}  // namespace kel
