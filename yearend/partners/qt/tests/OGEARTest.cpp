// The result allocation's generator of the mass generation on a real dossier with the booklet bases: without a
// decision date nothing is generated and the result says why; with the worked figure (profit 1000, legal reserve 50,
// optional reserves 100, dividends 400 to one partner with 120 of levies) the entry generated without preview, and
// a second generation replacing it; a partner without account stops it, named in the result.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/engine/U_Generation.h"
#include "booklet/tests/BasesPlaquetteTest.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/MajBalance.h"
#include "dossier/context/EcrituresDossier.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "yearend/partners/AffectationResultat.h"
#include "yearend/partners/qt/OGEAR.h"
#include "yearend/partners/qt/tests/DossierAffectationTest.h"

namespace kel {
namespace {

using test::L;

class GenerateurAR : public test::TDossierAffectationTest {
protected:
  // The worked figure decided on 30/04/2025, its one partner on account Compte.
  void FigureType(const char* Compte) {
    const std::string decision = KELValSQLJet::Instance().LaDate(EncodeDate(2025, 4, 30));
    Parametres(decision);
    EcrireExtraComptableAR("AR_RESERVE_LEGAL", 0, false, 0, Currency::DepuisEntier(50));
    EcrireExtraComptableAR("AR_RESERVE_FALC", 0, false, 0, Currency::DepuisEntier(100));
    EcrireExtraComptableAR("AR_DIVIDENDE_A_DISTRIB", 0, false, 0, Currency::DepuisEntier(400));
    AjouterAffectResultat("AR4", "10610000", "Réserve légale", Currency::DepuisEntier(50));
    AjouterAffectResultat("AR10", "10680000", "Réserves facultatives", Currency::DepuisEntier(100));
    AjouterAffectResultat("AR12", "", "", Currency::DepuisEntier(400));
    Compta(Format("INSERT INTO ASSOCIE (ASS_CODE, ASS_RS, ASS_NUM_CPT, ASS_MORALE, ASS_NBPART, ASS_RETENU, ASS_RETENU_AUTRE, ASS_PFU, "
                  "ASS_PFU_ICC, ASS_EXO_CSG_CRDS, ASS_INFO_RSI) VALUES (1, 'MARTIN', '%s', FALSE, 40, 0, 0, TRUE, FALSE, FALSE, 0)",
                  Compte));
    Compta("INSERT INTO DIVIDENDE (DIV_CODE, DIV_DECISION, DIV_PAIEMENT, DIV_MONTANT, DIV_NBPART, DIV_PRVT_SOCIAUX) VALUES (1, " +
           decision + ", " + decision + ", 1000, 100, 17.2)");
    Compta("INSERT INTO LIGNE_DIVIDENDE (LD_CODE, DIV_CODE, ASS_CODE, USU_CODE, LD_NBPART, LD_MT_SAISI, LD_MT_ICC, LD_MT_ICC_SAISI, "
           "LD_MT_RSI, LD_MT_RSI_SAISI, LD_MT_ZERO, LD_ICC_ZERO, LD_RSI_ZERO, ASS_INFO_RSI) VALUES (1, 1, 1, 0, 40, 0, 0, 0, 0, 0, "
           "FALSE, FALSE, FALSE, 0)");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  }
};

TEST_P(GenerateurAR, SansDateDeDecisionRienNEstGenere) {
  ASSERT_TRUE(Ouvert());
  Parametres("NULL");
  AjouterAffectResultat("AR12", "", "", Currency::DepuisEntier(400));
  const std::unique_ptr<TORIGenRetour> r = TOGEAR(false).Generer();
  ASSERT_NE(r, nullptr);
  EXPECT_FALSE(r->Generee);
  ASSERT_TRUE(r->ListMsgGen);
  EXPECT_EQ(*r->ListMsgGen,
            (std::vector<std::string>{"La date de comptabilisation n'est pas renseignée : \"Date de décision\" !"}));
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF LIKE 'ORI_RAFR%'", "DB_D_COMPTA"),
            (std::vector<std::string>{"0"}));
}

TEST_P(GenerateurAR, FigureTypeGenereeEtRemplacee) {
  ASSERT_TRUE(Ouvert());
  FigureType("45510000");
  const std::vector<std::string> attendu = {"10610000|0|50|Affectation résultat 2024 (bénéfice)",
                                            "10680000|0|100|Affectation résultat 2024 (bénéfice)",
                                            "11000000|0|450|Affectation résultat 2024 (bénéfice)",
                                            "12000000|1000|0|Affectation résultat 2024 (bénéfice)",
                                            "44210000|0|120|Affectation résultat 2024 (bénéfice)",
                                            "45510000|0|280|Affectation résultat 2024 (bénéfice)"};
  for (int passe = 1; passe <= 2; ++passe) {
    SCOPED_TRACE(passe);
    const std::unique_ptr<TORIGenRetour> r = TOGEAR(false).Generer();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->Generee);
    EXPECT_EQ(Ecriture("ORI_RAFR2024"), attendu);
    EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = 'ORI_RAFR2024'", "DB_D_COMPTA"),
              (std::vector<std::string>{"1"}));
  }
}

