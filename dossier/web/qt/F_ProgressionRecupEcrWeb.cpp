// The web work integration's progress window (see F_ProgressionRecupEcrWeb.h).
#include "dossier/web/qt/F_ProgressionRecupEcrWeb.h"

#include <QApplication>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/web/IntegrationWebFenetres.h"
#include "foundation/log/U_KELException.h"
#include "ui/KELModal.h"

namespace kel {

namespace {

// Shows three progress bars while the integration procedure runs on the main thread inside a modal
// window. Executer opens the window, showEvent queues Traiter, and Traiter runs SurTraitement,
// then queues the closing; meanwhile the setters called by the procedure repaint the window and
// handle pending events. TProgressionRecupEcrWebQt puts the window behind IProgressionRecupEcrWeb
// and carries an exception of the procedure out of the modal run. SurTraitement must be set before
// Executer, otherwise nothing runs and nothing closes the window.
const char* const TitreProgression = "Intégration des données d'i-Praxova dans Ledgora";
const char* const EditionEntreprise = " Entreprise";

// The range is empty, 0 to 0, until the procedure gives the bar its maximum.
TKELProgressBar* NouvelleBarre(QWidget* Parent, const char* Nom) {
  auto* barre = new TKELProgressBar(Parent);
  barre->setObjectName(Nom);
  barre->SetMin(0);
  barre->SetMax(0);
  barre->SetPosition(0);
  barre->setMinimumHeight(17);
  return barre;
}

}  // namespace

std::string TFormProgressionRecupEcrWeb::Titre(bool ModeAccesClient) {
  return std::string(TitreProgression) + (ModeAccesClient ? EditionEntreprise : "");
}

TFormProgressionRecupEcrWeb::TFormProgressionRecupEcrWeb(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormProgressionRecupEcrWeb");
  GroupBox = new QGroupBox(this);
  LabelEcritures = new QLabel("Intégration des écritures...", GroupBox);
  LabelEcritures->setObjectName("LabelEcritures");
  LabelLettrage = new QLabel("Synchronisation du lettrage...", GroupBox);
  LabelLettrage->setObjectName("LabelLettrage");
  LabelRapp = new QLabel("Synchronisation du rapprochement bancaire...", GroupBox);
  LabelRapp->setObjectName("LabelRapp");
  BarreEcritures = NouvelleBarre(GroupBox, "BarreEcritures");
  BarreEcritures->Smooth = true;
  BarreLettrage = NouvelleBarre(GroupBox, "BarreLettrage");
  BarreRapp = NouvelleBarre(GroupBox, "BarreRapp");
  auto* colonne = new QVBoxLayout(GroupBox);
  for (QWidget* w : std::initializer_list<QWidget*>{LabelEcritures, BarreEcritures, LabelLettrage, BarreLettrage,
                                                    LabelRapp, BarreRapp})
    colonne->addWidget(w);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(GroupBox);
  // The first test guards the second: the common data module is asked for its mode only if it has
  // been created.
  setWindowTitle(QString::fromUtf8(
      Titre(DataModuleBDDCommunCree() && DataModuleBDDCommun().ModeAccesClient()).c_str()));
  setFixedSize(420, 190);
  CollecterControles();
  ApresCreation();
}

// repaint draws at once, without waiting for the event loop that the procedure is holding up.
// processEvents then runs whatever is pending, so other handlers of the program can execute in the
// middle of a setter call.
void TFormProgressionRecupEcrWeb::Rafraichir() {
  repaint();
  QApplication::processEvents();
}

void TFormProgressionRecupEcrWeb::SetPositionBarreEcritures(int Valeur) {
  BarreEcritures->SetPosition(Valeur);
  Rafraichir();
}
void TFormProgressionRecupEcrWeb::SetMaxBarreEcritures(int Valeur) {
  BarreEcritures->SetMax(Valeur);
  Rafraichir();
}
void TFormProgressionRecupEcrWeb::SetPositionBarreLet(int Valeur) {
  BarreLettrage->SetPosition(Valeur);
  Rafraichir();
}
void TFormProgressionRecupEcrWeb::SetMaxBarreLet(int Valeur) {
  BarreLettrage->SetMax(Valeur);
  Rafraichir();
}
void TFormProgressionRecupEcrWeb::SetPositionBarreRapp(int Valeur) {
  BarreRapp->SetPosition(Valeur);
  Rafraichir();
}
void TFormProgressionRecupEcrWeb::SetMaxBarreRapp(int Valeur) {
  BarreRapp->SetMax(Valeur);
  Rafraichir();
}
void TFormProgressionRecupEcrWeb::SetIntituleLettrage(const std::string& Valeur) {
  LabelLettrage->setText(QString::fromStdString(Valeur));
  Rafraichir();
}
void TFormProgressionRecupEcrWeb::SetIntituleRapp(const std::string& Valeur) {
  LabelRapp->setText(QString::fromStdString(Valeur));
  Rafraichir();
}

int TFormProgressionRecupEcrWeb::Executer() {
  // Cleared at each run, so the same window can be executed again.
  FTraitementLance = false;
  TFormeModaleQt forme(*this);
  return KELModal::Executer(forme);
}

void TFormProgressionRecupEcrWeb::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // Once per showing: the procedure's own event handling must not start it again.
  if (Event->spontaneous() || FTraitementLance || !SurTraitement) return;
  // Set before the call is queued: the procedure handles events itself, and a second show event
  // among them must find the flag already up.
  FTraitementLance = true;
  // With this as its context, the queued call is dropped if the window is destroyed first.
  QTimer::singleShot(0, this, [this] { Traiter(); });
}

