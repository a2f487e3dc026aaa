// The UI macro state: empty start, reading command values, print-dialog answers, the report.
#include <gtest/gtest.h>

#include "foundation/U_Macro.h"
#include "foundation/log/U_KELException.h"

using namespace kel;

namespace {
struct DialogueImpressionTest : IDialogueImpression {
  std::vector<std::string> imprimantes{"Laser Compta", "PDF24", "Bureau"};
  int choisie = -1, copies = -1, executions = 0;
  bool reponse = false;
  std::vector<std::string> Imprimantes() const override { return imprimantes; }
  void ChoisirImprimante(int index) override { choisie = index; }
  void DefinirCopies(int n) override { copies = n; }
  bool Executer() override {
    ++executions;
    return reponse;
  }
};
}  // namespace

TEST(Macro, SansMacroChaqueServiceRepondCommeSansMacro) {
  EXPECT_FALSE(KELMacro::MacroEnCours());
  EXPECT_EQ(KELMacro::LigneEnCours(), "");
  std::string resultat = "ancien";
  EXPECT_FALSE(LireValeurMacro("IMPRIMERPDF", resultat));
  EXPECT_EQ(resultat, "");
  DialogueImpressionTest dialogue;
  dialogue.reponse = true;
  EXPECT_TRUE(ExecuterDialogueImpression(dialogue));
  EXPECT_EQ(dialogue.executions, 1);
  EXPECT_EQ(dialogue.choisie, -1);
}

TEST(Macro, LireValeurMacroPrendLeCheminEtConsommeLaLigne) {
  KELMacro::DefinirLignes({"IMPRIMERPDF  /TMP/SORTIE/BILAN.PDF ; AUTRE;CHOSE", "FIN"});
  std::string resultat;
  // A command that is not the line's first word empties the result but leaves the line in place,
  // at index 0, for the command that it is meant for.
  EXPECT_FALSE(LireValeurMacro("IMPRIMANTE", resultat));
  EXPECT_EQ(resultat, "");
  EXPECT_EQ(KELMacro::IndexLigne(), 0);
  EXPECT_TRUE(LireValeurMacro("IMPRIMERPDF", resultat));
  // The value runs up to the first ";" and is trimmed: the two blanks before the path and the one
  // after it are gone, and "AUTRE;CHOSE" goes away with the consumed line.
  EXPECT_EQ(resultat, "/TMP/SORTIE/BILAN.PDF");
  EXPECT_EQ(KELMacro::LigneEnCours(), "FIN");
  // The first word must be the whole command, not a prefix of it.
  EXPECT_FALSE(LireValeurMacro("FI", resultat));
  // Consuming the last line ends the macro without unloading it, which is why the two states are
  // checked apart before Liberer.
  KELMacro::ConsommerLigne();
  EXPECT_FALSE(KELMacro::MacroEnCours());
  EXPECT_TRUE(KELMacro::EstChargee());
  KELMacro::Liberer();
}

TEST(Macro, LigneImprimanteRepondAuDialogue) {
  struct Cas {
    const char* ligne;
    int choisie;
    int copies;
  };
  for (const Cas& c : {Cas{"IMPRIMANTE PDF24;3", 1, 3}, Cas{"IMPRIMANTE BUREAU;1", 2, 1},
                       Cas{"IMPRIMANTE INCONNUE;2", 0, 2}}) {
    KELMacro::DefinirLignes({c.ligne});
    DialogueImpressionTest dialogue;
    EXPECT_TRUE(ExecuterDialogueImpression(dialogue)) << c.ligne;
    EXPECT_EQ(dialogue.executions, 0);
    EXPECT_EQ(dialogue.choisie, c.choisie) << c.ligne;
    EXPECT_EQ(dialogue.copies, c.copies) << c.ligne;
    EXPECT_FALSE(KELMacro::MacroEnCours());
  }
  // Another line: the dialog is run and the line stays.
  KELMacro::DefinirLignes({"CONFIRMATION OUI"});
  DialogueImpressionTest dialogue;
  EXPECT_FALSE(ExecuterDialogueImpression(dialogue));
  EXPECT_EQ(dialogue.executions, 1);
  EXPECT_TRUE(KELMacro::MacroEnCours());
  KELMacro::Liberer();  // the cases after this one start without a macro
}

TEST(Macro, CopiesNonEntieresLevent) {
  KELMacro::DefinirLignes({"IMPRIMANTE PDF24;DEUX"});
  DialogueImpressionTest dialogue;
  EXPECT_THROW(ExecuterDialogueImpression(dialogue), EConvertError);
  // The failed conversion of "DEUX" leaves no half-done state: the line is still current, no
  // printer was chosen and the dialog was not run.
  EXPECT_EQ(KELMacro::IndexLigne(), 0);
  EXPECT_EQ(dialogue.choisie, -1);
  EXPECT_EQ(dialogue.executions, 0);
  // No printer installed: the copies are still set and the dialog counts as confirmed.
  KELMacro::DefinirLignes({"IMPRIMANTE X;2"});
  dialogue.imprimantes.clear();
  EXPECT_TRUE(ExecuterDialogueImpression(dialogue));
  EXPECT_EQ(dialogue.copies, 2);
  KELMacro::Liberer();
}

TEST(Macro, CompteRenduSansGuillemets) {
  AjouterCompteRendu("Le dossier \"DEMO\" est ouvert");
  AjouterCompteRendu("");
  AjouterCompteRendu("\"\"");
  // Three calls leave one line: a text that is empty, or empty once its quotes are removed, adds
  // nothing.
  ASSERT_EQ(KELMacro::LignesCompteRendu().size(), 1u);
  EXPECT_EQ(KELMacro::LignesCompteRendu()[0], "Le dossier DEMO est ouvert");
  KELMacro::Liberer();
  EXPECT_TRUE(KELMacro::LignesCompteRendu().empty());
  EXPECT_FALSE(KELMacro::EstChargee());
}
