// The multi-window ledger (see F_RevGLMultiFenetrage.h).
#include "revision/controls/qt/F_RevGLMultiFenetrage.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <set>

#include "accounting/Analytique.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/GrandLivreRevision.h"

namespace kel {

namespace {

// Runs a set of independent ledger windows and the manager that reuses, numbers, refreshes and
// frees them. A request passes through the wait form to OuvrirFenetre, which sets the account,
// copies the view settings and only then shows the window; showEvent reads two AVANCEMENT flags
// and opens the tables. Closing ends in done, which writes changed flags back, closes the tables
// and schedules the deletion. The manager holds weak pointers, null once a window is deleted, and
// the KelFermee property marks a window closed but not yet deleted.
constexpr int32_t NombreMaxFenetres = 50;

// A null column reads as false, so an AVANCEMENT row with an unfilled flag counts as unticked.
bool Booleen(TKELQuery& Q, const char* Champ) {
  TField& f = Q.FieldByName(Champ);
  return !f.IsNull() && f.AsBoolean();
}

}  // namespace

// ---- TFormRevGLMultiFenetrage ------------------------------------------------------------------------------

TFormRevGLMultiFenetrage::TFormRevGLMultiFenetrage(QWidget* Parent) : TFicheBDD(Parent) {
  setWindowTitle("Visualisation grand-livre");
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  // A child of this window: Qt deletes it with its parent, so the raw pointer needs no delete in
  // the destructor.
  FOutils = new TFrameOutilsRevGrandLivre(this);
  v->addWidget(FOutils);
  FOutils->SetRevision(true);
  FOutils->SetModeMultiFenetrage(true);
  FOutils->SetVisuEcr(AutoriserFonction("CPCC"));
  FOutils->SetAnalytique(GestionAnalytiqueActive());
  FOutils->SetEcheancier(GestionEcheancesActive());
  FOutils->SetLettrageDispo(true);
  FOutils->SetAffCocheAvance(true);
  // A close asked for by the frame takes the same road as Escape, reject, so the settings are
  // written and the window freed in one place, done.
  FOutils->SurFermetureMultiFenetrage = [this](TFrameOutilsRevGrandLivre&) { reject(); };
  resize(800, 600);
  HebergerOutilsGrandLivre(*this, *FOutils);
  // Refused while the frame works: the modal window of that work, when there is one, comes to the front so
  // that the user sees what holds the ledger open (the revision window excepted).
  OnCloseQuery = [refus = std::move(OnCloseQuery)](TKELFormAbstraite& Sender, bool& CanClose) {
    // The handler already in place, moved into this lambda, still decides; the rest acts only on a
    // refusal and leaves CanClose as it is. That handler must therefore be set before this
    // assignment, and one assigned later would replace both.
    refus(Sender, CanClose);
    if (CanClose) return;
    const QWidgetList fenetres = QApplication::topLevelWidgets();
    for (auto i = fenetres.rbegin(); i != fenetres.rend(); ++i) {
      QWidget* w = *i;
      if (w == &Sender || !w->isVisible() || !w->isModal() || !w->isEnabled()) continue;
      // The search stops at the first enabled modal window found even when it is FormBalance; in
      // that case no window is raised.
      if (w->objectName() != "FormBalance") {
        w->raise();
        w->activateWindow();
      }
      break;
    }
  };
  ApresCreation();
}

TFormRevGLMultiFenetrage::~TFormRevGLMultiFenetrage() = default;

// Runs at each show, so the flags are read afresh from the base. The opening values are kept
// because done compares against them, and the frame receives both flags before its tables are
// opened.
void TFormRevGLMultiFenetrage::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  FermetureEnCours = false;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT AVA_LETTRAGE, AVA_ARRETER_DATE_REV FROM AVANCEMENT");
  // Eof is tested before the field is read: an empty AVANCEMENT table gives false for both flags.
  ValeurOuvertureLettrage = !q->Eof() && Booleen(*q, "AVA_LETTRAGE");
  ValeurOuvertureArreterDateRev = !q->Eof() && Booleen(*q, "AVA_ARRETER_DATE_REV");
  FOutils->SetArreterDateRev(ValeurOuvertureArreterDateRev);
  FOutils->SetLettrage(ValeurOuvertureLettrage);
  FOutils->OuvrirTables();
  ExecuterActionFenetre([this] { FOutils->SimulerDataSourceBALANCEDataChange(); });
  FOutils->SetCocherAvance(false);
  FOutils->DBGridLIGNE_ECRITURE->setFocus();
}

