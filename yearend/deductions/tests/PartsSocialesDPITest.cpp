// The investment-deduction shares rebuilt on a real dossier (exercise 2024, revision at its end) on the Jet
// files and the SQLite engine: the ten tenths from the year after the acquisition's exercise, a base of its
// own rounded to cents, the disposals of the period added back (half, all), a disposal of another year
// ignored, a second run giving the same rows, and an asset that is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/deductions/PartsSocialesDPI.h"

namespace kel {
namespace {

class TPartsSocialesDPITest : public TDossierOuvertMagasinTest {
protected:
  TPartsSocialesDPITest() : TDossierOuvertMagasinTest({aCompta, aImmo, aORI}) {
    if (!Ouvert()) return;
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    p.Post();
  }
  // An asset of that value and quantity acquired that day, with its share row (a base of its own when given).
  static void Part(const std::string& Numero, TDateTime Date, const std::string& Valeur,
                   const std::string& Base = "NULL") {
    KELBdd::ExecuterSQL("DB_D_IMMO", Format("INSERT INTO IMMOBILISATIONS (IM_NUM, IM_LIB, IM_VAL, IM_QTE, IM_DATE) VALUES "
                                            "(\"%s\", \"Parts\", %s, 10, %s)",
                                            Numero, Valeur, KELValSQLJet::Instance().LaDate(Date)));
    KELBdd::ExecuterSQL("DB_D_REVISION",
                        Format("INSERT INTO DPI_PARTS_SOC (IM_NUM, DPS_MONTANT) VALUES (\"%s\", %s)", Numero, Base));
  }
  static void Cession(const std::string& Numero, TDateTime Date, int Quantite) {
    KELBdd::ExecuterSQL("DB_D_IMMO", Format("INSERT INTO CESSION (IM_NUM, CE_DATE, CE_DEJ_CED, CE_CODE) VALUES (\"%s\", "
                                            "%s, %d, \"Q\")",
                                            Numero, KELValSQLJet::Instance().LaDate(Date), Quantite));
  }
  static std::vector<std::string> Lignes(const std::string& Requete, const std::string& Alias) {
    return LignesRequete(Requete, Alias);
  }
  static std::vector<std::string> Detail(const std::string& Numero) {
    return Lignes(Format("SELECT DPSD_ANNEE, DPSD_MONTANT FROM DPI_PARTS_SOC_DETAIL INNER JOIN DPI_PARTS_SOC ON "
                         "DPI_PARTS_SOC_DETAIL.DPS_CODE = DPI_PARTS_SOC.DPS_CODE WHERE IM_NUM = \"%s\" ORDER BY DPSD_ANNEE",
                         Numero),
                  "DB_D_REVISION");
  }
  static std::vector<std::string> Annees(int De, int A, const std::string& Montant) {
    std::vector<std::string> r;
    for (int a = De; a <= A; ++a) r.push_back(std::to_string(a) + "|" + Montant);
    return r;
  }
};

TEST_P(TPartsSocialesDPITest, DixiemesEtCessionsDeLaPeriode) {
  // Acquired during the exercise ending 31/12/2023: 2024 to 2033.
  Part("P1", EncodeDate(2023, 6, 15), "1000");
  // A base of its own, rounded to cents: ten tenths of 100.01.
  Part("P2", EncodeDate(2023, 3, 1), "5000", "1000.07");
  // Acquired in 2021 (2022 and 2023 are past), half sold in 2024 and, before, one unit in 2023.
  Part("P3", EncodeDate(2021, 5, 1), "1000");
  Cession("P3", EncodeDate(2024, 4, 1), 5);
  Cession("P3", EncodeDate(2023, 4, 1), 1);
  // Everything sold in 2024.
  Part("P4", EncodeDate(2021, 5, 1), "1000");
  Cession("P4", EncodeDate(2024, 9, 30), 10);
  // Everything sold during the exercise of the acquisition.
  Part("P5", EncodeDate(2024, 2, 1), "1000");
  Cession("P5", EncodeDate(2024, 10, 1), 10);
  for (int passe = 0; passe < 2; ++passe) {
    MAJPartsSocialesDPI("");
    EXPECT_EQ(Detail("P1"), Annees(2024, 2033, "100")) << passe;
    EXPECT_EQ(Detail("P2"), Annees(2024, 2033, "100,01")) << passe;
    std::vector<std::string> p3 = Annees(2022, 2023, "100");
    p3.push_back("2024|450");
    for (const std::string& l : Annees(2025, 2031, "50")) p3.push_back(l);
    EXPECT_EQ(Detail("P3"), p3) << passe;
    EXPECT_EQ(Detail("P4"), (std::vector<std::string>{"2022|100", "2023|100", "2024|800"})) << passe;
    EXPECT_TRUE(Detail("P5").empty()) << passe;
  }
  // One asset alone: the others' rows are not touched.
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM DPI_PARTS_SOC_DETAIL WHERE DPSD_ANNEE = 2033");
  MAJPartsSocialesDPI("P1");
  EXPECT_EQ(Detail("P1").size(), 10u);
  EXPECT_EQ(Detail("P2").size(), 9u);
  // An asset gone: the business error.
  KELBdd::ExecuterSQL("DB_D_IMMO", "DELETE FROM IMMOBILISATIONS WHERE IM_NUM = \"P1\"");
  EXPECT_THROW(
      try { MAJPartsSocialesDPI("P1"); } catch (const EGestion& e) {
        EXPECT_STREQ(e.what(), "Immobilisation non trouvée.");
        throw;
      },
      EGestion);
}

// The deletions: the asset's shares with their rows (an orphan row of a share gone before with them), the
// other asset's untouched; nothing to delete answers true; a failing statement answers false and keeps all.
TEST_P(TPartsSocialesDPITest, Suppressions) {
  Part("S1", EncodeDate(2023, 6, 15), "1000");
  Part("S2", EncodeDate(2023, 6, 15), "2000");
  Part("S3", EncodeDate(2023, 6, 15), "3000");
  MAJPartsSocialesDPI("");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO DPI_PARTS_SOC_DETAIL (DPS_CODE, DPSD_ANNEE, DPSD_MONTANT) VALUES (9999, 2024, 5)");
  const auto total = [] { return Lignes("SELECT COUNT(*) FROM DPI_PARTS_SOC_DETAIL", "DB_D_REVISION").at(0); };
  EXPECT_TRUE(SupprimerPartsSocialesDPI("S1"));
  EXPECT_TRUE(Detail("S1").empty());
  EXPECT_EQ(Lignes("SELECT IM_NUM FROM DPI_PARTS_SOC ORDER BY IM_NUM", "DB_D_REVISION"), (std::vector<std::string>{"S2", "S3"}));
  EXPECT_EQ(total(), "20");
  EXPECT_TRUE(SupprimerPartsSocialesDPI("ZZ"));
  EXPECT_EQ(total(), "20");
  // One share by its code.
  const std::string code = Lignes("SELECT DPS_CODE FROM DPI_PARTS_SOC WHERE IM_NUM = \"S2\"", "DB_D_REVISION").at(0);
  EXPECT_TRUE(SupprimerPartSocialeDPI(std::stoi(code)));
  EXPECT_TRUE(Detail("S2").empty());
  EXPECT_EQ(Lignes("SELECT IM_NUM FROM DPI_PARTS_SOC", "DB_D_REVISION"), std::vector<std::string>{"S3"});
  EXPECT_EQ(total(), "10");
  // The yearly rows' table gone: false, the share row still there.
  KELBdd::ExecuterSQL("DB_D_REVISION", "DROP TABLE DPI_PARTS_SOC_DETAIL");
  EXPECT_FALSE(SupprimerPartsSocialesDPI("S3"));
  EXPECT_EQ(Lignes("SELECT IM_NUM FROM DPI_PARTS_SOC", "DB_D_REVISION"), std::vector<std::string>{"S3"});
}

KEL_INSTANCIER_MAGASINS(TPartsSocialesDPITest);

}  // namespace
}  // namespace kel
