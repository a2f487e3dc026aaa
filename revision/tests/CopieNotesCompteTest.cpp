// The notes frames' copy buffer and sending on each store: cut computed notes move to another account with their
// key and offset, again on a second paste; a note pasted into the other kind becomes a note of that kind (a
// computed note loses its formula, a cut source goes); "Copier sur N" adds the notes to N and leaves the source
// exercise alone; entries with tabs in their text, or not of the buffer's form. Sending to a cycle without row adds
// it with the account's bold heading and the notes after the existing text; earlier exercises refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/DocumentRTF.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "revision/CopieNotesCompte.h"
#include "revision/EnvoiNotesCompte.h"

namespace kel {
namespace {

// Drives the copy buffer and the sending to cycle notes on an open dossier, then reads the tables
// back by SQL, so that the result does not rest on the functions under test. A test adds notes,
// lists them, cuts or copies the list, pastes it and compares the rows, written as fields joined
// by '|'. The buffer and the collaborator belong to the shared data modules, so SetUp and TearDown
// both reset them. The test of buffer entries at the end needs no store.
class CopieNotesCompteMagasin : public TDossierOuvertMagasinTest {
protected:
  CopieNotesCompteMagasin() : TDossierOuvertMagasinTest({aCompta}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // Returning here does not stop the test body, which is why each test checks Ouvert() again and
    // skips.
    if (!Ouvert()) return;
    DataModuleBDDCommun().SetCollaborateur("JD");
    // The expected rows name the codes 1, 2 and 3, which needs empty note tables. BALANCE and
    // COMPTE are emptied for the accounts that the sending test inserts itself.
    for (const char* t : {"NOTES_COMPTE", "NOTES_CAL_COMPTE", "NOTES_CYCLE", "BALANCE", "COMPTE"})
      KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM %s", t));
    DataModuleBDDCompta().ViderNotesACopier();
  }
  void TearDown() override {
    if (!Ouvert()) return;
    DataModuleBDDCommun().SetCollaborateur("");
    DataModuleBDDCompta().ViderNotesACopier();
  }
  static int32_t Note(bool Calcul, const std::string& Compte, int Exercice, const std::string& Texte,
                      const std::string& Formule = "", bool Sus = false, const std::string& Categorie = "") {
    TNoteTexteCompte n;
    n.Texte = Texte;
    n.Formule = Formule;
    n.Sus = Sus;
    // Done follows in suspense, so the pair reads True|True or False|False in the rows, and a flag
    // lost on the way shows.
    n.Reg = Sus;
    n.Categorie = Categorie;
    return AjouterNoteCompte(Calcul, Compte, Exercice, n);
  }
  // Sorted by code, so the note created last is at back().
  static std::vector<std::string> Calculs() {
    return LignesRequete("SELECT NCC_CODE, CPT_CODE, NCC_EXE, NCC_TXT, NCC_FORMULE, NCC_CAT, NCC_SUS, NCC_REG FROM "
                         "NOTES_CAL_COMPTE ORDER BY NCC_CODE",
                         "DB_D_COMPTA");
  }
  static std::vector<std::string> Textes() {
    return LignesRequete("SELECT NC_CODE, CPT_CODE, NC_EXE, NC_NOTE, NC_CAT, NC_SUS, NC_REG FROM NOTES_COMPTE ORDER BY NC_CODE",
                         "DB_D_COMPTA");
  }
};

TEST_P(CopieNotesCompteMagasin, CouperCollerDeplaceEtCopierCree) {
  if (!Ouvert()) GTEST_SKIP();
  Note(true, "601000", 0, "Stock", "1000+250,5", true, "INV");
  Note(true, "601000", 10, "Prime", "12");
  std::vector<TNoteTexteCompte> n1 = ListerNotesCompte(true, "601000", 10);
  // Both notes in one cut, whatever their offsets.
  std::vector<TNoteTexteCompte> deux = ListerNotesCompte(true, "601000", 0);
  deux.insert(deux.end(), n1.begin(), n1.end());
  CopierNotesCompte(true, true, deux);
  ASSERT_EQ(DataModuleBDDCompta().ListeNoteCopier().size(), 2u);
  // Fields in order: kind, text, category, Sus, Per, Reg, formula, code. Kind 3 is a computed note
  // cut, 2 a computed note copied, 1 a text note cut.
  EXPECT_EQ(DataModuleBDDCompta().ListeNoteCopier()[0], "3\tStock\tINV\tTRUE\tFALSE\tTRUE\t1000+250,5\t1");

  // A cut keeps each note's own exercise: 0 is asked for, yet the second note stays at 10. The
  // codes 1 and 2 also stay, so the rows are moved and not made again.
  EXPECT_EQ(CollerNotesCompte(true, "622000", 0), 2);
  const std::vector<std::string> deplacees{"1|622000|0|Stock|1000+250,5|INV|True|True", "2|622000|10|Prime|12||False|False"};
  EXPECT_EQ(Calculs(), deplacees);
  // The entries still name codes 1 and 2, so a second paste takes the same two rows from 622000 to
  // 635000 without doubling them.
  EXPECT_EQ(CollerNotesCompte(true, "635000", 0), 2);
  EXPECT_EQ(Calculs().size(), 2u);
  // A single distinct line means that both rows are on the new account and signed by the current
  // collaborator.
  EXPECT_EQ(LignesRequete("SELECT DISTINCT CPT_CODE, NCC_COL FROM NOTES_CAL_COMPTE", "DB_D_COMPTA"),
            std::vector<std::string>{"635000|JD"});
  EXPECT_EQ(DataModuleBDDCompta().ListeNoteCopier().size(), 2u);

  // A copy now: a plain copy, which adds.
  CopierNotesCompte(true, false, ListerNotesCompte(true, "635000", 10));
  EXPECT_EQ(DataModuleBDDCompta().ListeNoteCopier(), std::vector<std::string>{"2\tPrime\t\tFALSE\tFALSE\tFALSE\t12\t2"});
  CollerNotesCompte(true, "635000", 0);
  // Unlike the cut, the copy gets a new code, 3, and the exercise of the paste, 0, although its
  // source is in 10.
  EXPECT_EQ(Calculs().back(), "3|635000|0|Prime|12||False|False");
}

TEST_P(CopieNotesCompteMagasin, CollerDansLAutreGenre) {
  if (!Ouvert()) GTEST_SKIP();
  Note(true, "601000", 0, "Calcul", "5*2", true, "INV");
  // Each table numbers its own notes, so this one also has code 1.
  Note(false, "601000", 0, "Texte coupé", "", false, "PERS");
  // A computed note copied, pasted as text: its formula dropped, category and status kept, the source stays.
  CopierNotesCompte(true, false, ListerNotesCompte(true, "601000", 0));
  CollerNotesCompte(false, "622000", 10);
  EXPECT_EQ(Textes(), (std::vector<std::string>{"1|601000|0|Texte coupé|PERS|False|False", "2|622000|10|Calcul|INV|True|True"}));
  EXPECT_EQ(Calculs().size(), 1u);
  // A text note cut, pasted as a computed note: an empty formula, and the text note goes.
  std::vector<TNoteTexteCompte> textes = ListerNotesCompte(false, "601000", 0);
  CopierNotesCompte(false, true, textes);
  // The kinds live in two tables, so a cut between them cannot keep its row: a new one is made
  // with code 2, after the computed note 1, and row 1 of NOTES_COMPTE is deleted.
  CollerNotesCompte(true, "622000", 0);
  EXPECT_EQ(Calculs().back(), "2|622000|0|Texte coupé||PERS|False|False");
  EXPECT_EQ(Textes(), std::vector<std::string>{"2|622000|10|Calcul|INV|True|True"});
}

TEST_P(CopieNotesCompteMagasin, CopierSurNLaisseLExerciceSource) {
  if (!Ouvert()) GTEST_SKIP();
  Note(false, "601000", 10, "Reprise", "", true);
  Note(false, "601000", 10, "Autre");
  CopierNotesCompteSurN(false, "601000", ListerNotesCompte(false, "601000", 10));
  EXPECT_EQ(ListerNotesCompte(false, "601000", 10).size(), 2u);
  // Sorted by text, so the test does not depend on the order in which the two notes are written.
  EXPECT_EQ(LignesRequete("SELECT NC_NOTE, NC_SUS, NC_REG FROM NOTES_COMPTE WHERE NC_EXE = 0 ORDER BY NC_NOTE", "DB_D_COMPTA"),
            (std::vector<std::string>{"Autre|False|False", "Reprise|True|True"}));
  // The copy goes through the buffer, empty since SetUp, and both notes are still in it
  // afterwards.
  EXPECT_EQ(DataModuleBDDCompta().ListeNoteCopier().size(), 2u);
}

TEST_P(CopieNotesCompteMagasin, EnvoiVersLaNoteDeCycle) {
  if (!Ouvert()) GTEST_SKIP();
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('401000', "
                                     "'Fournisseurs', 'G', FALSE)");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N_REV, BAL_CRE_N_REV) "
                                     "VALUES ('401000', 'G', 'F', 300, 1500)");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('471000', "
                                     "'Attente', 'G', FALSE)");
  // The rows were inserted by direct SQL, so the shared account table is refreshed before the
  // label is looked up.
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  // The balance is debit less credit, 300 - 1500 = -1200, dated at the end of the exercise.
  EXPECT_EQ(EnteteEnvoiNotes("401000"), "401000: Fournisseurs (-1200,00€ - 31/12/2024)");
  const std::vector<std::pair<std::string, std::string>> notes{{"Note de compte \\ Aucun statut", "Relance\nfaite"},
                                                               {"Litige \\ Point en suspens ", "Avoir attendu"}};
  // Offsets 1 and 9 are both refused, while 0 and 10 are accepted below. Without an exception the
  // message stays empty and the comparison fails.
  for (int exercice : {1, 9}) {
    std::string message;
    try {
      EnvoyerNotesVersCycle("401000", exercice, notes);
    } catch (const EGestion& e) {
      message = e.Message();
    }
    EXPECT_EQ(message, "Vous ne pouvez pas envoyer ce texte sur une note de cycle antérieur !");
  }
  // 471000 has an account row but none in BALANCE, hence no cycle: the result is empty and nothing
  // is written. The empty table also shows that the two refused sendings left no row.
  EXPECT_EQ(EnvoyerNotesVersCycle("471000", 0, notes), "");
  EXPECT_TRUE(LignesRequete("SELECT CYC_CODE FROM NOTES_CYCLE", "DB_D_COMPTA").empty());

