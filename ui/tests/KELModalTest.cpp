// The modal-form runner: Cancel at once without operator, with a report line; queued answers; a registered
// runner.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"
#include "ui/KELModal.h"

using namespace kel;

namespace {
// Counts real runs, which tells a form that was executed from one whose result came from the
// runner alone.
struct FormeTest : IFormeModale {
  int executions = 0;
  std::string NomForme() const override { return "FormIntErreurs"; }
  int ExecuterModal() override {
    ++executions;
    return mrOk;
  }
};
}  // namespace

TEST(KELModal, SansOperateurAnnuleAussitotEtLeSignale) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const auto dossier = std::filesystem::temp_directory_path() / ("kel_modal_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dossier);
  ASSERT_TRUE(KELLog::CreerFichierLog(dossier.string(), "rapport.rpt"));
  FormeTest forme;
  EXPECT_EQ(KELModal::Executer(forme), mrCancel);
  EXPECT_EQ(forme.executions, 0);
  std::ifstream f(dossier / "rapport.rpt", std::ios::binary);
  std::stringstream contenu;
  contenu << f.rdbuf();
  // The searched text stops before the end of the word, so the check does not depend on what
  // follows "affich".
  EXPECT_NE(contenu.str().find("\"FormIntErreurs\" non affich"), std::string::npos) << contenu.str();
  KELLog::Finaliser();
  std::filesystem::remove_all(dossier);
}

TEST(KELModal, ReponsesEnFilePuisExecuteurEnregistre) {
  struct ExecuteurGui : IExecuteurModal {
    int Executer(IFormeModale& forme) override { return forme.ExecuterModal(); }
  };
  FormeTest forme;
  KELModal::AjouterReponse(mrYes);
  KELModal::AjouterReponse(mrNo);
  // Answers leave the queue in the order they were added, one per call; the third call finds it
  // empty and gets Cancel.
  EXPECT_EQ(KELModal::Executer(forme), mrYes);
  EXPECT_EQ(KELModal::Executer(forme), mrNo);
  EXPECT_EQ(KELModal::Executer(forme), mrCancel);
  EXPECT_FALSE(KELModal::OperateurPresent());
  KELModal::DefinirExecuteur(std::make_shared<ExecuteurGui>());
  EXPECT_TRUE(KELModal::OperateurPresent());
  EXPECT_EQ(KELModal::Executer(forme), mrOk);
  // Only the registered runner opened the form; the three earlier results left the count at 0.
  EXPECT_EQ(forme.executions, 1);
  // A registered batch runner still counts as no operator.
  KELModal::DefinirExecuteur(std::make_shared<TExecuteurModalBatch>());
  EXPECT_FALSE(KELModal::OperateurPresent());
  // Removing the runner restores Cancel and leaves no shared state for later tests.
  KELModal::DefinirExecuteur(nullptr);
  EXPECT_EQ(KELModal::Executer(forme), mrCancel);
}
