// The dossiers' MySQL copies of a test on the test server: the server is where the copies live, and its account
// is the system account the base openings use (the case sets the services back to none when it ends); and the
// rows another program reads there.
#pragma once

#include <string>
#include <vector>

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

// The rows of Requete on the base Base of the test server, each its values joined by "|" ("NULL" for none).
inline std::vector<std::string> LignesServeurTest(const std::string& Base, const std::string& Requete) {
  std::vector<std::string> lignes;
  for (const auto& ligne : ConnexionBrute(Base)->Ouvrir(Requete).Lignes) {
    std::string texte;
    for (size_t i = 0; i < ligne.size(); ++i) texte += (i ? "|" : "") + ligne[i].value_or("NULL");
    lignes.push_back(texte);
  }
  return lignes;
}

}  // namespace kel::test
