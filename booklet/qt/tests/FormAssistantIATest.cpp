// The AI accounting assistant's host on an open "BNC" dossier against the stand-in assistant: the opening
// (the summary made, copied into the instance's exchange folder and handed over, another instance's folder
// removed), a second opening that only brings the window forward, the dossier's closing that ends the
// assistant and removes the summary files; a summary that fails and leaves neither file; a missing program;
// Ctrl+F2 and F2 alone; the enciphered command line. The opening's steps are read on the wait window while
// it is open.
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "booklet/engine/tests/PlaquetteTest.h"
#include "booklet/qt/U_FormAssistantIA.h"
#include "dossier/LancementProgrammes.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELFichier.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/tests/FabriqueQuibTest.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/qt/TexteRicheQt.h"
#include "reports/ui/TImprimante.h"
#include "ui/qt/TFormAttente.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

bool Vivant(int64_t Pid) {
  if (Pid <= 0 || ::kill(static_cast<pid_t>(Pid), 0) != 0) return false;
  std::ifstream etat("/proc/" + std::to_string(Pid) + "/stat");
  std::string numero, nom, lettre;
  etat >> numero >> nom >> lettre;
  return lettre != "Z";
}

// The wait windows opened, the last one while it lives.
int NbAttentes = 0;
QPointer<TFormAttente> Attente;

// The wait window's title and text as a step begins; "-" when none is open.
std::string EtatAttente() {
  if (!Attente || !Attente->isVisible()) return "-";
  return Attente->windowTitle().toStdString() + " | " + Attente->LabelAttente->text().toStdString();
}

// The host with the stand-in's journal among its arguments; it notes the wait window at the launch, the
// summary and the hand-over.
class FenetreIAEssai : public TFormAssistantIA {
public:
  std::string Journal;
  std::vector<std::string> Etapes;
  std::vector<std::string> ObtenirParametres() override {
    Etapes.push_back(EtatAttente());
    return {"--journal=" + Journal};
  }
  void ChargerPlaquette() override {
    Etapes.push_back(EtatAttente());
    TFormAssistantIA::ChargerPlaquette();
  }
  void AfficherInformation() override {
    Etapes.push_back(EtatAttente());
    TFormAssistantIA::AfficherInformation();
  }
};

class AssistantIA : public TPlaquetteTest {
protected:
  AssistantIA() {
    if (!Ouvert()) return;
    InstallerRessourcesQt();
    InstallerImpressionVREQt();
    InitialiserImprimantesUI();
    DataModuleBDDCommun().EnregDossier().PR_CODE = "BNC";
    fs::create_directories(Chemin("programmes/KELAssistant"));
    fs::copy_file(KEL_ASSISTANT_FACTICE, Chemin("programmes/KELAssistant/KELAssistant.UI.exe"));
    TFormAssistantIaWpf::DefinirRepertoireProgrammes(Chemin("programmes"));
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    NbAttentes = 0;
    TAttente::DefinirFabrique([](TAttente& P) -> std::unique_ptr<IFormAttente> {
      auto f = std::make_unique<TFormAttente>(&P);
      Attente = f.get();
      ++NbAttentes;
      return f;
    });
    Temp = KELChemin::GetCheminTempUtilisateur();
    // Every statement of the chart on one page background (its title and the turnover).
    Regroupement("CA", "-F[70...]");
    fs::create_directories(ParametrageCommun().RepEtat);
    for (const std::string& e : EtatsPlaquetteIA("BNC")) {
      KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(),
                          Format("INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_VRE) VALUES (%s, %s, 'fond.vre')", L(e),
                                 L("Libellé " + e)));
    }
    RafraichirPlaquette();
    EcrireFond(ParametrageCommun().RepEtat + "/fond.vre");
  }
  ~AssistantIA() override {
    if (!Ouvert()) return;
    TKELAssistant::FermerAssistant(taIA);
    delete TFormAssistantIA::Instance();
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    TAttente::DefinirFabrique(nullptr);
    TFormAssistantIaWpf::DefinirRepertoireProgrammes("");
    FinaliserImprimantesUI();
  }
  static void EcrireFond(const std::string& Fichier) {
    TListeBandes bandes;
    auto* b = new TCBande;
    b->SetTypeBande(tbFDP);
    b->SetBounds({20, 20, 768, 1098});
    bandes.Ajoute(b, true);
    auto* d = new TCDyna;
    d->SetCode("TITRE");
    d->TypeChamp = 0;
    d->SetBounds({40, 40, 600, 60});
    b->ComposantsEnfants().Ajoute(d);
    auto* r = new TCRubrique;
    r->SetCode("N;CA");
    r->SetBounds({40, 80, 600, 100});
    b->ComposantsEnfants().Ajoute(r);
    TEnregHeader h = TEnregHeader::Nouveau();
    h.DefinirTypeAcces(taNormal);
    EnregistrerFeuilleVRE(Fichier, h, bandes, {});
    b->ComposantsEnfants().ToutEffacer();
    delete d;
    delete r;
    bandes.DetruireComposants();
  }
  // The messages the assistant received, less the sizes and the focus its host passes on as it is moved
  // or activated (the wait window closing hands the activation back to the host).
  std::vector<std::string> MessagesRecus(const std::string& Journal) const {
    std::vector<std::string> r;
    std::ifstream e(Journal);
    for (std::string l; std::getline(e, l);)
      if (l.rfind("MSG ", 0) == 0 && l.rfind("MSG Taille", 0) != 0 && l != "MSG Focus") r.push_back(l.substr(4));
    return r;
  }
  std::vector<std::string> Messages;
  fs::path Temp;
};

