// The message box without a window: answers from the sink contract, worker threads, the trace line.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "foundation/KelMessageDlg.h"
#include "foundation/U_Macro.h"
#include "foundation/log/U_KELLog.h"

using namespace kel;

namespace {
// One message as the sink received it, that is, after any formatting.
struct Recu {
  std::string message;
  TMsgDlgType type;
};

// Looks at the last 30 trace lines only, so call it soon after the action that should have been
// traced.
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
  KelMessageDlg::DefinirRedirectionMessages([&](const std::string& m, TMsgDlgType t) { recus.push_back({m, t}); });
  // `defaut` is the answer proposed by the caller, 0 meaning none.
  struct Cas {
    TMsgDlgType type;
    TMsgDlgButtons boutons;
    uint16_t defaut;
    int attendu;
  };
  // With OK as the sole button the answer is mrOk even without a default. Any other set of buttons
  // returns the caller's default, or 0 when there is none; adding Help to OK is enough to fall
  // under that rule.
  const Cas cas[] = {
      {mtError, mbOKSeul, 0, mrOk},
      {mtConfirmation, mbYesNo, 0, 0},
      {mtConfirmation, mbYesNo, mrYes, mrYes},
      {mtWarning, Boutons({mbOK, mbHelp}), mrNo, mrNo},  // not exactly {OK}
      {mtInformation, mbOKCancel, 0, 0},
  };
  for (const Cas& c : cas) EXPECT_EQ(KelMessageDlg::Afficher("question", c.type, c.boutons, 0, c.defaut), c.attendu);
  // Each of the calls reached the sink, whatever its type or answer.
  ASSERT_EQ(recus.size(), std::size(cas));
  EXPECT_EQ(recus[0].type, mtError);
  EXPECT_EQ(recus[0].message, "question");
  EXPECT_TRUE(TraceContient("KelMessageDlg.Afficher -> question"));

  EXPECT_EQ(KelMessageDlg::AfficherFMT("Il reste %d écritures", mtInformation, mbOKSeul, 0, 0, nullptr, 3), mrOk);
  EXPECT_EQ(recus.back().message, "Il reste 3 écritures");
  // The callback refers to the local `recus`, so it must be removed before the test returns.
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
}

TEST(KelMessageDlg, HorsDuThreadPrincipalRepondOKEtTraceSeulement) {
  int appels = 0;
  KelMessageDlg::DefinirRedirectionMessages([&](const std::string&, TMsgDlgType) { ++appels; });
  // Starts at -1, so an mrOk found later must have come from the call.
  int reponse = -1;
  // Joined at once, so `reponse` can be read without a race. The caller proposes mrNo, yet a
  // worker thread gets mrOk and the sink is not called.
  std::thread([&] { reponse = KelMessageDlg::Afficher("depuis un thread", mtConfirmation, mbYesNo, 0, mrNo); }).join();
  EXPECT_EQ(reponse, mrOk);
  EXPECT_EQ(appels, 0);
  EXPECT_TRUE(TraceContient("_MessageDlg -> depuis un thread"));
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
}

TEST(KelMessageDlg, SansRedirectionNiFenetreNAttendPas) {
  // With neither sink nor dialog the call returns at once, under the same rule as with a sink:
  // mrOk for a lone OK, otherwise the default.
  EXPECT_EQ(AfficherMessage("Rien à afficher", mtWarning, mbOKSeul), mrOk);
  EXPECT_EQ(AfficherMessage("Continuer ?", mtConfirmation, mbYesNo, 0, mrNo), mrNo);

  struct DialogueTest : IDialogueStandard {
    int Executer(const std::string&, TMsgDlgType, TMsgDlgButtons, int) override { return mrYes; }
  };
  KelMessageDlg::DefinirDialogue(std::make_shared<DialogueTest>());
  // An installed dialog takes precedence over the default: mrYes comes back although mrNo was
  // proposed.
  EXPECT_EQ(AfficherMessage("Continuer ?", mtConfirmation, mbYesNo, 0, mrNo), mrYes);
  KelMessageDlg::DefinirDialogue(nullptr);
}

namespace {
// A dialog back-end that records what it was asked and answers the modal runs with a fixed button.
struct DialogueEnregistreur : IDialogueStandard {
  // A displayed message whose destruction counts as its closing. It keeps a reference to the
  // recorder's counter, so the recorder must outlive it.
  struct Fenetre : IMessageAffiche {
    explicit Fenetre(int& fermees) : fermees(fermees) {}
    ~Fenetre() override { ++fermees; }
    int& fermees;
  };
  int modaux = 0, montres = 0, fermees = 0;
  int Executer(const std::string&, TMsgDlgType, TMsgDlgButtons, int) override {
    ++modaux;
    // Not one of the buttons in a Yes/No question, so this answer there reveals that the modal
    // dialog was run.
    return mrIgnore;
  }
  std::unique_ptr<IMessageAffiche> Montrer(const std::string&, TMsgDlgType, TMsgDlgButtons) override {
    ++montres;
    return std::make_unique<Fenetre>(fermees);
  }
};

// Fixture for messages shown while a macro runs: the recorder replaces the real dialog, and pauses
// are noted instead of waited for.
class MessageMacro : public ::testing::Test {
protected:
  void SetUp() override {
    KELMacro::DefinirAttente([this](int ms) { pauses.push_back(ms); });
    KelMessageDlg::DefinirDialogue(dialogue);
  }
  void TearDown() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    KELMacro::Liberer();
    // The wait callback holds `this`, so it must not remain installed after the fixture is gone.
    KELMacro::DefinirAttente(nullptr);
  }
  std::shared_ptr<DialogueEnregistreur> dialogue = std::make_shared<DialogueEnregistreur>();
  std::vector<int> pauses;
};
}  // namespace

