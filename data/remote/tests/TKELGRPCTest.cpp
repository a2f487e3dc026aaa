// The call transport against the tests' service: the path, the status forms, connection failures, TLS.
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "KELServiceComptabilite.pb.h"
#include "data/remote/KELConversionsGRPC.h"
#include "data/remote/TKELGRPC.h"
#include "data/remote/tests/EchelleDelaisTest.h"
#include "data/remote/tests/OutilsServiceTest.h"
#include "data/remote/tests/RelaisTCPTest.h"
#include "data/remote/web/tests/PortRetenu.h"
#include "foundation/log/U_KELLog.h"

namespace kel {
namespace {

const char* const Service = "KELServiceComptabilite.ServiceComptabilite";
const char* const Echec = "Une erreur s'est produite lors de l'envoi au serveur !\r\n";

std::string RequeteExiste() {
  TBaseParam p;
  p.Base.NomBDD = "BASE";
  return SerialiserMessage<TBaseParam, pb::TBaseParam>(p);
}

// Restores the process-wide CA bundle.
class TKELGRPCTest : public ::testing::Test {
protected:
  void TearDown() override { TKELGRPC::SetFichierCertificats(""); }
};

TEST_F(TKELGRPCTest, AnalyseDeLAdresse) {
  struct Cas {
    const char* url;
    bool https;
    const char* hote;
    int port;
    const char* chemin;
    bool identifiants;
  } cas[] = {
      {"http://127.0.0.1:8080/compta?UUID=0123456789abcdef&cnx=1", false, "127.0.0.1", 8080, "/compta", false},
      {"https://serveur/compta/", true, "serveur", 443, "/compta", false},
      {"HTTP://serveur", false, "serveur", 80, "", false},
      {"https://u:p@serveur:8443/a/b//?x=/y", true, "serveur", 8443, "/a/b", true},
      {"http://[::1]:9000/s", false, "[::1]", 9000, "/s", false},
  };
  for (const auto& c : cas) {
    auto a = TAdresseGRPC::Analyser(c.url);
    EXPECT_EQ(a.Https, c.https) << c.url;
    EXPECT_EQ(a.Hote, c.hote) << c.url;
    EXPECT_EQ(a.Port, c.port) << c.url;
    EXPECT_EQ(a.Chemin, c.chemin) << c.url;
    EXPECT_EQ(a.AvecIdentifiants, c.identifiants) << c.url;
  }
  for (const char* refusee : {"ftp://serveur/", "http://:80/", "http://h:0/", "http://h:abc/", "http://h:70000/", ""})
    EXPECT_THROW(TAdresseGRPC::Analyser(refusee), EGRPC) << refusee;
}

TEST_F(TKELGRPCTest, AdresseEnClairHorsDeCePosteSignaleeUneFois) {
  const auto dossier = std::filesystem::temp_directory_path() / ("kel_rapport_grpc_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dossier);
  ASSERT_TRUE(KELLog::CreerFichierLog(dossier.string(), "rapport.rpt"));
  // No call is made: creating the call objects is enough. A server name of its own for each run, since the
  // warning is once per process.
  static int execution = 0;
  const std::string hote = "serveur-" + std::to_string(++execution) + ".invalid:8080";
  for (const std::string& url : {"http://" + hote + "/c?UUID=0123456789abcdef", "http://" + hote + "/d",
                                "https://" + hote + "/c", std::string("http://127.0.0.1:8080/c"),
                                std::string("http://localhost/c")})
    TKELGRPC(url, Service, true, 2000, 5000);
  std::ifstream f(dossier / "rapport.rpt");
  std::string ligne, lignes;
  int n = 0;
  while (std::getline(f, ligne))
    if (ligne.find("sans chiffrement") != std::string::npos) {
      ++n;
      lignes += ligne;
    }
  KELLog::Finaliser();
  std::filesystem::remove_all(dossier);
  EXPECT_EQ(n, 1);
  EXPECT_NE(lignes.find(hote), std::string::npos);
  EXPECT_EQ(lignes.find("0123456789abcdef"), std::string::npos);
}

TEST_F(TKELGRPCTest, MessageDEGRPCCoupeAvantRequeteEnErreur) {
  struct Cas {
    const char* texte;
    const char* message;
  } cas[] = {
      {"Une erreur\r\n13: \r\nRequête en erreur : no such table: T", "Une erreur\r\n13: \r\n"},
      {"Impossible de lire les données du serveur !", "Impossible de lire les données du serveur !"},
      {"", ""},
  };
  for (const auto& c : cas) EXPECT_EQ(EGRPC(c.texte).Message(), c.message) << c.texte;
}

TEST_F(TKELGRPCTest, CheminSansRequeteNiBarreFinaleEtEnTetes) {
  TServiceComptabiliteTest service({});
  for (const std::string chemin : {"/compta/?UUID=0123456789abcdef&cnx=1", "", "/"}) {
    service.ViderJournal();
    TKELGRPC appel(service.Adresse(chemin), Service, true, 2000, 5000);
    appel.SetDonnees(RequeteExiste());
    appel.SetAction("Existe");
    appel.Envoyer();
    EXPECT_FALSE(appel.PostErreur());
    EXPECT_EQ(appel.StatusCode(), "");
    auto journal = service.Journal();
    ASSERT_EQ(journal.size(), 1u);
    const std::string prefixe = chemin.rfind("/compta", 0) == 0 ? "/compta" : "";
    EXPECT_EQ(journal[0].Chemin, prefixe + "/KELServiceComptabilite.ServiceComptabilite/Existe") << chemin;
    EXPECT_NE(journal[0].UserAgent.find("KEL-GRPC/v1"), std::string::npos);
    auto r = LireReponse<TResultatExiste, pb::TResultatExiste>(appel.DataRetour());
    EXPECT_FALSE(r.Resultat);
  }
}

TEST_F(TKELGRPCTest, StatutDuServiceDecodeEtRapporte) {
  TServiceComptabiliteTest service({});
  service.DefinirStatut("Existe", 14, "Base indisponible : 100 % é\r\nfin");
  TKELGRPC appel(service.Adresse(), Service, true, 2000, 5000);
  appel.SetDonnees(RequeteExiste());
  appel.SetAction("Existe");
  EXPECT_EQ(ErreurDe([&] { appel.Envoyer(); }),
            std::string(Echec) + "14: \r\nBase indisponible : 100 % é\r\nfin");
  EXPECT_TRUE(appel.PostErreur());
  EXPECT_EQ(appel.StatusCode(), "14");
  EXPECT_EQ(appel.ReponseErreur(), "Base indisponible : 100 % é\r\nfin");
  EXPECT_EQ(appel.DataRetour(), "");

  // An SQL error: the message stops before the statement's text, the call keeps it.
  appel.SetAction("ExecuterRequete");
  TRequeteBDDParam p;
  p.Requete.Requete = "DELETE FROM ABSENTE";
  appel.SetDonnees(SerialiserMessage<TRequeteBDDParam, pb::TRequeteBDDParam>(p));
  EXPECT_EQ(ErreurDe([&] { appel.Envoyer(); }), std::string(Echec) + "13: \r\n");
  EXPECT_EQ(appel.StatusCode(), "13");
  EXPECT_EQ(appel.ReponseErreur().rfind("Requête en erreur : ", 0), 0u) << appel.ReponseErreur();
  EXPECT_NE(appel.ReponseErreur().find("no such table: ABSENTE"), std::string::npos) << appel.ReponseErreur();

  // A success afterwards clears the last failure.
  appel.SetAction("Existe");
  service.RetirerReglages();
  appel.SetDonnees(RequeteExiste());
  appel.Envoyer();
  EXPECT_FALSE(appel.PostErreur());
  EXPECT_EQ(appel.ReponseErreur(), "");
}

TEST_F(TKELGRPCTest, ModeAsynchroneVoitLErreurDuServiceSansLireLaReponse) {
  TServiceComptabiliteTest service({});
  TKELGRPC appel(service.Adresse(), Service, false, 2000, 5000);
  appel.SetDonnees(RequeteExiste());
  appel.SetAction("Existe");
  appel.Envoyer();
  EXPECT_EQ(appel.DataRetour(), "");
  service.DefinirStatut("Existe", 2, "écriture refusée");
  EXPECT_EQ(ErreurDe([&] { appel.Envoyer(); }), std::string(Echec) + "2: \r\nécriture refusée");
}

// A port that refuses connections fails the call at once: the connection time-out given (ten minutes, on the
// real scale) is never waited for; the call is known as refused, after its second try on a new channel.
TEST_F(TKELGRPCTest, PortQuiRefuseEchoueSansAttendreEtSurUnNouveauCanal) {
  TServiceComptabiliteTest service({});
  service.Arreter();
  TKELGRPC appel("http://127.0.0.1:" + std::to_string(service.Port()) + "/compta", Service, true, 600000, 600000);
  appel.SetDonnees(RequeteExiste());
  appel.SetAction("Existe");
  EXPECT_EQ(ErreurDe([&] { appel.Envoyer(); }),
            std::string(Echec) + "500: \r\nImpossible d'établir la communication avec le serveur !");
  EXPECT_TRUE(appel.PostErreur());
  EXPECT_TRUE(appel.ConnexionRefusee());
  EXPECT_FALSE(appel.PeutEtreRecue());
  // The first channel, the one of the second try, and the one that replaces it after that try.
  EXPECT_EQ(appel.NbCanauxCrees(), 3);
}

// The service's connection reset while it holds a call (as when its process dies): grpc names it "unavailable"
// with the socket's error, but the service sent no status. The call got no answer, may have been received,
// and is not sent again; the next call finds the port refusing, at once.
TEST_F(TKELGRPCTest, ConnexionCoupeePendantLAppelSansStatutDuService) {
  TServiceComptabiliteTest service({});
  service.DefinirDelai("Existe", 60000);
  test::TRelaisTCP relais(service.Port());
  TKELGRPC appel("http://127.0.0.1:" + std::to_string(relais.Port()) + "/compta", Service, true, 600000, 600000);
  appel.SetDonnees(RequeteExiste());
  appel.SetAction("Existe");
  std::thread coupure([&] {
    while (service.AppelsRecus("Existe") == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    relais.Couper();
  });
  const std::string erreur = ErreurDe([&] { appel.Envoyer(); });
  coupure.join();
  service.RetirerReglages();
  EXPECT_EQ(erreur, std::string(Echec) + "500: \r\nImpossible d'établir la communication avec le serveur !");
  EXPECT_EQ(appel.StatusCode(), "");
  EXPECT_TRUE(appel.SansReponse());
  EXPECT_TRUE(appel.PeutEtreRecue());
  EXPECT_FALSE(appel.ConnexionRefusee());
  EXPECT_EQ(appel.NbCanauxCrees(), 1);

  EXPECT_THROW(appel.Envoyer(), EGRPC);
  EXPECT_TRUE(appel.ConnexionRefusee());
  EXPECT_EQ(service.AppelsRecus("Existe"), 1);
}

// The stopped service's port refuses connections and stays taken until the service object goes: freed, it could
// be given to the service of a test program running beside, which would answer in the stopped one's place.
// Also after a call (its connection still closing on the port).
TEST_F(TKELGRPCTest, PortDuServiceArreteRefuseEtResteRetenu) {
  for (const bool appele : {false, true}) {
    TServiceComptabiliteTest service({});
    if (appele) {
      TKELGRPC appel(service.Adresse(), Service, true, 2000, 5000);
      appel.SetDonnees(RequeteExiste());
      appel.SetAction("Existe");
      ASSERT_NO_THROW(appel.Envoyer());
    }
    testing::internal::CaptureStderr();
    service.Arreter();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << appele;
    EXPECT_EQ(test::ErreurConnexion(service.Port()), ECONNREFUSED) << appele;
    if (!appele) EXPECT_FALSE(test::PortLibre(service.Port()));
  }
}

// The first connection is reset as soon as it is made: nothing was sent, the second try on a new channel
// reaches the service, which receives the call once.
TEST_F(TKELGRPCTest, PremiereConnexionEchoueePuisReussieSurUnNouveauCanal) {
  TServiceComptabiliteTest service({});
  test::TRelaisTCP relais(service.Port(), 1);
  TKELGRPC appel("http://127.0.0.1:" + std::to_string(relais.Port()), Service, true, 600000, 600000);
  appel.SetDonnees(RequeteExiste());
  appel.SetAction("Existe");
  EXPECT_EQ(ErreurDe([&] { appel.Envoyer(); }), "<aucune erreur>");
  EXPECT_EQ(appel.NbCanauxCrees(), 2);
  EXPECT_EQ(relais.Connexions(), 2);
  EXPECT_EQ(service.Journal().size(), 1u);
}

TEST_F(TKELGRPCTest, DelaiDeReceptionDepasseNEstPasRenvoye) {
  TServiceComptabiliteTest service({});
  service.DefinirDelai("ExecuterRequete", 600);
  TKELGRPC appel(service.Adresse(), Service, true, 2000, 150);
  TRequeteBDDParam p;
  p.Requete.Requete = "CREATE TABLE T (A INTEGER)";
  appel.SetDonnees(SerialiserMessage<TRequeteBDDParam, pb::TRequeteBDDParam>(p));
  appel.SetAction("ExecuterRequete");
  EXPECT_EQ(ErreurDe([&] { appel.Envoyer(); }),
            std::string(Echec) + "500: \r\nImpossible d'établir la communication avec le serveur !");
  // The service logs the call once its delay is over: wait for it (a loaded machine may take long), then
  // stop the service, which lets every call it took finish, so that a second one would be in the journal.
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (service.Journal().empty() && std::chrono::steady_clock::now() < limite)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  service.Arreter();
  // A write that may have been applied is never sent twice.
  EXPECT_EQ(service.Journal().size(), 1u);
  EXPECT_EQ(appel.NbCanauxCrees(), 1);
}

// A write sent in the background waits for its status beyond the receive time-out, which is a reader's wait
// (the send loop brings it back to the 2 s of the connection after each call): a busy server that answers it
// late has applied it, and it is no failed communication. A server that keeps it beyond the longest wait of
// the retry policy (90 s) is one. On a scale of a twentieth: the receive time-out of 150 ms waits 7.5 ms, the
// longest wait 4.5 s, the connection's 60 s 3 s (a loaded machine may take long to connect and answer: a
// hundredth left the answered write less than a second).
TEST_F(TKELGRPCTest, EcritureEnArrierePlanAttendSonStatutAuDelaDeLaReception) {
  TEchelleDelaisTest echelle(0.05);
  struct Cas {
    const char* nom;
    bool synchrone;
    int delai;
    bool echec;
  } cas[] = {
      {"appel synchrone servi après sa réception", true, 100, true},
      {"écriture servie après la réception", false, 100, false},
      {"écriture retenue au-delà de l'attente la plus longue", false, 15000, true},
  };
  for (const auto& c : cas) {
    // A server of its own for each case: a call given up by its client may still reach the server later.
    TServiceComptabiliteTest service({});
    service.ExecuterLocalement("BASE", "CREATE TABLE T (A INTEGER)");
    service.DefinirDelai("ExecuterRequete", c.delai);
    TKELGRPC appel(service.Adresse(), Service, c.synchrone, 60000, 150);
    TRequeteBDDParam p;
    p.Requete.Bdd.NomBDD = "BASE";
    p.Requete.Requete = "INSERT INTO T VALUES (1)";
    appel.SetDonnees(SerialiserMessage<TRequeteBDDParam, pb::TRequeteBDDParam>(p));
    appel.SetAction("ExecuterRequete");
    EXPECT_EQ(ErreurDe([&] { appel.Envoyer(); }),
              c.echec ? std::string(Echec) + "500: \r\nImpossible d'établir la communication avec le serveur !"
                      : std::string("<aucune erreur>"))
        << c.nom;
    EXPECT_EQ(appel.PostErreur(), c.echec) << c.nom;
    // Sent once, never again (a call that met its time-out may not have arrived).
    const int recus = service.AppelsRecus("ExecuterRequete");
    EXPECT_EQ(recus, c.echec ? std::min(recus, 1) : 1) << c.nom;
    service.RetirerReglages();
  }
}

TEST_F(TKELGRPCTest, TlsVerifieEtIdentifiantsSeulementSurHttps) {
  const auto& certificats = CertificatsTest();
  TServiceComptabiliteTest tls({&certificats});
  TServiceComptabiliteTest clair({});
  TKELGRPC::SetFichierCertificats(certificats.FichierAC());
  const std::string portTls = std::to_string(tls.Port());

  for (const std::string& hote : {std::string("localhost"), std::string("127.0.0.1")}) {
    TKELGRPC appel("https://kel:secret@" + hote + ":" + portTls + "/compta", Service, true, 2000, 5000);
    appel.SetDonnees(RequeteExiste());
    appel.SetAction("Existe");
    appel.Envoyer();
    EXPECT_FALSE(appel.PostErreur()) << hote;
  }
  auto journal = tls.Journal();
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[0].Autorisation, "Basic a2VsOnNlY3JldA==");

  TKELGRPC enClair("http://kel:secret@127.0.0.1:" + std::to_string(clair.Port()), Service, true, 2000, 5000);
  enClair.SetDonnees(RequeteExiste());
  enClair.SetAction("Existe");
  enClair.Envoyer();
  ASSERT_EQ(clair.Journal().size(), 1u);
  EXPECT_EQ(clair.Journal()[0].Autorisation, "");
}

TEST_F(TKELGRPCTest, TlsRefuseUneAutoriteInconnueOuUnAutreNom) {
  const auto& certificats = CertificatsTest();
  TServiceComptabiliteTest tls({&certificats});
  TServiceComptabiliteTest autreNom({&certificats, TTypeMoteur::KEL, true});
  struct Cas {
    const char* nom;
    std::string ac;
    std::string url;
  } cas[] = {
      {"autorité inconnue", certificats.FichierAutreAC(), "https://localhost:" + std::to_string(tls.Port())},
      {"bundle du système", "", "https://localhost:" + std::to_string(tls.Port())},
      {"nom d'hôte différent", certificats.FichierAC(), "https://localhost:" + std::to_string(autreNom.Port())},
  };
  for (const auto& c : cas) {
    TKELGRPC::SetFichierCertificats(c.ac);
    TKELGRPC appel(c.url, Service, true, 300, 2000);
    appel.SetDonnees(RequeteExiste());
    appel.SetAction("Existe");
    EXPECT_EQ(ErreurDe([&] { appel.Envoyer(); }),
              std::string(Echec) + "500: \r\nImpossible d'établir la communication avec le serveur !")
        << c.nom;
  }
  EXPECT_TRUE(tls.Journal().empty());
  EXPECT_TRUE(autreNom.Journal().empty());
}

// Run by the exit handlers after OpenSSL's own would have run (registered before OpenSSL starts): the state a
// grpc thread still connecting at exit relies on is still there.
void DigererPendantLaSortie() {
  unsigned char empreinte[EVP_MAX_MD_SIZE];
  unsigned int taille = 0;
  if (EVP_Digest("abc", 3, empreinte, &taille, EVP_sha256(), nullptr) != 1 || taille != 32) _exit(3);
}

// A channel given up on goes on connecting in grpc's threads, and may be building its TLS context while the
// process exits: OpenSSL's state must outlive the exit handlers.
TEST_F(TKELGRPCTest, EtatOpenSSLGardeJusquAuBoutDeLaSortie) {
  const std::string style = GTEST_FLAG_GET(death_test_style);
  // A fresh process, where OpenSSL has not started yet.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::atexit(DigererPendantLaSortie);
        TKELGRPC::SetFichierCertificats(CertificatsTest().FichierAC());
        TKELGRPC appel("https://127.0.0.1:1/c", Service, true, 300, 300);
        appel.SetDonnees(RequeteExiste());
        appel.SetAction("Existe");
        const bool echec = ErreurDe([&] { appel.Envoyer(); }).find("Impossible d'établir") != std::string::npos;
        std::exit(echec ? 0 : 4);
      },
      ::testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace
}  // namespace kel
