// The connection-problem dialog's rules without a window: the countdown, the closing question, the attempt
// count, and the unattended run that never waits for anyone.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"
#include "ui/KELModal.h"
#include "ui/TFormErreurServeur.h"

using namespace kel;

namespace {

// Gives the same answer to every question and counts them. It also checks the text, so any other
// message reaching the dialog makes the test fail.
struct ReponseFixe : IDialogueStandard {
  int reponse;
  int questions = 0;
  explicit ReponseFixe(int r) : reponse(r) {}
  int Executer(const std::string& message, TMsgDlgType, TMsgDlgButtons, int) override {
    EXPECT_EQ(message, TFormErreurServeur::Question);
    ++questions;
    return reponse;
  }
};

// Runs the form for real, which is what makes the window callback reachable from Afficher; the
// unattended test below installs no such executor.
struct ExecuteurAvecOperateur : IExecuteurModal {
  int Executer(IFormeModale& forme) override { return forme.ExecuterModal(); }
};

class ErreurServeur : public ::testing::Test {
protected:
  // Everything here is shared between tests. A queued answer left over would reply in place of the
  // next test's window, and a shortened tick would change its waits.
  void TearDown() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
    KELModal::ViderReponses();
    TFormErreurServeur::DefinirFenetre(nullptr);
    TFormErreurServeur::DefinirDureeTic(1000);
  }
};

TEST_F(ErreurServeur, CompteAReboursEtReessaiAutomatique) {
  TFormErreurServeur d;
  EXPECT_EQ(d.MaxEssais(), 5);
  EXPECT_EQ(d.NbEssai(), 1);
  d.Ouvrir();
  EXPECT_EQ(d.Titre(), "Problème de connexion (1)");
  EXPECT_EQ(d.TexteBouton(), "Réessayer dans 5");
  EXPECT_FALSE(d.BoutonActif());
  EXPECT_FALSE(d.FermetureAutorisee());
  EXPECT_TRUE(d.MinuterieActive());
  // Tick n: the button text, whether it is enabled.
  struct Etape {
    int tic;
    const char* texte;
    // The first 5 ticks keep the button disabled; it then becomes active and counts from 30. At
    // tick 34 it shows 30 - (34 - 5) = 1, and tick 35 is the automatic retry.
    bool actif;
  } etapes[] = {{1, "Réessayer dans 4", false}, {4, "Réessayer dans 1", false}, {5, "Réessayer [30]", true},
                {6, "Réessayer [29]", true},    {34, "Réessayer [1]", true}};
  int tic = 0;
  // tic carries over from one step to the next, so the steps must be listed in increasing order.
  // Each tick before the last must return false.
  for (const Etape& e : etapes) {
    while (tic < e.tic) {
      EXPECT_FALSE(d.Tic()) << tic;
      ++tic;
    }
    EXPECT_EQ(d.TexteBouton(), e.texte) << e.tic;
    EXPECT_EQ(d.BoutonActif(), e.actif) << e.tic;
  }
  // The 35th tick retries by itself.
  EXPECT_TRUE(d.Tic());
  EXPECT_EQ(d.NbEssai(), 2);
  EXPECT_FALSE(d.MinuterieActive());
  EXPECT_TRUE(d.FermetureAutorisee());
  // Opening again keeps the attempt count, as the title shows; only Reinitialiser takes it back to
  // 1.
  d.Ouvrir();
  EXPECT_EQ(d.Titre(), "Problème de connexion (2)");
  d.Reinitialiser();
  EXPECT_EQ(d.NbEssai(), 1);
}

TEST_F(ErreurServeur, QuestionDeFermeture) {
  TFormErreurServeur d;
  d.Ouvrir();
  // One tick brings the countdown to 4, so a restart after the question would show up as a
  // different number from the 3 expected below.
  d.Tic();
  auto non = std::make_shared<ReponseFixe>(mrNo);
  KelMessageDlg::DefinirDialogue(non);
  EXPECT_FALSE(d.ConfirmerFermeture());
  EXPECT_EQ(non->questions, 1);
  // No: the countdown goes on from where it was.
  EXPECT_TRUE(d.MinuterieActive());
  EXPECT_FALSE(d.FermetureAutorisee());
  d.Tic();
  EXPECT_EQ(d.TexteBouton(), "Réessayer dans 3");
  KelMessageDlg::DefinirDialogue(std::make_shared<ReponseFixe>(mrYes));
  EXPECT_TRUE(d.ConfirmerFermeture());
  EXPECT_FALSE(d.MinuterieActive());
  // Giving up is not an attempt, so the count does not move.
  EXPECT_EQ(d.NbEssai(), 1);
}

TEST_F(ErreurServeur, SansOperateurNiFenetreNiAttenteDeQuiconque) {
  // The process number keeps two runs at the same time from sharing a report folder.
  const auto dossier = std::filesystem::temp_directory_path() / ("kel_erreurserveur_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dossier);
  ASSERT_TRUE(KELLog::CreerFichierLog(dossier.string(), "rapport.rpt"));
  // Two unattended calls of 5 ticks at 4 ms each give the minimum of 40 ms checked below.
  TFormErreurServeur::DefinirDureeTic(4);
  bool fenetre = false;
  // Answers abort, the opposite of what is expected, so a window opened by mistake would show in
  // both the flag and the result.
  TFormErreurServeur::DefinirFenetre([&](TFormErreurServeur&) {
    fenetre = true;
    return TFormErreurServeur::ResultatAbandon;
  });
  TFormErreurServeur d;
  const auto debut = std::chrono::steady_clock::now();
  EXPECT_EQ(d.Afficher(), TFormErreurServeur::ResultatReessai);
  EXPECT_EQ(d.Afficher(), TFormErreurServeur::ResultatReessai);
  // The delay an operator would have waited (5 ticks), each time.
  EXPECT_GE(std::chrono::steady_clock::now() - debut, std::chrono::milliseconds(40));
  EXPECT_FALSE(fenetre);
  // Starts at 1 and each unattended retry adds one.
  EXPECT_EQ(d.NbEssai(), 3);
  std::ifstream f(dossier / "rapport.rpt", std::ios::binary);
  std::stringstream contenu;
  contenu << f.rdbuf();
  // The first retry announces attempt 2, which the report must name along with the delay.
  EXPECT_NE(contenu.str().find("(2) : nouvel essai dans 5 secondes"), std::string::npos) << contenu.str();
  // The log is ended before its folder is deleted.
  KELLog::Finaliser();
  std::filesystem::remove_all(dossier);
}

TEST_F(ErreurServeur, AvecOperateurLaFenetreOuLaReponseEnAttente) {
  KELModal::DefinirExecuteur(std::make_shared<ExecuteurAvecOperateur>());
  int fenetres = 0;
  // Counts the openings, so that an answer given without a window can be told apart. An abort from
  // here leaves the attempt count at 1.
  TFormErreurServeur::DefinirFenetre([&](TFormErreurServeur& d) {
    ++fenetres;
    d.Ouvrir();
    return TFormErreurServeur::ResultatAbandon;
  });
  TFormErreurServeur d;
  EXPECT_EQ(d.Afficher(), TFormErreurServeur::ResultatAbandon);
  EXPECT_EQ(fenetres, 1);
  EXPECT_EQ(d.NbEssai(), 1);
  // A queued answer other than abort is a retry, and counts.
  KELModal::AjouterReponse(mrOk);
  EXPECT_EQ(d.Afficher(), TFormErreurServeur::ResultatReessai);
  EXPECT_EQ(fenetres, 1);
  EXPECT_EQ(d.NbEssai(), 2);
}

}  // namespace
