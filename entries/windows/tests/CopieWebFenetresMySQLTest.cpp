// What the entry-side windows write into the web copy of a published dossier (the dossier itself in Jet files,
// the copy "d_d1" on the test run's MariaDB server): the third party and its bank, added then changed, the
// account's reminder settings, a bank deleted, and the standard entries made again from the dossier on an
// older copy whose amounts were numbers. Names hold a double quote and end in a backslash: the copy's
// statements keep the Jet literals untranslated, so each value must come back as it was typed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/web/tests/CopieWebOuverteTest.h"
#include "entries/windows/BanquesTiers.h"
#include "entries/windows/EcrituresTypes.h"
#include "entries/windows/Tiers.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"

namespace kel {
namespace {

const std::string NomTiers = "Dupont \"Fils\" \\";
const std::string NomBanque = "Agence \"Nord\" \\";
// A bank's street and town of 32 characters, as the dossier keeps them.
const std::string Voie = "rue du Faubourg \"Saint-Honoré\" B", Ville = "Saint-Rémy-de-Provence Cedex 013";

class CopieWebFenetres : public TCopieWebOuverteTest {
protected:
  void SetUp() override {
    TCopieWebOuverteTest::SetUp();
    if (HasFatalFailure()) return;
    Parametre("PAR_MODE_PUBLICATION_IVOLTE", "0");
    ASSERT_TRUE(DossierWebConnecte(false));
  }
  static TKELDataBase& Web() { return Compta().MySQLDataBaseDB_D_COMPTA(); }
  static void SqlWeb(const std::string& Requete) { KELBdd::ExecuterSQL(Web(), Requete); }
};

// Added, then changed: one row of each on the copy, with the names as typed; the bank's mandate date as a date,
// its street and town whole.
TEST_F(CopieWebFenetres, TiersEtBanqueAjoutesPuisModifies) {
  std::unique_ptr<TKELTable> tiers = KELBdd::CreerTable("DB_D_COMPTA", "TIERS", "PrimaryKey");
  tiers->Append();
  tiers->FieldByName("CPT_CODE").SetAsString("C100");
  tiers->FieldByName("TIER_RS").SetAsString(NomTiers);
  tiers->FieldByName("TIER_SIREN").SetAsString("123456789");
  tiers->Post();
  const int32_t tierCode = tiers->FieldByName("TIER_CODE").AsInteger();
  std::unique_ptr<TKELTable> banque = KELBdd::CreerTable("DB_D_COMPTA", "BANQUE", "PrimaryKey");
  banque->Append();
  banque->FieldByName("TIER_CODE").SetAsInteger(tierCode);
  banque->FieldByName("BQE_LIB").SetAsString(NomBanque);
  banque->FieldByName("BQE_RUM").SetAsString("RUM\\1");
  banque->FieldByName("BQE_DATE_RUM").SetAsDateTime(EncodeDate(2024, 3, 15));
  banque->FieldByName("BQE_NAT_VOIE").SetAsString(Voie);
  banque->FieldByName("BQE_BUREAU").SetAsString(Ville);
  banque->Post();
  const int32_t bqeCode = banque->FieldByName("BQE_CODE").AsInteger();
  KELBdd::EditerEnreg(*tiers);
  tiers->FieldByName("BQE_CODE").SetAsInteger(bqeCode);
  tiers->Post();

  RecopierTiersWeb(Web(), *tiers, banque.get());
  EXPECT_EQ(LireWeb("SELECT CPT_CODE, TIER_RS, TIER_SIREN, BQE_CODE FROM TIERS"),
            std::vector<std::string>{Format("C100|%s|123456789|%d", NomTiers, bqeCode)});
  EXPECT_EQ(LireWeb("SELECT BQE_CODE, TIER_CODE, BQE_LIB, BQE_RUM, DATE(BQE_DATE_RUM), BQE_DATE_FRST FROM BANQUE"),
            std::vector<std::string>{Format("%d|%d|%s|RUM\\1|2024-03-15|NULL", bqeCode, tierCode, NomBanque)});
  EXPECT_EQ(LireWeb("SELECT BQE_NAT_VOIE, BQE_BUREAU FROM BANQUE"), std::vector<std::string>{Voie + "|" + Ville});

  // A second copy after a change updates the rows in place.
  KELBdd::EditerEnreg(*tiers);
  tiers->FieldByName("TIER_RS").SetAsString("Nouveau nom \\");
  tiers->Post();
  KELBdd::EditerEnreg(*banque);
  banque->FieldByName("BQE_LIB").SetAsString("Autre \"guichet\"");
  banque->Post();
  RecopierTiersWeb(Web(), *tiers, banque.get());
  EXPECT_EQ(LireWeb("SELECT CPT_CODE, TIER_RS FROM TIERS"), std::vector<std::string>{"C100|Nouveau nom \\"});
  EXPECT_EQ(LireWeb("SELECT BQE_CODE, BQE_LIB FROM BANQUE"),
            std::vector<std::string>{Format("%d|Autre \"guichet\"", bqeCode)});

  // The bank deleted: the copy loses it and the third party's default with it, as the dossier does.
  SqlWeb(Format("INSERT INTO LIGNE_ECRITURE (CPT_CODE, LE_VAL_ECR, LE_BQE_TIERS, LE_REGL) VALUES ('C100', 0, %d, 'P')", bqeCode));
  SqlWeb(Format("INSERT INTO LIGNE_ECRITURE (CPT_CODE, LE_VAL_ECR, LE_BQE_TIERS, LE_REGL) VALUES ('C100', 1, %d, 'P')", bqeCode));
  banque->Delete();
  EXPECT_EQ(LibererBanqueSupprimee(tatDossier, tierCode, bqeCode), "C100");
  EXPECT_TRUE(LireWeb("SELECT BQE_CODE FROM BANQUE").empty());
  EXPECT_EQ(LireWeb("SELECT BQE_CODE FROM TIERS"), std::vector<std::string>{"0"});
  EXPECT_EQ(LireWeb("SELECT LE_VAL_ECR, LE_BQE_TIERS, LE_REGL FROM LIGNE_ECRITURE ORDER BY LE_VAL_ECR"),
            (std::vector<std::string>{"0|0|R", Format("1|%d|P", bqeCode)}));
}

// A web copy that refuses the deletion's statements (its due dates gone): the dossier keeps the bank, the
// third party's default and its lines as they were, and the failure is raised.
TEST_F(CopieWebFenetres, BanqueSupprimeeRefuseeParLaCopie) {
  Sql("INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS, BQE_CODE) VALUES (7, \"C100\", \"Client\", 70)");
  Sql("INSERT INTO BANQUE (BQE_CODE, TIER_CODE, BQE_LIB) VALUES (70, 7, \"Agence\")");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_VAL_ECR, LE_BQE_TIERS, LE_REGL) "
      "VALUES (1, 1, \"C100\", 0, 70, \"P\")");
  SqlWeb("INSERT INTO BANQUE (BQE_CODE, TIER_CODE, BQE_LIB) VALUES (70, 7, 'Agence')");
  SqlWeb("DROP TABLE ECHEANCE");
  std::unique_ptr<TKELTable> banque = KELBdd::CreerTable("DB_D_COMPTA", "BANQUE", "PrimaryKey");
  ASSERT_TRUE(banque->FindKey({Variant(70)}));
  EXPECT_ANY_THROW(LibererBanqueSupprimee(tatDossier, 7, 70, [&] { banque->Delete(); }));
  EXPECT_EQ(Lignes("SELECT BQE_CODE FROM BANQUE"), std::vector<std::string>{"70"});
  EXPECT_EQ(Lignes("SELECT BQE_CODE FROM TIERS"), std::vector<std::string>{"70"});
  EXPECT_EQ(Lignes("SELECT LE_BQE_TIERS, LE_REGL FROM LIGNE_ECRITURE"), std::vector<std::string>{"70|P"});
  EXPECT_EQ(LireWeb("SELECT BQE_CODE FROM BANQUE"), std::vector<std::string>{"70"});
}

