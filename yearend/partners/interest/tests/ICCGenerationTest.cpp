// The interest entry on a real dossier: the interest of an account and its add-back parts, the lines, averages
// and values of a generation, its second run, the limited entry, the accrued-interest account, the add-backs of
// the normal and simplified regimes.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "booklet/FichierDetail.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "reports/LiaisonExcel.h"
#include "yearend/corporatetax/DetailIS.h"
#include "yearend/partners/interest/ICCGeneration.h"
#include "yearend/partners/interest/ICCParametres.h"
#include "yearend/partners/interest/tests/ICCTestCommun.h"

namespace kel {
namespace {

Currency M(double V) { return Currency::DepuisDouble(V); }

// (nombres, deductible nombres, rate, maximum rate, limited entry) -> booked interest, above the ceiling, above
// the maximum rate; on a 360-day year.
TEST(InteretsCompteICC, TableDesCas) {
  struct TCas {
    double N, NMax, Taux, TauxMax;
    int Limite;
    double IntVers, DepasCap, LimiteTaux;
  };
  const TCas cas[] = {
      {7200000, 4320000, 5, 5, 0, 1000, 400, 0},    // 1000 of interest, 600 deductible: 400 added back
      {7200000, 4320000, 5, 5, 1, 600, 0, 0},       // the limited entry books 600, nothing to add back
      {7200000, 4320000, 5, 3, 0, 1000, 400, 400},  // a maximum rate below the account's: 1000 - 600 more
      {7200000, 4320000, 5, 0, 0, 1000, 400, 0},    // no maximum rate: no rate part
      {7200000, 7200000, 5, 6, 0, 1000, 0, 0},      // under both limits
      {-7200000, -7200000, 5, 5, 0, -1000, 0, 0},   // interest due by the partner: no add-back
      {36, 36, 5, 5, 0, 0.01, 0, 0},                // 0.005 rounds away from zero
      {-36, -36, 5, 5, 0, -0.01, 0, 0},
      {35, 35, 5, 5, 0, 0, 0, 0},
  };
  for (const TCas& c : cas) {
    const TInteretsICC r = CalculerInteretsCompte(M(c.N), M(c.NMax), M(c.Taux), M(c.TauxMax), 360, c.Limite);
    EXPECT_EQ(r.IntVers, M(c.IntVers)) << c.N << " " << c.Taux << " " << c.Limite;
    EXPECT_EQ(r.DepasCap, M(c.DepasCap)) << c.N << " " << c.TauxMax;
    EXPECT_EQ(r.LimiteTaux, M(c.LimiteTaux)) << c.N << " " << c.TauxMax;
  }
  EXPECT_EQ(SoldeMoyenICC("45500000", M(-3600), M(12)), Currency());
  EXPECT_EQ(SoldeMoyenICC("46700000", M(-3600), M(12)), M(-10));
  EXPECT_EQ(SoldeMoyenICC("45500000", M(3600), Currency()), Currency());
}

class EcritureICC : public TDossierICCTest {
 protected:
  void SetUp() override {
    TDossierICCTest::SetUp();
    if (!Ouvert()) return;
    TEnregDossier& d = DataModuleBDDCommun().EnregDossier();
    FImposition = d.DOS_IMP;
    FRegime = d.DOS_REG_FISC;
    Regime('S', "RN");
    Rev("DELETE FROM IMPOT_SOCIETE");
    KELBdd::ExecuterSQL("DB_C_REVISION",
                        "INSERT INTO ICC_PARAM (ICC_PARAM_CRE, ICC_PARAM_COU, ICC_PARAM_DEB, ICC_PARAM_REC, ICC_PARAM_CPTASS, "
                        "ICC_PARAM_NBJ, ICC_PARAM_AFFDUSAUX, ICC_PARAM_AFFDUSPAR) VALUES (\"66150000\", \"45586000\", "
                        "\"76380000\", \"45587000\", \"455\", 360, 0, 0)");
    Compta("DELETE FROM EXTRA_COMPTABLE");
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    for (const char* c : {"66150000", "76380000", "45586000", "45587000", "45510000", "45520000", "46700000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE(),
                              DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
    // A managing partner over the ceiling, a partner at the month's maximum rate who owes interest, an account
    // outside "455" with a negative balance.
    Gere("45510000", true, 5);
    Gere("45520000", false, -1);
    Gere("46700000", false, 5);
    Capital(2024, 1, 1, 1000, 0, 1000);
    Mvt("45510000", 2024, 1, 1, 0, 10000);
    Mvt("45520000", 2024, 1, 1, 2000, 0);
    Mvt("46700000", 2024, 1, 1, 1000, 0);
    TauxMax(2024, 12, 31, 6);
    for (const char* g : {"RS330", "BIC_2058A_WQ"})
      KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(),
                          Format("INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_STAT, REG_LIB, REG_NON_CONVERT) VALUES "
                                 "(\"%s\", \"0\", \"\", \"Groupement %s\", FALSE)",
                                 g, g));
    KELBdd::RafraichirTables({DataModuleBDDPlaq().TableRegroupementVR(), DataModuleBDDPlaq().TableRegroupementPERS()});
  }
  void TearDown() override {
    if (Ouvert()) Regime(FImposition, FRegime);
    TDossierICCTest::TearDown();
  }
  static void Regime(char Imposition, const std::string& RegimeFiscal) {
    DataModuleBDDCommun().EnregDossier().DOS_IMP = Imposition;
    DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = RegimeFiscal;
  }
  static void Transferer(TGenererEcritureAssistant& Gen, const TEcritureICC&) {
    ASSERT_NE(Gen.GenererSansPrevisualisation(false), nullptr);
  }
  static std::vector<std::string> LignesICC() {
    const int32_t ecr = ChercherEcritureParReference(ReferenceEcritureICC, true);
    if (ecr <= 0) return {};
    return LignesRequete(
        Format("SELECT LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB FROM LIGNE_ECRITURE WHERE ECR_CODE = %d "
               "ORDER BY LE_ORDRE",
               ecr));
  }
  static std::vector<std::string> Extras() {
    return LignesRequete("SELECT EC_CODE, EC_MOIS, EC_V0 FROM EXTRA_COMPTABLE ORDER BY EC_CODE");
  }
  static std::vector<std::string> LignesIS() {
    return LignesRequete("SELECT IS_REF, IS_ETAT, IS_LIB, IS_CODE_EC, IS_MT_SAIS FROM IMPOT_SOCIETE ORDER BY IS_REF",
                         "DB_D_REVISION");
  }
  char FImposition = ' ';
  std::string FRegime;
};

// 508.33 of interest to the managing partner, 76.25 of it on the ceiling of 1 500: 432.08 added back; -1 takes
// the month's 6 % and raises SZK to it; the negative average under "455" is recorded 0, the other one kept.
// A second run replaces the entry and finds the same values.
TEST_P(EcritureICC, EcritureValeursEtReintegration) {
  ASSERT_TRUE(Ouvert());
  const std::vector<std::string> lignes{"31|45510000|0|508,33|Décompte Intérêts CC", "31|45520000|122|0|Décompte Intérêts CC",
                                        "31|46700000|50,83|0|Décompte Intérêts CC", "31|66150000|508,33|0|Décompte Intérêts CC",
                                        "31|76380000|0|172,83|Décompte Intérêts CC"};
  const std::vector<std::string> extras{"BIC_2058A_WQ|0|432,08", "SMA45510000|0|10166,6667",
                                        "SMA45520000|0|0",       "SMA46700000|0|-1016,6667",
                                        "SSU|0|432,08",          "SZK|0|6"};
  for (int passage = 0; passage < 2; ++passage) {
    TEcritureICC e;
    ASSERT_TRUE(GenererEcritureICC(true, [&e](TGenererEcritureAssistant& Gen, const TEcritureICC& E) {
      e = E;
      Transferer(Gen, E);
    }));
    EXPECT_EQ(e.TotReint, M(432.08));
    EXPECT_TRUE(e.Avertissements.empty());
    EXPECT_FALSE(e.Extourne);
    EXPECT_EQ(LignesICC(), lignes) << passage;
    EXPECT_EQ(Extras(), extras) << passage;
    EXPECT_EQ(LignesIS(), (std::vector<std::string>{"WQ|2058-A|Intérêts compte courant|SU|432,08"})) << passage;
  }
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = 'ORI_RICC'"), std::vector<std::string>{"1"});
  const TFichierDetail det =
      LireFichierDetail(RepDossierCompta() + "/2058A_DET1-1_" + std::to_string(MillesimeEtats("2050-1")) + ".det");
  ASSERT_EQ(det.Lignes.size(), 2u);
  EXPECT_EQ(det.Lignes[1], "Intérêts compte courant;432,08");

  // The limited entry books the deductible interest only: nothing left to add back, and the earlier row goes; an
  // add-back of line WQ typed by the user stays, and the line's total is his alone.
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO IMPOT_SOCIETE (IS_REF, IS_ETAT, IS_LIB, IS_CODE_EC, IS_MT_SAIS) VALUES ('WQ', "
                                       "'2058-A', 'Amendes', '', 75)");
  Rev("UPDATE ICC_PARAM SET ICC_PARAM_LIMITE_ECR = 1");
  ASSERT_TRUE(GenererEcritureICC(true, Transferer));
  EXPECT_EQ(LignesICC().at(0), "31|45510000|0|76,25|Décompte Intérêts CC");
  EXPECT_EQ(LignesIS(), std::vector<std::string>{"WQ|2058-A|Amendes||75"});
  EXPECT_EQ(Extras().at(0), "BIC_2058A_WQ|0|75");
}

// Without a rate for the month: one warning per account with interest, no rate part; the reconciliation mode
// never writes a corporate-tax row.
TEST_P(EcritureICC, SansTauxMaxiEtRapprochement) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM ICC_TAUXDEDMAX");
  TEcritureICC e;
  ASSERT_TRUE(GenererEcritureICC(false, [&e](TGenererEcritureAssistant& Gen, const TEcritureICC& E) {
    e = E;
    Gen.SetTransfert(true);
  }));
  EXPECT_EQ(e.Avertissements, (std::vector<std::string>{MessageTauxMaxiAbsent, MessageTauxMaxiAbsent}));
  ASSERT_EQ(e.Comptes.size(), 3u);
  EXPECT_EQ(e.Comptes[1].Taux, Currency()) << "-1 sans taux du mois: aucun intérêt";
  EXPECT_EQ(e.TotReint, M(432.08));
  EXPECT_TRUE(LignesIS().empty());
}

// Interest due to partners on the accrued-interest account: the partner's label, a reversed entry; interest due by
// a partner stays on his current account, under his label too. Due by a partner to the receivable account alone:
// the plain label.
TEST_P(EcritureICC, InteretsCourusEtExtourne) {
  ASSERT_TRUE(Ouvert());
  InitialiserParametresICC(false, false);
  Rev("UPDATE ICC_PARAM SET ICC_PARAM_AFFDUSAUX = 1, ICC_PARAM_AFFDUSPAR = 0");
  ASSERT_TRUE(GenererEcritureICC(true, Transferer));
  const std::vector<std::string> l = LignesICC();
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ(l[0], "31|45586000|0|508,33|Int CC - Compte 45510000");
  EXPECT_EQ(l[1], "31|45520000|122|0|Int CC - Compte 45520000");
  EXPECT_EQ(LignesRequete(Format("SELECT ECR_EXT FROM ECRITURE WHERE ECR_CODE = %d",
                                 ChercherEcritureParReference(ReferenceEcritureICC, true))),
            std::vector<std::string>{"True"});
  Rev("UPDATE ICC_PARAM SET ICC_PARAM_AFFDUSAUX = 0, ICC_PARAM_AFFDUSPAR = 1");
  ASSERT_TRUE(GenererEcritureICC(true, Transferer));
  const std::vector<std::string> r = LignesICC();
  EXPECT_NE(std::find(r.begin(), r.end(), "31|45587000|122|0|Décompte Intérêts CC"), r.end());
}

// The simplified regime: the 2033-B line 330 detail carries the excess, then loses its line when none is left;
// its total goes to RS330.
TEST_P(EcritureICC, RegimeSimplifie2033B) {
  ASSERT_TRUE(Ouvert());
  Regime('S', "RS");
  ASSERT_TRUE(GenererEcritureICC(true, Transferer));
  const std::string chemin = RepDossierCompta() + "/2033B_DET1-1_" + MillesimeCerfaIS() + ".det";
  std::vector<std::string> l = LireFichierDetail(chemin).Lignes;
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[1], "247-Intérêts excédentaires;432,08");
  Rev("UPDATE ICC_PARAM SET ICC_PARAM_LIMITE_ECR = 1");
  ASSERT_TRUE(GenererEcritureICC(true, Transferer));
  EXPECT_EQ(LireFichierDetail(chemin).Lignes.size(), 1u);
  EXPECT_TRUE(LignesIS().empty());
}

KEL_INSTANCIER_MAGASINS(EcritureICC);

}  // namespace
}  // namespace kel
