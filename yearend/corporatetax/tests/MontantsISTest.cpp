// The amount rules where a blank amount is a value of its own, and the window in which the previous form year
// may be chosen.
#include <gtest/gtest.h>

#include "accounting/ValeursRevision.h"
#include "foundation/Conversions.h"
#include "yearend/corporatetax/DetailIS.h"
#include "yearend/corporatetax/MontantsIS.h"

namespace kel {
namespace {

// Checks that sums and differences tell a blank amount from a zero, then the dates on which the
// previous form year may be chosen and the label that depends on the form year.
const Currency B = MontantNonRenseigne;
Currency M(int64_t V) { return Currency::DepuisEntier(V); }

TEST(MontantsIS, SommeEtDifferenceAvecBlancs) {
  EXPECT_EQ(SommeMontants({}), B);
  EXPECT_EQ(SommeMontants({B, B}), B);
  // One real amount, even zero, is enough to make the result real; only blanks give a blank.
  EXPECT_EQ(SommeMontants({B, M(0)}), M(0));
  EXPECT_EQ(SommeMontants({M(3), B, M(-5)}), M(-2));
  EXPECT_EQ(DifferenceMontants({B, B, B}), B);
  // A blank first term counts as zero once another term is filled: 0 - 5 = -5.
  EXPECT_EQ(DifferenceMontants({B, M(5), B}), M(-5));
  EXPECT_EQ(DifferenceMontants({M(10), B, M(4), M(1)}), M(5));
  EXPECT_EQ(DifferenceMontants({M(10)}), M(10));
}

TEST(MontantsIS, MillesimePrecedentEtLibelles) {
  const int a = MillesimeCerfaISCompile;
  // Both bounds are included: 5 February and 23 March pass, 4 February and 24 March do not.
  for (const auto& [mois, jour, possible] : {std::tuple{2, 4, false}, {2, 5, true}, {3, 23, true}, {3, 24, false},
                                             {1, 31, false}, {2, 28, true}, {3, 1, true}})
    EXPECT_EQ(ChoixMillesimePossible(EncodeDate(a, mois, jour)), possible) << jour << "/" << mois;
  // Within the window by day and month, but the year must be the compiled one.
  EXPECT_FALSE(ChoixMillesimePossible(EncodeDate(a + 1, 2, 10)));
  EXPECT_FALSE(ChoixMillesimePossible(EncodeDate(a - 1, 3, 10)));
  EXPECT_EQ(MillesimesProposes(), (std::vector<std::string>{std::to_string(a - 1), std::to_string(a)}));

  // Kept to restore the shared form year after the two labels are checked.
  const std::string avant = MillesimeCerfaIS();
  MillesimeCerfaIS() = "2022";
  EXPECT_EQ(LibelleCreditImpotRecherche(), "Crédit impôt recherche 2069A1-2069A2");
  MillesimeCerfaIS() = "2023";
  EXPECT_EQ(LibelleCreditImpotRecherche(), "Crédit impôt recherche 2069A1-2069A2-2069A3");
  MillesimeCerfaIS() = avant;
}

}  // namespace
}  // namespace kel
