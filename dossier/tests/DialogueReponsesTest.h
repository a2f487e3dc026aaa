// The message box of the tests without windows: every question answered with Reponse, every message kept; or
// the questions answered in turn from a queue.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KelMessageDlg.h"

namespace kel::test {

class TDialogueReponses : public IDialogueStandard {
public:
  explicit TDialogueReponses(int Reponse_ = mrYes) : Reponse(Reponse_) {}
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons, int) override {
    Messages.push_back(Message);
    return Reponse;
  }
  std::vector<std::string> Messages;
  int Reponse;
};

// The questions answered with Reponse and every message kept in the dialogue returned, none redirected
// elsewhere; the case sets the dialogue back to none when it ends.
inline std::shared_ptr<TDialogueReponses> RepondreAuxQuestions(int Reponse) {
  auto dialogue = std::make_shared<TDialogueReponses>(Reponse);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(dialogue);
  return dialogue;
}

// Every message kept; one with the OK button alone is answered OK, a question the next queued answer (No once
// they run out).
class TDialogueFileReponses : public IDialogueStandard {
public:
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons Boutons, int) override {
    Messages.push_back(Message);
    if (Boutons == mbOKSeul) return mrOk;
    if (Reponses.empty()) return mrNo;
    const int r = Reponses.front();
    Reponses.pop_front();
    return r;
  }
  std::vector<std::string> Messages;
  std::deque<int> Reponses;
};

}  // namespace kel::test
