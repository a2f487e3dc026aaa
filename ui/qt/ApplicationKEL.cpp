// The application object that routes exceptions of slots and event handlers (see ApplicationKEL.h).
#include "ui/qt/ApplicationKEL.h"

#include <QObject>
#include <QWidget>

#include <string>

#include "dossier/U_ExceptionsNonGerees.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_ErreurInattendue.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {

std::string NomClasseQt(const QObject& Objet) {
  std::string nom = Objet.metaObject()->className();
  if (nom.rfind("kel::", 0) == 0) nom.erase(0, 5);
  return nom;
}

void Traiter(QObject* Recepteur, const std::exception& E) {
  if (TCustomExceptionsNonGerees::GetInstance() == nullptr) {
    KelMessageDlg::Afficher(MessageException(E), mtError, mbOKSeul);
    return;
  }
  if (Recepteur == nullptr) return TCustomExceptionsNonGerees::Traiter(nullptr, E);
  // The object in whose event the exception arose, and the form it sits on, which owns it, with the form's
  // active control.
  TEmetteur fiche;
  TEmetteur actif;
  TEmetteur emetteur{NomClasseQt(*Recepteur), Recepteur->isWidgetType(), Recepteur->objectName().toStdString()};
  if (auto* w = qobject_cast<QWidget*>(Recepteur)) {
    if (w->isWindow()) {
      emetteur.Genre = TEmetteur::Fiche;
    } else if (QWidget* f = w->window()) {
      fiche = TEmetteur{NomClasseQt(*f), true, f->objectName().toStdString()};
      fiche.Genre = TEmetteur::Fiche;
      if (QWidget* a = f->focusWidget()) {
        actif = TEmetteur{NomClasseQt(*a), true, a->objectName().toStdString()};
        fiche.ControleActif = &actif;
      }
      emetteur.Owner = &fiche;
      emetteur.FicheParente = &fiche;
    }
  }
  TCustomExceptionsNonGerees::Traiter(&emetteur, E);
}

}  // namespace

bool LivrerEvenementIntercepte(QObject* Recepteur, const std::function<bool()>& Livrer) {
  try {
    return Livrer();
  } catch (const EFinProcessus&) {
    throw;
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    Traiter(Recepteur, e);
  } catch (...) {
    Traiter(Recepteur, Exception("Exception non gérée d'un type inconnu"));
  }
  return false;
}

void InstallerInterceptionApplication() { ActiverInterceptionExceptions(); }

}  // namespace kel
