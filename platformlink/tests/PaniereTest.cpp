// The document navigator's driver against the in-process stand-in navigator (NavigateurPaniereTest.h): the
// launch's arguments and wait, the commands and their answers, the remembered arguments, the archive's id,
// the keyboard table, the asynchronous answers and the trace.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELRegistre.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/U_Paniere.h"
#include "platformlink/tests/NavigateurPaniereTest.h"

namespace kel {
namespace {

// The values come in the order directory, user, password, server, base, dossier code. The password
// field already carries its own "-PASS=" switch and reaches the command line as it stands, while
// the driver puts "-USER=", "-SERVEUR=", "-BASE=" and "-ADR_CODE=" before the others.
const TLancementPaniere kLancement = {"/opt/ged", "ALAIN", "-PASS=secret", "srv", "quib", "DOS42"};

class Paniere : public TEspaceTest {
protected:
  // Tracing is process-wide state that TraceDesCommandes turns on; switching it off here, even
  // after a failed assertion, keeps it out of the following cases.
  ~Paniere() override { KELLog::Desactiver(); }
  TNavigateurPaniereTest Navigateur;
};

// Each row launches a new driver and compares the whole command line, order included: the common
// arguments first, then the selected document if there is one, then the mode switch. An id of 0 is
// a real selection; only -1 means none.
TEST_F(Paniere, LancementArgumentsSelonLeMode) {
  const std::vector<std::string> debut = {"/opt/ged/DocoraPaniere.exe", "-USER=ALAIN", "-PASS=secret",
                                          "-SERVEUR=srv", "-BASE=quib", "-ADR_CODE=DOS42"};
  const struct {
    bool Saisie;
    int32_t Id;
    std::vector<std::string> Fin;
    // The text kept by the driver, with a space on both sides. It is filled even in invisible
    // mode, where the same selection is left out of the command line.
    const char* IdDocument;
  } cas[] = {
      {true, 12, {"-PDOC_ID_SELECT=12", "/SAISIE"}, " -PDOC_ID_SELECT=12 "},
      {true, -1, {"/SAISIE"}, ""},
      {true, 0, {"-PDOC_ID_SELECT=0", "/SAISIE"}, " -PDOC_ID_SELECT=0 "},
      // No document is selected in invisible mode, whatever was given.
      {false, 12, {"/INVISIBLE"}, " -PDOC_ID_SELECT=12 "},
  };
  for (const auto& c : cas) {
    KELRegistre::Ecrire(HKEY_CURRENT_USER, ClePaniere, "Handle", "1");
    Navigateur.Handle = std::to_string(100 + c.Id);
    TPaniere p(c.Saisie, c.Id, kLancement);
    std::vector<std::string> attendu = debut;
    attendu.insert(attendu.end(), c.Fin.begin(), c.Fin.end());
    EXPECT_EQ(Navigateur.Arguments, attendu) << c.Saisie << " " << c.Id;
    EXPECT_EQ(p.IdDocument(), c.IdDocument);
    EXPECT_EQ(p.HandlePaniere(), static_cast<uint32_t>(100 + c.Id));
    // The changed handle is found at the first look, so no wait is counted.
    EXPECT_EQ(Navigateur.Attentes, 0);
  }
  // The launch line is in the report although this case never turns tracing on.
  EXPECT_NE(Rapport().find("Lancement panière depuis Compta: RepertoireDocora=/opt/ged QuibClientSQLServeur=srv "
                           "QuibClientSQLBase=quib DosCode=DOS42"),
            std::string::npos);
}

TEST_F(Paniere, LancementSansNouveauHandle) {
  // The value already there before the launch is not the new navigator's: the whole wait, then the refusal.
  KELRegistre::Ecrire(HKEY_CURRENT_USER, ClePaniere, "Handle", "4242");
  try {
    TPaniere p(true, -1, kLancement);
    ADD_FAILURE() << "lancement accepté";
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Impossible de dialoguer avec la panière !");
  }
  EXPECT_EQ(Navigateur.Attentes, 45);
  EXPECT_EQ(Navigateur.MillisecondesAttendues, 45000);

  // A program that cannot start fails at once.
  Navigateur.Demarre = false;
  // The counter still holds the 45 waits of the first launch; it restarts from zero so that the
  // check below shows that a failed start skips the wait altogether.
  Navigateur.Attentes = 0;
  EXPECT_THROW(TPaniere(false, -1, kLancement), EGestion);
  EXPECT_EQ(Navigateur.Attentes, 0);
  EXPECT_TRUE(Navigateur.Codes().empty());  // no driver was built, so none closes anything
}

TEST_F(Paniere, SansNavigateurInstalleLeLancementEchoueAussitot) {
  // The process's own channel: the navigator's program is not in the executables' folder.
  DefinirCanalPaniere(nullptr);
  KELRegistre::Ecrire(HKEY_CURRENT_USER, ClePaniere, "Handle", "1");
  const auto debut = std::chrono::steady_clock::now();
  try {
    TPaniere p(true, -1, {Chemin("ged"), "ALAIN", "-PASS=x", "srv", "quib", "DOS42"});
    ADD_FAILURE() << "lancement accepté";
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Impossible de dialoguer avec la panière !");
  }
  // The bound lies below the 45 seconds of a full wait: a driver that went on waiting for a handle
  // after the failed start would exceed it.
  EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(30));
}

// What counts is that the value differs from the one before the launch, not that it is filled:
// "77" replaced by an empty text ends the wait successfully. The second launch starts from that
// empty value and gets a text that cannot be converted, which ends in the same exception type as a
// missing navigator.
TEST_F(Paniere, LancementHandleEffaceOuIllisible) {
  // A value that changed to empty leaves the handle at 0; a value that is no number leaves no window.
  KELRegistre::Ecrire(HKEY_CURRENT_USER, ClePaniere, "Handle", "77");
  Navigateur.Handle = "";
  {
    TPaniere p(false, -1, kLancement);
    EXPECT_EQ(p.HandlePaniere(), 0u);
  }
  Navigateur.Handle = "fenetre";
  EXPECT_THROW(TPaniere(false, -1, kLancement), EGestion);
}

// Each command must send exactly one message, with its code in WParam and its argument, or 0, in
// LParam. Paired commands such as Verrouiller or PremierPlan choose between two codes by their
// boolean.
TEST_F(Paniere, CommandesEtReponses) {
  TPaniere p(true, -1, kLancement);
  const struct {
    const char* Nom;
    std::function<bool(TPaniere&)> Operation;
    uint16_t Code;
    // Exercice packs the date as year * 10000 + month * 100 + day: 5 April 2025 gives 20250000 +
    // 400 + 5 = 20250405. The time of day is dropped, so 31 December 2024 at 18:00 (+ 0.75) still
    // gives 20241231.
    int32_t LParam;
  } cas[] = {
      {"DocumentSuivant", [](TPaniere& x) { return x.DocumentSuivant(); }, 10, 0},
      {"DocumentPrecedent", [](TPaniere& x) { return x.DocumentPrecedent(); }, 20, 0},
      {"Zoomer+", [](TPaniere& x) { return x.Zoomer(true); }, 30, 0},
      {"Zoomer-", [](TPaniere& x) { return x.Zoomer(false); }, 40, 0},
      {"HautDocument", [](TPaniere& x) { return x.HautDocument(); }, 50, 0},
      {"BasDocument", [](TPaniere& x) { return x.BasDocument(); }, 60, 0},
      {"GaucheDansDocument", [](TPaniere& x) { return x.GaucheDansDocument(); }, 61, 0},
      {"DroiteDansDocument", [](TPaniere& x) { return x.DroiteDansDocument(); }, 62, 0},
      {"HautDansDocument", [](TPaniere& x) { return x.HautDansDocument(); }, 63, 0},
      {"BasDansDocument", [](TPaniere& x) { return x.BasDansDocument(); }, 64, 0},
      {"PageSuivante", [](TPaniere& x) { return x.PageSuivante(); }, 70, 0},
      {"PagePrecedente", [](TPaniere& x) { return x.PagePrecedente(); }, 80, 0},
      {"Exercice", [](TPaniere& x) { return x.Exercice(EncodeDate(2025, 4, 5)); }, 110, 20250405},
      {"Exercice fin 2024", [](TPaniere& x) { return x.Exercice(EncodeDate(2024, 12, 31) + 0.75); }, 110, 20241231},
      {"Verrouiller", [](TPaniere& x) { return x.Verrouiller(true); }, 130, 0},
      {"Deverrouiller", [](TPaniere& x) { return x.Verrouiller(false); }, 140, 0},
      {"PremierPlan", [](TPaniere& x) { return x.PremierPlan(true); }, 170, 0},
      {"PasPremierPlan", [](TPaniere& x) { return x.PremierPlan(false); }, 180, 0},
      {"PremierDocument", [](TPaniere& x) { return x.PremierDocument(); }, 190, 0},
      {"DernierDocument", [](TPaniere& x) { return x.DernierDocument(); }, 200, 0},
      {"CacherBarreFermer", [](TPaniere& x) { return x.AfficherBarreFermer(false); }, 210, 0},
      {"AfficherBarreFermer", [](TPaniere& x) { return x.AfficherBarreFermer(true); }, 220, 0},
      {"ActionAfficheIni", [](TPaniere& x) { return x.ActionAfficheIni(); }, 260, 0},
      {"ActionAnnule", [](TPaniere& x) { return x.ActionAnnule(); }, 290, 0},
      {"Concatener", [](TPaniere& x) { return x.Concatener(); }, 310, 0},
      {"ModeVisualisateurIVarko", [](TPaniere& x) { return x.ModeVisualisateurIVarko(77); }, 320, 77},
      {"AfficherPaniere", [](TPaniere& x) { return x.AfficherPaniere(); }, 330, 0},
  };
  for (const auto& c : cas) {
    // Only the answer 1 counts as success. The 2 is there to catch a test for "not zero", which
    // would take it for true.
    for (const int32_t reponse : {1, 0, 2}) {
      Navigateur.Messages.clear();
      Navigateur.Reponses[c.Code] = reponse;
      EXPECT_EQ(c.Operation(p), reponse == 1) << c.Nom << " " << reponse;
      ASSERT_EQ(Navigateur.Messages.size(), 1u) << c.Nom;
      EXPECT_EQ(Navigateur.Messages[0].Message, WM_PANIERE_COMMANDE);
      EXPECT_EQ(Navigateur.Messages[0].WParam, c.Code) << c.Nom;
      EXPECT_EQ(Navigateur.Messages[0].LParam, c.LParam) << c.Nom;
    }
  }
  // The numbers answered are the results themselves.
  Navigateur.Reponses[360] = 7;
  // These two methods return the answer as it is instead of comparing it with 1, so 7 and 512 must
  // come through unchanged.
  Navigateur.Reponses[400] = 512;
  EXPECT_EQ(p.RecupererNumDoc(), 7);
  EXPECT_EQ(p.RecupererNumVersion(), 512);
}

// The inner block destroys the driver before the messages are compared. No command code has gone
// out by the end of Positionner; the closing command 90 is sent by the destructor and must be the
// last message, after the position (10, 20) and size (300, 400) pairs.
TEST_F(Paniere, FermetureEtPosition) {
  {
    TPaniere p(false, -1, kLancement);
    p.Positionner(10, 20, 300, 400);
    EXPECT_TRUE(Navigateur.Codes().empty());
  }
  const std::vector<std::tuple<uint32_t, uint32_t, int32_t>> attendu = {
      {44243, 10, 20}, {44242, 300, 400}, {44243, 10, 20}, {44242, 300, 400}, {44241, 90, 0}};
  ASSERT_EQ(Navigateur.Messages.size(), attendu.size());
  for (size_t i = 0; i < attendu.size(); ++i) {
    const auto& m = Navigateur.Messages[i];
    EXPECT_EQ(std::make_tuple(m.Message, m.WParam, m.LParam), attendu[i]) << i;
  }
}

// The driver remembers the displayed document to avoid sending it again at each call. Code 150
// shows a document, 330 brings the navigator up and follows only an accepted 150, and 160 returns
// to the basket. As 0 is a valid document id, "none" is -1.
TEST_F(Paniere, ModeVisualisateurSuitLeDocumentAffiche) {
  TPaniere p(false, -1, kLancement);
  EXPECT_TRUE(p.ModeVisualisateur(true, 55));
  EXPECT_EQ(Navigateur.Codes(), (std::vector<uint32_t>{150, 330}));
  EXPECT_EQ(Navigateur.Messages[0].LParam, 55);
  EXPECT_EQ(p.DaaIdVisu(), 55);
  // The same document again: nothing sent, and false.
  EXPECT_FALSE(p.ModeVisualisateur(true, 55));
  EXPECT_EQ(Navigateur.Codes().size(), 2u);

  // A refused document is forgotten, so the next row's same id is asked again.
  Navigateur.Messages.clear();
  Navigateur.Reponses[150] = 0;
  EXPECT_FALSE(p.ModeVisualisateur(true, 0));
  EXPECT_EQ(p.DaaIdVisu(), -1);
  EXPECT_EQ(Navigateur.Codes(), (std::vector<uint32_t>{150}));
  Navigateur.Reponses[150] = 1;
  EXPECT_TRUE(p.ModeVisualisateur(true, 0));
  EXPECT_EQ(Navigateur.Codes(), (std::vector<uint32_t>{150, 150, 330}));

  // Back to the basket, then the same document is sent again.
  Navigateur.Messages.clear();
  EXPECT_TRUE(p.ModeVisualisateur(false, 0));
  EXPECT_EQ(p.DaaIdVisu(), -1);
  EXPECT_TRUE(p.ModeVisualisateur(true, 0));
  // The 150 after the 160 shows that leaving the viewer forgot document 0; had it been remembered,
  // the last call would have sent nothing and returned false.
  EXPECT_EQ(Navigateur.Codes(), (std::vector<uint32_t>{160, 150, 330}));
}

// Two rules stand side by side: PlanClassement and ActionSelectCadre record their argument
// whatever the answer and then skip repeats, whereas ActionHandle records only an accepted window.
TEST_F(Paniere, ArgumentsRetenus) {
  TPaniere p(true, -1, kLancement);
  // A refused node is still recorded: repeating it sends nothing and answers true.
  Navigateur.Reponses[120] = 0;
  EXPECT_FALSE(p.PlanClassement(8));
  EXPECT_TRUE(p.PlanClassement(8));
  EXPECT_EQ(p.PlanClassementEnCours(), 8);
  Navigateur.Reponses[120] = 1;
  EXPECT_TRUE(p.PlanClassement(9));
  // Three calls, two messages: node 8 once and node 9 once, the repeated 8 being answered from
  // memory.
  EXPECT_EQ(Navigateur.Codes(), (std::vector<uint32_t>{120, 120}));

  Navigateur.Messages.clear();
  EXPECT_TRUE(p.ActionSelectCadre(3));
  EXPECT_TRUE(p.ActionSelectCadre(3));
  Navigateur.Reponses[270] = 0;
  EXPECT_FALSE(p.ActionSelectCadre(4));
  EXPECT_TRUE(p.ActionSelectCadre(4));
  EXPECT_EQ(p.CadreEnCours(), 4);
  // Four calls, two messages: frame 3 and frame 4 once each, although 4 was refused.
  EXPECT_EQ(Navigateur.Codes(), (std::vector<uint32_t>{270, 270}));

  // The receiving window is kept only when the navigator accepted it.
  Navigateur.Reponses[240] = 0;
  EXPECT_FALSE(p.ActionHandle(31));
  EXPECT_EQ(p.HandleEnCours(), 0u);
  Navigateur.Reponses[240] = 1;
  EXPECT_TRUE(p.ActionHandle(32));
  EXPECT_EQ(p.HandleEnCours(), 32u);
}

// The archived document's id travels as text in the registry value "DAAID", because the
// navigator's answer is a 32-bit number and an id may be larger.
TEST_F(Paniere, ArchivageRendLIdentifiantStocke) {
  TPaniere p(true, -1, kLancement);
  EcrireNomDocPaniere("Facture 12.pdf");
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, ClePaniere, "NomDoc"), "Facture 12.pdf");
  Navigateur.DAAID = "5000000000";
  Navigateur.Reponses[100] = 1;
  // 5000000000 exceeds the 32-bit range, so it can only come from the registry; the answer 1
  // merely reports success and is not the result.
  EXPECT_EQ(p.Archiver(), 5000000000);
  EffacerDAAIDPaniere();
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, ClePaniere, "DAAID"), "");
  // Without an id the navigator's answer is the result; 0 means nothing was stored.
  Navigateur.DAAID.clear();
  Navigateur.Reponses[100] = 0;
  EXPECT_EQ(p.Archiver(), 0);
  Navigateur.Reponses[100] = 3;
  EXPECT_EQ(p.Archiver(), 3);
}

