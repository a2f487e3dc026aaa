// The notes of the revision ledger on a small dossier, on the stores of each program: the header's count (text
// and computed notes of the offset, the client notes only for a company user) and the lines carried into
// computed notes, on N or on N+1 after the end of the exercise.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "revision/NotesCompte.h"
#include "revision/ledger/NotesGrandLivre.h"

namespace kel {
namespace {

class NotesGrandLivre : public TDossierOuvertMagasinTest {
protected:
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    for (const char* t : {"COMPTE", "NOTES_COMPTE", "NOTES_CAL_COMPTE"}) KELBdd::ExecuterSQL("DB_D_COMPTA", std::string("DELETE FROM ") + t);
    KELBdd::ExecuterSQL("DB_D_COMPTA",
                        "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"401000\", \"Fournisseurs\", \"G\", FALSE)");
    Revision(EncodeDate(2024, 12, 31));
  }
  void TearDown() override {
    if (Ouvert()) Revision(EncodeDate(2024, 12, 31));
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Revision(TDateTime D) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetValue(Variant(VarDate{D}));
    t.Post();
    DataModuleBDDCompta().MAJParametres();
  }
};

TEST_P(NotesGrandLivre, CompteDesNotesDeLEntete) {
  const auto note = [](const char* Texte) {
    TNoteTexteCompte n;
    n.Texte = Texte;
    return n;
  };
  for (const char* t : {"Une", "Deux"}) AjouterNoteCompte(false, "401000", 0, note(t));
  TNoteTexteCompte calcul;
  calcul.Texte = "Calcul";
  calcul.Formule = "10";
  AjouterNoteCompte(true, "401000", 0, calcul);
  AjouterNoteCompte(false, "401000", 10, note("N+1"));
  EXPECT_EQ(NbNotesEntete("401000", 0, false), 3);
  EXPECT_EQ(NbNotesEntete("401000", 10, false), 1);
  EXPECT_EQ(NbNotesEntete("401000", 0, true), 0);
  EnregistrerNoteUniqueCompte("401000", NoteTypeClient, "Pour le client");
  EXPECT_EQ(NbNotesEntete("401000", 0, true), 1);
  EXPECT_EQ(NbNotesEntete("", 0, false), 0);
}

// Three lines give three computed notes of today on N whose values add up to the lines' balances; after the
// end of the exercise they go to N+1.
TEST_P(NotesGrandLivre, LignesTransfereesEnNotesDeCalcul) {
  const std::vector<TLigneNoteCalcul> lignes = {
      {"401000", EncodeDate(2024, 3, 5), "AC", "F12", "Loyer", Currency::DepuisDouble(-1250.5)},
      {"401000", EncodeDate(2024, 4, 5), "AC", "", "Eau", Currency::DepuisDouble(80)},
      {"401000", 0, "BQ", "R1", std::string("Frais") + '\0', Currency::DepuisDouble(0.25)},
  };
  EXPECT_EQ(TransfererLignesNotesCalcul(lignes), 3);
  std::vector<TNoteTexteCompte> notes = ListerNotesCompte(true, "401000", 0);
  ASSERT_EQ(notes.size(), 3u);
  std::vector<std::string> textes;
  for (const TNoteTexteCompte& n : notes) {
    textes.push_back(n.Texte);
    EXPECT_EQ(static_cast<int64_t>(n.Date), static_cast<int64_t>(Now())) << n.Texte;
  }
  std::sort(textes.begin(), textes.end());
  EXPECT_EQ(textes, (std::vector<std::string>{" BQ R1 Frais", "05/03/2024 AC F12 Loyer", "05/04/2024 AC  Eau"}));
  EXPECT_EQ(TotalNotesCalcul(notes), KELFormater::Nombre(Currency::DepuisDouble(-1170.25), ktcMonnetaire));
  Revision(EncodeDate(2025, 1, 31));
  EXPECT_EQ(TransfererLignesNotesCalcul({lignes[1]}), 1);
  EXPECT_EQ(ListerNotesCompte(true, "401000", 10).size(), 1u);
  EXPECT_EQ(ListerNotesCompte(true, "401000", 0).size(), 3u);
}

KEL_INSTANCIER_MAGASINS(NotesGrandLivre);

}  // namespace
}  // namespace kel
