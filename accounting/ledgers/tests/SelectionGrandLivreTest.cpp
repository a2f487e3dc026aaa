// The selection window's rules on an open dossier (exercise 2024, N-1 and N-2 known): the checks before a run and
// their messages, the copy into the edition, the exercise list's dates, the documents run's limits and files, and
// the spreadsheet documents' macro that keeps the password out of its text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/ledgers/SelectionGrandLivre.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"

using namespace kel;

namespace {

// Runs the selection functions of the general ledger against a real dossier store, once for each
// store the suite is instantiated on. SetUp writes the earlier exercises into PARAMETRE and fills
// Choix with a full selection; the tests then alter a few fields and check, copy or query. Choix
// keeps its changes from one step to the next, and the check itself can modify it, so the steps
// inside a test cannot be reordered freely. Messages collects what would have been shown to the
// user.
class SelectionGrandLivre : public TDossierOuvertMagasinTest {
protected:
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    // N-1 becomes 2023 and N-2 becomes 2022; the straddling checks and the dates expected from
    // DatesExerciceGL depend on these four values.
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_DEB_EX1").SetValue(Variant(VarDate{EncodeDate(2023, 1, 1)}));
    t.FieldByName("PAR_FIN_EX1").SetValue(Variant(VarDate{EncodeDate(2023, 12, 31)}));
    t.FieldByName("PAR_DEB_EX2").SetValue(Variant(VarDate{EncodeDate(2022, 1, 1)}));
    t.FieldByName("PAR_FIN_EX2").SetValue(Variant(VarDate{EncodeDate(2022, 12, 31)}));
    t.Post();
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    Choix.Clients.Deb = "C", Choix.Clients.Fin = "Czzzzzzzzzzzz";
    Choix.Fournisseurs.Deb = "F", Choix.Fournisseurs.Fin = "Fzzzzzzzzzzzz";
    Choix.Generaux.Deb = "1", Choix.Generaux.Fin = "999999999999";
    Choix.DateDeb = "01/01/2024", Choix.DateFin = "31/12/2024";
  }
  void TearDown() override {
    // The message handler captures the fixture, so it has to be removed before the fixture is
    // destroyed.
    KelMessageDlg::DefinirRedirectionMessages({});
    KelMessageDlg::DefinirRedirectionReponses({});
    TDossierOuvertMagasinTest::TearDown();
  }
  // Clears Messages first, so an expectation sees the last call only. The lookup passed in knows a
  // single grouping, "STOCKS"; any other code counts as absent.
  bool Verifier(bool Droit = true) {
    Messages.clear();
    return VerifierSelectionGL(Choix, Droit, [](const std::string& Code) { return Code == "STOCKS"; });
  }
  TChoixSelectionGL Choix;
  std::vector<std::string> Messages;
};

KEL_INSTANCIER_MAGASINS(SelectionGrandLivre);