  // Offset 10 writes NOTE_CYCLE_NP1 and offset 0 NOTE_CYCLE_N. The second call finds the row made
  // by the first, so one row holds both.
  EXPECT_EQ(EnvoyerNotesVersCycle("401000", 10, notes), "F");
  EXPECT_EQ(EnvoyerNotesVersCycle("401000", 0, notes), "F");
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM NOTES_CYCLE", "DB_D_COMPTA"), std::vector<std::string>{"1"});
  const std::vector<std::string> colonnes =
      LignesRequete("SELECT NOTE_CYCLE_N FROM NOTES_CYCLE WHERE CYC_CODE = 'F'", "DB_D_COMPTA");
  ASSERT_EQ(colonnes.size(), 1u);
  // Sent once more on N+1: the second text follows the first.
  EnvoyerNotesVersCycle("401000", 10, {{"Autre", "Encore"}});
  const std::vector<std::string> np1 = LignesRequete("SELECT NOTE_CYCLE_NP1 FROM NOTES_CYCLE", "DB_D_COMPTA");
  ASSERT_EQ(np1.size(), 1u);
  const TDocumentRTF n = LireDocumentRTF(colonnes[0]);
  std::vector<std::string> lignes;
  for (const TBlocRTF& b : n.Blocs) {
    // A paragraph counts as bold by its first segment; an empty one may have no segment, so that
    // is tested before [0].
    const bool gras = !b.Paragraphe.Segments.empty() && b.Paragraphe.Segments[0].Format.Gras;
    lignes.push_back((gras ? "*" : "") + b.Paragraphe.TexteBrut());
  }
  // Each note gives its bold title, one paragraph per line of text and a blank one:
  // "Relance\nfaite" takes two paragraphs.
  EXPECT_EQ(lignes, (std::vector<std::string>{"", "*401000: Fournisseurs (-1200,00€ - 31/12/2024)", "",
                                              "*Note de compte \\ Aucun statut", "Relance", "faite", "",
                                              "*Litige \\ Point en suspens ", "Avoir attendu", ""}));
  const std::string suite = LireDocumentRTF(np1[0]).TexteVisible();
  EXPECT_NE(suite.find("Avoir attendu"), std::string::npos);
  EXPECT_GT(suite.find("Encore"), suite.find("Avoir attendu"));
}

