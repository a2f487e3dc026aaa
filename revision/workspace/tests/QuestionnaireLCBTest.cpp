// The anti-money-laundering questionnaire's rules: the statements a chain previews, the beneficiary numbers
// (none past the list's end), and on the workspace's small dossier (each file store) the answers stored on
// month 0 up to a grouping not computed, and the birth dates copied to the twelve months.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/log/EGestion.h"
#include "revision/workspace/QuestionnaireLCB.h"
#include "revision/workspace/tests/DossierBalanceTest.h"

namespace kel {
namespace {

// No dossier is opened here. A map stands for the table of statements, so the expansion of a chain
// is checked apart from any store.
TEST(QuestionnaireLCB, EtatsDeLaChaineEtNumerosDesBeneficiaires) {
  // BEN03 and BEN04 are left out on purpose: BEN05 must still be found, so the search for
  // beneficiaries cannot stop at the first gap.
  const std::map<std::string, std::string> table = {{"LCB_QTR1", "q1.vre"}, {"LCB_QTR2", "q2.vre"}, {"LCB_BEN01", "LCB_BEN#.vre"},
                                                    {"LCB_BEN02", "LCB_BEN#.vre"}, {"LCB_BEN05", "LCB_BEN#.vre"}, {"LCB_PP", "pp.vre"}};
  // The lookup leaves Code and Indice unset, so the values checked below are filled in by
  // EtatsQuestionnaireLCB itself.
  const TChercherEtatLCB chercher = [&](const std::string& Code) -> std::optional<TEtatLCB> {
    const auto i = table.find(Code);
    if (i == table.end()) return std::nullopt;
    TEtatLCB e;
    e.Libelle = "Etat " + Code;
    e.Vre = i->second;
    return e;
  };
  const auto codes = [](const TQuestionnaireLCB& Q) {
    std::vector<std::string> r;
    for (const TEtatLCB& e : Q.Etats) r.push_back(e.Code + "/" + std::to_string(e.Indice));
    return r;
  };
  // QTR2 alone, BEN02 without BEN01, an unknown code: nothing.
  EXPECT_TRUE(EtatsQuestionnaireLCB({"LCB_QTR2", "LCB_BEN02", "LCB_XYZ", "LCB_AMM1"}, chercher).Etats.empty());
  // Four codes become eight statements: LCB_QTR1 brings LCB_QTR2 with it, LCB_BEN01 brings 02 and
  // 05, and LCB_PP stays alone. The second LCB_QTR1 is expanded again, as duplicates are kept in
  // chain order.
  const TQuestionnaireLCB q = EtatsQuestionnaireLCB({"LCB_QTR1", "LCB_BEN01", "LCB_PP", "LCB_QTR1"}, chercher);
  EXPECT_EQ(codes(q), (std::vector<std::string>{"LCB_QTR1/0", "LCB_QTR2/0", "LCB_BEN01/1", "LCB_BEN02/2", "LCB_BEN05/5", "LCB_PP/0",
                                                "LCB_QTR1/0", "LCB_QTR2/0"}));
  // The numbers lose their leading zero: LCB_BEN05 gives "5".
  EXPECT_EQ(q.ListeBeneficiaire, (std::vector<std::string>{"1", "2", "5"}));
  EXPECT_EQ(q.Etats[0].Libelle, "Etat LCB_QTR1");

  // The index is moved on by the call itself: 0, 1, 2, then 3. The fourth call returns an empty
  // text and leaves it at 3.
  int32_t indice = 0;
  std::vector<std::string> numeros;
  for (int i = 0; i < 4; ++i) numeros.push_back(NumeroBeneficiaireSuivant(q.ListeBeneficiaire, indice));
  EXPECT_EQ(numeros, (std::vector<std::string>{"1", "2", "5", ""}));
  EXPECT_EQ(indice, 3);
}

class QuestionnaireLCBDossier : public TDossierBalanceTest {
protected:
  void SetUp() override {
    TDossierBalanceTest::SetUp();
    if (!Ouvert()) return;
    Sql("DELETE FROM EXTRA_COMPTABLE");
    TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
    // A table left by an interrupted run would make the CREATE TABLE fail.
    KELBdd::DetruireTableTemp(temp, "TMP_REGROUP");
    KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_REGROUP (REG_CODE TEXT(255), EXTRA_COMPTABLE TEXT(32), TEXTE TEXT(255), N DOUBLE)");
    // R1 carries its answer in TEXTE and R2 in N, so both a text and a number are stored. The
    // doubled quotes reach the table as single ones.
    KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_REGROUP (REG_CODE, EXTRA_COMPTABLE, TEXTE, N) VALUES ('R1', 'LCB_PP_NOM', 'Dupont ''Jean''', 0)");
    KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_REGROUP (REG_CODE, EXTRA_COMPTABLE, TEXTE, N) VALUES ('R2', 'LCB_PP_DTNAISS', '', 19800412)");
    DataModuleBDDCommun().RafraichirDBTemp();
  }
  void TearDown() override {
    if (Ouvert()) KELBdd::DetruireTableTemp(DataModuleBDDCommun().DatabaseTEMP(), "TMP_REGROUP");
    TDossierBalanceTest::TearDown();
  }
};

TEST_P(QuestionnaireLCBDossier, ReponsesEtDatesDeNaissance) {
  // The fields before a missing grouping stay stored; a second refresh writes over month 0.
  EXPECT_THROW(
      {
        try {
          // R9 stands between two known groupings: R1 is already written when it throws and R2 is
          // never reached, hence the single row read afterwards. The inner catch checks the
          // message, then rethrows for EXPECT_THROW.
          EnregistrerReponsesLCB({"R1", "R9", "R2"});
        } catch (const EGestion& e) {
          EXPECT_EQ(e.Message(), "Regroupement \"R9\" non calculé !");
          throw;
        }
      },
      EGestion);
  EXPECT_EQ(Lignes("SELECT EC_CODE, EC_MOIS, EC_LIB FROM EXTRA_COMPTABLE"), std::vector<std::string>{"LCB_PP_NOM|0|Dupont 'Jean'"});
  // R1 is stored a second time, yet the count is two and not three.
  EnregistrerReponsesLCB({"R1", "R2"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM EXTRA_COMPTABLE"), std::vector<std::string>{"2"});

  // A beneficiary's date, month 3 already there with its own text.
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB, EC_V0) VALUES (\"LCB_BEN03_DTNAISS\", 0, \"B3\", 19751201)");
  // This row differs from the month 0 one in both label and value, which shows which of the two
  // the copy replaces.
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB, EC_V0) VALUES (\"LCB_BEN03_DTNAISS\", 3, \"ancien\", 1)");
  CopierDatesNaissanceLCB();
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM EXTRA_COMPTABLE WHERE (EC_CODE = \"LCB_PP_DTNAISS\") AND (EC_MOIS BETWEEN 1 AND 12) AND "
                   "(EC_V0 = 19800412) AND (EC_REPRISE = TRUE)"),
            std::vector<std::string>{"12"});
  // The value 1 gives way to the date of month 0, while the label already there stays.
  EXPECT_EQ(Lignes("SELECT EC_LIB, EC_V0 FROM EXTRA_COMPTABLE WHERE (EC_CODE = \"LCB_BEN03_DTNAISS\") AND (EC_MOIS = 3)"),
            std::vector<std::string>{"ancien|19751201"});
  // Thirteen is months 0 to 12: the source row is marked EC_REPRISE too, not just its copies.
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM EXTRA_COMPTABLE WHERE (EC_CODE = \"LCB_BEN03_DTNAISS\") AND (EC_REPRISE = TRUE)"),
            std::vector<std::string>{"13"});
  // Other codes are left alone.
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM EXTRA_COMPTABLE WHERE EC_CODE = \"LCB_PP_NOM\""), std::vector<std::string>{"1"});
}

// Only the TEST_P cases depend on this line; the plain TEST above runs once without it.
KEL_INSTANCIER_MAGASINS(QuestionnaireLCBDossier);

}  // namespace
}  // namespace kel
