// The dossier password of dossier "D1" held on the test run's MariaDB server (its folder holds no file): a
// server that cannot take the new password leaves the dossier row with the former one and its schema is
// named; once it answers again the schema's parameter row (schema "compta_D1", its name kept as written)
// and the dossier row take it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/SecuriteDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/admin/MotDePasseDossier.h"
#include "dossier/tests/DossierOuvertTest.h"

namespace kel {
namespace {

class MotDePasseServeur : public TDossierOuvertMagasinTest {};

TEST_P(MotDePasseServeur, ServeurSansLeMotDePasseRienNEstChange) {
  ASSERT_TRUE(Ouvert());
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable("DB_C_COMMUN", "DOSSIER", "PrimaryKey");
  ASSERT_TRUE(t->FindKey({Variant("1"), Variant("D1")}));
  // Nothing listens on that port: the dossiers' server cannot be reached.
  const std::string adresse = ParametrageCommun().AdrSrvDossiers;
  ASSERT_FALSE(adresse.empty());
  ParametrageCommun().AdrSrvDossiers = "127.0.0.1:1";
  std::vector<std::string> echecs;
  EXPECT_NO_THROW(echecs = TRegleMotDePasseDossier::Appliquer(*t, "neuf"));
  ParametrageCommun().AdrSrvDossiers = adresse;
  EXPECT_EQ(echecs, std::vector<std::string>{"compta_D1"});
  EXPECT_FALSE(DossierAvecMDP("1", "D1"));

  EXPECT_TRUE(TRegleMotDePasseDossier::Appliquer(*t, "neuf").empty());
  const std::string stocke = TRegleMotDePasseDossier::FormeStockee("neuf");
  EXPECT_EQ(LignesRequete("SELECT DOS_MDP FROM DOSSIER WHERE DOS_CODE = 'D1'", "DB_C_COMMUN"),
            std::vector<std::string>{stocke});
  EXPECT_EQ(LignesRequete("SELECT PAR_MDP FROM PARAMETRE_COMPTA", "DB_D_COMPTA"), std::vector<std::string>{stocke});
}

KEL_INSTANCIER_MAGASINS(MotDePasseServeur);

}  // namespace
}  // namespace kel
