// The web payroll status without the client component: never activable nor active, so a backup's payroll may
// always be restored; the firm-wide question without the component check reads the commons' flags.
#include <gtest/gtest.h>

#include "dossier/tests/DossierOuvertTest.h"
#include "integration/sauvegarde/U_ISoldaCommun.h"

using namespace kel;

namespace {

class StatutPaieWeb : public TDossierOuvertTest {};

TEST_F(StatutPaieWeb, SansComposantClient) {
  Sql("UPDATE DOSSIER SET DOS_PUBLI_WEB_PAIE = TRUE, ADR_CODE = \"A1\" WHERE DOS_CODE = \"D1\"", "DB_C_COMMUN");
  EXPECT_EQ(ISoldaCommun::GetNom(), "iSolda");
  EXPECT_FALSE(ISoldaCommun::EstActivable("1", "D1"));
  EXPECT_FALSE(ISoldaCommun::EstActif("1", "D1"));
  EXPECT_TRUE(ISoldaCommun::PeutRestaurerSauvegarde("1", "D1"));
  EXPECT_FALSE(ISoldaCommun::PossedeDossierAvecISoldaActif("1", true));
  EXPECT_TRUE(ISoldaCommun::PossedeDossierAvecISoldaActif("", false));
  Sql("UPDATE DOSSIER SET DOS_PUBLI_WEB_PAIE = FALSE WHERE DOS_CODE = \"D1\"", "DB_C_COMMUN");
  EXPECT_FALSE(ISoldaCommun::PossedeDossierAvecISoldaActif("1", false));
}

}  // namespace
