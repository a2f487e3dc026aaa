/*
 * Starts the assistant program, lets it connect back over a local socket, places its window in the
 * middle panel and exchanges one-line texts with it. LancerProcessusAssistant must succeed before
 * AttacherFenetreWPF, which polls LireConnexion until the greeting gives a window id. That id,
 * FAssistantProcessusHandle, then acts as the switch for the rest: while it is 0,
 * EnvoyerMessageWPF refuses to send and resizing does nothing. Incoming bytes gather in FTampon,
 * shared by the greeting and the acknowledgements. TerminerJob undoes a launch and can be called
 * at any stage.
 */
#include "ui/qt/assistant/AssistantIA.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>
#include <QWindow>

#include <csignal>
#include <filesystem>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELSysteme.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"
#include "ui/TAttente.h"
#include "ui/qt/XPBoutonsQt.h"

namespace kel {

namespace {

// With steps of PasAttenteFenetreMs this makes 20000 / 100 = 200 looks before the attachment gives
// up.
constexpr int DelaiFenetreAssistantMs = 20000;
constexpr int PasAttenteFenetreMs = 100;
constexpr int DelaiAccuseReceptionMs = 5000;

// Shared by the whole process, not held per window. An empty path or function selects the built-in
// behaviour: the configured folder, usleep, the file dialog.
struct ReglagesAssistant {
  std::string repertoireProgrammes;
  std::function<void(int)> attente;
  std::function<std::vector<std::string>()> choixFichiers;
};

ReglagesAssistant& Reglages() {
  static ReglagesAssistant r;
  return r;
}

// Blocks the calling thread without running the event loop, which is why LireConnexion uses the
// waitFor calls of the sockets instead of signals.
void AttendreFenetreAssistant(int ms) {
  if (Reglages().attente) Reglages().attente(ms);
  else usleep(static_cast<useconds_t>(ms) * 1000);
}

// The process id at the other end of a local socket, 0 when unknown.
pid_t PairSocket(QLocalSocket& socket) {
  // The kernel fills in these credentials for a Unix socket, so the peer cannot choose the process
  // id reported here.
  struct ucred pair {};
  socklen_t taille = sizeof pair;
  if (::getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &pair, &taille) != 0) return 0;
  return pair.pid;
}

}  // namespace

// ---- TFormBaseAssistant -----------------------------------------------------------------------------------

TFormBaseAssistant::TFormBaseAssistant(QWidget* Parent) : TFicheBDD(Parent) {}

// The derived part is already destroyed at this point, so TerminerJob may use only members of this
// class and must not call SignalerErreur.
TFormBaseAssistant::~TFormBaseAssistant() { TerminerJob(); }

int64_t TFormBaseAssistant::AssistantPid() const {
  return FProcessus && FProcessus->state() != QProcess::NotRunning ? FProcessus->processId() : 0;
}

void TFormBaseAssistant::TerminerJob() {
  // Each pointer is reset once released, so a second call finds nothing to do. deleteLater leaves
  // the objects valid for Qt events still being delivered.
  if (FConnexion) {
    FConnexion->abort();
    FConnexion->deleteLater();
    FConnexion = nullptr;
  }
  if (FServeur) {
    FServeur->close();
    FServeur->deleteLater();
    FServeur = nullptr;
  }
  // A negative id addresses a whole process group: job 4000 becomes kill(-4000), which also
  // reaches the assistant's own children that stayed in the group. The test for a positive value
  // matters, since kill(0) would strike this program's own group.
  if (FAssistantHJob > 0) ::kill(static_cast<pid_t>(-FAssistantHJob), SIGKILL);
  if (FProcessus) {
    // Collects the killed child, for 2 seconds at most, so that it does not linger as a zombie.
    FProcessus->waitForFinished(2000);
    FProcessus->deleteLater();
    FProcessus = nullptr;
  }
  FAssistantHJob = 0;
  FAssistantProcessusHandle = 0;
}

// ---- TFormAssistantIaWpf ----------------------------------------------------------------------------------

