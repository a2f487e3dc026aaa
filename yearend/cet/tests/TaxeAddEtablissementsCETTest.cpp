// The additional-tax rows' check and the year a new row proposes; the establishments' display code and their
// deletion, which takes the establishment's own analysis lines and declaration keys and leaves those of the
// codes that begin alike ("A1" against "A12", "A10" and its page 12, "A" against "A123"); "#DOS" is never
// deleted.
#include <gtest/gtest.h>

#include "dossier/context/ContexteDossier.h"
#include "yearend/cet/EtablissementsCET.h"
#include "yearend/cet/TaxeAddCET.h"
#include "yearend/cet/tests/OutilsTestCET.h"

namespace kel {
namespace {

using namespace test_cet;

// Runs the additional-tax and establishment services against a real dossier set up by the
// TDossierCET fixture, and checks the declaration-key rule on plain strings. The database tests
// first assert Ouvert(), fill the tables with SQL through Cab and Rev, call the service, then
// compare its answer or the rows left, read back with LignesRev. In the deletion test the
// successive deletions work on the same rows, so each expectation depends on what the earlier ones
// removed.
class TaxeAddCET : public TDossierCET {};

TEST_P(TaxeAddCET, ControleDeLAnneeEtAnneeProposee) {
  ASSERT_TRUE(Ouvert());
  // With no row yet the proposal is 0, so this has to run before the inserts.
  EXPECT_EQ(AnneeProposeeTaxeAdd(), 0);
  // The years go in out of order and leave 2025 free: the proposal is the highest year plus one,
  // 2027, not the year after the last insert nor the first gap.
  Cab("INSERT INTO CET_TAXE_ADD (CTA_MILLESIME, CTA_TAXE) VALUES (2023, 3.46)");
  Cab("INSERT INTO CET_TAXE_ADD (CTA_MILLESIME, CTA_TAXE) VALUES (2026, 3.46)");
  Cab("INSERT INTO CET_TAXE_ADD (CTA_MILLESIME, CTA_TAXE) VALUES (2024, 3.46)");
  EXPECT_EQ(AnneeProposeeTaxeAdd(), 2027);
  const std::string doublon = "Il existe déjà un enregistrement pour cette année !";
  const std::string ancienne = "Vous ne pouvez pas saisir une date inférieure à 2011 !";
  struct Cas {
    int Annee, Modif;
    std::string Message;
  };
  // Modif is the year the row had before the edit, 0 for a new row; the lower limit applies in
  // both cases, as the two 2010 lines show.
  const Cas cas[] = {
      {2024, 2024, ""},      // the row kept its year
      {2023, 2024, doublon},  // changed to a year already there
      {2023, 0, doublon},     // a new row
      {2027, 0, ""},
      {2010, 0, ancienne},
      {2011, 0, ""},
      {2010, 2024, ancienne},
  };
  for (const Cas& c : cas) EXPECT_EQ(ControlerAnneeTaxeAdd(c.Annee, c.Modif), c.Message) << c.Annee << " " << c.Modif;
  double taux = 0;
  EXPECT_TRUE(TauxTaxeAdditionnelleCET(2026, taux));
  EXPECT_DOUBLE_EQ(taux, 3.46);
  // The rate is looked up for the exact year: 2025 has no row, and neither 2024 nor 2026 stands in
  // for it.
  EXPECT_FALSE(TauxTaxeAdditionnelleCET(2025, taux));
}

TEST_P(TaxeAddCET, SuppressionDUnEtablissement) {
  ASSERT_TRUE(Ouvert());
  for (const char* code : {"#DOS", "A", "A1", "A10", "A12", "A123"})
    Rev(Format("INSERT INTO CET_ETABLISSEMENT (CET_CODE_ETAB, CET_RS_ETAB) VALUES ('%s', 'Etab %s')", code, code));
  // A key is KEL, the code, an optional three-digit page, then an underscore. For A1 this takes
  // KELA1_NB_SAL and KELA1001_ADRESSE (page 001), while KELA10012_ADRESSE is page 012 of A10 and
  // KELA1 has no underscore.
  for (const char* cle : {"KELA1_NB_SAL", "KELA1001_ADRESSE", "KELA12_NB_SAL", "KELA10_NB_SAL", "KELA10012_ADRESSE",
                          "KELA123_NB_SAL", "KELA1", "KELA1X_NB", "KEL#DOS_NB_SAL"}) {
    Rev(Format("INSERT INTO CFE_1447 (CFE_CODE, CFE_TEXTE) VALUES ('%s', 'x')", cle));
    Rev(Format("INSERT INTO CFE_1332 (CFE_CODE, CFE_TEXTE) VALUES ('%s', 'x')", cle));
  }
  for (const auto& [code, info] : std::vector<std::pair<int, const char*>>{{1, "A1"}, {2, "A12"}, {3, "A1"}})
    Rev(Format("INSERT INTO ORI_ANA_CPT_CHG (ORC_CODE_ORI, ORC_LE_CODE, ORC_AUTRE_INFO) VALUES ('ORI_CET', %d, '%s')", code, info));
  // Same establishment but another origin code: this line must survive the deletion of A1.
  Rev("INSERT INTO ORI_ANA_CPT_CHG (ORC_CODE_ORI, ORC_LE_CODE, ORC_AUTRE_INFO) VALUES ('ORI_AUTRE', 4, 'A1')");

  bool supprimable = true;
  EXPECT_EQ(QuestionSuppressionEtablissementCET("#DOS", supprimable), "Vous ne pouvez pas supprimer l'établissement principal !");
  EXPECT_FALSE(supprimable);
  EXPECT_FALSE(SupprimerEtablissementCET("#DOS"));
  EXPECT_EQ(QuestionSuppressionEtablissementCET("A1", supprimable), "Voulez-vous supprimer l'établissement \"A1\" ?");
  EXPECT_TRUE(supprimable);
  EXPECT_EQ(CodeAffichageEtablissementCET("#DOS"), CodeDossierEnCours());
  EXPECT_EQ(CodeAffichageEtablissementCET("A1"), "A1");

  ASSERT_TRUE(SupprimerEtablissementCET("A1"));
  const std::vector<std::string> restes = {"KEL#DOS_NB_SAL", "KELA1", "KELA10012_ADRESSE", "KELA10_NB_SAL", "KELA123_NB_SAL",
                                           "KELA12_NB_SAL", "KELA1X_NB"};
  EXPECT_EQ(LignesRev("SELECT CFE_CODE FROM CFE_1447 ORDER BY CFE_CODE"), restes);
  EXPECT_EQ(LignesRev("SELECT CFE_CODE FROM CFE_1332 ORDER BY CFE_CODE"), restes);
  EXPECT_EQ(LignesRev("SELECT ORC_CODE_ORI, ORC_AUTRE_INFO FROM ORI_ANA_CPT_CHG ORDER BY ORC_LE_CODE"),
            (std::vector<std::string>{"ORI_CET|A12", "ORI_AUTRE|A1"}));
  EXPECT_FALSE(EtablissementExisteCET("A1"));
  EXPECT_TRUE(EtablissementExisteCET("A12"));

  // "KELA123_…" reads as page 123 of "A" and as A123's own: the longer code keeps it.
  ASSERT_TRUE(SupprimerEtablissementCET("A"));
  EXPECT_EQ(LignesRev("SELECT CFE_CODE FROM CFE_1447 WHERE CFE_CODE = 'KELA123_NB_SAL'").size(), 1u);
  ASSERT_TRUE(SupprimerEtablissementCET("A10"));
  EXPECT_EQ(LignesRev("SELECT CFE_CODE FROM CFE_1332 ORDER BY CFE_CODE"),
            (std::vector<std::string>{"KEL#DOS_NB_SAL", "KELA1", "KELA123_NB_SAL", "KELA12_NB_SAL", "KELA1X_NB"}));
  EXPECT_EQ(LignesRev("SELECT CET_CODE_ETAB FROM CET_ETABLISSEMENT ORDER BY CET_CODE_ETAB"),
            (std::vector<std::string>{"#DOS", "A12", "A123"}));
}

TEST(ClesDeclarationEtablissement, PrefixeEtSuffixe) {
  // Only the form of the key is tested here; which of two existing codes keeps an ambiguous key is
  // covered by the deletion of A above.
  EXPECT_TRUE(CleDeclarationEtablissement("KELA1_X", "A1"));
  EXPECT_TRUE(CleDeclarationEtablissement("KELA1012_X", "A1"));
  EXPECT_FALSE(CleDeclarationEtablissement("KELA12_X", "A1"));
  EXPECT_FALSE(CleDeclarationEtablissement("KELA10012_X", "A1"));
  EXPECT_TRUE(CleDeclarationEtablissement("KELA10012_X", "A10"));
  EXPECT_FALSE(CleDeclarationEtablissement("KELA1", "A1"));
  EXPECT_FALSE(CleDeclarationEtablissement("KELA101X_X", "A1"));
  EXPECT_FALSE(CleDeclarationEtablissement("KELA1_X", ""));
}

// The TEST_P cases need this instantiation to run; the plain TEST above does not.
KEL_INSTANCIER_MAGASINS(TaxeAddCET);

}  // namespace
}  // namespace kel
