// Revision cycles on a real dossier, on each store of the program (the Jet files and SQLite, or the run's
// MariaDB server): the cycle of an account by its longest root, the reclassification of the whole balance,
// the clearing of a cycle's validation, the cycle of the result accounts and the cycles of the year-end
// assistants.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dossier/CyclesRevision.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/tests/DossierOuvertTest.h"

using namespace kel;

namespace {

class CyclesRevision : public TDossierOuvertMagasinTest {
protected:
  ~CyclesRevision() override {
    // The assistants' table is the process's: the next test starts from the built-in one.
    ReinitialiserTableORI();
  }
  static TDataModuleBDDCompta& Compta() { return DataModuleBDDCompta(); }
  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") {
    KELBdd::ExecuterSQL(Alias, Requete);
  }
  static std::vector<std::string> Lignes(const std::string& Requete) { return LignesRequete(Requete); }
  // Roots of the commons, as the commons opening loads them.
  static void Racines(const std::vector<std::pair<std::string, std::string>>& RacinesCycles) {
    for (const auto& [racine, cycle] : RacinesCycles)
      Sql("INSERT INTO RACINE_CYCLE (RC_RACINE, CYC_CODE) VALUES ('" + racine + "', '" + cycle + "')", "DB_C_COMPTA");
    Compta().RafraichirRacinesCycles();
  }
  static void Cycles(const std::string& Codes, char Autres) {
    for (char c : Codes)
      Sql(std::string("INSERT INTO CYCLE (CYC_CODE, CYC_AUTRES) VALUES ('") + c + "', " + (c == Autres ? "TRUE" : "FALSE") +
              ")",
          "DB_C_COMPTA");
    KELBdd::RafraichirTables({Compta().TableCYCLE()});
  }
};

TEST_P(CyclesRevision, LeCycleDUnCompteEstCeluiDeSaPlusLongueRacine) {
  Racines({{"6", "H"}, {"60", "I"}, {"607", "J"}, {"4", "E"}, {"401", "D"}, {"7", "F"}});
  TKELTable& racines = *Compta().TableRACINE_CYCLE();
  TDataSource* maitre = racines.MasterSource();
  ASSERT_NE(maitre, nullptr);
  const std::vector<std::pair<std::string, std::string>> cas = {
      {"6071", "J"}, {"607", "J"},  {"6000", "I"}, {"6110", "H"}, {"6", "H"},
      {"4011", "D"}, {"4090", "E"}, {"7999", "F"}, {"8000", "K"},  // no root of class 8: the catch-all cycle
      {"5120", "K"}, {"", "K"}};
  for (const auto& [compte, cycle] : cas) EXPECT_EQ(Compta().TrouverCycle(compte), cycle) << compte;
  // The commons' roots table follows its cycle again, in its order.
  EXPECT_EQ(racines.MasterSource(), maitre);
  EXPECT_EQ(racines.MasterFields(), "CYC_CODE");
  EXPECT_EQ(racines.IndexFieldNames(), "CYC_CODE");
}

TEST_P(CyclesRevision, SansRacineToutCompteVaAuCycleAutres) {
  Cycles("ABX", 'X');
  Compta().AffectationORICycles();
  EXPECT_EQ(Compta().CycleAutres(), "X");
  EXPECT_EQ(Compta().TrouverCycle("607000"), "X");
}