TFormAssistantIaWpf::TFormAssistantIaWpf(QWidget* Parent) : TFormBaseAssistant(Parent) {
  setObjectName("FormAssistantIaWpf");
  setWindowTitle("IA");
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  setSizeGripEnabled(true);
  resize(975, 546);
  // The minimum height exceeds the 546 just set, so the window grows to 975 by 600 until saved
  // coordinates are applied.
  setMinimumSize(500, 600);
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");

  auto* disposition = new QVBoxLayout(this);
  disposition->setContentsMargins(0, 0, 0, 0);
  disposition->setSpacing(0);

  PanelHaut = new QWidget(this);
  PanelHaut->setObjectName("PanelHaut");
  PanelHaut->setFixedHeight(41);
  auto* haut = new QHBoxLayout(PanelHaut);
  haut->setContentsMargins(6, 4, 6, 4);
  BtnNouvelleConversation = new TXPBitBtn(QString(), PanelHaut);
  BtnNouvelleConversation->setObjectName("BtnNouvelleConversation");
  BtnNouvelleConversation->setCursor(Qt::PointingHandCursor);
  BtnNouvelleConversation->setToolTip("Nouvelle conversation avec les données réactualisées");
  BtnNouvelleConversation->setFixedSize(33, 33);
  BtnApprendre = new QPushButton("Apprendre", PanelHaut);
  BtnApprendre->setObjectName("BtnApprendre");
  BtnApprendre->setVisible(false);
  haut->addWidget(BtnNouvelleConversation);
  haut->addWidget(BtnApprendre);
  haut->addStretch();
  disposition->addWidget(PanelHaut);

  PanelAssistantIA = new QWidget(this);
  PanelAssistantIA->setObjectName("PanelAssistantIA");
  auto* centre = new QVBoxLayout(PanelAssistantIA);
  centre->setContentsMargins(0, 0, 0, 0);
  // The stretch of 1 gives this panel all the height left by the two fixed ones: 600 - 41 - 50 =
  // 509 at the minimum height.
  disposition->addWidget(PanelAssistantIA, 1);

  PanelBas = new QWidget(this);
  PanelBas->setObjectName("PanelBas");
  PanelBas->setFixedHeight(50);
  auto* bas = new QHBoxLayout(PanelBas);
  LabelInformation = new QLabel(PanelBas);
  LabelInformation->setObjectName("LabelInformation");
  LabelInformation->setAlignment(Qt::AlignCenter);
  bas->addWidget(LabelInformation);
  disposition->addWidget(PanelBas);

  connect(BtnNouvelleConversation, &QPushButton::clicked, this, [this] { NouvelleConversation(); });
  connect(BtnApprendre, &QPushButton::clicked, this, [this] { Apprendre(); });
  ApresCreation();
}

void TFormAssistantIaWpf::DefinirRepertoireProgrammes(const std::string& Repertoire) { Reglages().repertoireProgrammes = Repertoire; }
std::string TFormAssistantIaWpf::RepertoireProgrammes() { return Reglages().repertoireProgrammes; }
void TFormAssistantIaWpf::DefinirAttenteFenetre(std::function<void(int)> Attente) { Reglages().attente = std::move(Attente); }
void TFormAssistantIaWpf::DefinirChoixFichiers(std::function<std::vector<std::string>()> Choix) {
  Reglages().choixFichiers = std::move(Choix);
}

void TFormAssistantIaWpf::AfficherInformation() {
  LabelInformation->setText(QString::fromStdString(
      "L’IA du logiciel a synthétisé les informations du dossier à " +
      QTime::currentTime().toString("hh'h'mm").toStdString() +
      ".\nUtilisez le bouton 'Nouvelle conversation' pour que l'IA réanalyse les données plus récentes."));
}

// The first non-empty folder wins, and trailing slashes are dropped except for a lone root:
// "/opt/kel/" leads to "/opt/kel/KELAssistant/KELAssistant.UI.exe".
std::string TFormAssistantIaWpf::ObtenirCheminProgramme() {
  std::string dossier = Reglages().repertoireProgrammes;
  // The programs folder of the configuration read at start-up, when nothing else was given.
  if (dossier.empty()) dossier = ParametrageCommun().RepProgramme;
  if (dossier.empty()) {
    const std::string executable = KELSysteme::ObtenirCheminExecutable();
    dossier = executable.substr(0, executable.find_last_of('/'));
  }
  while (dossier.size() > 1 && dossier.back() == '/') dossier.pop_back();
  return KELFichier::TrouverSansCasse(dossier + "/KELAssistant/KELAssistant.UI.exe");
}