// The partner without account: nothing generated, the result names him; the mass generation goes on.
TEST_P(GenerateurAR, AssocieSansCompteRienNEstGenere) {
  ASSERT_TRUE(Ouvert());
  FigureType("");
  const std::unique_ptr<TORIGenRetour> r = TOGEAR(false).Generer();
  ASSERT_NE(r, nullptr);
  EXPECT_FALSE(r->Generee);
  ASSERT_TRUE(r->ListMsgGen);
  EXPECT_EQ(*r->ListMsgGen,
            (std::vector<std::string>{"Le compte de l'associé \"MARTIN\" n'est pas renseigné : écriture non générée !"}));
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF LIKE 'ORI_RAFR%'", "DB_D_COMPTA"),
            (std::vector<std::string>{"0"}));
}

// A decision within the exercise reads AR2 from "RESULTAT"; a booklet without that grouping loads on with the
// warning and AR2's own value.
TEST_P(GenerateurAR, ResultatNonTrouve) {
  ASSERT_TRUE(Ouvert());
  const TDateTime decision = EncodeDate(2024, 6, 30);
  {
    TGenerationES g;
    std::string avertissement;
    ChargerAffectationAR(g, decision, avertissement);
    EXPECT_EQ(avertissement, "");
  }
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(), "DELETE FROM REGROUPEMENT WHERE REG_CODE = 'RESULTAT'");
  KELBdd::RafraichirTables({DataModuleBDDPlaq().TableRegroupementVR(), DataModuleBDDPlaq().TableRegroupementPERS()});
  TGenerationES g;
  std::string avertissement;
  const TResultatChargementAR r = ChargerAffectationAR(g, decision, avertissement);
  EXPECT_EQ(avertissement, "Regroupement \"RESULTAT\" non trouvé !");
  EXPECT_EQ(r.Montants.Calcule[3], r.Montants.Calcule[2]);
}