TEST_P(CyclesRevision, LeClassementDeLaBalanceParCycle) {
  Racines({{"6", "H"}, {"60", "I"}, {"607", "J"}, {"41", "E"}});
  for (const char* compte : {"607100", "611000", "600000", "800000", "411000"})
    Sql(std::string("INSERT INTO BALANCE (CPT_CODE, CYC_CODE, BAL_REV, BAL_REV_NP1) VALUES ('") + compte +
        "', 'Z', 'N', 'N')");
  Sql("UPDATE PARAMETRAGE SET PAR_VER_CYCLE = 7", "DB_C_COMPTA");

  Compta().MAJCycleBalance();
  EXPECT_EQ(Lignes("SELECT CPT_CODE, CYC_CODE FROM BALANCE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"411000|E", "600000|I", "607100|J", "611000|H", "800000|K"}));
  EXPECT_EQ(Compta().TablePARAMETRE()->FieldByName("PAR_VER_CYCLE").AsInteger(), 7);
  EXPECT_EQ(LignesRequete("SELECT PAR_VER_CYCLE FROM PARAMETRE_COMPTA"), std::vector<std::string>{"7"});

  // A second run starts again from no cycle: a root removed no longer counts.
  Sql("DELETE FROM RACINE_CYCLE WHERE RC_RACINE = '607'", "DB_C_COMPTA");
  Compta().MAJCycleBalance();
  EXPECT_EQ(Lignes("SELECT CPT_CODE, CYC_CODE FROM BALANCE WHERE CPT_CODE = '607100'"),
            std::vector<std::string>{"607100|I"});
}

TEST_P(CyclesRevision, DevaliderUnCyclePourNOuNPlus1) {
  Sql("INSERT INTO CYCLE_VAL_SURV (CYC_CODE, CYC_CODE_VAL, CYC_CODE_SURV, CYC_CODE_VAL_NP1, CYC_CODE_SURV_NP1) "
      "VALUES ('A', 'REV', 'SUP', 'REV1', 'SUP1')");
  Sql("INSERT INTO CYCLE_VAL_SURV (CYC_CODE, CYC_CODE_VAL, CYC_CODE_SURV) VALUES ('B', 'REV', NULL)");
  const std::string lecture =
      "SELECT CYC_CODE, CYC_CODE_VAL, CYC_CODE_SURV, CYC_CODE_VAL_NP1, CYC_CODE_SURV_NP1 FROM CYCLE_VAL_SURV "
      "ORDER BY CYC_CODE";
  Compta().DevaliderDesurvaliderCycle("A", false);
  Compta().DevaliderDesurvaliderCycle("B", true);
  Compta().DevaliderDesurvaliderCycle("Z", false);
  EXPECT_EQ(Lignes(lecture), (std::vector<std::string>{"A|||REV1|SUP1", "B|REV|||"}));
  Compta().DevaliderDesurvaliderCycle("A", true);
  Compta().DevaliderDesurvaliderCycle("B", false);
  EXPECT_EQ(Lignes(lecture), (std::vector<std::string>{"A||||", "B||||"}));
  // The module's table shows what the statement wrote.
  TKELTable& table = *Compta().TableCYCLE_VAL_SURV();
  ASSERT_TRUE(table.Locate("CYC_CODE", {Variant(std::string("B"))}, {}));
  EXPECT_EQ(table.FieldByName("CYC_CODE_VAL").AsString(), "");
}

TEST_P(CyclesRevision, LeCycleDesComptesDeResultat) {
  EXPECT_EQ(Compta().RecupererCycleCompte12(), "");
  Racines({{"1", "A"}, {"120", "J"}});
  EXPECT_EQ(Compta().RecupererCycleCompte12(), "J");
}

TEST_P(CyclesRevision, LesCyclesDesAssistants) {
  const auto cycles = [](TCodeORI Code) {
    TEnregORI e;
    ObtenirORI(Code, e);
    return e.Cycles;
  };
  // The standard set keeps the built-in letters; CYCLE_ORI replaces those of the assistants it names, the
  // rows of one assistant joined in their order; a code without assistant changes nothing.
  Cycles(JeuCyclesStandard, 'K');
  for (const auto& [ori, cycle] : std::vector<std::pair<int, char>>{
           {coTVA, 'I'}, {coTVA, 'B'}, {coGuideRev, 'A'}, {coCaisse, 'N'}})
    Sql("INSERT INTO CYCLE_ORI (ORI_CODE, CYC_CODE) VALUES ('" + std::to_string(ori) + "', '" + cycle + "')",
        "DB_C_COMPTA");
  Compta().AffectationORICycles();
  EXPECT_EQ(Compta().CycleAutres(), "K");
  EXPECT_EQ(cycles(coImmobilisation), "G");
  EXPECT_EQ(cycles(coTVA), "BI");
  EXPECT_EQ(cycles(coCaisse), "N");

  // A cycle set of the firm's own sends every other assistant to the catch-all cycle.
  Sql("DELETE FROM CYCLE WHERE CYC_CODE IN ('L', 'M', 'N')", "DB_C_COMPTA");
  Sql("UPDATE CYCLE SET CYC_AUTRES = FALSE", "DB_C_COMPTA");
  Sql("UPDATE CYCLE SET CYC_AUTRES = TRUE WHERE CYC_CODE = 'A'", "DB_C_COMPTA");
  KELBdd::RafraichirTables({Compta().TableCYCLE()});
  Compta().AffectationORICycles();
  EXPECT_EQ(Compta().CycleAutres(), "A");
  EXPECT_EQ(cycles(coImmobilisation), "A");
  EXPECT_EQ(cycles(coLiaisonExcel), "A");
  EXPECT_EQ(cycles(coTVA), "BI");
}


TEST_P(CyclesRevision, UnClassementInterrompuLaisseLesCyclesEnPlace) {
  Racines({{"6", "H"}});
  Sql("INSERT INTO BALANCE (CPT_CODE, CYC_CODE, BAL_REV, BAL_REV_NP1) VALUES ('607100', 'Z', 'N', 'N')");
  // The roots cannot be read: the balance is not left without its cycles.
  Sql("DROP TABLE RACINE_CYCLE", "DB_C_COMPTA");
  EXPECT_ANY_THROW(Compta().MAJCycleBalance());
  EXPECT_EQ(Lignes("SELECT CPT_CODE, CYC_CODE FROM BALANCE"), std::vector<std::string>{"607100|Z"});
}

KEL_INSTANCIER_MAGASINS(CyclesRevision);

}  // namespace
