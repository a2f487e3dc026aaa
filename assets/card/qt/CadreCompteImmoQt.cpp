// The account window's fixed-asset frame (see CadreCompteImmoQt.h).
#include "assets/card/qt/CadreCompteImmoQt.h"

#include <memory>
#include <string>

#include "assets/card/qt/FrameParamCompteImmo.h"
#include "accounting/qt/F_ModifCompte.h"

namespace kel {

namespace {

class TCadreCompteImmoQt : public ICadreCompteImmo {
public:
  explicit TCadreCompteImmoQt(QWidget* Parent) : FFrame(new TFrameParamCompteImmo(Parent)) {}
  QWidget* Widget() override { return FFrame; }
  void Positionner(const std::string& Compte) override {
    if (Compte == FFrame->CompteCodeParamImmo()) return;
    // A row added for a code typed before (a new account whose code changed) is not kept.
    FFrame->Annuler();
    FFrame->SetCompteCodeParamImmo(Compte);
  }
  void Valider() override { FFrame->Valider(); }
  void Annuler() override { FFrame->Annuler(); }

private:
  TFrameParamCompteImmo* FFrame;  // owned by its parent widget, the tab
};

}  // namespace

void InstallerCadreCompteImmoQt() {
  DefinirCadreCompteImmo([](QWidget* Parent) { return std::make_unique<TCadreCompteImmoQt>(Parent); });
}

}  // namespace kel
