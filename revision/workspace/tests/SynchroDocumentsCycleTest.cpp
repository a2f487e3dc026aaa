// The cycle documents of the firm settings brought into the workspace's small dossier, on each file store:
// a file copied under its dossier name and linked by that bare name, a missing source listed and neither
// copied nor linked, a file of the same name already in the dossier folder kept and linked, a file left in
// place linked by its full path, a name with quotes and ":"; a second opening creates nothing and says only the
// missing source again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELTypes.h"
#include "foundation/KELValSQL.h"
#include "revision/workspace/SynchroDocumentsCycle.h"
#include "revision/workspace/tests/DossierBalanceTest.h"

namespace kel {
namespace {

// Two tables share the name DOCUMENT_CYCLE: the firm's settings in DB_C_COMPTA, which the tests
// fill, and the dossier's own, which the synchronisation fills. Files follow the same split, from
// Source to the folder given by RepDossierCompta().
class SynchroDocumentsCycle : public TDossierBalanceTest {
protected:
  void SetUp() override {
    TDossierBalanceTest::SetUp();
    if (!Ouvert()) return;
    // The process number in the name keeps test processes running side by side out of each other's
    // folder.
    Source = std::filesystem::temp_directory_path() / ("firme_docs_" + std::to_string(::getpid()));
    std::filesystem::create_directories(Source);
    std::filesystem::create_directories(RepDossierCompta());
    Nettoyer();
  }
  void TearDown() override {
    if (Ouvert()) Nettoyer();
    // With an error_code, remove_all reports a failure instead of throwing, so the base TearDown
    // still runs. Source is an empty path if SetUp stopped early.
    std::error_code e;
    std::filesystem::remove_all(Source, e);
    TDossierBalanceTest::TearDown();
  }
  // Runs before and after each test. Without a second argument, Sql works on the dossier's base.
  void Nettoyer() {
    Sql("DELETE FROM DOCUMENT_CYCLE", "DB_C_COMPTA");
    Sql("DELETE FROM DOCUMENT_CYCLE");
    Sql("DELETE FROM CORRESP_MODELES_CYCLES");
    std::error_code e;
    // These names must match the files the tests leave in the dossier folder. A copy left behind
    // would count as already present, and the next run would not report it as copied.
    for (const char* f : {"Feuille \"A\" : 2024.xlsx", "deja.txt"}) std::filesystem::remove(std::filesystem::path(RepDossierCompta()) / f, e);
  }
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // synchronisation reads it.
  static void Ecrire(const std::filesystem::path& F, const std::string& Texte) { std::ofstream(F) << Texte; }
  // A file that cannot be opened gives an empty text, so a missing copy shows up as a failed
  // comparison.
  static std::string Lire(const std::filesystem::path& F) {
    std::ifstream i(F);
    return std::string(std::istreambuf_iterator<char>(i), {});
  }
  // Path and name go through Texte because a name may hold double quotes; Cycle is put between
  // quotes as it is and must stay a plain letter. DOC_FIC_GED is FALSE, which keeps these rows
  // apart from the store's documents of the second test.
  static void Firme(const char* Cycle, const std::string& Chemin, const std::string& Nom, bool Copie) {
    const KELValSQL& v = KELValSQLJet::Instance();
    Sql(Format("INSERT INTO DOCUMENT_CYCLE (CYC_CODE, DOC_CHEMIN, DOC_NOM, DOC_COPIE, DOC_FIC_GED, DOC_MODELE_GED, DAA_ID, ARBOGED_CH) "
               "VALUES (\"%s\", %s, %s, %s, FALSE, FALSE, 0, \"\")",
               Cycle, v.Texte(Chemin), v.Texte(Nom), Copie ? "TRUE" : "FALSE"),
        "DB_C_COMPTA");
  }
  std::filesystem::path Source;
};

TEST_P(SynchroDocumentsCycle, CopiesLiensEtSecondeOuverture) {
  Ecrire(Source / "modele.xlsx", "modele");
  Ecrire(Source / "deja.txt", "firme");
  // The two files named deja.txt hold different texts, so reading the dossier's one afterwards
  // tells whether it was overwritten.
  Ecrire(std::filesystem::path(RepDossierCompta()) / "deja.txt", "dossier");
  Firme("A", (Source / "modele.xlsx").string(), "Feuille \"A\" : 2024.xlsx", true);
  // An empty DOC_NOM means the source's own file name is used, as the link "deja.txt" of cycle C
  // shows.
  Firme("B", (Source / "absent.docx").string(), "", true);
  Firme("C", (Source / "deja.txt").string(), "", true);
  // guide.pdf is never created: a document left in place is linked without its file being there,
  // and no line reports it.
  Firme("A", (Source / "guide.pdf").string(), "Guide", false);

  const std::vector<std::string> lignes = SynchroniserDocumentsCycle();
  // One copy and one error, then a closing block that opens with the empty line at index 2. The
  // kept deja.txt and the linked guide.pdf add nothing before it.
  ASSERT_EQ(lignes.size(), 6u);
  EXPECT_EQ(lignes[0], "Cycle A : Copie du fichier \"modele.xlsx\" dans le répertoire du dossier sous le nom \"Feuille \"A\" : 2024.xlsx\"");
  EXPECT_EQ(lignes[1], "Cycle B : Erreur de copie du fichier \"absent.docx\" (fichier inexistant)");
  EXPECT_EQ(lignes[2], "");
  EXPECT_EQ(lignes[3], "Les erreurs signalées proviennent de documents qui ont été mis dans le paramétrage général des DAZ.");
  EXPECT_EQ(Lire(std::filesystem::path(RepDossierCompta()) / "Feuille \"A\" : 2024.xlsx"), "modele");
  EXPECT_EQ(Lire(std::filesystem::path(RepDossierCompta()) / "deja.txt"), "dossier");
  // DAA_ID is -1 in the links although the firm's rows hold 0. Ordering on both columns fixes the
  // sequence of the two rows of cycle A.
  const std::vector<std::string> liens = Lignes("SELECT CYC_CODE, DOC_CHEMIN, DAA_ID FROM DOCUMENT_CYCLE ORDER BY CYC_CODE, DOC_CHEMIN");
  EXPECT_EQ(liens, (std::vector<std::string>{"A|" + (Source / "guide.pdf").string() + "|-1", "A|Feuille \"A\" : 2024.xlsx|-1",
                                             "C|deja.txt|-1"}));

  // Again: nothing copied or linked; only the missing source is said again.
  const std::vector<std::string> encore = SynchroniserDocumentsCycle();
  // One line fewer than the first time, since the copy is no longer announced; the error moves up
  // to index 0.
  ASSERT_EQ(encore.size(), 5u);
  EXPECT_EQ(encore[0], lignes[1]);
  EXPECT_EQ(Lignes("SELECT CYC_CODE, DOC_CHEMIN, DAA_ID FROM DOCUMENT_CYCLE ORDER BY CYC_CODE, DOC_CHEMIN"), liens);
}

// The store's documents: a firm file filed and a model instantiated, each linked under its name with its
// correspondence row, a model the store fails on listed and neither linked nor recorded; a second opening sends
// only the failed model again; an unavailable store is left out silently.
TEST_P(SynchroDocumentsCycle, DocumentsDeLaGEDDepuisUnFichierOuUnModele) {
  const KELValSQL& v = KELValSQLJet::Instance();
  // Adds a firm row with DOC_FIC_GED set and returns its DOC_CODE. Reading the MAX works because
  // the row just added has the highest code. The fake store needs that code to say which request
  // it answers.
  const auto stocke = [&](const char* Cycle, const std::string& Chemin, const std::string& Nom, bool Modele, int DaaId, int ArbogedId) {
    Sql(Format("INSERT INTO DOCUMENT_CYCLE (CYC_CODE, DOC_CHEMIN, DOC_NOM, DOC_COPIE, DOC_FIC_GED, DOC_MODELE_GED, DAA_ID, ARBOGED_ID, "
               "ARBOGED_CH, DOC_INCLUS_DA) VALUES (\"%s\", %s, %s, FALSE, TRUE, %s, %d, %d, \"Revision\tBanque\", TRUE)",
               Cycle, v.Texte(Chemin), v.Texte(Nom), Modele ? "TRUE" : "FALSE", DaaId, ArbogedId),
        "DB_C_COMPTA");
    return std::stoi(LignesRequete("SELECT MAX(DOC_CODE) FROM DOCUMENT_CYCLE", "DB_C_COMPTA").at(0));
  };
  const std::string source = (Source / "bilan.pdf").string();
  const int fichier = stocke("B", source, "Bilan.pdf", false, 0, 7);
  const int modele = stocke("A", "", "Lettre \"mission\" : 2024", true, 500, 9);
  const int echec = stocke("A", "", "Echec", true, 501, 9);
  std::vector<std::string> envoyes;
  TStockageDocumentsCycle stockage;
  bool disponible = true;
  // The callbacks capture by reference, so changing disponible later acts on this same stockage
  // object.
  stockage.Disponible = [&disponible] { return disponible; };
  stockage.ArchiverFichiers = [&](TStringList& R, const TStringList& L) {
    for (const std::string& l : L) envoyes.push_back("F " + l);
    // An answer is the new document's number, then the DOC_CODE it belongs to: 41 becomes the
    // link's DAA_ID.
    R = {Format("41;%d", fichier)};
  };
  stockage.CreerModeles = [&](TStringList& R, const TStringList& L) {
    R.clear();
    for (const std::string& l : L) {
      envoyes.push_back("M " + l);
      // The ";" is part of the comparison so that code 1 does not match a request for code 12. A
      // number of -1 reports a failure.
      R.push_back(l.rfind(std::to_string(modele) + ";", 0) == 0 ? Format("77;%d", modele) : Format("-1;%d", echec));
    }
  };

  const std::vector<std::string> lignes = SynchroniserDocumentsCycle(stockage);
  // The file request carries code, target 7, tab-separated path, name and source; a model request
  // only its code, model number and target. Files are sent before models.
  EXPECT_EQ(envoyes, (std::vector<std::string>{Format("F %d;7;Revision\tBanque;Bilan.pdf;%s", fichier, source),
                                               Format("M %d;500;9", modele), Format("M %d;501;9", echec)}));
  // Two lines for each of the three documents make six, and the closing block starts at index 6.
  ASSERT_EQ(lignes.size(), 10u);
  EXPECT_EQ(lignes[0], "Cycle B : Création d'un document dans la GED du dossier à partir du fichier");
  EXPECT_EQ(lignes[1], "\"" + source + "\"");
  EXPECT_EQ(lignes[2], "Cycle A : Création d'un document dans la GED du dossier à partir du modèle");
  EXPECT_EQ(lignes[3], "\"Lettre \"mission\" : 2024\"");
  EXPECT_EQ(lignes[4], "Cycle A : Erreur de création d'un document dans la GED du dossier à partir du modèle");
  EXPECT_EQ(lignes[5], "\"Echec\"");
  EXPECT_EQ(lignes[6], "");
  const std::vector<std::string> liens =
      Lignes("SELECT CYC_CODE, DOC_CHEMIN, DAA_ID, DOC_MODELE_GED, DOC_INCLUS_DA FROM DOCUMENT_CYCLE ORDER BY CYC_CODE");
  // DOC_CHEMIN holds the document's name here, not a path, and "Echec" has no row.
  EXPECT_EQ(liens, (std::vector<std::string>{"A|Lettre \"mission\" : 2024|77|True|True", "B|Bilan.pdf|41|False|True"}));
  const std::vector<std::string> correspondances =
      Lignes("SELECT CYC_CODE, DAA_ID_MODELE, DAA_ID_DOCUMENT, NOM_ORIGINE FROM CORRESP_MODELES_CYCLES ORDER BY CYC_CODE");
  // A model is recorded under its number 500 with an empty origin; a file has no model, so it gets
  // -1 and its source path.
  EXPECT_EQ(correspondances, (std::vector<std::string>{"A|500|77|", "B|-1|41|" + source}));

  // The callbacks append to this list, so it must be emptied before each new opening.
  envoyes.clear();
  const std::vector<std::string> encore = SynchroniserDocumentsCycle(stockage);
  EXPECT_EQ(envoyes, std::vector<std::string>{Format("M %d;501;9", echec)});
  ASSERT_EQ(encore.size(), 6u);
  EXPECT_EQ(encore[0], lignes[4]);
  EXPECT_EQ(Lignes("SELECT CYC_CODE, DOC_CHEMIN, DAA_ID, DOC_MODELE_GED, DOC_INCLUS_DA FROM DOCUMENT_CYCLE ORDER BY CYC_CODE"), liens);

  disponible = false;
  envoyes.clear();
  // Even the model that failed twice is not mentioned: no request, no error and no closing block.
  EXPECT_TRUE(SynchroniserDocumentsCycle(stockage).empty());
  EXPECT_TRUE(envoyes.empty());
}

KEL_INSTANCIER_MAGASINS(SynchroDocumentsCycle);

}  // namespace
}  // namespace kel
