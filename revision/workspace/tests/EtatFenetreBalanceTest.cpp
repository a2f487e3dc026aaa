// The revision window's saved state: the AVANCEMENT row written on the file stores (inserted, then updated,
// never for an empty cycle, a collective with a double quote kept as typed) and the saved column order.
#include <gtest/gtest.h>

#include "revision/workspace/EtatFenetreBalance.h"
#include "revision/workspace/tests/DossierBalanceTest.h"

namespace kel {
namespace {

class EtatFenetreBalance : public TDossierBalanceTest {};

TEST_P(EtatFenetreBalance, LigneAvancement) {
  Sql("DELETE FROM AVANCEMENT");
  std::vector<std::string> informations;
  const auto informer = [&](const std::string& M) { informations.push_back(M); };
  TEtatAvancement e;
  e.CycCode = "";
  EXPECT_FALSE(SauverAvancement(e, informer));
  EXPECT_EQ(informations, (std::vector<std::string>{"Le champ 'AVANCEMENT.CYC_CODE' ne peut pas être une chaîne vide"}));
  EXPECT_TRUE(Lignes("SELECT CYC_CODE FROM AVANCEMENT").empty());

  e.CycCode = "B";
  e.Totalisation = true;
  e.ComparerFinEx = true;
  e.Collectif = "41\"1";
  e.CptCode = "512'000";
  e.DateBal = 2;
  e.ComboRev = 2;
  e.GedFiltre = 1;
  e.GrQuest = true;
  EXPECT_TRUE(SauverAvancement(e, informer));
  EXPECT_EQ(Lignes("SELECT CYC_CODE, AVA_TOTALISATION, AVA_COLLECTIF, AVA_COMPARER_FIN_EX, AVA_MASQUER_ORI FROM AVANCEMENT"),
            (std::vector<std::string>{"B|True|41\"1|True|False"}));
  EXPECT_EQ(Lignes("SELECT CPT_CODE, AVA_DATE_BAL, AVA_COMBOBOX_SOLDE, AVA_COMBOBOX_REV, AVA_GED_FILTRE, AVA_GR_QUEST, "
                   "AVA_AVANCE FROM AVANCEMENT"),
            (std::vector<std::string>{"512'000|2|0|2|1|True|False"}));
  // A second closing updates the one row.
  e.CycCode = "*";
  e.Totalisation = false;
  e.ComparerFinEx = false;
  EXPECT_TRUE(SauverAvancement(e, informer));
  EXPECT_EQ(Lignes("SELECT CYC_CODE, AVA_TOTALISATION, AVA_COMPARER_FIN_EX FROM AVANCEMENT"),
            (std::vector<std::string>{"*|False|False"}));
  EXPECT_EQ(informations.size(), 1u);
  Sql("DELETE FROM AVANCEMENT");
}

TEST(OrdreColonnes, SauvegardeEtDefaut) {
  const auto texte = [](const std::vector<int32_t>& O) {
    std::string s;
    for (int32_t i : O) s += std::to_string(i) + ";";
    return s;
  };
  EXPECT_EQ(texte(OrdreColonnes(ColonnesIDDefaut)), ColonnesIDDefaut);
  EXPECT_EQ(texte(OrdreColonnes("")), ColonnesIDDefaut);
  // The omitted ids after the listed ones, in design order; unknown and repeated ones ignored.
  EXPECT_EQ(texte(OrdreColonnes("9;10;6;")), "9;10;6;4;5;7;8;11;12;13;14;15;16;17;18;19;20;");
  EXPECT_EQ(texte(OrdreColonnes("20;x;3;21;20;;5")), "20;5;4;6;7;8;9;10;11;12;13;14;15;16;17;18;19;");
}

KEL_INSTANCIER_MAGASINS(EtatFenetreBalance);

}  // namespace
}  // namespace kel
