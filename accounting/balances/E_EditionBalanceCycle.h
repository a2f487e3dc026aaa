// The prints of the trial balance by review cycle, over what the balance by cycle (D_EditionBalanceCycle.h)
// leaves in TMP_BALCYC, TMP_CUMULSCYCLE and its totals: the edition, one line per account grouped by cycle, in
// its plain layout (cumulative movements optional, balance N on its side, N-1) and its opening-balance layout
// (opening balance, movements without it, N, N-1, N-2); and the recapitulation, one line per cycle, in the same
// two layouts. Each report's summary gives the balance-sheet, management and whole totals. The prints compute
// no balance: they read the last run of the shared module. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "accounting/balances/D_EditionBalanceCycle.h"

namespace kel {

class TKELQuery;
class TQuickRep;
class TQRCustomBand;
class TQRGroup;

namespace balances {
// The data a print by cycle walks: the kept rows of TMP_BALCYC (for a recap, the rows of TMP_CUMULSCYCLE), the
// totals by cycle and, for a recap, the labels of CYCLE. Loaded again before each print.
struct TDonneesCycle {
  std::unique_ptr<TKELQuery> Table;
  std::map<std::string, TCumulCycle> Cumuls;
  std::map<std::string, std::string> Libelles;
  TDonneesCycle();
  ~TDonneesCycle();
  void Charger(TQuickRep& Rapport, bool Recap);
};
// The cycle's group of an edition, "Cycle " and the code with the label in a frame, over Donnees' rows.
TQRGroup& GroupeCycle(TQuickRep& Rapport, TDonneesCycle& Donnees, const std::function<std::string(const std::string&)>& T);

// The heading every print by cycle shares: the dossier, the currency, the title and analytic levels, the
// provisional edition, the period and the settled and journal options; filled before each print from the
// module's parameters (the recaps' own period and currency, their fixed title).
void EnteteCycle(TQRCustomBand& Entete);
void RemplirEnteteCycle(TQRCustomBand& Entete, bool Recap, const std::function<std::string(const std::string&)>& T);
}  // namespace balances

// One print of the family: its report and the translation of its texts.
class TRapportBalanceCycle;

class TFormEditionBalanceCycle {
public:
  TFormEditionBalanceCycle();
  ~TFormEditionBalanceCycle();
  TFormEditionBalanceCycle(const TFormEditionBalanceCycle&) = delete;
  TFormEditionBalanceCycle& operator=(const TFormEditionBalanceCycle&) = delete;

  std::string ContexteTraduction;
  int32_t Langue = 0;

  TQuickRep& QuickRepEditionBalanceCycle();
  // The opening-balance layout.
  TQuickRep& QuickRepEditionBalanceCycle_();
  // The catalogue's preparation: every cycle of the current exercise up to the revision date against N-1 and
  // N-2, cumulative columns, customers and suppliers detailed, opening balances as asked; the recaps' period
  // too.
  void ChargementTIQR(bool GestionANouveau);

private:
  std::unique_ptr<TRapportBalanceCycle> FPlain, FAN;
};

class TFormRecapBalanceCycle {
public:
  TFormRecapBalanceCycle();
  ~TFormRecapBalanceCycle();
  TFormRecapBalanceCycle(const TFormRecapBalanceCycle&) = delete;
  TFormRecapBalanceCycle& operator=(const TFormRecapBalanceCycle&) = delete;

  std::string ContexteTraduction;
  int32_t Langue = 0;

  TQuickRep& QuickRepRecapBalanceCycle();
  TQuickRep& QuickRepRecapBalanceCycle_();

private:
  std::unique_ptr<TRapportBalanceCycle> FPlain, FAN;
};

// The shared forms, created on first use, living to the end of the program.
TFormEditionBalanceCycle& FormEditionBalanceCycle();
TFormRecapBalanceCycle& FormRecapBalanceCycle();

}  // namespace kel
