// The host window of the AI assistant, a separate program of the suite with its own window.
//
// The assistant is started from an argument list (no shell) as the leader of a process group of its own,
// which stands for the job the assistant must not outlive: the forced close kills the whole group, and the
// assistant receives SIGKILL when the program that started it ends (PR_SET_PDEATHSIG). The host and the
// assistant talk over a local socket the host opens in the user's own temporary folder (0700) and names on
// the assistant's command line ("--socket="); only the started process may connect (its peer process id
// is checked). Lines of UTF-8 text:
//   assistant -> host, once: "BONJOUR <window id>"   (its window, which then belongs in PanelAssistantIA)
//   host -> assistant: "Reset", "Focus", "uiddossier<folder>", "Taille <width> <height>"; each answered
//   "OK" before EnvoyerMessageWPF returns.
// On X11 the assistant's window is embedded into PanelAssistantIA; elsewhere it stays a window of its own.
#pragma once

#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/qt/TFicheBDD.h"

class QLabel;
class QLocalServer;
class QLocalSocket;
class QProcess;
class QPushButton;
class QWidget;

namespace kel {

class TXPBitBtn;

// The process and job state of an assistant window.
class TFormBaseAssistant : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormBaseAssistant(QWidget* Parent = nullptr);
  ~TFormBaseAssistant() override;

  // The assistant's window once attached, else 0.
  uint64_t AssistantProcessusHandle() const { return FAssistantProcessusHandle; }
  // The process group holding the assistant (its job), 0 when none.
  int64_t AssistantHJob() const { return FAssistantHJob; }
  // The assistant's process id, 0 when it is not running.
  int64_t AssistantPid() const;
  bool EstEnErreur = false;
  bool EstFermetureForcee = false;

  // Reports an error message (the derived window hands it to the unexpected-error report).
  virtual void SignalerErreur(const std::string& Message) = 0;

  // Ends every process of the job and forgets it.
  void TerminerJob();

protected:
  uint64_t FAssistantProcessusHandle = 0;
  int64_t FAssistantHJob = 0;
  QProcess* FProcessus = nullptr;
  QLocalServer* FServeur = nullptr;
  QLocalSocket* FConnexion = nullptr;
};

class TFormAssistantIaWpf : public TFormBaseAssistant {
  Q_OBJECT
public:
  explicit TFormAssistantIaWpf(QWidget* Parent = nullptr);

  // ---- Operations for the derived window ----
  virtual void AfficherInformation();
  // The assistant program: the programs folder (DefinirRepertoireProgrammes, else the configuration's, else
  // the executable's folder) joined with "KELAssistant/KELAssistant.UI.exe".
  virtual std::string ObtenirCheminProgramme();
  // The exchange folder's name, relative to the user's temporary folder.
  virtual std::string ObtenirDossierEchange() = 0;
  // The assistant's arguments (the host adds the socket's).
  virtual std::vector<std::string> ObtenirParametres() = 0;
  // Reloads the dossier's data and sends them to the assistant.
  virtual void EnvoyerDonnees() = 0;

  bool LancerProcessusAssistant();
  bool AttacherFenetreWPF();
  // Sends one text and waits until the assistant acknowledged it (a few seconds at most); false when it
  // could not be delivered.
  bool EnvoyerMessageWPF(uint64_t HandleDestinataire, const std::string& MessageTexte);
  void AfficherFenetre(bool Valeur);
  void ChargerTailleEtCoordonnees();

  // The new conversation and the learning of the two buttons.
  void NouvelleConversation();
  void Apprendre();

  // The programs folder of the configuration (set when the configuration is read); empty: the executable's.
  static void DefinirRepertoireProgrammes(const std::string& Repertoire);
  static std::string RepertoireProgrammes();
  // The wait between two looks for the assistant's window (100 ms; tests shorten it). nullptr: the real one.
  static void DefinirAttenteFenetre(std::function<void(int)> Attente);
  // The files the learning asks for (the open dialog unless tests install another chooser).
  static void DefinirChoixFichiers(std::function<std::vector<std::string>()> Choix);

  QWidget* PanelHaut;
  TXPBitBtn* BtnNouvelleConversation;
  QPushButton* BtnApprendre;
  QWidget* PanelAssistantIA;
  QWidget* PanelBas;
  QLabel* LabelInformation;
  bool EstMinimisee = false;

protected:
  // Flags for the derived window's use, reset at creation and at closing.
  bool FDrapeau1 = false;
  bool FDrapeau2 = false;

  void showEvent(QShowEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void moveEvent(QMoveEvent* Event) override;
  void changeEvent(QEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;

private:
  void AjusterFenetreAssistant();
  // Reads the connections and lines waiting on the socket; true once the assistant said hello.
  bool LireConnexion(int AttenteMs);
  void Fermer();
  QPointer<QWidget> FConteneur;
  std::string FTampon;
};

}  // namespace kel