// Modifiers must match exactly: Page Down alone turns the page (70), with Ctrl it goes to the
// bottom of the document (60), and with Shift or Alt it is not used. Ctrl+Home is a shortcut but
// Ctrl+Shift+Home is not.
TEST_F(Paniere, GestionTouches) {
  using namespace touche;
  TPaniere p(true, -1, kLancement);
  const struct {
    uint16_t Touche;
    TShiftState Shift;
    int32_t Code;  // -1: key not used
  } cas[] = {
      {VK_NEXT, 0, 70},        {VK_PRIOR, 0, 80},       {VK_HOME, ssCtrl, 190},     {VK_END, ssCtrl, 200},
      {VK_LEFT, ssCtrl, 61},   {VK_RIGHT, ssCtrl, 62},  {VK_UP, ssCtrl, 63},        {VK_DOWN, ssCtrl, 64},
      {VK_NEXT, ssCtrl, 60},   {VK_PRIOR, ssCtrl, 50},  {VK_ADD, ssCtrl, 30},       {VK_SUBTRACT, ssCtrl, 40},
      {VK_F7, ssCtrl, 20},     {VK_F8, ssCtrl, 10},     {VK_INSERT, ssCtrl, 310},   {VK_HOME, ssCtrl | ssShift, -1},
      {VK_HOME, 0, -1},        {VK_NEXT, ssShift, -1},  {VK_NEXT, ssAlt, -1},       {VK_F8, ssCtrl | ssAlt, -1},
      {0x41, ssCtrl, -1},
  };
  // A used key is consumed whatever the navigator answers.
  Navigateur.Reponses[190] = 0;
  for (const auto& c : cas) {
    Navigateur.Messages.clear();
    // GestionTouches takes the key by reference and sets it to 0 once used, so that nobody handles
    // it again; an unused key must come back unchanged. A copy keeps the table's value for the
    // comparison.
    uint16_t touche = c.Touche;
    EXPECT_EQ(p.GestionTouches(touche, c.Shift), c.Code >= 0) << c.Touche << "/" << int(c.Shift);
    EXPECT_EQ(touche, c.Code >= 0 ? 0 : c.Touche);
    EXPECT_EQ(Navigateur.Codes(), c.Code >= 0 ? std::vector<uint32_t>{uint32_t(c.Code)} : std::vector<uint32_t>{})
        << c.Touche << "/" << int(c.Shift);
  }
}

