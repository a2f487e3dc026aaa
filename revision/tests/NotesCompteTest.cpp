// An account's notes on each store: text notes of one exercise added, changed (a plain note loses its done mark,
// in suspense wins over permanent) and deleted, listed last changed first and apart from the other exercises and
// kinds; the counts with the computed notes; the single texts of kinds 2 and 3 written once, kept unchanged on a
// second save, deleted when emptied; a quote in a text stored as typed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/NotesRevision.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "revision/NotesCompte.h"

namespace kel {
namespace {

// Checks the adding, changing, listing, counting and deleting of an account's notes on an open
// dossier. NOTES_COMPTE holds the text notes and the single texts, told apart by NC_TYP, while
// NOTES_CAL_COMPTE holds the computed notes; the leading flag of the note functions picks the
// table. Writes made by these functions are mostly read back by SQL, and some rows are inserted by
// SQL to see how the functions treat them. Exercises are offsets, 0 for N and 10 for N+1.
class NotesCompteMagasin : public TDossierOuvertMagasinTest {
protected:
  NotesCompteMagasin() : TDossierOuvertMagasinTest({aCompta}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    DataModuleBDDCommun().SetCollaborateur("JD");
    // Counts and codes below assume empty tables: the first computed code, for one, follows from
    // the only row inserted.
    KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM NOTES_COMPTE");
    KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM NOTES_CAL_COMPTE");
  }
  void TearDown() override {
    if (Ouvert()) DataModuleBDDCommun().SetCollaborateur("");
  }
  // NC_TYP = 0 leaves out the single texts, which share the table.
  static std::vector<std::string> Rangs() {
    return LignesRequete("SELECT CPT_CODE, NC_TYP, NC_EXE, NC_NOTE, NC_SUS, NC_PER, NC_REG, NC_COL FROM NOTES_COMPTE WHERE "
                         "NC_TYP = 0 ORDER BY NC_CODE",
                         "DB_D_COMPTA");
  }
  // Joins the texts in list order, so one comparison checks both the content and the sorting.
  static std::string Textes(const std::vector<TNoteTexteCompte>& Notes) {
    std::string t;
    for (const TNoteTexteCompte& n : Notes) t += n.Texte + ";";
    return t;
  }
};

TEST_P(NotesCompteMagasin, NotesTexteDUnExercice) {
  if (!Ouvert()) GTEST_SKIP();
  TNoteTexteCompte n;
  n.Texte = "L'acompte de mars";
  // All three flags are set, but Per is stored False, as in suspense wins; Reg stays True because
  // the note has a status.
  n.Sus = n.Per = n.Reg = true;
  const int32_t a = AjouterNoteCompte(false, "601000", 0, n);
  n.Texte = "Plain";
  n.Sus = n.Per = false;
  // Done without a status: the row is expected with Reg False.
  n.Reg = true;
  const int32_t b = AjouterNoteCompte(false, "601000", 0, n);
  n.Texte = "Autre exercice";
  AjouterNoteCompte(false, "601000", 10, n);
  // The spaces around the text are removed before it is stored, as the read below shows.
  EXPECT_TRUE(EnregistrerNoteUniqueCompte("601000", NoteTypeClient, "  Client  "));
  EXPECT_EQ(Rangs(), (std::vector<std::string>{"601000|0|0|L'acompte de mars|True|False|True|JD",
                                               "601000|0|0|Plain|False|False|False|JD",
                                               "601000|0|10|Autre exercice|False|False|False|JD"}));
  EXPECT_EQ(LireNoteUniqueCompte("601000", NoteTypeClient), "Client");
  // Dated today, as the store reads its dates back.
  {
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT NC_DATE, NC_DATE_MODIF FROM NOTES_COMPTE ORDER BY NC_CODE");
    int n = 0;
    for (; !q->Eof(); q->Next(), ++n) {
      EXPECT_EQ(DateToStr(q->FieldByName("NC_DATE").AsDateTime()), DateToStr(Now()));
      // A note never changed may have no change date, so null is accepted here.
      if (!q->FieldByName("NC_DATE_MODIF").IsNull())
        EXPECT_EQ(DateToStr(q->FieldByName("NC_DATE_MODIF").AsDateTime()), DateToStr(Now()));
    }
    // Three text notes and the client text: this query does not filter on the kind.
    EXPECT_EQ(n, 4);
  }
  const std::vector<TNoteTexteCompte> notes = ListerNotesCompte(false, "601000", 0);
  // Both notes date from the same day, and the one added last comes first.
  EXPECT_EQ(Textes(notes), "Plain;L'acompte de mars;");
  // The client text has the same account but is not counted, so 2 and not 3.
  EXPECT_EQ(NbNotesCompte("601000", 0), 2);
  EXPECT_EQ(NbNotesCompte("601000", 10), 1);
  EXPECT_EQ(NbNotesCompte("622000", 0), 0);

  TNoteTexteCompte m = notes[1];
  ASSERT_EQ(m.Code, a);
  EXPECT_TRUE(m.Sus);
  EXPECT_FALSE(m.Per);
  m.Sus = false;
  m.Texte = "Réglé";
  // Reg is still True in m, as it was read. With Sus removed the note becomes plain, so saving it
  // clears Reg too, and the row ends as False|False|False.
  ModifierNoteCompte(false, m);
  SupprimerNoteCompte(false, b);
  EXPECT_EQ(Textes(ListerNotesCompte(false, "601000", 0)), "Réglé;");
  EXPECT_EQ(LignesRequete(Format("SELECT NC_SUS, NC_PER, NC_REG FROM NOTES_COMPTE WHERE NC_CODE = %d", a), "DB_D_COMPTA"),
            std::vector<std::string>{"False|False|False"});
}

// The result of EnregistrerNoteUniqueCompte tells whether the store was changed. A blank text with
// no row to delete gives false, and so does a text equal to the stored one once trimmed.
TEST_P(NotesCompteMagasin, NotesUniquesEnregistreesEtSupprimees) {
  if (!Ouvert()) GTEST_SKIP();
  EXPECT_EQ(LireNoteUniqueCompte("C0001", NoteTypeSuiviTiers), "");
  EXPECT_FALSE(EnregistrerNoteUniqueCompte("C0001", NoteTypeSuiviTiers, "   "));
  EXPECT_TRUE(EnregistrerNoteUniqueCompte("C0001", NoteTypeSuiviTiers, "Relance d'avril"));
  EXPECT_FALSE(EnregistrerNoteUniqueCompte("C0001", NoteTypeSuiviTiers, " Relance d'avril "));
  // A different text replaces the row of its kind, hence two rows below, one per kind, and not
  // three.
  EXPECT_TRUE(EnregistrerNoteUniqueCompte("C0001", NoteTypeSuiviTiers, "Relance de mai"));
  EXPECT_TRUE(EnregistrerNoteUniqueCompte("C0001", NoteTypeClient, "Fidèle"));
  EXPECT_EQ(LireNoteUniqueCompte("C0001", NoteTypeSuiviTiers), "Relance de mai");
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM NOTES_COMPTE", "DB_D_COMPTA"), std::vector<std::string>{"2"});
  // Emptying the text deletes the row, which counts as a change; the client text of the same
  // account remains.
  EXPECT_TRUE(EnregistrerNoteUniqueCompte("C0001", NoteTypeSuiviTiers, ""));
  EXPECT_EQ(LignesRequete("SELECT NC_TYP, NC_NOTE FROM NOTES_COMPTE", "DB_D_COMPTA"), std::vector<std::string>{"2|Fidèle"});
}

TEST_P(NotesCompteMagasin, NotesDeCalcul) {
  if (!Ouvert()) GTEST_SKIP();
  // A row with NCC_JS set is a balance justification. It is neither listed nor counted among the
  // notes, but it uses the same codes: after 4, the next note gets 5.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO NOTES_CAL_COMPTE (NCC_CODE, CPT_CODE, NCC_EXE, NCC_JS, NCC_TXT, NCC_FORMULE) "
                                     "VALUES (4, '601000', 0, TRUE, 'Justification', '5')");
  TNoteTexteCompte n;
  n.Texte = "Stock";
  n.Formule = "10+2,5";
  // The category "NCC" comes back empty from the list.
  n.Categorie = "NCC";
  n.Per = true;
  const int32_t code = AjouterNoteCompte(true, "601000", 0, n);
  EXPECT_EQ(code, 5);
  std::vector<TNoteTexteCompte> notes = ListerNotesCompte(true, "601000", 0);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].Formule, "10+2,5");
  EXPECT_EQ(notes[0].Categorie, "");
  EXPECT_TRUE(notes[0].Per);
  // 10 + 2,5 is compared through the result of "12,5", so the test does not depend on the type of
  // the total.
  EXPECT_EQ(TotalNotesCalcul(notes), ResultatNoteCalcul("12,5"));
  notes[0].Formule = "3";
  ModifierNoteCompte(true, notes[0]);
  // Only row 5 has the new formula and the collaborator; the justification keeps its formula and
  // an empty NCC_COL.
  EXPECT_EQ(LignesRequete("SELECT NCC_CODE, NCC_JS, NCC_FORMULE, NCC_COL FROM NOTES_CAL_COMPTE ORDER BY NCC_CODE", "DB_D_COMPTA"),
            (std::vector<std::string>{"4|True|5|", "5|False|3|JD"}));
  EXPECT_EQ(NbNotesCompte("601000", 0), 1);
  // Each call reverses the mark: done, then open again.
  BasculerNoteTerminee(true, code);
  EXPECT_TRUE(ListerNotesCompte(true, "601000", 0).at(0).Reg);
  BasculerNoteTerminee(true, code);
  EXPECT_FALSE(ListerNotesCompte(true, "601000", 0).at(0).Reg);
  SupprimerNoteCompte(true, code);
  EXPECT_TRUE(ListerNotesCompte(true, "601000", 0).empty());
  EXPECT_TRUE(ListerNotesCompte(false, "601000", 0).empty());
}

