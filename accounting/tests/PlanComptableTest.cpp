// The dossier's account-code length with its firm fallback, the padding of a code to it, and the account
// window that answers no while no user-interface layer has registered one.
#include <gtest/gtest.h>

#include "accounting/PlanComptable.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"

using namespace kel;

namespace {

class PlanComptable : public TDossierOuvertTest {
protected:
  ~PlanComptable() override { TModifCompte::DefinirFenetreCompte(nullptr); }
};

TEST_F(PlanComptable, LongueurDuDossierSinonDuCabinet) {
  EXPECT_EQ(LongueurCompteDossier(), -1);
  EXPECT_EQ(CompleterZerosCompte("401"), "401");  // no length: unchanged
  ParametreCabinet("CAB_LONG_CPT", 10);
  EXPECT_EQ(LongueurCompteDossier(), 10);
  Parametre("PAR_LONG_CPT", 8);
  EXPECT_EQ(LongueurCompteDossier(), 8);
  EXPECT_EQ(CompleterZerosCompte("401"), "40100000");
  EXPECT_EQ(CompleterZerosCompte("CDUPONTé"), "CDUPONTé");  // eight characters already
  EXPECT_EQ(CompleterZerosCompte("4010000099"), "4010000099");
  EXPECT_EQ(CompleterZerosCompte(""), "00000000");
  Parametre("PAR_LONG_CPT", 0);
  EXPECT_EQ(LongueurCompteDossier(), 10);
}

// With the accounting databases closed the length is unknown and the revision date zero, never an error.
TEST(LongueurCompteDossier, InconnueSansDossierOuvert) {
  EXPECT_EQ(LongueurCompteDossier(), -1);
  EXPECT_EQ(DatePassageRevision(), 0);
}

// While the dossier's settings row is missing, here or in the commons, the length is 12 whatever
// PAR_LONG_CPT holds.
TEST_F(PlanComptable, DouzeSansLigneDeReglages) {
  Parametre("PAR_LONG_CPT", 8);
  Sql("DELETE FROM DOSSIER", "DB_C_COMMUN");
  Rafraichir(DataModuleBDDCommun().TableDOSSIER());
  EXPECT_EQ(LongueurCompteDossier(), 12);
  EXPECT_EQ(CompleterZerosCompte("401"), "401000000000");
  Sql("DELETE FROM PARAMETRE_COMPTA");
  Rafraichir(Compta().TablePARAMETRE());
  EXPECT_EQ(LongueurCompteDossier(), 12);
  EXPECT_EQ(DatePassageRevision(), 0);
}

TEST_F(PlanComptable, DateDePassageDeLaRevision) {
  Parametre("PAR_REV_DATE", Variant::Null());
  EXPECT_EQ(DatePassageRevision(), 0);
  Parametre("PAR_REV_DATE", EncodeDate(2024, 6, 30));
  EXPECT_EQ(DatePassageRevision(), EncodeDate(2024, 6, 30));
}

TEST(SupprimerZerosTerminaux, SeulsLesZerosDeFin) {
  for (const auto& [code, attendu] : std::vector<std::pair<std::string, std::string>>{
           {"46770000", "4677"}, {"4010", "401"}, {"401", "401"}, {"10200", "102"}, {"0000", ""}, {"", ""}})
    EXPECT_EQ(SupprimerZerosTerminaux(code), attendu) << code;
}

TEST_F(PlanComptable, FenetreDuCompte) {
  TModifCompte modif;
  modif.FTableCompte = Compta().TableCOMPTE();
  EXPECT_FALSE(modif.OperateurPresent());
  EXPECT_FALSE(modif.Executer(TModifCompte::ongletCompte));  // no operator: never confirmed

  TKELTable* vue = nullptr;
  TModifCompte::DefinirFenetreCompte([&](TModifCompte& m, TModifCompte::TOnglet) {
    vue = m.FTableCompte;
    return true;
  });
  EXPECT_TRUE(modif.OperateurPresent());
  EXPECT_TRUE(modif.Executer(TModifCompte::ongletCompte));
  EXPECT_EQ(vue, Compta().TableCOMPTE());
}

}  // namespace
