// The register of integrable editions on a real dossier: only the classes some library registered, under
// their assistant's first cycle when the commons know it (bare label otherwise, and for an assistant without
// cycles), in registration order, never a class without a row of the edition table nor the table's rows the
// list leaves out; the analytic editions with analytic accounting only; a second build adds nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossier/context/AssistantsORI.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "reports/U_ImpressionVRE.h"
#include "ui/qt/menucompta/EditionsIntegrables.h"
#include "ui/qt/menucompta/tests/EditionNommee.h"

namespace kel {
namespace {

using test::EditionNommee;

const std::vector<std::string> Classes = {
    "TIQREditionCalcInt", "TIQRAsCtrlCaisse",          "TIQRAsEmpruntEtatGarantie", "TIQREditionPlanAmortXannees",
    "TIQRTVA_BaseHT_Coll", "TIQCpt_Reciproque",         "TIQRPlanComptable",         "TIQRBalanceAna",
    "TIQRGrandLivreAnaSection"};

class EditionsIntegrables : public TDossierOuvertTest {
protected:
  EditionsIntegrables() {
    for (const std::string& c : Classes)
      EnregistrerClasseIntegrationQR(c, [c] { return std::make_unique<EditionNommee>(c); });
    ListeIntegrationQR().Vider();
    Sql("DELETE FROM CYCLE WHERE CYC_CODE IN ('F', 'Z')", "DB_C_COMPTA");
    Sql("INSERT INTO CYCLE (CYC_CODE, CYC_LIB, CYC_AUTRES) VALUES ('F', 'Fonds propres', FALSE)", "DB_C_COMPTA");
    DefinirCyclesORI(coInteretCompteCourant, "FK");
    DefinirCyclesORI(coEmprunt, "Z");
    DefinirCyclesORI(coCaisse, "");
    DefinirCyclesORI(coImmobilisation, "");
  }
  ~EditionsIntegrables() override {
    for (const std::string& c : Classes) EnregistrerClasseIntegrationQR(c, nullptr);
    ListeIntegrationQR().Vider();
  }
  static std::vector<std::string> Registre() {
    std::vector<std::string> r;
    for (int i = 0; i < ListeIntegrationQR().Count(); ++i)
      r.push_back(ListeIntegrationQR().LIQR(i)->ClassName() + "=" + ListeIntegrationQR().LIQR(i)->Libelle());
    return r;
  }
};

TEST_F(EditionsIntegrables, ClassesEnregistreesSousLeurChemin) {
  Parametre("PAR_NIV_ANA", 0);
  EnregistrerEditionsIntegrables();
  const std::vector<std::string> attendu = {
      "TIQREditionCalcInt=Cycle F - Fonds propres\\ICC - Calcul d'intérêts de compte courant",
      "TIQRAsCtrlCaisse=Contrôle de caisse",
      "TIQRAsEmpruntEtatGarantie=Emprunts - Etat des garanties",
      "TIQREditionPlanAmortXannees=Immobilisations - Edition du plan d'amortissement",
      "TIQRPlanComptable=Compta\\Plan comptable"};
  EXPECT_EQ(Registre(), attendu);
  // Built again over the kept list: nothing twice.
  EnregistrerEditionsIntegrables();
  EXPECT_EQ(Registre(), attendu);

  ListeIntegrationQR().Vider();
  Parametre("PAR_NIV_ANA", 1);
  EnregistrerEditionsIntegrables();
  const std::vector<std::string> r = Registre();
  ASSERT_EQ(r.size(), 7u);
  EXPECT_EQ(r[5], "TIQRBalanceAna=Compta\\Balance analytique");
  EXPECT_EQ(r[6], "TIQRGrandLivreAnaSection=Compta\\Grand-livre analytique par section");
}

TEST_F(EditionsIntegrables, ListesDesEditions) {
  EXPECT_EQ(ClassesEditionsAssistants().size(), 201u);
  EXPECT_EQ(ClassesEditionsAssistants().front(), "TIQREditionCalcInt");
  EXPECT_EQ(ClassesEditionsAssistants().back(), "TIQRSuiviSubvention");
  EXPECT_EQ(EditionsFixes().size(), 34u);
  int analytiques = 0;
  for (const TEditionFixe& e : EditionsFixes()) analytiques += e.Analytique;
  EXPECT_EQ(analytiques, 5);
  EXPECT_EQ(CheminEditionAssistant("TIQRTVA_BaseHT_Coll"), "");
  EXPECT_EQ(CheminEditionAssistant("tiqreditioncalcint"), "Cycle F - Fonds propres\\ICC - Calcul d'intérêts de compte courant");
}

}  // namespace
}  // namespace kel
