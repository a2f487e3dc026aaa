// The JSON client end to end over a real store: the JSON peer deciphers each request and hands it to the gRPC
// client of the tests' own service, which runs the statements on SQLite files. What the JSON client enciphers
// must arrive as SQL the store runs, and the store's answers and errors must come back.
#include <gtest/gtest.h>

#include "data/remote/TKELClientServiceComptabiliteGRPC.h"
#include "data/remote/TKELGrpcPool.h"
#include "data/remote/json/TKELClientServiceComptabiliteWCF.h"
#include "data/remote/json/tests/ServeurJSONTest.h"
#include "data/remote/tests/TServiceComptabiliteTest.h"

namespace kel {
namespace {

TEST(PontServiceJSON, EcrituresEtLecturesSurLeStockage) {
  TWebPostService::DefinirFichierCAParDefaut(test::CertificatsTest().CA);
  auto service = std::make_unique<TServiceComptabiliteTest>(TServiceComptabiliteTest::TOptions{});
  service->ExecuterLocalement("BASE", "CREATE TABLE CLIENT (ID INTEGER PRIMARY KEY AUTOINCREMENT, NOM TEXT)");
  {
    TKELClientServiceComptabiliteGRPC grpc(service->Adresse("/compta/?UUID=x&cnx=1"), 10000, false);
    test::TServeurJSONTest pair(grpc);
    TKELClientServiceComptabiliteWCF c(pair.Adresse("0123456789abcdef"), 10000, nullptr, false);

    TOuvertureConnexionParam o;
    o.OuvertureConnexion.Bdd.NomBDD = "BASE";
    EXPECT_EQ(c.OuvrirConnexion(o).TypeMoteur, TTypeMoteur::KEL);
    auto req = [](const std::string& sql) {
      TRequeteBDDParam p;
      p.Requete.Bdd.NomBDD = "BASE";
      p.Requete.Requete = sql;
      p.Requete.Table = "CLIENT";
      return p;
    };
    EXPECT_EQ(c.ExecuterRequeteInsert(req("INSERT INTO CLIENT (NOM) VALUES ('Dupont é')")), 1);
    EXPECT_EQ(c.ExecuterRequeteInsert(req("INSERT INTO CLIENT (NOM) VALUES ('Martin')")), 2);
    c.ExecuterRequeteUpdate(req("UPDATE CLIENT SET NOM = 'Durand' WHERE ID = 2"));
    // The store's refusal comes back as the failure of the write, at once, and nothing is written.
    try {
      c.ExecuterRequeteInsert(req("INSERT INTO ABSENTE (NOM) VALUES ('x')"));
      ADD_FAILURE();
    } catch (const TKELDALException& e) {
      EXPECT_NE(e.Message().find("500: Internal Server Error"), std::string::npos) << e.Message();
    }
    EXPECT_EQ(pair.Requetes("Insert"), 3);
    TRequeteSelectBDDParam s;
    s.RequeteSelectBDD.Requete = req("SELECT ID, NOM FROM CLIENT ORDER BY ID").Requete;
    s.RequeteSelectBDD.RenvoyerInfosChamps = true;
    const TResultatSelect r = c.ExecuterRequeteSelect(s);
    EXPECT_EQ(r.Champ, (std::vector<std::string>{"ID", "NOM"}));
    ASSERT_EQ(r.ListeValeurs.size(), 2u);
    EXPECT_EQ(r.ListeValeurs[0].Valeurs, (std::vector<std::string>{"1", "Dupont é"}));
    EXPECT_EQ(r.ListeValeurs[1].Valeurs, (std::vector<std::string>{"2", "Durand"}));
    ASSERT_EQ(r.Proprietes.size(), 2u);
    EXPECT_EQ(r.Proprietes[1].FieldName, "NOM");
    TBaseParam b;
    b.Base.NomBDD = "BASE";
    EXPECT_TRUE(c.Exist(b));
    b.Base.NomBDD = "ABSENTE";
    EXPECT_FALSE(c.Exist(b));
  }
  TKELGrpcPool::LibererInstanceSingleton();
  service.reset();
  TWebPostService::DefinirFichierCAParDefaut("");
}

}  // namespace
}  // namespace kel
