// The entry of one prepaid or accrued item without windows: the texts of each mode, the label a new item opens
// with, the computed amount from a percentage or a prorata, and the checks of the item before it is stored.
// Main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "yearend/prepaid/ChargeConstateAvance.h"

namespace kel {

// The texts of a mode; null for tcaIndefinie.
struct TTextesConstateAvance {
  const char* FinTitre;     // after "Création " or "Modification "
  const char* TitreCompte;  // of the account's group
  const char* TitreRegul;   // of the regularisation account's group
  const char* TitreMontant; // of the computed amount
  const char* Prefixe;      // of a new item's label
  bool AvecTVA;
};
const TTextesConstateAvance* TextesConstateAvance(TTypeConstateAvance Mode);
std::string TitreSaisieConstateAvance(const TypeEnregChargeConstateAvance& Enreg);
// A new item's label gets the mode's prefix.
std::string LibelleSaisieConstateAvance(const TypeEnregChargeConstateAvance& Enreg);
// The class digit of the mode's accounts: "6" for modes 0 and 2, "7" for 1 and 3.
char RacineCompteConstateAvance(TTypeConstateAvance Mode);

// A percentage above 0 clears the prorata and takes that share of the amount; otherwise the prorata applies.
void CalculerSaisieConstateAvance(TypeEnregChargeConstateAvance& Enreg);
// A divisor above 0 clears the percentage; then the amount rule.
void ChangerDiviseurConstateAvance(TypeEnregChargeConstateAvance& Enreg);

// The field at fault and its warning; Champ is empty when the item may be stored (the computed amount is then
// recomputed and the item selected when its amount is not 0).
struct TControleConstateAvance {
  std::string Champ;  // "Compte", "Montant", "Pourcentage"
  std::string Message;
};
TControleConstateAvance ControlerSaisieConstateAvance(TypeEnregChargeConstateAvance& Enreg);

// The dossier's VAT rates the item form offers ("NON_AFFECTE" left out), by rate then label, each distinct row once.
struct TTauxTVAConstateAvance {
  Currency Taux;
  std::string Libelle, Code;
  TDateTime DateValidite = 0;  // 0 when none
};
std::vector<TTauxTVAConstateAvance> TauxTVAConstateAvance();
// The first of those rows with that rate; none when no row has it.
std::optional<TTauxTVAConstateAvance> TauxTVADeValeur(Currency Taux);

}  // namespace kel
