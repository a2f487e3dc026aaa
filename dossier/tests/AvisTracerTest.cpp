// The once-a-day notice that tracing is on, as the suite's platform receives it: the information report of the
// unexpected-error service posted over HTTPS (a real server on 127.0.0.1 under the tests' own CA, through the
// post the programs install), once per day marker.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

#include "data/remote/web/TPosteErreurInattendueWeb.h"
#include "data/remote/web/TWebPostService.h"
#include "data/remote/web/tests/ServeurHttpsTest.h"
#include "dossier/context/NomsProgrammes.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/KELCryptage.h"
#include "foundation/KELRegistre.h"
#include "foundation/log/U_ErreurInattendue.h"
#include "foundation/log/U_KELLog.h"

namespace kel {
namespace {

class AvisTracer : public TEspaceTest {
protected:
  AvisTracer() {
    TWebPostService::DefinirFichierCAParDefaut(test::CertificatsTest().CA);
    Serveur.Serveur().Post("/apierreursinattendues/ErreurInattendue",
                           [this](const httplib::Request& r, httplib::Response& reponse) {
                             std::lock_guard<std::mutex> g(Verrou);
                             Corps.push_back(r.body);
                             reponse.status = 200;
                           });
    Serveur.Demarrer();
    // Whichever of the platform's two host settings this build reads.
    const std::string hote = "localhost:" + std::to_string(Serveur.Port());
    KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\ErreursInattendues", "Hote", hote);
    KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\ErreursInattendues", "HoteTest", hote);
    KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\ServicesWeb", "PhraseCryptage",
                        "Phrase_essai_#16");
    TErreurInattendue::DefinirPoste(std::make_shared<TPosteErreurInattendueWeb>());
  }
  ~AvisTracer() override {
    KELLog::Desactiver();
    TErreurInattendue::DefinirPoste(nullptr);
    TWebPostService::DefinirFichierCAParDefaut("");
  }
  // The documents received, deciphered as the platform reads them.
  std::vector<std::string> Documents() {
    std::lock_guard<std::mutex> g(Verrou);
    std::vector<std::string> r;
    for (const std::string& corps : Corps) {
      std::string b64 = corps.size() >= 2 ? corps.substr(1, corps.size() - 2) : std::string();
      for (char& c : b64) c = c == '-' ? '+' : c == '_' ? '/' : c;
      r.push_back(CryptageAES::Decrypter(PhraseCryptageServicesWeb(), b64));
    }
    return r;
  }

  test::TServeurHttpTest Serveur;
  std::mutex Verrou;
  std::vector<std::string> Corps;
};

TEST_F(AvisTracer, UnRapportDInformationParJourSurLaPlateforme) {
  SignalerTracerActif();  // tracing off: nothing
  EXPECT_TRUE(Documents().empty());
  KELLog::Activer();
  SignalerTracerActif();
  SignalerTracerActif();
  std::vector<std::string> documents = Documents();
  ASSERT_EQ(documents.size(), 1u);
  EXPECT_NE(documents[0].find("\"typeAlerte\":1"), std::string::npos) << documents[0];
  EXPECT_NE(documents[0].find("\"messageErreur\":\"Le tracer est activé\""), std::string::npos) << documents[0];
  const std::string marque = KELRegistre::Lire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global", "CléTracerAPI");
  EXPECT_EQ(marque.substr(0, 9), "TRACERAPI");
  EXPECT_EQ(marque.size(), 17u);
  // Another day's marker: the notice goes again.
  KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global", "CléTracerAPI", "TRACERAPI01012000");
  SignalerTracerActif();
  EXPECT_EQ(Documents().size(), 2u);
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global", "CléTracerAPI"), marque);
}

}  // namespace
}  // namespace kel
