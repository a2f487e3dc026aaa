// What both clients of the accounting service (gRPC and HTTP) keep alike for their engine: the error a
// background send left for the next synchronous send loop, the block and large-volume marks the send loop
// reads, whether opening errors are shown, and the outcome of the last call.
#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "data/remote/IServiceComptabilite.h"

namespace kel {

class TKELClientServiceComptabiliteBase : public IKELClientServiceComptabilite {
public:
  void SetErreurAsynchrone(const std::string& Valeur) override {
    std::lock_guard<std::mutex> v(SCErreurAsynchrone);
    FErreurAsynchrone = Valeur;
  }
  std::string GetErreurAsynchrone() override {
    std::lock_guard<std::mutex> v(SCErreurAsynchrone);
    return FErreurAsynchrone;
  }
  void SetBlocTransactionnelActif(bool Valeur) override { FBlocTransactionnelActif = Valeur; }
  void SetVolumeImportantActif(bool Valeur) override { FVolumeImportantActif = Valeur; }
  void SetAfficherErreurOuverture(bool Valeur) override { FAfficherErreurOuverture = Valeur; }
  bool GetPostErreur() const override { return FPostErreur; }
  std::string GetMessagePostErreur() const override { return FMessagePostErreur; }

protected:
  // The error a background send left, taken (none left behind): empty when there is none.
  std::string PrendreErreurAsynchrone() {
    std::string erreur;
    std::lock_guard<std::mutex> v(SCErreurAsynchrone);
    erreur.swap(FErreurAsynchrone);
    return erreur;
  }

  std::string FMessagePostErreur;
  bool FPostErreur = false;
  bool FAfficherErreurOuverture = false;
  // Set by the engine on the caller's thread while the sender's send loop reads them.
  std::atomic<bool> FBlocTransactionnelActif{false}, FVolumeImportantActif{false};

private:
  std::string FErreurAsynchrone;
  std::mutex SCErreurAsynchrone;
};

}  // namespace kel
