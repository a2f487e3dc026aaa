// Transfers with the remote accounting service on one side: the tests' service forwarding to the test run's
// MariaDB server (label "mysql"), reached over gRPC and over JSON. A dossier's Jet file restored onto its
// schema through the service, then onto the same schema made again, and saved back from the service into a
// new Jet file, each read back from the other side.
#include <gtest/gtest.h>

#include <memory>

#include "data/remote/TKELGrpcPool.h"
#include "data/remote/json/tests/ServeurJSONTest.h"
#include "data/remote/tests/ClientDirectServiceTest.h"
#include "data/remote/tests/TServiceComptabiliteTest.h"
#include "data/remote/web/TWebPostService.h"
#include "data/remote/web/tests/ServeurHttpsTest.h"
#include "data/transfer/tests/TransfertDonneesTest.h"

namespace kel {
namespace {

class TransfertDonneesService : public TransfertDonnees, public ::testing::WithParamInterface<bool> {
protected:
  TransfertDonneesService() {
    if (Schema.empty()) return;
    const TServeurTest& s = TServeurTest::Lire();
    TServiceComptabiliteTest::TOptions options;
    // The database names are the server's schemas, as a service knows them.
    options.MySQL = TServiceComptabiliteTest::TOptions::TServeurMySQL{s.Hote, s.Utilisateur, s.MotDePasse, "", s.Port, {}};
    FService = std::make_unique<TServiceComptabiliteTest>(options);
    const std::string uuid = "0123456789abcdef-transfert";
    if (GetParam()) {
      Adresse = FService->Adresse("/compta?UUID=" + uuid + "&cnx=c1");
    } else {
      TWebPostService::DefinirFichierCAParDefaut(test::CertificatsTest().CA);
      FPont = std::make_unique<TClientDirectServiceTest>(*FService);
      FJson = std::make_unique<test::TServeurJSONTest>(*FPont);
      Adresse = FJson->Adresse(uuid, "compta", "c1");
    }
  }
  ~TransfertDonneesService() override {
    FJson.reset();
    FPont.reset();
    TKELGrpcPool::LibererInstanceSingleton();
    FService.reset();
    TWebPostService::DefinirFichierCAParDefaut("");
  }

  void Service(transfert::TBase& Cote) {
    Cote.ParametresBaseWebService(Adresse, Schema);
    Cote.TypeService = GetParam() ? 1 : 0;
    Cote.NomFichierStruct = "DB_D_TEST.STRUCT";
  }
  // Two entries (quotes, accents, a memo, an empty date) and two accounts.
  static void RemplirPeu(const std::string& Fichier) {
    EcrireBrut(Fichier,
               "INSERT INTO ECRITURE (ECR_ID, DOS_CODE, ECR_DATE, ECR_LIB, ECR_MONTANT, ECR_LETTRE, ECR_NOTE) VALUES "
               "(1, 'D1', '2024-03-01 10:05:00', 'L''apostrophe \"guillemets\"', 12.5, 1, 'élève à Noël'), "
               "(7, 'D1', NULL, 'Accents éàüç', -3.25, 0, NULL)");
    EcrireBrut(Fichier, "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, TMP_SOLDE) VALUES ('411', 'Clients  ', '99'), "
                        "('512', 'Banque', '1')");
  }

