// The dossier window's rules without window: the fiscal controls by chart, imposition and regime of taxation;
// the VAT-number check against an in-process HTTPS service (the path, the encoding, each answer); the SQL
// server's answer asked once per dossier.
#include "dossier/admin/FenetreDossier.h"

#include <gtest/gtest.h>

#include <mutex>

#include "data/remote/web/TWebPostService.h"
#include "data/remote/web/tests/ServeurHttpsTest.h"
#include "dossier/admin/tests/PlateformeDossiersTest.h"
#include "dossier/tests/DossierOuvertTest.h"

using namespace kel;

namespace {

TEST(DispositionFiscaleDossier, TableParPlanImpositionEtRegime) {
  struct TCas {
    const char *Plan, *Imposition, *Regime;
    bool Groupe, NonIntegreActif, NonIntegreForce, Sortie, Societe, Imposition_, RegimeFiscal, Succursale, Decl2258;
  };
  const TCas cas[] = {
      {"BIC", "S", "RN", true, true, false, true, true, true, true, true, true},
      {"BIC", "S", "RS", true, false, false, false, true, true, true, true, true},
      {"BIC", "R", "RN", true, false, false, false, true, true, true, true, false},
      {"NOT", "S", "RN", true, true, false, true, true, true, true, false, false},
      {"NOT", "R", "RN", false, false, false, true, true, true, false, false, false},
      {"SCI", "R", "", true, false, true, false, false, true, false, false, false},
      {"SCI", "S", "", false, false, false, false, false, true, false, false, false},
      {"BNC", "S", "RN", false, false, false, false, true, false, false, false, false},
      {"BNA", "R", "RN", false, false, false, false, true, false, false, false, false},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(std::string(c.Plan) + " " + c.Imposition + " " + c.Regime);
    const TDispositionFiscale d = DispositionFiscale(c.Plan, c.Imposition, c.Regime, true);
    EXPECT_EQ(d.GroupeVisible, c.Groupe);
    EXPECT_EQ(d.NonIntegreActif, c.NonIntegreActif);
    EXPECT_EQ(d.NonIntegreForce, c.NonIntegreForce);
    EXPECT_EQ(d.SortieGroupeVisible, c.Sortie);
    EXPECT_EQ(d.SocieteOfferte, c.Societe);
    EXPECT_EQ(d.ImpositionVisible, c.Imposition_);
    EXPECT_EQ(d.RegimeFiscalVisible, c.RegimeFiscal);
    EXPECT_EQ(d.SuccursaleVisible, c.Succursale);
    EXPECT_EQ(d.Decl2258Visible, c.Decl2258);
    EXPECT_EQ(d.Decl2258Garde, c.Decl2258);
  }
  EXPECT_TRUE(DispositionFiscale("SCI", "R", "", true).ChoixRegimeFiscal.empty());
  EXPECT_EQ(DispositionFiscale("BIC", "S", "", true).ChoixRegimeFiscal, (std::vector<std::string>{"RN", "RS", "SS"}));
  // The payroll program keeps the tick but does not show the box.
  const TDispositionFiscale paie = DispositionFiscale("BIC", "S", "RN", false);
  EXPECT_TRUE(paie.Decl2258Garde);
  EXPECT_FALSE(paie.Decl2258Visible);
}

class VerificationVIES : public ::testing::Test {
protected:
  VerificationVIES() {
    TWebPostService::DefinirFichierCAParDefaut(test::CertificatsTest().CA);
    Serveur.Serveur().Get(R"(/taxation_customs/vies/rest-api/ms/FR/vat/(.*))", [this](const httplib::Request& r,
                                                                                      httplib::Response& rep) {
      {
        std::lock_guard<std::mutex> v(Verrou);
        Cible = r.target;
      }
      rep.status = Statut;
      rep.set_content(Corps, "application/json");
    });
    Serveur.Demarrer();
    Ancienne = AdresseVIES();
    AdresseVIES() = {"localhost", Serveur.Port()};
  }
  ~VerificationVIES() override {
    AdresseVIES() = Ancienne;
    TWebPostService::DefinirFichierCAParDefaut("");
  }
  std::string Vue() {
    std::lock_guard<std::mutex> v(Verrou);
    return Cible;
  }
  test::TServeurHttpTest Serveur;
  TAdresseVIES Ancienne;
  std::mutex Verrou;
  std::string Cible;
  int Statut = 200;
  std::string Corps = R"({"isValid":true,"userError":"VALID"})";
};

TEST_F(VerificationVIES, ChampsPuisReponsesDuService) {
  EXPECT_EQ(VerifierNumeroTVA("", "123456789").Message, "Le code CEE n'est pas renseigné !");
  EXPECT_EQ(VerifierNumeroTVA("12", "").Controle, "DOS_SIREN");
  EXPECT_EQ(VerifierNumeroTVA("12", "12345678").Message, "Le numéro de SIREN n'est pas correctement renseigné !");
  EXPECT_TRUE(Vue().empty());  // nothing asked

  TResultatVIES r = VerifierNumeroTVA("40", "303265045");
  EXPECT_EQ(Vue(), "/taxation_customs/vies/rest-api/ms/FR/vat/40303265045");  // the key then the SIREN
  EXPECT_EQ(r.Message, "Le code TVA intracommunautaire est valide !");
  EXPECT_EQ(r.Type, mtInformation);

  // Typed text cannot reach another resource.
  VerifierNumeroTVA("/?", "1/../../x");
  EXPECT_EQ(Vue(), "/taxation_customs/vies/rest-api/ms/FR/vat/%2F%3F1%2F..%2F..%2Fx");

  for (const char* corps : {R"({"userError":"INVALID"})", "pas du json", "[]", R"({"userError":1})"}) {
    Corps = corps;
    r = VerifierNumeroTVA("40", "303265045");
    EXPECT_EQ(r.Message, "Le code TVA intracommunautaire est invalide !") << corps;
    EXPECT_EQ(r.Type, mtWarning);
  }
  Statut = 503;
  EXPECT_EQ(VerifierNumeroTVA("40", "303265045").Message,
            "Erreur lors de la connexion au serveur de vérification ! \r\nVeuillez réessayer ultérieurement.");
  AdresseVIES().Port = test::PortFerme();  // nothing listens
  EXPECT_EQ(VerifierNumeroTVA("40", "303265045").Type, mtError);
}

TEST(CacheDossiersSQL, UneQuestionParDossier) {
  int questions = 0;
  TCacheDossiersSQL cache([&](const std::string& Cab, const std::string& Dos) {
    ++questions;
    return Cab == "1" && Dos == "D1";
  });
  EXPECT_TRUE(cache.Existe("1", "D1"));
  EXPECT_FALSE(cache.Existe("1", "D2"));
  EXPECT_FALSE(cache.Existe("2", "D1"));
  EXPECT_TRUE(cache.Existe("1", "D1"));
  EXPECT_EQ(questions, 3);
  cache.Vider();
  cache.Existe("1", "D1");
  EXPECT_EQ(questions, 4);
}

// The platform's list per program (accounting 1, payroll 2, both: the whole list) with the firm code; a
// service unreachable or not connecting gives no list (no filter); one that fails after connecting gives an
// empty list, so that its dossiers stay out. The nomad base as the production service reports it.
// The component's links read the connection settings of the commons.
using PlateformeDossiers = TDossierOuvertTest;

TEST_F(PlateformeDossiers, ListeAutoriseeEtBaseNomade) {
  test::TPlateformeDossiersTest p;
  p.Connexion->Codes = {"PX1", " PX2 "};
  EXPECT_EQ(DossiersAutorisesPlateforme(TProduitPlateforme::Compta, "CAB"), (std::set<std::string>{"PX1", "PX2"}));
  DossiersAutorisesPlateforme(TProduitPlateforme::Paie, "CAB");
  DossiersAutorisesPlateforme(TProduitPlateforme::Tous, "CAB");
  EXPECT_EQ(p.Connexion->Appels, (std::vector<std::string>{"1 CAB", "2 CAB", "tous"}));
  p.Connexion->Panne = true;
  EXPECT_EQ(DossiersAutorisesPlateforme(TProduitPlateforme::Compta, "CAB"), std::set<std::string>{});
  p.Connexion->Connecte = false;
  EXPECT_EQ(DossiersAutorisesPlateforme(TProduitPlateforme::Compta, "CAB"), std::nullopt);
  p.Connexion->Connecte = true;
  p.Connexion->Accessible = false;
  EXPECT_EQ(DossiersAutorisesPlateforme(TProduitPlateforme::Compta, "CAB"), std::nullopt);

  EXPECT_TRUE(BaseClientNomadePlateforme());
  p.Production->Nomade = false;
  EXPECT_FALSE(BaseClientNomadePlateforme());
}

}  // namespace
