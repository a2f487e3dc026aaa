/*
 * Sends each message box call through AfficherMessageDlg, which takes the first route that can
 * answer: wrong thread, sink, running macro, dialog back-end, then report file and standard error.
 * The order matters: an installed sink keeps macro lines from being read, and a macro with no
 * answer falls through to the back-end. The sink, the answer hook and the back-end are
 * process-wide state that the Definir methods replace without a lock.
 */
#include "foundation/KelMessageDlg.h"

#include <cstdio>
#include <thread>
#include <utility>

#include "foundation/KELChaine.h"
#include "foundation/U_Macro.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

// Static initialisation runs on the thread that starts the program.
const std::thread::id gThreadPrincipal = std::this_thread::get_id();

// Built on first call, as are the two accessors below, so a hook can be installed even from
// another file's static initialiser.
TRedirectionMessages& Redirection() {
  static TRedirectionMessages redirection;
  return redirection;
}

TRedirectionReponses& RedirectionReponses() {
  static TRedirectionReponses redirection;
  return redirection;
}

std::shared_ptr<IDialogueStandard>& Dialogue() {
  static std::shared_ptr<IDialogueStandard> dialogue;
  return dialogue;
}

// The default is returned as is, so it must be a modal result and not a button ordinal: mrNo is 7,
// while mbNo is 1 and would read as mrOk. A question left with the declared default of 0 is
// answered mrNone.
int ReponseSansUtilisateur(TMsgDlgButtons boutons, uint16_t defaut) {
  return boutons == mbOKSeul ? static_cast<int>(mrOk) : static_cast<int>(defaut);
}

const char* LibelleType(TMsgDlgType type) {
  switch (type) {
    case mtWarning: return "Avertissement";
    case mtError: return "Erreur";
    case mtInformation: return "Information";
    case mtConfirmation: return "Confirmation";
    default: return "Message";
  }
}

// Answer of a "CONFIRMATION" macro line; 0 for any other text (the user is then asked).
int ReponseConfirmation(const std::string& texte) {
  static const struct {
    const char* texte;
    int reponse;
  } table[] = {{"OK", mrOk}, {"ANNULER", mrCancel}, {"OUI", mrYes}, {"NON", mrNo}, {"IGNORER", mrIgnore},
               {"RECOMMENCER", mrRetry}};
  // Exact comparison: "oui" or "OUI " with a trailing blank matches nothing.
  for (const auto& r : table)
    if (texte == r.texte) return r.reponse;
  return mrNone;
}

// The answer a running macro gives to the message, 0 when the user must be asked.
int ReponseMacro(const std::string& message, TMsgDlgButtons boutons, uint16_t defaut) {
  std::string reponse = KELMacro::LigneEnCours();
  const std::string premierMot = KELChaine::ExtraireEltSyntaxical(reponse, ' ');
  // An OK-only message leaves the macro line unconsumed for a later question.
  if (boutons == mbOKSeul) {
    AjouterCompteRendu(message);
    return mrOk;
  }
  // The line is consumed before its answer is looked up, so an unknown word still uses it up and
  // gives 0.
  if (premierMot == "CONFIRMATION") {
    KELMacro::ConsommerLigne();
    return ReponseConfirmation(reponse);
  }
  // Any other line stays in place; a default of 0 equals mrNone and sends the question on to the
  // back-end.
  return defaut;
}

int AfficherMessageDlg(const std::string& aMessage, TMsgDlgType aDialogType, TMsgDlgButtons aButtons, int helpCtx,
                       uint16_t defaut, const std::vector<TLegendeBouton>& Legendes) {
  // Here even a question gets mrOk, whatever its default.
  if (!EstThreadPrincipal()) {
    KELLog::Ecrire("_MessageDlg", aMessage);
    return mrOk;
  }
  KELLog::Ecrire("KelMessageDlg.Afficher", aMessage);
  if (Redirection()) {
    Redirection()(aMessage, aDialogType);
    const int reponse = ReponseSansUtilisateur(aButtons, defaut);
    if (aButtons != mbOKSeul && RedirectionReponses()) RedirectionReponses()(reponse);
    return reponse;
  }
  if (KELMacro::MacroEnCours()) {
    const int reponse = ReponseMacro(aMessage, aButtons, defaut);
    if (reponse != mrNone) {
      // Let whoever watches the macro see the message, without waiting for anyone.
      if (auto dialogue = Dialogue()) {
        // The window lives until the end of this block, so it stays open through the pause and
        // closes before the answer is returned.
        std::unique_ptr<IMessageAffiche> fenetre = dialogue->Montrer(aMessage, aDialogType, aButtons);
        if (fenetre) KELMacro::AttendreMacro(800);
      }
      return reponse;
    }
  }
  // The local shared_ptr keeps the back-end alive while its dialog runs, even if DefinirDialogue
  // replaces it meanwhile.
  if (auto dialogue = Dialogue())
    return Legendes.empty() ? dialogue->Executer(aMessage, aDialogType, aButtons, helpCtx)
                            : dialogue->ExecuterAvecLegendes(aMessage, aDialogType, aButtons, helpCtx, Legendes);
  // No operator to ask: keep the message where someone will read it, and answer without waiting.
  std::string ligne = std::string(LibelleType(aDialogType)) + " : " + aMessage;
  KELLog::Signaler(ligne);
  std::fprintf(stderr, "%s\n", ligne.c_str());
  return ReponseSansUtilisateur(aButtons, defaut);
}

}  // namespace

bool EstThreadPrincipal() { return std::this_thread::get_id() == gThreadPrincipal; }

int KelMessageDlg::Afficher(const std::string& aMessage, TMsgDlgType aDialogType, TMsgDlgButtons aButtons,
                            int helpCtx, uint16_t defaut, const void*) {
  return AfficherMessageDlg(aMessage, aDialogType, aButtons, helpCtx, defaut, {});
}

int KelMessageDlg::AfficherAvecLegendes(const std::string& aMessage, TMsgDlgType aDialogType, TMsgDlgButtons aButtons,
                                        const std::vector<TLegendeBouton>& Legendes, int helpCtx, uint16_t defaut) {
  return AfficherMessageDlg(aMessage, aDialogType, aButtons, helpCtx, defaut, Legendes);
}

void KelMessageDlg::DefinirRedirectionMessages(TRedirectionMessages redirection) {
  Redirection() = std::move(redirection);
}

bool KelMessageDlg::RedirectionInstallee() { return static_cast<bool>(Redirection()); }

void KelMessageDlg::DefinirRedirectionReponses(TRedirectionReponses redirection) {
  RedirectionReponses() = std::move(redirection);
}

void KelMessageDlg::DefinirDialogue(std::shared_ptr<IDialogueStandard> dialogue) { Dialogue() = std::move(dialogue); }

// The narrowing loses nothing for the TModalResult values, 0 to 7.
uint16_t AfficherMessage(const std::string& aMessage, TMsgDlgType aDialogType, TMsgDlgButtons aButtons, int helpCtx,
                         uint16_t defaut, const void* formAppel) {
  return static_cast<uint16_t>(KelMessageDlg::Afficher(aMessage, aDialogType, aButtons, helpCtx, defaut, formAppel));
}

}  // namespace kel
