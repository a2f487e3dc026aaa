// The assistant host window against a stand-in assistant: start in a group of its own, attachment, the
// acknowledged texts, the new conversation, the learning copy, hiding on the user's close and the forced
// close that ends the assistant; the assistant that never shows its window, the missing program; the
// window's picture.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTime>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/XPBoutonsQt.h"
#include "ui/qt/assistant/AssistantIA.h"
#include "ui/qt/tests/ComparaisonImages.h"

using namespace kel;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> LireLignes(const fs::path& f) {
  std::vector<std::string> r;
  std::ifstream e(f);
  for (std::string l; std::getline(e, l);) r.push_back(l);
  return r;
}

// Running, or at least not yet a zombie waiting for its parent.
bool ProcessusVivant(int64_t pid) {
  if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) != 0) return false;
  std::ifstream etat("/proc/" + std::to_string(pid) + "/stat");
  std::string numero, nom, lettre;
  etat >> numero >> nom >> lettre;
  return lettre != "Z";
}

class FenetreAssistantEssai : public TFormAssistantIaWpf {
public:
  std::vector<std::string> Parametres;
  std::vector<std::string> Erreurs;
  std::vector<bool> VisiblePendantEnvoi;
  std::string ObtenirDossierEchange() override { return "AssistantIACompta/UID-1"; }
  std::vector<std::string> ObtenirParametres() override { return Parametres; }
  void EnvoyerDonnees() override { VisiblePendantEnvoi.push_back(isVisible()); }
  void SignalerErreur(const std::string& Message) override { Erreurs.push_back(Message); }
};

