// The firm's own booklet base on the engine of the commons it belongs to: a file of the commons folder for
// the file stores (the radical of the user's settings), the commons' schema on a MySQL server (always the
// radical "PERS", the suffixed version table), its grouping read before the delivered one either way.
#include <gtest/gtest.h>

#include <string>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/tests/BasesPlaquetteTest.h"
#include "data/KELBdd.h"
#include "data/TKELDAL.h"
#include "data/U_KELDAL.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMariaDBTest.h"
#include "foundation/KELRegistre.h"
#include "structures/U_BaseLivree.h"

namespace kel {
namespace {

class PlaquetteMagasin : public TDossierOuvertMagasinTest {
protected:
  PlaquetteMagasin() {
    if (!Ouvert()) return;
    InstallerBasesPlaquette([this](const std::string& r) { return Chemin(r); }, GetParam() == TMagasin::MariaDB,
                            "C_PLAQCAB2.MDB");
  }
  ~PlaquetteMagasin() override { LibererDataModuleBDDPlaq(); }
};

TEST_P(PlaquetteMagasin, BasePersonnelleSurLeMoteurDesCommuns) {
  KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\MRVPlaquette", "Radical", "CAB2");
  TDataModuleBDDPlaq& plaq = DataModuleBDDPlaq();
  plaq.OuvrirCommun(false);
  const bool serveur = GetParam() == TMagasin::MariaDB;
  EXPECT_EQ(plaq.Radical(), serveur ? "PERS" : "CAB2");
  ASSERT_TRUE(plaq.DatabaseC_PLAQPERS().Connected());
  EXPECT_EQ(plaq.DatabaseC_PLAQPERS().Moteur()->NomMoteur(),
            DataModuleBDDCommun().DatabaseC_COMMUN().Moteur()->NomMoteur());
  EXPECT_EQ(plaq.DatabaseC_PLAQPERS().NomTableVersion() == "VERSION", !serveur);

  KELBdd::ExecuterSQL("DB_C_PLAQPERS", "INSERT INTO REGROUPEMENT (REG_CODE, REG_STAT) VALUES ('CA', 'PERS_CA')");
  KELBdd::ExecuterSQL("DB_C_PLAQVR",
                      "INSERT INTO REGROUPEMENT (REG_CODE, REG_STAT) VALUES ('CA', 'VR_CA'), ('RES', '')");
  KELBdd::RafraichirTables({plaq.TableRegroupementVR(), plaq.TableRegroupementPERS()});
  EXPECT_EQ(plaq.TrouverTableRegroupement("CA"), plaq.TableRegroupementPERS());
  EXPECT_EQ(plaq.TableRegroupementPERS()->FieldByName("REG_STAT").AsString(), "PERS_CA");
  EXPECT_EQ(plaq.TrouverTableRegroupement("RES"), plaq.TableRegroupementVR());
  EXPECT_EQ(plaq.TrouverTableRegroupement("AUTRE"), nullptr);
}

KEL_INSTANCIER_MAGASINS(PlaquetteMagasin);

}  // namespace
}  // namespace kel