// In this mode commands are posted and the answer returns later through NotificationRecue, while
// the sending method waits for it and still returns it as its own result.
TEST_F(Paniere, ModeAsynchrone) {
  TPaniere p(true, -1, kLancement);
  Navigateur.Destinataire = [&p](uint16_t Code, int32_t Valeur) { p.NotificationRecue(Code, Valeur); };
  p.SetModeAsynchrone(true);
  Navigateur.Reponses[10] = 1;
  EXPECT_TRUE(p.DocumentSuivant());
  ASSERT_EQ(Navigateur.Messages.size(), 1u);
  EXPECT_TRUE(Navigateur.Messages[0].Poste);
  // The archive's end comes back as notification 100, its id from the registry as usual.
  Navigateur.Reponses[100] = 6;
  EXPECT_EQ(p.Archiver(), 6);
  // Commands 90, 240 and 400 always go directly.
  Navigateur.Messages.clear();
  EXPECT_TRUE(p.ActionHandle(5));
  EXPECT_EQ(p.RecupererNumVersion(), 1);
  for (const auto& m : Navigateur.Messages) EXPECT_FALSE(m.Poste) << m.WParam;

  // A navigator that does not answer: -1 after 200 passes of 10 ms.
  Navigateur.RepondreAuxPostes = false;
  Navigateur.Attentes = 0;
  Navigateur.MillisecondesAttendues = 0;
  EXPECT_FALSE(p.DocumentSuivant());
  EXPECT_EQ(p.RecupererNumDoc(), -1);
  // Two unanswered commands of 200 passes each make 400 waits and 4000 ms. The -1 reads as false
  // for DocumentSuivant, which expects 1, and is returned as it is by RecupererNumDoc.
  EXPECT_EQ(Navigateur.Attentes, 400);
  EXPECT_EQ(Navigateur.MillisecondesAttendues, 4000);
}

