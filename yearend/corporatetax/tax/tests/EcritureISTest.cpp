// The corporate-tax entry "ORI_RGIS" on a dossier: its lines and whole euros, the exempted contribution, the
// exceptional contribution of IS_BDX, the replacement at a second run, and each refusal by window and unattended.
#include <gtest/gtest.h>

#include "yearend/corporatetax/tax/CalculIS.h"
#include "yearend/corporatetax/tax/EcritureIS.h"
#include "yearend/corporatetax/tax/tests/DossierCalculISTest.h"

namespace kel {
namespace {

using EcritureIS = TDossierCalculISTest;

const char* const kLignes =
    "SELECT CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB FROM LIGNE_ECRITURE INNER JOIN ECRITURE ON ECRITURE.ECR_CODE = "
    "LIGNE_ECRITURE.ECR_CODE WHERE ECR_REF = \"ORI_RGIS\" ORDER BY LE_CODE";

TEST_P(EcritureIS, LignesEtRemplacement) {
  ASSERT_TRUE(Ouvert());
  Rev("INSERT INTO CALCUL_IMPOT (CPT_IS) VALUES ('6951')");  // the dossier's own account beats the firm's
  EXPECT_FALSE(ExisteEcritureIS());
  for (int passe = 0; passe < 2; ++passe) {
    std::unique_ptr<TORIGenRetour> r = GenererEcritureISAuto(E(25000), M(40.73), false, false);
    EXPECT_TRUE(r->Generee) << passe;
  }
  EXPECT_TRUE(ExisteEcritureIS());
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = \"ORI_RGIS\""), V{"1"});
  EXPECT_EQ(Lignes(kLignes), (V{"69510000|25000|0|Impôt société", "44400000|0|25000|Impôt société",
                                "69600000|41|0|Contribution sociale de IS", "44400000|0|41|Contribution sociale de IS"}));
}

TEST_P(EcritureIS, ContributionsExoneeEtExceptionnelle) {
  ASSERT_TRUE(Ouvert());
  // CGE_BASE 0: the maritime transport contribution, 10 % of 100 000.
  Cle("CGE_BASE", "0");
  Cle("CGE_TAUX", "5");
  Cle("CTM_BASE", "100000");
  Cle("CTM_TAUX", "10");
  EXPECT_EQ(ContributionExceptionnelleIS(), E(10000));
  std::unique_ptr<TORIGenRetour> r = GenererEcritureISAuto(E(1000), E(33), true, false);
  EXPECT_TRUE(r->Generee);
  EXPECT_EQ(Lignes(kLignes), (V{"69500000|1000|0|Impôt société", "44400000|0|1000|Impôt société",
                                "69900000|10000|0|Contribution exceptionnelle", "44400000|0|10000|Contribution exceptionnelle"}));
  // The large-company contribution first when it has a base; a base without rate gives nothing.
  Rev("UPDATE IS_BDX SET IB_VALEUR = 2000.6 WHERE IB_CODE = 'CGE_BASE'");
  EXPECT_EQ(ContributionExceptionnelleIS(), E(100));  // 5 % of 2 001
  Rev("DELETE FROM IS_BDX WHERE IB_CODE = 'CGE_TAUX'");
  EXPECT_EQ(ContributionExceptionnelleIS(), Currency());
}

TEST_P(EcritureIS, Refus) {
  ASSERT_TRUE(Ouvert());
  Cle("CTM_BASE", "50000");
  Cle("CTM_TAUX", "10");
  // Nothing but an exceptional contribution: no entry at all.
  TGenererEcritureAssistant gen;
  std::string refus;
  EXPECT_FALSE(PreparerEcritureIS(gen, Currency(), M(0.4), false, refus));
  EXPECT_EQ(refus, "Aucune écriture à générer !");
  std::unique_ptr<TORIGenRetour> r = GenererEcritureISAuto(Currency(), MontantNonRenseigne, false, false);
  EXPECT_FALSE(r->Generee);
  EXPECT_EQ(*r->ListMsgGen, V{"Il n'y a pas d'écriture à générer !"});
  Parametres(EncodeDate(2024, 12, 31), "");
  EXPECT_EQ(RefusEcritureIS(E(10), E(10), PasEcritureIS),
            "Le journal de révision n'est pas renseigné : \"Fichier\", \"Dossier\", \"Paramètre\" !");
  Parametres(0, "OD");
  r = GenererEcritureISAuto(E(10), E(10), false, false);
  EXPECT_EQ(*r->ListMsgGen, V{"La date de révision n'est pas renseignée : \"Fichier\", \"Dossier\", \"Paramètre\" !"});
  EXPECT_FALSE(ExisteEcritureIS());
}

KEL_INSTANCIER_MAGASINS(EcritureIS);

}  // namespace
}  // namespace kel
