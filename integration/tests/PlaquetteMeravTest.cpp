// What the batch run installs of the booklet, seen through the dossier close's progress feed: its key figures
// computed by the booklet's grouping engine from the dossier's balance (a grouping the booklet lacks is a
// report line and leaves its figure at 0), and the booklet's commands registered by name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/tests/BasesPlaquetteTest.h"
#include "foundation/KELListes.h"
#include "integration/U_PlaquetteMerav.h"
#include "platformlink/avancement/tests/AvancementTest.h"

namespace kel::test {
namespace {

class PlaquetteMerav : public TAvancementDossierTest {
protected:
  PlaquetteMerav() {
    if (!Ouvert()) return;
    InstallerBasesPlaquette([this](const std::string& r) { return Chemin(r); }, GetParam() == TMagasin::MariaDB);
    DataModuleBDDPlaq().OuvrirCommun(false);
  }
  ~PlaquetteMerav() override { LibererDataModuleBDDPlaq(); }
};

TEST_P(PlaquetteMerav, ChiffresClesDuMoteurDeRegroupements) {
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(),
                      "INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE) VALUES ('CA', '-F[70...]'), "
                      "('RESULTAT', '-F[6:7zzzzzzzzzzzz]')");
  KELBdd::RafraichirTables({DataModuleBDDPlaq().TableRegroupementVR()});
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACT) VALUES ('706000', 'Ventes', 'N'), ('601000', 'Achats', 'N')");
  Sql("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, BAL_DEB_N, BAL_CRE_N) VALUES ('706000', 'G', 0, 800), "
      "('601000', 'G', 300, 0)");
  Parametre("PAR_REV_DATE", EncodeDate(2024, 12, 31));
  DataModuleBDDCommun().EnregDossier().PR_CODE = "BIC";

  // Without the booklet's engine installed every key figure is 0.
  {
    TTraitementAvancementCompta feed;
    TAvancementQuibClient lien;
    feed.AlimenterChiffresCles(lien);
    EXPECT_EQ(Table->ValeursDe("CLE_CA").front(), "CLE_CA|202412||n0|-|-");
  }
  Table->Valeurs.clear();
  InstallerPlaquette();
  TTraitementAvancementCompta feed;
  TAvancementQuibClient lien;
  feed.AlimenterChiffresCles(lien);
  EXPECT_EQ(Table->ValeursDe("CLE_CA"), (std::vector<std::string>{"CLE_CA|202412||800.00|-|-", "CLE_CA|202312||n0|-|-"}));
  EXPECT_EQ(Table->ValeursDe("CLE_RN").front(), "CLE_RN|202412||500.00|-|-");
  EXPECT_EQ(Table->ValeursDe("CLE_MG").front(), "CLE_MG|202412||n0|-|-");
  EXPECT_EQ(LignesRequete("SELECT REG_CODE, N FROM TMP_AVANCEMENT ORDER BY REG_CODE", "DB_TEMP"),
            (std::vector<std::string>{"CA|800", "RESULTAT|500"}));
  EXPECT_TRUE(TExecuter::EstEnregistree("TRecup2053Detail"));
  EXPECT_TRUE(TExecuter::EstEnregistree("TValid2079CIOP2"));
  EXPECT_TRUE(TExecuter::EstEnregistree("TRecupCessionsDetail"));
  EXPECT_TRUE(TExecuter::EstEnregistree("TRecupImmos2036"));
  // Installed twice (a second run in the process), nothing is registered twice.
  EXPECT_NO_THROW(InstallerPlaquette());
}

KEL_INSTANCIER_MAGASINS(PlaquetteMerav);

}  // namespace
}  // namespace kel::test
