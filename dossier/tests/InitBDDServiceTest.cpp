// The initialisation of a dossier database held behind the tests' accounting service: the caller's choice of
// showing the service's connection errors reaches the service engine.
#include <gtest/gtest.h>

#include "data/U_KELDAL.h"
#include "data/remote/moteur/TKELMoteurWebService.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"

namespace kel {
namespace {

class InitBDDService : public TDossierOuvertMagasinTest {};

TEST_P(InitBDDService, LAffichageDesErreursDeConnexionSuitLAppelant) {
  ASSERT_TRUE(Ouvert());
  for (const bool afficher : {false, true}) {
    TKELDataBase base;
    base.SetName("DB_ESSAI_ERREURS");
    base.SetDatabaseName("DB_ESSAI_ERREURS");
    InitBDD(&base, RepDossierCompta() + "/D_COMPTA.MDB", false, "", CodeCabinetEnCours(), CodeDossierEnCours(), false,
            afficher);
    auto* service = dynamic_cast<TKELMoteurWebService*>(base.Moteur());
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->AffichageErreurConnexion(), afficher);
    base.Close();
  }
}

KEL_INSTANCIER_MAGASINS(InitBDDService);

}  // namespace
}  // namespace kel
