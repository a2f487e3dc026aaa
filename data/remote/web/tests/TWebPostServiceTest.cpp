// The HTTP client against real servers on 127.0.0.1: what goes on the wire, how answers and failures become
// results and exceptions, TLS checks, resets and refusals.
#include "data/remote/web/TWebPostService.h"
#include "data/remote/web/tests/PortRetenu.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "data/remote/web/tests/ServeurHttpsTest.h"
#include "foundation/KELRegistre.h"
#include "foundation/PagesCode.h"
#include "foundation/log/U_KELLog.h"

namespace kel {
namespace {

namespace fs = std::filesystem;
using test::TServeurHttpTest;

// What the server saw of the last request.
struct TRequeteVue {
  std::mutex Verrou;
  std::string Methode, Chemin, Corps;
  httplib::Headers Entetes;
  std::multimap<std::string, httplib::MultipartFormData> Fichiers;

  void Noter(const httplib::Request& r) {
    std::lock_guard<std::mutex> v(Verrou);
    Methode = r.method;
    Chemin = r.target;
    Corps = r.body;
    Entetes = r.headers;
    Fichiers = r.files;
  }
  std::string Entete(const std::string& nom) {
    std::lock_guard<std::mutex> v(Verrou);
    auto it = Entetes.find(nom);
    return it == Entetes.end() ? std::string("<absent>") : it->second;
  }
};

class WebPost : public ::testing::Test {
protected:
  void SetUp() override {
    TWebPostService::DefinirFichierCAParDefaut(test::CertificatsTest().CA);
    dossier = fs::temp_directory_path() / ("kel_webpost_" + std::to_string(getpid()));
    fs::create_directories(dossier);
    KELLog::CreerFichierLog(dossier.string(), "rapport.rpt");
  }
  void TearDown() override {
    TWebPostService::DefinirFichierCAParDefaut("");
    KELLog::Finaliser();
    std::error_code ec;
    fs::remove_all(dossier, ec);
  }
  std::string Rapport() {
    std::ifstream f(dossier / "rapport.rpt", std::ios::binary);
    return pagescode::DepuisANSI(std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>()));
  }
  // A server that notes every request and answers with the status and body of the path "/s/<code>".
  void DemarrerEcho(TServeurHttpTest& s) {
    auto gerer = [this](const httplib::Request& r, httplib::Response& rep) {
      vue.Noter(r);
      const std::string code = r.matches.size() > 1 ? std::string(r.matches[1]) : "200";
      rep.status = std::stoi(code);
      if (rep.status != 204) rep.set_content("corps " + code, "text/plain");
      rep.set_header("Content-Disposition", "attachment; filename=x.txt");
      if (rep.status >= 400) rep.set_header("X-KELError", "code=42: refus");
    };
    s.Serveur().Get(R"(/s/(\d+))", gerer).Post(R"(/s/(\d+))", gerer).Put(R"(/s/(\d+))", gerer)
        .Delete(R"(/s/(\d+))", gerer).Patch(R"(/s/(\d+))", gerer);
    s.Demarrer();
  }
  void Viser(TWebPostService& w, const TServeurHttpTest& s, const std::string& action, bool https = true) {
    w.SetServer(https ? "localhost" : "127.0.0.1");
    w.SetPort(s.Port());
    w.SetModeHttps(https);
    w.SetAction(action);
  }

