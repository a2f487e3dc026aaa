// The marks of whole cycles on the small dossier: validation with and without a row, the supervalidation
// guard, the other exercise's marks kept, the first mark of all cycles, the whole-cycle visas and their
// guards, the untouched and settled accounts, and the question asked before anything is written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Format.h"
#include "revision/workspace/ValidationCycle.h"
#include "revision/workspace/tests/DossierBalanceTest.h"

namespace kel {
namespace {

class ValidationCycle : public TDossierBalanceTest {
protected:
  TContexteCycle Cycle(const std::string& C, bool Rsup = false) {
    TContexteCycle c;
    c.Cycle = C;
    c.AutoriserRSUP = Rsup;
    return c;
  }
  TAvertissement Avertir() {
    return [this](const std::string& T) { Avertissements.push_back(T); };
  }
  static std::vector<std::string> Marques() {
    return Lignes("SELECT CYC_CODE, CYC_CODE_VAL, CYC_CODE_SURV, CYC_CODE_VAL_NP1, CYC_CODE_SURV_NP1 FROM CYCLE_VAL_SURV "
                  "ORDER BY CYC_CODE");
  }
  std::vector<std::string> Avertissements;
};

TEST_P(ValidationCycle, ValiderDevaliderUnCycle) {
  // Without a row: devalidating does nothing, validating inserts it, even without the supervisor right.
  EXPECT_TRUE(ValiderCycle(Cycle("A"), false, true, Avertir()));
  EXPECT_TRUE(Marques().empty());
  EXPECT_TRUE(ValiderCycle(Cycle("A"), true, true, Avertir()));
  EXPECT_EQ(Marques(), std::vector<std::string>{"A|JD|||"});
  EXPECT_EQ(EtatValidationCycle("A", "").Valide, "Cycle validé JD " + DateToStr(Now()));
  EXPECT_EQ(EtatValidationCycle("A", "").Survalide, "");
  EXPECT_EQ(EtatValidationCycle("B", "").Valide, "");

  // Devalidating keeps the row while it holds the other exercise's mark, then deletes it.
  Sql("UPDATE CYCLE_VAL_SURV SET CYC_CODE_VAL_NP1 = \"PAUL\"");
  EXPECT_TRUE(ValiderCycle(Cycle("A"), false, true, Avertir()));
  EXPECT_EQ(Marques(), std::vector<std::string>{"A|||PAUL|"});
  TContexteCycle np1 = Cycle("A");
  np1.Suffixe = "_NP1";
  EXPECT_TRUE(ValiderCycle(np1, false, true, Avertir()));
  EXPECT_TRUE(Marques().empty());
  EXPECT_TRUE(Avertissements.empty());
}

TEST_P(ValidationCycle, CycleSurvalideRefuseSansDroitSuperviseur) {
  Sql("INSERT INTO CYCLE_VAL_SURV (CYC_CODE, CYC_CODE_VAL, CYC_CODE_SURV) VALUES (\"B\", \"PAUL\", \"ANNE\")");
  const struct {
    bool Valider, Validation;
    const char* Message;
  } cas[] = {{true, true, "Vous ne pouvez pas Valider le cycle car celui-ci est survalider !"},
             {false, true, "Vous ne pouvez pas Dévalider le cycle car celui-ci est survalider !"},
             {true, false, "Vous ne pouvez pas Survalider le cycle car celui-ci est survalider !"},
             {false, false, "Vous ne pouvez pas DéSurvalider le cycle car celui-ci est survalider !"}};
  for (const auto& c : cas) {
    Avertissements.clear();
    EXPECT_FALSE(ValiderCycle(Cycle("B"), c.Valider, c.Validation, Avertir()));
    EXPECT_EQ(Avertissements, std::vector<std::string>{c.Message});
  }
  EXPECT_EQ(Marques(), std::vector<std::string>{"B|PAUL|ANNE||"});
  // With the right: de-supervalidated, the validation kept.
  EXPECT_TRUE(ValiderCycle(Cycle("B", true), false, false, Avertir()));
  EXPECT_EQ(Marques(), std::vector<std::string>{"B|PAUL|||"});
}

TEST_P(ValidationCycle, TousLesCyclesLaPremiereFois) {
  Sql("INSERT INTO CYCLE_VAL_SURV (CYC_CODE, CYC_CODE_SURV_NP1) VALUES (\"C\", \"ANNE\")");
  EXPECT_TRUE(ValiderCycle(Cycle("*"), true, true, Avertir()));
  EXPECT_EQ(Marques(), (std::vector<std::string>{"*|JD|||", "A|JD|||", "B|JD|||", "C|JD|||", "Z|JD|||"}));
  EXPECT_EQ(Lignes("SELECT DISTINCT CYC_DATE_VAL FROM CYCLE_VAL_SURV").size(), 1u);
  // Then every row together; devalidated, the rows go.
  EXPECT_TRUE(ValiderCycle(Cycle("*"), true, false, Avertir()));
  EXPECT_EQ(Marques()[2], "B|JD|JD||");
  EXPECT_TRUE(ValiderCycle(Cycle("*", true), false, false, Avertir()));
  // Devalidating every cycle keeps the N+1 mark another cycle holds: only the rows left without a mark go.
  Sql("UPDATE CYCLE_VAL_SURV SET CYC_CODE_VAL_NP1 = \"PAUL\" WHERE CYC_CODE = \"C\"");
  EXPECT_TRUE(ValiderCycle(Cycle("*"), false, true, Avertir()));
  EXPECT_EQ(Marques(), std::vector<std::string>{"C|||PAUL|"});
}

TEST_P(ValidationCycle, ReviserEtDereviserUnCycle) {
  TCompteursCycles compteurs;
  compteurs.Charger();
  Sql("INSERT INTO CYCLE_VAL_SURV (CYC_CODE, CYC_CODE_VAL) VALUES (\"B\", \"PAUL\")");
  // B holds supervised accounts: refused without the right, nothing written.
  EXPECT_FALSE(ReviserCycle(Cycle("B"), true, compteurs, {}, Avertir()));
  EXPECT_EQ(Avertissements, std::vector<std::string>{"Vous ne pouvez pas réviser car un des comptes concernés est supervisé !"});
  EXPECT_EQ(Visas("C001"), "N||");
  // Unreviewing is refused as well, the cycle devalidated all the same.
  EXPECT_FALSE(ReviserCycle(Cycle("B"), false, compteurs, {}, Avertir()));
  EXPECT_TRUE(Marques().empty());
  EXPECT_EQ(Visas("512000"), "O|PAUL|ANNE");

  // With the right the supervision codes stay; unreviewing removes both.
  EXPECT_TRUE(ReviserCycle(Cycle("B", true), true, compteurs, {}, Avertir()));
  EXPECT_EQ(Visas("C001"), "O|JD|");
  EXPECT_EQ(Visas("512000"), "O|JD|ANNE");
  EXPECT_EQ(Visas("101000"), "O|PAUL|");  // another cycle
  EXPECT_TRUE(ReviserCycle(Cycle("B", true), false, compteurs, {}, Avertir()));
  EXPECT_EQ(Visas("512000"), "N||");
  EXPECT_TRUE(DevisaCycleAutorise(Cycle("B")));

  // A point in suspense on an account shown stops the whole command.
  Parametre("PAR_BLOC_REV_SUSPENS", Variant("O"));
  Sql("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_EXE, NC_TYP, NC_NOTE, NC_SUS, NC_PER, NC_REG) VALUES "
      "(1, \"C003\", 0, 0, \"A voir\", TRUE, FALSE, FALSE)");
  Avertissements.clear();
  EXPECT_FALSE(ReviserCycle(Cycle("B", true), true, compteurs, {"C001", "C003"}, Avertir()));
  EXPECT_EQ(Avertissements,
            std::vector<std::string>{"Vous ne pouvez pas réviser car un des comptes concernés possèdent des notes en suspens !"});
  EXPECT_EQ(Visas("C001"), "N||");
  Parametre("PAR_BLOC_REV_SUSPENS", Variant("N"));
}

TEST_P(ValidationCycle, SuperviserUnCycle) {
  EXPECT_FALSE(SuperviserCycle(Cycle("C"), true, {}, Avertir()));  // without the right
  EXPECT_EQ(Visas("445660"), "N||");
  Sql("INSERT INTO CYCLE_VAL_SURV (CYC_CODE, CYC_CODE_SURV) VALUES (\"C\", \"ANNE\")");
  EXPECT_TRUE(SuperviserCycle(Cycle("C", true), true, {}, Avertir()));
  EXPECT_EQ(Visas("445660"), "N||JD");
  EXPECT_EQ(Marques(), std::vector<std::string>{"C||ANNE||"});
  EXPECT_TRUE(SuperviserCycle(Cycle("C", true), false, {}, Avertir()));
  EXPECT_EQ(Visas("445660"), "N||");
  EXPECT_TRUE(Marques().empty());
  EXPECT_FALSE(DevisaCycleAutorise(Cycle("B")));
}

TEST_P(ValidationCycle, ComptesNonMouvementesEtSoldes) {
  Balance("445700", "G", "C", 0, 0, "N", "", "");
  Balance("445800", "G", "C", 0, 0, "N", "", "");
  // 445800 moved in N-1.
  Parametre("PAR_FIN_EX1", Variant(VarDate{EncodeDate(2023, 12, 31)}));
  Parametre("PAR_DEB_EX1", Variant(VarDate{EncodeDate(2023, 1, 1)}));
  Sql("INSERT INTO ARCHIVAGE (ARC_MOIS, ARC_ANNEE, CPT_CODE, ARC_DEB_CUM, ARC_CRE_CUM) VALUES (12, 2023, \"445800\", 10, 0)");
  Rafraichir(Compta().TableARCHIVAGE());
  Compta().MAJParametres();
  EXPECT_TRUE(ViserComptesSansMouvement(Cycle("C"), false, false, false, true, Avertir()));
  EXPECT_EQ(Visas("445700"), "O|JD|");
  EXPECT_EQ(Visas("445800"), "N||");
  EXPECT_EQ(Visas("445660"), "N||");
  // N only: 445800 too.
  EXPECT_TRUE(ViserComptesSansMouvement(Cycle("C"), true, false, false, false, Avertir()));
  EXPECT_EQ(Visas("445800"), "N||JD");

  // Settled customers and suppliers: C003 (100 / 100), not the untouched general accounts.
  EXPECT_TRUE(ViserComptesSansMouvement(Cycle("*"), false, true, true, false, Avertir()));
  EXPECT_EQ(Visas("C003"), "O|JD|");
  EXPECT_EQ(Visas("C001"), "N||");
  EXPECT_EQ(Visas("445700"), "O|JD|JD");

  // A supervised account in scope without the right: refused.
  Sql("UPDATE BALANCE SET COL_CODE_SUP = \"ANNE\" WHERE CPT_CODE = \"C003\"");
  EXPECT_FALSE(ViserComptesSansMouvement(Cycle("B"), false, true, true, false, Avertir()));
  EXPECT_EQ(Avertissements, std::vector<std::string>{"Vous ne pouvez pas réviser car un des comptes concernés est supervisé !"});
  TContexteCycle entreprise = Cycle("B", true);
  entreprise.AccesEntreprise = true;
  EXPECT_FALSE(ViserComptesSansMouvement(entreprise, false, true, true, false, Avertir()));
}

TEST_P(ValidationCycle, RienSansOui) {
  TCompteursCycles compteurs;
  compteurs.Charger();
  std::vector<std::string> questions;
  const auto non = [&](const std::string& Q) {
    questions.push_back(Q);
    return false;
  };
  const TDatesQuestionCycle dates{"01/01/2024", "01/01/2023", "31/12/2024"};
  for (TCommandeCycle c : {ccValider, ccReviser, ccDereviser, ccSuperviser, ccReviserNonMouvNNm1, ccSuperviserTiersSoldes})
    EXPECT_FALSE(ExecuterCommandeCycle(c, Cycle("B", true), dates, compteurs, {}, non, Avertir()));
  EXPECT_EQ(questions, (std::vector<std::string>{
                           "Etes-vous sûr de vouloir valider l'ensemble du cycle B ?",
                           "Etes-vous sûr de vouloir réviser l'ensemble du cycle B ?",
                           "Etes-vous sûr de vouloir déréviser tous les comptes du cycle B ?",
                           "Etes-vous sûr de vouloir superviser l'ensemble du cycle B ?",
                           "Etes-vous sûr de vouloir réviser les comptes non mouvementés du 01/01/2023 au 31/12/2024 du cycle B ?",
                           "Etes-vous sûr de vouloir superviser les comptes tiers soldés au 31/12/2024 du cycle B ?",
                       }));
  EXPECT_TRUE(Marques().empty());
  EXPECT_EQ(Visas("C001"), "N||");
  EXPECT_EQ(QuestionCommandeCycle(ccReviserTiersNonMouvN, "*", dates),
            "Etes-vous sûr de vouloir réviser tous les comptes tiers non mouvementés du 01/01/2024 au 31/12/2024 ?");
  EXPECT_TRUE(ExecuterCommandeCycle(ccValider, Cycle("B"), dates, compteurs, {}, [](const std::string&) { return true; },
                                    Avertir()));
  EXPECT_EQ(Marques(), std::vector<std::string>{"B|JD|||"});
}

KEL_INSTANCIER_MAGASINS(ValidationCycle);

}  // namespace
}  // namespace kel
