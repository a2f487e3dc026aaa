/*
 * Hosts the ledger frame in one reusable modal window and registers the service through which
 * other screens open it. A request loads the account first, then copies its options into public
 * fields; showEvent hands those to the frame and reloads it. Keys go through one handler, reached
 * from both the event filter and KeyDown. Once the window is closed, done posts the frame's
 * pending input and resets four of the options, while the frame keeps its own copy of the
 * selection mode so that the picked line can still be read.
 */
#include "revision/ledger/qt/F_RevGrandLivre.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "accounting/Analytique.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/GrandLivreRevision.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

namespace {
TFormRevGrandLivre*& Fenetre() {
  static TFormRevGrandLivre* fenetre = nullptr;
  return fenetre;
}
}  // namespace

TFormRevGrandLivre::TFormRevGrandLivre(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormRevGrandLivre");
  setWindowTitle("Grand-livre");
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSizeConstraint(QLayout::SetNoConstraint);
  FOutils = new TFrameOutilsRevGrandLivre(this);
  v->addWidget(FOutils);
  FOutils->SetRevision(false);
  FOutils->SetVisuEcr(AutoriserFonction("CPCC"));
  FOutils->ComparerFinExAnt = false;
  FOutils->SetAffCocheAvance(true);
  FOutils->SetAutoriserCollerEcr(false);
  resize(795, 550);
  // An action of the frame still running keeps the window open.
  HebergerOutilsGrandLivre(*this, *FOutils);
  ApresCreation();
}

TFormRevGrandLivre::~TFormRevGrandLivre() {
  if (Fenetre() == this) Fenetre() = nullptr;
}

// The balance table is closed first so that OuvrirTables, which skips an open table, opens it
// again.
void TFormRevGrandLivre::SetCptCode(const std::string& Valeur) {
  FOutils->FermerTables();
  FOutils->SetCptCode(Valeur);
}

void TFormRevGrandLivre::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  FOutils->SetDateBalance(tdbCloture);
  // With AccesZoneSaisie, SetRevision(true) empties the frame's account; the simulated data change
  // below then takes it again from the balance cursor, where SetCptCode placed it.
  FOutils->SetRevision(AccesZoneSaisie);
  FOutils->SetAnalytique(Analytique && GestionAnalytiqueActive());
  FOutils->SetEcheancier(Echeancier && GestionEcheancesActive());
  FOutils->SetLettrageDispo(LettrageDispo && (AutoriserFonction("CLEA") || AutoriserFonction("CLEM")));
  FOutils->SetSelectionLigne(SelectionLigne);
  FOutils->TableauBord = TableauBord;
  FOutils->OuvrirTables();
  // The exercises of notes are those of the dossier open now: the window may have served another one.
  FOutils->ChargementComboBoxExNote();
  FOutils->SetCocherAvance(false);
  // The exercise choice was rebuilt for the closing-date view: the account is shown again with it.
  ExecuterActionFenetre([this] { FOutils->SimulerDataSourceBALANCEDataChange(); });
  FOutils->DBGridLIGNE_ECRITURE->setFocus();
}

void TFormRevGrandLivre::done(int Resultat) {
  TFicheBDD::done(Resultat);
  // Still visible means that the close did not take place: the options stay valid for the window
  // in use.
  if (isVisible()) return;
  FOutils->ValiderFiche();
  SelectionLigne = false;
  FermerEchap = false;
  TableauBord = false;
  AccesZoneSaisie = false;
}

bool TFormRevGrandLivre::Touche(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_A && Event->modifiers() == Qt::ControlModifier) {
    FOutils->ToutSelectionnerGrille();
    return true;
  }
  if (Event->key() == Qt::Key_S && Event->modifiers() == Qt::ControlModifier && FOutils->PanelOutilsRevision->isVisibleTo(FOutils) &&
      FOutils->BitBtnSaisie->isEnabled()) {
    FOutils->BitBtnSaisie->click();
    return true;
  }
  if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
    if (FermerEchap) done(mrCancel);
    // "&Fermer" is the cancel button outside selection mode; "&Sélection" is not.
    else if (!FOutils->SelectionLigne()) FOutils->BitBtnFermer->click();
    // Escape is consumed even when it does nothing, as in selection mode without FermerEchap.
    return true;
  }
  return false;
}

void TFormRevGrandLivre::KeyDown(QKeyEvent* Event) {
  if (Touche(Event)) {
    Event->accept();
    return;
  }
  TFicheBDD::KeyDown(Event);
}

bool TFormRevGrandLivre::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::KeyPress && Touche(static_cast<QKeyEvent*>(Event))) return true;
  return TFicheBDD::eventFilter(Objet, Event);
}

TFormRevGrandLivre& FormRevGrandLivre() {
  CreerFiches().CreerFiche(Fenetre());
  return *Fenetre();
}

void InstallerGrandLivreRevision() {
  TServicesGrandLivreRevision s;
  s.Afficher = [](const std::string& Compte, const TOptionsGrandLivreRevision& Options) -> int32_t {
    TFormRevGrandLivre& f = FormRevGrandLivre();
    // One ledger window at a time: the one shown stays on its account.
    if (f.isVisible()) return -1;
    // An account that cannot be loaded throws here, before its options are copied and the window
    // is shown.
    f.SetCptCode(Compte);
    f.SelectionLigne = Options.SelectionLigne;
    f.FermerEchap = Options.FermerEchap;
    f.TableauBord = Options.TableauBord;
    f.AccesZoneSaisie = Options.AccesZoneSaisie;
    f.Analytique = Options.Analytique;
    f.Echeancier = Options.Echeancier;
    f.LettrageDispo = Options.LettrageDispo;
    if (const QScreen* e = QApplication::primaryScreen()) f.move(e->availableGeometry().center() - f.rect().center());
    const int resultat = ExecuterModal(f);
    // LeCode still answers after the close: done resets the window's SelectionLigne, not the
    // frame's copy, which changes at the next showEvent.
    return Options.SelectionLigne && resultat == mrOk ? f.LeCode() : -1;
  };
  s.Ouvert = [] { return Fenetre() != nullptr && Fenetre()->isVisible(); };
  DefinirGrandLivreRevision(std::move(s));
}

}  // namespace kel
