// The banking lookups and small helpers: the BIC list of the Base folder, the display of an IBAN, the
// wildcard conditions, and on an open dossier the currency list, the missing grouping codes, the revision
// analytic sections through the module's table or by statement, and the EDI legal forms of the booklets'
// delivered base.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/U_KELDAL.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/UtilitairesBanque.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "structures/U_BaseLivree.h"

namespace kel {
namespace {

// Checks the banking and parameter helpers at two levels: string functions on literal cases, then
// functions that work on an open dossier. The dossier tests put their rows in place, call the
// helper and compare its result or the rows read back by Lignes. They share a fixture that empties
// the BIC list around each test. Statements for the commons or the booklets' base name their
// alias, while those for the dossier rely on the default of Sql.
TEST(FormatIBAN, GroupesDeQuatre) {
  // Spaces, U+00A0 and U+202F are dropped before regrouping, so an IBAN already spaced comes out
  // unchanged. The 27 characters of the first case give six groups of four and a last one of
  // three.
  const std::vector<std::pair<std::string, std::string>> cas = {
      {"FR7630006000011234567890189", "FR76 3000 6000 0112 3456 7890 189"},
      {"FR76 3000 6000 0112 3456 7890 189", "FR76 3000 6000 0112 3456 7890 189"},
      {"FR76\u00A03000\u202F6000 0112", "FR76 3000 6000 0112"},
      {"MT84MALT011000012345MTLCAST001SXYZ", "MT84 MALT 0110 0001 2345 MTLC AST0"},  // beyond 28 characters
      {"", ""},
  };
  for (const auto& [iban, attendu] : cas) EXPECT_EQ(FormaterIBAN(iban), attendu) << iban;
}

TEST(ConditionsSQL, EgalOuLike) {
  EXPECT_EQ(ConditionEgalOuLike("60*"), "LIKE '60*'");
  EXPECT_EQ(ConditionEgalOuLike("601000"), "= '601000'");
  // The question mark selects LIKE here, and the brackets go through as typed.
  EXPECT_EQ(ConditionEgalOuLike("6?1[0]"), "LIKE '6?1[0]'");
  // No wildcard, hence an equality. Each quote is doubled, which keeps the whole input inside one
  // literal.
  EXPECT_EQ(ConditionEgalOuLike("l'eau' OR '1'='1"), "= 'l''eau'' OR ''1''=''1'");
  EXPECT_FALSE(ContientJoker("601%"));
}

class UtilitairesBanque : public TDossierOuvertTest {
protected:
  // The BIC list outlives the lookup that loaded it. Without this release, and the one in the
  // destructor, a test could answer from the list of an earlier one.
  UtilitairesBanque() { LibererListeBIC(); }
  ~UtilitairesBanque() override { LibererListeBIC(); }
};

TEST_F(UtilitairesBanque, BICDuGuichetSinonDeLaBanque) {
  EXPECT_EQ(RechercherBIC("30006", "00001"), "");  // no list in the Base folder
  // Drops whatever the first lookup kept, so that the next one reads the file written below.
  LibererListeBIC();
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // lookup. Ten-digit keys join bank and branch (30006 then 00001), five-digit keys are the bank
  // alone, and the line without an equals sign must not disturb the others.
  std::ofstream(std::filesystem::path(RepertoireBase()) / "bic.kel")
      << "3000600001=AGRIFRPPGUI\r\n30006=AGRIFRPP\r\n10107=BREDFRPP\r\nligne sans egal\r\n";
  EXPECT_EQ(RechercherBIC("30006", "00001"), "AGRIFRPPGUI");
  // 3000600099 is not in the list, so the bank's own entry 30006 answers.
  EXPECT_EQ(RechercherBIC("30006", "00099"), "AGRIFRPP");
  EXPECT_EQ(RechercherBIC("10107", "12345"), "BREDFRPP");
  EXPECT_EQ(RechercherBIC("99999", "00001"), "");
  std::filesystem::remove(std::filesystem::path(RepertoireBase()) / "bic.kel");
  EXPECT_EQ(RechercherBIC("30006", "00001"), "AGRIFRPPGUI");  // read once, kept
}

TEST_F(UtilitairesBanque, DevisesAvecCoursDuJour) {
  Sql("INSERT INTO PARITES (PARITES_CODE, PARITES_LIB) VALUES (\"USD\", \"Dollar\")", "DB_C_COMMUN");
  Sql("INSERT INTO PARITES (PARITES_CODE, PARITES_LIB) VALUES (\"GBP\", \"Livre\")", "DB_C_COMMUN");
  std::unique_ptr<TKELTable> cours = KELBdd::CreerTable("DB_C_COMMUN", "PARITES_JOUR", "PrimaryKey");
  // USD gets two daily rates but must be listed once; GBP gets none and must stay out.
  for (const char* jour : {"01/02/2024", "01/03/2024"}) {
    cours->Append();
    cours->FieldByName("PARITES_CODE").SetValue("USD");
    cours->FieldByName("PARITES_JOUR_DATE").SetValue(Variant(VarDate{StrToDate(jour)}));
    cours->FieldByName("PARITES_JOUR_TAUX").SetValue(1.08);
    cours->Post();
  }
  // The old entry must disappear: the list is replaced, not extended. The euro line comes first
  // although no row was inserted for it.
  TStringList liste{"ancien"};
  RemplirListeDevises(liste);
  EXPECT_EQ(liste, (TStringList{"E - Euros", "USD - Dollar"}));
}

TEST_F(UtilitairesBanque, RegroupementsManquantsCrees) {
  Sql("INSERT INTO REGROUPEMENT (REG_CODE, REG_LIBELLE) VALUES (\"B1\", \"Existant\")");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_REGROUP_EC) VALUES (\"601000\", \"A12\")");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_REGROUP_EC) VALUES (\"602000\", \"A12\")");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_REGROUP_EC) VALUES (\"603000\", \"B1\")");
  // An empty code, and on the next row a code never set, must create no grouping.
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_REGROUP_EC) VALUES (\"604000\", \"\")");
  Sql("INSERT INTO COMPTE (CPT_CODE) VALUES (\"605000\")");
  CompleterRegroupements("DB_D_COMPTA");
  const std::vector<std::string> attendu{"A12|Regroupement A12", "B1|Existant"};
  EXPECT_EQ(Lignes("SELECT REG_CODE, REG_LIBELLE FROM REGROUPEMENT ORDER BY REG_CODE"), attendu);
  CompleterRegroupements("DB_D_COMPTA");  // a second run adds nothing
  EXPECT_EQ(Lignes("SELECT REG_CODE, REG_LIBELLE FROM REGROUPEMENT ORDER BY REG_CODE"), attendu);
}

