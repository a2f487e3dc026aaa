// The AI accounting assistant's host (see U_FormAssistantIA.h).
#include "booklet/qt/U_FormAssistantIA.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QUuid>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <utility>

#include "booklet/qt/U_GenerationPlaquetteAssistant.h"
#include "dossier/LancementProgrammes.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELFichier.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_ErreurInattendue.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"
#include "ui/D_Theme.h"
#include "ui/TAttente.h"

namespace kel {

namespace fs = std::filesystem;

namespace {

// Held as a local static and returned by reference, so the TKELAssistant constructor can write the
// identifier through it. It reads as empty until then.
std::string& Identifiant() {
  static std::string id;
  return id;
}

// A QPointer goes back to null by itself when the window is destroyed, so the null tests in
// TKELAssistant hold however the window came to its end.
QPointer<TFormAssistantIA>& Fenetre() {
  static QPointer<TFormAssistantIA> f;
  return f;
}

const char* const Methode = "TFormAssistantIA.ChargerPlaquette()";

}  // namespace

std::string IdentifiantInstanceAssistant() { return Identifiant(); }
std::string DossierEchangeAssistantIA() { return "AssistantIACompta/" + Identifiant(); }

TFormAssistantIA::TFormAssistantIA(QWidget* Parent) : TFormAssistantIaWpf(Parent) {
  setWindowTitle("IA Comptable");
  Fenetre() = this;
  // Set on the application rather than on this window, so the filter sees key presses whichever
  // widget has the focus.
  qApp->installEventFilter(this);
}

TFormAssistantIA::~TFormAssistantIA() {
  qApp->removeEventFilter(this);
  // Cleared only while it still designates this object: if a second window had registered itself
  // since, destroying the first must not lose it.
  if (Fenetre() == this) Fenetre() = nullptr;
}

TFormAssistantIA* TFormAssistantIA::Instance() { return Fenetre(); }

void TFormAssistantIA::SignalerErreur(const std::string& Message) { TErreurInattendue::EnvoyerInformation(Message); }

std::string TFormAssistantIA::TexteParametres() {
  // Without the collaborator's row the connection argument stays, empty.
  std::string connexion = ParametreConnexionLancement(IdentifiantDossierGED());
  if (connexion.empty()) connexion = "-CONNEXION=";
  return "--app=Comptabilite --type_assistant=\"IA\" --code_collaborateur=" + CodeCollaborateur() + " " + connexion +
         " --sombre=" + (TEtatTheme::EstThemeSombre() ? "1" : "0") +
         " --activer_logs=" + (KELLog::EstActive() ? "1" : "0") +
         " --parenthwnd=" + std::to_string(static_cast<uint64_t>(PanelAssistantIA->winId()));
}

std::string TFormAssistantIA::ParametresLancement() {
  try {
    std::unique_ptr<TKELUtils> utils = CreerDialogueQuibClient<TKELUtils>(true);
    if (!utils) return std::string();
    const std::string chiffre = utils->CrypterChaine(TexteParametres());
    return chiffre.empty() ? std::string() : "--Param=" + chiffre;
  } catch (const std::exception& e) {
    KELLog::Ecrire("TFormAssistantIA.ParametresLancement()", e.what());
    return std::string();
  }
}

std::vector<std::string> TFormAssistantIA::ObtenirParametres() {
  const std::string parametres = ParametresLancement();
  // An empty list, not a list holding one empty string, which would still count as an argument.
  if (parametres.empty()) return {};
  return {parametres};
}

// The files are copied before the message names their folder. Montrer calls the two steps
// separately because the window is attached between them.
void TFormAssistantIA::EnvoyerDonnees() {
  ChargerPlaquette();
  EnvoyerPlaquetteAssistant();
}

void TFormAssistantIA::ChargerPlaquette() {
  KELLog::Ecrire(Methode, "Début ChargerPlaquette.");
  KELLog::Ecrire(Methode, "Nettoyage du dossier temporaire.");
  const fs::path temp = KELChemin::GetCheminTempUtilisateur();
  std::error_code ec;
  // If the folder does not exist yet, the error code makes this an end iterator and the loop does
  // nothing. Each removal has its own error code, so one entry that cannot be deleted does not
  // keep the others.
  for (const auto& entree : fs::directory_iterator(temp / "AssistantIACompta", ec)) {
    if (entree.path().filename() == Identifiant()) continue;
    std::error_code ignore;
    fs::remove_all(entree.path(), ignore);
  }
  KELLog::Ecrire(Methode, "Génération plaquette.");
  const std::string plaquette = (temp / "PlaquetteIA.txt").string(), notes = (temp / "NotesIA.txt").string();
  try {
    TGenerationPlaquetteIA generation(plaquette, tfTXT, notes);
    generation.GenererPlaquetteIA();
    // The paths are recorded only once generation has succeeded. After a first failure they are
    // still empty, and closeEvent has nothing to delete.
    FCheminPlaquettePDF = plaquette;
    FCheminPlaquetteNotes = notes;
    CopierPlaquettePourAssistant();
    KELLog::Ecrire(Methode, "Fin ChargerPlaquette.");
  } catch (const std::exception& e) {
    KELLog::Ecrire(Methode, std::string("Erreur ChargerPlaquette. ") + e.what());
    std::error_code ignore;
    fs::remove(plaquette, ignore);
    fs::remove(notes, ignore);
  }
}

void TFormAssistantIA::CopierPlaquettePourAssistant() {
  std::error_code ec;
  std::vector<fs::path> fichiers;
  for (const std::string& f : {FCheminPlaquettePDF, FCheminPlaquetteNotes})
    if (!f.empty() && fs::exists(f, ec)) fichiers.emplace_back(f);
  // With nothing to copy, the exchange folder is not even created.
  if (fichiers.empty()) return;
  const fs::path dossier = fs::path(KELChemin::GetCheminTempUtilisateur()) / DossierEchangeAssistantIA();
  fs::create_directories(dossier, ec);
  // Names are kept: "PlaquetteIA.txt" in the temporary folder becomes
  // "AssistantIACompta/{...}/PlaquetteIA.txt". Overwriting is needed because the instance keeps
  // one folder, so a second summary finds the first one's copy there.
  for (const fs::path& f : fichiers) fs::copy_file(f, dossier / f.filename(), fs::copy_options::overwrite_existing, ec);
}

void TFormAssistantIA::EnvoyerPlaquetteAssistant() {
  if (Identifiant().empty()) return;
  // Keyword and relative path are joined without a separator:
  // "uiddossierplaquetteAssistantIACompta/{...}".
  EnvoyerMessageWPF(AssistantProcessusHandle(), "uiddossierplaquette" + DossierEchangeAssistantIA());
  AfficherInformation();
}

bool TFormAssistantIA::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Evenement->type() == QEvent::KeyPress) {
    const auto* touche = static_cast<QKeyEvent*>(Evenement);
    // The modifier is tested as a bit, so Ctrl+Shift+F2 works too. Nothing here hides the button
    // again.
    if (touche->key() == Qt::Key_F2 && (touche->modifiers() & Qt::ControlModifier)) BtnApprendre->setVisible(true);
  }
  return TFormAssistantIaWpf::eventFilter(Objet, Evenement);
}

