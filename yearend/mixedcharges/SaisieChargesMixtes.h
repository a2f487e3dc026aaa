// The rows of the mixed charges assistant as its windows show and change them, without windows: the rows of the
// current mode with their shown amounts (origin balances N, N-1, N-2, the previous exercise's archived HT), the
// checks of the origin and credit accounts under either chart and of a forced VAT, a new row, the selection.
// Only the rows whose TC_NP1 is the current mode are seen. Main thread.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "yearend/mixedcharges/ChargesMixtes.h"

namespace kel {

// One row of TRANSFERT_CHARGE with the amounts the windows show.
struct TLigneChargeMixte {
  int32_t Code = 0;
  TChargeMixte Charge;
  bool Selection = false, DocInclus = false;
  int32_t DaaId = -1;
  // HT unrounded (four decimals), VAT and TTC rounded; the origin account's balances; the archived HT of N-1.
  double MtHT = 0;
  Currency MtTVA, MtTTC, MtOriN, MtOriN1, MtOriN2, MtHTN1;
};

// One past exercise of a row (the TC_ARCHIVAGE row dated at that exercise's end): its rate, HT, VAT = HT x rate / 100
// and TTC = HT + VAT; Fin 0 when the dossier has no such exercise, the amounts 0 when nothing was archived for it.
struct THistoriqueChargeMixte {
  TDateTime Fin = 0;
  double Taux = 0, HT = 0, TVA = 0, TTC = 0;
};
// Exercise N-i (i = 1 or 2) of the row Code.
THistoriqueChargeMixte LireHistoriqueChargeMixte(int32_t Code, int32_t i);

// The rows of the current mode in label order, their amounts computed.
std::vector<TLigneChargeMixte> LireChargesMixtes();
// The row of that code (any mode), its amounts computed; Code 0 when none.
TLigneChargeMixte LireChargeMixte(int32_t Code);
// The shown amounts of a row (the origin balance N matched as a pattern, N-1 and N-2 from the balance table).
void CalculerChargeMixte(TLigneChargeMixte& L);

// A new row of the current mode: the label in upper case, selected, a percentage row; its code. EGestion "Le libellé
// doit être renseigné !" for a blank label.
int32_t AjouterChargeMixte(const std::string& Libelle);
// Stores the row's typed columns; a rate non-zero keeps the forced VAT at 0.
void EnregistrerChargeMixte(const TLigneChargeMixte& L);
void SupprimerChargeMixte(int32_t Code);
// Toggles the selection; a row without credit account can only be deselected: false with the warning's text in
// Message when it would be selected.
bool BasculerSelectionChargeMixte(int32_t Code, std::string& Message);
// Selects every row of the mode having a credit account; false when some were left for lacking one.
bool SelectionnerToutesChargesMixtes();
void DeselectionnerToutesChargesMixtes();
// At least one row of TRANSFERT_CHARGE is selected, either mode.
bool ChargeMixteSelectionnee();

// The origin account: empty accepted; under the 2025 chart a class 6 account, else 6 or 791. The warning's text,
// empty when accepted.
std::string ControleCompteOrigineChargeMixte(const std::string& Compte, bool NPC);
// The credit account: under the 2025 chart the origin account itself, else a 791 account or the origin account.
std::string ControleCompteCrediteurChargeMixte(const std::string& Compte, const std::string& Origine, bool NPC);
// The rate of the account's VAT code; false when it has none.
bool TauxTVACompteChargeMixte(const std::string& Compte, double& Taux);
// The closing checks of the entry window: a forced VAT above the HT amount or negative. Empty when accepted.
std::string ControleFermetureChargeMixte(double MtTVAForce, double MtHT);

}  // namespace kel

namespace kel {

// The rows of the print, labels from Debut to Fin (compared in upper case) of the current mode, selected or not:
// quantity rows first, then percentage rows, each by label. The amounts are those of the entry window, HT rounded;
// the stored quantity is used as it is.
std::vector<TLigneChargeMixte> LireEditionChargesMixtes(const std::string& Debut, const std::string& Fin);
// The labels of the current mode in order.
std::vector<std::string> LibellesChargesMixtes();

}  // namespace kel
