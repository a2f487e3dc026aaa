// The due dates of payment plans read from the accounting commons of an open dossier: the month rules of
// each kind of line, the shares of the amount with their rounding remainder, and an unknown plan.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossier/PlanEcheancier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

// Each case writes the lines of a plan into the accounting commons, has CalculerEcheancesPlan work
// out the dates from a base date and an amount, and compares the whole answer as one text of
// "date;amount;" pairs. The fixture rewrites the plan before each calculation, so no line of an
// earlier case remains. The expected texts carry the rules: a delay counts 30 days as one month,
// and a month end, a fixed day or a ten-day period can then move the date.
struct TLignePlan {
  int Delai = 0;
  bool FinMois = false;
  int Jour = 0;
  bool Decade = false;
  const char* Taux = "0";
};

struct TCasPlan {
  const char* Nom;
  const char* Base;
  std::vector<TLignePlan> Lignes;
  const char* Montant;
  const char* Attendu;
};

class PlanEcheancier : public TDossierOuvertTest {
protected:
  // Deletes the plan's lines first, because the cases all reuse the same code. Taux goes into the
  // statement as a bare SQL number, so it is written with a point, not a comma.
  static void Plan(const std::string& Code, const std::vector<TLignePlan>& Lignes) {
    Sql("DELETE FROM LIGNE_PLAN_ECHEANCIER WHERE PEC_CODE = \"" + Code + "\"", "DB_C_COMPTA");
    for (const TLignePlan& l : Lignes) {
      Sql(Format("INSERT INTO LIGNE_PLAN_ECHEANCIER (PEC_CODE, LPE_DELAIS, LPE_FIN_MOIS, LPE_JOUR, LPE_DECAD, LPE_TAUX) "
                 "VALUES (\"%s\", %d, %s, %d, %s, %s)",
                 Code, l.Delai, l.FinMois ? "True" : "False", l.Jour, l.Decade ? "True" : "False", std::string(l.Taux)),
          "DB_C_COMPTA");
    }
  }
};

TEST_F(PlanEcheancier, ChaqueRegleDeDateEtDeMontant) {
  // Leftover days are added to the day number, then the length of the month entered is taken off:
  // 25 January plus 10 gives 35, less February's 28, hence 07/02. With 31 + 29 = 60, 28 then 31
  // come off, hence 01/03. A ten-day period ends strictly after the date, so the 10th goes to the
  // 20th. The last of three 33.33 % shares takes the remainder, 33,34, and a zero rate yields the
  // whole amount. 10.01 % of 49,5 is 4,95495: rounding to four decimals first would end at 4,96.
  const std::vector<TCasPlan> cas = {
      {"delai de 30 jours", "15/01/2024", {{30}}, "1250.5", "15/02/2024;1250,5;"},
      {"jour ramene a la fin de fevrier bissextile", "31/01/2024", {{30}}, "100", "29/02/2024;100;"},
      {"report sur le mois suivant", "25/01/2023", {{10}}, "100", "07/02/2023;100;"},
      {"report repete jusqu'a un jour valide", "31/01/2023", {{29}}, "100", "01/03/2023;100;"},
      {"delai de deux mois puis fin de mois", "10/03/2024", {{60, true}}, "100", "31/05/2024;100;"},
      {"delai qui passe l'annee", "15/11/2024", {{90}}, "100", "15/02/2025;100;"},
      {"delai de 360 jours en decembre", "15/12/2024", {{360}}, "100", "15/12/2025;100;"},
      {"jour fixe passe", "25/03/2024", {{0, false, 10}}, "100", "10/04/2024;100;"},
      {"jour fixe a venir", "05/03/2024", {{0, false, 10}}, "100", "10/03/2024;100;"},
      {"jour fixe 31 en avril", "05/04/2024", {{0, false, 31}}, "100", "30/04/2024;100;"},
      {"jour fixe passe en decembre", "20/12/2024", {{0, false, 5}}, "100", "05/01/2025;100;"},
      {"decade du 5", "05/03/2024", {{0, false, 0, true}}, "100", "10/03/2024;100;"},
      {"decade du 10", "10/03/2024", {{0, false, 0, true}}, "100", "20/03/2024;100;"},
      {"decade du 25", "25/03/2024", {{0, false, 0, true}}, "100", "31/03/2024;100;"},
      {"decade du dernier jour", "31/03/2024", {{0, false, 0, true}}, "100", "10/04/2024;100;"},
      {"decade de fin d'annee", "31/12/2024", {{0, false, 0, true}}, "100", "10/01/2025;100;"},
      {"trois tiers", "15/01/2024", {{30, false, 0, false, "33.33"}, {60, false, 0, false, "33.33"},
                                     {90, false, 0, false, "33.33"}},
       "100", "15/02/2024;33,33;15/03/2024;33,33;15/04/2024;33,34;"},
      {"ligne sans taux parmi d'autres", "15/01/2024", {{0, false, 0, false, "40"}, {30}}, "100",
       "15/01/2024;40;15/02/2024;100;"},
      {"part arrondie au centime", "15/01/2024", {{0, false, 0, false, "50"}, {30, false, 0, false, "50"}},
       "10.01", "15/01/2024;5,01;15/02/2024;5;"},
      {"part arrondie une seule fois", "15/01/2024", {{0, false, 0, false, "10.01"}}, "49.5", "15/01/2024;4,95;"},
  };
  for (const TCasPlan& c : cas) {
    Plan("P1", c.Lignes);
    // StrToCurr is given a decimal comma, while the table of cases writes amounts with a point.
    EXPECT_EQ(CalculerEcheancesPlan("P1", StrToDate(c.Base), StrToCurr(StringReplace(c.Montant, ".", ",", rfReplaceAll))),
              c.Attendu)
        << c.Nom;
  }
}

TEST_F(PlanEcheancier, PlanInconnuOuCodeAvecGuillemets) {
  Plan("P1", {{30}});
  EXPECT_EQ(CalculerEcheancesPlan("P2", StrToDate("15/01/2024"), Currency::DepuisEntier(100)), "");
  // P1 has a line on purpose: if the quotes in the code were not doubled, the OR clause would
  // match that line and a due date would come back.
  EXPECT_EQ(CalculerEcheancesPlan("P\" OR \"\"=\"", StrToDate("15/01/2024"), Currency::DepuisEntier(100)), "");
}

TEST_F(PlanEcheancier, DelaiNegatifRefuseSansPlanter) {
  // 5 January less 40 days gives day -35, which no month holds; the refusal must be an EGestion.
  Plan("P1", {{-40}});
  EXPECT_THROW(CalculerEcheancesPlan("P1", StrToDate("05/01/2024"), Currency::DepuisEntier(100)), EGestion);
}

}  // namespace
}  // namespace kel