TEST_P(SelectionGrandLivre, ControlesAvantLEdition) {
  const std::string cheval = "L'édition ne peut pas être effectuée à cheval sur deux exercices antérieurs !";
  // A period starting in an earlier exercise must also end in it: June 2023 to January 2024 is
  // refused although it ends in N. June 2024 to March 2025 passes, since N and N+1 may be
  // combined.
  struct TCas {
    const char *Deb, *Fin;
    bool Accepte;
  } periodes[] = {{"01/10/2022", "31/03/2023", false}, {"01/06/2023", "31/01/2024", false}, {"01/02/2023", "30/06/2023", true},
                  {"01/06/2024", "31/03/2025", true},  {"01/01/2024", "31/12/2024", true}};
  for (const TCas& c : periodes) {
    Choix.DateDeb = c.Deb, Choix.DateFin = c.Fin;
    EXPECT_EQ(Verifier(), c.Accepte) << c.Deb << " " << c.Fin;
    EXPECT_EQ(Messages, c.Accepte ? std::vector<std::string>{} : std::vector<std::string>{cheval}) << c.Deb;
  }
  Choix.DateDeb = "31/12/2024", Choix.DateFin = "01/12/2024";
  EXPECT_FALSE(Verifier());
  EXPECT_EQ(Messages, std::vector<std::string>{"La date de début est supérieure à la date de fin !"});

  // The checks after the dates are all told at once.
  Choix.DateDeb = "01/01/2024", Choix.DateFin = "31/12/2024";
  // Three independent errors are set together; the expected messages fix their order as cycle,
  // customers, grouping.
  Choix.CycleDeb = "Z", Choix.CycleFin = "A";
  Choix.Clients.Deb = "CZ", Choix.Clients.Fin = "CA";
  Choix.AvecRegroupement = true, Choix.Regroupement = "ABSENT";
  EXPECT_FALSE(Verifier());
  EXPECT_EQ(Messages, (std::vector<std::string>{"Le cycle de début d'édition est plus grand que celui de fin !",
                                                "Le compte client de début d'édition est plus grand que celui de fin !",
                                                "Le regroupement saisi n'existe pas !"}));
  Choix.CycleDeb = "1", Choix.CycleFin = "Z", Choix.Clients.Deb = "C", Choix.Clients.Fin = "Czzzzzzzzzzzz";
  // AvecRegroupement is still true from the step above, so a known code is needed to leave the
  // missing accounts as the only error.
  Choix.Regroupement = "STOCKS";
  Choix.Clients.Cochee = Choix.Fournisseurs.Cochee = Choix.Generaux.Cochee = false;
  EXPECT_FALSE(Verifier());
  EXPECT_EQ(Messages, std::vector<std::string>{"Aucun compte n'a été sélectionné !"});

  // Without the right: cycles refused, the sort back to accounts and the general accounts unchecked.
  Choix.Generaux.Cochee = true;
  Choix.Tri = 1;
  EXPECT_FALSE(Verifier(false));
  EXPECT_EQ(Choix.Tri, 0);
  EXPECT_FALSE(Choix.Generaux.Cochee);
  // The previous call has already reset Tri and unticked the general accounts in Choix, so ticking
  // customers is enough for the same call to pass.
  Choix.Clients.Cochee = true;
  EXPECT_TRUE(Verifier(false));
}

TEST_P(SelectionGrandLivre, CopieDansLEdition) {
  TEditionGrandLivre e;
  Choix.Generaux.Liste = true;
  // The codes are deliberately out of order: CptGenerauxDeb must be the first of the list, 512000,
  // not the smallest.
  Choix.Generaux.SqlIn = "('512000', '401000')";
  Choix.Generaux.Memo = "512000;401000;";
  // An unticked category must come out with both bounds empty, not with the range still held in
  // Choix.
  Choix.Fournisseurs.Cochee = false;
  Choix.Lettrage = "Non sauf > à la période";
  Choix.DernCol = " Date de validation ";
  Choix.Exercice = 1;
  Choix.ModePage = true;
  CopierSelectionGL(Choix, e, true);
  // On a database server the default end of customers becomes the letter and eleven "_".
  EXPECT_EQ(e.CptClientFin, "C___________");
  EXPECT_TRUE(e.CptFournisseurDeb.empty() && e.CptFournisseurFin.empty());
  EXPECT_EQ(e.TypeSelCptGen, dsListeCpt);
  EXPECT_EQ(e.CptGenerauxDeb, "512000");
  EXPECT_EQ(e.SqlInGen, "('512000', '401000')");
  EXPECT_EQ(e.ChoixLettrage, dsNonLetSaufACheval);
  EXPECT_EQ(e.ChoixDernCol, dsDateValid);
  EXPECT_EQ(e.NoteExercice, 10);
  EXPECT_EQ(e.ChoixModeEdition, dsPage);
  EXPECT_TRUE(e.SelectionClient && !e.SelectionFourn && e.SelectionGen);
  CopierSelectionGL(Choix, e, false);
  EXPECT_EQ(e.CptClientFin, "Czzzzzzzzzzzz");
  // From item 2 on, the note is the item less two: 2 gives 0, 3 gives 1, 5 gives 3. Item 1, the
  // following exercise, is the exception with 10.
  for (const auto& [item, note] : {std::pair{2, 0}, {3, 1}, {5, 3}}) {
    Choix.Exercice = item;
    CopierSelectionGL(Choix, e, false);
    EXPECT_EQ(e.NoteExercice, note) << item;
  }
  TDateTime deb = 0, fin = 0;
  DatesExerciceGL(3, deb, fin);
  EXPECT_EQ(DateToStr(deb), "01/01/2023");
  EXPECT_EQ(DateToStr(fin), "31/12/2023");
  DatesExerciceGL(1, deb, fin);
  EXPECT_EQ(DateToStr(deb), "01/01/2025");
  // A label that is not recognised falls back to dsRien instead of failing.
  EXPECT_EQ(DernColGL("Autre"), dsRien);
  EXPECT_EQ(ItemsDernColGL(false, false, false).size(), 11u);
  EXPECT_EQ(ItemsDernColGL(true, true, true).size(), 15u);
}

