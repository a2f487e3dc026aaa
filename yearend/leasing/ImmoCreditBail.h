// The leased asset of a contract in the dossier's fixed-asset register, without its window: the values
// proposed from the contract, the checks before it is written, and its one IMMOBILISATIONS row, whose number
// the contract then keeps as its first or second asset.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELDateHeure.h"
#include "foundation/KELTypes.h"
#include "yearend/leasing/CreditBail.h"

namespace kel {

enum TChampImmoCreditBail : uint8_t {
  ticAucun, ticNumero, ticValeur, ticAmortissements, ticCompte, ticDate, ticAnnees, ticMois, ticTaux
};

// The asset as the form holds it: the texts of the date, years and months as typed.
struct TSaisieImmoCreditBail {
  std::string Numero, Designation, Fournisseur, Compte, Date, Annees = "0", Mois = "0";
  Currency Valeur, Coefficient, Taux, Amortissements, AmortissementAnterieur;
  // 'L', 'D', 'M' or 'N'.
  char Mode = 'L';
  bool TaxePro = false, Eligible40 = false, SoumisTVS = false;
  int32_t TvtsCode = 0;
  std::string VehAmortExce = "N";
};

// The contract's length in months split into whole years and months; 0 and 0 without a duration.
void DureeProposeeImmo(const TCreditBail& Contrat, int32_t& Annees, int32_t& Mois);

// The number proposed for a new leased asset acquired on that date: the register's next free one of its year
// and month ("2403" then the order).
std::string NumeroImmoProposeCreditBail(TDateTime DateOrigine);

struct TControlesImmo {
  bool Compte = true, Numero = true, ValeurEtAmortissement = true, Taux = true;
};
// Every failing point listed under one heading (empty when none) and the first one's field.
std::string ControlerSaisieImmoCreditBail(const TSaisieImmoCreditBail& S, const TControlesImmo& Controles,
                                          TChampImmoCreditBail& Premier);

// The checks, then the row written (its own columns only on an asset already stored) and the number kept on the
// contract's asset NumBien (2: the second one of a two-asset contract). EGestion with the check's text or
// the taken number's warning for a new number already used.
void EnregistrerImmoCreditBail(TCreditBail& Contrat, int32_t NumBien, const TSaisieImmoCreditBail& S, bool NouveauNumero);

}  // namespace kel
