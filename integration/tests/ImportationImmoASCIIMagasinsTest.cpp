// The ASCII fixed-asset import on each store a dossier lives on (the Jet files and the SQLite engine, the test
// run's MariaDB server): an asset, a renumbered one with its disposal, and a loan with its schedule, the same
// file imported twice. Each store gives the data once, the schedule rows with keys of their own; a refused file
// leaves nothing.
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

  // The file, with Autres after its lines; whether the import refused it.
  bool Importer(const std::vector<std::string>& Autres = {}) {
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
      for (const std::string& ligne : Autres) f << ligne << "\r\n";
    }
    TImportationImmoASCII import;
    import.SetFichier(fichier);
    import.RecuperationASCII(false);
    return import.Refuse();
  }
};

// A file with a refused line (a value its column refuses, after records that were written) leaves the register, the
// loans and the contracts as they were, on every store.
TEST_P(TImportationImmoASCIIMagasins, UneLigneRefuseeNeLaisseRien) {
  ASSERT_FALSE(Importer());
  const auto contenu = [&] {
    std::vector<std::string> c = LignesRequete("SELECT IM_NUM FROM IMMOBILISATIONS UNION ALL SELECT IM_NUM FROM CESSION",
                                               "DB_D_IMMO");
    for (const std::string& l : LignesRequete("SELECT COUNT(*) FROM EMPRUNT UNION ALL SELECT COUNT(*) FROM AMORTISSEMENT "
                                              "UNION ALL SELECT COUNT(*) FROM CREDIT_BAIL",
                                              "DB_D_REVISION"))
      c.push_back(l);
    return c;
  };
  const std::vector<std::string> avant = contenu();
  EXPECT_TRUE(Importer({"C1;CB1;Presse", "02;A0009;2154;;;;;;;Tour;;;15/03/2024;beaucoup"}));
  EXPECT_EQ(contenu(), avant);
}

TEST_P(TImportationImmoASCIIMagasins, DeuxFoisLeMemeFichier) {
  for (int fois = 1; fois <= 2; ++fois) {
    EXPECT_FALSE(Importer());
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
