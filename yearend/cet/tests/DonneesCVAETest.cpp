// The CVAE row of a real dossier: its inputs read with the settings, the additional-tax rates and the group flag,
// the contribution written back after a computation (and nothing after an overflow), the month counts of the
// edits (an emptied edit stores 0), the zero-filling before a post and the row made once.
#include <gtest/gtest.h>

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "foundation/log/EGestion.h"
#include "yearend/cet/CalculCVAE.h"
#include "yearend/cet/tests/OutilsTestCET.h"

namespace kel {
namespace {

using namespace test_cet;

class DonneesCVAE : public TDossierCET {
protected:
  void SetUp() override {
    TDossierCET::SetUp();
    if (!Ouvert()) return;
    Exercice(D(1, 1, 2022), D(31, 12, 2022));
    Cab("INSERT INTO CET_PARAM (CET_UTIL_NPC, CET_FRAIS_GESTION, CET_TAUX_CONTRIB_COMPLEMENTAIRE) VALUES (FALSE, 1, 47.4)");
    Cab("INSERT INTO CET_TAXE_ADD (CTA_MILLESIME, CTA_TAXE) VALUES (2022, 10)");
    Cab("INSERT INTO CET_TAXE_ADD (CTA_MILLESIME, CTA_TAXE) VALUES (2020, 3.5)");
    Rev("INSERT INTO CET_PARAM (CET_GESTION_TAXE_ADD, CET_LIMIT_VA, CET_VA_INTEGR_EXO, CET_GESTION_CONTRIB_COMPLEMENTAIRE) "
        "VALUES (TRUE, TRUE, FALSE, TRUE)");
    Rev("INSERT INTO CET_CVAE (CVAE_VA_N1, CVAE_CA_N1, CVAE_CA_REF_PRO_N1, CVAE_PRORATA_N1, CVAE_ACOMPTE_VER_N1, "
        "CVAE_VA_N2, CVAE_CA_N2, CVAE_CFE_N2, CVAE_CA_REF_PRO_N2, CVAE_PRORATA_N2, CVAE_COTIS_TOT_N1) "
        "VALUES (1408451, 20000000, 12, 6, 1000, 50, 100000, 7, 9, 3, 123)");
  }
};

TEST_P(DonneesCVAE, EntreesDuDossierEtCotisationEnregistree) {
  ASSERT_TRUE(Ouvert());
  Groupe('F');
  TEntreesCVAE e = LireEntreesCVAE(true);
  EXPECT_EQ(e.Colonnes[0].Annee, 2022);
  EXPECT_EQ(e.Colonnes[2].Annee, 2020);
  EXPECT_EQ(e.Colonnes[0].VA, C(1408451));
  EXPECT_EQ(e.Colonnes[1].CFE, C(7));
  EXPECT_EQ(e.Colonnes[0].AcompteVerse, C(1000));
  EXPECT_EQ(e.Colonnes[0].MoisCARef, "12");
  EXPECT_EQ(e.Colonnes[2].MoisCARef, "");
  EXPECT_EQ(e.MoisPeriode[0], "6");
  EXPECT_EQ(e.MoisPeriode[1], "3");
  EXPECT_TRUE(e.GestionTaxeAdd && e.LimitVA && e.GestionContribComplementaire && e.DossierGroupe);
  EXPECT_FALSE(e.VAIntegrExo);
  EXPECT_DOUBLE_EQ(e.TauxTaxeAdd.at(2020), 3.5);
  EXPECT_EQ(e.TauxTaxeAdd.count(2021), 0u);
  EXPECT_DOUBLE_EQ(e.TauxFraisGestion, 1);
  EXPECT_DOUBLE_EQ(e.TauxContribComplementaire, 47.4);

  const TCalculCVAE r = CalculerCVAE(e);
  EXPECT_EQ(r.Colonnes[0].CotisTotal, C(11110));
  EnregistrerCotisationsCVAE(r);
  EXPECT_EQ(LignesRev("SELECT CVAE_COTIS_TOT_N1, CVAE_COTIS_TOT_N2 FROM CET_CVAE"),
            std::vector<std::string>{"10100|" + CurrToStr(r.Colonnes[1].CotisTotStockee)});

  // An overflow stops before anything is written.
  Rev("UPDATE CET_CVAE SET CVAE_CFE_N3 = 900000000000000, CVAE_EXO_N3 = 900000000000000");
  EXPECT_THROW(EnregistrerCotisationsCVAE(CalculerCVAE(LireEntreesCVAE(true))), EGestion);
  EXPECT_EQ(LignesRev("SELECT CVAE_COTIS_TOT_N1 FROM CET_CVAE"), std::vector<std::string>{"10100"});
}

TEST_P(DonneesCVAE, NombresDeMoisEtLigneUnique) {
  ASSERT_TRUE(Ouvert());
  EnregistrerNbMoisCVAE({"12", "", "7"}, {"", "4"});
  EXPECT_EQ(LignesRev("SELECT CVAE_CA_REF_PRO_N1, CVAE_CA_REF_PRO_N2, CVAE_CA_REF_PRO_N3, CVAE_PRORATA_N1, CVAE_PRORATA_N2 FROM CET_CVAE"),
            std::vector<std::string>{"12|0|7|0|4"});
  const TEntreesCVAE e = LireEntreesCVAE(true);
  EXPECT_EQ(e.Colonnes[1].MoisCARef, "0");
  EXPECT_EQ(CalculerCVAE(e).Colonnes[1].CARef, Currency());

  Rev("DELETE FROM CET_CVAE");
  CreerLigneCVAE();
  CreerLigneCVAE();
  EXPECT_EQ(LignesRev("SELECT CVAE_PRORATA_N1 FROM CET_CVAE"), std::vector<std::string>{"12"});
  // No row: the month counts make it.
  Rev("DELETE FROM CET_CVAE");
  EnregistrerNbMoisCVAE({"1", "2", "3"}, {"4", "5"});
  EXPECT_EQ(LignesRev("SELECT CVAE_CA_REF_PRO_N3, CVAE_PRORATA_N1 FROM CET_CVAE"), std::vector<std::string>{"3|4"});
}

TEST_P(DonneesCVAE, MontantsVidesMisAZeroAvantEnregistrement) {
  ASSERT_TRUE(Ouvert());
  CompleterZerosCVAE();
  EXPECT_EQ(LignesRev("SELECT CVAE_VA_N1, CVAE_VA_N3, CVAE_CFE_N2, CVAE_TAXE_ADD_N1, CVAE_ACOMPTE_VER_N2, CVAE_COTIS_TOT_N2, "
                      "CVAE_CA_REF_PRO_N3 FROM CET_CVAE"),
            std::vector<std::string>{"1408451|0|7|0|0|0|"});
  // The computation's write is a post of the row as well: on entering the frame over a fresh row, every
  // amount reads 0, not empty.
  Rev("DELETE FROM CET_CVAE");
  CreerLigneCVAE();
  EnregistrerCotisationsCVAE(CalculerCVAE(LireEntreesCVAE(true)));
  EXPECT_EQ(LignesRev("SELECT CVAE_VA_N1, CVAE_CA_N3, CVAE_ACOMPTE_VER_N1, CVAE_COTIS_TOT_N1, CVAE_CA_REF_PRO_N1 FROM CET_CVAE"),
            std::vector<std::string>{"0|0|0|0|"});
}

KEL_INSTANCIER_MAGASINS(DonneesCVAE);

}  // namespace
}  // namespace kel
