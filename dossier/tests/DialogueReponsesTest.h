// The message box of the tests without windows: every question answered with Reponse, every message kept.
#pragma once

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

}  // namespace kel::test