  std::string Adresse;

private:
  std::unique_ptr<TServiceComptabiliteTest> FService;
  std::unique_ptr<TClientDirectServiceTest> FPont;
  std::unique_ptr<test::TServeurJSONTest> FJson;
};

TEST_P(TransfertDonneesService, UnDossierVaAuServiceEtRevient) {
  const std::string origine = CreerJet("dossier/D_TEST.MDB");
  RemplirPeu(origine);
  // An empty memo is stored empty, as on the server reached directly.
  const std::vector<std::string> ecritures = {"1|D1|2024-03-01 10:05:00|L'apostrophe \"guillemets\"|12.5|1|élève à Noël",
                                              "7|D1|<NULL>|Accents éàüç|-3.25|0|"};
  const char* lectureServeur = "SELECT ECR_ID, DOS_CODE, ECR_DATE, ECR_LIB, ECR_MONTANT, ECR_LETTRE+0, ECR_NOTE FROM "
                               "ECRITURE ORDER BY ECR_ID";
  // The service serves the databases that exist: the restore's schema is there, with a row of its own.
  ConnexionBrute()->Executer("CREATE DATABASE " + Schema + " CHARACTER SET latin1");
  ConnexionBrute(Schema)->Executer("CREATE TABLE COMPTE (CPT_CODE VARCHAR(10) PRIMARY KEY, CPT_LIB VARCHAR(50))");
  ConnexionBrute(Schema)->Executer("INSERT INTO COMPTE VALUES ('999', 'ancien')");

  // The restore's way: neither created nor overwritten, each table made again.
  {
    TTransfertDonnees t(Rep.Chemin(), false, false);
    Jet(t.BaseOrigine(), origine);
    Service(t.BaseDestination());
    t.ListeTablesAIgnorer = {"VERSION"};
    t.Transferer();
    EXPECT_TRUE(t.ListeErreurs().empty()) << (t.ListeErreurs().empty() ? "" : t.ListeErreurs()[0]);
    EXPECT_EQ(t.ListeTablesNonTransferer(), TStringList{"ABSENTE"});
  }
  EXPECT_EQ(LireServeur(lectureServeur), ecritures);
  // The work column stays behind; trailing blanks travel.
  EXPECT_EQ(LireServeur("SELECT CPT_CODE, CONCAT('[', CPT_LIB, ']'), TMP_SOLDE FROM COMPTE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"411|[Clients  ]|", "512|[Banque]|"}));
  EXPECT_EQ(LireServeur("SELECT COUNT(*) FROM VIDE"), std::vector<std::string>{"0"});

  // Created again over what is there: the schema dropped and made anew through the service.
  ConnexionBrute(Schema)->Executer("CREATE TABLE GARDE (A INT)");
  {
    TTransfertDonnees t(Rep.Chemin(), true, true);
    Jet(t.BaseOrigine(), origine);
    Service(t.BaseDestination());
    t.Transferer();
    EXPECT_TRUE(t.ListeErreurs().empty()) << (t.ListeErreurs().empty() ? "" : t.ListeErreurs()[0]);
  }
  EXPECT_EQ(LireServeur("SHOW TABLES LIKE 'GARDE'"), std::vector<std::string>{});
  EXPECT_EQ(LireServeur(lectureServeur), ecritures);
  EXPECT_EQ(LireServeur("SELECT COUNT(*) FROM COMPTE"), std::vector<std::string>{"2"});

  // The save's way: from the service into a new Jet file made from the template, "VERSION" ignored.
  CreerModele();
  const std::string retour = Rep.Chemin() + "/retour/D_TEST.MDB";
  {
    TTransfertDonnees t(Rep.Chemin(), true, true);
    Service(t.BaseOrigine());
    Jet(t.BaseDestination(), retour);
    t.ListeTablesAIgnorer = {"VERSION"};
    t.Transferer();
    EXPECT_TRUE(t.ListeErreurs().empty()) << (t.ListeErreurs().empty() ? "" : t.ListeErreurs()[0]);
  }
  const char* lectureJet = "SELECT ECR_ID, DOS_CODE, ECR_DATE, ECR_LIB, ECR_MONTANT + 0.0, ECR_LETTRE, ECR_NOTE FROM "
                           "ECRITURE ORDER BY ECR_ID";
  EXPECT_EQ(LireBrut(retour, lectureJet),
            (std::vector<std::string>{"1|D1|2024-03-01 10:05:00|L'apostrophe \"guillemets\"|12.5|1|élève à Noël",
                                      "7|D1|<NULL>|Accents éàüç|-3.25|0|"}));
  EXPECT_EQ(LireBrut(retour, "SELECT CPT_CODE, CPT_LIB, TMP_SOLDE FROM COMPTE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"411|Clients  |<NULL>", "512|Banque|<NULL>"}));
  EXPECT_EQ(LireBrut(retour, "SELECT VER_NUM FROM VERSION"), std::vector<std::string>{"7"});
}

INSTANTIATE_TEST_SUITE_P(Transports, TransfertDonneesService, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "GRPC" : "JSON"; });

}  // namespace
}  // namespace kel
