// The write block a cascade, a purge or an import opens around its statements. Ended by Terminer, what it
// holds is kept (sent, committed); left any other way, an exception included, it is cancelled: what it held
// back is dropped and what it wrote undone (the engine's AnnulerBlocTransactionnel), so that a failure
// leaves nothing of the work half-done. Where a block is open already (SiAucun, the cascades of the database
// object), the work goes into that block under a savepoint of its own, undone alone on failure. On the way
// out of a failure the undo's own error is dropped, so that the caller receives the failure that stopped the
// work; Terminer's error reaches the caller.
#pragma once

#include "data/TKELDAL.h"
#include "data/U_KELDAL.h"

namespace kel {

class TBlocEcriture {
public:
  // On the engine, only when none is open (the cascades of the database object).
  static TBlocEcriture SurMoteur(TKELDAL& Moteur) {
    if (Moteur.BlocTransactionnelActif()) return Niveau(&Moteur);
    Moteur.DebutBlocTransactionnel();
    return TBlocEcriture(&Moteur, nullptr);
  }
  // On the database; when SiAucun, only when its engine has none open.
  static TBlocEcriture SurBase(TKELDataBase& Base, bool SiAucun) { return SurBase(Base, SiAucun, false); }

  // On the database, the engine told whether to skip reading back automatic fields inside the block.
  static TBlocEcriture SurBase(TKELDataBase& Base, bool SiAucun, bool IgnorerRecupChampAuto) {
    if (SiAucun && Base.Moteur() != nullptr && Base.Moteur()->BlocTransactionnelActif()) return Niveau(Base.Moteur());
    Base.DebutBlocTransactionnel(IgnorerRecupChampAuto);
    return TBlocEcriture(Base.Moteur(), &Base);
  }

  TBlocEcriture(TBlocEcriture&& Autre) noexcept
      : FMoteur(Autre.FMoteur), FBase(Autre.FBase), FBloc(Autre.FBloc), FNiveau(Autre.FNiveau) {
    Autre.FBloc = false;
    Autre.FNiveau = 0;
  }
  TBlocEcriture(const TBlocEcriture&) = delete;
  TBlocEcriture& operator=(const TBlocEcriture&) = delete;
  TBlocEcriture& operator=(TBlocEcriture&&) = delete;

  ~TBlocEcriture() {
    try {
      Annuler();
    } catch (...) {
      // Only reached after a failure, which is the error the caller receives.
    }
  }

  // Ends the block or the savepoint opened here, keeping what it holds (nothing when none was opened); its
  // errors reach the caller.
  void Terminer() {
    if (FBloc) {
      FBloc = false;
      if (FBase != nullptr) FBase->FinBlocTransactionnel();
      else FMoteur->FinBlocTransactionnel();
    } else if (FNiveau != 0) {
      const uint64_t niveau = FNiveau;
      FNiveau = 0;
      FMoteur->TerminerTransactionEcriture(niveau, true);
    }
  }
  // Ends it without keeping what it holds.
  void Annuler() {
    if (FBloc) {
      FBloc = false;
      if (FBase != nullptr) FBase->AnnulerBlocTransactionnel();
      else FMoteur->AnnulerBlocTransactionnel();
    } else if (FNiveau != 0) {
      const uint64_t niveau = FNiveau;
      FNiveau = 0;
      FMoteur->TerminerTransactionEcriture(niveau, false);
    }
  }

private:
  TBlocEcriture(TKELDAL* Moteur, TKELDataBase* Base) : FMoteur(Moteur), FBase(Base), FBloc(Moteur != nullptr) {}
  // A savepoint inside the block open on the engine.
  static TBlocEcriture Niveau(TKELDAL* Moteur) {
    TBlocEcriture bloc(nullptr, nullptr);
    bloc.FMoteur = Moteur;
    if (Moteur->DebutTransactionEcriture()) bloc.FNiveau = Moteur->NumeroTransactionEcriture();
    return bloc;
  }

  TKELDAL* FMoteur;
  TKELDataBase* FBase;
  bool FBloc;
  uint64_t FNiveau = 0;
};

}  // namespace kel
