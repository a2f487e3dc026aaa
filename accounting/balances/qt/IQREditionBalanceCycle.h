// The prints of the balance by cycle as registered editions, created by name by the document preview and the
// editions catalogue: "TIQREditionBalanceCycle" and "TIQREditionBalanceCycleAN" (the edition, plain or with the
// opening balances), "TIQRRecapBalanceCycle" and "TIQRRecapBalanceCycleAN" (the recapitulation). Preparer runs
// the balance with the catalogue's defaults without any window, Executer records the report's pages. They work
// on the process's one module and forms, which the balance selection also fills. Main thread.
#pragma once

#include <string>

#include "accounting/balances/qt/IQRBalances.h"

namespace kel {

class TIQRBalanceCycle : public TIQRBalance {
public:
  void Preparer() override;
  TQuickRep& QuickRep() const override;

protected:
  TIQRBalanceCycle(std::string Lib, bool IntegrerListe, bool Recap, bool ANouveau);

private:
  bool FRecap, FANouveau;
};

class TIQREditionBalanceCycle : public TIQRBalanceCycle {
public:
  static constexpr const char* NomClasse = "TIQREditionBalanceCycle";
  explicit TIQREditionBalanceCycle(std::string Lib = "Compta\\Edition de la balance - Tri par cycle", bool IntegrerListe = false)
      : TIQRBalanceCycle(std::move(Lib), IntegrerListe, false, false) {}
  std::string ClassName() const override { return NomClasse; }
};

class TIQREditionBalanceCycleAN : public TIQRBalanceCycle {
public:
  static constexpr const char* NomClasse = "TIQREditionBalanceCycleAN";
  explicit TIQREditionBalanceCycleAN(std::string Lib = "Compta\\Edition de la balance - Tri par cycle avec les AN",
                                     bool IntegrerListe = false)
      : TIQRBalanceCycle(std::move(Lib), IntegrerListe, false, true) {}
  std::string ClassName() const override { return NomClasse; }
};

class TIQRRecapBalanceCycle : public TIQRBalanceCycle {
public:
  static constexpr const char* NomClasse = "TIQRRecapBalanceCycle";
  explicit TIQRRecapBalanceCycle(std::string Lib = "Compta\\Edition de la récapitulation de la balance - Tri par cycle",
                                 bool IntegrerListe = false)
      : TIQRBalanceCycle(std::move(Lib), IntegrerListe, true, false) {}
  std::string ClassName() const override { return NomClasse; }
};

class TIQRRecapBalanceCycleAN : public TIQRBalanceCycle {
public:
  static constexpr const char* NomClasse = "TIQRRecapBalanceCycleAN";
  explicit TIQRRecapBalanceCycleAN(
      std::string Lib = "Compta\\Edition de la récapitulation de la balance - Tri par cycle avec les AN", bool IntegrerListe = false)
      : TIQRBalanceCycle(std::move(Lib), IntegrerListe, true, true) {}
  std::string ClassName() const override { return NomClasse; }
};

}  // namespace kel
