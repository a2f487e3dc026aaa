// The financial-charges add-back on a real dossier (exercise 2024, 366 days, revision at its end): the day
// numbers of the detailed and monthly methods, the roots, the store's exclusions and cleaning, the deduction, and
// the bounds of the amount to add back.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "yearend/financialcharges/FraisFinanciers.h"

namespace kel {
namespace {

Currency C(double M) { return Currency::DepuisDouble(M); }

// The fixture leaves a revision date of 31/12/2024, three journals and one row of parameters:
// owner's root "108", detailed method. The tests add entry lines and stored rows by SQL, then call
// Preparer() and compare the working rows as text.
class FraisFinanciers : public TDossierOuvertMagasinTest {
protected:
  FraisFinanciers() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // Without an open dossier there is nothing to set up; the ASSERT_TRUE(Ouvert()) at the head of
    // each test reports it.
    if (!Ouvert()) return;
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    p.Post();
    DataModuleBDDCompta().MAJParametres();
    // Only the first element spells out std::tuple: the type of the list is deduced from it and
    // the braced pairs convert to it.
    for (const auto& [jnl, nature] : {std::tuple{"AN", 0}, {"BQ", 3}, {"OD", 5}})
      Compta(Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"%s\", \"%s\", %d)", jnl, jnl, nature));
    // The journals were inserted by SQL, past the table object, so it is refreshed before anything
    // reads it.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
    Parametres("108", 0);
  }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  // Replaces the dossier's single row of parameters, so a test may call it again to change roots
  // or method. Only the owner's category varies; the charges, bank and loan roots stay fixed. The
  // roots go through Texte() because some tests pass quotes and line breaks.
  static void Parametres(const std::string& RacinesE, int MethodeE) {
    Rev("DELETE FROM FRAISFI_PARAM");
    Rev(Format("INSERT INTO FRAISFI_PARAM (FRAISFI_FRAIS_RAC, FRAISFI_EXPL_RAC, FRAISFI_EXPL_TYP, FRAISFI_BANQ_RAC, FRAISFI_BANQ_TYP, "
               "FRAISFI_EMPR_RAC, FRAISFI_EMPR_TYP) VALUES (\"661\", %s, %d, \"519\", 0, \"164\", 0)",
               KELValSQLJet::Instance().Texte(RacinesE), MethodeE));
  }
  // One line in an entry of its own; its code.
  static int32_t Ligne(const char* Jnl, int M, int J, const char* Cpt, double Deb, double Cre) {
    // The counter is static and never reset, so codes go on rising from one test to the next. A
    // test that needs a line's code must keep the returned value rather than assume one. The same
    // number serves as ECR_CODE and LE_CODE.
    static int32_t code = 2000;
    ++code;
    Compta(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (%d, \"%s\", 2024, %d, \"\")", code, Jnl, M));
    Compta(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) VALUES "
                  "(%d, %d, 0, %d, \"%s\", \"Ligne\", %s, %s)",
                  code, code, J, Cpt, KELValSQL::Double(Deb), KELValSQL::Double(Cre)));
    return code;
  }
  // LeCode ties the stored row to the entry line it excludes; 0 makes it a manual row, with its
  // own amount.
  static void Stocker(const char* Typ, TDateTime Date, const char* Cpt, double Deb, double Cre, int LeCode, int Mens) {
    Rev(Format("INSERT INTO FRAISFI (FRAISFI_TYP, FRAISFI_DATE, CPT_CODE, FRAISFI_LIB, FRAISFI_DEB, FRAISFI_CRE, LE_CODE, FRAISFI_REC_MENS) "
               "VALUES (\"%s\", %s, \"%s\", \"Stockée\", %s, %s, %d, %d)",
               Typ, KELValSQLJet::Instance().LaDate(Date), Cpt, KELValSQL::Double(Deb), KELValSQL::Double(Cre), LeCode, Mens));
  }
  // One text per row of the category: date, account, mark ("S" when excluded), running balance,
  // days, and number, which is balance times days. Rows keep the order Preparer() gave them, so
  // the comparisons check the sort too.
  static std::vector<std::string> Rangs(const TCalculFraisFinanciers& F, char Typ) {
    std::vector<std::string> r;
    for (const TLigneFraisFi& l : F.Lignes)
      if (l.Typ == Typ)
        r.push_back(Format("%s|%s|%s|%s|%d|%lld", DateToStr(l.Date), l.Cpt, l.Sel, KELValSQL::Monnaie(l.Sld), l.NbJ,
                           static_cast<long long>(l.Nbr)));
    return r;
  }
};

