// The dossier opened on the store of each program for the tests of where a dossier lives
// (DossiersSQLTest.cpp, and DossiersSQLServeurTest.cpp for the cases only the server has).
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "dossier/tests/DossierOuvertTest.h"

namespace kel {

class DossiersSQL : public TDossierOuvertMagasinTest {
protected:
  bool SurServeur() const { return GetParam() == TMagasin::MariaDB; }
  static std::string DosMigre() {
    return LignesRequete("SELECT DOS_MIGRE FROM DOSSIER WHERE DOS_CODE = 'D1'", "DB_C_COMMUN").at(0);
  }
  static std::string LireFichier(const std::string& Chemin) {
    std::ifstream f(Chemin, std::ios::binary);
    std::stringstream texte;
    texte << f.rdbuf();
    return texte.str();
  }
};

}  // namespace kel