TEST_F(UtilitairesBanque, SectionsAnalytiquesDeRevision) {
  for (const char* n1 : {"A", "B", "C"})
    Sql(std::string("INSERT INTO SECTION_ANA_REV (SECR_N1, SECR_N2, SECR_N3) VALUES (\"") + n1 + "\", \"X\", \"Y\")");
  TKELTable* table = Compta().TableSECTION_ANA_REV();
  ASSERT_NE(table, nullptr);
  if (!table->Active()) table->Open();
  // The rows were inserted by statement, so a table that was already open has to be read again
  // before it can find them.
  Rafraichir(table);
  SupprimerSectionsAnaRevision("A", "X", "Y");  // through the module's table
  EXPECT_EQ(Lignes("SELECT SECR_N1 FROM SECTION_ANA_REV ORDER BY SECR_N1"), (std::vector<std::string>{"B", "C"}));
  // Closing the table switches the deletion to its other path.
  table->Close();
  SupprimerSectionsAnaRevision("B", "X", "Y");  // by statement
  // The quotes must remain part of the value. It then equals no section, and C survives.
  SupprimerSectionsAnaRevision("C\" OR \"\"=\"", "X", "Y");
  EXPECT_EQ(Lignes("SELECT SECR_N1 FROM SECTION_ANA_REV ORDER BY SECR_N1"), (std::vector<std::string>{"C"}));
}

TEST_F(UtilitairesBanque, FormeJuridiqueEDI) {
  const std::string base = GenererBaseLivree((RepertoireStructuresSources() / "DB_C_PLAQVR.STRUCT").string(), Chemin("plaq"));
  ASSERT_EQ(base, Chemin("plaq") + "/C_PLAQVR.DB");
  // Holds the connection under the alias used by the insert and the lookups below, so it must live
  // until they are done.
  std::unique_ptr<TKELDataBase> plaq =
      KELBdd::CreerConnexion(base, "DB_C_PLAQVR", true, "", Chemin("plaq"), "DB_C_PLAQVR.STRUCT");
  Sql("INSERT INTO EDI_TFJ (STA_CODE, EDI_CODE, EDI_LIB) VALUES (\"SARL\", \"5\", \"Société à responsabilité limitée\")",
      "DB_C_PLAQVR");
  EXPECT_EQ(LibelleFormeJuridiqueEDI("5"), "Société à responsabilité limitée");
  // An unknown code comes back inside a message, whereas a blank one gives an empty text.
  EXPECT_EQ(LibelleFormeJuridiqueEDI("9"), "9 : Le code juridique n'existe pas !");
  EXPECT_EQ(LibelleFormeJuridiqueEDI("  "), "");
  plaq->Close();
}

}  // namespace
}  // namespace kel
