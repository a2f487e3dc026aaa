// The social-charges control of the revision workspace, without windows: the controls (an organisation account
// of class 43 against a charges root 645) with the booked balances at the revision date, the statement lines
// typed under each control with their arithmetic, the remuneration accounts of class 641 and the ratio of the
// employer charges to them. Amounts and rates are four-decimal currency values (rates in percent). Main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/KELTypes.h"
#include "reports/U_EditionTableau.h"

namespace kel {

// The balances by account and journal nature of the entry lines dated on or before the revision date.
class TSoldesCharges {
public:
  void ChargerSoldes();
  // A code whose first three characters are "645" is a root (every account beginning with it), any other an
  // exact account; with EviterInventaire the inventory journals (nature 5) are left out.
  Currency SoldeCompteOuRacine(const std::string& Code, bool EviterInventaire) const;

private:
  std::vector<std::tuple<std::string, int32_t, Currency>> FSoldes;
};

// One control of the list.
struct TControleCharge {
  int32_t Code = 0;
  std::string Cpt43, Cpt645, Lib;
  Currency Solde43, Solde645, MtBxGene, MtBxPat;
  Currency Ecart() const { return MtBxPat - Solde645; }
};

// Every control with the sums of its statement lines and its balances, in order of charges account.
std::vector<TControleCharge> CalculerControles(const TSoldesCharges& Soldes, bool EviterInventaire);
Currency TotalChargesPP(const std::vector<TControleCharge>& Controles);
// The total remuneration of the chosen accounts, and the ratio text (empty for a zero remuneration).
std::string CalculerRatio(const TSoldesCharges& Soldes, bool EviterInventaire, Currency TotalCharges, Currency* TotalRemuneration = nullptr);

// The add (Code 0) or modify window's OK. The checks run in order; a refusal shows its message, stores nothing
// and answers false (the window stays open); the question on an organisation account already controlled
// answered No answers false too. A modified control that has vanished shows its error and answers true with
// Disparu set (the window closes). On success the control's code, balances and label are filled in Controle.
struct TSaisieControle {
  int32_t Code = 0;
  std::string Cpt43, Cpt645, Lib;
};
bool EnregistrerControle(const TSaisieControle& Saisie, TControleCharge& Controle, bool* Disparu = nullptr);
// Deletes a control and its statement lines in one write block.
void SupprimerControle(int32_t Code);

// The remuneration accounts of the ratio, rewritten whole in one write block.
std::vector<std::string> ComptesRemuneration();
void EnregistrerComptesRemuneration(const std::vector<std::string>& Comptes);

// ---- Statement lines --------------------------------------------------------------------------------------------
enum TCelluleCharge { ccCode, ccLibelle, ccBase, ccTauxG, ccTauxP, ccMontantG, ccMontantP };

struct TLigneCharge {
  int32_t Id = 0;  // CHSOC_CODE, 0 for a line not stored yet
  std::string Code, Libelle;
  std::optional<Currency> Base, TauxG, TauxP, MontantG, MontantP;
  bool Vide() const { return Code.empty() && Libelle.empty() && !Base && !TauxG && !TauxP && !MontantG && !MontantP; }
};

// The flags a kept keystroke sets: in BASE both, in TAUX_G the global one, in TAUX_P the employer one.
struct TDrapeauxCharge {
  bool CalculTauxG = false, CalculTauxP = false;
  void Frappe(TCelluleCharge Cellule);
};

// The line arithmetic run when a cell is left (and before a post): amounts from base and rates, a typed amount
// more than 2 away from its rate's clearing that rate, a base matching neither amount of a line without rates
// cleared. The flags are cleared.
void CalculerLigneCharge(TLigneCharge& Ligne, TCelluleCharge Quittee, TDrapeauxCharge& Drapeaux);
// rate x base / 100, rounded to four decimals.
Currency MontantTaux(Currency Taux, Currency Base);

// The lines of a control, in key order.
std::vector<TLigneCharge> ChargerLignesCharge(int32_t IdControle);
// The post of a line: an entirely empty line is cancelled (false, no message); a missing code or global amount
// is refused with its message (false); otherwise the arithmetic runs and the line is stored (a new one gets its
// CHSOC_CODE in Id), true.
bool PosterLigneCharge(int32_t IdControle, TLigneCharge& Ligne, TCelluleCharge Cellule, TDrapeauxCharge& Drapeaux,
                       std::string* Refus = nullptr);
void SupprimerLigneCharge(int32_t Id);

// The totals of the statement screen.
struct TTotauxCharge {
  Currency TheoriqueG, TheoriqueP, Ecart;
};
TTotauxCharge TotauxLignesCharge(const std::vector<TLigneCharge>& Lignes, Currency SoldePatr);

// ---- Document of a control ---------------------------------------------------------------------------------------
// DAA_ID (-1 when none or null) and DOC_INCLUS_DA of the control's PARAM_CHARG_SOCIALES row; Trouve false when the
// row is gone.
struct TDocumentControle {
  bool Trouve = false;
  int32_t DaaId = -1;
  bool InclusDA = false;
};
TDocumentControle DocumentControle(int32_t Code);
// A document linked (DaaId >= 0; a negative id changes nothing).
void LierDocumentControle(int32_t Code, int32_t DaaId);
// The link taken away, the document out of the annual file too.
void SupprimerLienDocumentControle(int32_t Code);
void InverserDossierAnnuelControle(int32_t Code);

// ---- Print ----------------------------------------------------------------------------------------------------------
// The print of every control with statement lines, in order of charges root: its lines (base and rates only when
// CHSOC_COTIS is set), "Total théorique", "Solde" (the year's balances, inventory entries left out with
// EviteEcrInv), "Solde N-1" (BAL_SOLDE_NM1 of the exact codes), "Ecart", the notes of the charges accounts and the
// justification; then "Charges", "Rémunération" and "Ratio" for N and N-1. False when no control has a line.
bool EditionChargesSociales(bool EviteEcrInv, TEditionTableau& Edition);

}  // namespace kel
