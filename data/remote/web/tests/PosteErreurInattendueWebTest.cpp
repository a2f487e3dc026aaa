// The unexpected-error report posted through the HTTP client to a real HTTPS server on 127.0.0.1.
#include "data/remote/web/TPosteErreurInattendueWeb.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>

#include "data/remote/web/TWebPostService.h"
#include "data/remote/web/tests/ServeurHttpsTest.h"
#include "foundation/KELRegistre.h"
#include "foundation/PagesCode.h"
#include "foundation/log/U_KELLog.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

constexpr const char* CleErreurs = "Software\\VELTA-ROMIS\\Global\\ErreursInattendues";

// The default CA file and the installed poster are shared by the whole process, so TearDown resets
// both before the next case.
class PosteErreurWeb : public ::testing::Test {
protected:
  void SetUp() override {
    // The test server's leaf is signed by this throwaway CA, so the client needs it to accept the
    // certificate.
    TWebPostService::DefinirFichierCAParDefaut(test::CertificatsTest().CA);
    // The process id keeps test programs running side by side out of each other's folder.
    dossier = fs::temp_directory_path() / ("kel_posteei_" + std::to_string(getpid()));
    fs::create_directories(dossier);
    ::setenv("XDG_CONFIG_HOME", (dossier / "config").c_str(), 1);
    KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\ServicesWeb", "PhraseCryptage",
                        "Phrase_essai_#16");
    KELLog::CreerFichierLog(dossier.string(), "rapport.rpt");
  }
  void TearDown() override {
    TErreurInattendue::DefinirPoste(nullptr);
    TWebPostService::DefinirFichierCAParDefaut("");
    // The log is ended before its folder is removed. The transport case has already ended it once
    // by then, so a second call must stay harmless.
    KELLog::Finaliser();
    std::error_code ec;
    fs::remove_all(dossier, ec);
  }
  // The platform host, whichever of the two settings this build reads.
  static void ReglerHote(const std::string& Hote) {
    KELRegistre::Ecrire(HKEY_CURRENT_USER, CleErreurs, "Hote", Hote);
    KELRegistre::Ecrire(HKEY_CURRENT_USER, CleErreurs, "HoteTest", Hote);
  }
  // Converted from ANSI so that accented text such as "n°" compares equal to this source's
  // literals. A file that cannot be opened gives an empty text.
  std::string Rapport() {
    std::ifstream f(dossier / "rapport.rpt", std::ios::binary);
    return pagescode::DepuisANSI(std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>()));
  }
  fs::path dossier;
};

TEST_F(PosteErreurWeb, LeStatutEtLeTexteDuServeurReviennent) {
  // The handler writes these strings on the server's thread while the case reads them on its own.
  // Declared before the server, they outlive its thread, which the server's destructor joins.
  std::mutex verrou;
  std::string corpsVu, typeVu, accepteVu;
  test::TServeurHttpTest serveur;
  serveur.Serveur().Post("/apierreursinattendues/ErreurInattendue",
                         [&](const httplib::Request& r, httplib::Response& rep) {
                           {
                             std::lock_guard<std::mutex> g(verrou);
                             corpsVu = r.body;
                             typeVu = r.get_header_value("Content-Type");
                             accepteVu = r.get_header_value("Accept");
                           }
                           // The quotes belong to the JSON body: "refus" with its quotes gets 500,
                           // while "abc" and the enciphered report get 200.
                           rep.status = r.body == "\"refus\"" ? 500 : 200;
                           rep.set_content(rep.status == 200 ? "reçu" : "refusé", "text/plain");
                         });
  serveur.Demarrer();
  const std::string adresse = "https://localhost:" + std::to_string(serveur.Port()) + "/apierreursinattendues/ErreurInattendue";

  TPosteErreurInattendueWeb poste;
  IPosteErreurInattendue::TReponse r = poste.Poster(adresse, "\"abc\"");
  EXPECT_EQ(r.Statut, 200);
  EXPECT_EQ(r.Texte, "reçu");
  {
    // The lock must be released before the next post: the handler would wait for it while Poster
    // waits for the handler's answer.
    std::lock_guard<std::mutex> g(verrou);
    EXPECT_EQ(corpsVu, "\"abc\"");
    EXPECT_EQ(typeVu, "application/json");
    EXPECT_EQ(accepteVu, "text/plain");
  }
  // An error status is an answer, not a raise.
  r = poste.Poster(adresse, "\"refus\"");
  EXPECT_EQ(r.Statut, 500);
  EXPECT_EQ(r.Texte, "refusé");

  // The whole report path: host setting, enciphered body, adapter installed.
  ReglerHote("localhost:" + std::to_string(serveur.Port()));
  TErreurInattendue::DefinirPoste(std::make_shared<TPosteErreurInattendueWeb>());
  TWebServiceErreurInattendue service;
  EXPECT_TRUE(service.EnvoyerErreurInattendue("{\"typeAlerte\":1}"));
  std::lock_guard<std::mutex> g(verrou);
  // Two quotes and at least one character between them; the assertion also stops the case before
  // front() is called on an empty body.
  ASSERT_GE(corpsVu.size(), 3u);
  EXPECT_EQ(corpsVu.front(), '"');
  EXPECT_EQ(corpsVu.find("typeAlerte"), std::string::npos);
}

TEST_F(PosteErreurWeb, UnEchecDeTransportDonneFauxEtUneLigneSansLever) {
  TPosteErreurInattendueWeb poste;
  // In turn: a refused connection, a scheme other than HTTPS, an empty host, and a port above
  // 65535. The explicit std::string gives the braced list a single element type.
  for (const std::string& adresse : {"https://127.0.0.1:" + std::to_string(test::PortFerme()) + "/a",
                                    std::string("ftp://hote/a"), std::string("https://:443/a"),
                                    std::string("https://hote:99999/a")}) {
    IPosteErreurInattendue::TReponse r;
    EXPECT_NO_THROW(r = poste.Poster(adresse, "\"x\"")) << adresse;
    EXPECT_NE(r.Statut, 200) << adresse;
    EXPECT_FALSE(r.Texte.empty()) << adresse;
  }

  ReglerHote("127.0.0.1:" + std::to_string(test::PortFerme()));
  TErreurInattendue::DefinirPoste(std::make_shared<TPosteErreurInattendueWeb>());
  TWebServiceErreurInattendue service;
  // Starts true, so that only a value returned by the call can satisfy the check for false.
  bool envoye = true;
  EXPECT_NO_THROW(envoye = service.EnvoyerErreurInattendue("{}"));
  EXPECT_FALSE(envoye);
  // The refusal is the trace line's message; the HTTP client's own report line says it too.
  TStringList trace;
  KELLog::AjouterErreursEnCache(trace);
  // Both fragments must be in the same entry: the service's prefix and 10061, the Winsock code for
  // a refused connection.
  bool ligne = false;
  for (const std::string& l : trace)
    ligne = ligne || (l.find("WebServiceInattendue -> Erreur lors de l'envoi de l'erreur inattendue, message : ") !=
                          std::string::npos &&
                      l.find("10061") != std::string::npos);
  EXPECT_TRUE(ligne);
  KELLog::Finaliser();
  EXPECT_NE(Rapport().find("Erreur de socket n° 10061"), std::string::npos);
}

}  // namespace
}  // namespace kel
