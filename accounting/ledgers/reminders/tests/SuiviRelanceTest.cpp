// The trace of a reminder sent: the customer's follow-up notes and level, the supplier's free note, an account
// missing from the chart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/ledgers/reminders/SuiviRelance.h"
#include "accounting/ledgers/reminders/tests/RelanceTestCommun.h"

using namespace kel;

namespace {

// Checks what MAJApresRelances leaves in the store and what it returns. For a customer it adds a
// row to NOTES_TIERS and returns that note's code; for a supplier it extends the text in
// CPT_NOTE_TIERS and returns "0". Both raise the account's reminder level, which Niveau reads
// back. SetUp fixes the current day and the end date so that the expected texts stay the same from
// run to run.
class SuiviRelance : public TRelanceTest {
protected:
  void SetUp() override {
    TRelanceTest::SetUp();
    if (!Ouvert()) return;
    // The base fixture does not empty this table, and the tests count and list its rows without a
    // filter.
    Sql("DELETE FROM NOTES_TIERS");
    Suivi.Aujourdhui = [] { return EncodeDate(2025, 1, 20); };
    Suivi.DateFin = EncodeDate(2024, 12, 31), Suivi.DateFinSaisie = "31/12/2024";
  }
  static std::string Niveau(const std::string& Compte) {
    // at(0) throws when the account does not exist, so a wrong code fails the test instead of
    // comparing an empty level.
    return LignesRequete("SELECT CPT_NIV_REL FROM COMPTE WHERE CPT_CODE = " + T(Compte)).at(0);
  }
  TSuiviRelance Suivi;
};

KEL_INSTANCIER_MAGASINS(SuiviRelance);

TEST_P(SuiviRelance, NotesEtNiveauxDesClients) {
  Client("CDUPONT", "Dupont", 2);
  Client("CMAX", "Au plus haut", 9);
  const std::string n1 = Suivi.MAJApresRelances("CDUPONT", "{\\rtf1 non gardée}", 2, Currency::DepuisDouble(70.5));
  EXPECT_EQ(Niveau("CDUPONT"), "3");
  // Twice the same day: two notes, each its own code.
  Suivi.Provenance = prMail, Suivi.Delai = 10;
  const std::string n2 = Suivi.MAJApresRelances("CDUPONT", "", 3, Currency::DepuisEntier(70));
  EXPECT_NE(n1, "0");
  EXPECT_NE(n1, n2);
  EXPECT_EQ(Niveau("CDUPONT"), "4");
  // The order by NT_CODE expects the later note to have the higher code. The first note was
  // written before Provenance and Delai were set, hence "par courrier" and "Sans délai".
  EXPECT_EQ(LignesRequete("SELECT NT_TYPE, NT_NIVEAU, NT_DELAI, CPT_CODE FROM NOTES_TIERS ORDER BY NT_CODE"),
            (std::vector<std::string>{"Relance par courrier|2|Sans délai|CDUPONT", "Relance par e-mail|3|10|CDUPONT"}));
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM NOTES_TIERS WHERE NT_CODE = " + n1), std::vector<std::string>{"1"});
  // Level 9 stays 9; without the increment box the note is written and the level kept.
  Suivi.MAJApresRelances("CMAX", "", 9, Currency::DepuisEntier(5));
  EXPECT_EQ(Niveau("CMAX"), "9");
  Suivi.Incrementer = false;
  EXPECT_NE(Suivi.MAJApresRelances("CDUPONT", "", 4, Currency::DepuisEntier(5)), "0");
  EXPECT_EQ(Niveau("CDUPONT"), "4");
  // Four notes: three for CDUPONT, the last without a level change, and one for CMAX.
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM NOTES_TIERS"), std::vector<std::string>{"4"});
  // An account missing from the chart gets nothing.
  Suivi.Incrementer = true;
  EXPECT_EQ(Suivi.MAJApresRelances("CINCONNU", "", 1, Currency::DepuisEntier(5)), "0");
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM NOTES_TIERS"), std::vector<std::string>{"4"});
}

TEST_P(SuiviRelance, NoteLibreDuFournisseur) {
  // Client writes category C only, so the supplier is inserted by hand, with an earlier note that
  // must survive.
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_NIV_REL, CPT_NOTE_TIERS, CPT_COL) VALUES ('FALPHA', 'Alpha', 'F', 1, "
      "'Ancienne note', FALSE)");
  Sql("INSERT INTO LETTRE (LET_CODE, LET_LIB, LET_TXT_HAUT) VALUES (1, 'Premier rappel', '{\\rtf1 Madame, Monsieur\\par }')");
  EXPECT_EQ(Suivi.MAJApresRelances("FALPHA", "{\\rtf1\\ansi Appel\\'e9 le 15\\par }", 1, Currency::DepuisDouble(12.5)), "0");
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM NOTES_TIERS"), std::vector<std::string>{"0"});
  EXPECT_EQ(Niveau("FALPHA"), "2");
  const std::string note = LignesRequete("SELECT CPT_NOTE_TIERS FROM COMPTE WHERE CPT_CODE = 'FALPHA'").at(0);
  // The new text follows the old after a line break, headed by the label of the level 1 letter. It
  // names level 1, the level passed in, although the account is now at 2. The rich text is reduced
  // to plain text: \'e9 becomes é and the closing \par leaves nothing behind.
  EXPECT_EQ(note,
            "Ancienne note\r\nPremier rappel (effectuée le 20/01/2025 par courrier): Relance de niveau 1 jusqu'à la date du 31/12/2024 "
            "(sans délai) pour un montant de 12,50 € \r\nAppelé le 15");
}

}  // namespace