class AssistantIA : public testing::Test {
protected:
  void SetUp() override {
    const char* ancien = std::getenv("TMPDIR");
    FAvaitTmp = ancien != nullptr;
    FAncienTmp = ancien ? ancien : "";
    std::string modele = (fs::temp_directory_path() / "kel_assistant_XXXXXX").string();
    ASSERT_NE(mkdtemp(modele.data()), nullptr);
    Dossier = modele;
    setenv("TMPDIR", Dossier.c_str(), 1);
    fs::create_directories(Dossier / "programmes" / "KELAssistant");
    fs::copy_file(KEL_ASSISTANT_FACTICE, Dossier / "programmes" / "KELAssistant" / "KELAssistant.UI.exe");
    TFormAssistantIaWpf::DefinirRepertoireProgrammes((Dossier / "programmes").string());
    TFormAssistantIaWpf::DefinirAttenteFenetre([this](int ms) {
      Attentes.push_back(ms);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
  }
  void TearDown() override {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    TFormAssistantIaWpf::DefinirRepertoireProgrammes("");
    TFormAssistantIaWpf::DefinirAttenteFenetre(nullptr);
    TFormAssistantIaWpf::DefinirChoixFichiers(nullptr);
    if (FAvaitTmp) setenv("TMPDIR", FAncienTmp.c_str(), 1);
    else unsetenv("TMPDIR");
    std::error_code ec;
    fs::remove_all(Dossier, ec);
  }
  fs::path Journal() const { return Dossier / "journal.txt"; }
  std::vector<std::string> MessagesRecus() const {
    std::vector<std::string> r;
    for (const std::string& l : LireLignes(Journal()))
      if (l.rfind("MSG ", 0) == 0 && l.rfind("MSG Taille", 0) != 0) r.push_back(l.substr(4));
    return r;
  }
  fs::path Dossier;
  std::vector<int> Attentes;
  std::vector<std::string> Messages;
  std::string FAncienTmp;
  bool FAvaitTmp = false;
};

}  // namespace

TEST_F(AssistantIA, LancementAttachementMessagesEtFermetures) {
  FenetreAssistantEssai fenetre;
  fenetre.Parametres = {"--parenthwnd=" + std::to_string(fenetre.PanelAssistantIA->winId()),
                        "--journal=" + Journal().string(), "valeur avec blancs"};
  ASSERT_TRUE(fenetre.LancerProcessusAssistant());
  const int64_t pid = fenetre.AssistantPid();
  ASSERT_TRUE(ProcessusVivant(pid));
  // The job: a process group led by the assistant.
  EXPECT_EQ(fenetre.AssistantHJob(), pid);
  // The assistant is given the program's own 20 s to answer, not the fixture's shortened steps (2 s in all): a
  // loaded machine may take seconds to start it.
  TFormAssistantIaWpf::DefinirAttenteFenetre([this](int ms) {
    Attentes.push_back(ms);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  });
  ASSERT_TRUE(fenetre.AttacherFenetreWPF());
  EXPECT_FALSE(fenetre.EstEnErreur);
  EXPECT_EQ(fenetre.AssistantProcessusHandle(), 4242u);
  const std::vector<std::string> debut = LireLignes(Journal());
  ASSERT_GE(debut.size(), 4u);
  EXPECT_EQ(debut[0], "PID " + std::to_string(pid) + " GROUPE " + std::to_string(pid));
  EXPECT_EQ(debut[3], "ARG valeur avec blancs");

  // Each text is acknowledged before the call returns: the journal holds it at once.
  EXPECT_TRUE(fenetre.EnvoyerMessageWPF(fenetre.AssistantProcessusHandle(), "Focus"));
  EXPECT_EQ(MessagesRecus(), std::vector<std::string>{"Focus"});
  EXPECT_FALSE(fenetre.EnvoyerMessageWPF(1, "Focus"));
  EXPECT_FALSE(fenetre.EnvoyerMessageWPF(fenetre.AssistantProcessusHandle(), "deux\nlignes"));

  // A new conversation hides the host while the data go, then shows the time of the update.
  fenetre.show();
  fenetre.NouvelleConversation();
  EXPECT_EQ(fenetre.VisiblePendantEnvoi, std::vector<bool>{false});
  EXPECT_TRUE(fenetre.isVisible());
  const std::string label = fenetre.LabelInformation->text().toStdString();
  EXPECT_EQ(label.rfind("L’IA du logiciel a synthétisé les informations du dossier à ", 0), 0u) << label;
  EXPECT_NE(label.find(".\nUtilisez le bouton 'Nouvelle conversation' pour que l'IA réanalyse les données plus récentes."),
            std::string::npos);
  const std::vector<std::string> apresConversation = MessagesRecus();
  ASSERT_GE(apresConversation.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(apresConversation.end() - 2, apresConversation.end()),
            (std::vector<std::string>{"Reset", "Focus"}));

  // Learning: the chosen files are copied into the exchange folder, then the assistant is told.
  const fs::path echange = Dossier / ("kel-" + std::to_string(getuid())) / "AssistantIACompta" / "UID-1";
  std::ofstream(Dossier / "bilan.csv") << "nouveau";
  std::ofstream(Dossier / "notes.txt") << "notes";
  TFormAssistantIaWpf::DefinirChoixFichiers(
      [this] { return std::vector<std::string>{(Dossier / "bilan.csv").string(), (Dossier / "notes.txt").string()}; });
  fenetre.Apprendre();
  EXPECT_TRUE(fs::exists(echange / "notes.txt"));
  EXPECT_EQ(MessagesRecus().back(), "uiddossierAssistantIACompta/UID-1");
  // An existing copy is not overwritten: the copy fails, is told, and the assistant hears nothing.
  fs::remove(echange / "notes.txt");
  std::ofstream(echange / "bilan.csv", std::ios::trunc) << "ancien";
  const size_t avant = MessagesRecus().size();
  Messages.clear();
  fenetre.Apprendre();
  std::ifstream ancien(echange / "bilan.csv");
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(ancien)), {}), "ancien");
  EXPECT_FALSE(fs::exists(echange / "notes.txt"));
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find("un fichier de ce nom s'y trouve déjà"), std::string::npos) << Messages[0];
  EXPECT_EQ(MessagesRecus().size(), avant);

  // The user's close only hides: the same assistant goes on.
  fenetre.close();
  EXPECT_FALSE(fenetre.isVisible());
  EXPECT_EQ(fenetre.AssistantPid(), pid);
  EXPECT_TRUE(ProcessusVivant(pid));
  fenetre.AfficherFenetre(true);
  EXPECT_TRUE(fenetre.isVisible());
  EXPECT_EQ(fenetre.AssistantPid(), pid);

  // The forced close ends the job.
  fenetre.EstFermetureForcee = true;
  fenetre.close();
  EXPECT_EQ(fenetre.AssistantProcessusHandle(), 0u);
  EXPECT_EQ(fenetre.AssistantHJob(), 0);
  EXPECT_FALSE(ProcessusVivant(pid));
  EXPECT_FALSE(fenetre.BtnApprendre->isVisible());
  EXPECT_TRUE(fenetre.Erreurs.empty());
}

TEST_F(AssistantIA, FenetreJamaisPlaceeEchecApresVingtSecondes) {
  FenetreAssistantEssai fenetre;
  fenetre.Parametres = {"--journal=" + Journal().string(), "--muet"};
  ASSERT_TRUE(fenetre.LancerProcessusAssistant());
  const int64_t pid = fenetre.AssistantPid();
  EXPECT_FALSE(fenetre.AttacherFenetreWPF());
  EXPECT_EQ(Attentes.size(), 200u);
  EXPECT_TRUE(fenetre.EstEnErreur);
  EXPECT_EQ(fenetre.AssistantProcessusHandle(), 0u);
  EXPECT_EQ(fenetre.Erreurs, std::vector<std::string>{"Le programme KELAssistant.UI.exe n'a pas pu être récupéré dans les "
                                                      "20 secondes qui suivent son lancement."});
  EXPECT_EQ(Messages, std::vector<std::string>{"Impossible d'ouvrir l'IA. Veuillez réessayer ultérieurement."});
  // What the launcher then does.
  fenetre.TerminerJob();
  fenetre.EstFermetureForcee = true;
  fenetre.close();
  EXPECT_FALSE(ProcessusVivant(pid));
}