// The result tells whether the notification was taken as an answer, and RetourAsynchrone gives the
// last value taken. A refused notification must leave that value alone, otherwise an event
// arriving during a wait would pass for the command's answer.
TEST_F(Paniere, NotificationsRecues) {
  TPaniere p(true, -1, kLancement);
  // In the synchronous mode only the archive's end is taken.
  EXPECT_FALSE(p.NotificationRecue(10, 1));
  EXPECT_EQ(p.RetourAsynchrone(), 0);
  EXPECT_TRUE(p.NotificationRecue(100, 9));
  EXPECT_EQ(p.RetourAsynchrone(), 9);
  p.SetModeAsynchrone(true);
  EXPECT_TRUE(p.NotificationRecue(330, 1));
  EXPECT_EQ(p.RetourAsynchrone(), 1);
  // Page and lock events, and the direct commands, are not answers.
  for (const uint16_t code : {230, 250, 300, 370, 90, 400}) {
    // The value 44 differs from the 1 stored just before, so a wrongly taken event would show in
    // the next check.
    EXPECT_FALSE(p.NotificationRecue(code, 44)) << code;
    EXPECT_EQ(p.RetourAsynchrone(), 1);
  }
}

TEST_F(Paniere, TraceDesCommandes) {
  TPaniere p(true, -1, kLancement);
  Navigateur.Reponses[50] = 0;
  p.HautDocument();  // not traced while the trace is off
  KELLog::Activer();
  p.DocumentSuivant();
  p.HautDocument();
  const std::string rapport = Rapport();
  EXPECT_NE(rapport.find("Envoi du message suivant a la paniere : DocSuivant"), std::string::npos);
  EXPECT_NE(rapport.find("Retour du message suivant : DocSuivant / Retour de la paniere : 1"), std::string::npos);
  // HautDocument ran twice, but the first call came before tracing was turned on, hence exactly
  // one line.
  EXPECT_EQ(Compter(rapport, "Retour du message suivant : HautDoc / Retour de la paniere : 0"), 1u);
  // A code without a name gives an empty text rather than an error; 250 is an event received from
  // the navigator, not a command sent to it.
  EXPECT_EQ(NomMessagePaniere(250), "");
  EXPECT_EQ(NomMessagePaniere(400), "PaniereNumVersion");
}

