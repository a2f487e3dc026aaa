// The suspension rules by themselves: the months offered by periodicity, the overlap of whole spans, the start
// after the first payment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "yearend/loans/SuspensionsEmprunt.h"
#include "yearend/loans/tests/OutilsTestEmprunt.h"

namespace kel {
namespace {

using test_emprunt::D;

TEST(SuspensionsEmprunt, MoisProposesSelonLaPeriodicite) {
  EXPECT_EQ(MoisProposesSuspension(tpTrimestrielle, D(15, 11, 2024)),
            (std::vector<std::string>{"02", "05", "08", "11"}));
  EXPECT_EQ(MoisProposesSuspension(tpSemestrielle, D(1, 9, 2024)), (std::vector<std::string>{"03", "09"}));
  EXPECT_EQ(MoisProposesSuspension(tpAnnuelle, D(1, 4, 2024)), (std::vector<std::string>{"04"}));
  const std::vector<std::string> mensuel = MoisProposesSuspension(tpMensuelle, D(31, 7, 2024));
  ASSERT_EQ(mensuel.size(), 12u);
  EXPECT_EQ(mensuel.front(), "01");
  EXPECT_EQ(mensuel.back(), "12");
}

TEST(SuspensionsEmprunt, ChevauchementSurToutesLesPeriodes) {
  const TSuspension mars{1, 2024, 3, 3};
  struct TCas {
    TSuspension Autre;
    int32_t MoisParPeriode;
    bool Chevauche;
  };
  for (const TCas& c : std::vector<TCas>{
           {{2, 2024, 5, 1}, 1, true},    // starts in the last suspended month
           {{2, 2024, 6, 2}, 1, false},   // starts the month after
           {{2, 2024, 1, 2}, 1, false},   // ends the month before
           {{2, 2024, 2, 2}, 1, true},    // ends in the first suspended month
           {{2, 2024, 4, 1}, 1, true},    // inside
           {{2, 2024, 1, 12}, 1, true},   // encloses it whole
           // Quarterly: three quarters from March run to November.
           {{2, 2023, 12, 1}, 3, false},  // a quarter from December ends in February
           {{2, 2024, 11, 1}, 3, true},
           {{2, 2024, 12, 1}, 3, false},
           {{1, 2024, 4, 1}, 1, true},    // the same code is itself: the caller filters it
       }) {
    EXPECT_EQ(SuspensionsSeChevauchent(mars, c.Autre, c.MoisParPeriode), c.Chevauche)
        << c.Autre.Annee << "/" << c.Autre.Mois << " x" << c.Autre.Nb_Echeances << " p" << c.MoisParPeriode;
    EXPECT_EQ(SuspensionsSeChevauchent(c.Autre, mars, c.MoisParPeriode), c.Chevauche);
  }
  // Against the loan's others: its own row is not another.
  const std::vector<TSuspension> autres{{1, 2024, 3, 3}, {7, 2024, 8, 1}};
  EXPECT_EQ(SuspensionChevauchee(mars, autres, 1), nullptr);
  const TSuspension* s = SuspensionChevauchee(TSuspension{9, 2024, 6, 4}, autres, 1);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Code, 7);
}

TEST(SuspensionsEmprunt, ApresLeMoisDuPremierVersement) {
  const std::vector<TSuspension> s{{1, 2024, 4, 1}, {2, 2025, 1, 1}};
  EXPECT_TRUE(SuspensionsApresPremierVersement(s, D(31, 3, 2024)));
  EXPECT_FALSE(SuspensionsApresPremierVersement(s, D(1, 4, 2024)));
  EXPECT_FALSE(SuspensionsApresPremierVersement(s, D(15, 6, 2024)));
  EXPECT_TRUE(SuspensionsApresPremierVersement(s, 0));
}

}  // namespace
}  // namespace kel