bool TFormAssistantIaWpf::LancerProcessusAssistant() {
  const std::string programme = ObtenirCheminProgramme();
  std::vector<std::string> parametres = ObtenirParametres();
  // A window owns one assistant at a time, so a relaunch ends the previous one first, even if the
  // new start then fails.
  TerminerJob();
  KELLog::Ecrire("TFormAssistantIA : Lancement du processus.");

  bool demarre = false;
  const QFileInfo infos(QString::fromStdString(programme));
  if (infos.isFile() && infos.isExecutable()) {
    // The socket's name is a fresh one each time: the user's folder keeps others out, the peer check the
    // other programs of the same user.
    const std::string dossier = KELChemin::GetCheminTempUtilisateur();
    FServeur = new QLocalServer(this);
    FServeur->setSocketOptions(QLocalServer::UserAccessOption);
    const QString nomSocket = QString::fromStdString(dossier + "/assistant-" + std::to_string(getpid()) + "-" +
                                                     std::to_string(reinterpret_cast<uintptr_t>(this)));
    // The name is built from the process id and this window's address, so launching again from the
    // same window yields the same name. A socket file left under it would make listen fail.
    QLocalServer::removeServer(nomSocket);
    // Listening comes before the start of the process, so the assistant finds the socket ready
    // however early it connects.
    if (FServeur->listen(nomSocket)) {
      QStringList arguments;
      // Each entry reaches the program as one argument, blanks included, because no shell splits
      // it.
      for (const std::string& p : parametres) arguments << QString::fromStdString(p);
      arguments << "--socket=" + FServeur->fullServerName();
      FProcessus = new QProcess(this);
      FProcessus->setProgram(infos.absoluteFilePath());
      FProcessus->setArguments(arguments);
      FProcessus->setStandardInputFile(QProcess::nullDevice());
      // Runs in the child between fork and exec, where only async-signal-safe calls are allowed:
      // no allocation, no logging. Linux ties the death signal to the thread that forked, so a
      // launch from a short-lived worker thread would kill the assistant when that thread ends.
      FProcessus->setChildProcessModifier([] {
        // The job: a group of its own, which ends with this program.
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      });
      FProcessus->start();
      demarre = FProcessus->waitForStarted(5000);
      // setpgid(0, 0) made the child the leader of its group, so its process id is also the group
      // id that TerminerJob needs.
      if (demarre) FAssistantHJob = FProcessus->processId();
    }
  }
  // A missing program, a socket that cannot listen and a process not started within 5 seconds all
  // end here, and the cleanup removes whatever part had been set up.
  if (!demarre) {
    TerminerJob();
    SignalerErreur(Format("Impossible de lancer le programme %s.", programme));
    KELLog::Signaler(Format("Impossible de lancer le programme %s. Vérifier l'intégrité du dossier.", programme));
    return false;
  }
  return true;
}

// Works in two stages, first accepting the connection, then reading the greeting, and keeps its
// progress between calls. AttenteMs applies to each stage separately; 0 only looks at what is
// already there.
bool TFormAssistantIaWpf::LireConnexion(int AttenteMs) {
  if (!FServeur) return false;
  if (!FConnexion) {
    FServeur->waitForNewConnection(AttenteMs);
    while (QLocalSocket* s = FServeur->nextPendingConnection()) {
      const pid_t attendu = static_cast<pid_t>(AssistantPid());
      // The first socket from the started process is kept and the others are dropped. With no
      // running process the expected id is 0, and nothing is accepted.
      if (!FConnexion && attendu != 0 && PairSocket(*s) == attendu) {
        FConnexion = s;
        // A pending socket is a child of the server; taking it over keeps it alive independently
        // of FServeur.
        FConnexion->setParent(this);
      } else {
        s->abort();
        s->deleteLater();
      }
    }
    if (!FConnexion) return false;
  }
  // Once the greeting is known nothing more is read here, so the "OK" lines stay available to
  // EnvoyerMessageWPF.
  if (FAssistantProcessusHandle != 0) return true;
  FConnexion->waitForReadyRead(AttenteMs);
  // A line may arrive in pieces: "BONJ" stays in the buffer until "OUR 4242" and its line break
  // complete it.
  FTampon += FConnexion->readAll().toStdString();
  for (size_t fin; (fin = FTampon.find('\n')) != std::string::npos;) {
    const std::string ligne = FTampon.substr(0, fin);
    FTampon.erase(0, fin + 1);
    // The prefix is 8 characters long, so "BONJOUR 4242" gives 4242. Other lines are discarded,
    // and an id that is unreadable or 0 leaves the loop looking at the next line.
    if (ligne.rfind("BONJOUR ", 0) == 0) {
      try {
        FAssistantProcessusHandle = std::stoull(ligne.substr(8));
      } catch (const std::exception&) {
        FAssistantProcessusHandle = 0;
      }
      if (FAssistantProcessusHandle != 0) return true;
    }
  }
  return false;
}

