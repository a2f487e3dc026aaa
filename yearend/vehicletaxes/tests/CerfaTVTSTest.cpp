// The axle-tax form values of one year in TE_CERFA, from goods-vehicle rows put in TMP_TVTS: the lists, their
// pages of fifteen rows and amounts carried forward, the weight classes, the vehicles left out, the blanked rows of
// the last page, a second fill over a first one, and a year without goods vehicles.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "yearend/vehicletaxes/CalculTVTS.h"
#include "yearend/vehicletaxes/CerfaTVTS.h"
#include "yearend/vehicletaxes/tests/OutilsTestTVTS.h"

namespace kel {
namespace {

using namespace test_tvts;

class CerfaTVTS : public TDossierTVTS {
protected:
  void SetUp() override {
    TDossierTVTS::SetUp();
    if (!Ouvert()) return;
    Tarif(2024);
    CalculerTVTS(CalculerPeriodesTVTS(D(1, 1, 2024), D(31, 12, 2024)));
  }
  struct TLigne {
    std::string Immat, Genre = "I";
    double Poids = 20, Montant = 100;
    int Kms = 0;
    bool Exonere = false, Rail = false;
  };
  static void Ligne(const TLigne& L) {
    const KELValSQL& v = KELValSQLJet::Instance();
    KELBdd::ExecuterSQL(
        DataModuleBDDCommun().DatabaseTEMP(),
        "INSERT INTO TMP_TVTS (TMP_TVTS_IMMAT, TMP_TVTS_GENRE, TMP_TVTS_POIDS, TMP_TVTS_MONTANT_TOTAL, TMP_TVTS_KMS, "
        "TMP_TVTS_DEB, TMP_TVTS_FIN, TMP_TVTS_MARCHANDISE, TMP_TVTS_EXONERE, TMP_TVTS_RAIL_ROUTE, TMP_TVTS_SAL, "
        "TMP_TVTS_PROP_AFF_ENT) VALUES (" +
            v.Texte(L.Immat) + ", " + v.Texte(L.Genre) + ", " + v.Reel(L.Poids) + ", " + v.Reel(L.Montant) + ", " +
            std::to_string(L.Kms) + ", " + v.LaDate(D(1, 1, 2024)) + ", " + v.LaDate(D(31, 12, 2024)) + ", " +
            v.Booleen(true) + ", " + v.Booleen(L.Exonere) + ", " + v.Booleen(L.Rail) + ", " + v.Booleen(false) + ", 1)");
  }
  // The text of a code, empty when the row is absent.
  static std::optional<std::string> Txt(const std::string& Code) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", "SELECT TE_TXT FROM TE_CERFA WHERE TE_CODE = " + KELValSQLJet::Instance().Texte(Code));
    if (q->Eof()) return std::nullopt;
    return q->FieldByName("TE_TXT").IsNull() ? std::string() : q->FieldByName("TE_TXT").AsString();
  }
  static double Val(const std::string& Code) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", "SELECT TE_VAL FROM TE_CERFA WHERE TE_CODE = " + KELValSQLJet::Instance().Texte(Code));
    EXPECT_FALSE(q->Eof()) << Code;
    return q->Eof() || q->FieldByName("TE_VAL").IsNull() ? -1 : q->FieldByName("TE_VAL").AsFloat();
  }
  // The numbered rows: codes that begin with a digit.
  static int NumerotTees() {
    int n = 0;
    for (const std::string& c : LignesRequete("SELECT TE_CODE FROM TE_CERFA", "DB_D_REVISION"))
      if (!c.empty() && c[0] >= '1' && c[0] <= '9') ++n;
    return n;
  }
};