TEST_F(MessageMacro, ConfirmationReponduParLaMacro) {
  KELMacro::DefinirLignes({"CONFIRMATION NON", "CONFIRMATION OUI", "CONFIRMATION PEUT-ETRE", "CONFIRMATION OUI"});
  // The macro's answer still shows the window for 800 ms and then closes it, without a modal run;
  // the line is consumed, so the index moves from 0 to 1.
  EXPECT_EQ(KelMessageDlg::Afficher("Supprimer ?", mtConfirmation, mbYesNo), mrNo);
  EXPECT_EQ(dialogue->montres, 1);
  EXPECT_EQ(dialogue->fermees, 1);
  EXPECT_EQ(pauses, std::vector<int>{800});
  EXPECT_EQ(dialogue->modaux, 0);
  EXPECT_EQ(KELMacro::IndexLigne(), 1);
  EXPECT_EQ(KelMessageDlg::Afficher("Continuer ?", mtConfirmation, mbYesNo), mrYes);
  // An unknown answer text consumes the line and asks the user.
  EXPECT_EQ(KelMessageDlg::Afficher("Encore ?", mtConfirmation, mbYesNo), mrIgnore);
  EXPECT_EQ(dialogue->modaux, 1);
  EXPECT_EQ(KELMacro::IndexLigne(), 3);

  struct Cas {
    const char* ligne;
    int attendu;
  };
  // The bare "CONFIRMATION" also expects mrIgnore, but there it comes from the recorder's modal
  // answer, as the line gives none. In every case the single line is used up and the macro ends.
  for (const Cas& c : {Cas{"CONFIRMATION OK", mrOk}, Cas{"CONFIRMATION ANNULER", mrCancel},
                       Cas{"CONFIRMATION IGNORER", mrIgnore}, Cas{"CONFIRMATION RECOMMENCER", mrRetry},
                       Cas{"CONFIRMATION", mrIgnore}}) {
    KELMacro::DefinirLignes({c.ligne});
    EXPECT_EQ(KelMessageDlg::Afficher("?", mtConfirmation, mbYesNoCancel), c.attendu) << c.ligne;
    EXPECT_FALSE(KELMacro::MacroEnCours()) << c.ligne;
  }
}

TEST_F(MessageMacro, MessageOKVaAuCompteRenduSansConsommer) {
  KELMacro::DefinirLignes({"CONFIRMATION OUI"});
  // A message with OK alone goes to the macro's report, without its double quotes, and leaves the
  // current line in place. The question at the end of the test then still finds "CONFIRMATION
  // OUI".
  EXPECT_EQ(KelMessageDlg::Afficher("Le fichier \"A.TXT\" est importé", mtInformation, mbOKSeul), mrOk);
  ASSERT_EQ(KELMacro::LignesCompteRendu().size(), 1u);
  EXPECT_EQ(KELMacro::LignesCompteRendu()[0], "Le fichier A.TXT est importé");
  EXPECT_EQ(KELMacro::IndexLigne(), 0);
  EXPECT_EQ(dialogue->montres, 1);
  EXPECT_EQ(KelMessageDlg::Afficher("Valider ?", mtConfirmation, mbYesNo), mrYes);
}

TEST_F(MessageMacro, LigneDeComposantDefautOuQuestionModale) {
  KELMacro::DefinirLignes({"EDITCODE ABC"});
  // The current line is meant for a component, not for a question. Without a default the user is
  // asked; with one, as in the next call, the message is shown briefly and the default returned.
  // Neither consumes the line.
  EXPECT_EQ(KelMessageDlg::Afficher("Valider ?", mtConfirmation, mbYesNo), mrIgnore);
  EXPECT_EQ(dialogue->modaux, 1);
  EXPECT_EQ(dialogue->montres, 0);
  EXPECT_EQ(KelMessageDlg::Afficher("Valider ?", mtConfirmation, mbYesNo, 0, mrNo), mrNo);
  EXPECT_EQ(dialogue->montres, 1);
  EXPECT_EQ(KELMacro::LigneEnCours(), "EDITCODE ABC");
  // The sink comes before the macro.
  int appels = 0;
  KelMessageDlg::DefinirRedirectionMessages([&](const std::string&, TMsgDlgType) { ++appels; });
  EXPECT_EQ(KelMessageDlg::Afficher("Info", mtInformation, mbOKSeul), mrOk);
  EXPECT_EQ(appels, 1);
  // The sink took the message, so nothing was added to the macro's report.
  EXPECT_TRUE(KELMacro::LignesCompteRendu().empty());
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
}

TEST(KelMessageDlgMacro, SansFenetreLaMacroRepondSansPause) {
  std::vector<int> pauses;
  KELMacro::DefinirAttente([&](int ms) { pauses.push_back(ms); });
  KELMacro::DefinirLignes({"CONFIRMATION OUI", "AUTRE"});
  // No dialog is installed, so there is no window to leave on screen and the pause is skipped.
  EXPECT_EQ(KelMessageDlg::Afficher("Valider ?", mtConfirmation, mbYesNo), mrYes);
  EXPECT_TRUE(pauses.empty());
  // No operator and no answer from the macro: the default, as without a macro.
  EXPECT_EQ(KelMessageDlg::Afficher("Valider ?", mtConfirmation, mbYesNo), 0);
  KELMacro::Liberer();
  KELMacro::DefinirAttente(nullptr);
}
