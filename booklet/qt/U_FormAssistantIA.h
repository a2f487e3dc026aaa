// The AI accounting assistant ("IA Comptable") hosted in its window: the window starts the assistant program
// (ui/qt/assistant/AssistantIA.h), makes the dossier's summary (the booklet as text and the account notes,
// U_GenerationPlaquetteAssistant.h) in the user's temporary folder, copies it into the exchange folder the
// assistant reads («AssistantIACompta/<instance identifier>», relative to that folder) and tells the
// assistant where it is. TKELAssistant opens the assistant, or brings forward the one already running.
//
// Guarantees: a failed summary leaves neither "PlaquetteIA.txt" nor "NotesIA.txt" in the temporary folder and
// does not stop the opening; the folders other program instances left under "AssistantIACompta" are removed
// at the next summary, the instance's own stays. No desktop-wide keyboard hook: Ctrl+F2 is seen by an
// event filter of this application only, and every key goes on unchanged. At most one window per process.
// Main thread.
#pragma once

#include <string>

#include "ui/qt/assistant/AssistantIA.h"

namespace kel {

class TAttente;

enum TTypeAssistant { taBot, taIA };

// The process's instance identifier ("{" 8-4-4-4-12 hexadecimal digits "}"), made by the first TKELAssistant.
std::string IdentifiantInstanceAssistant();
// «AssistantIACompta/<instance identifier>».
std::string DossierEchangeAssistantIA();

class TFormAssistantIA : public TFormAssistantIaWpf {
  Q_OBJECT
public:
  explicit TFormAssistantIA(QWidget* Parent = nullptr);
  ~TFormAssistantIA() override;

  // The summary files, made again; a failure is logged and swallowed.
  virtual void ChargerPlaquette();
  void CopierPlaquettePourAssistant();
  // "uiddossierplaquette" followed by the exchange folder, then the time of the summary shown.
  void EnvoyerPlaquetteAssistant();

  void SignalerErreur(const std::string& Message) override;
  std::string ObtenirDossierEchange() override { return DossierEchangeAssistantIA(); }
  // The assistant's parameters, separated by blanks: "--app=Comptabilite", "--type_assistant="IA"" (quotes
  // included), "--code_collaborateur=" and the connected collaborator, the suite's "-CONNEXION=" argument for
  // the dossier's document-management identifier, "--sombre=" and "--activer_logs=" ("1" or "0"),
  // "--parenthwnd=" and the host panel's window handle in decimal.
  std::string TexteParametres();
  // "--Param=" followed by that text enciphered by the client component's utilities link; empty when the link
  // cannot be made or its cipher fails (the failure logged, the text never).
  std::string ParametresLancement();
  // The command line: ParametresLancement, or nothing when it is empty.
  std::vector<std::string> ObtenirParametres() override;
  void EnvoyerDonnees() override;

  const std::string& CheminPlaquettePDF() const { return FCheminPlaquettePDF; }
  const std::string& CheminPlaquetteNotes() const { return FCheminPlaquetteNotes; }

  // The window of the process, or null.
  static TFormAssistantIA* Instance();

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;
  void closeEvent(QCloseEvent* Event) override;

private:
  std::string FCheminPlaquettePDF, FCheminPlaquetteNotes;
};

class TKELAssistant {
public:
  explicit TKELAssistant(TTypeAssistant TypeAssistant);
  TTypeAssistant TypeAssistant() const { return FTypeAssistant; }
  // Opens the assistant of the component's type, or brings forward the one running. A start runs in the wait
  // window "Assistant de KEL Groupe", whose text follows the steps (launch, the dossier's summary, attachment).
  void AfficherAssistant();
  // For taIA, when the window exists: the assistant's job ended and the window closed; nothing for taBot.
  static void FermerAssistant(TTypeAssistant TypeAssistant);

private:
  void Montrer();
  void Etape(const std::string& Texte);
  TTypeAssistant FTypeAssistant;
  TAttente* FAttente = nullptr;  // while an opening runs
};

// Every dossier closing (dossier/OuvertureDossier.h) closes the AI assistant from now on; the windows'
// start-up calls it.
void InstallerFermetureAssistantIA();

}  // namespace kel
