// The write block a cascade or a purge opens around its statements, ended on every way out. On the way out
// of a failure the end's own error is dropped, so that the caller receives the failure that stopped the work;
// on the normal way the caller ends it with Terminer, whose error reaches the caller.
#pragma once

#include <functional>

#include "data/TKELDAL.h"
#include "data/U_KELDAL.h"

namespace kel {

class TBlocEcriture {
public:
  // On the engine, only when none is open (the cascades of the database object).
  static TBlocEcriture SurMoteur(TKELDAL& Moteur) {
    if (Moteur.BlocTransactionnelActif()) return TBlocEcriture();
    Moteur.DebutBlocTransactionnel();
    return TBlocEcriture([&Moteur] { Moteur.FinBlocTransactionnel(); });
  }
  // On the database; when SiAucun, only when its engine has none open.
  static TBlocEcriture SurBase(TKELDataBase& Base, bool SiAucun) {
    if (SiAucun && Base.Moteur() != nullptr && Base.Moteur()->BlocTransactionnelActif()) return TBlocEcriture();
    Base.DebutBlocTransactionnel(false);
    return TBlocEcriture([&Base] { Base.FinBlocTransactionnel(); });
  }

  // On the database, the engine told whether to skip reading back automatic fields inside the block.
  static TBlocEcriture SurBase(TKELDataBase& Base, bool SiAucun, bool IgnorerRecupChampAuto) {
    if (SiAucun && Base.Moteur() != nullptr && Base.Moteur()->BlocTransactionnelActif()) return TBlocEcriture();
    Base.DebutBlocTransactionnel(IgnorerRecupChampAuto);
    return TBlocEcriture([&Base] { Base.FinBlocTransactionnel(); });
  }

  TBlocEcriture(TBlocEcriture&& Autre) noexcept : FFin(std::move(Autre.FFin)) { Autre.FFin = nullptr; }
  TBlocEcriture(const TBlocEcriture&) = delete;
  TBlocEcriture& operator=(const TBlocEcriture&) = delete;
  TBlocEcriture& operator=(TBlocEcriture&&) = delete;

  ~TBlocEcriture() {
    if (!FFin) return;
    try {
      FFin();
    } catch (...) {
      // Only reached after a failure, which is the error the caller receives.
    }
  }

  // Ends the block opened here (nothing when none was); its errors reach the caller.
  void Terminer() {
    auto fin = std::move(FFin);
    FFin = nullptr;
    if (fin) fin();
  }

private:
  TBlocEcriture() = default;
  explicit TBlocEcriture(std::function<void()> Fin) : FFin(std::move(Fin)) {}

  std::function<void()> FFin;
};

}  // namespace kel
