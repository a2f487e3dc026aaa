// The key figures computed by the booklet's grouping engine from groupings written for the test: an SCI's
// fiscal result from its 72C groupings with no turnover and a shown but empty balance total, a BNC dossier's
// hidden figures and summed pairs, an agricultural result less its deductions, and a formula error listed.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "dossier/DataModuleBDDCommun.h"
#include "edi/tdfc/GenerationTDFC.h"
#include "edi/tdfc/tests/GenerationTDFCTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"

namespace kel {
namespace {

class ChiffresClesTDFC : public TRunTDFCTest {
protected:
  static void Regroupements(std::initializer_list<std::pair<const char*, const char*>> Formules) {
    Sql("DELETE FROM REGROUPEMENT", "DB_C_PLAQVR");
    for (const auto& [code, formule] : Formules)
      Sql(Format("INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_LIB) VALUES ('%s', '%s', '%s')", code, formule, code),
          "DB_C_PLAQVR");
    // The booklet module keeps the groupings it read: the next computation opens it again.
    LibererDataModuleBDDPlaq();
  }
  static void Dossier(const char* Plan, char Imposition, const char* Regime) {
    TEnregDossier& d = DataModuleBDDCommun().EnregDossier();
    d.PR_CODE = Plan;
    d.DOS_IMP = Imposition;
    d.DOS_REG_FISC = Regime;
  }
  static std::string Texte(const std::optional<Currency>& V) {
    if (!V) return "-";
    std::string t = Format("%.2f", V->EnDouble());
    while (t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
    return t;
  }
  static std::string Figures(const TChiffresClesTDFC& C) {
    return Texte(C.ChiffreAffaires) + " " + Texte(C.TotalBilan) + " " + Texte(C.ResultatComptable) + " " +
           Texte(C.ResultatFiscal) + " " + Texte(C.TotalCharges) + " " + Texte(C.TotalProduits);
  }
};

TEST_F(ChiffresClesTDFC, SCIEtSesRevenus) {
  Dossier("SCI", 'R', "RN");
  Regroupements({{"CA", "999"}, {"RESULTAT", "5"}, {"72CA8RE35", "100"}, {"72CBARE35", "50,5"}, {"72C_REVENUS", "0"},
                 {"72CD27", "7"}, {"TOTAL_CHARGES", "10"}, {"TOTAL_PRODUITS", "20"}});
  TChiffresClesTDFC c = G.CalculerChiffresCles();
  // No turnover is asked on an SCI: the CA grouping is not computed.
  EXPECT_EQ(Figures(c), "- - 5 150.5 10 20");
  EXPECT_TRUE(c.BilanVisible);
  EXPECT_TRUE(c.ResultatComptableVisible);
  Regroupements({{"72CA8RE35", "100"}, {"72C_REVENUS", "1"}, {"72CD27", "7"}});
  c = G.CalculerChiffresCles();
  EXPECT_EQ(Texte(c.ResultatFiscal), "7");
}

TEST_F(ChiffresClesTDFC, LiberalEtAgricole) {
  Dossier("BNC", 'R', "RN");
  Regroupements({{"BNC_RECETTES_NET", "1000"}, {"BNC_RES_FISCAL", "300"}, {"BNC_DEPENSES_EDI", "600"},
                 {"BNC_DIV_MOINS", "40"}, {"BNC_RECETTES_EDI", "950"}, {"RESULTAT", "77"}, {"TOT_PASSIF", "12"}});
  TChiffresClesTDFC c = G.CalculerChiffresCles();
  EXPECT_FALSE(c.BilanVisible);
  EXPECT_FALSE(c.ResultatComptableVisible);
  // The groupings a BNC does not ask are not computed; a pair without its second term is its first.
  EXPECT_EQ(Figures(c), "1000 - - 300 640 950");

  Dossier("AGR", 'R', "RS");
  Regroupements({{"CA", "500"}, {"TOT_GEN_PAS", "800"}, {"AGR_RS_RESFIS", "200"}, {"39CE", "20"}, {"39DEP", "5"}});
  c = G.CalculerChiffresCles();
  EXPECT_EQ(Figures(c), "500 800 - 175 - -");
}

TEST_F(ChiffresClesTDFC, ErreursDeFormules) {
  Dossier("BIC", 'S', "RN");
  Regroupements({{"CA", "1+"}, {"TOT_PASSIF", "40"}, {"RESULTAT_FISCAL", "9"}});
  const TChiffresClesTDFC c = G.CalculerChiffresCles();
  EXPECT_FALSE(c.Erreurs.empty());
  // The formula that does not parse is listed (beside the groupings the booklet lacks).
  EXPECT_TRUE(std::any_of(c.Erreurs.begin(), c.Erreurs.end(), [](const std::string& l) { return l.rfind("1+", 0) == 0; }));
  // The figures that could be read are there.
  EXPECT_EQ(Texte(c.TotalBilan), "40");
  EXPECT_EQ(Texte(c.ResultatFiscal), "9");
}

// A provisional date before the exercise filed: period N is the earlier exercise that holds it.
TEST_F(ChiffresClesTDFC, DateProvisoireAvantLExercice) {
  Parametre("PAR_DEB_EX1", Variant(EncodeDate(2023, 1, 1)));
  Parametre("PAR_FIN_EX1", Variant(EncodeDate(2023, 12, 31)));
  G.DepotProvisoire = true;
  G.DateDepotProvisoire = EncodeDate(2023, 9, 30);
  TPeriodes p;
  G.RemplirPeriodes(p);
  EXPECT_EQ(p[0].Deb, EncodeDate(2023, 1, 1));
  EXPECT_EQ(p[0].Fin, EncodeDate(2023, 9, 30));
}

}  // namespace
}  // namespace kel
