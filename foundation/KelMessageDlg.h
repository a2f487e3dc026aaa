// The message box every part of the system shows its messages through.
//
// It traces each message, never shows anything outside the main thread, and hands every message to the
// program-wide sink when one is installed: the batch program installs one that writes the message into the
// run report, and the box then answers as if OK or the default button had been pressed, telling the answer
// to a question to the answer hook (the batch program writes it into the report too). Windows are
// shown by a dialog back-end that a program with a user interface registers; without sink and back-end (a
// program with no operator) the message goes to the report file and standard error and the box answers the
// same way, so it never waits.
//
// While a UI macro runs (foundation/U_Macro.h) an OK-only message goes to the macro report and a "CONFIRMATION"
// line answers a question; a message answered that way is shown for 800 ms without waiting for anyone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Format.h"

namespace kel {

enum TMsgDlgType : uint8_t { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtCustom = 4 };

enum TMsgDlgBtn : uint8_t {
  mbYes = 0, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose
};

// Button set: bit n for the button of ordinal n.
using TMsgDlgButtons = uint16_t;
constexpr TMsgDlgButtons Boutons(std::initializer_list<TMsgDlgBtn> boutons) {
  TMsgDlgButtons r = 0;
  for (TMsgDlgBtn b : boutons) r = static_cast<TMsgDlgButtons>(r | (1u << b));
  return r;
}
constexpr TMsgDlgButtons mbOKSeul = 1u << mbOK;
constexpr TMsgDlgButtons mbYesNo = (1u << mbYes) | (1u << mbNo);
constexpr TMsgDlgButtons mbYesNoCancel = mbYesNo | (1u << mbCancel);
constexpr TMsgDlgButtons mbOKCancel = (1u << mbOK) | (1u << mbCancel);

enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

// A button of the box shown with a caption of its own, at least Largeur pixels wide (0: the box's own width),
// instead of its standard caption; it keeps its modal result.
struct TLegendeBouton {
  TMsgDlgBtn Bouton;
  std::string Texte;
  int Largeur = 0;
};

// The program-wide sink: message text and dialog type. Called on the main thread only.
using TRedirectionMessages = std::function<void(const std::string& message, TMsgDlgType type)>;
// The answer the box gave, in the sink's stead, to a question (a box whose buttons are not OK alone); called
// right after the sink got the question.
using TRedirectionReponses = std::function<void(int reponse)>;

// A message window shown without being run modally; destroying it closes the window.
class IMessageAffiche {
public:
  virtual ~IMessageAffiche() = default;
};

// The window that asks the user; registered by programs with a user interface.
class IDialogueStandard {
public:
  virtual ~IDialogueStandard() = default;
  // Runs the standard dialog modally, centred on the screen; the modal result of the button pressed.
  virtual int Executer(const std::string& message, TMsgDlgType type, TMsgDlgButtons boutons, int helpCtx) = 0;
  // The same dialog with the buttons Legendes names captioned as they say; a back-end without captions of its
  // own shows the standard ones.
  virtual int ExecuterAvecLegendes(const std::string& message, TMsgDlgType type, TMsgDlgButtons boutons, int helpCtx,
                                   const std::vector<TLegendeBouton>& Legendes) {
    (void)Legendes;
    return Executer(message, type, boutons, helpCtx);
  }
  // Creates the same dialog, shows it without running it modally and repaints it; the message box keeps it
  // for the macro's pause, then destroys it. nullptr: nothing shown (the default).
  virtual std::unique_ptr<IMessageAffiche> Montrer(const std::string& message, TMsgDlgType type,
                                                   TMsgDlgButtons boutons) {
    (void)message, (void)type, (void)boutons;
    return nullptr;
  }
};

class KelMessageDlg {
public:
  static int Afficher(const std::string& aMessage, TMsgDlgType aDialogType, TMsgDlgButtons aButtons,
                      int helpCtx = 0, uint16_t defaut = 0, const void* formAppel = nullptr);

  // Afficher with the buttons Legendes names captioned as they say on the window; the trace, the sink and the
  // report get the message as Afficher gives it.
  static int AfficherAvecLegendes(const std::string& aMessage, TMsgDlgType aDialogType, TMsgDlgButtons aButtons,
                                  const std::vector<TLegendeBouton>& Legendes, int helpCtx = 0, uint16_t defaut = 0);

  template <typename... A>
  static int AfficherFMT(const char* aMessage, TMsgDlgType aDialogType, TMsgDlgButtons aButtons, int helpCtx,
                         uint16_t defaut, const void* formAppel, const A&... args) {
    return Afficher(Format(aMessage, args...), aDialogType, aButtons, helpCtx, defaut, formAppel);
  }

  // The sink (empty function to remove it).
  static void DefinirRedirectionMessages(TRedirectionMessages redirection);
  static bool RedirectionInstallee();
  // Told of each answer given to a question while the sink is installed (empty function to remove it).
  static void DefinirRedirectionReponses(TRedirectionReponses redirection);
  // The dialog back-end (null to remove it).
  static void DefinirDialogue(std::shared_ptr<IDialogueStandard> dialogue);
};

// The unit-level routine most forms call.
uint16_t AfficherMessage(const std::string& aMessage, TMsgDlgType aDialogType, TMsgDlgButtons aButtons,
                         int helpCtx = 0, uint16_t defaut = 0, const void* formAppel = nullptr);

// True on the thread that started the program.
bool EstThreadPrincipal();

}  // namespace kel
