/*
 * Runs a counted job one step at a time, either inline or inside a modal window made by a
 * registered factory. The setters store a value and also pass it to the window while FForm points
 * to one, which is only during Executer. Executer resets the flags and opens the window, whose
 * activation calls LancerTraitement, where the loop is.
 */
#include "reports/U_FeuilleProgression.h"

#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {
TFabriqueFormProgression& FabriqueFeuille() {
  static TFabriqueFormProgression fabrique;
  return fabrique;
}
}  // namespace

void TFeuilleProgression::DefinirFabrique(TFabriqueFormProgression Fabrique) { FabriqueFeuille() = std::move(Fabrique); }
bool TFeuilleProgression::FabriqueInstallee() { return static_cast<bool>(FabriqueFeuille()); }

void TFeuilleProgression::SetTitre(const std::string& Valeur) {
  FTitre = Valeur;
  if (FForm) FForm->AppliquerTitre(Valeur);
}

void TFeuilleProgression::SetTexte(const std::string& Valeur) {
  FTexte = Valeur;
  if (FForm) FForm->AppliquerTexte(Valeur);
}

void TFeuilleProgression::SetBoutonAnnuler(bool Valeur) {
  FBoutonAnnuler = Valeur;
  if (FForm) FForm->AppliquerBoutonAnnuler(Valeur);
}

void TFeuilleProgression::SetValeurMaxi(int Valeur) {
  FValeurMaxi = Valeur;
  FValeur = 0;
  if (FForm) {
    FForm->AppliquerValeurMaxi(Valeur);
    FForm->AppliquerValeur(0);
  }
}

void TFeuilleProgression::SetValeur(int Valeur) {
  FValeur = Valeur;
  if (FForm) {
    FForm->AppliquerValeur(Valeur);
    if (FValeurMaxi > 0) FForm->Rafraichir();
  }
}

void TFeuilleProgression::Rafraichir() {
  if (FForm) FForm->Rafraichir();
}

void TFeuilleProgression::LancerTraitement() {
  // FEnCours stays true after the loop, until Executer clears it, so a second activation of the
  // same window does not run the job again.
  if (FEnCours || FValeurMaxi <= 0) return;
  FEnCours = true;
  Rafraichir();
  SetValeur(0);
  try {
    do {
      // ValeurMaxi 3 gives the event 1, 2 and 3. Annuler is tested after the step, so the first
      // step runs in any case.
      SetValeur(FValeur + 1);
      if (SurIncrementationValeur) SurIncrementationValeur(*this);
      if (FBoutonAnnuler && FForm) FForm->TraiterMessages();
    } while (FValeur != FValeurMaxi && !Annuler && FValeur < FValeurMaxi);
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
  }
}

void TFeuilleProgression::Executer() {
  Annuler = false;
  if (FValeurMaxi <= 0) return;
  FEnCours = false;
  if (!FabriqueFeuille()) {
    LancerTraitement();
    FEnCours = false;
    return;
  }
  std::unique_ptr<IFormProgression> form = FabriqueFeuille()(*this);
  FForm = form.get();
  try {
    form->AppliquerTitre(FTitre);
    form->AppliquerTexte(FTexte);
    form->AppliquerValeurMaxi(FValeurMaxi);
    FValeur = 0;
    form->AppliquerValeur(0);
    form->AppliquerBoutonAnnuler(FBoutonAnnuler);
    form->ExecuterModal();
  } catch (...) {
    // Cleared before form is destroyed on leaving, so the setters cannot reach a dead window.
    FForm = nullptr;
    FEnCours = false;
    throw;
  }
  FForm = nullptr;
  FEnCours = false;
}

}  // namespace kel
