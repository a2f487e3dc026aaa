// The prints of the trial balance by account, one line per row the balance by account (D_EditionBalanceCompte.h)
// kept: the plain report (cumulative movements optional, balance N on its side, N-1, review marks), the
// opening-balance report (opening balance, movements without it, N, N-1, N-2), and the variation editions
// against N-1 (with the percentage) and against N-1 and N-2. Rows are grouped by class (customers, suppliers and
// general accounts each from a new page) and by sub-class, with their totals from the module's tables, and
// closed by the balance-sheet, management and whole totals for a general balance. A zero amount prints nothing.
// The prints compute no balance: they read the last run of the shared module. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace kel {

class TQuickRep;
class TRapportBalanceCompte;

class TFormEditionBalanceCompte {
public:
  TFormEditionBalanceCompte();
  ~TFormEditionBalanceCompte();
  TFormEditionBalanceCompte(const TFormEditionBalanceCompte&) = delete;
  TFormEditionBalanceCompte& operator=(const TFormEditionBalanceCompte&) = delete;

  std::string ContexteTraduction;
  int32_t Langue = 0;

  TQuickRep& QuickRepEditionBalanceCompte();
  // The opening-balance layout.
  TQuickRep& QuickRepEditionBalanceCompte_();
  // The catalogue's preparation: the catalogue defaults, the current exercise up to the revision date against
  // the two exercises before, opening balances as asked, then the run (an empty balance prints no page).
  void ChargementTIQR(bool GestionANouveau);

private:
  std::unique_ptr<TRapportBalanceCompte> FPlain, FAN;
};

class TFormEditionBalanceCompteVar {
public:
  ~TFormEditionBalanceCompteVar();
  TFormEditionBalanceCompteVar(const TFormEditionBalanceCompteVar&) = delete;
  TFormEditionBalanceCompteVar& operator=(const TFormEditionBalanceCompteVar&) = delete;

  std::string ContexteTraduction;
  int32_t Langue = 0;

  TQuickRep& QuickRepEditionBalanceCompte();
  // The same five periods as the catalogue's preparation, the other parameters as they were, then the run.
  static void ChargementTIQR();

protected:
  explicit TFormEditionBalanceCompteVar(bool NM2);

private:
  std::unique_ptr<TRapportBalanceCompte> FRapport;
};

class TFormEditionBalanceCompteVarNm1 : public TFormEditionBalanceCompteVar {
public:
  TFormEditionBalanceCompteVarNm1() : TFormEditionBalanceCompteVar(false) {}
};

class TFormEditionBalanceCompteVarNm1Nm2 : public TFormEditionBalanceCompteVar {
public:
  TFormEditionBalanceCompteVarNm1Nm2() : TFormEditionBalanceCompteVar(true) {}
};

// The shared forms, created on first use, living to the end of the program.
TFormEditionBalanceCompte& FormEditionBalanceCompte();
TFormEditionBalanceCompteVarNm1& FormEditionBalanceCompteVarNm1();
TFormEditionBalanceCompteVarNm1Nm2& FormEditionBalanceCompteVarNm1Nm2();

}  // namespace kel
