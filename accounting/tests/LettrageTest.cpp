// Lettering: the code sequence, and the single-account engine on a real dossier (exercise 2024): full and
// partial lettering with the account's last code, the N+1 mark, the completion of a partial group that
// balances, the tidying after a line leaves a partial group, and the removal of whole groups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/Lettrage.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

using namespace kel;

namespace {

// Tests the code sequence as a plain function, then the engine against accounts and lines inserted
// by SQL. The fixture creates account 411000 with last code "B", so the first new code in these
// tests is "C". Ligne() writes an entry with one line, a TLettrage method is called, and Etat()
// reads the line back from the database as a short text to compare. Account 401000 is there to
// show that work on one account leaves another's groups alone.
TEST(LettrageSuivant, Sequence) {
  // Letters carry like digits: in "ABZZ" both Z become A and the B moves to C, giving "ACAA". When
  // all letters are Z the code grows by one, except at four characters, where "ZZZZ" starts again
  // at "A". Lower case is read as upper case.
  const std::pair<const char*, const char*> cas[] = {{"", "A"},       {"A", "B"},      {"a", "B"},
                                                     {"AB", "AC"},    {"Z", "AA"},     {"AZ", "BA"},
                                                     {"ZZ", "AAA"},   {"ZZZ", "AAAA"}, {"AZZZ", "BAAA"},
                                                     {"ABZZ", "ACAA"}, {"ZZZZ", "A"}};
  for (const auto& [code, suivant] : cas) EXPECT_EQ(LettrageSuivant(code), suivant) << code;
  // Caught by hand because the message is checked too. ADD_FAILURE is reached only if five
  // characters were accepted.
  try {
    LettrageSuivant("AAAAA");
    ADD_FAILURE() << "pas d'erreur";
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Le numéro de lettrage doit avoir entre 0 et 4 caractères !");
  }
}

class Lettrage : public TDossierOuvertTest {
protected:
  Lettrage() {
    // CPT_NIV_REL starts at 2 so that its return to 0 after a lettering can be seen.
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_LETTRABLE, CPT_DER_LET, CPT_NIV_REL, CPT_COL) "
        "VALUES (\"411000\", \"Clients\", \"O\", \"B\", 2, FALSE)");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_LETTRABLE, CPT_COL) VALUES (\"401000\", \"Fournisseurs\", \"O\", FALSE)");
    // The rows went in by SQL, past the COMPTE table that the dossier already holds open; it must
    // be reloaded to find them.
    Rafraichir(Compta().TableCOMPTE());
  }

  // One entry of one line, codes given; a negative amount is a credit.
  void Ligne(int32_t Code, const std::string& Compte, TDateTime Date, double Montant, const std::string& Let = "",
             bool Partiel = false) {
    // The date is stored in two places: year and month on the entry, day on the line. Both rows
    // take Code as their key, which is why tests can name a line by that number.
    int a, m, j;
    DecodeDate(Date, a, m, j);
    // The amount is stored positive and its sign picks the column: -60 gives a debit of 0 and a
    // credit of 60.
    const Currency c = Currency::DepuisDouble(Montant < 0 ? -Montant : Montant);
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (%d, \"OD\", %d, %d)", Code, a, m));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV, "
               "LE_LET, LE_LET_PARTIEL) VALUES (%d, %d, 1, \"%s\", %d, %s, %s, \"%s\", %s)",
               Code, Code, Compte.c_str(), j, Montant >= 0 ? KELValSQL::Monnaie(c).c_str() : "0",
               Montant < 0 ? KELValSQL::Monnaie(c).c_str() : "0", Let.c_str(), Partiel ? "TRUE" : "FALSE"));
  }

  // "code|partial|N+1|date" of a line as stored ("-" for no date).
  static std::string Etat(int32_t LeCode) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        Format("SELECT LE_LET, LE_LET_PARTIEL, LE_LETP1, LE_DATE_LET FROM LIGNE_ECRITURE WHERE LE_CODE = %d", LeCode));
    // A line without a lettering date reads as 0, shown as "-".
    const TDateTime date = q->FieldByName("LE_DATE_LET").AsDateTime();
    return q->FieldByName("LE_LET").AsString() + "|" + (q->FieldByName("LE_LET_PARTIEL").AsBoolean() ? "P" : "-") +
           "|" + (q->FieldByName("LE_LETP1").AsBoolean() ? "N1" : "-") + "|" + (date == 0 ? "-" : DateToStr(date));
  }
  static std::string Compte411(const char* Champ) {
    return KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "COMPTE", "CPT_CODE", std::string("411000"), Champ);
  }
};

