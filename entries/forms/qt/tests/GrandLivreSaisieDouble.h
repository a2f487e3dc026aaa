// The revision ledger's record filled, for as long as the double lives, by a ledger that notes each account it is
// asked to show with its options and runs Pendant while it "is shown"; Ouvert answers whether a ledger window is
// said shown. The record is emptied again at the end.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/qt/GrandLivreRevision.h"

namespace kel::test {

class TGrandLivreSaisieDouble {
public:
  TGrandLivreSaisieDouble() {
    TServicesGrandLivreRevision s;
    s.Afficher = [this](const std::string& Compte, const TOptionsGrandLivreRevision& Options) -> int32_t {
      Comptes.push_back(Compte);
      OptionsRecues.push_back(Options);
      if (Pendant) Pendant();
      return -1;
    };
    s.Ouvert = [this] { return Ouvert; };
    DefinirGrandLivreRevision(std::move(s));
  }
  ~TGrandLivreSaisieDouble() { DefinirGrandLivreRevision({}); }
  TGrandLivreSaisieDouble(const TGrandLivreSaisieDouble&) = delete;
  TGrandLivreSaisieDouble& operator=(const TGrandLivreSaisieDouble&) = delete;

  std::vector<std::string> Comptes;
  std::vector<TOptionsGrandLivreRevision> OptionsRecues;
  std::function<void()> Pendant;
  bool Ouvert = false;
};

}  // namespace kel::test
