// The third party recorded from a SIREN in a published dossier (Jet files, web copy "d_d1" on the test run's
// MariaDB server): a dossier third party reaches the copy with the statement the dossier took, added then
// updated, its name with a quote and a final backslash kept as typed; one of the commons, or a dossier in
// publication mode, leaves the copy alone.
#include <gtest/gtest.h>

#include "dossier/CopieWebDossier.h"
#include "dossier/admin/AjoutTiers.h"
#include "dossier/web/tests/CopieWebOuverteTest.h"

namespace kel {
namespace {

using AjoutTiersWeb = TCopieWebOuverteTest;

TEST_F(AjoutTiersWeb, TiersDuDossierRecopieSurLaCopieWeb) {
  Parametre("PAR_MODE_PUBLICATION_IVOLTE", "0");
  ASSERT_TRUE(DossierWebConnecte(false));
  TInfosTiers t;
  t.NomCompte = "FDUPONT";
  t.LibelleCompte = "Dupont";
  t.RaisonSociale = "L'atelier \\";
  t.Siren = "732829320";
  t.Nic = "00012";
  TRegleAjoutTiers::Enregistrer(t, false);
  EXPECT_EQ(LireWeb("SELECT CPT_CODE, TIER_RS, TIER_SIREN, TIER_NIC FROM TIERS"),
            std::vector<std::string>{"FDUPONT|L'atelier \\|732829320|00012"});
  t.RaisonSociale = "Dupont fils";
  t.Nic = "99999";
  TRegleAjoutTiers::Enregistrer(t, false);  // the update: same row, NIC kept
  EXPECT_EQ(LireWeb("SELECT CPT_CODE, TIER_RS, TIER_NIC FROM TIERS"), std::vector<std::string>{"FDUPONT|Dupont fils|00012"});

  t.NomCompte = "FCOMMUN";
  TRegleAjoutTiers::Enregistrer(t, true);
  Parametre("PAR_MODE_PUBLICATION_IVOLTE", "1");
  t.NomCompte = "FPUBLIE";
  TRegleAjoutTiers::Enregistrer(t, false);
  EXPECT_EQ(LireWeb("SELECT CPT_CODE FROM TIERS ORDER BY CPT_CODE"), std::vector<std::string>{"FDUPONT"});
  EXPECT_EQ(Lignes("SELECT CPT_CODE FROM TIERS WHERE CPT_CODE = 'FPUBLIE'"), std::vector<std::string>{"FPUBLIE"});
}

}  // namespace
}  // namespace kel
