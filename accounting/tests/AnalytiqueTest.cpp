// Analytic accounting on a real dossier: which accounts are subject to it, the creation of missing sections,
// and the one-way conversion to non-hierarchical sections with the adaptation of key and split lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "accounting/Analytique.h"
#include "dossier/tests/DossierOuvertTest.h"

using namespace kel;

namespace {

class Analytique : public TDossierOuvertTest {
protected:
  static void Section(const char* N1, const char* N2, const char* N3, const char* Lib) {
    Sql(std::string("INSERT INTO SECTION_ANA (SEC_N1, SEC_N2, SEC_N3, SEC_LIB) VALUES (\"") + N1 + "\", \"" + N2 +
        "\", \"" + N3 + "\", \"" + Lib + "\")");
  }
  static std::vector<std::string> Sections() {
    return Lignes("SELECT SEC_N1, SEC_N2, SEC_N3, SEC_LIB FROM SECTION_ANA ORDER BY SEC_N1, SEC_N2, SEC_N3");
  }
};

TEST_F(Analytique, ComptesSoumisSelonLeurClasse) {
  Parametre("PAR_ANA12345", true);
  Parametre("PAR_ANA6", true);
  Parametre("PAR_ANA7", false);
  // Analytic accounting off: no account, whatever the class flags.
  for (const char* c : {"C101", "601", "401"}) EXPECT_FALSE(CompteSoumisAnalytique(c)) << c;
  Parametre("PAR_NIV_ANA", 2);
  EXPECT_TRUE(GestionAnalytiqueActive());
  const std::pair<const char*, bool> cas[] = {{"C101", true}, {"F2", true},    {"101", true}, {"801", true},
                                              {"601", true},  {"706", false},  {"c101", false},
                                              {"9000", false}, {"0401", false}, {"", false}};
  for (const auto& [compte, soumis] : cas) EXPECT_EQ(CompteSoumisAnalytique(compte), soumis) << compte;

  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_ANA, CPT_COL) VALUES (\"601000\", \"N\", FALSE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_ANA, CPT_COL) VALUES (\"602000\", \"O\", FALSE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_ANA, CPT_COL) VALUES (\"706000\", \"O\", FALSE)");
  Rafraichir(Compta().TableCOMPTE());
  EXPECT_FALSE(CompteAnalytique("601000"));  // subject, not analytic
  EXPECT_TRUE(CompteAnalytique("602000"));
  EXPECT_FALSE(CompteAnalytique("706000"));  // analytic mark, class not subject
  EXPECT_FALSE(CompteAnalytique("603000"));  // no such account
}

TEST_F(Analytique, CreationDesSectionsManquantes) {
  Parametre("PAR_NIV_ANA", 3);
  CreerSectionsAnaManquantes("Atelier", "A", "B", "");
  EXPECT_EQ(Sections(), (std::vector<std::string>{"A|||Section créée automatiquement niveau 1", "A|B||Atelier"}));
  CreerSectionsAnaManquantes("Autre", "A", "B", "");  // both exist, with a label
  EXPECT_EQ(Sections().size(), 2u);
  EXPECT_EQ(Sections()[1], "A|B||Atelier");
}

TEST_F(Analytique, ConversionNonHierarchique) {
  Parametre("PAR_NIV_ANA", 2);
  Section("A", "", "", "Agence A");
  Section("B", "", "", "Agence B");
  Section("A", "X", "", "Vente");
  Section("B", "X", "", "Vente B");
  Section("", "", "", "Vide");
  Rafraichir(Compta().TableSECTION_ANA());
  Sql("INSERT INTO LIGNE_REPARTITION (CR_CODE, LR_ORDRE, LR_N1, LR_N2, LR_N3, LR_REPARTITION) "
      "VALUES (\"K1\", 1, \"A\", \"\", \"C\", 100)");
  Sql("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_N2, ANA_N3, ANA_DEB_ORG) VALUES (1, \"B\", \"X\", \"\", 10)");
  Sql("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_N2, ANA_N3, ANA_DEB_ORG) VALUES (2, \"A\", \"\", \"Z\", 10)");

  // Without an operator the question is answered no: nothing changes.
  EXPECT_FALSE(ConvertirAnalytiqueNonHierarchique(false));
  EXPECT_TRUE(AnalytiqueHierarchique());
  EXPECT_EQ(Sections().size(), 5u);

  EXPECT_TRUE(ConvertirAnalytiqueNonHierarchique(true));
  EXPECT_FALSE(AnalytiqueHierarchique());
  // Level 2 keeps one "X" (the first row read, with its label); the empty row goes; the placeholder of
  // level 2 is made for the cells filled, level 3 is beyond the two levels in use and only emptied.
  EXPECT_EQ(Sections(), (std::vector<std::string>{"|#ANA_MOD||Créée par la modification analytique", "|X||Vente",
                                                  "A|||Agence A", "B|||Agence B"}));
  EXPECT_EQ(Lignes("SELECT LR_N1, LR_N2, LR_N3 FROM LIGNE_REPARTITION"), std::vector<std::string>{"A|#ANA_MOD|"});
  EXPECT_EQ(Lignes("SELECT ANA_N1, ANA_N2, ANA_N3 FROM ANALYTIQUE ORDER BY LE_CODE"),
            (std::vector<std::string>{"B|X|", "A|#ANA_MOD|"}));
  // Already non-hierarchical: nothing is asked.
  EXPECT_TRUE(ConvertirAnalytiqueNonHierarchique(false));
  const std::string question = "Cette opération est irréversible, êtes-vous sûr de vouloir continuer ?";
  EXPECT_EQ(std::count(Messages.begin(), Messages.end(), question), 1);
}

}  // namespace
