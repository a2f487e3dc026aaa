// The wait window component (see TAttente.h).
#include "ui/TAttente.h"

#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_ErreurInattendue.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {
TFabriqueFormAttente& FabriqueFormAttente() {
  static TFabriqueFormAttente fabrique;
  return fabrique;
}
}  // namespace

TAttente::TAttente(std::string Nom) : FNom(std::move(Nom)) {}
TAttente::~TAttente() = default;

void TAttente::DefinirFabrique(TFabriqueFormAttente F) { FabriqueFormAttente() = std::move(F); }

// The value is stored first, so one set before Executer reaches the form when it opens. With a
// form open, Rafraichir then runs pending events, so a cancel click can be seen between two steps
// of the work. The other setters follow the same order.
void TAttente::SetTitre(const std::string& Valeur) {
  FTitre = Valeur;
  if (FForm) {
    FForm->AppliquerTitre(Valeur);
    Rafraichir();
  }
}

void TAttente::SetTexte(const std::string& Valeur) {
  FTexte = Valeur;
  if (FForm) {
    FForm->AppliquerTexte(Valeur);
    Rafraichir();
  } else if (FEnLigne && EstThreadPrincipal()) {
    KELLog::Ecrire(ClassName() + ".Texte", Valeur);
  }
}

void TAttente::SetValeurMax(int Valeur) {
  FValeurMax = Valeur;
  if (FForm) {
    FForm->AppliquerValeurMax(Valeur);
    Rafraichir();
  }
}

void TAttente::SetPosition(int Valeur) {
  FPosition = Valeur;
  if (FForm) {
    FForm->AppliquerPosition(Valeur);
    Rafraichir();
  }
}

void TAttente::SetAfficherBoutonAnnuler(bool Valeur) {
  FAfficherBoutonAnnuler = Valeur;
  if (FForm) {
    FForm->AppliquerBoutonAnnuler(Valeur);
    Rafraichir();
  }
}

bool TAttente::ValeurBoutonAnnuler() const { return FForm && FForm->Annule(); }

void TAttente::Rafraichir() {
  if (FForm) FForm->Rafraichir();
}

bool TAttente::LancerTraitement(TAttente* Sender) {
  try {
    SurTraitement(Sender);
    return false;
  } catch (const EFinProcessus&) {
    // Kept instead of thrown, so the form can close normally before Executer raises it again.
    FFinProcessus = std::current_exception();
    return true;
  } catch (const EAbort&) {
    // An abort is silent by nature: the work failed, but nothing is reported.
    return true;
  } catch (const std::exception& e) {
    if (TCustomExceptionsNonGerees::GetInstance()) {
      const TEmetteur composant{ClassName(), true, Name()};
      TCustomExceptionsNonGerees::Traiter(&composant, e);
    } else {
      KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
    }
    return true;
  }
}

void TAttente::Executer() {
  if (!SurTraitement) return;
  // Outside the main thread the component's state is left alone and the failure rules do not
  // apply: an exception goes straight to the caller.
  if (!EstThreadPrincipal()) {
    SurTraitement(nullptr);
    return;
  }
  if (FForm || FEnLigne) throw Exception(ClassName() + ".Executer() : " + FNom + " s'appelle lui-même");
  FFinProcessus = nullptr;
  if (!FabriqueFormAttente()) {
    // No window: the same failure rules, with the work run here.
    FEnLigne = true;
    bool erreur;
    try {
      erreur = LancerTraitement(this);
    } catch (...) {
      // Left set, the flag would make the next Executer raise the error of a component calling
      // itself.
      FEnLigne = false;
      throw;
    }
    FEnLigne = false;
    if (erreur) Abandonner();
    return;
  }
  std::unique_ptr<IFormAttente> form = FabriqueFormAttente()(*this);
  // FForm only borrows the form, which the local pointer owns; it is cleared on both ways out,
  // before the form is destroyed.
  FForm = form.get();
  bool erreur = false;
  try {
    form->AppliquerTitre(FTitre);
    form->AppliquerTexte(FTexte);
    form->AppliquerPosition(FPosition);
    form->AppliquerValeurMax(FValeurMax);
    form->AppliquerBoutonAnnuler(FAfficherBoutonAnnuler);
    form->ExecuterModal();
    erreur = form->Erreur();
  } catch (...) {
    FForm = nullptr;
    throw;
  }
  FForm = nullptr;
  // The form goes before Abandonner raises, so it no longer exists when the caller handles the
  // exception.
  form.reset();
  if (erreur) Abandonner();
}

void TAttente::Abandonner() {
  if (FFinProcessus) {
    std::exception_ptr fin;
    // The swap empties the member, so this end of the program is not held after it is raised.
    fin.swap(FFinProcessus);
    std::rethrow_exception(fin);
  }
  throw EAbort("Opération abandonnée");
}

}  // namespace kel