void TFormAssistantIA::closeEvent(QCloseEvent* Event) {
  TFormAssistantIaWpf::closeEvent(Event);
  std::error_code ec;
  // Only the two source files go. The copies in the exchange folder stay until another instance
  // makes its summary.
  for (const std::string& f : {FCheminPlaquettePDF, FCheminPlaquetteNotes})
    if (!f.empty()) fs::remove(f, ec);
}

TKELAssistant::TKELAssistant(TTypeAssistant TypeAssistant) : FTypeAssistant(TypeAssistant) {
  // Later objects find the identifier already set and keep it, so the exchange folder does not
  // change during the process.
  if (Identifiant().empty()) Identifiant() = QUuid::createUuid().toString(QUuid::WithBraces).toStdString();
}

namespace {

// The assistant's window is there and its process still runs.
bool AssistantVivant(TFormAssistantIA& F) { return F.AssistantProcessusHandle() != 0 && F.AssistantPid() != 0; }

}  // namespace

void TKELAssistant::AfficherAssistant() {
  KELLog::Ecrire("TKELAssistant.AfficherAssistant()", "Début chargement de l'assistant.");
  if (FTypeAssistant != taIA) return;
  // The pointer need not be kept: the constructor registers the window in Fenetre(), where the
  // lines below find it.
  if (!Fenetre()) new TFormAssistantIA;
  // A running assistant is only brought forward: no wait window for that.
  if (AssistantVivant(*Fenetre())) {
    Montrer();
    return;
  }
  TAttente attente("AttenteAssistant");
  attente.SetTitre("Assistant de KEL Groupe");
  attente.SetTexte("Ouverture de l'assistant...");
  attente.SurTraitement = [this](TAttente*) { Montrer(); };
  // The steps reach the wait window only while it is open, whatever way the opening ends.
  struct Remise {
    // A reference to the member, so the destructor resets FAttente itself, even when an exception
    // leaves Executer. Declared after the wait window, this object is destroyed before it, and
    // FAttente does not outlive what it points to.
    TAttente*& Attente;
    ~Remise() { Attente = nullptr; }
  } remise{FAttente};
  FAttente = &attente;
  attente.Executer();
}

