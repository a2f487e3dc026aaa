// The message box of the tests without windows: every question answered with Reponse, every message kept.
#pragma once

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

}  // namespace kel::test
