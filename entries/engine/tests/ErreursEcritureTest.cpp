// The entry-error messages: the text and the way each code is shown, the questions that a Yes answer accepts,
// and what a run without an operator (the message box answering from its default button) makes of them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/engine/ErreursEcriture.h"
#include "foundation/KelMessageDlg.h"

namespace kel {
namespace {

// Runs the entry-error functions over one table of expected outcomes and compares the text, the
// dialog type, the buttons and the code left in the caller's variable. The functions take the code
// by reference: an accepted question turns it into eeOk, and otherwise it stays as passed. Tests
// reach the message box through the KelMessageDlg hooks, which are shared by the whole process, so
// the fixture sets them up and clears them. An operator double records what was shown, while the
// run without an operator collects the messages through a redirection instead.
struct TMessageVu {
  std::string Texte;
  TMsgDlgType Type;
  TMsgDlgButtons Boutons;
};

// An operator who answers every question with the same button and notes what was shown.
class TOperateur : public IDialogueStandard {
public:
  explicit TOperateur(int Reponse) : FReponse(Reponse) {}
  // A box with a lone OK button returns mrOk whatever FReponse holds, so the configured Yes or No
  // reaches the questions alone.
  int Executer(const std::string& message, TMsgDlgType type, TMsgDlgButtons boutons, int) override {
    Vus.push_back({message, type, boutons});
    return boutons == mbOKSeul ? mrOk : FReponse;
  }
  std::vector<TMessageVu> Vus;

private:
  int FReponse;
};

class ErreursEcriture : public ::testing::Test {
protected:
  // GoogleTest builds a new fixture for each test, so this runs after each one. Without it a
  // dialog or a redirection would leak into the next test, and the redirection would still refer
  // to a vector that has gone.
  ~ErreursEcriture() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
  }
  // Installs a fresh double and also returns it, so that the caller can read Vus. Calling it again
  // replaces the former dialog, which makes the count of shown messages start from zero.
  std::shared_ptr<TOperateur> Operateur(int Reponse) {
    auto o = std::make_shared<TOperateur>(Reponse);
    KelMessageDlg::DefinirDialogue(o);
    return o;
  }
};

enum class TVu : uint8_t { Rien, ErreurOK, AvertissementOK, Question };

// Vu decides which of the expectations apply to a code; Texte is compared byte for byte, accents
// and punctuation included.
struct TCas {
  TErreurEcriture Code;
  const char* Texte;
  TVu Vu;
};

// Of the 26 codes, 5 show nothing, 1 is an error, 12 are plain warnings and 8 are questions. A
// code added with a message must also raise the count of 21 expected in the run report.
const TCas Table[] = {
    {eeOk, "", TVu::Rien},
    {eeFichier, "Erreur lors de l'écriture sur disque !", TVu::ErreurOK},
    {eeJnlACptC, "Compte client dans un journal d'achat ! Etes-vous sûr ?", TVu::Question},
    {eeJnlVCptF, "Compte fournisseur dans un journal de vente ! Etes-vous sûr ?", TVu::Question},
    {eeJnlAFournCre0, "Journal d'achat avec crédit du compte fournisseur à 0 ! Etes-vous sûr ?", TVu::Question},
    {eeJnlTCltCre0, "Journal de trésorerie avec crédit du compte client à 0 ! Etes-vous sûr ?", TVu::Question},
    {eeJnlVCltDeb0, "Journal de vente avec débit du compte client à 0 ! Etes-vous sûr ?", TVu::Question},
    {eeJnlTFournDeb0, "Journal de trésorerie avec débit du compte fournisseur à 0 ! Etes-vous sûr ?", TVu::Question},
    {eeDebDifCre, "Débit différent du crédit !", TVu::AvertissementOK},
    {eeTVASupHT, "TVA supérieure au hors taxe ! Etes-vous sûr ?", TVu::Question},
    {eeInfDateDebEx, "La date du passage d'écriture ne peut pas être inférieure à la date de début d'exercice !",
     TVu::AvertissementOK},
    {eeInfDateEdDef, "La date de l'écriture ne peut être inférieure à la date d'édition définitive !",
     TVu::AvertissementOK},
    {eeSupNp1, "Passage d'écriture supérieure à N+1 interdite !", TVu::AvertissementOK},
    {eeSupN, "Passage d'écriture en N+1 ! Etes-vous sûr ?", TVu::Question},
    {eeDateIncorrecte, "Date incorrecte !", TVu::AvertissementOK},
    {eeEcritureVierge, "L'écriture ne comporte aucune ligne !", TVu::AvertissementOK},
    {eeEcritureInexistante, "", TVu::Rien},
    {eeColInterdit, "Saisie d'un collectif interdite !", TVu::AvertissementOK},
    {eeCptCodeNonTrouve, "Compte non créé !", TVu::AvertissementOK},
    {eeEcritureBloquee, "Ecriture bloquée !", TVu::AvertissementOK},
    {eeJournalBloque, "Journal bloqué !", TVu::AvertissementOK},
    {eeEcritureVerrouillee, "", TVu::Rien},
    {eeEcritureValidee, "Ecriture validée !", TVu::AvertissementOK},
    {eeCptSurpervise, "Compte supervisé mais collaborateur non superviseur!", TVu::AvertissementOK},
    {eeCptInterdit, "", TVu::Rien},
    {eePeriodeBloque, "", TVu::Rien},
};

TEST_F(ErreursEcriture, ChaqueCodeMontreSonMessageEtLeOuiAccepteLesQuestions) {
  for (int reponse : {static_cast<int>(mrYes), static_cast<int>(mrNo)}) {
    for (const TCas& c : Table) {
      auto operateur = Operateur(reponse);
      // The call may overwrite its argument, so it works on a copy and the table entry stays
      // available for comparison.
      TErreurEcriture code = c.Code;
      AfficherErreurEcriture(code);
      SCOPED_TRACE(testing::Message() << "code " << static_cast<int>(c.Code) << " réponse " << reponse);
      if (c.Vu == TVu::Rien) {
        EXPECT_TRUE(operateur->Vus.empty());
        EXPECT_EQ(code, c.Code);
        continue;
      }
      // An assertion rather than an expectation, because the next line indexes the vector and must
      // not run when it is empty.
      ASSERT_EQ(operateur->Vus.size(), 1u);
      const TMessageVu& vu = operateur->Vus[0];
      EXPECT_EQ(vu.Texte, c.Texte);
      // Plain warnings and questions share mtWarning; the buttons are what tells them apart.
      EXPECT_EQ(vu.Type, c.Vu == TVu::ErreurOK ? mtError : mtWarning);
      EXPECT_EQ(vu.Boutons, c.Vu == TVu::Question ? mbYesNo : mbOKSeul);
      // Only a question answered Yes becomes eeOk: eeSupN does with mrYes and stays eeSupN with
      // mrNo, while eeDebDifCre stays itself in both rounds.
      EXPECT_EQ(code, c.Vu == TVu::Question && reponse == mrYes ? eeOk : c.Code);
      EXPECT_EQ(EstQuestionErreurEcriture(c.Code), c.Vu == TVu::Question);
    }
  }
}

TEST_F(ErreursEcriture, SansOperateurLesQuestionsSontAccepteesEtLesRefusGardes) {
  std::vector<std::string> rapport;
  // The redirection writes into a local vector by reference, and no operator is installed in this
  // test.
  KelMessageDlg::DefinirRedirectionMessages([&](const std::string& m, TMsgDlgType) { rapport.push_back(m); });
  for (const TCas& c : Table) {
    TErreurEcriture code = c.Code;
    AfficherErreurEcriture(code);
    EXPECT_EQ(code, c.Vu == TVu::Question ? eeOk : c.Code) << static_cast<int>(c.Code);
  }
  // Every message went to the run report; the codes without message left nothing there.
  EXPECT_EQ(rapport.size(), 21u);
}

TEST_F(ErreursEcriture, ObtenirMessageRendLesRefusSansLesMontrer) {
  for (const TCas& c : Table) {
    auto operateur = Operateur(mrNo);
    TErreurEcriture code = c.Code;
    // The old text proves that the function overwrites the string, even for a code whose message
    // is empty.
    std::string message = "ancien";
    ObtenirMessageErreurEcriture(code, nullptr, message);
    SCOPED_TRACE(static_cast<int>(c.Code));
    EXPECT_EQ(code, c.Code);  // answered No: nothing accepted
    // Questions and eeDebDifCre are shown at once and give back an empty string; the other codes
    // give back their text and open no box.
    if (c.Vu == TVu::Question || c.Code == eeDebDifCre) {
      EXPECT_EQ(message, "");
      ASSERT_EQ(operateur->Vus.size(), 1u);
      EXPECT_EQ(operateur->Vus[0].Texte, c.Texte);
    } else {
      EXPECT_EQ(message, c.Texte);
      EXPECT_TRUE(operateur->Vus.empty());
    }
  }
  // A Yes still accepts a question; eeDebDifCre never becomes eeOk.
  Operateur(mrYes);
  TErreurEcriture code = eeSupN;
  std::string message;
  ObtenirMessageErreurEcriture(code, nullptr, message);
  EXPECT_EQ(code, eeOk);
  code = eeDebDifCre;
  ObtenirMessageErreurEcriture(code, nullptr, message);
  EXPECT_EQ(code, eeDebDifCre);
}

TEST_F(ErreursEcriture, UnCodeHorsEnumerationNeMontreRien) {
  auto operateur = Operateur(mrYes);
  // A value outside the table with a Yes operator: the code must stay 200 rather than turn into
  // eeOk, and the string is still emptied.
  TErreurEcriture code = static_cast<TErreurEcriture>(200);
  std::string message = "x";
  AfficherErreurEcriture(code);
  ObtenirMessageErreurEcriture(code, nullptr, message);
  EXPECT_TRUE(operateur->Vus.empty());
  EXPECT_EQ(message, "");
  EXPECT_EQ(static_cast<int>(code), 200);
}

}  // namespace
}  // namespace kel
