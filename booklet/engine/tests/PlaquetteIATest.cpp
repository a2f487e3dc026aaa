// The AI assistant's summary rules: the statements by reference chart, the booklet's periods around the
// revision date, the text file's first line, the notes file by its exact bytes (the dossier's note, the
// current exercise's notes grouped by account and author, the account types, suspense), a missing folder,
// and the amount formatter put back after a failure.
#include "booklet/engine/U_GenerationPlaquetteIA.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "booklet/engine/tests/PlaquetteTest.h"
#include "foundation/KELFormater.h"

namespace kel {
namespace {

// The chart code picks the list of statements, and the expected sizes and end entries pin both its
// content and its order. The sentence that opens the text file is checked here too, since it needs
// no open dossier.
TEST(PlaquetteIA, EtatsEtPremiereLigne) {
  EXPECT_EQ(EtatsPlaquetteIA("BNC").size(), 8u);
  EXPECT_EQ(EtatsPlaquetteIA("AGR").size(), 9u);
  EXPECT_EQ(EtatsPlaquetteIA("AGR").front(), "BA_ACT");
  EXPECT_EQ(EtatsPlaquetteIA("BIC").size(), 9u);
  // An empty chart code still gets a list, one that ends with a BIC statement, so a dossier
  // without a chart is summarised all the same.
  EXPECT_EQ(EtatsPlaquetteIA("").back(), "BIC_TSIG_DETAIL3_MIXTE_FN");
  const TDateTime debut = EncodeDate(2024, 1, 1), fin = EncodeDate(2024, 12, 31);
  // The third date equals the start of the exercise here, and the sentence then leaves the
  // situation date out.
  EXPECT_EQ(EnteteTextePlaquetteIA(debut, fin, debut), "Ce dossier possède une date d'exercice allant du 01/01/2024 au "
                                                       "31/12/2024\r\n");
  // With 30/06/2024 as third date the same sentence goes on with the situation date, before the
  // line end.
  EXPECT_EQ(EnteteTextePlaquetteIA(debut, fin, EncodeDate(2024, 6, 30)),
            "Ce dossier possède une date d'exercice allant du 01/01/2024 au 31/12/2024 avec une date de situation au "
            "30/06/2024\r\n");
}

TEST(PlaquetteIA, NotesSansDossierNiNote) {
  // When the flag is false the note text is dropped along with the introduction: the UTF-8 mark
  // and an empty JSON array are the whole content.
  EXPECT_EQ(ContenuNotesIA(false, "ignorée", {}), "\xEF\xBB\xBF[]");
  // A found dossier with an empty note gets the introduction but no line for the global note.
  EXPECT_EQ(ContenuNotesIA(true, "", {}),
            "\xEF\xBB\xBFVoici quelques informations notées par les collaborateurs sur des comptes précis de ce dossier "
            "comptable.\r\n\r\n[]");
  // The first letter decides, in upper case: "C0001" is a client, "c0001" a plain account, as are
  // a number and an empty code.
  const std::map<std::string, std::string> types = {
      {"C0001", "client"}, {"F0001", "fournisseur"}, {"c0001", "compte"}, {"401000", "compte"}, {"", "compte"}};
  for (const auto& [compte, type] : types) EXPECT_EQ(TypeCompteIA(compte), type) << compte;
}

// The formatter's options are global, so a summary that fails halfway must not leave its own
// settings to the amounts formatted afterwards.
TEST(PlaquetteIA, ReglagesRemisApresUnEchec) {
  ASSERT_TRUE(OptionNegatifParentheses);
  try {
    // The constructor switches the three options; the destructor puts them back while the
    // exception unwinds, before the handler is entered.
    TReglagesPlaquetteIA r;
    EXPECT_FALSE(OptionNegatifParentheses);
    EXPECT_TRUE(OptionZeroNumerique);
    EXPECT_FALSE(OptionSeparateurMilliers);
    throw std::runtime_error("échec");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(OptionNegatifParentheses);
  EXPECT_FALSE(OptionZeroNumerique);
  EXPECT_TRUE(OptionSeparateurMilliers);
}

class PlaquetteIA : public TPlaquetteTest {
protected:
  // Type and Exercice default to 0, the values the notes file reads; another value in either makes
  // a row that must stay out.
  void Note(int Code, const std::string& Compte, const std::string& Auteur, const std::string& Texte, bool Suspens,
            int Type = 0, int Exercice = 0) {
    Sql(Format("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_TYP, NC_EXE, NC_NOTE, NC_COL, NC_SUS) VALUES "
               "(%d, %s, %d, %d, %s, %s, %s)",
               Code, L(Compte), Type, Exercice, L(Texte), L(Auteur), Suspens ? "TRUE" : "FALSE"));
  }
};

TEST_P(PlaquetteIA, FichierDesNotes) {
  // The line break inside the general note comes out as a space, "Suivi mensuel", which keeps that
  // note on one line of the file.
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET DOS_OBS = " + L("Suivi\r\nmensuel") + " WHERE DOS_CODE = " +
                                         L(CodeDossierEnCours()));
  Note(1, "C0001", "JD", "Relancer le client / 2 factures", true);
  Note(2, "401000", "AB", "Vérifier", false);
  Note(3, "C0001", "JD", "Seconde note", false);
  Note(4, "C0001", "AB", "Autre auteur", false);
  // This row and the next share account and author with notes 1 and 3, so their type or exercise
  // alone must keep them out.
  Note(5, "C0001", "JD", "Une autre sorte de note", false, 1);
  Note(6, "C0001", "JD", "Exercice précédent", false, 0, 1);
  // Calculation notes come from a second table and join the same array; the double quotes must
  // come out escaped as JSON.
  Sql("INSERT INTO NOTES_CAL_COMPTE (NCC_CODE, CPT_CODE, NCC_EXE, NCC_TXT, NCC_COL, NCC_SUS) VALUES "
      "(1, 'F0001', 0, 'Calcul \"à revoir\"', 'JD', FALSE)");
  const std::string fichier = Chemin("NotesIA.txt");
  GenererNotesIA(fichier);
  // Sorted by account, then author: 401000, C0001 of AB, C0001 of JD twice, F0001. JD's two notes
  // stay separate objects, note 1 before note 3, and each carries its own status.
  const std::string attendu =
      "\xEF\xBB\xBFVoici quelques informations notées par les collaborateurs sur des comptes précis de ce dossier "
      "comptable.\r\nNote globale du dossier : Suivi mensuel\r\n\r\n"
      "[\r\n"
      "  {\r\n    \"compte\": \"401000\",\r\n    \"type\": \"compte\",\r\n    \"statut\": \"normal\",\r\n"
      "    \"auteur\": \"AB\",\r\n    \"note\": \"Vérifier\"\r\n  },\r\n"
      "  {\r\n    \"compte\": \"C0001\",\r\n    \"type\": \"client\",\r\n    \"statut\": \"normal\",\r\n"
      "    \"auteur\": \"AB\",\r\n    \"note\": \"Autre auteur\"\r\n  },\r\n"
      "  {\r\n    \"compte\": \"C0001\",\r\n    \"type\": \"client\",\r\n    \"statut\": \"suspens\",\r\n"
      "    \"auteur\": \"JD\",\r\n    \"note\": \"Relancer le client / 2 factures\"\r\n  },\r\n"
      "  {\r\n    \"compte\": \"C0001\",\r\n    \"type\": \"client\",\r\n    \"statut\": \"normal\",\r\n"
      "    \"auteur\": \"JD\",\r\n    \"note\": \"Seconde note\"\r\n  },\r\n"
      "  {\r\n    \"compte\": \"F0001\",\r\n    \"type\": \"fournisseur\",\r\n    \"statut\": \"normal\",\r\n"
      "    \"auteur\": \"JD\",\r\n    \"note\": \"Calcul \\\"à revoir\\\"\"\r\n  }\r\n"
      "]";
  EXPECT_EQ(Octets(fichier), attendu);
  // No temporary file may remain beside the finished one.
  EXPECT_FALSE(std::filesystem::exists(fichier + ".tmp"));

  // A second run replaces the file; a folder that does not exist, or no path, writes nothing.
  Sql("DELETE FROM NOTES_COMPTE");
  Sql("DELETE FROM NOTES_CAL_COMPTE");
  GenererNotesIA(fichier);
  // The general note is still set, so the header stays and the six last bytes are two line ends
  // and the empty array.
  EXPECT_EQ(Octets(fichier).substr(Octets(fichier).size() - 6), "\r\n\r\n[]");
  GenererNotesIA(Chemin("absent/NotesIA.txt"));
  EXPECT_FALSE(std::filesystem::exists(Chemin("absent")));
  EXPECT_NO_THROW(GenererNotesIA(""));
}

// The dossier's general note is the one of this firm's dossier: the same dossier code under another firm of the
// commons is not this dossier, whose row then is not found (the notes alone are written).
TEST_P(PlaquetteIA, NoteGlobaleDuDossierDeCeCabinet) {
  const std::string dossier = L(CodeDossierEnCours()), cabinet = L(CodeCabinetEnCours());
  // The dossier code is kept and the firm changed, so a lookup by dossier code alone would still
  // find this note.
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET CAB_CODE = 'AUTRE', DOS_OBS = " + L("Note d'un autre cabinet") +
                                         " WHERE DOS_CODE = " + dossier + " AND CAB_CODE = " + cabinet);
  const std::string fichier = Chemin("NotesIA.txt");
  GenererNotesIA(fichier);
  // The row goes back to its own firm, its note emptied, before the file is checked.
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET CAB_CODE = " + cabinet + ", DOS_OBS = NULL WHERE DOS_CODE = " +
                                         dossier + " AND CAB_CODE = 'AUTRE'");
  EXPECT_EQ(Octets(fichier), "\xEF\xBB\xBF[]");
}