// The inherited done comes first because it may leave the window open. Only when the window is
// really hidden are the flags written, the tables closed and the deletion scheduled, in that
// order, since ValiderFiche and the flags still need the open frame.
void TFormRevGLMultiFenetrage::done(int Resultat) {
  TFicheBDD::done(Resultat);
  // Still visible means the close did not happen, so nothing is written or freed. FermetureEnCours
  // keeps a second call, before the deferred deletion, from doing the work twice.
  if (isVisible() || FermetureEnCours) return;
  FermetureEnCours = true;
  FOutils->ValiderFiche();
  const bool arreter = FOutils->ArreterDateRev(), lettrage = FOutils->Lettrage();
  // Compared with the values at opening, not with the base. If windows A and B both open with
  // lettrage false, and B closes with true, A closed untouched finds false equal to false and
  // leaves B's value alone.
  if (arreter != ValeurOuvertureArreterDateRev || lettrage != ValeurOuvertureLettrage) {
    const KELValSQL& v = KELValSQLJet::Instance();
    try {
      // An UPDATE on an empty table would change no row and lose the setting without an error,
      // hence the INSERT when the count is 0. The UPDATE has no WHERE: AVANCEMENT is treated as a
      // one-row table.
      if (KELBdd::CompterNbEnregTable("DB_D_COMPTA", "AVANCEMENT") > 0)
        KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE AVANCEMENT SET AVA_LETTRAGE=%s, AVA_ARRETER_DATE_REV=%s",
                                                  v.Booleen(lettrage), v.Booleen(arreter)));
      else
        KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO AVANCEMENT (AVA_LETTRAGE, AVA_ARRETER_DATE_REV) VALUES (%s, %s)",
                                                  v.Booleen(lettrage), v.Booleen(arreter)));
    } catch (const std::exception& e) {
      // A failed write is shown but does not hold the window: the tables are still closed and the
      // deletion still scheduled.
      KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
    }
  }
  FOutils->FermerTables();
  // Deferred because done can be running inside one of the window's own event handlers, such as
  // the Escape key; an immediate delete would destroy the object under that code.
  deleteLater();
}

bool TFormRevGLMultiFenetrage::event(QEvent* Event) {
  // The first activation only clears the flag, as showEvent handles the opening. Later ones
  // refresh the notes text, except once closing has begun: done closes the tables, and an
  // activation may still arrive before the deletion.
  if (Event->type() == QEvent::WindowActivate) {
    if (PremierAffichage) PremierAffichage = false;
    else if (!FermetureEnCours) ExecuterActionFenetre([this] { FOutils->MAJStaticTextNotes(); });
  }
  return TFicheBDD::event(Event);
}

