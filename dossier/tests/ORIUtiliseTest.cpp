// The year-end assistants in use on each store (the Jet files and the SQLite engine, and the MariaDB server
// of the test run in the program on the server), whose filters take each engine's form:
// the built-in table, assistants without table, filtered counts, two-table assistants, and the dossier's
// list of assistants always shown.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "dossier/ORIUtilise.h"
#include "dossier/tests/DossierOuvertTest.h"

namespace kel {
namespace {

TEST(TableOriUtilises, UneLigneParAssistantDuCatalogue) {
  std::set<int> codes;
  for (const TOriUtilise& o : TableOriUtilises()) codes.insert(o.Code);
  EXPECT_EQ(codes.size(), static_cast<size_t>(NbOriUtilises));
  for (const TEnregORI& a : TableORI()) EXPECT_TRUE(codes.contains(a.Code)) << a.Lib;
}

class ORIUtilise : public TDossierOuvertMagasinTest {
protected:
  ORIUtilise() : TDossierOuvertMagasinTest({aCompta, aORI, aImmo}) {}
  static void Revision(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_REVISION", Requete); }
  static void AssistantsAffiches(const std::string& Liste) {
    TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
    parametre.Edit();
    parametre.FieldByName("PAR_ORI_AFF").SetValue(Liste);
    parametre.Post();
  }
};

TEST_P(ORIUtilise, DonneesDesAssistantsEtListeAffichee) {
  EXPECT_FALSE(ORIInutilise(coLiaisonExcel));
  EXPECT_FALSE(ORIInutilise(coDPIDPA));
  EXPECT_FALSE(ORIInutilise(coGuideRev));  // no row

  EXPECT_TRUE(ORIInutilise(coFactureARecevoir));
  Revision("INSERT INTO FAC_ECRITURE (EA_CODE_NATURE) VALUES (\"FAE\")");
  EXPECT_TRUE(ORIInutilise(coFactureARecevoir));
  EXPECT_FALSE(ORIInutilise(coFactureAEtablir));
  Revision("INSERT INTO FAC_ECRITURE (EA_CODE_NATURE) VALUES (\" FAR \")");
  EXPECT_FALSE(ORIInutilise(coFactureARecevoir));

  Revision("INSERT INTO CET_CVAE (CVAE_VA_N1, CVAE_CA_N1) VALUES (0, 0)");
  EXPECT_TRUE(ORIInutilise(coCET));
  Revision("UPDATE CET_CVAE SET CVAE_CA_N1 = 1500");
  EXPECT_FALSE(ORIInutilise(coCET));
  Revision("DELETE FROM CET_CVAE");
  Revision("INSERT INTO CET_ETABLISSEMENT (CET_CODE_ETAB) VALUES (\"E1\")");
  EXPECT_FALSE(ORIInutilise(coCET));

  Revision("INSERT INTO AFFECT_RESULTAT_DET (ARD_REF) VALUES (\"R1\")");
  EXPECT_TRUE(ORIInutilise(coAffectationResultat));  // one base: the second table is not counted

  EXPECT_TRUE(ORIInutilise(coStocks));
  AssistantsAffiches(" coStocks ;coTVA");
  EXPECT_FALSE(ORIInutilise(coStocks));
  EXPECT_FALSE(ORIInutilise(coTVA));
  EXPECT_TRUE(ORIInutilise(coAgios));
  Revision("INSERT INTO AGIOS (AG_CODE) VALUES (1)");
  EXPECT_FALSE(ORIInutilise(coAgios));
}

KEL_INSTANCIER_MAGASINS(ORIUtilise);

}  // namespace
}  // namespace kel
