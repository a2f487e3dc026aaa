// The revision ledger's record filled, for as long as the double lives, by a stand-in ledger: each account it
// shows goes to Comptes with its options to Options, and Pendant runs while it "is shown" (an entry keyed in the
// ledger, say); an account equal to SansMouvement is refused as the ledger refuses one without a balance row
// (it goes to Refuses); Ouvert answers whether a ledger window is said shown. The record is emptied at the end.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/GrandLivreRevision.h"

namespace kel::test {

class TGrandLivreRevisionDouble {
public:
  TGrandLivreRevisionDouble() {
    TServicesGrandLivreRevision s;
    s.Afficher = [this](const std::string& Compte, const TOptionsGrandLivreRevision& O) -> int32_t {
      if (!SansMouvement.empty() && Compte == SansMouvement) {
        Refuses.push_back(Compte);
        throw EGestion(Format("Aucun mouvement pour le compte \"%s\" !", Compte));
      }
      Comptes.push_back(Compte);
      Options.push_back(O);
      if (Pendant) Pendant();
      return -1;
    };
    s.Ouvert = [this] { return Ouvert; };
    DefinirGrandLivreRevision(std::move(s));
  }
  ~TGrandLivreRevisionDouble() { DefinirGrandLivreRevision({}); }
  TGrandLivreRevisionDouble(const TGrandLivreRevisionDouble&) = delete;
  TGrandLivreRevisionDouble& operator=(const TGrandLivreRevisionDouble&) = delete;

  std::vector<std::string> Comptes;
  std::vector<TOptionsGrandLivreRevision> Options;
  std::vector<std::string> Refuses;
  std::function<void()> Pendant;
  std::string SansMouvement;
  bool Ouvert = false;
};

}  // namespace kel::test