// The lock on points in suspense: only an open point of N or N+1 blocks, a balance justification's as well.
TEST_P(NotesCompteMagasin, RevisionBloqueeParUnPointEnSuspensOuvert) {
  if (!Ouvert()) GTEST_SKIP();
  // SetUp does not empty COMPTE, so a row already there for this account is removed before the
  // insert.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM COMPTE WHERE CPT_CODE = '401000'");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('401000', 'Fournisseurs', FALSE)");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE PARAMETRE_COMPTA SET PAR_BLOC_REV_SUSPENS = 'O'");
  // The parameter was changed by direct SQL; the shared table is refreshed so that the check sees
  // it.
  KELBdd::RafraichirTables({DataModuleBDDCompta().TablePARAMETRE()});
  TNoteTexteCompte n;
  n.Texte = "A voir";
  n.Sus = true;
  // An open point at offset 2 belongs neither to N nor to N+1, so it does not block.
  const int32_t ancienne = AjouterNoteCompte(false, "401000", 2, n);
  EXPECT_TRUE(AutoriserRevisionCompte("401000"));
  n.Reg = true;
  AjouterNoteCompte(false, "401000", 0, n);
  EXPECT_TRUE(AutoriserRevisionCompte("401000"));
  // Only the offset of the same open point changes, from 2 to 10, and the revision is now refused.
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE NOTES_COMPTE SET NC_EXE = 10 WHERE NC_CODE = %d", ancienne));
  EXPECT_FALSE(AutoriserRevisionCompte("401000"));
  // The note left on the account is done, so the refusal below comes from the justification alone.
  SupprimerNoteCompte(false, ancienne);
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO NOTES_CAL_COMPTE (NCC_CODE, CPT_CODE, NCC_EXE, NCC_JS, NCC_TXT, NCC_SUS, "
                                     "NCC_PER, NCC_REG) VALUES (1, '401000', 0, TRUE, 'Justif', TRUE, FALSE, FALSE)");
  EXPECT_FALSE(AutoriserRevisionCompte("401000"));
  // The open justification is still there: with the parameter at 'N' it no longer blocks.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE PARAMETRE_COMPTA SET PAR_BLOC_REV_SUSPENS = 'N'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TablePARAMETRE()});
  EXPECT_TRUE(AutoriserRevisionCompte("401000"));
}

KEL_INSTANCIER_MAGASINS(NotesCompteMagasin);

}  // namespace
}  // namespace kel
