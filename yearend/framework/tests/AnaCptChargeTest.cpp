// The charge-account analysis of the tax assistants on a real dossier (exercise 2024): the lines a rebuild lists
// by layout (each once, simulations and the assistant's own entry), the ticks kept across rebuilds and layouts,
// the ticked totals before any rebuild, and the titles of the columns.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "yearend/framework/AnaCptCharge.h"

namespace kel {
namespace {

class AnaCptCharge : public TDossierOuvertMagasinTest {
protected:
  AnaCptCharge() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Revision(EncodeDate(2024, 12, 31));
    // Entry, reference, year, month: its one line LE_CODE = 10 x entry, on the account, debit.
    struct TLigne {
      int Ecr;
      const char* Ref;
      int Annee, Mois;
      const char* Compte;
      int Debit;
    };
    for (const TLigne& l : std::vector<TLigne>{{1, "FAC", 2024, 3, "606100", 100},
                                               {2, "FAC", 2024, 4, "631100", 50},
                                               {3, "SIMU_1", 2024, 6, "631200", 30},
                                               {4, "ORI_RTXA", 2024, 12, "631300", 99},
                                               {5, "FAC", 2025, 2, "631400", 70},
                                               {6, "SIMU_2", 2025, 2, "631500", 20}}) {
      Compta(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (%d, \"OD\", %d, %d, \"%s\")",
                    l.Ecr, l.Annee, l.Mois, l.Ref));
      Compta(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_PIECE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) "
                    "VALUES (%d, %d, \"%s\", 10, \"P%d\", \"Ligne %d\", %d, 0)",
                    l.Ecr * 10, l.Ecr, l.Compte, l.Ecr, l.Ecr, l.Debit));
    }
  }
  static void Revision(TDateTime Date) {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(Date);
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.Post();
  }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  static std::vector<std::string> Listees() {
    std::vector<std::string> r;
    for (const TLigneAnaCptCharge& l : LireLignesAnaCptCharge())
      r.push_back(Format("%d|%s|%s%s%s", l.LeCode, l.Compte, l.N_1 ? "1" : "0", l.N ? "1" : "0", l.NP1 ? "1" : "0"));
    return r;
  }
  static std::vector<std::string> Conservees() {
    return LignesRequete("SELECT ORC_LE_CODE, ORC_REV_NP1 FROM ORI_ANA_CPT_CHG WHERE ORC_CODE_ORI = \"ORI_RTXA\" ORDER BY ORC_LE_CODE",
                         "DB_D_REVISION");
  }
};

TEST_P(AnaCptCharge, LignesParDispositionEtCochesConservees) {
  ASSERT_TRUE(Ouvert());
  // Roots 6 and 63 take line 20 twice: listed once. The simulation is listed, the assistant's own entry and the
  // line after the revision date are not.
  MAJEntrerTable("ORI_RTXA", "6;63");
  EXPECT_EQ(Listees(), (std::vector<std::string>{"10|606100|000", "20|631100|000", "30|631200|000"}));
  EXPECT_EQ(Conservees().size(), 3u);

  std::vector<TLigneAnaCptCharge> lignes = LireLignesAnaCptCharge();
  ASSERT_EQ(lignes.size(), 3u);
  // The tick moves from N-1 to N; a second click on N leaves the line unticked.
  CocherLigneAnaCptCharge(lignes[0], cacN_1, "");
  CocherLigneAnaCptCharge(lignes[0], cacN, "");
  EXPECT_TRUE(lignes[0].N && !lignes[0].N_1);
  CocherLigneAnaCptCharge(lignes[1], cacN, "E1");
  EXPECT_EQ(lignes[1].AutreInfo, "E1");
  CocherLigneAnaCptCharge(lignes[2], cacN, "E1");
  CocherLigneAnaCptCharge(lignes[2], cacN, "E1");
  EXPECT_FALSE(lignes[2].N);
  EXPECT_EQ(lignes[2].AutreInfo, "");
  for (const TLigneAnaCptCharge& l : lignes) EcrireLigneAnaCptCharge(l);
  EnregistrerCochesAnaCptCharge("ORI_RTXA");

  EXPECT_EQ(CalculerTotalTmpORI("ORI_RTXA", "TMP_N", "", ""), Currency::DepuisEntier(150));
  EXPECT_EQ(CalculerTotalTmpORI("ORI_RTXA", "TMP_N", "E1", ""), Currency::DepuisEntier(50));
  EXPECT_EQ(CalculerTotalTmpORI("ORI_RTXA", "TMP_N", "", "6311;6312"), Currency::DepuisEntier(50));
  EXPECT_EQ(CalculerTotalTmpORI("ORI_RTXA", "TMP_N_1", "", ""), Currency());
  // The amounts the books hold now, not the copies.
  Compta("UPDATE LIGNE_ECRITURE SET LE_DEB_PIV = 120 WHERE LE_CODE = 10");
  EXPECT_EQ(CalculerTotalTmpORI("ORI_RTXA", "TMP_N", "", ""), Currency::DepuisEntier(170));

  // The next-exercise layout: the lines after the exercise end up to the revision date, without simulations; the
  // rows of the other layout stay.
  Revision(EncodeDate(2025, 3, 31));
  MAJEntrerTable("ORI_RTXA", "6");
  EXPECT_EQ(Listees(), std::vector<std::string>{"50|631400|000"});
  EXPECT_EQ(Conservees(), (std::vector<std::string>{"10|False", "20|False", "30|False", "50|True"}));

  // Back to N: the ticks come back; a line whose entry was deleted loses its row and its share of the total.
  Revision(EncodeDate(2024, 12, 31));
  Compta("DELETE FROM LIGNE_ECRITURE WHERE LE_CODE = 20");
  MAJEntrerTable("ORI_RTXA", "6");
  EXPECT_EQ(Listees(), (std::vector<std::string>{"10|606100|010", "30|631200|000"}));
  EXPECT_EQ(Conservees(), (std::vector<std::string>{"10|False", "30|False", "50|True"}));
  EXPECT_EQ(CalculerTotalTmpORI("ORI_RTXA", "TMP_N", "", ""), Currency::DepuisEntier(120));
}