TEST_P(AssistantIA, OuvertureSecondeOuvertureEtFermetureDuDossier) {
  TKELAssistant assistant(taIA);
  const std::string id = IdentifiantInstanceAssistant();
  ASSERT_EQ(id.size(), 38u);
  EXPECT_EQ(id.front(), '{');
  EXPECT_EQ(id.back(), '}');
  EXPECT_EQ(DossierEchangeAssistantIA(), "AssistantIACompta/" + id);
  // Another instance's folder, and the instance's own with an older copy.
  fs::create_directories(Temp / "AssistantIACompta" / "{autre}");
  fs::create_directories(Temp / "AssistantIACompta" / id);
  std::ofstream(Temp / "AssistantIACompta" / id / "NotesIA.txt") << "ancien";

  auto* f = new FenetreIAEssai;
  f->Journal = Chemin("journal.txt");
  EXPECT_EQ(f->windowTitle().toStdString(), "IA Comptable");
  assistant.AfficherAssistant();
  const int64_t pid = f->AssistantPid();
  ASSERT_TRUE(Vivant(pid));
  EXPECT_TRUE(f->isVisible());
  EXPECT_TRUE(Messages.empty());
  // One wait window, its text following the steps; it is gone once the assistant shows.
  EXPECT_EQ(NbAttentes, 1);
  EXPECT_EQ(f->Etapes, (std::vector<std::string>{"Assistant de KEL Groupe | Lancement de l'IA Comptable...",
                                                  "Assistant de KEL Groupe | Analyse des données du dossier...",
                                                  "Assistant de KEL Groupe | Ouverture de l'IA Comptable..."}));
  EXPECT_TRUE(Attente.isNull());
  EXPECT_FALSE(fs::exists(Temp / "AssistantIACompta" / "{autre}"));
  const fs::path echange = Temp / "AssistantIACompta" / id;
  const std::string texte = Octets((echange / "PlaquetteIA.txt").string());
  EXPECT_EQ(texte.rfind("Ce dossier possède une date d'exercice", 0), 0u);
  EXPECT_NE(texte.find("Libellé BNC_TSIG"), std::string::npos);
  EXPECT_NE(Octets((echange / "NotesIA.txt").string()), "ancien");
  EXPECT_EQ(Octets((echange / "NotesIA.txt").string()), Octets((Temp / "NotesIA.txt").string()));
  EXPECT_EQ(MessagesRecus(f->Journal), std::vector<std::string>{"uiddossierplaquette" + DossierEchangeAssistantIA()});

  // Opened again while it runs: the window only comes forward, no new summary.
  fs::remove(echange / "PlaquetteIA.txt");
  f->hide();
  assistant.AfficherAssistant();
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->AssistantPid(), pid);
  EXPECT_FALSE(fs::exists(echange / "PlaquetteIA.txt"));
  EXPECT_EQ(MessagesRecus(f->Journal).size(), 1u);
  EXPECT_EQ(NbAttentes, 1);
  EXPECT_EQ(f->Etapes.size(), 3u);

  // The dossier's closing ends the assistant, once the windows' start-up has asked it to; the temporary files
  // go, the exchange copies stay.
  struct TRetrait {
    ~TRetrait() {
      TServicesOuverture services = ServicesOuvertureEnCours();
      services.FermerAssistantIA = nullptr;
      DefinirServicesOuverture(std::move(services));
    }
  } retrait;
  InstallerFermetureAssistantIA();
  FermerDossierGeneral({}, false);
  EXPECT_FALSE(DossierOuvert());
  EXPECT_FALSE(Vivant(pid));
  EXPECT_FALSE(f->isVisible());
  EXPECT_FALSE(fs::exists(Temp / "PlaquetteIA.txt"));
  EXPECT_FALSE(fs::exists(Temp / "NotesIA.txt"));
  EXPECT_TRUE(fs::exists(echange / "NotesIA.txt"));
  TKELAssistant::FermerAssistant(taBot);
}