TEST_P(FraisFinanciers, MethodeDetaillee) {
  ASSERT_TRUE(Ouvert());
  Ligne("BQ", 7, 1, "108000", 1000, 0);
  Ligne("BQ", 9, 30, "108100", 10, 0);  // two accounts on one day: only the last row of the day runs to the next date
  Ligne("BQ", 9, 30, "108000", 0, 4);
  Ligne("BQ", 9, 30, "411000", 77, 0);  // outside the roots
  TCalculFraisFinanciers f;
  f.Preparer();
  // The balance runs across accounts: 1000, then 1000 - 4 = 996, then 996 + 10 = 1006. Within a
  // day rows follow the account, not the order of insertion. From 01/07 to 30/09 is 91 days; from
  // 30/09 to 01/01/2025 is 93, carried by the last row of the day alone.
  EXPECT_EQ(Rangs(f, 'E'), (std::vector<std::string>{"01/07/2024|108000||1000|91|91000", "30/09/2024|108000||996|0|0",
                                                     "30/09/2024|108100||1006|93|93558"}));
  // (91000 + 0 + 93558) / 366 = 504.2568: the sum of the numbers over the days of the exercise.
  EXPECT_EQ(f.CalculMoyenne('E'), C(504.2568));
  // The single movement of the day: 184 days to the day after the revision date.
  Compta("DELETE FROM LIGNE_ECRITURE WHERE LE_JOUR = 30");
  // Preparer() on the same object must replace its rows: the single row expected below would fail
  // if they were appended.
  f.Preparer();
  EXPECT_EQ(Rangs(f, 'E'), std::vector<std::string>{"01/07/2024|108000||1000|184|184000"});
  EXPECT_EQ(f.CalculMoyenne('E'), C(502.7322));
}

// An entry line's label longer than the working label's 30 characters is cut there, letters whole.
TEST_P(FraisFinanciers, LibelleDeTrenteCaracteres) {
  ASSERT_TRUE(Ouvert());
  const int32_t code = Ligne("BQ", 3, 1, "108000", 50, 0);
  Compta(Format("UPDATE LIGNE_ECRITURE SET LE_LIB = \"Intérêts débiteurs du compte courant n° 12\" WHERE LE_CODE = %d", code));
  TCalculFraisFinanciers f;
  f.Preparer();
  ASSERT_EQ(f.Lignes.size(), 1u);
  // 8 + 1 + 9 + 1 + 2 + 1 + 6 + 1 + 1 = 30 letters, the three accented ones counting one each.
  EXPECT_EQ(f.Lignes[0].Lib, "Intérêts débiteurs du compte c");
}

TEST_P(FraisFinanciers, MethodeMensuelle) {
  ASSERT_TRUE(Ouvert());
  Parametres("108", 1);
  Ligne("AN", 1, 1, "108000", 300, 0);
  Ligne("BQ", 2, 10, "108000", 100, 0);
  Ligne("BQ", 2, 20, "108000", 0, 40);
  TCalculFraisFinanciers f;
  f.Preparer();
  // The "AN" line becomes an opening row dated the day before the exercise, and February's two
  // movements merge into one row at the month's end: 300 + 100 - 40 = 360. Days run from one month
  // end to the next, 60 to 29/02 and 306 to 31/12, 366 in all; unlike the detailed method, no day
  // is added after the revision date.
  EXPECT_EQ(Rangs(f, 'E'), (std::vector<std::string>{"31/12/2023|108000||300|60|18000", "29/02/2024|108000||360|306|110160"}));
  std::vector<std::string> libs;
  for (const TLigneFraisFi& l : f.Lignes) libs.push_back(l.Lib);
  EXPECT_EQ(libs, (std::vector<std::string>{"Décembre 2023", "Février 2024"}));
}

TEST_P(FraisFinanciers, RacinesVidesOuCitees) {
  ASSERT_TRUE(Ouvert());
  Ligne("BQ", 3, 1, "108000", 50, 0);
  Parametres("\r\n  \r\n", 0);  // blank roots: no account, not every account
  // The firm's row goes too, so that blank roots in the dossier find no firm roots to fall back
  // on.
  KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM FRAISFI_PARAM");
  TCalculFraisFinanciers f;
  f.Preparer();
  EXPECT_TRUE(Rangs(f, 'E').empty());
  EXPECT_EQ(ConstruireFiltreRacines('E', false), " AND (1 = 0)");
  Parametres("10\"8\r\n108", 0);  // a quote stays inside its literal
  f.Preparer();
  // The line is found through the second root, "108"; the root with the quote matches nothing and
  // must not break the query.
  EXPECT_EQ(Rangs(f, 'E').size(), 1u);
}

