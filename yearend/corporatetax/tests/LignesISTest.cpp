// The statement lines of IMPOT_SOCIETE on each store: what a line keeps of its sub-box and rate by box, a zero
// line kept; the amount of a box: blank without line, the "XA" rate shares, "XB" made of "WX" and "WY".
#include <gtest/gtest.h>

#include "accounting/ValeursRevision.h"
#include "yearend/corporatetax/LignesIS.h"
#include "yearend/corporatetax/tests/DossierISTest.h"

namespace kel {
namespace {

using LignesIS = TDossierISTest;

TEST_P(LignesIS, CodeEtTauxSelonLaCase) {
  ASSERT_TRUE(Ouvert());
  AjouterLigneImpotSociete("WE", "2058-A", "", 5, "SU", Currency::DepuisEntier(10), "Sans code");
  AjouterLigneImpotSociete("XA", "2058-A", "", 5, "SU", Currency::DepuisEntier(20), "Au taux de 5");
  AjouterLigneImpotSociete("WQ", "2058-A", "6811", 5, "SU", Currency(), "Zéro gardé");
  AjouterLigneImpotSociete("XG", "2033-B", "", 1, "ZI", Currency::DepuisDouble(-1.5), "Déduction");
  EXPECT_EQ(Lignes("SELECT IS_REF, IS_ETAT, IS_CPT, IS_LIB, IS_MT_SAIS, IS_CODE_EC, IS_TX_XA FROM IMPOT_SOCIETE ORDER BY "
                   "IS_REF",
                   "DB_D_REVISION"),
            (V{"WE|2058-A||Sans code|10||", "WQ|2058-A|6811|Zéro gardé|0|SU|", "XA|2058-A||Au taux de 5|20||5",
               "XG|2033-B||Déduction|-1,5|ZI|"}));
}

TEST_P(LignesIS, MontantDUneCase) {
  ASSERT_TRUE(Ouvert());
  EXPECT_EQ(TotalLigneImpotSociete("XA", "2058-A"), MontantNonRenseigne);
  LigneIS("XA", "", "A 1 %", "1000", "", "1");
  LigneIS("XA", "", "A 5 %", "2000", "", "5");
  LigneIS("XA", "", "A 0 %", "500", "", "0");
  LigneIS("XA", "", "Sans taux", "0");
  LigneIS("XA", "", "Autre état", "7", "", "5", "2033-B");
  EXPECT_EQ(TotalLigneImpotSociete("XA", "2058-A"), Currency::DepuisEntier(3390));
  // Only "XA" takes the shares off; a zero line is a line: the box is no longer blank.
  LigneIS("WB", "", "Taux ignoré", "1000", "", "5");
  LigneIS("WT", "", "Zéro", "0");
  EXPECT_EQ(TotalLigneImpotSociete("WB", "2058-A"), Currency::DepuisEntier(1000));
  EXPECT_EQ(TotalLigneImpotSociete("WT", "2058-A"), Currency());
  // "XB": the lines of "WX" and "WY", never its own.
  LigneIS("XB", "", "Propre", "1");
  EXPECT_EQ(TotalLigneImpotSociete("XB", "2058-A"), MontantNonRenseigne);
  LigneIS("WX", "", "WX", "100");
  LigneIS("WY", "", "WY", "25.5");
  EXPECT_EQ(TotalLigneImpotSociete("XB", "2058-A"), Currency::DepuisDouble(125.5));
}

KEL_INSTANCIER_MAGASINS(LignesIS);

}  // namespace
}  // namespace kel