TEST_P(AssistantIA, ResumeEnEchecProgrammeAbsentEtTouches) {
  TKELAssistant assistant(taIA);
  auto* f = new FenetreIAEssai;
  f->Journal = Chemin("journal.txt");
  // A statement missing: the summary fails, leaves no file, and the assistant opens all the same.
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(), "DELETE FROM ETAT WHERE ETA_CODE = 'BNC_TSIG'");
  RafraichirPlaquette();
  std::ofstream(Temp / "NotesIA.txt") << "ancien";
  f->ChargerPlaquette();
  EXPECT_FALSE(fs::exists(Temp / "PlaquetteIA.txt"));
  EXPECT_FALSE(fs::exists(Temp / "NotesIA.txt"));
  EXPECT_TRUE(f->CheminPlaquettePDF().empty());

  // Ctrl+F2 shows the learning button; F2 alone does nothing.
  f->show();
  f->BtnApprendre->setVisible(false);
  QTest::keyClick(f, Qt::Key_F2);
  EXPECT_FALSE(f->BtnApprendre->isVisible());
  QTest::keyClick(f, Qt::Key_F2, Qt::ControlModifier);
  EXPECT_TRUE(f->BtnApprendre->isVisible());
  f->hide();

  // Without the program: the warning, nothing started.
  fs::remove(Chemin("programmes/KELAssistant/KELAssistant.UI.exe"));
  assistant.AfficherAssistant();
  EXPECT_EQ(Messages, std::vector<std::string>{"Impossible d'ouvrir l'IA Comptable. Veuillez réessayer ultérieurement."});
  EXPECT_EQ(NbAttentes, 1);
  EXPECT_TRUE(Attente.isNull());
  EXPECT_EQ(f->AssistantPid(), 0);
  EXPECT_FALSE(f->isVisible());
}

// The command line: nothing without the client component; with it, "--Param=" and the seven parameters as
// its utilities link enciphered them (the connection argument the component's own for the collaborator and
// the dossier's document-management identifier); nothing when the cipher fails.
TEST_P(AssistantIA, ParametresDeLancement) {
  TFormAssistantIA f;
  EXPECT_TRUE(f.ObtenirParametres().empty());
  struct TUtilsChiffre : KELQuibClientCOM::KELUtils {
    bool Echec = false;
    std::string CrypterChaine(const std::string& Texte) override {
      if (Echec) KELQuibClientCOM::MembreAbsent("KELUtils", "CrypterChaine");
      return "<" + Texte + ">";
    }
  };
  struct TERPChiffre : KELQuibClientCOM::KELERP {
    std::string CrypterChaineConnexion(const std::string& L, const std::string&, const std::string&,
                                       const std::string&, const std::string& D) override {
      return "cnx(" + L + "," + D + ")";
    }
  };
  test::TComposantQuibTest composant;
  auto utils = std::make_shared<TUtilsChiffre>();
  composant.Servir<KELQuibClientCOM::KELUtils>(&test::TFabriqueQuibTest::Utils, utils);
  composant.Servir<KELQuibClientCOM::KELERP>(&test::TFabriqueQuibTest::ERP, std::make_shared<TERPChiffre>());
  Sql("INSERT INTO COLLABORATEUR (COL_CODE, COL_MDP) VALUES ('ALAIN', '#1B3E')", "DB_C_COMMUN");
  struct TCollaborateur {
    std::string Avant = DataModuleBDDCommun().Collaborateur();
    TCollaborateur() { DataModuleBDDCommun().SetCollaborateur("ALAIN"); }
    ~TCollaborateur() { DataModuleBDDCommun().SetCollaborateur(Avant); }
  } collaborateur;
  const std::string connexion = ParametreConnexionLancement(IdentifiantDossierGED());
  ASSERT_EQ(connexion, "-CONNEXION=cnx(ALAIN," + IdentifiantDossierGED() + ")");
  const std::string fenetre = std::to_string(static_cast<uint64_t>(f.PanelAssistantIA->winId()));
  const std::string texte = "--app=Comptabilite --type_assistant=\"IA\" --code_collaborateur=ALAIN " +
                            connexion + " --sombre=0 --activer_logs=" + (KELLog::EstActive() ? "1" : "0") +
                            " --parenthwnd=" + fenetre;
  EXPECT_EQ(f.ObtenirParametres(), std::vector<std::string>{"--Param=<" + texte + ">"});
  utils->Echec = true;
  EXPECT_TRUE(f.ObtenirParametres().empty());
}

INSTANTIATE_TEST_SUITE_P(Magasins, AssistantIA, ::testing::Values(TMagasin::SQLite), NomMagasin);

}  // namespace
}  // namespace kel
