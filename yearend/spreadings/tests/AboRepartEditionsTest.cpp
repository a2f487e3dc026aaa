// The prints' work tables of the subscriptions and spreadings on a real dossier, read back from "DB_TEMP": the
// list keeps the records still running at the start of the period and started by its end (an ended one and a later
// one left out, one without end kept),
// the periodicity filter, the detailed list with the generation data on the generated due date only, the
// follow-up of the entries' lines, and the layouts' texts.
#include <gtest/gtest.h>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "yearend/spreadings/AboRepartEditions.h"
#include "yearend/spreadings/AboRepartGeneration.h"
#include "yearend/spreadings/tests/AboRepartTest.h"

namespace kel {
namespace {

using namespace test_abo;

class TAboRepartEditionsTest : public TAboRepartTest {
protected:
  static std::vector<std::string> Temp(const std::string& Requete) { return Lignes(Requete, "DB_TEMP"); }
  static TParamEditionAbo Param(int32_t Type, int32_t Periodicite = -1) {
    TParamEditionAbo p;
    p.FDateDeb = D(1, 1, 2024);
    p.FDateFin = D(31, 12, 2024);
    p.FCodeDeb = "A";
    p.FCodeFin = "ZZZ";
    p.FPeriodicite = Periodicite;
    p.FTypeEdition = Type;
    return p;
  }
};

TEST_P(TAboRepartEditionsTest, ListeEtSuivi) {
  if (!Ouvert()) return;
  Fiche("ANCIEN", tarRepartition, 100, D(1, 1, 2023), D(30, 6, 2023), tpaMensuelle);
  Fiche("LOYER", tarAbonnement, 50, D(1, 11, 2024), 0, tpaMensuelle, "5");
  Fiche("REP", tarRepartition, 400, D(1, 1, 2024), D(31, 12, 2024), tpaSemestrielle);
  Fiche("ZZZZ", tarAbonnement, 10, D(1, 1, 2024), 0, tpaMensuelle);  // outside the code range
  Fiche("TARD", tarAbonnement, 10, D(1, 1, 2025), 0, tpaMensuelle);  // starting after the period
  ASSERT_TRUE(TEditionAboRepart::LancerImpression(Param(0)));
  EXPECT_EQ(Temp("SELECT AR_CODE, AR_TYPE, AR_JOUR, AR_PERIODICITE, AR_MONTANT FROM TMP_TABLE_ABO_REPART ORDER BY TMP_CODE"),
            (std::vector<std::string>{"LOYER|0|5|0|50", "REP|1||3|400"}));
  EXPECT_EQ(Temp("SELECT AR_CODE FROM TMP_TABLE_ABO_REPART WHERE AR_FIN IS NULL"), (std::vector<std::string>{"LOYER"}));
  ASSERT_TRUE(TEditionAboRepart::LancerImpression(Param(0, tpaSemestrielle)));
  EXPECT_EQ(Temp("SELECT AR_CODE FROM TMP_TABLE_ABO_REPART"), (std::vector<std::string>{"REP"}));
  EXPECT_FALSE(TEditionAboRepart::LancerImpression(Param(0, tpaAnnuelle)));

  // (LOYER has no schedule yet: the detailed list has no row of it.) REP's first due date generated: the detailed list shows its generation data on that line only.
  TAboRepart::AttenteCreationDetailSurTraitement("REP");
  const std::vector<TEcheanceAbo> e = TAboRepart::LireEcheances("REP");
  ASSERT_EQ(e.size(), 2u);
  for (const TEcheanceAbo& x : e) {
    TLigneMasqueAbo m;
    m.ArdCode = x.ArdCode;
    m.CptDeb = "61300000";
    m.CptCre = "48860000";
    m.Montant = x.Montant;
    TAboRepart::AjouterLigneMasque(m);
  }
  TAboRepartGeneration g;
  g.FAppel = false;
  g.FDateDeb = D(1, 1, 2024);
  g.FDateFin = D(30, 6, 2024);
  g.ChargerLignesAGenerer("");
  ASSERT_TRUE(g.CommandeGenerer([](TGenererEcritureAssistant& Gen) { Gen.GenererSansPrevisualisation(false); }));
  const int32_t ecr = TAboRepart::LireEcheances("REP")[0].EcrCode;
  ASSERT_GT(ecr, 0);
  Compta("UPDATE ECRITURE SET ECR_COL_SAI = \"JD\" WHERE ECR_CODE = " + std::to_string(ecr));
  ASSERT_TRUE(TEditionAboRepart::LancerImpression(Param(1)));
  EXPECT_EQ(Temp("SELECT AR_CODE, ARD_MONTANT, ECR_CODE, COL_GEN FROM TMP_TABLE_ABO_REPART ORDER BY TMP_CODE"),
            (std::vector<std::string>{"REP|200|" + std::to_string(ecr) + "|JD", "REP|200|0|"}));
  EXPECT_EQ(Temp("SELECT AR_CODE FROM TMP_TABLE_ABO_REPART WHERE DATE_GEN IS NOT NULL"), (std::vector<std::string>{"REP"}));

  // The follow-up: the two lines of the entry; none for the subscriptions, nor with another periodicity.
  ASSERT_TRUE(TEditionAboRepart::LancerEdition(Param(1)));
  EXPECT_EQ(Temp("SELECT AR_CODE, AR_LIB, CPT_CODE, CPT_LIB, LE_DEB_PIV, LE_CRE_PIV, LE_JOUR, ECR_MOIS, ECR_ANNEE, ECR_CODE_COMPTA "
                 "FROM TMP_TABLE_ABO_SUIVIECR ORDER BY TMP_CODE"),
            (std::vector<std::string>{"REP|Fiche REP|61300000|Compte 61300000|200|0|30|6|2024|" + std::to_string(ecr),
                                      "REP|Fiche REP|48860000|Compte 48860000|0|200|30|6|2024|" + std::to_string(ecr)}));
  EXPECT_TRUE(TEditionAboRepart::LancerEdition(Param(1, tpaSemestrielle)));
  EXPECT_FALSE(TEditionAboRepart::LancerEdition(Param(1, tpaMensuelle)));
  EXPECT_FALSE(TEditionAboRepart::LancerEdition(Param(0)));
  TEditionAboRepart::DetruireTables();
  EXPECT_FALSE(KELBdd::ExisteTable("DB_TEMP", TEditionAboRepart::TableListe));
}

TEST(AboRepartEditionsTextes, Textes) {
  EXPECT_EQ(TEditionAboRepart::JourEdition(""), "");
  EXPECT_EQ(TEditionAboRepart::JourEdition("0"), "");
  EXPECT_EQ(TEditionAboRepart::JourEdition("5"), "05");
  EXPECT_EQ(TEditionAboRepart::JourEdition("31"), "31");
  EXPECT_EQ(TEditionAboRepart::AbregePeriodicite(2), "Tri");
  EXPECT_EQ(TEditionAboRepart::AbregePeriodicite(7), "");
  EXPECT_EQ(TEditionAboRepart::TitreListe(true), "Liste détaillée des abonnements et répartitions charges/produits");
  EXPECT_EQ(TEditionAboRepart::TitreSuivi(0), "Suivi des écritures d'abonnements");
  EXPECT_EQ(TEditionAboRepart::LibelleType(1), "Répartitions des charges et produits");
}

KEL_INSTANCIER_MAGASINS(TAboRepartEditionsTest);

}  // namespace
}  // namespace kel