TEST_F(Lettrage, LettrageCompletAvecLeCodeSuivantDuCompte) {
  Ligne(1, "411000", EncodeDate(2024, 3, 5), 100);
  Ligne(2, "411000", EncodeDate(2024, 4, 9), -60);
  Ligne(3, "411000", EncodeDate(2024, 4, 20), -40);
  Ligne(4, "411000", EncodeDate(2024, 5, 1), 10);
  TLettrage lettrage("411000");
  EXPECT_EQ(lettrage.DernierLettrage(), "B");
  const std::string code =
      lettrage.LettrerLignes({{1, EncodeDate(2024, 3, 5)}, {2, EncodeDate(2024, 4, 9)}, {3, EncodeDate(2024, 4, 20)}});
  EXPECT_EQ(code, "C");
  EXPECT_EQ(lettrage.DernierLettrage(), "C");
  EXPECT_EQ(Compte411("CPT_NIV_REL"), "0");
  // The group takes the date of its latest line, 20/04/2024, on all three lines.
  for (int32_t l : {1, 2, 3}) EXPECT_EQ(Etat(l), "C|-|-|20/04/2024") << l;
  EXPECT_EQ(Etat(4), "|-|-|-");

  // An empty list still hands out a code, and writes nothing else.
  EXPECT_EQ(lettrage.LettrerLignes({}), "D");
  EXPECT_EQ(Etat(4), "|-|-|-");
  // Without an entry generator the counterpart entry cannot be posted: refused before anything is written.
  DefinirServicesLettrage({});
  EXPECT_THROW(lettrage.LettrerLignes({{4, EncodeDate(2024, 5, 1)}}, Currency::DepuisDouble(0.05)), EGestion);
  // Still "D": the refusal comes before a code is taken, otherwise the account would have moved on
  // to "E".
  EXPECT_EQ(lettrage.DernierLettrage(), "D");
  EXPECT_EQ(Etat(4), "|-|-|-");
}

TEST_F(Lettrage, UneLigneApresLExerciceMarqueToutLeGroupeNP1) {
  Ligne(1, "411000", EncodeDate(2024, 11, 5), 100);
  Ligne(2, "411000", EncodeDate(2025, 1, 9), -100);
  TLettrage("411000").LettrerLignes({{1, EncodeDate(2024, 11, 5)}, {2, EncodeDate(2025, 1, 9)}});
  // The line of January 2025 falls after the exercise. Its mark and its date, the latest of the
  // two, go to the 2024 line as well, so the group reads the same from either side.
  EXPECT_EQ(Etat(1), "C|-|N1|09/01/2025");
  EXPECT_EQ(Etat(2), "C|-|N1|09/01/2025");
}

TEST_F(Lettrage, UnGroupePartielQuiSEquilibreDevientComplet) {
  Ligne(1, "411000", EncodeDate(2024, 2, 1), 100);
  Ligne(2, "411000", EncodeDate(2024, 3, 1), -30);
  Ligne(3, "411000", EncodeDate(2024, 6, 15), -70);
  TLettrage lettrage("411000");
  // 100 - 30 leaves 70 open, so the lines get the partial mark and no lettering date.
  lettrage.LettrerLignesPartiel({{1, 0}, {2, 0}}, "");  // a new code
  EXPECT_EQ(lettrage.DernierLettrage(), "C");
  EXPECT_EQ(Etat(1), "C|P|-|-");
  EXPECT_EQ(Etat(2), "C|P|-|-");
  lettrage.LettrerLignesPartiel({{3, 0}}, "C");  // the existing code: the account's last code stays
  EXPECT_EQ(lettrage.DernierLettrage(), "C");
  for (int32_t l : {1, 2, 3}) EXPECT_EQ(Etat(l), "C|-|-|15/06/2024") << l;
}

