// A dossier held behind the tests' accounting service: the caller's choice of showing the service's connection
// errors reaches the service engine; a workstation without the dossier's folder opens it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "data/U_KELDAL.h"
#include "data/remote/moteur/TKELMoteurWebService.h"
#include "dossier/DataModuleBDDCompta.h"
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

// A workstation that has never held the dossier's folder opens the dossier: the folder is made and receives the
// working files the service keeps (sent by the closing of another session).
TEST_P(InitBDDService, LeDossierSOuvreSurUnPosteSansSonRepertoire) {
  ASSERT_TRUE(Ouvert());
  const std::string code = CodeDossierEnCours();
  const std::filesystem::path repertoire = RepDossierCompta();
  std::filesystem::create_directories(repertoire);
  std::ofstream(repertoire / "ECR.det", std::ios::binary) << "lignes";
  DataModuleBDDCompta().FermerDossier(false);
  std::filesystem::remove_all(repertoire);
  Messages.clear();
  ASSERT_TRUE(DataModuleBDDCompta().OuvrirDossier(code, false, false, true, false)) << (Messages.empty() ? "" : Messages[0]);
  std::ifstream lu(repertoire / "ECR.det", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lu), std::istreambuf_iterator<char>()), "lignes");
}

KEL_INSTANCIER_MAGASINS(InitBDDService);

}  // namespace
}  // namespace kel