bool TFormAssistantIaWpf::AttacherFenetreWPF() {
  KELLog::Ecrire("TFormAssistantIA : Attente de la fenêtre WPF.");
  int ecoule = 0;
  // A first look without waiting spares the delay when the assistant has already answered.
  bool trouvee = LireConnexion(0);
  // The elapsed time is the sum of the steps requested, not a clock reading, so a replaced wait
  // function changes the real duration but not the number of looks.
  while (!trouvee && ecoule < DelaiFenetreAssistantMs && AssistantPid() != 0) {
    AttendreFenetreAssistant(PasAttenteFenetreMs);
    ecoule += PasAttenteFenetreMs;
    trouvee = LireConnexion(0);
  }
  if (trouvee) {
    // The id received is an X11 window id, usable for embedding only on that platform. Elsewhere,
    // or if no QWindow can be made from it, the attachment still succeeds without a container.
    if (QGuiApplication::platformName() == "xcb") {
      if (QWindow* fenetre = QWindow::fromWinId(static_cast<WId>(FAssistantProcessusHandle))) {
        FConteneur = QWidget::createWindowContainer(fenetre, PanelAssistantIA);
        PanelAssistantIA->layout()->addWidget(FConteneur);
      }
    }
    AjusterFenetreAssistant();
    EstEnErreur = false;
    return true;
  }
  const std::string message =
      Format("Le programme KELAssistant.UI.exe n'a pas pu être récupéré dans les %d secondes qui suivent son lancement.",
             DelaiFenetreAssistantMs / 1000);
  KELLog::Signaler(message);
  SignalerErreur(message);
  KelMessageDlg::Afficher("Impossible d'ouvrir l'IA. Veuillez réessayer ultérieurement.", mtWarning, mbOKSeul);
  EstEnErreur = true;
  // The process and its socket are left as they are; the caller has to use TerminerJob to end
  // them.
  FAssistantProcessusHandle = 0;
  return false;
}

// The recipient must be the attached window: with 4242 attached, 1 is refused, and so is 0 even
// before any attachment. Sending blocks the caller, up to 5 seconds for writing and about as long
// again for the reply.
bool TFormAssistantIaWpf::EnvoyerMessageWPF(uint64_t HandleDestinataire, const std::string& MessageTexte) {
  if (HandleDestinataire == 0 || HandleDestinataire != FAssistantProcessusHandle || !FConnexion ||
      FConnexion->state() != QLocalSocket::ConnectedState)
    return false;
  // One text a line: a line break inside would cut it in two messages.
  if (MessageTexte.find_first_of("\r\n") != std::string::npos) return false;
  FConnexion->write(QByteArray::fromStdString(MessageTexte + "\n"));
  if (!FConnexion->waitForBytesWritten(DelaiAccuseReceptionMs)) return false;
  for (int ecoule = 0; ecoule < DelaiAccuseReceptionMs; ecoule += 100) {
    // Reads before waiting, because the reply may already have entered the socket's buffer during
    // the write, and waitForReadyRead reports only new data.
    FTampon += FConnexion->readAll().toStdString();
    const size_t fin = FTampon.find('\n');
    if (fin != std::string::npos) {
      const std::string ligne = FTampon.substr(0, fin);
      FTampon.erase(0, fin + 1);
      // The first complete line decides the result, so the exchange relies on exactly one reply
      // per text.
      return ligne == "OK";
    }
    // A mere timeout leads to another round; only a lost connection ends the wait early.
    if (!FConnexion->waitForReadyRead(100) && FConnexion->state() != QLocalSocket::ConnectedState) return false;
  }
  return false;
}

void TFormAssistantIaWpf::AjusterFenetreAssistant() {
  if (FAssistantProcessusHandle == 0) return;
  const int largeur = PanelAssistantIA->width(), hauteur = PanelAssistantIA->height();
  // A panel without area is not announced, so the assistant keeps its last size.
  if (largeur <= 0 || hauteur <= 0) return;
  if (FConteneur) FConteneur->setGeometry(0, 0, largeur, hauteur);
  EnvoyerMessageWPF(FAssistantProcessusHandle, Format("Taille %d %d", largeur, hauteur));
}

void TFormAssistantIaWpf::AfficherFenetre(bool Valeur) { setVisible(Valeur); }

void TFormAssistantIaWpf::ChargerTailleEtCoordonnees() { ChargerCoordonnees(true); }