TEST(NotesCopiees, EntreesDuTampon) {
  TNoteCopiee c;
  c.Genre = GenreNoteTexteCoupee;
  c.Note.Texte = "a\tb";
  // The category "NC" is written as an empty field, and the formula of a text note is dropped.
  c.Note.Categorie = "NC";
  c.Note.Per = true;
  c.Note.Formule = "ignorée";
  c.Note.Code = 42;
  const std::string e = FormaterNoteCopiee(c);
  // Cutting at the tabs gives nine pieces for eight fields. The kind is the first and the last six
  // are fixed, so whatever lies between, "a\tb", is the text.
  EXPECT_EQ(e, "1\ta\tb\t\tFALSE\tTRUE\tFALSE\t\t42");
  const std::optional<TNoteCopiee> lue = LireNoteCopiee(e);
  // Stops the test here if the entry is not read, since the lines below dereference it.
  ASSERT_TRUE(lue);
  EXPECT_EQ(lue->Note.Texte, "a\tb");
  EXPECT_TRUE(lue->Note.Per);
  EXPECT_EQ(lue->Note.Code, 42);
  EXPECT_TRUE(lue->Coupee());
  EXPECT_FALSE(lue->Calcul());
  // In order: an empty entry, one without its code field, an unknown kind, a flag that is neither
  // TRUE nor FALSE, and a code followed by a letter.
  for (const char* mauvaise : {"", "0\tx\t\tTRUE\tFALSE\tFALSE\t", "4\tx\t\tTRUE\tFALSE\tFALSE\t\t1",
                               "0\tx\t\tVRAI\tFALSE\tFALSE\t\t1", "0\tx\t\tTRUE\tFALSE\tFALSE\t\t1a"})
    EXPECT_FALSE(LireNoteCopiee(mauvaise)) << mauvaise;
}

// The TEST_P bodies run only through this instantiation.
KEL_INSTANCIER_MAGASINS(CopieNotesCompteMagasin);

}  // namespace
}  // namespace kel
