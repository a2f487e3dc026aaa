// The variation prints of the trial balance by cycle, over the same run of the shared module as the other prints
// of the family (E_EditionBalanceCycle.h): the edition by account and its recapitulation by cycle with balances
// N and N-1, their variation and its percentage (VarNm1), or N, N-1 and N-2 with the two variations (VarNm1Nm2).
// The editions' account and cycle lines compare by the variation rules of the account's code (a revenue's rise
// is positive); the recaps and the summaries compare by plain difference. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace kel {

class TQuickRep;
class TRapportVariationCycle;

class TFormBalanceCycleVar {
public:
  ~TFormBalanceCycleVar();
  TFormBalanceCycleVar(const TFormBalanceCycleVar&) = delete;
  TFormBalanceCycleVar& operator=(const TFormBalanceCycleVar&) = delete;

  std::string ContexteTraduction;
  int32_t Langue = 0;
  TQuickRep& QuickRepBalanceCycleVar();

protected:
  TFormBalanceCycleVar(bool Recap, bool NM2);

private:
  std::unique_ptr<TRapportVariationCycle> FRapport;
};

class TFormEditionBalanceCycleVarNm1 : public TFormBalanceCycleVar {
public:
  TFormEditionBalanceCycleVarNm1() : TFormBalanceCycleVar(false, false) {}
  TQuickRep& QuickRepEditionBalanceCycleVar() { return QuickRepBalanceCycleVar(); }
  // The catalogue's defaults (opening balances as they were), then the run.
  static void ChargementTIQR();
};

class TFormRecapBalanceCycleVarNm1 : public TFormBalanceCycleVar {
public:
  TFormRecapBalanceCycleVarNm1() : TFormBalanceCycleVar(true, false) {}
  TQuickRep& QuickRepRecapBalanceCycleVar() { return QuickRepBalanceCycleVar(); }
};

class TFormEditionBalanceCycleVarNm1Nm2 : public TFormBalanceCycleVar {
public:
  TFormEditionBalanceCycleVarNm1Nm2() : TFormBalanceCycleVar(false, true) {}
  TQuickRep& QuickRepEditionBalanceCycleVar() { return QuickRepBalanceCycleVar(); }
  static void ChargementTIQR() { TFormEditionBalanceCycleVarNm1::ChargementTIQR(); }
};

class TFormRecapBalanceCycleVarNm1Nm2 : public TFormBalanceCycleVar {
public:
  TFormRecapBalanceCycleVarNm1Nm2() : TFormBalanceCycleVar(true, true) {}
  TQuickRep& QuickRepRecapBalanceCycleVar() { return QuickRepBalanceCycleVar(); }
};

// The shared forms, created on first use, living to the end of the program.
TFormEditionBalanceCycleVarNm1& FormEditionBalanceCycleVarNm1();
TFormRecapBalanceCycleVarNm1& FormRecapBalanceCycleVarNm1();
TFormEditionBalanceCycleVarNm1Nm2& FormEditionBalanceCycleVarNm1Nm2();
TFormRecapBalanceCycleVarNm1Nm2& FormRecapBalanceCycleVarNm1Nm2();

}  // namespace kel
