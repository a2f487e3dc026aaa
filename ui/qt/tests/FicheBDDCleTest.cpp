// The key check of a data form's "add a record" on real databases, SQLite and MariaDB: the key reaches the
// count only as a literal (an integer key refuses any other text, a text key holding quotes or SQL is one
// value), and the table's filter joins the count with its literals written again whole.
#include <gtest/gtest.h>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "data/engines/tests/MySQLBaseTest.h"
#include "data/engines/tests/SQLiteBaseTest.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/FicheBDDCle.h"

using namespace kel;

namespace {

TEST(FicheBDDCle, RequeteEtLitteraux) {
  EXPECT_EQ(RequeteCompteCle("COMPTE", "CPT_CODE", ftString, "4\"1'1", ""),
            "SELECT COUNT(*) AS NB FROM COMPTE WHERE CPT_CODE = \"4\"\"1'1\"");
  EXPECT_EQ(RequeteCompteCle("ECRITURE", "ECR_ID", ftAutoInc, " 42 ", "ECR_LETTRE = 'False'"),
            "SELECT COUNT(*) AS NB FROM ECRITURE WHERE ECR_ID = 42 AND (ECR_LETTRE = FALSE)");
  // Each literal rewritten whole: a quote inside a value stays inside it.
  EXPECT_EQ(FiltreVersConditionSQL("LIB = 'O''Brien' OR LIB = \"dit \"\"X\"\"\" OR ACTIF = 'True'"),
            "LIB = \"O'Brien\" OR LIB = \"dit \"\"X\"\"\" OR ACTIF = TRUE");
  for (const char* refuse : {"", "4x", "1 OR 1=1", "12.5", "99999999999999999999"})
    EXPECT_THROW(LitteralCle(ftInteger, refuse), EGestion) << refuse;
  EXPECT_EQ(LitteralCle(ftInteger, "-7"), "-7");
}

template <typename Base> class CompteCle : public Base {
protected:
  void Preparer() {
    this->CreerTables();
    for (const char* ligne : {"\"411\", \"Client O'Brien\", TRUE", "\"401\", \"Fournisseur \"\"Nord\"\"\", FALSE",
                              "\"512\", \"Banque\", TRUE"})
      KELBdd::ExecuterSQL(this->Base, std::string("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACTIF) VALUES (") + ligne + ")");
    KELBdd::ExecuterSQL(this->Base, "INSERT INTO ECRITURE (ECR_ID, CPT_CODE, ECR_LIB) VALUES (7, \"411\", \"x\")");
    Compte = KELBdd::CreerTable(this->Base, "COMPTE", "", true, mcComplet);
    Ecriture = KELBdd::CreerTable(this->Base, "ECRITURE", "", true, mcComplet);
  }
  void Verifier() {
    TKELTable& c = *Compte;
    EXPECT_EQ(CompterCle(c, "CPT_CODE", "411", false), 1);
    EXPECT_EQ(CompterCle(c, "CPT_CODE", "999", false), 0);
    EXPECT_EQ(CompterCle(c, "CPT_CODE", "\" OR \"\"=\"", false), 0);
    EXPECT_EQ(CompterCle(c, "CPT_CODE", "x' OR '1'='1", false), 0);
    struct Cas {
      const char* Filtre;
      const char* Cle;
      int Nb;
    };
    for (const Cas& k : std::vector<Cas>{{"CPT_LIB = 'Client O''Brien'", "411", 1},
                                         {"CPT_LIB = 'Client O''Brien'", "512", 0},
                                         {"CPT_LIB = \"Fournisseur \"\"Nord\"\"\"", "401", 1},
                                         {"CPT_ACTIF = 'True'", "411", 1},
                                         {"CPT_ACTIF = 'True'", "401", 0},
                                         {"CPT_ACTIF = 'False'", "401", 1}}) {
      c.SetFilter(k.Filtre);
      c.SetFiltered(true);
      EXPECT_EQ(CompterCle(c, "CPT_CODE", k.Cle, true), k.Nb) << k.Filtre << " / " << k.Cle;
      // The filter joins only when asked, and only on a filtered table.
      EXPECT_EQ(CompterCle(c, "CPT_CODE", k.Cle, false), 1) << k.Filtre << " / " << k.Cle;
      c.SetFiltered(false);
      EXPECT_EQ(CompterCle(c, "CPT_CODE", k.Cle, true), 1) << k.Filtre << " / " << k.Cle;
    }
    EXPECT_EQ(CompterCle(*Ecriture, "ECR_ID", " 7 ", false), 1);
    EXPECT_EQ(CompterCle(*Ecriture, "ECR_ID", "8", false), 0);
    EXPECT_THROW(CompterCle(*Ecriture, "ECR_ID", "7 OR 1=1", false), EGestion);
  }
  std::unique_ptr<TKELTable> Compte, Ecriture;
};

using CompteCleSQLite = CompteCle<TBaseSQLiteTest>;
using CompteCleMariaDB = CompteCle<TBaseMySQLTest>;

TEST_F(CompteCleSQLite, CleEtFiltre) {
  Preparer();
  Verifier();
}

TEST_F(CompteCleMariaDB, CleEtFiltre) {
  Preparer();
  Verifier();
}

}  // namespace