void TKELAssistant::Etape(const std::string& Texte) {
  if (FAttente) FAttente->SetTexte(Texte);
}

void TKELAssistant::Montrer() {
  if (FTypeAssistant != taIA || !Fenetre()) return;
  TFormAssistantIA& f = *Fenetre();
  if (AssistantVivant(f)) {
    if (f.isVisible()) {
      f.raise();
      f.activateWindow();
    } else {
      f.AfficherFenetre(true);
    }
    return;
  }
  // The window is still up although its assistant is gone: it is hidden before a new process is
  // launched.
  if (f.isVisible()) f.AfficherFenetre(false);
  // The same window object can serve several openings. An error flag left from the previous one
  // would make the test at the end close the new assistant.
  f.EstFermetureForcee = false;
  f.EstEnErreur = false;
  Etape("Lancement de l'IA Comptable...");
  if (!f.LancerProcessusAssistant()) {
    KelMessageDlg::Afficher("Impossible d'ouvrir l'IA Comptable. Veuillez réessayer ultérieurement.", mtWarning,
                            mbOKSeul);
    return;
  }
  Etape("Analyse des données du dossier...");
  f.ChargerPlaquette();
  Etape("Ouverture de l'IA Comptable...");
  f.AttacherFenetreWPF();
  KELLog::Ecrire("TFormAssistantIA.DoShow()", "Envoie de la plaquette à l'Assistant.");
  f.EnvoyerPlaquetteAssistant();
  f.AfficherFenetre(true);
  // The process may have stopped or reported an error during the steps above. The flag is raised
  // before close(), because Qt delivers the close event within that call.
  if (f.EstEnErreur || f.AssistantPid() == 0) {
    f.TerminerJob();
    f.EstFermetureForcee = true;
    f.close();
  }
}

void TKELAssistant::FermerAssistant(TTypeAssistant TypeAssistant) {
  if (TypeAssistant != taIA || !Fenetre()) return;
  TFormAssistantIA& f = *Fenetre();
  f.TerminerJob();
  f.EstFermetureForcee = true;
  f.close();
}

void InstallerFermetureAssistantIA() {
  TServicesOuverture services = ServicesOuvertureEnCours();
  // Only this entry of the current set of services is replaced; the others are put back as they
  // were. The lambda captures nothing, so it does not depend on any TKELAssistant still existing.
  services.FermerAssistantIA = [] { TKELAssistant::FermerAssistant(taIA); };
  DefinirServicesOuverture(std::move(services));
}

}  // namespace kel