// This fixture opens a real dossier, from which the launch values are read, and has no navigator
// of its own; the case creates one.
class PaniereDossier : public TDossierOuvertTest {};

TEST_F(PaniereDossier, LancementAvecLeDossierOuvert) {
  // Declared before the driver, so it is destroyed after it and still receives the closing
  // command.
  TNavigateurPaniereTest navigateur;
  const TLancementPaniere l = LancementPaniereEnCours();
  EXPECT_EQ(l.Collaborateur, CodeCollaborateur());
  EXPECT_EQ(l.Dossier, IdentifiantDossierGED());
  EXPECT_EQ(l.MotDePasse.rfind("-PASS", 0), 0u) << l.MotDePasse;
  // Without explicit launch values, the constructor takes those of the current session, which the
  // arguments below confirm.
  TPaniere p(false, -1);
  // The program, five connection arguments and the mode switch make seven. The assertion stops the
  // case before positions 1 and 5 are read from a shorter list.
  ASSERT_GE(navigateur.Arguments.size(), 7u);
  EXPECT_EQ(navigateur.Arguments[1], "-USER=" + CodeCollaborateur());
  EXPECT_EQ(navigateur.Arguments[5], "-ADR_CODE=" + IdentifiantDossierGED());
  EXPECT_EQ(navigateur.Arguments.back(), "/INVISIBLE");
}

}  // namespace
}  // namespace kel