  fs::path dossier;
  TRequeteVue vue;
};

TEST_F(WebPost, AdresseDesReglages) {
  struct Cas {
    bool https;
    int port;
    const char* action;
    const char* params;
    const char* attendu;
  } cas[] = {
      {false, 0, "a/b", "", "http://serveur/a/b"},
      {true, 8443, "a", "", "https://serveur:8443/a"},
      {false, 0, "a", "x=1&y=2", "http://serveur/a?x=1&y=2"},
      {false, 0, "a", "?x=1", "http://serveur/a?x=1"},
      {false, 0, "a", "  x=1 ", "http://serveur/a?x=1"},
      {false, 0, "", "", "http://serveur/"},
  };
  for (const Cas& c : cas) {
    TWebPostService w;
    w.SetServer("serveur");
    w.SetModeHttps(c.https);
    w.SetPort(c.port);
    w.SetAction(c.action);
    w.SetUrlParams(c.params);
    EXPECT_EQ(w.Adresse(), c.attendu) << c.params;
  }
}

TEST_F(WebPost, ReglagesParDefautEtEnveloppeXML) {
  TWebPostService w;
  EXPECT_EQ(w.Header(), "Content-Type: application/x-www-form-urlencoded");
  EXPECT_EQ(w.Methode(), TMethode::POST);
  EXPECT_EQ(w.Agent(), "WebPostService");
  EXPECT_TRUE(w.GenererExceptionPost());
  EXPECT_TRUE(w.TimeOutConnect());
  EXPECT_EQ(w.TimeOut(), 0);
  EXPECT_FALSE(w.GererRedirection());
  EXPECT_EQ(w.Items().GetOwner(), &w);
  w.SetEncapsulerXML(true);
  EXPECT_EQ(w.Header(), "Content-Type: text/xml, application/xml");
  w.SetEncapsulerXML(false);
  EXPECT_EQ(w.Header(), "Content-Type: application/x-www-form-urlencoded");
  for (auto [m, mot] : {std::pair{TMethode::GET, "GET"}, {TMethode::POST, "POST"}, {TMethode::PUT, "PUT"},
                        {TMethode::DELETE, "DELETE"}, {TMethode::PATCH, "PATCH"}})
    EXPECT_EQ(TWebPostService::MethodeToString(m), mot);
  for (const char* s : {"400", "405", "502", "503", "504"}) EXPECT_TRUE(TWebPostService::StrDansArrayErreur(s));
  for (const char* s : {"200", "401", "404", "500", ""}) EXPECT_FALSE(TWebPostService::StrDansArrayErreur(s));

  const std::string p = TWebPostService::PrefixeXML, f = TWebPostService::SuffixeXML;
  EXPECT_EQ(p.size(), 58u);
  EXPECT_EQ(f.size(), 15u);
  EXPECT_EQ(TWebPostService::RetirerEnveloppe(p + "abc" + f + " \r\n"), "abc");
  EXPECT_EQ(TWebPostService::RetirerEnveloppe("abc"), "abc");
  EXPECT_EQ(TWebPostService::RetirerEnveloppe(" " + p + "abc"), " " + p + "abc");
}

TEST_F(WebPost, CollectionDesChamps) {
  TWebPostService w;
  TWebPostItems& items = w.Items();
  items.Add() = {"b", "2"};
  items.Insert(0) = {"a", "1"};
  items.SetItem(1, {"c", "3"});
  ASSERT_EQ(items.Count(), 2);
  EXPECT_EQ(items.GetItem(0).Name, "a");
  EXPECT_EQ(items.GetItem(1).Value, "3");
  EXPECT_THROW(items.GetItem(2), ERangeError);
  TWebPostService autre;
  autre.SetItems(items);
  EXPECT_EQ(autre.Items().Count(), 2);
  EXPECT_EQ(autre.Items().GetOwner(), &autre);
}

// Each method: the word sent, the body sent, and the headers every request carries.
TEST_F(WebPost, MethodesCorpsEtEntetes) {
  TServeurHttpTest s;
  DemarrerEcho(s);
  struct Cas {
    TMethode methode;
    const char* mot;
    const char* corps;
  } cas[] = {{TMethode::GET, "GET", ""},
             {TMethode::POST, "POST", "{\"a\":1}"},
             {TMethode::PUT, "PUT", "{\"a\":1}"},
             {TMethode::PATCH, "PATCH", "{\"a\":1}"},
             {TMethode::DELETE, "DELETE", ""}};
  TWebPostService w;
  Viser(w, s, "s/200");
  w.SetUrlParams("UUID=abc");
  w.SetHeader("Content-Type: application/json\r\nX-Heure: 12:30:05\r\nsans-deux-points\r\n");
  w.SetAgent("KelDalWS");
  w.SetBody("{\"a\":1}");
  for (const Cas& c : cas) {
    w.SetMethode(c.methode);
    w.Execute();
    EXPECT_EQ(vue.Methode, c.mot);
    EXPECT_EQ(vue.Chemin, "/s/200?UUID=abc");
    EXPECT_EQ(vue.Corps, c.corps) << c.mot;
    EXPECT_EQ(vue.Entete("User-Agent"), "KelDalWS");
    EXPECT_EQ(vue.Entete("Accept"), "<absent>");
    EXPECT_EQ(vue.Entete("Connection"), "keep-alive");
    EXPECT_EQ(vue.Entete("X-Heure"), "12:30:05");
    EXPECT_EQ(vue.Entete("Accept-Encoding"), "gzip");
    EXPECT_EQ(w.StatusCode(), "200");
    EXPECT_EQ(w.StatusTexte(), "OK");
    EXPECT_EQ(w.PostResult(), "corps 200");
    EXPECT_EQ(w.ContentDisposition(), "attachment; filename=x.txt");
    EXPECT_FALSE(w.PostErreur());
  }
  EXPECT_EQ(vue.Entete("Content-Type"), "application/json");

  TWebPostService fermee(false);
  Viser(fermee, s, "s/200");
  fermee.SetBody("x");
  fermee.Execute();
  EXPECT_EQ(vue.Entete("Connection"), "close");
  EXPECT_EQ(vue.Entete("Expect"), "100-continue");
}

TEST_F(WebPost, FormulaireEncodeEtEnveloppe) {
  TServeurHttpTest s;
  DemarrerEcho(s);
  TWebPostService w;
  Viser(w, s, "s/200");
  w.Items().Add() = {"nom", "a b&c=é"};
  w.Items().Add() = {"n2", "x.y-z_*"};
  w.Execute();
  EXPECT_EQ(vue.Corps, "nom=a+b%26c%3D%C3%A9&n2=x.y-z_*");
  EXPECT_EQ(vue.Entete("Content-Type"), "application/x-www-form-urlencoded");

  // The envelope goes around the form text once, and comes off the answer.
  w.SetEncapsulerXML(true);
  w.Items().Clear();
  w.Items().Add() = {"q", "1"};
  w.Execute();
  const std::string p = TWebPostService::PrefixeXML, f = TWebPostService::SuffixeXML;
  EXPECT_EQ(vue.Corps, p + "q=1" + f);
  // A body takes precedence over the form text.
  w.SetBody(p + "deja" + f);
  w.Execute();
  EXPECT_EQ(vue.Corps, p + "deja" + f);
}

TEST_F(WebPost, ReponseEnveloppeeEtFichierANSI) {
  TServeurHttpTest s;
  const std::string p = TWebPostService::PrefixeXML, f = TWebPostService::SuffixeXML;
  s.Serveur().Post("/xml", [&](const httplib::Request&, httplib::Response& r) {
    r.set_content(p + "réponse" + f + "\r\n", "text/xml");
  });
  s.Demarrer();
  TWebPostService w;
  Viser(w, s, "xml");
  w.SetEncapsulerXML(true);
  w.Execute();
  EXPECT_EQ(w.PostResult(), "réponse");
  // The answer is gzip-compressed by the server (text type) and arrives inflated.
  EXPECT_EQ(w.ContentEncoding(), "gzip");
  const fs::path fichier = dossier / "reponse.xml";
  w.SaveToFile(fichier.string());
  std::ifstream lu(fichier, std::ios::binary);
  std::string octets((std::istreambuf_iterator<char>(lu)), std::istreambuf_iterator<char>());
  EXPECT_EQ(octets, p + "r\xE9ponse" + f + "\r\n");
  EXPECT_THROW(w.SaveToFile((dossier / "absent" / "x.xml").string()), EFOpenError);
  w.SetEncapsulerXML(false);
  EXPECT_EQ(w.PostResult(), p + "réponse" + f + "\r\n");
}

TEST_F(WebPost, StatutsEchecsEtExceptions) {
  TServeurHttpTest s;
  DemarrerEcho(s);
  struct Cas {
    const char* code;
    bool erreur;
  } cas[] = {{"200", false}, {"201", false}, {"204", false}, {"202", true}, {"400", true}, {"500", true}};
  for (const Cas& c : cas) {
    TWebPostService w;
    Viser(w, s, std::string("s/") + c.code);
    w.SetBody("x");
    if (!c.erreur) {
      EXPECT_NO_THROW(w.Execute()) << c.code;
      EXPECT_FALSE(w.PostErreur());
      EXPECT_EQ(w.KELError(), "");
      continue;
    }
    try {
      w.Execute();
      ADD_FAILURE() << c.code;
    } catch (const EWebPostService& e) {
      EXPECT_EQ(e.Message(), "Une erreur s'est produite lors de l'envoi au serveur !\r\n" + std::string(c.code) +
                                 ": " + w.StatusTexte() + " !\r\ncorps " + c.code);
    }
    EXPECT_TRUE(w.PostErreur());
    EXPECT_EQ(w.StatusCode(), c.code);
    EXPECT_EQ(w.PostResult(), std::string("corps ") + c.code);
    if (std::string(c.code) >= "400") {
      EXPECT_EQ(w.KELError(), "X-KELError: code=42: refus");
    }
  }

  // Without exceptions the caller reads the results.
  TWebPostService w;
  Viser(w, s, "s/400");
  w.SetGenererExceptionPost(false);
  EXPECT_NO_THROW(w.Execute());
  EXPECT_EQ(w.StatusTexte(), "Bad Request");
  EXPECT_EQ(w.PostResult(), "corps 400");
  EXPECT_EQ(w.KELError(), "X-KELError: code=42: refus");
  Viser(w, s, "s/200");
  w.Execute();
  EXPECT_EQ(w.KELError(), "");
}

TEST_F(WebPost, TelechargementEtMessageJSON) {
  TServeurHttpTest s;
  s.Serveur().Get("/fichier", [](const httplib::Request&, httplib::Response& r) {
    r.set_content(std::string("\x00\x01\xFF", 3), "application/octet-stream");
  });
  s.Serveur().Get("/refus", [](const httplib::Request&, httplib::Response& r) {
    r.status = 404;
    r.set_content("{\"Message\":\"Document introuvable é\"}", "application/json");
  });
  s.Demarrer();
  TWebPostService w;
  Viser(w, s, "fichier");
  w.SetMethode(TMethode::GET);
  w.SetMemoryStreamFichier(std::make_unique<TMemoryStream>());
  w.Execute();
  EXPECT_EQ(w.MemoryStreamFichier()->Donnees, std::string("\x00\x01\xFF", 3));
  EXPECT_EQ(w.PostResult(), "");

  // The server's JSON "Message" is raised even without GenererExceptionPost.
  w.SetMemoryStreamFichier(std::make_unique<TMemoryStream>());
  w.SetGenererExceptionPost(false);
  Viser(w, s, "refus");
  try {
    w.Execute();
    ADD_FAILURE();
  } catch (const EWebPostService& e) {
    EXPECT_EQ(e.Message(), "Document introuvable é");
  }
}

TEST_F(WebPost, EnvoiMultipart) {
  TServeurHttpTest s;
  DemarrerEcho(s);
  const fs::path fichier = dossier / "piece.pdf";
  std::ofstream(fichier, std::ios::binary) << "%PDF contenu";
  TWebPostService w;
  Viser(w, s, "s/201");
  w.Items().Add() = {"dossier", "D1"};
  w.Items().Add() = {"type", "facture"};
  w.SetCheminFichier(fichier.string());
  w.Execute();
  EXPECT_EQ(vue.Entete("Content-Type").rfind("multipart/form-data; boundary=", 0), 0u);
  ASSERT_EQ(vue.Fichiers.count("file"), 1u);
  EXPECT_EQ(vue.Fichiers.find("file")->second.content, "%PDF contenu");
  EXPECT_EQ(vue.Fichiers.find("file")->second.filename, "piece.pdf");
  EXPECT_EQ(vue.Fichiers.find("dossier")->second.content, "D1");
  EXPECT_EQ(vue.Fichiers.find("type")->second.content, "facture");

  // A file that cannot be read fails the exchange like the transport would.
  w.SetCheminFichier((dossier / "absent.pdf").string());
  w.SetGenererExceptionPost(false);
  w.Execute();
  EXPECT_EQ(w.StatusCode(), "-1");
  EXPECT_NE(w.PostResult().find("absent.pdf"), std::string::npos);
}

TEST_F(WebPost, ConnexionRefuseeNonRejouee) {
  TWebPostService w;
  const int port = test::PortFerme();
  w.SetServer("127.0.0.1");
  w.SetPort(port);
  w.SetAction("ServiceKelProd.svc/Select");
  w.SetUrlParams("UUID=0123456789abcdef-secret&cnx=c");
  w.SetGenererExceptionPost(false);
  w.Execute();
  EXPECT_EQ(w.StatusCode(), "-1");
  EXPECT_TRUE(w.PostErreur());
  EXPECT_EQ(w.PostResult(), "Erreur de socket n° 10061\r\nConnexion refusée.");
  EXPECT_EQ(w.StatusTexte(), w.PostResult());
  const std::string rapport = Rapport();
  EXPECT_NE(rapport.find("Une erreur est survenue dans le WebPost : Erreur de socket n° 10061"), std::string::npos);
  EXPECT_EQ(rapport.find("secret"), std::string::npos);
  EXPECT_EQ(rapport.find("Une erreur est survenue", rapport.find("WebPost") + 1), std::string::npos)
      << "un refus n'est pas rejoué";

  w.SetGenererExceptionPost(true);
  try {
    w.Execute();
    ADD_FAILURE();
  } catch (const EWebPostService& e) {
    // The reason in words and the server, without the address's path and query.
    EXPECT_EQ(e.Message(), "Une erreur s'est produite lors de l'envoi au serveur !\r\nLe serveur \"http://127.0.0.1:" +
                               std::to_string(port) +
                               "\" refuse la connexion : aucun service n'y répond (service arrêté, ou adresse ou port "
                               "erronés).");
  }
}

// A stopped server's port refuses connections and stays taken until the server object goes, as a closed port
// does until the program ends: freed, it could be given to the server of a test program running beside, which
// would answer in the stopped one's place. Also with a connection of the server's still closing on the port.
TEST_F(WebPost, PortDUnServeurArreteRefuseEtResteRetenu) {
  for (const bool connecte : {false, true}) {
    TServeurHttpTest s(TServeurHttpTest::TMode::Http);
    s.Demarrer();
    if (connecte) ASSERT_EQ(test::ErreurConnexion(s.Port()), 0);
    testing::internal::CaptureStderr();
    s.Arreter();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << connecte;
    EXPECT_EQ(test::ErreurConnexion(s.Port()), ECONNREFUSED) << connecte;
    if (!connecte) EXPECT_FALSE(test::PortLibre(s.Port()));
  }
  const int ferme = test::PortFerme();
  EXPECT_EQ(test::ErreurConnexion(ferme), ECONNREFUSED);
  EXPECT_FALSE(test::PortLibre(ferme));
}

// A reset is tried once more when the server cannot have received the whole request; a second reset is
// reported. Both over plain HTTP (the reset comes after the request headers) and TLS (during the handshake).
TEST_F(WebPost, CoupureRejoueeUneFois) {
  for (bool https : {false, true}) {
    test::TServeurCoupure coupure;
    TWebPostService w;
    w.SetServer(https ? "localhost" : "127.0.0.1");
    w.SetModeHttps(https);
    w.SetPort(coupure.Port());
    w.SetBody("{\"Rq\":\"INSERT\"}");
    w.SetGenererExceptionPost(false);
    w.Execute();
    EXPECT_EQ(w.StatusCode(), "-1");
    EXPECT_EQ(w.PostResult().rfind("Erreur de socket n° 10054", 0), 0u) << w.PostResult();
    EXPECT_EQ(coupure.Acceptees(), 2) << (https ? "https" : "http");
  }
}

TEST_F(WebPost, ControlesTLS) {
  TServeurHttpTest bon;
  DemarrerEcho(bon);
  TServeurHttpTest autreNom(TServeurHttpTest::TMode::HttpsAutreNom);
  autreNom.Serveur().Post("/s/200", [](const httplib::Request&, httplib::Response& r) { r.set_content("x", "text/plain"); });
  autreNom.Demarrer();

  TWebPostService w;
  w.SetGenererExceptionPost(false);
  Viser(w, bon, "s/200");
  w.Execute();
  EXPECT_EQ(w.StatusCode(), "200");

  // A CA that did not sign the server's certificate, the system store, a certificate for another name.
  w.SetFichierCA(test::CertificatsTest().CAEtrangere);
  w.Execute();
  EXPECT_EQ(w.StatusCode(), "-1");
  EXPECT_EQ(w.PostResult().rfind("Le certificat du serveur est refusé", 0), 0u) << w.PostResult();
  w.SetFichierCA("/etc/ssl/certs/ca-certificates.crt");
  w.Execute();
  EXPECT_EQ(w.StatusCode(), "-1");
  w.SetFichierCA("");
  Viser(w, autreNom, "s/200");
  w.Execute();
  EXPECT_EQ(w.StatusCode(), "-1");
  EXPECT_EQ(w.PostResult().rfind("Le certificat du serveur est refusé", 0), 0u) << w.PostResult();
}

// A program trusts the CA its "FichierCA" setting names, and only the system store once the setting is
// empty again (no CA of its own left behind from the earlier value).
TEST_F(WebPost, LeReglageFichierCADevientLeDefautDuProcessus) {
  const char* ancien = std::getenv("XDG_CONFIG_HOME");
  const std::string sauve = ancien ? ancien : "";
  ::setenv("XDG_CONFIG_HOME", (dossier / "config").c_str(), 1);
  TServeurHttpTest bon;
  DemarrerEcho(bon);
  TWebPostService w;
  w.SetGenererExceptionPost(false);
  Viser(w, bon, "s/200");
  const char* cle = "Software\\VELTA-ROMIS\\Global\\ServicesWeb";
  struct Cas {
    std::string reglage;
    std::string statut;
  } cas[] = {{" " + test::CertificatsTest().CA + " ", "200"}, {"", "-1"}, {test::CertificatsTest().CAEtrangere, "-1"}};
  for (const Cas& c : cas) {
    KELRegistre::Ecrire(HKEY_CURRENT_USER, cle, "FichierCA", c.reglage);
    TWebPostService::DefinirFichierCAParDefaut(test::CertificatsTest().CA);
    TWebPostService::AppliquerReglageFichierCA();
    w.Execute();
    EXPECT_EQ(w.StatusCode(), c.statut) << "[" << c.reglage << "] " << w.PostResult();
  }
  if (ancien) ::setenv("XDG_CONFIG_HOME", sauve.c_str(), 1); else ::unsetenv("XDG_CONFIG_HOME");
}

// The certificates were made before any case ran: a case that moves TMPDIR into a folder of its own and
// removes it leaves them in place for the cases after it.
TEST_F(WebPost, CertificatsHorsDuDossierTemporaireDUnCas) {
  const char* ancien = std::getenv("TMPDIR");
  const std::string garde = ancien ? ancien : "";
  const fs::path propre = dossier / "tmp";
  fs::create_directories(propre);
  ::setenv("TMPDIR", propre.c_str(), 1);
  const test::TCertificatsTest c = test::CertificatsTest();
  if (garde.empty()) ::unsetenv("TMPDIR");
  else ::setenv("TMPDIR", garde.c_str(), 1);
  fs::remove_all(propre);
  EXPECT_NE(c.Dossier.rfind(propre.string(), 0), 0u) << c.Dossier;
  for (const std::string& f : {c.CA, c.Certificat, c.Cle}) EXPECT_TRUE(fs::is_regular_file(f)) << f;
  TServeurHttpTest s;
  DemarrerEcho(s);
  TWebPostService w;
  w.SetGenererExceptionPost(false);
  Viser(w, s, "s/200");
  w.Execute();
  EXPECT_EQ(w.StatusCode(), "200");
}

TEST_F(WebPost, Redirections) {
  TServeurHttpTest https;
  TServeurHttpTest http(TServeurHttpTest::TMode::Http);
  DemarrerEcho(http);
  https.Serveur().Get("/vers-http", [&](const httplib::Request&, httplib::Response& r) {
    r.set_redirect("http://127.0.0.1:" + std::to_string(http.Port()) + "/s/200");
  });
  https.Serveur().Get("/boucle", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/boucle"); });
  https.Serveur().Get("/ici", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/fin"); });
  https.Serveur().Get("/fin", [](const httplib::Request&, httplib::Response& r) { r.set_content("arrivé", "text/plain"); });
  https.Demarrer();

  TWebPostService w;
  w.SetMethode(TMethode::GET);
  w.SetGenererExceptionPost(false);
  Viser(w, https, "ici");
  w.Execute();
  EXPECT_EQ(w.StatusCode(), "302");
  w.SetGererRedirection(true);
  w.Execute();
  EXPECT_EQ(w.PostResult(), "arrivé");

  // No way down from https to http, and no endless chain; a failure rebuilds the connection, switch off.
  Viser(w, https, "vers-http");
  w.Execute();
  EXPECT_EQ(w.StatusCode(), "-1");
  EXPECT_FALSE(w.GererRedirection());
  w.SetGererRedirection(true);
  Viser(w, https, "boucle");
  w.Execute();
  EXPECT_EQ(w.StatusCode(), "-1");

  // Credentials stay with the host they were given for: a redirection to another host goes without them.
  TServeurHttpTest ailleurs(TServeurHttpTest::TMode::Http);
  ailleurs.Serveur().Get("/ailleurs", [&](const httplib::Request&, httplib::Response& rep) {
    rep.set_redirect("http://localhost:" + std::to_string(http.Port()) + "/s/200");
  });
  ailleurs.Demarrer();
  TWebPostService a;
  a.SetMethode(TMethode::GET);
  a.SetHeader("Authorization: Basic dXRpbDptb3RkZXBhc3Nl");
  a.SetGererRedirection(true);
  Viser(a, ailleurs, "ailleurs", false);
  a.Execute();
  EXPECT_EQ(a.StatusCode(), "200");
  EXPECT_EQ(vue.Chemin, "/s/200");
  EXPECT_EQ(vue.Entete("Authorization"), "<absent>");
}

TEST_F(WebPost, DelaiDeLecture) {
  TServeurHttpTest s;
  s.Serveur().Post("/lent", [](const httplib::Request&, httplib::Response& r) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    r.set_content("tard", "text/plain");
  });
  s.Demarrer();
  TWebPostService w;
  Viser(w, s, "lent");
  w.SetTimeOut(1000);
  w.SetGenererExceptionPost(false);
  w.Execute();
  EXPECT_EQ(w.StatusCode(), "-1");
  EXPECT_EQ(w.PostResult(), "Délai de lecture dépassé.");
}

}  // namespace
}  // namespace kel
