// The remote engine without a service (run once, in the program on the file stores): its registration and
// parameters, the checks before any client is made, and what it computes without a connection.
#include <gtest/gtest.h>

#include "data/U_KELDAL.h"
#include "data/engines/tests/SQLiteBaseTest.h"
#include "data/remote/moteur/TKELMoteurWebService.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

TEST(MoteurWebService, EnregistreEtParametres) {
  auto moteur = TTypeMoteurKEL::WebService().Creer();
  ASSERT_NE(dynamic_cast<TKELMoteurWebService*>(moteur.get()), nullptr);
  EXPECT_EQ(moteur->NomMoteur(), "WS");
  EXPECT_EQ(moteur->NbEnregLecture(), 50);
  auto& ws = dynamic_cast<TKELMoteurWebService&>(*moteur);
  TConfigurationMoteur config;
  config.Url = "https://service/kel?UUID=0123456789abcdef&cnx=1";
  config.TypeService = 1;
  ws.Configurer(config);
  EXPECT_EQ(ws.TypeService(), TTypeService::GRPC);
  try {
    ws.GetBaseMySQL();
    ADD_FAILURE();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "La base de données n'est pas connectée !");
  }
  // Opening without a database name or address fails before any client is made.
  try {
    ws.OuvrirConnexion();
    ADD_FAILURE();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Nom de la base de données n'a pas été indiqué pour l'KELMoteurWebService !");
  }
  EXPECT_EQ(ws.ClientServiceComptaSync(), nullptr);
  ws.SetNomBaseDeDonnees("COMPTA");
  ws.SetUrl("");
  try {
    ws.OuvrirConnexion();
    ADD_FAILURE();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "L'url du service n'a pas été renseigné !");
  }
}

TEST(MoteurWebService, FonctionsPures) {
  EXPECT_EQ(TKELMoteurWebService::RepertoireDossier("C:\\Dossiers\\0042"), "0042\\");
  EXPECT_EQ(TKELMoteurWebService::RepertoireDossier("C:\\Dossiers\\0042\\"), "0042\\");
  EXPECT_EQ(TKELMoteurWebService::RepertoireDossier("0042"), "0042\\");

  // Not connected: the other server's literals.
  TKELMoteurWebService m;
  const TDateTime d = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0);
  EXPECT_EQ(m.FormaterDateHeure(2024, 3, 5, d), "'05-03-2024 14:07:09'");
  EXPECT_EQ(m.FormaterDateHeure(2024, 3, 5, EncodeDate(2024, 3, 5)), "DATESERIAL(2024,3,5)");
  EXPECT_EQ(m.FormaterDateHeure(0, 0, 0, EncodeTime(14, 7, 9, 0)), "TIMESERIAL(14,7,9)");
  EXPECT_EQ(m.FormaterDateHeure(0, 0, 0, 0), "0");

  struct {
    int Lignes;
    int Attendu;
  } const cas[] = {{0, 10}, {30, 10}, {230, 23}, {5000, 50}};
  for (const auto& c : cas) {
    TJeuSQLite t("T");
    t.FieldDefs().Add("A", ftInteger);
    t.Open();
    for (int i = 0; i < c.Lignes; ++i) {
      t.Append();
      t.FieldByName("A").SetAsInteger(i);
      t.Post();
    }
    EXPECT_EQ(m.NbEnregFindKey(t), c.Attendu) << c.Lignes;
  }
}

}  // namespace
}  // namespace kel
