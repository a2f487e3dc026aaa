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
#include "foundation/KELValSQL.h"
#include "revision/workspace/SynchroDocumentsCycle.h"
#include "revision/workspace/tests/DossierBalanceTest.h"

namespace kel {
namespace {

class SynchroDocumentsCycle : public TDossierBalanceTest {
protected:
  void SetUp() override {
    TDossierBalanceTest::SetUp();
    if (!Ouvert()) return;
    Source = std::filesystem::temp_directory_path() / ("firme_docs_" + std::to_string(::getpid()));
    std::filesystem::create_directories(Source);
    std::filesystem::create_directories(RepDossierCompta());
    Nettoyer();
  }
  void TearDown() override {
    if (Ouvert()) Nettoyer();
    std::error_code e;
    std::filesystem::remove_all(Source, e);
    TDossierBalanceTest::TearDown();
  }
  void Nettoyer() {
    Sql("DELETE FROM DOCUMENT_CYCLE", "DB_C_COMPTA");
    Sql("DELETE FROM DOCUMENT_CYCLE");
    Sql("DELETE FROM CORRESP_MODELES_CYCLES");
    std::error_code e;
    for (const char* f : {"Feuille \"A\" : 2024.xlsx", "deja.txt"}) std::filesystem::remove(std::filesystem::path(RepDossierCompta()) / f, e);
  }
  static void Ecrire(const std::filesystem::path& F, const std::string& Texte) { std::ofstream(F) << Texte; }
  static std::string Lire(const std::filesystem::path& F) {
    std::ifstream i(F);
    return std::string(std::istreambuf_iterator<char>(i), {});
  }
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
  Ecrire(std::filesystem::path(RepDossierCompta()) / "deja.txt", "dossier");
  Firme("A", (Source / "modele.xlsx").string(), "Feuille \"A\" : 2024.xlsx", true);
  Firme("B", (Source / "absent.docx").string(), "", true);
  Firme("C", (Source / "deja.txt").string(), "", true);
  Firme("A", (Source / "guide.pdf").string(), "Guide", false);

  const std::vector<std::string> lignes = SynchroniserDocumentsCycle();
  ASSERT_EQ(lignes.size(), 6u);
  EXPECT_EQ(lignes[0], "Cycle A : Copie du fichier \"modele.xlsx\" dans le répertoire du dossier sous le nom \"Feuille \"A\" : 2024.xlsx\"");
  EXPECT_EQ(lignes[1], "Cycle B : Erreur de copie du fichier \"absent.docx\" (fichier inexistant)");
  EXPECT_EQ(lignes[2], "");
  EXPECT_EQ(lignes[3], "Les erreurs signalées proviennent de documents qui ont été mis dans le paramétrage général des DAZ.");
  EXPECT_EQ(Lire(std::filesystem::path(RepDossierCompta()) / "Feuille \"A\" : 2024.xlsx"), "modele");
  EXPECT_EQ(Lire(std::filesystem::path(RepDossierCompta()) / "deja.txt"), "dossier");
  const std::vector<std::string> liens = Lignes("SELECT CYC_CODE, DOC_CHEMIN, DAA_ID FROM DOCUMENT_CYCLE ORDER BY CYC_CODE, DOC_CHEMIN");
  EXPECT_EQ(liens, (std::vector<std::string>{"A|" + (Source / "guide.pdf").string() + "|-1", "A|Feuille \"A\" : 2024.xlsx|-1",
                                             "C|deja.txt|-1"}));

  // Again: nothing copied or linked; only the missing source is said again.
  const std::vector<std::string> encore = SynchroniserDocumentsCycle();
  ASSERT_EQ(encore.size(), 5u);
  EXPECT_EQ(encore[0], lignes[1]);
  EXPECT_EQ(Lignes("SELECT CYC_CODE, DOC_CHEMIN, DAA_ID FROM DOCUMENT_CYCLE ORDER BY CYC_CODE, DOC_CHEMIN"), liens);
}

KEL_INSTANCIER_MAGASINS(SynchroDocumentsCycle);

}  // namespace
}  // namespace kel
