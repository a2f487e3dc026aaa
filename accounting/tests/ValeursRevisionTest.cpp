// The revision features' stored values on a real dossier and firm, on the stores of each program (the Jet
// files and SQLite, or the run's MariaDB server): the firm fallback of texts, the firm rows told apart by a
// Boolean column (the cases whose SQL is that of the files are in ValeursRevisionFichiersTest.cpp).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "accounting/ValeursRevision.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ContexteDossier.h"
#include "accounting/tests/ValeursRevisionTest.h"
#include "foundation/Format.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

using namespace kel;

namespace {

TEST_P(ValeursRevision, TexteDuDossierSinonDuCabinet) {
  Cabinet("INSERT INTO VMP_PARAM (VP_PRODUIT) VALUES ('X')");
  EXPECT_EQ(LireValeurDossierTexte("VMP_PARAM", "VP_PRODUIT"), "X");
  // Equal to the firm's: the dossier stays without a row.
  EcrireValeurDossierTexte("VMP_PARAM", "VP_PRODUIT", " X ");
  EXPECT_TRUE(LignesDossier("SELECT VP_PRODUIT FROM VMP_PARAM").empty());
  EcrireValeurDossierTexte("VMP_PARAM", "VP_PRODUIT", "Y \"l'autre\"");
  EXPECT_EQ(LignesDossier("SELECT VP_PRODUIT FROM VMP_PARAM"), std::vector<std::string>{"Y \"l'autre\""});
  EXPECT_EQ(LireValeurDossierTexte("VMP_PARAM", "VP_PRODUIT"), "Y \"l'autre\"");
  // Back to the firm's value: the marker, and a later firm change reaches the dossier.
  EcrireValeurDossierTexte("VMP_PARAM", "VP_PRODUIT", "X");
  EXPECT_EQ(LignesDossier("SELECT VP_PRODUIT FROM VMP_PARAM"), std::vector<std::string>{""});
  Cabinet("UPDATE VMP_PARAM SET VP_PRODUIT = 'Z'");
  EXPECT_EQ(LireValeurDossierTexte("VMP_PARAM", "VP_PRODUIT"), "Z");
}

// A list of roots typed one a line comes back from its text box with LF alone; the firm's may hold CR LF. The
// same list in another line-end form is the firm's value: the dossier keeps following the firm.
TEST_P(ValeursRevision, TexteEgalAuCabinetAuxFinsDeLigneProches) {
  Cabinet("INSERT INTO VMP_PARAM (VP_PRODUIT) VALUES (" + KELValSQLJet::Instance().Texte("7671\r\n7672") + ")");
  EcrireValeurDossierTexte("VMP_PARAM", "VP_PRODUIT", "7671\n7672\n");
  EXPECT_TRUE(LignesDossier("SELECT VP_PRODUIT FROM VMP_PARAM").empty());
  EcrireValeurDossierTexte("VMP_PARAM", "VP_PRODUIT", "7671\n7673");
  EXPECT_EQ(LignesDossier("SELECT VP_PRODUIT FROM VMP_PARAM"), std::vector<std::string>{"7671\r\n7673"});
  EcrireValeurDossierTexte("VMP_PARAM", "VP_PRODUIT", "7671\r7672");
  EXPECT_EQ(LignesDossier("SELECT VP_PRODUIT FROM VMP_PARAM"), std::vector<std::string>{""});
  Cabinet("UPDATE VMP_PARAM SET VP_PRODUIT = '7678'");
  EXPECT_EQ(LireValeurDossierTexte("VMP_PARAM", "VP_PRODUIT"), "7678");
}

// The flag that is text in the dossier and a Boolean in the firm, read as a number in both; a number kept
// as text reads as its value.
TEST_P(ValeursRevision, NombresLusParLeurValeurQuelQueSoitLeType) {
  Cabinet("INSERT INTO VMP_PARAM (VP_PRODUIT, VP_UTIL_NPC) VALUES ('7673', TRUE)");
  EXPECT_EQ(LireValeurCabinetEntier("VMP_PARAM", "VP_UTIL_NPC"), 1);
  EXPECT_EQ(LireValeurCabinetMontant("VMP_PARAM", "VP_UTIL_NPC"), Currency::DepuisEntier(1));
  Dossier("INSERT INTO VMP_PARAM (VP_UTIL_NPC, VP_PRODUIT) VALUES ('True', '12.5')");
  EXPECT_EQ(LireValeurDossierEntier("VMP_PARAM", "VP_UTIL_NPC"), 1);
  EXPECT_EQ(LireValeurDossierMontant("VMP_PARAM", "VP_PRODUIT"), Currency::DepuisBrut(125000));
  EXPECT_EQ(LireValeurDossierEntier("VMP_PARAM", "VP_PRODUIT"), 12);
  Dossier("UPDATE VMP_PARAM SET VP_UTIL_NPC = 'False', VP_PRODUIT = '7'");
  EXPECT_EQ(LireValeurDossierEntier("VMP_PARAM", "VP_UTIL_NPC"), 0);
  EXPECT_EQ(LireValeurDossierEntier("VMP_PARAM", "VP_PRODUIT"), 7);
  // An empty text is not set: the firm's value, for a number as for a text.
  Dossier("UPDATE VMP_PARAM SET VP_UTIL_NPC = '', VP_PRODUIT = ' '");
  EXPECT_EQ(LireValeurDossierEntier("VMP_PARAM", "VP_UTIL_NPC"), 1);
  EXPECT_EQ(LireValeurDossierMontant("VMP_PARAM", "VP_PRODUIT"), Currency::DepuisEntier(7673));
  std::unique_ptr<TKELQuery> dossier = KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM VMP_PARAM");
  EXPECT_EQ(LireValeurDossierEntier("VMP_PARAM", "VP_PRODUIT", dossier.get()), 7673);
}

TEST_P(ValeursRevision, LignesDuCabinetChoisiesParUnBooleen) {
  Cabinet("INSERT INTO TVVI_PARAM (TVVI_PARAM_APAYER, TVVI_UTIL_NPC) VALUES ('4286', FALSE)");
  Cabinet("INSERT INTO TVVI_PARAM (TVVI_PARAM_APAYER, TVVI_UTIL_NPC) VALUES ('4482', TRUE)");
  const TFiltreCabinet npc{"TVVI_UTIL_NPC", true, true};
  const TFiltreCabinet ancien{"TVVI_UTIL_NPC", false, true};
  EXPECT_EQ(LireValeurDossierTexte("TVVI_PARAM", "TVVI_PARAM_APAYER", nullptr, npc), "4482");
  EXPECT_EQ(LireValeurDossierTexte("TVVI_PARAM", "TVVI_PARAM_APAYER", nullptr, ancien), "4286");
  EXPECT_EQ(LireValeurCabinetTexte("TVVI_PARAM", "TVVI_PARAM_APAYER"), "4286");  // the first row

  // A firm dataset held by the caller: filtered for the reading only.
  std::unique_ptr<TKELQuery> cabinet = KELBdd::CreerRequete("DB_C_REVISION", "SELECT * FROM TVVI_PARAM");
  EXPECT_EQ(LireValeurCabinetTexte("TVVI_PARAM", "TVVI_PARAM_APAYER", cabinet.get(), npc), "4482");
  EXPECT_FALSE(cabinet->Filtered());
  EXPECT_EQ(cabinet->Filter(), "");
  EXPECT_EQ(cabinet->RecordCount(), 2);
  // A filter the dataset cannot apply still leaves it unfiltered.
  EXPECT_ANY_THROW(LireValeurCabinetTexte("TVVI_PARAM", "TVVI_PARAM_APAYER", cabinet.get(), {"INCONNU", true, true}));
  EXPECT_FALSE(cabinet->Filtered());
  EXPECT_EQ(cabinet->Filter(), "");

}

KEL_INSTANCIER_MAGASINS(ValeursRevision);

}  // namespace