void TFormAssistantIaWpf::NouvelleConversation() {
  TAttente attente;
  attente.SetTitre(windowTitle().toStdString());
  attente.SetTexte("Mise à jour des données du dossier...");
  AfficherFenetre(false);
  attente.SurTraitement = [this](TAttente*) {
    // The order matters: the old conversation is cleared before the new data go, and the focus is
    // given last. Send results are not checked, so the data and the label are refreshed even with
    // no assistant attached.
    EnvoyerMessageWPF(FAssistantProcessusHandle, "Reset");
    EnvoyerDonnees();
    AfficherInformation();
    EnvoyerMessageWPF(FAssistantProcessusHandle, "Focus");
  };
  try {
    attente.Executer();
  } catch (...) {
    // The window was hidden for the update, so a failure must bring it back before the exception
    // goes on to the caller.
    AfficherFenetre(true);
    throw;
  }
  AfficherFenetre(true);
}

void TFormAssistantIaWpf::Apprendre() {
  std::vector<std::string> fichiers;
  if (Reglages().choixFichiers) {
    fichiers = Reglages().choixFichiers();
  } else {
    for (const QString& f : QFileDialog::getOpenFileNames(
             this, QString(), QString(), "Tous les fichiers compatibles (*.doc *.docx *.xls *.xlsx *.csv *.txt *.pdf)"))
      fichiers.push_back(f.toStdString());
  }
  // A cancelled choice ends here, before any folder is created.
  if (fichiers.empty()) return;
  const std::string nomDossier = ObtenirDossierEchange();
  const std::filesystem::path dossier = std::filesystem::path(KELChemin::GetCheminTempUtilisateur()) / nomDossier;
  std::error_code ec;
  // An error is not examined here, since a missing folder makes the first copy fail and be
  // reported.
  std::filesystem::create_directories(dossier, ec);
  // A file that cannot be copied (a copy of that name already there is not overwritten) stops the learning: the
  // assistant is told of nothing rather than of files it does not have.
  for (const std::string& f : fichiers) {
    const std::filesystem::path source(f);
    // Only the file name is kept, so two chosen files called "notes.txt" from different folders
    // collide and the second stops the operation. Copies made before a failure remain in the
    // folder.
    const std::filesystem::path cible = dossier / source.filename();
    ec.clear();
    const bool existe = std::filesystem::exists(cible, ec);
    if (existe || !std::filesystem::copy_file(source, cible, std::filesystem::copy_options::none, ec)) {
      KelMessageDlg::Afficher(Format("Impossible de copier le fichier \"%s\" dans le dossier \"%s\"%s", source.string(),
                                     dossier.string(), existe ? " : un fichier de ce nom s'y trouve déjà." : "."),
                              mtError, mbOKSeul);
      return;
    }
  }
  EnvoyerMessageWPF(FAssistantProcessusHandle, "uiddossier" + nomDossier);
}

void TFormAssistantIaWpf::showEvent(QShowEvent* Event) {
  // Replaces the base form's showing: only the saved place and size, unless maximised.
  if (!isMaximized()) ChargerTailleEtCoordonnees();
  TFicheMacro::showEvent(Event);
}

void TFormAssistantIaWpf::resizeEvent(QResizeEvent* Event) {
  TFormBaseAssistant::resizeEvent(Event);
  AjusterFenetreAssistant();
}

void TFormAssistantIaWpf::moveEvent(QMoveEvent* Event) {
  TFormBaseAssistant::moveEvent(Event);
  AjusterFenetreAssistant();
}

void TFormAssistantIaWpf::changeEvent(QEvent* Event) {
  TFormBaseAssistant::changeEvent(Event);
  // This event comes on both gaining and losing activation; the second test lets only the gain
  // through.
  if (Event->type() == QEvent::ActivationChange && isActiveWindow())
    EnvoyerMessageWPF(FAssistantProcessusHandle, "Focus");
  if (Event->type() == QEvent::WindowStateChange) EstMinimisee = isMinimized();
}

void TFormAssistantIaWpf::closeEvent(QCloseEvent* Event) {
  if (!EstFermetureForcee) {
    // The assistant keeps running with its conversation.
    hide();
    Event->ignore();
    return;
  }
  // The job ends before the base class handles the close.
  Fermer();
  TFormBaseAssistant::closeEvent(Event);
}

void TFormAssistantIaWpf::Fermer() {
  // The container goes before the process whose window it holds.
  if (FConteneur) {
    FConteneur->deleteLater();
    FConteneur = nullptr;
  }
  TerminerJob();
  // An unfinished line from this assistant would otherwise be glued to the front of the next one's
  // greeting, which would then not be recognised.
  FTampon.clear();
  FDrapeau1 = false;
  FDrapeau2 = false;
  BtnApprendre->setVisible(false);
}

}  // namespace kel