// Before any rebuild for the reference, the ticks kept for the current layout count, under the same restrictions.
TEST_P(AnaCptCharge, TotalAvantToutReconstruction) {
  ASSERT_TRUE(Ouvert());
  for (const char* v : {"(10, 'ORI_RCSS', TRUE, FALSE, 'E1')", "(20, 'ORI_RCSS', TRUE, FALSE, 'E2')",
                        "(30, 'ORI_RCSS', TRUE, TRUE, '')", "(999, 'ORI_RCSS', TRUE, FALSE, '')",
                        "(50, 'ORI_RPEC', TRUE, FALSE, '')"})
    Rev(std::string("INSERT INTO ORI_ANA_CPT_CHG (ORC_LE_CODE, ORC_CODE_ORI, ORC_N, ORC_REV_NP1, ORC_AUTRE_INFO) VALUES ") + v);
  // Another assistant's rebuild does not hide them.
  MAJEntrerTable("ORI_RTXA", "6");
  EXPECT_EQ(CalculerTotalTmpORI("ORI_RCSS", "TMP_N", "", ""), Currency::DepuisEntier(150));
  EXPECT_EQ(CalculerTotalTmpORI("ORI_RCSS", "TMP_N", "E1", ""), Currency::DepuisEntier(100));
  EXPECT_EQ(CalculerTotalTmpORI("ORI_RCSS", "TMP_N", "", "631"), Currency::DepuisEntier(50));
  EXPECT_EQ(CalculerTotalTmpORI("ORI_RCSS", "TMP_N_1", "", ""), Currency());
  Revision(EncodeDate(2025, 3, 31));
  EXPECT_EQ(CalculerTotalTmpORI("ORI_RCSS", "TMP_N", "", ""), Currency::DepuisEntier(30));
}

TEST_P(AnaCptCharge, TitresDesColonnes) {
  ASSERT_TRUE(Ouvert());
  TColonnesAnaCptCharge c = RenvoitDatesColonnes("ORI_RTXA");
  EXPECT_EQ(c.TitreN_1, "01/01/2023 au 31/12/2023");
  EXPECT_EQ(c.TitreN, "01/01/2024 au 31/12/2024");
  EXPECT_EQ(c.DateN_1, "31/12/2023");
  EXPECT_EQ(c.Grille[1], "31/12/2024");
  EXPECT_FALSE(c.AffColN_1);
  EXPECT_TRUE(c.Gris && c.GrisNp1 && c.CSS_N);
  Revision(EncodeDate(2025, 3, 31));
  c = RenvoitDatesColonnes("ORI_RTXA");
  EXPECT_EQ(c.TitreN_1, "");
  EXPECT_EQ(c.TitreN, "01/01/2024 au 31/12/2024");
  EXPECT_EQ(c.TitreNp1, "01/01/2025 au 31/03/2025");
  EXPECT_EQ(c.Grille[2], "31/03/2025");
  // Not one of the next-exercise assistants: nothing.
  c = RenvoitDatesColonnes("ORI_RTVV");
  EXPECT_EQ(c.TitreN + c.TitreNp1 + c.TitreN_1 + c.Grille[0] + c.Grille[1] + c.Grille[2], "");
}

KEL_INSTANCIER_MAGASINS(AnaCptCharge);

}  // namespace
}  // namespace kel
