/*
 * Checks, with plain values and no shared state, the texts and choices offered for printing asset
 * lists: the breaks for each edition, the list's title, the sub-totals a break allows, the origin
 * codes and the document's title. Most expectations sit in tables whose rows are run through one
 * function, with the row's inputs printed on failure.
 */
#include "assets/editions/ChoixRuptureImmo.h"

#include <gtest/gtest.h>

namespace kel {
namespace {

TEST(ChoixRuptureImmo, RupturesEtTitres) {
  EXPECT_EQ(ChoixRuptureImmo(TTypeEdition::teAcquisitions).size(), 6u);
  EXPECT_EQ(ChoixRuptureImmo(TTypeEdition::teImmobilisations)[5], "Par date d'entrée");
  const auto virements = ChoixRuptureImmo(TTypeEdition::TeVirementsPaP);
  // Stops the test on a wrong size, so that the index below cannot read past the end.
  ASSERT_EQ(virements.size(), 4u);
  EXPECT_EQ(virements[2], "Par code de regroupement");  // the transfers have no structure break

  // An index past the edition's breaks takes the account title, as index 0 does: 9 for the assets,
  // and 5 for the transfers, which have four breaks.
  const struct { TTypeEdition Type; int Rupture; const char* Titre; } Cas[] = {
      {TTypeEdition::teAcquisitions, 0, "Liste des acquisitions (par n° de plan comptable immo)"},
      {TTypeEdition::teImmobilisations, 2, "Liste des immobilisations (par structure)"},
      {TTypeEdition::teImmobilisations, 5, "Liste des immobilisations (par date d'entrée)"},
      {TTypeEdition::teImmobilisations, 9, "Liste des immobilisations (par n° de plan comptable immo)"},
      // The same index is another break for the transfers.
      {TTypeEdition::TeVirementsPaP, 2, "Virements de postes à postes (par code de regroupement)"},
      {TTypeEdition::TeVirementsPaP, 3, "Virements de postes à postes (par code de section)"},
      {TTypeEdition::TeVirementsPaP, 5, "Virements de postes à postes (par n° de plan comptable immo)"},
  };
  for (const auto& c : Cas) EXPECT_EQ(TitreListeImmos(c.Type, c.Rupture), c.Titre) << c.Rupture;
}

TEST(ChoixRuptureImmo, SousTotauxSelonLaRupture) {
  const struct {
    int Rupture, Choix;
    // Indexed by the sub-total choice itself: break 3 clears entry 2, so choice 2 comes back as 0
    // while choice 1 is kept.
    std::array<bool, 4> Actifs;
    // When false, the choice returns to 0 even though its own entry in Actifs stays true, as for
    // break 1 with choice 2.
    bool Groupe;
    int Garde;
  } Cas[] = {
      {0, 3, {true, true, true, false}, true, 0},  // no sub-total on the break's own account
      {0, 1, {true, true, true, false}, true, 1},
      {1, 2, {true, true, true, true}, false, 0},  // number, structure and date: none at all
      {2, 1, {true, true, true, true}, false, 0},
      {5, 3, {true, true, true, true}, false, 0},
      {3, 2, {true, true, false, true}, true, 0},  // grouping
      {3, 1, {true, true, false, true}, true, 1},
      {4, 1, {true, false, true, true}, true, 0},  // section
      {4, 3, {true, false, true, true}, true, 3},
  };
  for (const auto& c : Cas) {
    const TSousTotauxRupture r = SousTotauxRuptureImmo(c.Rupture, c.Choix);
    EXPECT_EQ(r.Actifs, c.Actifs) << c.Rupture << "/" << c.Choix;
    EXPECT_EQ(r.GroupeActif, c.Groupe) << c.Rupture;
    EXPECT_EQ(r.Choix, c.Garde) << c.Rupture << "/" << c.Choix;
  }
}

TEST(ChoixRuptureImmo, OrigineEtTitreDuDocument) {
  // "Toutes" leaves origin 9 out; the items do not follow the codes' order.
  const int Codes[] = {-1, 1, 2, 3, 8, 7, 4, 5, 6};
  // The item's position is not its code: position 4 gives 8 and position 6 gives 4.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(CodeOrigineImmo(i), Codes[i]) << i;

  EXPECT_EQ(TexteDocumentListeImmos(TTypeEdition::teAcquisitions, 1), "Liste immobilisation par numéro immo. ");
  EXPECT_EQ(TexteDocumentListeImmos(TTypeEdition::TeVirementsPaP, 1), "");
  // The title is cut at the first parenthesis, keeping the space before it; without one it is
  // returned unchanged.
  EXPECT_EQ(TitreImpressionListeImmos("Liste immobilisation par code section "), "Liste immobilisation par code section ");
  EXPECT_EQ(TitreImpressionListeImmos("Liste (a) (b)"), "Liste ");
  EXPECT_EQ(TitreImpressionListeImmos(""), "");
}

}  // namespace
}  // namespace kel