TEST_F(CopieWebFenetres, RelancesDuCompteSurLaCopie) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG) VALUES ('C200', 'Client', 'C')");
  SqlWeb("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG) VALUES ('C200', 'Client', 'C')");
  EcrireRelancesCompte("C200", 2, Currency::DepuisDouble(150), EncodeDate(2024, 4, 1));
  EXPECT_EQ(LireWeb("SELECT CPT_NIV_REL, CPT_SEUIL_REL FROM COMPTE WHERE CPT_CODE = 'C200'"), std::vector<std::string>{"3|150"});
  // "Ne pas relancer" carries no threshold.
  EcrireRelancesCompte("C200", NiveauNePasRelancer - 1, Currency::DepuisDouble(150), 0);
  EXPECT_EQ(LireWeb("SELECT CPT_NIV_REL, CPT_SEUIL_REL FROM COMPTE WHERE CPT_CODE = 'C200'"), std::vector<std::string>{"10|0"});
}

// An older copy kept LT_MONTANT as a number: it becomes text, so that a formula arrives whole; what the copy held
// goes, and a second run leaves the same rows.
TEST_F(CopieWebFenetres, EcrituresTypesRefaitesDepuisLeDossier) {
  SqlWeb("ALTER TABLE LIGNE_TYPE MODIFY LT_MONTANT DOUBLE");
  SqlWeb("INSERT INTO ECRITURE_TYPE (ET_CODE, ET_LIB) VALUES ('VIEUX', 'Ancienne')");
  std::unique_ptr<TKELTable> et = KELBdd::CreerTable("DB_D_COMPTA", "ECRITURE_TYPE", "PrimaryKey");
  et->Append();
  et->FieldByName("ET_CODE").SetAsString("LOY");
  et->FieldByName("ET_LIB").SetAsString(NomTiers);
  et->Post();
  std::unique_ptr<TKELTable> lt = KELBdd::CreerTable("DB_D_COMPTA", "LIGNE_TYPE", "PrimaryKey");
  const std::pair<const char*, const char*> lignes[] = {{"Loyer \"HT\"", "F[707...]*0,2"}, {"TVA \\", "125,50"}};
  int ordre = 0;
  for (const auto& [libelle, montant] : lignes) {
    lt->Append();
    lt->FieldByName("ET_CODE").SetAsString("LOY");
    lt->FieldByName("LT_LIB").SetAsString(libelle);
    lt->FieldByName("LT_ORDRE").SetAsInteger(++ordre);
    lt->FieldByName("LT_CPT").SetAsString("613200");
    lt->FieldByName("LT_MONTANT").SetAsString(montant);
    // The second line forces a VAT of 0 and has a quantity; the first has neither.
    if (ordre == 2) {
      lt->FieldByName("LT_TVA_MONTANT").SetAsFloat(0);
      lt->FieldByName("LT_QTE").SetAsFloat(3);
    }
    lt->Post();
  }

  for (int passage = 0; passage < 2; ++passage) {
    RecopierEcrituresTypesWeb(Web());
    EXPECT_EQ(LireWeb("SELECT ET_CODE, ET_LIB, ET_MASQUE_SAISIE FROM ECRITURE_TYPE"),
              std::vector<std::string>{"LOY|" + NomTiers + "|0"});
    EXPECT_EQ(LireWeb("SELECT ET_CODE, LT_LIB, LT_ORDRE, LT_CPT, LT_MONTANT FROM LIGNE_TYPE ORDER BY LT_ORDRE"),
              (std::vector<std::string>{"LOY|Loyer \"HT\"|1|613200|F[707...]*0,2", "LOY|TVA \\|2|613200|125,50"}));
    // An empty forced VAT or quantity stays empty: a forced VAT of 0 is another thing.
    EXPECT_EQ(LireWeb("SELECT LT_TVA_MONTANT, LT_QTE FROM LIGNE_TYPE ORDER BY LT_ORDRE"),
              (std::vector<std::string>{"NULL|NULL", "0|3"}));
  }
  EXPECT_EQ(LireWeb("SELECT DATA_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = 'd_d1' AND "
                    "TABLE_NAME = 'LIGNE_TYPE' AND COLUMN_NAME = 'LT_MONTANT'"),
            std::vector<std::string>{"varchar"});
}

}  // namespace
}  // namespace kel