TEST_F(Lettrage, SortieDUneLigneDUnGroupePartiel) {
  // Read with the "N" case further down: this setting decides whether what remains of a partial
  // group is worked on again.
  Parametre("PAR_LET_PARTIEL", "O");
  // Three lines that do not balance; without the first, the two others do.
  Ligne(1, "411000", EncodeDate(2024, 2, 1), 5, "E", true);
  Ligne(2, "411000", EncodeDate(2024, 3, 1), 50, "E", true);
  Ligne(3, "411000", EncodeDate(2024, 3, 9), -50, "E", true);
  // Two lines: the one left alone loses its code, and its N+1 mark.
  Ligne(4, "411000", EncodeDate(2024, 4, 1), 20, "F", true);
  Ligne(5, "411000", EncodeDate(2025, 2, 1), -5, "F", true);
  // Set by SQL since Ligne() does not write the N+1 mark.
  Sql("UPDATE LIGNE_ECRITURE SET LE_LETP1 = TRUE WHERE LE_LET = \"F\"");
  // Another account's partial group is not touched.
  Ligne(6, "401000", EncodeDate(2024, 4, 1), 20, "A", true);

  TLettrage lettrage("411000");
  lettrage.DelettrerLignePartiel(1);
  EXPECT_EQ(Etat(1), "|-|-|-");
  EXPECT_EQ(Etat(2), "E|-|-|09/03/2024");
  EXPECT_EQ(Etat(3), "E|-|-|09/03/2024");
  lettrage.DelettrerLignePartiel(5);
  EXPECT_EQ(Etat(4), "|-|-|-");
  EXPECT_EQ(Etat(5), "|-|-|-");
  EXPECT_EQ(Etat(6), "A|P|-|-");
}

TEST_F(Lettrage, SansLettragePartielAutoriseLeGroupeResteTelQuel) {
  Parametre("PAR_LET_PARTIEL", "N");
  Ligne(1, "411000", EncodeDate(2024, 4, 1), 20, "F", true);
  Ligne(2, "411000", EncodeDate(2024, 5, 1), -5, "F", true);
  Ligne(3, "411000", EncodeDate(2024, 5, 2), -15, "F", true);
  TLettrage("411000").DelettrerLignePartiel(3);
  EXPECT_EQ(Etat(1), "F|P|-|-");
  EXPECT_EQ(Etat(2), "F|P|-|-");
  EXPECT_EQ(Etat(3), "|-|-|-");
}

TEST_F(Lettrage, DelettrerGroupesDuCompte) {
  Ligne(1, "411000", EncodeDate(2024, 2, 1), 10, "A");
  Ligne(2, "411000", EncodeDate(2024, 2, 2), -10, "A");
  Ligne(3, "411000", EncodeDate(2024, 2, 3), 10, "B");
  Ligne(4, "411000", EncodeDate(2024, 2, 4), 10, "AB");
  Ligne(5, "401000", EncodeDate(2024, 2, 5), 10, "A");
  // No WHERE clause: the five lines get the mark and the date, so those that should be left alone
  // can be checked for both.
  Sql("UPDATE LIGNE_ECRITURE SET LE_LETP1 = TRUE, LE_DATE_LET = DATESERIAL(2024, 2, 2)");
  TLettrage lettrage("411000");
  lettrage.DelettrerGroupe("  ", true);  // nothing
  // A list of separators and blanks holds no code, and must not be taken as a request for the
  // lines with an empty one.
  lettrage.DelettrerGroupe(" ; ;", true);
  EXPECT_EQ(Etat(1), "A|-|N1|02/02/2024");
  lettrage.DelettrerGroupe("A;B", true);
  for (int32_t l : {1, 2, 3}) EXPECT_EQ(Etat(l), "|-|-|-") << l;
  // Codes are compared whole: "A;B" must not reach "AB". The next line checks the same code "A" on
  // the other account.
  EXPECT_EQ(Etat(4), "AB|-|N1|02/02/2024");
  EXPECT_EQ(Etat(5), "A|-|N1|02/02/2024");
  // Removing groups does not move the account's last code back, so the next lettering would take
  // "C" and not reuse "A" or "B".
  EXPECT_EQ(lettrage.DernierLettrage(), "B");
}

TEST_F(Lettrage, CompteInconnuOuAbsent) {
  try {
    // Construction and call are both inside the try, so the test holds whichever of them looks the
    // account up.
    TLettrage("999").DernierLettrage();
    ADD_FAILURE() << "pas d'erreur";
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Compte \"999\" non trouvé !");
  }
  // An empty account is refused as well, before any group is removed; here the exception's type is
  // checked, not its message.
  EXPECT_THROW(TLettrage("").DelettrerGroupe("A", false), Exception);
}

}  // namespace
