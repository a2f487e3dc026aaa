/*
 * Runs the shared range scenario on a database file in a temporary directory, then checks that a
 * source supplied by the program's handler is kept even when a database access is named. The
 * fixture opens a new base before each test; the second test never touches it.
 */
#include <gtest/gtest.h>

#include "data/engines/tests/SQLiteBaseTest.h"
#include "reports/tests/U_ImpressionVREPortee.h"

namespace kel {
namespace {

class PorteeSQLite : public test::ImprimantesTest {
protected:
  TRepertoireTemporaire Repertoire;
  // Built from Repertoire, so it must stay declared after it; members initialise in declaration
  // order.
  std::string Fichier = Repertoire.Chemin() + "/TEMP.DB";
  TKELDataBase Base;
  void SetUp() override {
    test::ImprimantesTest::SetUp();
    Repertoire.Ecrire("DB_TEMP.STRUCT", "#STRUCTURE VERSION: 1\n#INDEX\n#TABLES\n");
    Base.SetName("BasePortee");
    Base.SetDatabaseName("DB_PORTEE");
    Base.SetRepertoireStructure(Repertoire.Chemin());
    Base.SetNomFichierStruct("DB_TEMP.STRUCT");
    Base.CreerMoteur(TKELDataBase::ObtenirTypeMoteur(Fichier), Fichier, "");
    Base.Open();
  }
};

TEST_F(PorteeSQLite, RequeteDePortee) {
  test::ImporterTableEtat(Base, Repertoire.Chemin());
  test::ScenarioPortee(Base, Repertoire.Chemin(), prevu);
}

TEST_F(PorteeSQLite, SourceDuProgrammeGardee) {
  // Declared outside the block because the engine holds its address and must be destroyed first.
  TMemTable donnees;
  {
    TImpressionVRE e;
    e.SetFichierSource(test::EcrireEtat(Repertoire.Chemin() + "/s.vre", {{tbHautDePage, 50, "E"}, {tbDetail, 30, "D"},
                                                                         {tbBasDePage, 50, "P"}}));
    e.Charger();
    e.ModifierAccesBDD("DB_PORTEE", "TMP_ETAT");
    e.SurInitialiserSourceDeDonnees = [&](TImpressionVRE& i) { i.SetDonnees(&donnees); };
    e.InitialiserSourceDeDonnees();
    EXPECT_EQ(e.Donnees(), &donnees);
  }
  // Still usable after the engine is gone.
  test::RemplirDonnees(donnees, {{"A1"}});
  EXPECT_EQ(donnees.RecordCount(), 1);
}

}  // namespace
}  // namespace kel
