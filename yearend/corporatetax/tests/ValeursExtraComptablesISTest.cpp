// The corporate-tax extra-accounting values on a real dossier with the booklet bases, read back from
// EXTRA_COMPTABLE by SQL: a cell of a new row (the other cells empty) and of a row already there (its other
// cells kept), emptied on request, the bad code and column; a grouping's value under its statistics code at
// each kind of revision date, a blank amount emptying the cell.
#include <gtest/gtest.h>

#include <tuple>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/tests/BasesPlaquetteTest.h"
#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "accounting/ValeursRevision.h"
#include "yearend/corporatetax/ValeursExtraComptablesIS.h"

namespace kel {
namespace {

class ValeursExtraComptablesIS : public TDossierOuvertTest {
protected:
  ValeursExtraComptablesIS() {
    InstallerBasesPlaquette([this](const std::string& r) { return Chemin(r); }, false);
    DataModuleBDDPlaq().OuvrirCommun(false);
  }
  ~ValeursExtraComptablesIS() override { LibererDataModuleBDDPlaq(); }

  static void Regroupement(const std::string& Code, const std::string& Stat) {
    TDataModuleBDDPlaq& p = DataModuleBDDPlaq();
    const KELValSQL& v = KELValSQLJet::Instance();
    KELBdd::ExecuterSQL(p.DatabaseC_PLAQVR(), "INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_STAT, REG_LIB, "
                                              "REG_NON_CONVERT) VALUES (" + v.Texte(Code) + ", '0', " + v.Texte(Stat) +
                                              ", 'Libellé', FALSE)");
    KELBdd::RafraichirTables({p.TableRegroupementVR(), p.TableRegroupementPERS()});
  }
  static void Revision(TDateTime D) { Parametre("PAR_REV_DATE", D == 0 ? Variant() : Variant(VarDate{D})); }
  // Month, then EC_V0 .. EC_V10 of each row of the code ("" for an empty cell), in month order.
  static std::vector<std::string> Rangees(const std::string& Code) {
    return Lignes("SELECT EC_MOIS, EC_V0, EC_V1, EC_V2, EC_V3, EC_V4, EC_V5, EC_V6, EC_V7, EC_V8, EC_V9, EC_V10 FROM "
                  "EXTRA_COMPTABLE WHERE EC_CODE = '" + Code + "' ORDER BY EC_MOIS");
  }
};

TEST_F(ValeursExtraComptablesIS, CelluleDUneLigneNouvelleOuExistante) {
  EcrireValeurExtraComptableMois("IS_XX", 3, false, 0, Currency::DepuisDouble(12.5));
  EXPECT_EQ(Rangees("IS_XX"), (std::vector<std::string>{"0||||12,5|||||||"}));
  // The row is found again: the other cells stay, the cell written is replaced, then emptied.
  EcrireValeurExtraComptableMois("IS_XX", 10, false, 0, Currency::DepuisEntier(-7));
  EcrireValeurExtraComptableMois("IS_XX", 3, false, 0, Currency::DepuisEntier(4));
  EXPECT_EQ(Rangees("IS_XX"), (std::vector<std::string>{"0||||4|||||||-7"}));
  EcrireValeurExtraComptableMois("IS_XX", 3, true, 0, Currency::DepuisEntier(99));
  // A zero is a value, not an empty cell; another month is another row.
  EcrireValeurExtraComptableMois("IS_XX", 0, false, 6, Currency());
  EXPECT_EQ(Rangees("IS_XX"), (std::vector<std::string>{"0|||||||||||-7", "6|0||||||||||"}));

  for (const auto& [code, colonne] : {std::pair<std::string, int>{"", 0}, {"IS_XX", 11}, {"IS_XX", -1}})
    EXPECT_THROW(EcrireValeurExtraComptableMois(code, colonne, false, 0, Currency::DepuisEntier(1)), EGestion);
  EXPECT_EQ(Rangees("IS_XX").size(), 2U);
}

TEST_F(ValeursExtraComptablesIS, ValeurDUnRegroupementALaPeriodeDeRevision) {
  Regroupement("BIC_2058A_ZZ", "STAT_ZZ");
  struct TCas {
    TDateTime Revision;
    bool VersN1;
    const char* Attendu;  // month | EC_V0 | EC_V10
  };
  const TDateTime fin = FinExercice();
  ASSERT_EQ(fin, EncodeDate(2024, 12, 31));
  for (const TCas& c : {TCas{0, true, "0|5|"}, TCas{fin, true, "0|5|"}, TCas{EncodeDate(2024, 6, 30), true, "6|5|"},
                        TCas{EncodeDate(2025, 3, 31), true, "3||5"}, TCas{EncodeDate(2025, 3, 31), false, "3|5|"}}) {
    Sql("DELETE FROM EXTRA_COMPTABLE");
    KELBdd::RafraichirTables({Compta().TableEXTRA_COMPTABLE()});
    Revision(c.Revision);
    EcrireValeurExtraComptable("BIC_2058A_ZZ", c.VersN1, Currency::DepuisEntier(5));
    EXPECT_EQ(Lignes("SELECT EC_MOIS, EC_V0, EC_V10 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'STAT_ZZ'"),
              (std::vector<std::string>{c.Attendu}))
        << c.Revision << " " << c.VersN1;
    EXPECT_TRUE(Lignes("SELECT EC_CODE FROM EXTRA_COMPTABLE WHERE EC_CODE = 'BIC_2058A_ZZ'").empty());
  }
  // A blank amount empties the cell it would write.
  EcrireValeurExtraComptable("BIC_2058A_ZZ", false, MontantNonRenseigne);
  EXPECT_EQ(Lignes("SELECT EC_MOIS, EC_V0, EC_V10 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'STAT_ZZ'"),
            (std::vector<std::string>{"3||"}));
  EXPECT_THROW(EcrireValeurExtraComptable("BIC_INCONNU", false, Currency::DepuisEntier(1)), EGestion);
}

TEST_F(ValeursExtraComptablesIS, LibelleRelectureEtAnneeN1) {
  Regroupement("BIC_2058A_ZZ", "STAT_ZZ");
  EXPECT_EQ(LireValeurExtraComptableIS("BIC_2058A_ZZ"), Currency());
  // Read back where it was written, the following exercise's column included.
  for (const TDateTime r : {TDateTime(0), EncodeDate(2024, 6, 30), EncodeDate(2025, 3, 31)}) {
    Revision(r);
    EcrireValeurExtraComptable("BIC_2058A_ZZ", true, Currency::DepuisEntier(static_cast<int64_t>(r) % 1000));
    EXPECT_EQ(LireValeurExtraComptableIS("BIC_2058A_ZZ"), Currency::DepuisEntier(static_cast<int64_t>(r) % 1000)) << r;
  }
  EcrireLibelleExtraComptable("IS_LIB", "Texte", 4);
  EcrireLibelleExtraComptable("IS_LIB", "Texte changé", 4);
  EXPECT_EQ(Lignes("SELECT EC_MOIS, EC_LIB, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'IS_LIB'"),
            (std::vector<std::string>{"4|Texte changé|"}));

  Parametre("PAR_DEB_EX1", Variant());
  EcrireAnneeExercicePrecedent2039();
  EXPECT_TRUE(Lignes("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = '2039_EXN1'").empty());
  Parametre("PAR_DEB_EX1", Variant(VarDate{EncodeDate(2023, 1, 1)}));
  EcrireAnneeExercicePrecedent2039();
  EXPECT_EQ(Lignes("SELECT EC_MOIS, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = '2039_EXN1'"),
            (std::vector<std::string>{"0|2023"}));
}

}  // namespace
}  // namespace kel