TEST_P(CerfaTVTS, PagesReportsEtClassesDePoids) {
  ASSERT_TRUE(Ouvert());
  for (int i = 1; i <= 16; ++i) Ligne({Format("A%02d", i), "I", i == 16 ? 26.9 : 20});
  Ligne({"B27", "I", 27, 500, 0, false, true});
  Ligne({"C-KMS", "I", 20, 900, 1000});  // employee's kilometres with a nil coefficient: left out
  Ligne({"E1", "II", 40, 0, 0, true});
  Ligne({"X1", "IV", 40, 700});  // a kind of no list
  Ligne({"R1", "III", 16, 300});
  const TPagesCerfaTE p = RemplirCerfaTE(D(1, 1, 2024));
  EXPECT_EQ(p.NbPagesTeI, 2);
  EXPECT_EQ(p.NbPagesTeII, 0);
  EXPECT_EQ(p.NbPagesTeIII, 1);
  EXPECT_EQ(p.NbPagesTeExo, 1);
  EXPECT_EQ(p.MontantTotal, C(2400));
  EXPECT_EQ(Txt("1_TEMI_IMM"), "A01");
  EXPECT_EQ(Txt("16_TEMI_IMM"), "A16");
  EXPECT_EQ(Txt("17_TEMI_IMM"), "B27");
  EXPECT_EQ(Val("17_TEMI_RRR"), 75);
  EXPECT_EQ(Txt("18_TEMI_IMM"), "");
  EXPECT_EQ(Txt("30_TEMI_MTA"), "");
  EXPECT_FALSE(Txt("31_TEMI_IMM"));
  // Page 2 carries page 1 forward; 26.9 t is under 27 t.
  EXPECT_EQ(Val("1_TEMI_INF_TOTP"), 1500);
  EXPECT_EQ(Val("1_TEMI_INF_TOTR"), 0);
  EXPECT_EQ(Val("2_TEMI_INF_TOTP"), 100);
  EXPECT_EQ(Val("2_TEMI_INF_TOTR"), 1500);
  EXPECT_EQ(Val("2_TEMI_INF_TOTG"), 1600);
  EXPECT_EQ(Val("2_TEMI_SUP_TOTP"), 500);
  EXPECT_EQ(Txt("2_TEMI_SUP_NBRR"), "1");
  EXPECT_EQ(Txt("TEMI_INF_NBVEH"), "16");
  EXPECT_EQ(Txt("TEMI_SUP_NBVEH"), "1");
  EXPECT_EQ(Val("TEMI_SUP_TOTG"), 500);
  EXPECT_EQ(Txt("TERQ_NBVEH"), "1");
  EXPECT_EQ(Val("1_TERQ_TOTP"), 300);
  EXPECT_EQ(Val("TE_TOT_GEN"), 2400);
  // The exempt vehicle is in its own list only.
  EXPECT_EQ(Txt("1_TEEXO_IMM"), "E1");
  EXPECT_EQ(Txt("1_TEEXO_NBVEH"), "1");
  EXPECT_EQ(Val("1_TEEXO_DUR"), 366);
  EXPECT_EQ(Txt("2_TEEXO_IMM"), "");
  EXPECT_EQ(Txt("TEEN_INF_NBVEH"), "0");
  for (int n = 1; n <= 30; ++n) EXPECT_NE(Txt(Format("%d_TEMI_IMM", n)), "C-KMS");

  // A second fill with one vehicle leaves no row of the first.
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "DELETE FROM TMP_TVTS WHERE TMP_TVTS_IMMAT <> \"A01\"");
  const TPagesCerfaTE q = RemplirCerfaTE(D(1, 1, 2024));
  EXPECT_EQ(q.NbPagesTeI, 1);
  EXPECT_FALSE(Txt("16_TEMI_IMM"));
  EXPECT_FALSE(Txt("2_TEMI_INF_TOTR"));
  EXPECT_FALSE(Txt("1_TEEXO_IMM"));
  EXPECT_EQ(Txt("TEMI_SUP_NBVEH"), "0");
  EXPECT_EQ(Val("TE_TOT_GEN"), 100);
  EXPECT_EQ(NumerotTees(), 15 * 18 + 5 * 2);
}

TEST_P(CerfaTVTS, AnneeSansVehiculeDeMarchandises) {
  ASSERT_TRUE(Ouvert());
  // A first fill of ten exempt vehicles: the codes of row 9 sort after "999..." on a binary collation and
  // must go as well.
  for (int i = 1; i <= 10; ++i) Ligne({Format("E%02d", i), "I", 20, 0, 0, true});
  RemplirCerfaTE(D(1, 1, 2024));
  ASSERT_EQ(Txt("9_TEEXO_IMM"), "E09");
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "DELETE FROM TMP_TVTS");
  const TPagesCerfaTE p = RemplirCerfaTE(D(1, 1, 2024));
  EXPECT_EQ(p.NbPagesTeI + p.NbPagesTeII + p.NbPagesTeIII + p.NbPagesTeExo, 0);
  EXPECT_EQ(NumerotTees(), 0);
  EXPECT_FALSE(Txt("9_TEEXO_IMM"));
  for (const char* c : {"TEMI_INF_NBVEH", "TEMI_SUP_NBRR", "TEEN_SUP_NBVEH", "TERQ_NBVEH"}) EXPECT_EQ(Txt(c), "0") << c;
  EXPECT_EQ(Val("TE_TOT_GEN"), 0);
}

KEL_INSTANCIER_MAGASINS(CerfaTVTS);

}  // namespace
}  // namespace kel
