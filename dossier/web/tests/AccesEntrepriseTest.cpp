// The company-access login against an HTTPS platform in the process: the request, the session kept in the
// commons address and the parameter line, the attempts of the dialog and the runs without a window.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "dossier/ConnexionCollaborateur.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "dossier/web/AccesEntreprise.h"
#include "foundation/KELParametre.h"
#include "foundation/KelMessageDlg.h"
#include "platformlink/tests/OutilsPlateformeWebTest.h"
#include "platformlink/tests/OutilsQuibTest.h"
#include "ui/KELModal.h"

namespace kel {
namespace {

using test::TRequetePlateforme;

// Each test logs in to a local HTTPS server and then reads what the login left in shared state:
// the command line parameters, the commons address, the messages and the report file. Ligne sets
// the parameters and Accepter or RepondreToujours the server's answer, and both must come before a
// login that sends a request. Tests call AuthenticationLogin for a single attempt, or
// ConnecterAccesEntreprise for the whole run, which signals failure by raising EFinProcessus with
// an exit code.
const char* const ReponseOK =
    R"({"UUID":"S-77","VariablesSession":{"ADR_CODE":"ADR9","CABCOMPTA":"C12","DOSSCOMPTA":"D34"}})";

// Runs the form directly. In SansFenetre, having this executor installed stands for an operator
// being present, and a null executor for none.
class TExecuteurAvecOperateur : public IExecuteurModal {
public:
  int Executer(IFormeModale& forme) override { return forme.ExecuterModal(); }
};

class AccesEntreprise : public TEspaceTest {
protected:
  AccesEntreprise() {
    // Starts without a query, so a test can see whether a session was appended.
    ParametrageCommun().AdrSrvDonnees = "https://serveur/comptabilite/service";
    Ligne({});
  }
  ~AccesEntreprise() override {
    // The installed window may capture a test's local variables, so it must not outlive the test.
    DefinirFenetreLoginAccesEntreprise(nullptr);
    KELModal::DefinirExecuteur(nullptr);
  }

  // Rebuilds the parameters as a real command line would give them, with the local server's port
  // in the address. The argv entries point into url and Arguments, which both live until
  // Construire returns.
  void Ligne(std::vector<std::string> Arguments) {
    const std::string url = "/URLIPRAXOVA=https://localhost:" + std::to_string(Plateforme.Port()) + "/comptabilite/";
    std::vector<const char*> argv{"programme", url.c_str(), "/CNX=cx"};
    for (const std::string& a : Arguments) argv.push_back(a.c_str());
    KELParametre::Construire(static_cast<int>(argv.size()), argv.data());
  }
  // Accepts one login and password, refuses the others with a reason.
  void Accepter(const std::string& Login, const std::string& MotDePasse) {
    // Captures by copy, since the server calls this after Accepter has returned and its arguments
    // may be gone.
    Plateforme.Repondre = [=](const TRequetePlateforme& q, httplib::Response& r) {
      // With exceptions turned off, an unreadable body gives a discarded value, which is not an
      // object and so ends in the 401 branch.
      const auto corps = nlohmann::json::parse(q.Corps, nullptr, false);
      if (corps.is_object() && corps.value("Identifiant", "") == Login && corps.value("MotDePasse", "") == MotDePasse) {
        r.set_content(ReponseOK, "application/json");
      } else {
        r.status = 401;
        // The reason travels in this header; TroisEssaisDansLaFenetre expects to find it in the
        // report.
        r.set_header("KELError", "Identifiants refuses");
        r.set_content("{}", "application/json");
      }
    };
  }
  std::string Rapport() {
    // If the report does not exist, the result is an empty string.
    std::ifstream f(Chemin("tmp/rapport.rpt"));
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

  // Built before the fixture's constructor body, which needs its port when it calls Ligne.
  test::TPlateformeWebTest Plateforme;
};

TEST_F(AccesEntreprise, ConnexionSilencieuseGardeLaSession) {
  // Holds a quote, a backslash and braces, which would break a JSON body put together without
  // escaping.
  const std::string mdp = R"(a"b\c{})";
  Ligne({"/LOGIN=dupont", "/MDPC=" + mdp});
  // The command line gives the login in lower case; the server accepts only the upper case form,
  // so the conversion must happen before sending.
  Accepter("DUPONT", mdp);
  TAccesEntreprise acces;
  ASSERT_TRUE(acces.AuthenticationLogin());
  EXPECT_FALSE(acces.FormAffiche());
  EXPECT_EQ(acces.ModalResult(), mrOk);

