// The release of the investment subsidies on a real dossier on each store, the entry generated and read back:
// the last release year released whole and cleared, the elapsed part only mid-exercise, a subsidy whose asset
// left released at once and cleared, an asset gone giving no line, a second generation replacing the first;
// the renumbering and duplication with the plan, a number taken refused; the deletion of the entry.
#include <gtest/gtest.h>

#include "assets/maintenance/tests/OutilsMaintenanceTest.h"
#include "assets/yearend/RepriseSubventions.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Format.h"
#include "ui/TAttente.h"

namespace kel {
namespace {

using namespace test_immo;

class TRepriseSubventionsTest : public TMaintenanceTest {
protected:
  void SetUp() override {
    TMaintenanceTest::SetUp();
    if (!Ouvert()) return;
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 4)");
    for (const char* c : {"13100000", "13910000", "77700000"})
      KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte\", FALSE)", c));
    Revision(EncodeDate(2024, 12, 31));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
  }
  static void Revision(TDateTime Date) {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(Date);
    p.Post();
  }
  static void Rev(const std::string& R) { KELBdd::ExecuterSQL("DB_D_REVISION", R); }
  // A subsidy of 5 000 on the asset, released from 2020 over Duree years, 1 000 a year, ending at Fin.
  static void Subvention(const std::string& Code, const std::string& Immo, int Duree, TDateTime Fin) {
    int a = 0, m = 0, j = 0;
    DecodeDate(Fin, a, m, j);
    Rev(Format("INSERT INTO SUB_EQUIP (SUB_CODE, IM_NUM, SUB_MONTANT, CPT_SUBVENTION, CPT_CAPITAUX, CPT_PRODUIT, "
               "SUB_DATE_DEB_REPRISE, SUB_DUREE, SUB_DATE_FIN_REPRISE) VALUES (\"%s\", \"%s\", 5000, \"13100000\", "
               "\"13910000\", \"77700000\", DATESERIAL(2020, 1, 1), %d, DATESERIAL(%d, %d, %d))",
               Code, Immo, Duree, a, m, j));
    for (int an = 2020; an < 2020 + Duree; ++an)
      Rev(Format("INSERT INTO SUB_ETAL (SUB_CODE, SUE_ANNEE, SUE_MONTANT) VALUES (\"%s\", %d, 1000)", Code, an));
  }
  static std::vector<std::string> Ecriture() {
    return LignesRequete("SELECT E.ECR_REF, L.LE_JOUR, L.CPT_CODE, L.LE_LIB, L.LE_DEB_PIV, L.LE_CRE_PIV FROM "
                         "LIGNE_ECRITURE L INNER JOIN ECRITURE E ON L.ECR_CODE = E.ECR_CODE ORDER BY L.LE_CODE",
                         "DB_D_COMPTA");
  }
};

TEST_P(TRepriseSubventionsTest, RepriseEtSolde) {
  Actif("A1");
  Actif("A2");
  Subvention("S1", "A1", 5, EncodeDate(2024, 12, 31));  // its last year
  Subvention("S2", "A2", 7, EncodeDate(2024, 6, 30));   // the asset left mid-2024
  Subvention("S3", "ZZ", 5, EncodeDate(2024, 12, 31));  // no asset
  for (int passage = 0; passage < 2; ++passage) {
    std::unique_ptr<TORIGenRetour> r = GenererRepriseSubventions(mrsAutomatique);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Ecriture(), (std::vector<std::string>{
                              "ORI_RSUB|31|13910000|Rep. Sub. n°S1|1000|0", "ORI_RSUB|31|77700000|Rep. Sub. n°S1|0|1000",
                              "ORI_RSUB|31|13100000|Annul. Sub. n°S1|5000|0", "ORI_RSUB|31|13910000|Annul. Sub. n°S1|0|5000",
                              "ORI_RSUB|31|13910000|Ces. Sub. n°S2|3000|0", "ORI_RSUB|31|77700000|Ces. Sub. n°S2|0|3000",
                              "ORI_RSUB|31|13100000|Annul. Sub. n°S2|5000|0",
                              "ORI_RSUB|31|13910000|Annul. Sub. n°S2|0|5000"}))
        << passage;
  }
  // Mid-exercise: the elapsed part of S1, no clearing; S2's asset left by then.
  Revision(EncodeDate(2024, 6, 30));
  GenererRepriseSubventions(mrsAutomatique);
  const std::vector<std::string> milieu = Ecriture();
  ASSERT_EQ(milieu.size(), 6u);
  EXPECT_EQ(milieu[0], "ORI_RSUB|30|13910000|Rep. Sub. n°S1|500|0");
  EXPECT_EQ(milieu[1], "ORI_RSUB|30|77700000|Rep. Sub. n°S1|0|500");
  EXPECT_EQ(milieu[2].substr(0, 28), "ORI_RSUB|30|13910000|Ces. Su");
  // The entry goes after the question.
  Reponses = {false, true};
  EXPECT_FALSE(SupprimerEcritureRepriseSubventions(Repondre()));
  EXPECT_TRUE(SupprimerEcritureRepriseSubventions(Repondre()));
  EXPECT_TRUE(Ecriture().empty());
  Messages.clear();
  EXPECT_FALSE(SupprimerEcritureRepriseSubventions(Repondre()));
  EXPECT_EQ(Messages, (std::vector<std::string>{"Il n'y a aucune écriture à supprimer !"}));
}