TEST_F(AssistantIA, ProgrammeAbsent) {
  TFormAssistantIaWpf::DefinirRepertoireProgrammes((Dossier / "ailleurs").string());
  FenetreAssistantEssai fenetre;
  EXPECT_FALSE(fenetre.LancerProcessusAssistant());
  EXPECT_EQ(fenetre.AssistantPid(), 0);
  const std::string programme = (Dossier / "ailleurs" / "KELAssistant" / "KELAssistant.UI.exe").string();
  EXPECT_EQ(fenetre.Erreurs, std::vector<std::string>{"Impossible de lancer le programme " + programme + "."});
  EXPECT_FALSE(fenetre.EnvoyerMessageWPF(fenetre.AssistantProcessusHandle(), "Focus"));
}

// Without a folder of its own the host takes the programs folder of the configuration read at start-up.
TEST_F(AssistantIA, DossierDesProgrammesDeLaConfiguration) {
  TFormAssistantIaWpf::DefinirRepertoireProgrammes("");
  const std::string ancien = ParametrageCommun().RepProgramme;
  ParametrageCommun().RepProgramme = (Dossier / "programmes").string() + "/";
  FenetreAssistantEssai fenetre;
  EXPECT_EQ(fenetre.ObtenirCheminProgramme(), (Dossier / "programmes" / "KELAssistant" / "KELAssistant.UI.exe").string());
  ParametrageCommun().RepProgramme = ancien;
}

TEST_F(AssistantIA, Apparence) {
  FenetreAssistantEssai fenetre;
  EXPECT_EQ(fenetre.windowTitle().toStdString(), "IA");
  EXPECT_EQ(fenetre.minimumWidth(), 500);
  EXPECT_EQ(fenetre.minimumHeight(), 600);
  EXPECT_EQ(fenetre.RacineBaseRegistre(), "Software\\VELTA-ROMIS\\Global\\Fenetres");
  EXPECT_EQ(fenetre.BtnNouvelleConversation->toolTip().toStdString(), "Nouvelle conversation avec les données réactualisées");
  test::FixerApparence(fenetre);
  fenetre.resize(700, 600);
  fenetre.LabelInformation->setText(
      "L’IA du logiciel a synthétisé les informations du dossier à 14h05.\nUtilisez le bouton 'Nouvelle "
      "conversation' pour que l'IA réanalyse les données plus récentes.");
  fenetre.show();
  fenetre.resize(700, 600);
  EXPECT_TRUE(test::ConformeALaReference(fenetre, "assistant_ia"));
  EXPECT_FALSE(fenetre.BtnApprendre->isVisible());
}

// The program that started the assistant ends without closing anything: the assistant ends with it. The
// test runs itself as that program.
TEST_F(AssistantIA, FinDuProgrammeFinitLAssistant) {
  if (const char* sortie = std::getenv("KEL_ASSISTANT_ENFANT")) {
    FenetreAssistantEssai fenetre;
    // Silent, so that nothing but the end of its parent can end it.
    fenetre.Parametres = {"--journal=" + Journal().string(), "--muet"};
    if (fenetre.LancerProcessusAssistant()) std::ofstream(sortie) << fenetre.AssistantPid() << std::endl;
    std::_Exit(0);
  }
  const std::string fichierPid = (Dossier / "pid.txt").string();
  const std::string variable = "KEL_ASSISTANT_ENFANT=" + fichierPid;
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.push_back(variable);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string programme = "/proc/self/exe", filtre = "--gtest_filter=AssistantIA.FinDuProgrammeFinitLAssistant";
  char* argv[] = {programme.data(), filtre.data(), nullptr};
  pid_t enfant = 0;
  ASSERT_EQ(posix_spawn(&enfant, "/proc/self/exe", nullptr, nullptr, argv, envp.data()), 0);
  int statut = 0;
  ASSERT_EQ(waitpid(enfant, &statut, 0), enfant);
  int64_t assistant = 0;
  std::ifstream(fichierPid) >> assistant;
  ASSERT_GT(assistant, 0);
  // Its end follows its parent's, when the kernel next runs it: a loaded machine may take a while.
  for (int i = 0; i < 1500 && ProcessusVivant(assistant); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(ProcessusVivant(assistant));
}