TEST_P(SelectionGrandLivre, DocumentsLiesAuxEcritures) {
  // Builds n distinct accounts without documents, C100, C101 and so on, as only their number and
  // first letter matter here.
  auto comptes = [](int n, char Premier = 'C') {
    TDocumentsComptesGL c;
    for (int i = 0; i < n; ++i) c[std::string(1, Premier) + std::to_string(100 + i)] = {};
    return c;
  };
  int questions = 0;
  KelMessageDlg::DefinirRedirectionReponses([&](int) { ++questions; });
  // Both limits are tested at their edge: 31 accounts are refused outright, 5 pass silently and 6
  // raise one question.
  EXPECT_FALSE(VerifierComptesDocumentsGL(comptes(31)));
  EXPECT_EQ(Messages.back(), "Impossible de sélectionner plus de 30 comptes avec l'option \"Document GED liés aux écritures\".");
  EXPECT_TRUE(VerifierComptesDocumentsGL(comptes(5)));
  EXPECT_EQ(questions, 0);
  Messages.clear();
  VerifierComptesDocumentsGL(comptes(6));
  EXPECT_EQ(questions, 1);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find("le traitement peut être long"), std::string::npos);
  TDocumentsComptesGL deux = comptes(2);
  // C100, C101 and F1 are well under the limit, so the refusal can only come from mixing two first
  // letters.
  deux["F1"] = {};
  EXPECT_FALSE(VerifierComptesDocumentsGL(deux));
  EXPECT_NE(Messages.back().find("qu'une seule classe de compte"), std::string::npos);

  // An empty result means the file is accepted; the extension is compared without regard to case.
  for (const char* bon : {"a/b/Facture.pdf", "x.DOCX", "t.Xls", "t.xlsx", "c.doc"}) EXPECT_EQ(ErreurFichierDocumentGL(bon), "") << bon;
  // The message drops the directory but keeps the extension as it was typed.
  EXPECT_EQ(ErreurFichierDocumentGL("/tmp/notes.TXT"),
            "Edition du fichier \"notes.TXT\" impossible, les documents au format \".TXT\" ne peuvent être inclus à l'édition des "
            "grands-livres");
  EXPECT_EQ(ErreurFichierDocumentGL("/tmp/scan"),
            "Edition du document \"scan\" impossible, les documents sans extension ne peuvent être inclus à l'édition des "
            "grands-livres");
}

TEST_P(SelectionGrandLivre, MacroDesClasseursSansLeMotDePasse) {
  // The text has nine fields after the command name while Arguments holds ten values: the password
  // is left out of the text and travels only at index 3.
  const TMacroOuvrirGL m = MacroOuvrirGL("1", "D1", "", "s3cr3t", "/tmp/temp.db", "", "", "srv", "commun");
  EXPECT_EQ(m.Texte, "Ouvrir;1;D1;\"\";/tmp/temp.db;0;;;srv;commun");
  EXPECT_EQ(m.Texte.find("s3cr3t"), std::string::npos);
  ASSERT_EQ(m.Arguments.size(), 10u);
  EXPECT_EQ(m.Arguments[3], Variant(std::string("s3cr3t")));
}

}  // namespace
