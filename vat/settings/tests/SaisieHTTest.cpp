// The split of a return line by VAT code in the temporary database: the total with and without a typed amount,
// the rows of an annual-form dossier's collected line, the duplicate code check, and the detail's A - B + C.
#include <gtest/gtest.h>

#include <string>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "vat/settings/SaisieHT.h"

namespace kel {
namespace {

// Each test starts on two empty tables: the constructor drops what an earlier test left in
// "DB_TEMP" and creates both again, so the expected sums depend only on the rows the test inserts
// itself.
class SaisieHT : public TDossierOuvertTest {
protected:
  SaisieHT() {
    for (const char* t : {"TMP_SAISIE_HT", "TMP_DETAIL_GEN_TVA"})
      if (KELBdd::ExisteTable("DB_TEMP", t)) Temp(std::string("DROP TABLE ") + t);
    Temp("CREATE TABLE TMP_SAISIE_HT (CODE COUNTER, REF TEXT(4), REF_REPART TEXT(4), TVA_CODE TEXT(16), MT_CALC DOUBLE, "
         "MT_SAISIE INTEGER, MT_ANTERIEUR DOUBLE, MT_COMPTA DOUBLE, MT_REGUL DOUBLE, DATE_TAUX DATE, TAUX DOUBLE)");
    Temp("CREATE TABLE TMP_DETAIL_GEN_TVA (CODE COUNTER, REF_HT TEXT(4), REF_TVA TEXT(4), TVA_CODE TEXT(16), "
         "CPT_CODE TEXT(13), LIBELLE TEXT(50), DEBIT DOUBLE, CREDIT DOUBLE, MONTANT DOUBLE, DATE_ECR DATE, PIECE TEXT(16))");
  }
  static void Temp(const std::string& Requete) { KELBdd::ExecuterSQL(Base(), Requete); }
  static TKELDataBase& Base() { return DataModuleBDDCommun().DatabaseTEMP(); }
};

TEST_F(SaisieHT, TotalDUneLigne) {
  // MT_SAISIE is left NULL in these rows, so the computed amounts count: 1000.40 + 250 = 1250.40
  // for "A1". The 99 of "B2" must stay out.
  Temp("INSERT INTO TMP_SAISIE_HT (REF, REF_REPART, TVA_CODE, MT_CALC, DATE_TAUX) VALUES (\"A1\", \"5A\", \"TN\", 1000.40, NULL)");
  Temp("INSERT INTO TMP_SAISIE_HT (REF, REF_REPART, TVA_CODE, MT_CALC, DATE_TAUX) VALUES (\"A1\", \"06\", \"TR\", 250, NULL)");
  Temp("INSERT INTO TMP_SAISIE_HT (REF, TVA_CODE, MT_CALC) VALUES (\"B2\", \"TN\", 99)");
  EXPECT_EQ(TotalSaisieHT(Base(), "A1", TColDed::cdCollectee, TTypeTVA::ttvaCA3), Currency::DepuisDouble(1250.40));
  // A typed 0 is a typed amount, not a missing one: it replaces the 1000.40 of "TN", and only the
  // 250 of "TR" remains.
  Temp("UPDATE TMP_SAISIE_HT SET MT_SAISIE = 0 WHERE TVA_CODE = \"TN\" AND REF = \"A1\"");
  EXPECT_EQ(TotalSaisieHT(Base(), "A1", TColDed::cdCollectee, TTypeTVA::ttvaCA3), Currency::DepuisEntier(250));
  // An annual-form dossier's collected line takes the rows split onto it.
  EXPECT_EQ(TotalSaisieHT(Base(), "06", TColDed::cdCollectee, TTypeTVA::ttvaCA12), Currency::DepuisEntier(250));
  // Asked as deductible, "06" does not take the row split onto it, and no row has "06" as its REF:
  // the total is zero.
  EXPECT_EQ(TotalSaisieHT(Base(), "06", TColDed::cdDeductible, TTypeTVA::ttvaCA12), Currency());

  // Date 0 matches the row whose DATE_TAUX is NULL. The same code with a real date, or on another
  // line, is no duplicate.
  EXPECT_TRUE(CodeSaisieHTExiste(Base(), "A1", "TN", 0));
  EXPECT_FALSE(CodeSaisieHTExiste(Base(), "A1", "TN", EncodeDate(2013, 12, 31)));
  EXPECT_FALSE(CodeSaisieHTExiste(Base(), "A2", "TN", 0));
}

TEST_F(SaisieHT, DetailDesEcritures) {
  Temp("INSERT INTO TMP_DETAIL_GEN_TVA (REF_HT, TVA_CODE, CPT_CODE, DEBIT, CREDIT, MONTANT, PIECE) VALUES (\"A1\", \"TN\", "
       "\"706000\", 0, 10000.60, 10000.60, \"12\")");
  // The starred accounts feed C1 and C2 and stay out of A: -0.60 + 0.20 = -0.40. Their CREDIT and
  // MONTANT are NULL, which the sums must accept.
  Temp("INSERT INTO TMP_DETAIL_GEN_TVA (REF_HT, TVA_CODE, CPT_CODE, DEBIT, PIECE) VALUES (\"A1\", \"TN\", \"***CORRECTION\", "
       "-0.60, \"D\")");
  Temp("INSERT INTO TMP_DETAIL_GEN_TVA (REF_HT, TVA_CODE, CPT_CODE, DEBIT, PIECE) VALUES (\"A1\", \"TN\", \"***DUS\", 0.20, "
       "\"F\")");
  Temp("INSERT INTO TMP_DETAIL_GEN_TVA (REF_HT, TVA_CODE, CPT_CODE, DEBIT, CREDIT, MONTANT) VALUES (\"A1\", \"TR\", "
       "\"707000\", 0, 5, 5)");
  const TDetailEcrituresTVA d = CalculerDetailEcrituresTVA(Base(), "A1", "TN", TTypeTVA::ttvaCA3);
  EXPECT_EQ(d.A, Currency::DepuisDouble(10000.60));
  EXPECT_EQ(d.C1 + d.C2, Currency::DepuisDouble(-0.40));
  EXPECT_EQ(d.Credit, Currency::DepuisDouble(10000.60));
  // Unrounded, 10000.60 - 9000 - 0.40 gives 1000.20, which is not the 1001 expected. Rounding each
  // term to a whole amount first gives it: 10001 - 9000 + 0.
  EXPECT_EQ(d.Resultat(Currency::DepuisEntier(9000)), Currency::DepuisEntier(1001));
  // The 5 of the "TR" row counts here as well, 10000.60 + 5, where the call for "TN" left it out.
  EXPECT_EQ(CalculerDetailEcrituresTVA(Base(), "A1", "", TTypeTVA::ttvaCA3).A, Currency::DepuisDouble(10005.60));
  // "08" is no operation line: its VAT rows are read.
  EXPECT_EQ(ClauseDetailEcrituresTVA("08", "", TTypeTVA::ttvaCA3), "(REF_TVA = \"08\")");
}

}  // namespace
}  // namespace kel
