// The dossiers' MySQL copies of a test on the test server: the server is where the copies live, and its account
// is the system account the base openings use. The case sets the services back to none when it ends.
#pragma once

#include "data/engines/tests/MySQLBaseTest.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"

namespace kel::test {

inline void CopiesSurServeurTest() {
  const TServeurTest serveur = TServeurTest::Lire();
  ParametrageCommun().SrvSQLIVolte = serveur.Emplacement();
  TServicesInitBDD services;
  services.CompteSysteme = [serveur] { return TCompteSysteme{serveur.Utilisateur, serveur.MotDePasse}; };
  DefinirServicesInitBDD(services);
}

}  // namespace kel::test