TEST_P(TRepriseSubventionsTest, NumeroEtCopie) {
  Subvention("S1", "A1", 5, EncodeDate(2024, 12, 31));
  Subvention("S2", "A1", 5, EncodeDate(2024, 12, 31));
  const auto plans = [] {
    return LignesRequete("SELECT SUB_CODE, COUNT(*) FROM SUB_ETAL GROUP BY SUB_CODE ORDER BY SUB_CODE", "DB_D_REVISION");
  };
  Messages.clear();
  EXPECT_FALSE(CopierSubvention("S1", "S2 ", true));
  EXPECT_EQ(Messages, (std::vector<std::string>{"Cette subvention existe déjà !"}));
  EXPECT_TRUE(CopierSubvention("S1", "S1B", false));
  EXPECT_EQ(plans(), (std::vector<std::string>{"S1|5", "S1B|5", "S2|5"}));
  EXPECT_TRUE(CopierSubvention("S2", "S9", true));
  EXPECT_EQ(plans(), (std::vector<std::string>{"S1|5", "S1B|5", "S9|5"}));
  EXPECT_EQ(LignesRequete("SELECT SUB_CODE, SUB_MONTANT, IM_NUM FROM SUB_EQUIP ORDER BY SUB_CODE", "DB_D_REVISION"),
            (std::vector<std::string>{"S1|5000|A1", "S1B|5000|A1", "S9|5000|A1"}));
  // After the exercise end, only the subsidies released beyond it are listed.
  Rev("UPDATE SUB_EQUIP SET SUB_DATE_FIN_REPRISE = DATESERIAL(2026, 12, 31) WHERE SUB_CODE = 'S9'");
  EXPECT_EQ(SubventionsListees().size(), 3u);
  Revision(EncodeDate(2025, 3, 31));
  EXPECT_EQ(SubventionsListees(), (std::vector<std::string>{"S9"}));
}

// The default accounts: the firm's row of the dossier's chart, the dossier's own value over it, written only when
// changed and back to "not set" when the firm's default is put back. The recomputed plan replaces the old rows.
TEST_P(TRepriseSubventionsTest, ComptesParDefautEtRecalcul) {
  KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM SUB_PARAM_COMPTE");
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO SUB_PARAM_COMPTE (SPC_SUB_INSCRITE, SPC_QUOTE_PART, SPC_UTIL_NPC) "
                                       "VALUES ('139', '777', FALSE)");
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO SUB_PARAM_COMPTE (SPC_SUB_INSCRITE, SPC_QUOTE_PART, SPC_UTIL_NPC) "
                                       "VALUES ('138', '747', TRUE)");
  Rev("DELETE FROM SUB_PARAM_COMPTE");
  const auto dossier = [] { return LignesRequete("SELECT SPC_QUOTE_PART FROM SUB_PARAM_COMPTE", "DB_D_REVISION"); };
  TCompteParamSubvention quote{"SPC_QUOTE_PART"};
  quote.Charger();
  EXPECT_EQ(quote.Defaut, "777");
  EXPECT_EQ(quote.Compte, "777");
  EXPECT_FALSE(quote.Enregistrer());
  EXPECT_TRUE(dossier().empty());
  quote.Compte = "77810000";
  EXPECT_TRUE(quote.Enregistrer());
  EXPECT_EQ(dossier(), (std::vector<std::string>{"7781"}));
  TCompteParamSubvention relu{"SPC_QUOTE_PART"};
  relu.Charger();
  EXPECT_EQ(relu.Compte, "7781");
  relu.RetablirDefaut();
  EXPECT_TRUE(relu.Enregistrer());
  EXPECT_EQ(dossier(), (std::vector<std::string>{""}));

  Actif("A1");
  Subvention("S1", "A1", 5, EncodeDate(2024, 12, 31));
  Rev("UPDATE SUB_EQUIP SET SUB_AMORTISSEMENT = 'L', SUB_TAUX = 20 WHERE SUB_CODE = 'S1'");
  Rev("UPDATE SUB_ETAL SET SUE_MONTANT = 1 WHERE SUB_CODE = 'S1'");
  Rev("INSERT INTO SUB_ETAL (SUB_CODE, SUE_ANNEE, SUE_MONTANT) VALUES ('S1', 2031, 7)");
  TAttente attente;
  EXPECT_FALSE(RecalculerEtalementSubvention("S0", attente));
  ASSERT_TRUE(RecalculerEtalementSubvention("S1", attente));
  EXPECT_EQ(LignesRequete("SELECT COUNT(*), SUM(SUE_MONTANT), MAX(SUE_ANNEE) FROM SUB_ETAL WHERE SUB_CODE = 'S1'", "DB_D_REVISION"),
            (std::vector<std::string>{"5|5000|2024"}));
}

KEL_INSTANCIER_MAGASINS(TRepriseSubventionsTest);

}  // namespace
}  // namespace kel
