// The copy items of the revision ledger's popup on a dossier with the year-end assistants, on the stores of each
// program: which items a line offers (class, date against the revision date, balance, account listed as
// periodic), their captions and rights, what each runs, and the records found for a line in FAC_ECRITURE and
// CHARGE_CONSTATE_AVANCE.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "revision/ledger/CopieORI.h"

namespace kel {
namespace {

// Index order is kept, so comparing these names also checks the order in which the items are
// offered.
std::vector<std::string> Noms(const std::vector<size_t>& Indices) {
  std::vector<std::string> v;
  for (size_t i : Indices) v.push_back(TableCopiesORI()[i].NomMenu);
  return v;
}

TEST(CopiesORI, CeQuUneLignePropose) {
  // The revision date itself counts as not after: 606000 dated 31/12/2024 is expected to give the
  // CP or CCA item, while 15/01/2025 gives CAP.
  const TDateTime rev = EncodeDate(2024, 12, 31), apres = EncodeDate(2025, 1, 15), avant = EncodeDate(2024, 6, 1);
  // The sign picks the item: for 606000 after the revision date, 100 gives FAR and -100 gives AAR,
  // with CAP offered both times. A zero balance leaves CAP alone.
  const Currency d = Currency::DepuisEntier(100), c = Currency::DepuisEntier(-100);
  const struct {
    TLigneCopieORI Ligne;
    // Passed in directly, so these cases need no open dossier. For 706000 before the revision
    // date, true gives PP and false PCA.
    bool Liste;
    std::vector<std::string> Attendu;
  } cas[] = {
      {{"606000", apres, d}, false, {"MenuItemORIFAR", "MenuItemORICAP"}},
      {{"606000", apres, c}, false, {"MenuItemORIAAR", "MenuItemORICAP"}},
      {{"218000", apres, d}, false, {"MenuItemORIFARI"}},
      {{"218000", apres, c}, false, {"MenuItemORIAARI"}},
      {{"706000", apres, c}, false, {"MenuItemORIFAE", "MenuItemORIPAR"}},
      {{"706000", apres, d}, false, {"MenuItemORIAAE", "MenuItemORIPAR"}},
      {{"706000", avant, c}, true, {"MenuItemORIPP"}},
      {{"706000", avant, c}, false, {"MenuItemORIPCA"}},
      {{"606000", rev, d}, true, {"MenuItemORICP"}},
      {{"606000", rev, d}, false, {"MenuItemORICCA"}},
      {{"606000", apres, Currency()}, false, {"MenuItemORICAP"}},
      {{"411000", apres, d}, false, {}},
      {{"606000", std::nullopt, d}, false, {}},
  };
  // Several rows share an account, so the expected names help tell which case failed. An account
  // such as 411000, or a line without a date, must give an empty list.
  for (const auto& k : cas) EXPECT_EQ(Noms(CopiesORIProposees(k.Ligne, rev, k.Liste)), k.Attendu) << k.Ligne.Compte;
}

TEST(CopiesORI, LibellesDroitsEtActions) {
  EXPECT_EQ(LibelleCopieORI(0), "Copier cette écriture dans l'DAZ Factures non parvenues");
  EXPECT_EQ(LibelleCopieORI(10), "Copier cette écriture dans l'DAZ Charges à payer");
  // One right per item, in index order. The loop runs to NbCopiesORI, so an item added to the
  // table needs its right added here at the same position.
  const char* droits[] = {"RFAR", "RFAR", "RFAR", "RFAR", "RFAE", "RFAE", "RCHP", "RCCA", "RPRP", "RPCA", "RCAP", "RPAR"};
  for (size_t i = 0; i < NbCopiesORI; ++i) EXPECT_EQ(DroitCopieORI(i), droits[i]) << i;
  const char* natures[] = {"FAR", "FARI", "AAR", "AARI", "FAE", "AAE"};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(ActionCopieORI(i).Genre, TActionCopieORI::acFactureAvoir);
    EXPECT_EQ(ActionCopieORI(i).Nature, natures[i]);
  }
  EXPECT_EQ(ActionCopieORI(6).Libelle, "charges périodiques");
  EXPECT_EQ(ActionCopieORI(8).Libelle, "produits périodiques");
  // Only the first pair spells out its type; the list's type is deduced from it and the other
  // braces convert to it.
  for (const auto& [i, mode] : {std::pair{7, 0}, {9, 1}, {10, 2}, {11, 3}}) {
    EXPECT_EQ(ActionCopieORI(i).Genre, TActionCopieORI::acChargeConstateeAvance);
    EXPECT_EQ(ActionCopieORI(i).Mode, mode);
  }
}

class CopiesORIDossier : public TDossierOuvertMagasinTest {
protected:
  // aORI is opened beside aCompta because the tables filled here belong to DB_D_REVISION.
  CopiesORIDossier() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    for (const char* t : {"CHARGE_LISTE", "FAC_ECRITURE", "CHARGE_CONSTATE_AVANCE"}) Rev(std::string("DELETE FROM ") + t);
    // This row sits in the common database, outside the dossier, so it is removed here in case an
    // interrupted run left it behind.
    KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM FONCTION WHERE FONC_CODE = 'RGUI'");
  }
  static void Rev(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_REVISION", Requete); }
};

// The steps build on each other: each insertion changes what the next lookup finds, so their order
// matters.
TEST_P(CopiesORIDossier, CompteListeEtEnregistrementsDeLaLigne) {
  Rev("INSERT INTO CHARGE_LISTE (CPT_CODE) VALUES (\"613000\")");
  // Listed, but the revision application is not installed: not listed.
  EXPECT_FALSE(CompteListePeriodique("613000"));
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('RGUI')");
  EXPECT_TRUE(CompteListePeriodique("613000"));
  EXPECT_FALSE(CompteListePeriodique("606000"));

  EXPECT_EQ(NumeroEnregFactureORI(51, "FAR"), -1);
  Rev("INSERT INTO FAC_ECRITURE (FAC_CODE, LE_CODE, EA_CODE_NATURE) VALUES (7, 51, \"FAR\")");
  // Same line, other nature: it must not count as a second row, and the FAR lookup still returns
  // 7.
  Rev("INSERT INTO FAC_ECRITURE (FAC_CODE, LE_CODE, EA_CODE_NATURE) VALUES (8, 51, \"AAR\")");
  EXPECT_EQ(NumeroEnregFactureORI(51, "FAR"), 7);
  // Two rows for the line and nature: the line is new.
  Rev("INSERT INTO FAC_ECRITURE (FAC_CODE, LE_CODE, EA_CODE_NATURE) VALUES (9, 51, \"FAR\")");
  EXPECT_EQ(NumeroEnregFactureORI(51, "FAR"), -1);

  EXPECT_EQ(NumeroEnregChargeConstateeAvance(51, 5, 0), -1);
  Rev("INSERT INTO CHARGE_CONSTATE_AVANCE (CCA_CODE, LE_CODE, ECR_CODE, CCA_MODE) VALUES (3, 0, 5, 0)");
  EXPECT_EQ(NumeroEnregChargeConstateeAvance(51, 5, 0), 3);
  Rev("INSERT INTO CHARGE_CONSTATE_AVANCE (CCA_CODE, LE_CODE, ECR_CODE, CCA_MODE) VALUES (4, 51, 5, 0)");
  // The line's own record now wins over the entry's: 4, not 3.
  EXPECT_EQ(NumeroEnregChargeConstateeAvance(51, 5, 0), 4);
  // Both records have mode 0, so mode 2 matches neither the line nor the entry.
  EXPECT_EQ(NumeroEnregChargeConstateeAvance(51, 5, 2), -1);
  KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM FONCTION WHERE FONC_CODE = 'RGUI'");
}

KEL_INSTANCIER_MAGASINS(CopiesORIDossier);

}  // namespace
}  // namespace kel
