#include <gtest/gtest.h>

#include <QWidget>

#include "reports/ui/U_ORIGenerationEcr.h"

namespace kel {
namespace {

struct FicheGenerateur : QWidget {};

TEST(ORIGenerationEcr, SesFichesSeulement) {
  // The program-wide registry keeps the variable's address: it must outlive the test.
  static FicheGenerateur* globale = nullptr;
  CreerFiches().CreerFiche(globale);
  const int avant = CreerFiches().NombreFiches();
  FicheGenerateur* propre = nullptr;
  {
    TORIGenerationEcr g(true);
    EXPECT_TRUE(g.SaisieAnaAuto());
    g.CreerFichesCtrlInv->CreerFiche(propre);
    ASSERT_NE(propre, nullptr);
  }
  // The generator's form went with it (its variable emptied); the program-wide one is still there.
  EXPECT_EQ(propre, nullptr);
  ASSERT_NE(globale, nullptr);
  EXPECT_EQ(CreerFiches().NombreFiches(), avant);
  EXPECT_FALSE(TORIGenerationEcr(false).SaisieAnaAuto());
  delete globale;
  globale = nullptr;
}

}  // namespace
}  // namespace kel
