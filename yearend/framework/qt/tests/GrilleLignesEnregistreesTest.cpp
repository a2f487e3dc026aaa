// A grid row saved when the cursor leaves it: a refused row keeps the cursor, in the given column or the current one.
#include "yearend/framework/qt/GrilleLignesEnregistrees.h"

#include <gtest/gtest.h>

#include <vector>

namespace kel {
namespace {

TEST(GrilleLignesEnregistrees, LigneQuitteeEnregistreeOuCurseurRendu) {
  for (const int colonne : {-1, 2}) {
    QTableWidget grille(3, 3);
    bool chargement = false, accepte = true;
    std::vector<int> enregistrees;
    EnregistrerLigneQuittee(&grille, &chargement, [&](int Ligne) {
      enregistrees.push_back(Ligne);
      return accepte;
    }, colonne);
    grille.setCurrentCell(0, 1);
    grille.setCurrentCell(1, 1);
    EXPECT_EQ(enregistrees, std::vector<int>{0});
    grille.setCurrentCell(1, 0);  // the same row: nothing saved
    EXPECT_EQ(enregistrees, std::vector<int>{0});
    accepte = false;
    grille.setCurrentCell(2, 1);
    EXPECT_EQ(enregistrees, (std::vector<int>{0, 1}));
    EXPECT_EQ(grille.currentRow(), 1);
    EXPECT_EQ(grille.currentColumn(), colonne >= 0 ? colonne : 1);
    EXPECT_FALSE(chargement);
    chargement = true;  // while loading, no save
    grille.setCurrentCell(0, 0);
    EXPECT_EQ(enregistrees.size(), 2u);
  }
}

}  // namespace
}  // namespace kel
