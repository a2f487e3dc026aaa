// The ASCII fixed-asset import on each store a dossier lives on (the Jet files and the SQLite engine, the test
// run's MariaDB server): an asset, a renumbered one with its disposal, and a loan with its schedule, the same
// file imported twice. Each store gives the data once, the schedule rows with keys of their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "dossier/ModulesAnnexes.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "integration/U_ImportationImmoASCII.h"

namespace kel {
namespace {

class TImportationImmoASCIIMagasins : public TDossierOuvertMagasinTest {
protected:
  TImportationImmoASCIIMagasins() : TDossierOuvertMagasinTest({aCompta, aImmo, aORI}) {}

  void Importer() {
    std::filesystem::create_directories(Chemin("in"));
    const std::string fichier = Chemin("in/1D1IMMO.txt");
    {
      std::ofstream f(fichier, std::ios::binary | std::ios::trunc);
      for (const char* ligne :
           {"02;A0001;2154;;;;;;;Tour;;;15/03/2024;1000,5;;;;L;5",
            "02;TROPLONG;2183;;;;;;;Ordinateur;;2;01/04/2024;800;;;;L;3",
            "03;TROPLONG;Q;01/06/2024;1;;500",
            "E1;PRET1;Camion;;EC;164;;;;;;;;;;20000",
            "E4;01/03/2024;350",
            "E4;01/04/2024;350"})
        f << ligne << "\r\n";
    }
    TImportationImmoASCII import;
    import.SetFichier(fichier);
    import.RecuperationASCII(false);
  }
};

TEST_P(TImportationImmoASCIIMagasins, DeuxFoisLeMemeFichier) {
  for (int fois = 1; fois <= 2; ++fois) {
    Importer();
    EXPECT_EQ(LignesRequete("SELECT IM_NUM, IM_LIB FROM IMMOBILISATIONS ORDER BY IM_NUM", "DB_D_IMMO"),
              (std::vector<std::string>{"A0001|Tour", "C40400|Ordinateur"}))
        << fois;
    EXPECT_EQ(LignesRequete("SELECT IM_NUM FROM CESSION", "DB_D_IMMO"), std::vector<std::string>{"C40400"}) << fois;
    EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM EMPRUNT", "DB_D_REVISION"), std::vector<std::string>{"1"}) << fois;
    EXPECT_EQ(LignesRequete("SELECT COUNT(*), COUNT(DISTINCT AM_CODE), MIN(AM_NUMERO), MAX(AM_NUMERO) FROM "
                            "AMORTISSEMENT WHERE AM_CODE > 0",
                            "DB_D_REVISION"),
              std::vector<std::string>{"2|2|0|1"})
        << fois;
  }
}

KEL_INSTANCIER_MAGASINS(TImportationImmoASCIIMagasins);

}  // namespace
}  // namespace kel
