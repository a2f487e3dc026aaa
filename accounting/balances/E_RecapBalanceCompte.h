// The recapitulations of the trial balance by account: one line per class root of the last run of the shared
// module (customers, suppliers, then each class of the general accounts), then the whole, balance-sheet and
// management totals for a general balance; in the layouts of the editions (E_EditionBalanceCompte.h): plain,
// opening balances, variations against N-1 or against N-1 and N-2. Their variations are plain differences.
// Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace kel {

class TQuickRep;
class TRapportRecapBalanceCompte;

class TFormRecapBalanceCompte {
public:
  TFormRecapBalanceCompte();
  ~TFormRecapBalanceCompte();
  TFormRecapBalanceCompte(const TFormRecapBalanceCompte&) = delete;
  TFormRecapBalanceCompte& operator=(const TFormRecapBalanceCompte&) = delete;

  TQuickRep& QuickRepRecapBalanceCompte();
  // The opening-balance layout.
  TQuickRep& QuickRepRecapBalanceCompte_();

private:
  std::unique_ptr<TRapportRecapBalanceCompte> FPlain, FAN;
};

class TFormRecapBalanceCompteVar {
public:
  ~TFormRecapBalanceCompteVar();
  TFormRecapBalanceCompteVar(const TFormRecapBalanceCompteVar&) = delete;
  TFormRecapBalanceCompteVar& operator=(const TFormRecapBalanceCompteVar&) = delete;

  std::string ContexteTraduction;
  int32_t Langue = 0;
  TQuickRep& QuickRepRecapBalanceCompte();

protected:
  explicit TFormRecapBalanceCompteVar(bool NM2);

private:
  std::unique_ptr<TRapportRecapBalanceCompte> FRapport;
};

class TFormRecapBalanceCompteVarNm1 : public TFormRecapBalanceCompteVar {
public:
  TFormRecapBalanceCompteVarNm1() : TFormRecapBalanceCompteVar(false) {}
};

class TFormRecapBalanceCompteVarNm1Nm2 : public TFormRecapBalanceCompteVar {
public:
  TFormRecapBalanceCompteVarNm1Nm2() : TFormRecapBalanceCompteVar(true) {}
};

// The shared forms, created on first use, living to the end of the program. The plain recap translates with
// the context and language of the edition form (FormEditionBalanceCompte), the VarNm1 recap in the balance's
// language.
TFormRecapBalanceCompte& FormRecapBalanceCompte();
TFormRecapBalanceCompteVarNm1& FormRecapBalanceCompteVarNm1();
TFormRecapBalanceCompteVarNm1Nm2& FormRecapBalanceCompteVarNm1Nm2();

}  // namespace kel