  const TRequetePlateforme q = Plateforme.Derniere();
  EXPECT_EQ(q.Methode, "POST");
  EXPECT_EQ(q.Chemin, "/cx/api/v1/authentification");
  const auto corps = nlohmann::json::parse(q.Corps);  // a quote and a backslash stay inside the string
  EXPECT_EQ(corps.at("MotDePasse"), mdp);
  // Position 1 is just after the opening brace: the login is the first key of the body.
  EXPECT_EQ(q.Corps.find("\"Identifiant\""), 1u);

  EXPECT_EQ(acces.CodeDossierIPraxova(), "ADR9");
  EXPECT_EQ(ConnexionCollaborateur().CodeCabProdDeQuibClient(), "C12");
  EXPECT_EQ(ConnexionCollaborateur().CodeDosProdDeQuibClient(), "D34");
  EXPECT_EQ(ParametrageCommun().AdrSrvDonnees, "https://serveur/comptabilite/service?UUID=S-77");
  EXPECT_EQ(KELParametre::Lire("/UUID="), "S-77");
  EXPECT_EQ(KELParametre::Lire("/LOGIN="), "DUPONT");
  // Edits emptied; the password in no trace, no report and no masked line.
  EXPECT_EQ(acces.Login(), "");
  EXPECT_EQ(acces.MotDePasse(), "");
  EXPECT_EQ(test::Traces().find(mdp), std::string::npos);
  EXPECT_EQ(Rapport().find(mdp), std::string::npos);
  EXPECT_EQ(KELParametre::ObtenirChaineMasquee().find(mdp), std::string::npos);
}

// A password given on the command line in another encoding than UTF-8 is one refused attempt, not an error
// of the JSON writer.
TEST_F(AccesEntreprise, MotDePasseHorsUtf8EstUnEchec) {
  // The byte E9 on its own at the end of the text is not valid UTF-8.
  Ligne({"/LOGIN=dupont", "/MDPC=caf\xe9"});
  Accepter("DUPONT", "bon");
  // Starts at 0, so a run that returned without raising would fail the check for 1 below.
  int code = 0;
  try {
    ConnecterAccesEntreprise();
  } catch (const EFinProcessus& e) {
    code = e.CodeSortie();
  }
  EXPECT_EQ(code, 1);
  EXPECT_EQ(Messages, std::vector<std::string>{"Login ou mot de passe incorrect !"});
  EXPECT_EQ(Plateforme.Requetes().size(), 1u);
}

TEST_F(AccesEntreprise, AdresseDesCommunsAvecLaSession) {
  // Without a query the session is added with "?", after an existing one with "&". An address that
  // already carries a UUID comes back unchanged, even though its value differs from the new
  // session.
  const std::vector<std::pair<std::string, std::string>> cas = {
      {"https://h/comptabilite/s", "https://h/comptabilite/s?UUID=S"},
      {"https://h/comptabilite/s?cnx=a", "https://h/comptabilite/s?cnx=a&UUID=S"},
      {"https://h/comptabilite/s?cnx=a&UUID=ANCIEN", "https://h/comptabilite/s?cnx=a&UUID=ANCIEN"},
      {"https://h/comptabilite/s?UUID=ANCIEN", "https://h/comptabilite/s?UUID=ANCIEN"},
  };
  for (const auto& [adresse, attendue] : cas) EXPECT_EQ(TAccesEntreprise::AdresseAvecUUID(adresse, "S"), attendue);
}

TEST_F(AccesEntreprise, SaisieSansEspacesLoginEnMajuscules) {
  // Inner spaces go as well as outer ones.
  EXPECT_EQ(TAccesEntreprise::SaisieLogin(" du pont "), "DUPONT");
  EXPECT_EQ(TAccesEntreprise::SaisieMotDePasse("a b"), "ab");
  EXPECT_EQ(TAccesEntreprise::SaisieMotDePasse(std::string(25, 'x')), std::string(20, 'x'));
  // The limit of 20 counts characters, not bytes: é takes two bytes in UTF-8, so a byte limit
  // would keep only ten.
  EXPECT_EQ(TAccesEntreprise::SaisieMotDePasse("éééééééééééééééééééééé"), "éééééééééééééééééééé");
}

TEST_F(AccesEntreprise, TroisEssaisDansLaFenetre) {
  Accepter("DUPONT", "bon");
  TAccesEntreprise acces;
  acces.Afficher();
  EXPECT_EQ(acces.NbEssaisRestant(), 3);
  for (int essai = 1; essai <= 3; ++essai) {
    acces.SetLogin("dupont");
    acces.SetMotDePasse("mauvais");
    EXPECT_FALSE(acces.AuthenticationLogin());
    // Failures 1 and 2 leave mrNone, so the dialog can stay open; the third gives mrCancel and
    // ends it.
    EXPECT_EQ(acces.ModalResult(), essai < 3 ? mrNone : mrCancel);
    // A failure empties the login, which is why each pass types it again.
    EXPECT_EQ(acces.Login(), "");
  }
  EXPECT_EQ(Messages, (std::vector<std::string>{"Login ou mot de passe incorrect !", "Login ou mot de passe incorrect !",
                                                "Login ou mot de passe incorrect ! 3 essais maximum !"}));
  EXPECT_NE(Rapport().find("Identifiants refuses"), std::string::npos);
  // Three refusals leave neither a session parameter nor a changed commons address.
  EXPECT_FALSE(KELParametre::Existe("/UUID="));
  EXPECT_EQ(ParametrageCommun().AdrSrvDonnees, "https://serveur/comptabilite/service");

  // A success after a failure.
  TAccesEntreprise autre;
  // A new object has its own attempts, so the three failures above do not count against it.
  autre.Afficher();
  autre.SetLogin("x");
  EXPECT_FALSE(autre.AuthenticationLogin());
  autre.SetLogin("dupont");
  autre.SetMotDePasse("bon");
  EXPECT_TRUE(autre.AuthenticationLogin());
  EXPECT_EQ(autre.ModalResult(), mrOk);
}

TEST_F(AccesEntreprise, ReponseSansSessionOuIlisibleEstUnEchec) {
  Ligne({"/LOGIN=a", "/MDPC=b"});
  // The status is 200 each time, so the failure must come from the body: empty, not JSON, no UUID,
  // an empty UUID, or an array instead of an object.
  for (const char* reponse : {"", "pas du json", "{}", R"({"UUID":""})", "[1,2]"}) {
    Plateforme.RepondreToujours(200, reponse);
    TAccesEntreprise acces;
    EXPECT_FALSE(acces.AuthenticationLogin()) << reponse;
  }
  EXPECT_FALSE(KELParametre::Existe("/UUID="));
}

TEST_F(AccesEntreprise, SansFenetre) {
  struct TCas {
    const char* Nom;
    std::vector<std::string> Arguments;
    bool Fenetre, Operateur;
    int RetourFenetre;
    bool Connecte;
    size_t Requetes;
  };
  // The second case shows that a full login on the command line bypasses the window: it connects
  // although the window would return mrCancel. In the fourth, a login without a password is not
  // enough and no request is sent.
  const std::vector<TCas> cas = {
      {"mauvais mot de passe en ligne", {"/LOGIN=dupont", "/MDPC=mauvais"}, true, true, mrOk, false, 1},
      {"bon mot de passe en ligne", {"/LOGIN=dupont", "/MDPC=bon"}, true, true, mrCancel, true, 1},
      {"sans opérateur ni paramètres", {}, true, false, mrOk, false, 0},
      {"sans fenêtre installée", {"/LOGIN=dupont"}, false, true, mrOk, false, 0},
      {"fenêtre fermée par OK", {}, true, true, mrOk, true, 0},
      {"fenêtre abandonnée", {}, true, true, mrCancel, false, 0},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    Messages.clear();
    Plateforme.Oublier();
    // A successful case leaves its session and login in the parameters, so they are cleared before
    // the next line is built.
    KELParametre::ToutSupprimer();
    Ligne(c.Arguments);
    Accepter("DUPONT", "bon");
    KELModal::DefinirExecuteur(c.Operateur ? std::make_shared<TExecuteurAvecOperateur>() : nullptr);
    int appels = 0;
    // This window returns its result without logging in, so a case closed by OK counts as
    // connected with no request sent.
    DefinirFenetreLoginAccesEntreprise(c.Fenetre ? TFenetreLoginAccesEntreprise([&](TAccesEntreprise& a) {
      ++appels;
      a.Afficher();
      return c.RetourFenetre;
    })
                                                 : TFenetreLoginAccesEntreprise());
    // Stays at -1 unless the call returns, giving 0, or raises EFinProcessus, giving its exit
    // code.
    int code = -1;
    try {
      EXPECT_TRUE(ConnecterAccesEntreprise());
      code = 0;
    } catch (const EFinProcessus& e) {
      code = e.CodeSortie();
    }
    EXPECT_EQ(code, c.Connecte ? 0 : 1);
    EXPECT_EQ(Plateforme.Requetes().size(), c.Requetes);
    const bool enLigne = c.Arguments.size() == 2;
    // The window opens once, and only when the line lacks the login and password pair and both a
    // window and an operator are there.
    EXPECT_EQ(appels, !enLigne && c.Fenetre && c.Operateur ? 1 : 0);
    if (enLigne && !c.Connecte) {
      EXPECT_EQ(Messages, std::vector<std::string>{"Login ou mot de passe incorrect !"});
    }
  }
  EXPECT_NE(Rapport().find("les param"), std::string::npos);  // the report file is in the ANSI page
}

}  // namespace
}  // namespace kel
