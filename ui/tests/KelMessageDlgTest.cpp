// The message box without a window: answers from the sink contract, worker threads, the trace line.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "foundation/log/U_KELLog.h"
#include "ui/KelMessageDlg.h"

using namespace kel;

namespace {
// The text is copied because the redirection only gets a reference, and the vector is read after
// the call has returned.
struct Recu {
  std::string message;
  TMsgDlgType type;
};

// Looks for a fragment, not a whole line, in the end of the trace requested with 30, so it has to
// be called soon after the message it checks.
bool TraceContient(const std::string& morceau) {
  TStringList lignes;
  KELLog::RetournerFinTracer(lignes, 30);
  for (const std::string& l : lignes)
    if (l.find(morceau) != std::string::npos) return true;
  return false;
}
}  // namespace

TEST(KelMessageDlg, AvecRedirectionRepondSansDemander) {
  std::vector<Recu> recus;
  // The lambda writes into a local vector while the redirection is shared by the whole class. It
  // must therefore be set back to nullptr before this test ends, or a later message would write
  // into a dead object.
  KelMessageDlg::DefinirRedirectionMessages([&](const std::string& m, TMsgDlgType t) { recus.push_back({m, t}); });
  struct Cas {
    TMsgDlgType type;
    TMsgDlgButtons boutons;
    uint16_t defaut;
    int attendu;
  };
  const Cas cas[] = {
      {mtError, mbOKSeul, 0, mrOk},
      {mtConfirmation, mbYesNo, 0, 0},
      {mtConfirmation, mbYesNo, mrYes, mrYes},
      {mtWarning, Boutons({mbOK, mbHelp}), mrNo, mrNo},  // not exactly {OK}
      {mtInformation, mbOKCancel, 0, 0},
  };
  // Only a set of exactly {OK} answers mrOk by itself. Any other set gives back the default
  // unchanged: 0 stays 0, and mrNo comes back even though {mbOK, mbHelp} has no such button.
  for (const Cas& c : cas) EXPECT_EQ(KelMessageDlg::Afficher("question", c.type, c.boutons, 0, c.defaut), c.attendu);
  ASSERT_EQ(recus.size(), std::size(cas));
  EXPECT_EQ(recus[0].type, mtError);
  EXPECT_EQ(recus[0].message, "question");
  EXPECT_TRUE(TraceContient("KelMessageDlg.Afficher -> question"));

  EXPECT_EQ(KelMessageDlg::AfficherFMT("Il reste %d écritures", mtInformation, mbOKSeul, 0, 0, nullptr, 3), mrOk);
  EXPECT_EQ(recus.back().message, "Il reste 3 écritures");
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
}

TEST(KelMessageDlg, HorsDuThreadPrincipalRepondOKEtTraceSeulement) {
  int appels = 0;
  KelMessageDlg::DefinirRedirectionMessages([&](const std::string&, TMsgDlgType) { ++appels; });
  int reponse = -1;
  // The join comes before the checks, so reponse and appels are read once the thread is over. The
  // default mrNo is ignored there.
  std::thread([&] { reponse = KelMessageDlg::Afficher("depuis un thread", mtConfirmation, mbYesNo, 0, mrNo); }).join();
  EXPECT_EQ(reponse, mrOk);
  EXPECT_EQ(appels, 0);
  EXPECT_TRUE(TraceContient("_MessageDlg -> depuis un thread"));
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
}

TEST(KelMessageDlg, SansRedirectionNiFenetreNAttendPas) {
  EXPECT_EQ(AfficherMessage("Rien à afficher", mtWarning, mbOKSeul), mrOk);
  EXPECT_EQ(AfficherMessage("Continuer ?", mtConfirmation, mbYesNo, 0, mrNo), mrNo);

  // Answers mrYes while the default is mrNo, so the result shows that an installed dialog wins
  // over the default.
  struct DialogueTest : IDialogueStandard {
    int Executer(const std::string&, TMsgDlgType, TMsgDlgButtons, int) override { return mrYes; }
  };
  KelMessageDlg::DefinirDialogue(std::make_shared<DialogueTest>());
  EXPECT_EQ(AfficherMessage("Continuer ?", mtConfirmation, mbYesNo, 0, mrNo), mrYes);
  KelMessageDlg::DefinirDialogue(nullptr);
}