// Closes the window only after a normal return; an exception that reaches this point leaves it
// open for the user to close.
void TFormProgressionRecupEcrWeb::Traiter() {
  try {
    SurTraitement(*this);
  } catch (const std::exception& e) {
    TCustomExceptionsNonGerees::Traiter(nullptr, e);
    return;
  }
  // Closed as a close message would: the modal run ends once the queued events are handled.
  QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
}

namespace {

// Each setter calls the base version before the window's, so whatever the base does with the value
// still takes place when a window shows it.
class TProgressionRecupEcrWebQt : public IProgressionRecupEcrWeb {
public:
  void SetPositionBarreEcritures(int Valeur) override {
    IProgressionRecupEcrWeb::SetPositionBarreEcritures(Valeur);
    FFenetre.SetPositionBarreEcritures(Valeur);
  }
  void SetMaxBarreEcritures(int Valeur) override {
    IProgressionRecupEcrWeb::SetMaxBarreEcritures(Valeur);
    FFenetre.SetMaxBarreEcritures(Valeur);
  }
  void SetPositionBarreLet(int Valeur) override {
    IProgressionRecupEcrWeb::SetPositionBarreLet(Valeur);
    FFenetre.SetPositionBarreLet(Valeur);
  }
  void SetMaxBarreLet(int Valeur) override {
    IProgressionRecupEcrWeb::SetMaxBarreLet(Valeur);
    FFenetre.SetMaxBarreLet(Valeur);
  }
  void SetPositionBarreRapp(int Valeur) override {
    IProgressionRecupEcrWeb::SetPositionBarreRapp(Valeur);
    FFenetre.SetPositionBarreRapp(Valeur);
  }
  void SetMaxBarreRapp(int Valeur) override {
    IProgressionRecupEcrWeb::SetMaxBarreRapp(Valeur);
    FFenetre.SetMaxBarreRapp(Valeur);
  }
  void SetIntituleLettrage(const std::string& Valeur) override {
    IProgressionRecupEcrWeb::SetIntituleLettrage(Valeur);
    FFenetre.SetIntituleLettrage(Valeur);
  }
  void SetIntituleRapp(const std::string& Valeur) override {
    IProgressionRecupEcrWeb::SetIntituleRapp(Valeur);
    FFenetre.SetIntituleRapp(Valeur);
  }
  // The procedure's exception is held in erreur, so Traiter sees a normal return and closes the
  // window; it is thrown again only after the modal run has ended. Let through directly, it would
  // go to the program's handler and the caller would take the integration for finished.
  void Executer(const std::function<void()>& SurTraitement) override {
    std::exception_ptr erreur;
    FFenetre.SurTraitement = [&](TFormProgressionRecupEcrWeb&) {
      try {
        SurTraitement();
      } catch (...) {
        erreur = std::current_exception();
      }
    };
    FFenetre.Executer();
    // The function refers to erreur and to the argument, which both end with this call, so it must
    // not stay in the window.
    FFenetre.SurTraitement = nullptr;
    if (erreur) std::rethrow_exception(erreur);
  }

private:
  TFormProgressionRecupEcrWeb FFenetre;
};

}  // namespace

void InstallerFenetreProgressionRecupEcrWeb() {
  // Each integration gets its own window, created when asked for and owned by the caller.
  DefinirFenetreProgressionRecupEcrWeb([] { return std::make_unique<TProgressionRecupEcrWebQt>(); });
}

}  // namespace kel