// The entered values under the groupings' statistics codes: dividends set back to 0 store 0 (not empty) and lose
// their "AR12" line; initialising the entered amounts clears the lines and every entered value.
TEST_P(GenerateurAR, MontantsSaisis) {
  ASSERT_TRUE(Ouvert());
  Regroupement("AR_DIVIDENDE_A_DISTRIB", "0");
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(), "UPDATE REGROUPEMENT SET REG_STAT = 'STAT_DIV' WHERE REG_CODE = 'AR_DIVIDENDE_A_DISTRIB'");
  KELBdd::RafraichirTables({DataModuleBDDPlaq().TableRegroupementVR(), DataModuleBDDPlaq().TableRegroupementPERS()});
  EnregistrerDividendesADistribuerAR(Currency::DepuisEntier(400));
  EXPECT_EQ(LireValeurExtraComptable("STAT_DIV", 0, 0), Currency::DepuisEntier(400));
  EnregistrerDividendesADistribuerAR(Currency());
  EXPECT_EQ(LireValeurRegroupement("AR_DIVIDENDE_A_DISTRIB"), Currency());
  EXPECT_EQ(TotalAffectResultat("AR12"), MontantNonRenseigne);

  EcrireValeurRegroupement("AR_RESERVE_LEGAL", Currency::DepuisEntier(50));
  AjouterAffectResultat("AR4", "10610000", "", Currency::DepuisEntier(50));
  Rev("INSERT INTO AFFECT_RESULTAT_DET (ARD_REF) VALUES ('AR4')");
  InitialiserMontantsSaisisAR();
  EXPECT_EQ(LireValeurRegroupement("AR_RESERVE_LEGAL"), MontantNonRenseigne);
  EXPECT_EQ(LireValeurRegroupement("AR_DIVIDENDE_A_DISTRIB"), MontantNonRenseigne);
  EXPECT_EQ(KELBdd::CompterNbEnregTable("DB_D_REVISION", "AFFECT_RESULTAT"), 0);
  EXPECT_EQ(KELBdd::CompterNbEnregTable("DB_D_REVISION", "AFFECT_RESULTAT_DET"), 0);
}

// The interim dividends come from the grouping's account detail with the entered "AR13" lines laid over it: the
// computed 100 on 4571 credited although nothing was entered; an entered line of 80 replaces it; an entered total
// of 90 beside a detail of 80 is marked, not counted.
TEST_P(GenerateurAR, AcomptesCalculesDansLEcriture) {
  ASSERT_TRUE(Ouvert());
  Parametres(KELValSQLJet::Instance().LaDate(EncodeDate(2025, 4, 30)));
  Regroupement("AR_DIVIDENDE_ACOMPTE", "F[4571...]");
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('45710000', 'Dividendes à payer', FALSE)");
  Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (1, 'OD', 2024, 6, '')");
  Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_PIECE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) VALUES "
         "(1, 1, 1, 15, '45710000', 'P1', 'Acompte', 100, 0)");
  Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_PIECE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) VALUES "
         "(2, 1, 2, 15, '12000000', 'P1', 'Acompte', 0, 100)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  TMajBalance().CreerBalance();
  const auto lignes = [] {
    std::vector<std::string> v;
    for (const std::string& l : Ecriture("ORI_RAFR2024")) v.push_back(l.substr(0, l.rfind('|')));
    return v;
  };
  ASSERT_TRUE(TOGEAR(false).Generer()->Generee);
  EXPECT_EQ(lignes(), (std::vector<std::string>{"11000000|0|900", "12000000|1000|0", "45710000|0|100"}));
  EcrireExtraComptableAR("AR_DIVIDENDE_ACOMPTE", 0, false, 0, Currency::DepuisEntier(80));
  AjouterAffectResultat("AR13", "45710000", "Dividendes à payer", Currency::DepuisEntier(80));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  ASSERT_TRUE(TOGEAR(false).Generer()->Generee);
  EXPECT_EQ(lignes(), (std::vector<std::string>{"11000000|0|920", "12000000|1000|0", "45710000|0|80"}));
  EcrireExtraComptableAR("AR_DIVIDENDE_ACOMPTE", 0, false, 0, Currency::DepuisEntier(90));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  TGenerationES g;
  std::string avertissement;
  const TResultatChargementAR r = ChargerAffectationAR(g, EncodeDate(2025, 4, 30), avertissement);
  EXPECT_TRUE(r.Rouge[13]);
  EXPECT_EQ(r.NbSomVerif, 0);
}

KEL_INSTANCIER_MAGASINS(GenerateurAR);

}  // namespace
}  // namespace kel