// The first period ends on the revision date, and what comes before it depends on whether that
// date falls inside the exercise or after it.
TEST_P(PlaquetteIA, PeriodesAutourDeLaDateDeRevision) {
  const TDateTime debut = DebutExercice(), fin = FinExercice();
  // Inside exercise 2024 the first period runs from its start to 30/06/2024, and the second starts
  // with the exercise before.
  TPeriodes p = PeriodesPlaquetteIA(EncodeDate(2024, 6, 30));
  EXPECT_EQ(p[0].Deb, debut);
  EXPECT_EQ(p[0].Fin, EncodeDate(2024, 6, 30));
  EXPECT_EQ(p[1].Deb, DebutExerciceNMoins(1));
  // A date past the end opens a period on the next day: 01/01/2025 to 31/03/2025, compared with
  // the whole of exercise 2024.
  p = PeriodesPlaquetteIA(EncodeDate(2025, 3, 31));
  EXPECT_EQ(p[0].Deb, EncodeDate(2025, 1, 1));
  EXPECT_EQ(p[0].Fin, EncodeDate(2025, 3, 31));
  EXPECT_EQ(p[1].Deb, debut);
  EXPECT_EQ(p[1].Fin, fin);
  // On the end of the exercise: the exercises themselves.
  p = PeriodesPlaquetteIA(fin);
  EXPECT_EQ(p[0].Deb, debut);
  EXPECT_EQ(p[0].Fin, fin);
}

// The TEST_P cases need this instantiation to run, on the stores it lists; the plain TEST cases
// above run without it.
KEL_INSTANCIER_MAGASINS(PlaquetteIA);

}  // namespace
}  // namespace kel
