// The drawdown and early-repayment rules by themselves: the rows posted or cancelled, the checks on leaving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "yearend/loans/EvenementsEmprunt.h"
#include "yearend/loans/tests/OutilsTestEmprunt.h"

namespace kel {
namespace {

using test_emprunt::C;
using test_emprunt::D;

// Feeds small in-memory lists of events to two free functions and compares what they return, so no
// dossier or database is needed. ControlerLigneEvenement judges one entered row against the rows
// already held, while ControlerFermetureEvenements judges the whole list on leaving and returns an
// empty string when nothing is wrong.
TEST(EvenementsEmprunt, LignesRetenuesOuAnnulees) {
  const std::vector<TLigneEvenement> lignes{{1, D(1, 3, 2024), C(500)}, {2, D(1, 6, 2024), C(700)}};
  struct TCas {
    TLigneEvenement Ligne;
    TControleLigneEvenement Attendu;
  };
  for (const TCas& c : std::vector<TCas>{
           {{0, D(1, 9, 2024), C(100)}, tceValide},
           {{0, D(1, 9, 2024), Currency()}, tceAnnulee},  // an amount of 0 leaves no row
           {{0, 0, C(100)}, tceAnnulee},
           {{0, D(1, 6, 2024), C(100)}, tceDateExistante},
           {{2, D(1, 6, 2024), C(900)}, tceValide},  // the row itself changed
           {{2, D(1, 3, 2024), C(900)}, tceDateExistante},
       })
    EXPECT_EQ(ControlerLigneEvenement(c.Ligne, lignes), c.Attendu) << c.Ligne.Code << " " << c.Ligne.Date;
}

TEST(EvenementsEmprunt, SommeEtDatesALaFermeture) {
  // The amounts go below the cent to test the exact sum: 500.005 + 499.99 = 999.995, which fits
  // under 1000 but exceeds 999.99.
  const std::vector<TLigneEvenement> lignes{{1, D(1, 3, 2024), C(500.005)}, {2, D(1, 6, 2024), C(499.99)}};
  EXPECT_EQ(ControlerFermetureEvenements(taDeblocage, lignes, C(1000), D(1, 1, 2024)), "");
  EXPECT_EQ(ControlerFermetureEvenements(taDeblocage, lignes, C(999.99), D(1, 1, 2024)),
            "La somme des déblocages multiples ne doit pas être supérieure au montant nominal.");
  // Row 1, of 1/3, precedes the drawdown of 1/4. A drawdown date of 0 turns this check off, and an
  // empty list passes even with a nominal of 0.
  EXPECT_EQ(ControlerFermetureEvenements(taRemboursement, lignes, C(1000), D(1, 4, 2024)),
            "Les dates des remboursements anticipés ne doivent pas être antérieures à la date de déblocage initial.");
  EXPECT_EQ(ControlerFermetureEvenements(taRemboursement, lignes, C(1000), 0), "");
  EXPECT_EQ(ControlerFermetureEvenements(taRemboursement, {}, Currency(), D(1, 4, 2024)), "");
}

}  // namespace
}  // namespace kel
