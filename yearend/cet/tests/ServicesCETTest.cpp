// The CET settings read through the shared services on a real dossier: a dossier rate wins, an empty one falls
// back on the firm row of the dossier's chart (the other chart's row never read), a dataset given by the caller
// read the same way with its cursor kept; the switches without row; the entries of one or two references.
#include <gtest/gtest.h>

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "foundation/KELValSQL.h"
#include "yearend/cet/ServicesCET.h"
#include "yearend/cet/tests/OutilsTestCET.h"

namespace kel {
namespace {

using namespace test_cet;

class ServicesCET : public TDossierCET {};

TEST_P(ServicesCET, TauxDuDossierPuisDuCabinet) {
  ASSERT_TRUE(Ouvert());
  Cab("INSERT INTO CET_PARAM (CET_UTIL_NPC, CET_FRAIS_GESTION, CET_TAUX_CONTRIB_COMPLEMENTAIRE) VALUES (FALSE, 1.5, 47.4)");
  Cab("INSERT INTO CET_PARAM (CET_UTIL_NPC, CET_FRAIS_GESTION, CET_TAUX_CONTRIB_COMPLEMENTAIRE) VALUES (TRUE, 2.5, 10)");
  // No dossier row: the firm's row of the former chart.
  EXPECT_DOUBLE_EQ(LireTauxParametreCET("CET_PARAM", "CET_FRAIS_GESTION"), 1.5);
  Rev("INSERT INTO CET_PARAM (CET_FRAIS_GESTION) VALUES (0.25)");
  EXPECT_DOUBLE_EQ(LireTauxParametreCET("CET_PARAM", "CET_FRAIS_GESTION"), 0.25);
  EXPECT_DOUBLE_EQ(LireTauxParametreCET("CET_PARAM", "CET_TAUX_CONTRIB_COMPLEMENTAIRE"), 47.4);
  // A stored 0 is a value.
  Rev("UPDATE CET_PARAM SET CET_FRAIS_GESTION = 0");
  EXPECT_DOUBLE_EQ(LireTauxParametreCET("CET_PARAM", "CET_FRAIS_GESTION"), 0);
  // A dossier under the 2025 chart reads the other firm row.
  DataModuleBDDCommun().EnregDossier().PR_CODE = "BIC";
  Exercice(D(1, 1, 2025), D(31, 12, 2025));
  EXPECT_DOUBLE_EQ(LireTauxParametreCET("CET_PARAM", "CET_TAUX_CONTRIB_COMPLEMENTAIRE"), 10);
  // No firm row for the chart: 0.
  Cab("DELETE FROM CET_PARAM WHERE CET_UTIL_NPC = TRUE");
  EXPECT_DOUBLE_EQ(LireTauxParametreCET("CET_PARAM", "CET_TAUX_CONTRIB_COMPLEMENTAIRE"), 0);
}

TEST_P(ServicesCET, TauxDesTablesOuvertesParLAppelant) {
  ASSERT_TRUE(Ouvert());
  Cab("INSERT INTO CET_PARAM (CET_UTIL_NPC, CET_FRAIS_GESTION) VALUES (TRUE, 2.5)");
  Cab("INSERT INTO CET_PARAM (CET_UTIL_NPC, CET_FRAIS_GESTION) VALUES (FALSE, 1.5)");
  Rev("INSERT INTO CET_PARAM (CET_FRAIS_GESTION) VALUES (NULL)");
  std::unique_ptr<TKELTable> dossier = KELBdd::CreerTable("DB_D_REVISION", "CET_PARAM", "");
  std::unique_ptr<TKELTable> commun = KELBdd::CreerTable("DB_C_REVISION", "CET_PARAM", "");
  commun->Last();
  const TBookmark position = commun->GetBookmark();
  EXPECT_DOUBLE_EQ(LireTauxParametreCET("CET_PARAM", "CET_FRAIS_GESTION", dossier.get(), commun.get()), 1.5);
  EXPECT_TRUE(commun->GetBookmark() == position);
  EXPECT_FALSE(commun->Filtered());
  KELBdd::EditerEnreg(*dossier);
  dossier->FieldByName("CET_FRAIS_GESTION").SetAsCurrency(C(0.75));
  KELBdd::ValiderOuAnnulerEnreg(*dossier);
  // The dossier's value, without the firm table.
  EXPECT_DOUBLE_EQ(LireTauxParametreCET("CET_PARAM", "CET_FRAIS_GESTION", dossier.get(), nullptr), 0.75);
}

TEST_P(ServicesCET, InterrupteursSansLigneEtAvecLigne) {
  ASSERT_TRUE(Ouvert());
  Cab("INSERT INTO CET_PARAM (CET_UTIL_NPC, CET_GESTION_TAXE_ADD, CET_LIMIT_VA) VALUES (FALSE, TRUE, TRUE)");
  EXPECT_FALSE(GestionTaxeAdditionnelleCET());  // the firm's switches are not the dossier's
  EXPECT_FALSE(LimitationVACET());
  Rev("INSERT INTO CET_PARAM (CET_GESTION_TAXE_ADD, CET_LIMIT_VA) VALUES (TRUE, FALSE)");
  EXPECT_TRUE(GestionTaxeAdditionnelleCET());
  EXPECT_FALSE(LimitationVACET());
}

TEST_P(ServicesCET, EcrituresDUneOuDeDeuxReferences) {
  ASSERT_TRUE(Ouvert());
  const char* refs[] = {"ORI_PLVA", "ORI_CFE_PVA", "ORI_PLVA2", "ORI_PLVA", "x' OR 'a'='a"};
  for (int i = 0; i < 5; ++i)
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) "
                                              "VALUES (%d, 'OD', 2024, 12, %s)",
                                              i + 1, KELValSQLJet::Instance().Texte(refs[i]).c_str()));
  TListeEntier l;
  l.Ajouter(99);
  ListerEcrituresReferenceCET("ORI_PLVA", l);
  EXPECT_EQ(l.EnChaine(','), "1,4");
  ListerEcrituresReferenceCET("ORI_PLVA", l, "ORI_CFE_PVA");
  EXPECT_EQ(l.EnChaine(','), "1,2,4");
  ListerEcrituresReferenceCET("x' OR 'a'='a", l);
  EXPECT_EQ(l.EnChaine(','), "5");
  ListerEcrituresReferenceCET("ORI_DACT", l, "ORI_CFE_DRA");
  EXPECT_EQ(l.Count(), 0);
}

KEL_INSTANCIER_MAGASINS(ServicesCET);

}  // namespace
}  // namespace kel
