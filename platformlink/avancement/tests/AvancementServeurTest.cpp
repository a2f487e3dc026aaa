// The progress feed on a dossier held by the MariaDB server of the test run (label "mysql"): the whole run
// with the server's statements, the validated entries counted with the server's join.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platformlink/avancement/U_AvancementCompta.h"
#include "platformlink/avancement/tests/AvancementTest.h"

using namespace kel;
using namespace kel::test;

namespace {

class AvancementServeur : public TAvancementDossierTest {};

TEST_P(AvancementServeur, ExecutionCompleteEtEcrituresValidees) {
  Ecriture(1, "AC", 2024, 12, 0, {31}, "", true);
  Ecriture(2, "AC", 2025, 1, 0, {1}, "", true);
  Ecriture(3, "AC", 2024, 5, 0, {1, 2}, "", false);
  MettreAJourTableauAvancement();
  EXPECT_EQ(Table->ValeursDe("NB_ECR_VALID"), (std::vector<std::string>{"NB_ECR_VALID|189912||1.00|-|-"}));
  EXPECT_EQ(Table->ValeursDe("NBECR"), (std::vector<std::string>{"NBECR|202405|AC|2.00|-|-", "NBECR|202412|AC|1.00|-|-",
                                                                 "NBECR|202501|AC|1.00|-|-"}));
  EXPECT_EQ(Table->Appels.back(), "Deconnect");
  EXPECT_TRUE(Messages.empty()) << Messages.front();
}

KEL_INSTANCIER_MAGASINS(AvancementServeur);

}  // namespace
