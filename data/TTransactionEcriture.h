// A level of the store transaction held for a scope: opened by the constructor (the transaction itself, or a
// savepoint inside a level already open on the engine, a write block's included), kept by Valider, undone
// by the destructor otherwise, an exception leaving the scope included. An engine without a transaction to
// offer opens nothing: the guard then does nothing, and every statement auto-commits as before.
//
// What a refused file must leave nothing of:
//
//   TTransactionEcriture fichier(Base);
//   ... every write of the file ...
//   fichier.Valider();
//
// A group of entries committed together, each entry undone alone when it fails (the others of the group are
// kept and committed with it):
//
//   TTransactionEcriture groupe(Base);
//   for (each entry of the group) {
//     try {
//       TTransactionEcriture ecriture(Base);  // a savepoint of the group's transaction
//       ... the entry's writes ...
//       ecriture.Valider();                   // part of the group from now on
//     } catch (const std::exception& e) {
//       ... the entry's error line: its savepoint is undone already, nothing of it stays ...
//     }
//   }
//   groupe.Valider();                         // the whole group committed at once
//
// Work that waits on another connection of the store (a worker's writes) is handed to the engine's
// ApresValidation, which runs it once the outer level commits and drops it with a level that is undone.
#pragma once

#include "data/TKELDAL.h"
#include "data/U_KELDAL.h"

namespace kel {

class TTransactionEcriture {
public:
  // On an engine (null: nothing is opened).
  explicit TTransactionEcriture(TKELDAL* Moteur) : FMoteur(Moteur) { Ouvrir(); }
  // On a database's engine, the database opened first when it is closed (as a write block opens it).
  explicit TTransactionEcriture(TKELDataBase& Base) : FMoteur(Base.Moteur()) {
    if (FMoteur != nullptr && !Base.Connected()) Base.SetConnected(true);
    Ouvrir();
  }
  TTransactionEcriture(const TTransactionEcriture&) = delete;
  TTransactionEcriture& operator=(const TTransactionEcriture&) = delete;

  ~TTransactionEcriture() {
    if (!Ouverte()) return;
    try {
      Annuler();
    } catch (const std::exception&) {
      // The store undoes a transaction it cannot end; the failure that left the scope is the error.
    }
  }

  // A level was opened and is not ended yet.
  bool Ouverte() const { return FNiveau != 0; }
  // Keeps what the level wrote (and the levels opened inside it, if any was left open); a failure to keep
  // it undoes it and reaches the caller. Nothing when a level around it has ended it already.
  void Valider() { Terminer(true); }
  // Undoes what the level wrote now.
  void Annuler() { Terminer(false); }

private:
  void Ouvrir() {
    if (FMoteur != nullptr && FMoteur->DebutTransactionEcriture()) FNiveau = FMoteur->NumeroTransactionEcriture();
  }
  void Terminer(bool Valider) {
    if (!Ouverte()) return;
    const uint64_t niveau = FNiveau;
    FNiveau = 0;
    FMoteur->TerminerTransactionEcriture(niveau, Valider);
  }

  TKELDAL* FMoteur;
  uint64_t FNiveau = 0;
};

}  // namespace kel
