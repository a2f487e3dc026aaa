// The sending wait window: its captions in the wait form, and an exchange that fails shows no error itself:
// the caller reads the failure from the exchange's PostErreur.
#include "data/remote/TAttenteEnvoiAuServeur.h"

#include <gtest/gtest.h>

#include "data/remote/TKELGRPC.h"
#include "data/remote/web/TWebPostService.h"

namespace kel {
namespace {

// A wait form that runs the work at once and notes what it was told.
struct TFormAttenteTest : IFormAttente {
  explicit TFormAttenteTest(TAttente& A) : Attente(A) {}
  void AppliquerTitre(const std::string& T) override { Titre = T; }
  void AppliquerTexte(const std::string& T) override { Texte = T; }
  void AppliquerPosition(int) override {}
  void AppliquerValeurMax(int) override {}
  void AppliquerBoutonAnnuler(bool) override {}
  void Rafraichir() override {}
  void ExecuterModal() override { FErreur = Attente.LancerTraitement(&Attente); }
  bool Annule() const override { return false; }
  bool Erreur() const override { return FErreur; }
  TAttente& Attente;
  bool FErreur = false;
  static inline std::string Titre, Texte;
};

TEST(TAttenteEnvoiAuServeur, EchecSansErreurAfficheeLuDansPostErreur) {
  TAttente::DefinirFabrique([](TAttente& A) { return std::make_unique<TFormAttenteTest>(A); });
  struct TFin {
    ~TFin() { TAttente::DefinirFabrique(nullptr); }
  } fin;
  // Port 9 of this machine: nothing listens there.
  TKELGRPC appel("http://127.0.0.1:9/compta", "KELServiceComptabilite.ServiceComptabilite", true, 300, 300);
  appel.SetAction("Existe");
  TAttenteEnvoiAuServeur attente;
  attente.SetKELGrpc(&appel);
  EXPECT_NO_THROW(attente.Executer());
  EXPECT_TRUE(appel.PostErreur());
  EXPECT_EQ(TFormAttenteTest::Titre, "Envoi au serveur");
  EXPECT_EQ(TFormAttenteTest::Texte, "Veuillez patienter...");

  // The HTTP client goes first when both are set.
  TWebPostService web;
  web.SetServer("127.0.0.1");
  web.SetPort(9);
  web.SetAction("ServiceKelProd.svc/Select");
  TAttenteEnvoiAuServeur attenteWeb;
  attenteWeb.SetWebPost(&web);
  attenteWeb.SetKELGrpc(&appel);
  EXPECT_NO_THROW(attenteWeb.Executer());
  EXPECT_TRUE(web.PostErreur());
  EXPECT_EQ(web.StatusCode(), "-1");
}

// A call that fails before anything leaves (no CA bundle to check the server with) is a failure too: the
// caller, reading PostErreur, must not take its empty answer for the service's.
TEST(TAttenteEnvoiAuServeur, EchecAvantLEnvoiLuDansPostErreur) {
  TAttente::DefinirFabrique([](TAttente& A) { return std::make_unique<TFormAttenteTest>(A); });
  struct TFin {
    ~TFin() {
      TAttente::DefinirFabrique(nullptr);
      TKELGRPC::SetFichierCertificats("");
    }
  } fin;
  TKELGRPC::SetFichierCertificats("/tmp/absent-ac-attente-envoi.pem");
  TKELGRPC appel("https://127.0.0.1:9/compta", "KELServiceComptabilite.ServiceComptabilite", true, 300, 300);
  appel.SetAction("Existe");
  TAttenteEnvoiAuServeur attente;
  attente.SetKELGrpc(&appel);
  EXPECT_NO_THROW(attente.Executer());
  EXPECT_TRUE(appel.PostErreur());
  EXPECT_NE(appel.ReponseErreur().find("Fichier des autorités de certification illisible"), std::string::npos)
      << appel.ReponseErreur();
}

// One CA-file value for both transports.
TEST(TAttenteEnvoiAuServeur, UnFichierCAPourLesDeuxTransports) {
  TKELGRPC::SetFichierCertificats("/tmp/ac-test.pem");
  EXPECT_EQ(TWebPostService::FichierCAParDefaut(), "/tmp/ac-test.pem");
  TWebPostService::DefinirFichierCAParDefaut("/tmp/autre-ac.pem");
  EXPECT_EQ(TKELGRPC::FichierCertificats(), "/tmp/autre-ac.pem");
  TKELGRPC::SetFichierCertificats("");
  EXPECT_EQ(TKELGRPC::FichierCertificats(), "/etc/ssl/certs/ca-certificates.crt");
  EXPECT_EQ(TWebPostService::FichierCAParDefaut(), "");
}

}  // namespace
}  // namespace kel
