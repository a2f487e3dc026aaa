#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "reports/U_FeuilleProgression.h"

namespace kel {
namespace {

class FeuilleProgression : public ::testing::Test {
protected:
  std::vector<std::string> messages;
  void SetUp() override {
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { messages.push_back(m); });
  }
  void TearDown() override {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    TFeuilleProgression::DefinirFabrique(nullptr);
  }
};

// Runs the job with a step event that does what the case says at one step.
struct CasProgression {
  int Maxi;
  int Etape;        // the step that acts (0: none)
  bool Annule;      // at that step: cancel
  bool Erreur;      // at that step: fail
  std::vector<int> Appels;
  size_t Messages;
};

std::vector<int> ExecuterCas(TFeuilleProgression& f, const CasProgression& c) {
  std::vector<int> appels;
  f.SetValeurMaxi(c.Maxi);
  f.SurIncrementationValeur = [&](TFeuilleProgression& s) {
    appels.push_back(s.Valeur());
    if (s.Valeur() == c.Etape && c.Annule) s.Annuler = true;
    if (s.Valeur() == c.Etape && c.Erreur) throw Exception("Étape impossible");
  };
  f.Executer();
  return appels;
}

const CasProgression CasFeuille[] = {
    {0, 0, false, false, {}, 0},
    {3, 0, false, false, {1, 2, 3}, 0},
    {3, 2, true, false, {1, 2}, 0},
    {3, 1, false, true, {1}, 1},
};

TEST_F(FeuilleProgression, EtapesSansFenetre) {
  for (const CasProgression& c : CasFeuille) {
    messages.clear();
    TFeuilleProgression f;
    EXPECT_EQ(ExecuterCas(f, c), c.Appels) << c.Maxi << " " << c.Etape;
    EXPECT_EQ(messages.size(), c.Messages);
    if (c.Messages) EXPECT_EQ(messages[0], "Étape impossible");
  }
}

// A window that runs the job when shown and records what it is told.
class FormTest : public IFormProgression {
public:
  FormTest(TFeuilleProgression& f, std::vector<std::string>& j) : F(f), J(j) {}
  void AppliquerTitre(const std::string& t) override { J.push_back("titre " + t); }
  void AppliquerTexte(const std::string& t) override { J.push_back("texte " + t); }
  void AppliquerValeurMaxi(int v) override { J.push_back("maxi " + std::to_string(v)); }
  void AppliquerValeur(int v) override { J.push_back("valeur " + std::to_string(v)); }
  void AppliquerBoutonAnnuler(bool a) override { J.push_back(a ? "annuler" : "sans annuler"); }
  void Rafraichir() override {}
  void TraiterMessages() override { J.push_back("messages"); }
  void ExecuterModal() override {
    J.push_back("modal");
    F.LancerTraitement();
    J.push_back("ferme");
  }
  TFeuilleProgression& F;
  std::vector<std::string>& J;
};

TEST_F(FeuilleProgression, EtapesDansLaFenetre) {
  std::vector<std::string> j;
  TFeuilleProgression::DefinirFabrique([&](TFeuilleProgression& f) { return std::make_unique<FormTest>(f, j); });
  for (const CasProgression& c : CasFeuille) {
    messages.clear();
    TFeuilleProgression f;
    EXPECT_EQ(ExecuterCas(f, c), c.Appels);
    EXPECT_EQ(messages.size(), c.Messages);
    EXPECT_FALSE(f.Affichee());
  }
  // The window shows the sheet's settings, then each step; the cancel button lets events run between steps.
  j.clear();
  TFeuilleProgression f;
  f.SetTexte("Pages");
  f.SetBoutonAnnuler(true);
  f.SetValeurMaxi(2);
  int maxiEcrit = 0;
  f.SurIncrementationValeur = [&](TFeuilleProgression& s) {
    // Writing the maximum while shown puts the position back to 0.
    if (maxiEcrit++ == 0) {
      s.SetValeurMaxi(2);
      EXPECT_EQ(s.Valeur(), 0);
    }
  };
  f.Executer();
  EXPECT_EQ(j, (std::vector<std::string>{"titre Patientez...", "texte Pages", "maxi 2", "valeur 0", "annuler", "modal",
                                         "valeur 0", "valeur 1", "maxi 2", "valeur 0", "messages", "valeur 1",
                                         "messages", "valeur 2", "messages", "ferme"}));
}

}  // namespace
}  // namespace kel