TEST_P(FraisFinanciers, StockNettoyeEtApplique) {
  ASSERT_TRUE(Ouvert());
  Ligne("BQ", 3, 1, "108000", 50, 0);
  const int32_t exclue = Ligne("BQ", 4, 1, "108000", 20, 0);
  Stocker("E", EncodeDate(2024, 12, 31), "108500", 5, 0, 0, 0);   // manual, on the revision date: kept
  Stocker("E", EncodeDate(2025, 1, 1), "108500", 9, 0, 0, 0);     // manual, after it: removed
  Stocker("E", EncodeDate(2024, 4, 1), "108000", 0, 0, exclue, 0);  // excluded line
  Stocker("E", EncodeDate(2024, 4, 1), "108000", 0, 0, 99001, 0);  // two exclusions of deleted lines
  Stocker("E", EncodeDate(2024, 4, 1), "108000", 0, 0, 99002, 0);
  Stocker("E", EncodeDate(2023, 12, 31), "108000", 0, 0, 0, 1);    // the opening record's exclusion: kept
  Stocker("A", EncodeDate(2024, 1, 1), "", 12.5, 0, 0, 1);
  TCalculFraisFinanciers f;
  // Each row examined tells its check, in the table's order.
  std::vector<std::string> textes;
  // The callback is called once per stored row, seven in all, including rows about to be removed.
  // The deduction row "A" has no line code either, so it is announced as a manual one.
  f.Preparer([&textes](const std::string& T) { textes.push_back(T); });
  EXPECT_EQ(textes, (std::vector<std::string>{"Vérification des écritures manuelles... ", "Vérification des écritures manuelles... ",
                                              "Vérification des écritures... " + std::to_string(exclue), "Vérification des écritures... 99001",
                                              "Vérification des écritures... 99002", "Vérification des écritures manuelles... ",
                                              "Vérification des écritures manuelles... "}));
  EXPECT_EQ(LignesRequete("SELECT FRAISFI_TYP, LE_CODE, FRAISFI_DEB FROM FRAISFI ORDER BY FRAISFI_CODE", "DB_D_REVISION"),
            (std::vector<std::string>{"E|0|5", Format("E|%d|0", exclue), "E|0|0", "A|0|12,5"}));
  // The excluded line stays visible but adds nothing and does not cut the run: 50 is carried 305
  // days from 01/03 to 31/12. The manual 5 then brings the balance to 55 for the one day left.
  EXPECT_EQ(Rangs(f, 'E'), (std::vector<std::string>{"01/03/2024|108000||50|305|15250", "01/04/2024|108000|S|0|0|0",
                                                     "31/12/2024|108500||55|1|55"}));
  EXPECT_EQ(ADeduire(), C(12.5));
  // The deduction is taken off the owner's average, not off the charges: (15250 + 55) / 366 =
  // 41.82, less 12.50, gives 29.32.
  EXPECT_EQ(f.CalculerReintegration().Expl, f.CalculMoyenne('E') - C(12.5));
}

// The bounds of the amount to add back, on rows given directly (charges, owner's, overdrafts', loans' numbers).
TEST_P(FraisFinanciers, BornesDeLaReintegration) {
  ASSERT_TRUE(Ouvert());
  struct Cas {
    double Frais;
    int64_t E, B, P;
    double Calcul, Reint;
    const char* Explication;
  };
  // Calcul is the charges times the owner's average over the opposite of the bank and loan
  // averages. With 183000 and -366000: 500 / 1000 x 100 = 50. Reint is Calcul held between 0 and
  // the charges, so 200 gives 100 and -50 gives 0. The two negative cases tell their messages
  // apart: in one the owner's average is itself negative, in the other the sign comes from the
  // divisor.
  for (const Cas& c : {Cas{100, 0, 0, 0, 0, 0, "Division par zéro impossible !"},
                       Cas{100, 0, 0, -366000, 0, 0, ""},
                       Cas{100, 183000, 0, -366000, 50, 50, ""},
                       Cas{100, 732000, 0, -366000, 200, 100, "(Le montant de la réintégration ne peut être supérieur au montant des frais)"},
                       Cas{100, 183000, 366000, 0, -50, 0, "(Le montant de la réintégration ne peut être inférieur à zéro)"},
                       Cas{100, -183000, 0, -366000, -50, 0, "(La moyenne des comptes de l'exploitant est créditrice)"},
                       Cas{100, 1000, 0, -3000, 33.33, 33.33, ""}}) {
    // Preparer() is not called, so the result depends on these rows alone: the charges are read
    // from Deb, the three other categories from Nbr.
    TCalculFraisFinanciers f;
    TLigneFraisFi l;
    l.Typ = 'F';
    l.Deb = C(c.Frais);
    f.Lignes.push_back(l);
    for (const auto& [typ, nbr] : {std::pair{'E', c.E}, {'B', c.B}, {'P', c.P}}) {
      l = TLigneFraisFi();
      l.Typ = typ;
      l.Nbr = nbr;
      f.Lignes.push_back(l);
    }
    l = TLigneFraisFi();  // an excluded row counts nowhere
    l.Typ = 'F';
    l.Deb = C(1000);
    l.Sel = "S";
    f.Lignes.push_back(l);
    // If the excluded 1000 were counted, the charges would come out at 1100 and each Frais check
    // would fail.
    const TResultatFraisFi r = f.CalculerReintegration();
    SCOPED_TRACE(c.Explication);
    EXPECT_EQ(r.Frais, C(c.Frais));
    EXPECT_EQ(r.Calcul, C(c.Calcul));
    EXPECT_EQ(r.Reint, C(c.Reint));
    EXPECT_EQ(r.Explication, c.Explication);
  }
}

// TEST_P bodies run only for the parameters their suite is instantiated with; without this line
// none of the tests above would run.
KEL_INSTANCIER_MAGASINS(FraisFinanciers);

}  // namespace
}  // namespace kel