bool TFormRevGLMultiFenetrage::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Event);
    // The modifiers must be exactly Ctrl, so Ctrl+Shift+A goes on to the inherited filter.
    // Returning true keeps the key from also reaching the watched widget.
    if (k->key() == Qt::Key_A && k->modifiers() == Qt::ControlModifier) {
      FOutils->ToutSelectionnerGrille();
      return true;
    }
    if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier) {
      reject();
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// ---- TRevGLMultiFenetrage ----------------------------------------------------------------------------------

TRevGLMultiFenetrage::~TRevGLMultiFenetrage() = default;

// A property never set reads as false, so a window created but not yet shown counts as alive. One
// that is hidden and marked KelFermee is left out although its pointer is not null yet.
std::vector<TFormRevGLMultiFenetrage*> TRevGLMultiFenetrage::Fenetres() const {
  std::vector<TFormRevGLMultiFenetrage*> f;
  for (const auto& p : FFenetres)
    // A closed window is on its way out: its number is free already.
    if (!p.isNull() && (p->isVisible() || !p->property("KelFermee").toBool())) f.push_back(p.data());
  return f;
}

// These values last until the next call: a window opened from an entry form, which does not come
// through here, gets the latest ones. The creance list is held by pointer, so it must outlive its
// use by the manager and the windows.
void TRevGLMultiFenetrage::DefinirParametres(const TParametresMultiFenetrageGL& P) {
  DateBal = P.DateBalance;
  IdxExNote = P.IndexExNote;
  CompFinExAnt = P.ComparerFinExAnt;
  CochAvance = P.CocherAvance;
  LstCptCreanceGL = P.LstCptCreance;
}

void TRevGLMultiFenetrage::AfficherGLMultiFenetrage(const std::string& NumCompte, bool AutoriserDoublonCpt) {
  AttenteOuvertureGL.SetTexte(Format("Ouverture du grand-livre compte \"%s\"", NumCompte));
  // The handler stays stored in AttenteOuvertureGL after this method returns, so it holds its own
  // copy of the account number rather than a reference.
  AttenteOuvertureGL.SurTraitement = [this, NumCompte, AutoriserDoublonCpt](TAttente*) {
    OuvrirFenetre(NumCompte, AutoriserDoublonCpt);
  };
  AttenteOuvertureGL.Executer();
}

void TRevGLMultiFenetrage::OuvrirFenetre(const std::string& NumCompte, bool AutoriserDoublonCpt) {
  // Drops the pointers Qt has set to null, so the list does not grow with each window opened and
  // closed.
  FFenetres.erase(std::remove_if(FFenetres.begin(), FFenetres.end(), [](const auto& p) { return p.isNull(); }), FFenetres.end());
  TFormRevGLMultiFenetrage* fenetre = nullptr;
  std::set<int32_t> numeros;
  for (TFormRevGLMultiFenetrage* f : Fenetres()) {
    numeros.insert(f->Indice);
    if (!AutoriserDoublonCpt && f->NumeroCompte() == NumCompte) {
      fenetre = f;
      // Leaves numeros incomplete, which does no harm: the numbers matter only when no window was
      // found and the loop ran to its end.
      break;
    }
  }
  if (fenetre == nullptr) {
    // The lowest free number is taken: with 1, 2 and 4 in use the loop stops at 3. With all 50 in
    // use it stops at 51, which triggers the warning.
    int32_t numero = 1;
    while (numero <= NombreMaxFenetres && numeros.count(numero)) ++numero;
    if (numero > NombreMaxFenetres) {
      KelMessageDlg::Afficher("Il y a trop de fenêtres \"Visualisation grand-livre\" ouvertes.\r\n\r\nImpossible d'en ouvrir une autre !",
                              mtWarning, mbOKSeul);
      return;
    }
    auto nouvelle = std::make_unique<TFormRevGLMultiFenetrage>();
    nouvelle->setObjectName(QString::fromStdString(Format("FormRevGLMultiFenetrage_%d", numero)));
    nouvelle->Indice = numero;
    nouvelle->setWindowTitle("Visualisation grand-livre");
    nouvelle->FrameOutilsGrandLivreMF()->SurRafraichirAutreFenetres = [this](TFrameOutilsRevGrandLivre&) { Notifier(); };
    // An account the frame refuses frees the window with its number; the frame's error goes on to the wait window.
    nouvelle->FrameOutilsGrandLivreMF()->SetCptCode(NumCompte);
    // Ownership leaves the unique_ptr only after the account was accepted. From here the window
    // frees itself through done, or LiberationModeGLMultiFenetrage deletes it.
    fenetre = nouvelle.release();
    fenetre->setAttribute(Qt::WA_DeleteOnClose, false);
    FFenetres.emplace_back(fenetre);
    // The signal comes while the inherited done runs, so the number is free before the deletion.
    // The window is also the connection's context, which ends the connection with it.
    QObject::connect(fenetre, &QDialog::finished, fenetre, [fenetre](int) {
      if (!fenetre->isVisible()) fenetre->setProperty("KelFermee", true);
    });
  }
  // A window already on screen keeps its own settings and is only brought forward. A new one must
  // receive them before show, because showEvent opens the tables.
  if (!fenetre->isVisible()) {
    TFrameOutilsRevGrandLivre* o = fenetre->FrameOutilsGrandLivreMF();
    o->SetDateBalance(DateBal);
    o->IndexExNote = IdxExNote;
    o->ComparerFinExAnt = CompFinExAnt;
    o->SetCocherAvance(CochAvance);
    o->LstCptCreance = LstCptCreanceGL;
    fenetre->setProperty("KelFermee", false);
  }
  fenetre->show();
  fenetre->raise();
  fenetre->activateWindow();
}

void TRevGLMultiFenetrage::LiberationModeGLMultiFenetrage() {
  // The list is emptied first, so code reached while the windows close sees no window through
  // Fenetres. clear follows because a moved-from vector has no guaranteed content.
  std::vector<QPointer<TFormRevGLMultiFenetrage>> fenetres = std::move(FFenetres);
  FFenetres.clear();
  for (auto i = fenetres.rbegin(); i != fenetres.rend(); ++i) {
    if (i->isNull()) continue;
    TFormRevGLMultiFenetrage* f = i->data();
    // reject goes through done and so saves the flags; the delete then frees the window at once
    // instead of waiting for the event loop, and Qt drops the pending deferred deletion.
    if (f->isVisible()) f->reject();
    delete f;
  }
}

void TRevGLMultiFenetrage::AjouterEvntRafraichir(const std::string& Code, TEvntRafraichir Evnt) {
  // A known code has its callback replaced in place, so the subscriber keeps its rank in the
  // calling order.
  for (auto& [code, evnt] : ListEvntRafraichir)
    if (code == Code) {
      evnt = std::move(Evnt);
      return;
    }
  ListEvntRafraichir.emplace_back(Code, std::move(Evnt));
}

void TRevGLMultiFenetrage::RetirerEvntRafraichir(const std::string& Code) {
  ListEvntRafraichir.erase(std::remove_if(ListEvntRafraichir.begin(), ListEvntRafraichir.end(),
                                          [&](const auto& e) { return e.first == Code; }),
                           ListEvntRafraichir.end());
}

void TRevGLMultiFenetrage::Notifier() {
  // Works on a copy, since a callback may subscribe or unsubscribe and would otherwise invalidate
  // the loop. A subscriber removed during a round is still called in that round.
  const auto abonnes = ListEvntRafraichir;
  for (const auto& [code, evnt] : abonnes)
    if (evnt) evnt(*this);
}

// Only the window's account is trimmed here; the codes in ListeCompte must arrive trimmed or they
// will not match.
void TRevGLMultiFenetrage::RafraichirModeGL(const TStringList& ListeCompte) {
  const std::vector<TFormRevGLMultiFenetrage*> fenetres = Fenetres();
  for (auto i = fenetres.rbegin(); i != fenetres.rend(); ++i)
    if ((*i)->isVisible() &&
        std::find(ListeCompte.begin(), ListeCompte.end(), Trim((*i)->NumeroCompte())) != ListeCompte.end())
      (*i)->RafAffichage();
}

void TRevGLMultiFenetrage::RafraichirModeGLLettrables() {
  const std::vector<TFormRevGLMultiFenetrage*> fenetres = Fenetres();
  for (auto i = fenetres.rbegin(); i != fenetres.rend(); ++i) {
    if (!(*i)->isVisible()) continue;
    // The chart is read at each call, so a change of CPT_LETTRABLE since the window opened is
    // taken into account. An account missing from COMPTE is skipped.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT CPT_LETTRABLE FROM COMPTE WHERE CPT_CODE = " + KELValSQLJet::Instance().Texte((*i)->NumeroCompte()));
    if (!q->Eof() && q->FieldByName("CPT_LETTRABLE").AsString() == "O") (*i)->RafAffichage();
  }
}

TRevGLMultiFenetrage& RevGLMultiFenetrage() {
  static std::shared_ptr<TRevGLMultiFenetrage> gestionnaire = std::make_shared<TRevGLMultiFenetrage>();
  return *gestionnaire;
}

bool FenetreRevisionAffichee() {
  const QWidgetList fenetres = QApplication::topLevelWidgets();
  return std::any_of(fenetres.begin(), fenetres.end(),
                     [](QWidget* w) { return w->objectName() == "FormBalance" && w->isVisible(); });
}

void InstallerMultiFenetrageGL() {
  // The program-wide manager, shared with the frame's record without being freed through it.
  DefinirGestionnaireMultiFenetrageGL(std::shared_ptr<IGestionnaireMultiFenetrageGL>(&RevGLMultiFenetrage(), [](auto*) {}));
  // Starts from the record in force and replaces four entries, so the others set before are kept.
  // Nothing takes effect until the record is handed back at the end.
  TServicesGrandLivreRevision grandLivre = ServicesGrandLivreRevision();
  grandLivre.AfficherMultiFenetrage = [](const std::string& Compte) {
    // Returning false tells the caller that no ledger window was handled here.
    if (!FenetreRevisionAffichee()) return false;
    RevGLMultiFenetrage().AfficherGLMultiFenetrage(Compte, false);
    return true;
  };
  grandLivre.RafraichirMultiFenetrage = [](const std::vector<std::string>& Comptes) {
    if (!FenetreRevisionAffichee()) return;
    TStringList liste;
    // Trimmed because RafraichirModeGL compares the codes exactly.
    for (const std::string& c : Comptes) liste.push_back(Trim(c));
    RevGLMultiFenetrage().RafraichirModeGL(liste);
  };
  grandLivre.AbonnerMultiFenetrage = [](const std::string& Code, std::function<void()> Rafraichir) {
    if (!FenetreRevisionAffichee()) return false;
    RevGLMultiFenetrage().AjouterEvntRafraichir(Code, [Rafraichir = std::move(Rafraichir)](TRevGLMultiFenetrage&) { Rafraichir(); });
    return true;
  };
  // No test on the revision window, unlike the subscription: a form closed after that window must
  // still be able to withdraw its callback.
  grandLivre.DesabonnerMultiFenetrage = [](const std::string& Code) { RevGLMultiFenetrage().RetirerEvntRafraichir(Code); };
  DefinirGrandLivreRevision(std::move(grandLivre));
}

}  // namespace kel
