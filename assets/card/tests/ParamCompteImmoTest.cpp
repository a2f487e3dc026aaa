// The per-account depreciation defaults on a real dossier on each store: a missing row created for its
// account, the recomputation of a plan from typed years and months (the declining, straight-line and
// non-depreciable methods, nothing without a method or a duration) and the copy of the economic plan into the
// fiscal one, read back from PARAM_COMPTE_IMMO.
#include <gtest/gtest.h>

#include "assets/card/ParamCompteImmo.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

class TParamCompteImmoTest : public TDossierOuvertMagasinTest {
protected:
  TParamCompteImmoTest() : TDossierOuvertMagasinTest({aCompta}) {}
  static TKELTable& Table() { return *DataModuleBDDCompta().TablePARAM_COMPTE_IMMO(); }
  static std::vector<std::string> Ligne(const std::string& Compte, const std::string& Colonnes) {
    return LignesRequete("SELECT " + Colonnes + " FROM PARAM_COMPTE_IMMO WHERE CPT_CODE = '" + Compte + "'",
                         "DB_D_COMPTA");
  }
};

TEST_P(TParamCompteImmoTest, CompteSansLigneCreeEtDureesAZero) {
  ASSERT_TRUE(Ouvert());
  PositionnerCompteParamImmo(Table(), "218100");
  EXPECT_EQ(Table().State(), dsInsert);
  std::string a, m;
  DureeParamImmo(Table(), TTypeImmo::ECO, a, m);
  EXPECT_EQ(a + "/" + m, "00/00");
  DureeParamImmo(Table(), TTypeImmo::FIS, a, m);
  EXPECT_EQ(a + "/" + m, "00/00");
  Table().Post();
  EXPECT_EQ(Ligne("218100", "CPT_CODE, PCI_ECO_MODE"), std::vector<std::string>{"218100|"});
  // A second positioning finds the row and adds none.
  PositionnerCompteParamImmo(Table(), "218100");
  EXPECT_EQ(Table().State(), dsBrowse);
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM PARAM_COMPTE_IMMO", "DB_D_COMPTA"), std::vector<std::string>{"1"});
}

TEST_P(TParamCompteImmoTest, RecalculSelonLaMethode) {
  ASSERT_TRUE(Ouvert());
  struct TCas {
    const char* Compte;
    const char* Mode;
    const char* Annees;
    const char* Mois;
    bool Calcule;
    const char* Attendu;  // duration|coefficient|rate
  };
  const TCas cas[] = {
      {"215400", "D", "5", "0", true, "5|1,75|35"},
      {"218200", "L", "00", "06", true, "0,5|0|100"},
      {"218300", "N", "3", "", true, "3|0|0"},
      {"218400", "", "5", "0", false, "||"},
      {"218500", "L", "00", "00", false, "||"},
      {"218600", "L", "abc", "18", true, "1,5|0|66,6667"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Compte);
    PositionnerCompteParamImmo(Table(), c.Compte);
    Table().FieldByName("PCI_ECO_MODE").SetAsString(c.Mode);
    EXPECT_EQ(RecalculerParamImmo(Table(), TTypeImmo::ECO, c.Annees, c.Mois, EncodeDate(2026, 12, 30)), c.Calcule);
    Table().Post();
    std::vector<std::string> l = Ligne(c.Compte, "PCI_ECO_DUREE, PCI_ECO_COEFF, PCI_ECO_TAUX");
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0], c.Attendu);
    // The fiscal plan is left alone.
    EXPECT_EQ(Ligne(c.Compte, "PCI_FIS_DUREE, PCI_FIS_TAUX"), std::vector<std::string>{"|"});
  }
  // The fiscal plan recomputed on its own columns, the row stored beforehand put back into edit.
  PositionnerCompteParamImmo(Table(), "215400");
  Table().Edit();
  Table().FieldByName("PCI_FIS_MODE").SetAsString("D");
  Table().Post();
  EXPECT_TRUE(RecalculerParamImmo(Table(), TTypeImmo::FIS, "10", "0", EncodeDate(2026, 12, 30)));
  EXPECT_EQ(Table().State(), dsEdit);
  Table().Post();
  EXPECT_EQ(Ligne("215400", "PCI_ECO_DUREE, PCI_FIS_DUREE, PCI_FIS_COEFF, PCI_FIS_TAUX"),
            std::vector<std::string>{"5|10|2,25|22,5"});
}

TEST_P(TParamCompteImmoTest, DuplicationVersLeFiscal) {
  ASSERT_TRUE(Ouvert());
  PositionnerCompteParamImmo(Table(), "218100");
  TKELTable& t = Table();
  t.FieldByName("PCI_ECO_MODE").SetAsString("L");
  ASSERT_TRUE(RecalculerParamImmo(t, TTypeImmo::ECO, "0", "6", EncodeDate(2026, 12, 30)));
  t.FieldByName("PCI_UO_ECO").SetAsString("KMS");
  t.FieldByName("PCI_TOTAL_UO_ECO").SetAsFloat(1500.5);
  t.Post();
  DupliquerParamImmoVersFiscal(t);
  t.Post();
  // Six months stay six months in the fiscal plan, and the units a whole number.
  EXPECT_EQ(Ligne("218100", "PCI_FIS_MODE, PCI_FIS_DUREE, PCI_FIS_COEFF, PCI_FIS_TAUX, PCI_UO_FIS, PCI_TOTAL_UO_FIS"),
            std::vector<std::string>{"L|0,5|0|100|KMS|1501"});
  std::string a, m;
  DureeParamImmo(t, TTypeImmo::FIS, a, m);
  EXPECT_EQ(a + "/" + m, "00/06");
}

TEST(ParamCompteImmo, AffichageEtTouches) {
  struct TCas {
    const char* Mode;
    bool Duree, Page, Coeff, Taux;
  };
  const TCas cas[] = {{"L", true, false, false, true}, {"D", true, false, true, true},
                      {"M", true, true, false, true},  {"N", false, false, false, false}};
  for (const TCas& c : cas) {
    const TAffichageModeImmo a = AffichageModeImmo(c.Mode);
    EXPECT_EQ(a.Duree, c.Duree) << c.Mode;
    EXPECT_EQ(a.PageUniteOeuvre, c.Page) << c.Mode;
    EXPECT_EQ(a.Coefficient, c.Coeff) << c.Mode;
    EXPECT_EQ(a.Taux, c.Taux) << c.Mode;
  }
  EXPECT_EQ(ColonneParamImmo(TTypeImmo::FIS, "COEFF"), "PCI_FIS_COEFF");
  for (char k : std::string("0123456789.\b")) EXPECT_EQ(FiltrerToucheDureeImmo(k), k);
  for (char k : std::string("a-, ")) EXPECT_EQ(FiltrerToucheDureeImmo(k), '\0');
}

KEL_INSTANCIER_MAGASINS(TParamCompteImmoTest);

}  // namespace
}  // namespace kel
