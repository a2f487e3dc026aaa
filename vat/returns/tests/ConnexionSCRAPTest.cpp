// The VAT-figures service client against an HTTPS server in the process: both request bodies as the service
// reads them, the token carried to the fetch, refusals giving an empty answer with the error box, the dates and
// the checks of the fetch window's period, and no secret in the run's report.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/remote/web/TWebPostService.h"
#include "data/remote/web/tests/ServeurHttpsTest.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/log/EGestion.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KELCryptage.h"
#include "foundation/KELRegistre.h"
#include "vat/returns/ConnexionSCRAP.h"

using namespace kel;

namespace {

// What the service saw.
struct TVuParLeService {
  std::mutex Verrou;
  std::vector<std::string> Cibles, Corps, Autorisations, Types;
};

class ConnexionSCRAP : public TDossierOuvertTest {
protected:
  ConnexionSCRAP() {
    TWebPostService::DefinirFichierCAParDefaut(test::CertificatsTest().CA);
    Serveur.Serveur().Post("/Authentifier", [this](const httplib::Request& q, httplib::Response& r) {
      Noter(q);
      const auto corps = nlohmann::json::parse(q.body, nullptr, false);
      if (corps.is_object() && corps.value("Login", "") == "CABINET1" && corps.value("PassWord", "") == "s\"e\\cret é")
        r.set_content("JETON-42", "text/plain");
      else {
        r.status = 401;
        r.set_content("Identifiant du cabinet inconnu", "text/plain");
      }
    });
    Serveur.Serveur().Post("/Scraping/TVA", [this](const httplib::Request& q, httplib::Response& r) {
      Noter(q);
      const auto corps = nlohmann::json::parse(q.body, nullptr, false);
      if (q.get_header_value("Authorization") == "JETON-42" && corps.is_object() && corps.value("PassWordDGFIP", "") != "faux")
        r.set_content(R"([{"Type":"3310CA3","DateDebut":"20240101","DateDepot":"20240415","Zones":{"08":"1000"}}])",
                      "application/json");
      else {
        r.status = 403;
        r.set_content("Accès au portail refusé", "text/plain");
      }
    });
    Serveur.Demarrer();
    KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, CleReglagesScrapingTVA, "Serveur", "localhost:" + std::to_string(Serveur.Port()));
    KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, CleReglagesScrapingTVA, "LibelleSupport", "Assistance");
    KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, CleReglagesScrapingTVA, "SiteSupport", "https://aide.invalid");
    KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, CleReglagesScrapingTVA, "TelephoneSupport", "01 02 03 04 05");
    ParametreCabinet("CAB_LOG_SCRAP", "CABINET1");
    ParametreCabinet("CAB_MDP_SCRAP", BrouillerMotDePasse("s\"e\\cret é", CleMotDePasseCollaborateur, false));
    DataModuleBDDCommun().EnregDossier().DOS_SIREN = "732829320";
  }
  ~ConnexionSCRAP() override {
    Serveur.Arreter();
    TWebPostService::DefinirFichierCAParDefaut("");
  }
  void Noter(const httplib::Request& q) {
    std::lock_guard<std::mutex> v(Vu.Verrou);
    Vu.Cibles.push_back(q.target);
    Vu.Corps.push_back(q.body);
    Vu.Autorisations.push_back(q.get_header_value("Authorization"));
    Vu.Types.push_back(q.get_header_value("Content-Type"));
  }
  test::TServeurHttpTest Serveur;
  TVuParLeService Vu;
};

TEST_F(ConnexionSCRAP, ConnexionPuisRecuperation) {
  const std::string json = RecupererDeclarationsTVA("SOCIETE-1", "a\"b\\c", "01/01/2024", "31/03/2024");
  EXPECT_EQ(nlohmann::json::parse(json).at(0).at("Zones").at("08"), "1000");
  ASSERT_EQ(Vu.Cibles.size(), 2u);
  EXPECT_EQ(Vu.Cibles[0], "/Authentifier?Test/Authentifier");
  EXPECT_EQ(Vu.Types[0], "application/json");
  // The firm's password unscrambled for the login only; the members in their order.
  EXPECT_EQ(Vu.Corps[0], R"({"Login":"CABINET1","PassWord":"s\"e\\cret é","Service":"1"})");
  EXPECT_EQ(Vu.Cibles[1], "/Scraping/TVA");
  EXPECT_EQ(Vu.Autorisations[1], "JETON-42");
  const auto fetch = nlohmann::json::parse(Vu.Corps[1]);
  EXPECT_EQ(fetch.at("LoginDGFIP"), "SOCIETE-1");
  EXPECT_EQ(fetch.at("PassWordDGFIP"), "a\"b\\c");
  EXPECT_EQ(fetch.at("SIREN"), "732829320");
  EXPECT_EQ(fetch.at("DateDeb"), "20240101");
  EXPECT_EQ(fetch.at("DateFin"), "20240331");
  EXPECT_TRUE(Messages.empty());
  // Neither password nor the token in the report.
  const std::string rapport = Rapport();
  for (const char* secret : {"cret", "a\"b", "JETON-42"}) EXPECT_EQ(rapport.find(secret), std::string::npos) << secret;
}

TEST_F(ConnexionSCRAP, RefusDuServiceOuDuPortail) {
  // The portal refuses the company's password: an empty answer and the error box with the support lines.
  EXPECT_EQ(RecupererDeclarationsTVA("SOCIETE-1", "faux", "01/01/2024", "31/03/2024"), "");
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Accès au portail refusé\r\n\r\nAssistance\r\nhttps://aide.invalid\r\n01 02 03 04 05");
  // A firm without service login: refused at the login, no fetch.
  ParametreCabinet("CAB_LOG_SCRAP", "");
  Messages.clear();
  const size_t avant = Vu.Cibles.size();
  TConnexionSCRAP connexion("SOCIETE-1", "x", "20240101", "20240331");
  EXPECT_FALSE(connexion.Connecte());
  EXPECT_EQ(connexion.JsonTVA(), "");
  EXPECT_EQ(Vu.Cibles.size(), avant + 1);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0].rfind("Identifiant du cabinet inconnu\r\n\r\n", 0), 0u);
  // No service address set: the box says so and nothing is sent.
  KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, CleReglagesScrapingTVA, "Serveur", "");
  Messages.clear();
  EXPECT_EQ(RecupererDeclarationsTVA("SOCIETE-1", "x", "01/01/2024", "31/03/2024"), "");
  EXPECT_EQ(Messages.at(0).rfind("L'adresse du service de récupération des déclarations de TVA n'est pas renseignée !", 0), 0u);
  EXPECT_EQ(Vu.Cibles.size(), avant + 1);
}

TEST_F(ConnexionSCRAP, PeriodeSaisie) {
  const struct {
    const char *Debut, *Fin, *Message;
  } cas[] = {{"__/__/____", "31/03/2024", "La date de début de période n'est pas valide !"},
             {"31/02/2024", "31/03/2024", "La date de début de période n'est pas valide !"},
             {"01/01/2024", "31/13/2024", "La date de fin de période n'est pas valide !"},
             {"01/04/2024", "31/03/2024", "La date de fin de période est antérieure à la date de début !"}};
  for (const auto& c : cas) {
    try {
      RecupererDeclarationsTVA("SOCIETE-1", "x", c.Debut, c.Fin);
      ADD_FAILURE() << c.Debut;
    } catch (const EGestion& e) {
      EXPECT_STREQ(e.what(), c.Message);
    }
  }
  EXPECT_TRUE(Vu.Cibles.empty());
}

}  // namespace
