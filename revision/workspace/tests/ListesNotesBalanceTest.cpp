// The accounts with notes of the revision window on the workspace's small dossier, on the stores of each
// program: which list each note of N, N+1 and N-1 lands in, blank texts marking nothing, and the markers and
// suspense accounts the window takes from them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "dossier/tests/InstallationMagasinTest.h"
#include "revision/workspace/ListesNotesBalance.h"
#include "revision/workspace/tests/DossierBalanceTest.h"

namespace kel {
namespace {

// Notes go in by SQL, the loaders sort their accounts into one shared TListesNotesBalance, and the
// window's markers are then filled from those lists. The order matters: the checks after the
// deletion rely on the N-1 list loaded at the start. The choice and label helpers are tested
// apart, without a dossier.
class ListesNotesBalance : public TDossierBalanceTest {
protected:
  // Compte and Texte are pasted between double quotes without escaping, so a double quote in
  // either would break the statement.
  static void Note(int Code, const char* Compte, int Type, int Exe, const char* Texte, bool Sus = false, bool Reg = false) {
    Sql(Format("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_TYP, NC_EXE, NC_NOTE, NC_SUS, NC_REG) VALUES (%d, \"%s\", %d, %d, "
               "\"%s\", %s, %s)",
               Code, Compte, Type, Exe, Texte, Sus ? "TRUE" : "FALSE", Reg ? "TRUE" : "FALSE"));
  }
  static void Calcul(int Code, const char* Compte, int Exe, bool Sus = false, bool Reg = false) {
    Sql(Format("INSERT INTO NOTES_CAL_COMPTE (NCC_CODE, CPT_CODE, NCC_EXE, NCC_TXT, NCC_FORMULE, NCC_SUS, NCC_REG, NCC_JS) VALUES "
               "(%d, \"%s\", %d, \"Calcul\", \"1\", %s, %s, FALSE)",
               Code, Compte, Exe, Sus ? "TRUE" : "FALSE", Reg ? "TRUE" : "FALSE"));
  }
  using L = std::set<std::string>;
};

TEST_P(ListesNotesBalance, ListesDesComptesAvecNotes) {
  Note(1, "C001", 0, 0, "Suspens un", true);
  Note(2, "C001", 0, 0, "Suspens deux", true);
  // Flagged as suspense but also settled, so C002 is expected in CptNotaN and not in CptSuspensN.
  Note(3, "C002", 0, 0, "Reglee", true, true);
  Note(4, "C003", 0, 10, "N+1");
  Note(5, "445660", 0, 0, "   ");  // blanks mark nothing
  Note(6, "512000", 2, 0, "Pour le client");
  Note(7, "F001", 3, 0, "Suivi");
  Note(8, "101000", 0, 1, "Ancienne");
  Note(9, "101000", 0, 5, "Plus ancienne");
  // A calculation in suspense counts as suspense only: 512000 enters CptSuspensNP1 while
  // CptCalculNP1 stays empty.
  Calcul(1, "512000", 10, true);
  Calcul(2, "F001", 0);
  Calcul(3, "445660", 1);

  TListesNotesBalance l;
  ChargerNotesNM1(l);
  ChargerListesNotes(l);
  EXPECT_EQ(l.CptSuspensN, L{"C001"});
  EXPECT_EQ(l.CptSuspensNP1, L{"512000"});
  EXPECT_EQ(l.CptNotaN, L{"C002"});
  EXPECT_EQ(l.CptNotaNP1, L{"C003"});
  EXPECT_EQ(l.CptCalculN, L{"F001"});
  EXPECT_TRUE(l.CptCalculNP1.empty());
  EXPECT_EQ(l.NoteCompteClientFinal, L{"512000"});
  EXPECT_EQ(l.CptNoteTiers, L{"F001"});
  // The extra parentheses keep the macro from splitting its argument at the comma inside the
  // braces.
  EXPECT_EQ(l.CptNoteNM1, (L{"101000", "445660"}));
  EXPECT_EQ(ComptesEnSuspens(l), (L{"512000", "C001"}));

  // Loaded again after a change: what left goes, the N-1 list stays.
  Sql("DELETE FROM NOTES_COMPTE WHERE NC_CODE = 1 OR NC_CODE = 2");
  ChargerListesNotes(l);
  EXPECT_TRUE(l.CptSuspensN.empty());
  EXPECT_EQ(l.CptNoteNM1, (L{"101000", "445660"}));

  TMarqueursComptes m;
  // With true, Suspens and Nota come from the N+1 lists (512000, C003), while the N accounts go to
  // NotaN and CalculN.
  RemplirMarqueursNotes(l, true, m);
  EXPECT_EQ(m.Suspens, L{"512000"});
  EXPECT_EQ(m.Nota, L{"C003"});
  EXPECT_EQ(m.NotaN, L{"C002"});
  EXPECT_EQ(m.CalculN, L{"F001"});
  // The same m is filled again: 512000 must leave Suspens, since the N suspense list is now empty.
  RemplirMarqueursNotes(l, false, m);
  EXPECT_TRUE(m.Suspens.empty());
  EXPECT_EQ(m.Nota, L{"C002"});
  EXPECT_EQ(m.NoteClient, L{"512000"});
}

TEST(ExerciceNoteBalance, ChoixEtLibelles) {
  struct {
    // Index is the position in the choice, Exercice the code stored with the note: position 1
    // gives 10, position 2 gives 1.
    int32_t Index, Exercice;
    const char* Libelle;
  } cas[] = {{0, 0, "N"}, {1, 10, "N+1"}, {2, 1, "N-1"}, {3, 2, "N-2"}};
  for (const auto& c : cas) {
    EXPECT_EQ(ExerciceNoteChoix(c.Index), c.Exercice) << c.Index;
    EXPECT_EQ(LibelleExerciceNote(c.Index), c.Libelle) << c.Index;
  }
  std::set<std::string> s;
  MajListeCompte(s, "C001", true);
  MajListeCompte(s, "C001", true);
  // An empty account code is ignored, and adding C001 twice leaves one entry.
  MajListeCompte(s, "", true);
  EXPECT_EQ(s, std::set<std::string>{"C001"});
  MajListeCompte(s, "C001", false);
  EXPECT_TRUE(s.empty());
}

KEL_INSTANCIER_MAGASINS(ListesNotesBalance);

}  // namespace
}  // namespace kel
