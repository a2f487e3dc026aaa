// The cycle documents of the workspace's small dossier, on each file store: a file of the dossier folder kept by
// its bare name and one elsewhere by its full path; a rename the file system refuses, or onto a file already
// there, keeps the file and the row; a rename done moves both; the annual-file inclusion turned over and the
// images that follow; a store link removed with its correspondence, a missing key refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/log/EGestion.h"
#include "revision/workspace/DocumentsCycle.h"
#include "revision/workspace/tests/DossierBalanceTest.h"

namespace kel {
namespace {

class DocumentsCycle : public TDossierBalanceTest {
protected:
  void SetUp() override {
    TDossierBalanceTest::SetUp();
    if (!Ouvert()) return;
    std::filesystem::create_directories(RepDossierCompta());
    Sql("DELETE FROM DOCUMENT_CYCLE");
    Sql("DELETE FROM CORRESP_MODELES_CYCLES");
  }
  void TearDown() override {
    std::error_code e;
    if (Ouvert())
      for (const char* f : {"revue.xlsx", "revue 2024.xlsx", "autre.txt"}) std::filesystem::remove(Dossier() / f, e);
    TDossierBalanceTest::TearDown();
  }
  static std::filesystem::path Dossier() { return std::filesystem::path(RepDossierCompta()); }
  static void AjoutDossierAnnuel(bool Valeur) {
    TKELTable& t = *DataModuleBDDCompta().TableCABINET_PARAMETRE();
    if (t.IsEmpty()) t.Append();
    else t.Edit();
    t.FieldByName("CAB_ADD_DA_CYC").SetValue(Variant(Valeur));
    t.Post();
  }
};

TEST_P(DocumentsCycle, NomsRenommageInclusionEtLiens) {
  EXPECT_EQ(NomDocumentCycle((Dossier() / "revue.xlsx").string()), "revue.xlsx");
  EXPECT_EQ(NomDocumentCycle("/ailleurs/revue.xlsx"), "/ailleurs/revue.xlsx");
  EXPECT_EQ(CheminDocumentCycle("revue.xlsx"), (Dossier() / "revue.xlsx").string());
  EXPECT_EQ(CheminDocumentCycle("/ailleurs/revue.xlsx"), "/ailleurs/revue.xlsx");

  std::ofstream(Dossier() / "revue.xlsx") << "x";
  std::ofstream(Dossier() / "autre.txt") << "y";
  const int32_t code = EnregistrerDocumentCycle("B", (Dossier() / "revue.xlsx").string(), "", false, 0, -1);
  TDocumentCycle d = LireDocumentCycle(code);
  EXPECT_EQ(d.Chemin, "revue.xlsx");
  EXPECT_EQ(ImageDocumentCycle(d), 33);
  EXPECT_EQ(LibelleDocumentCycle(d), "revue.xlsx");

  // Refused: the file system (no such folder), a file already there. File and row stay.
  for (const char* nom : {"absent/revue.xlsx", "autre.txt"}) {
    EXPECT_THROW(RenommerDocumentCycle(code, nom), EGestion) << nom;
    EXPECT_TRUE(std::filesystem::exists(Dossier() / "revue.xlsx")) << nom;
    EXPECT_EQ(LireDocumentCycle(code).Chemin, "revue.xlsx") << nom;
  }
  RenommerDocumentCycle(code, "revue 2024.xlsx");
  EXPECT_TRUE(std::filesystem::exists(Dossier() / "revue 2024.xlsx"));
  EXPECT_EQ(LireDocumentCycle(code).Chemin, "revue 2024.xlsx");

  EXPECT_TRUE(BasculerInclusionDocumentCycle(code));
  EXPECT_EQ(ImageDocumentCycle(LireDocumentCycle(code)), 29);
  EXPECT_FALSE(BasculerInclusionDocumentCycle(code));
  std::filesystem::remove(Dossier() / "revue 2024.xlsx");
  EXPECT_EQ(ImageDocumentCycle(LireDocumentCycle(code)), 32);

  // A store document: its correspondence of the cycle goes with the link.
  const int32_t ged = EnregistrerDocumentCycle("B", "Contrat.pdf", "Juridique", false, 0, 77);
  EXPECT_EQ(ImageDocumentCycle(LireDocumentCycle(ged)), 8);
  Sql("INSERT INTO CORRESP_MODELES_CYCLES (CYC_CODE, DAA_ID_MODELE, DAA_ID_DOCUMENT, NOM_ORIGINE) VALUES (\"B\", -1, 77, \"x\")");
  Sql("INSERT INTO CORRESP_MODELES_CYCLES (CYC_CODE, DAA_ID_MODELE, DAA_ID_DOCUMENT, NOM_ORIGINE) VALUES (\"C\", -1, 77, \"x\")");
  SupprimerLienDocumentCycle(ged, "B");
  EXPECT_EQ(Lignes("SELECT CYC_CODE FROM CORRESP_MODELES_CYCLES"), std::vector<std::string>{"C"});
  EXPECT_THROW(LireDocumentCycle(ged), EGestion);
  EXPECT_THROW(SupprimerLienDocumentCycle(ged, "B"), EGestion);
}

// Store documents chosen for a cycle go to the annual file by the firm's setting; under "Tous" never.
TEST_P(DocumentsCycle, DocumentsDeLaGEDEtDossierAnnuel) {
  AjoutDossierAnnuel(true);
  const std::vector<int32_t> b = AjouterDocumentsGEDCycle("B", {"12;Relevé.pdf", "x;illisible", "13;Contrat \"cadre\".pdf"});
  ASSERT_EQ(b.size(), 2u);
  EXPECT_TRUE(LireDocumentCycle(b[0]).InclusDA);
  EXPECT_EQ(LireDocumentCycle(b[1]).Chemin, "Contrat \"cadre\".pdf");
  EXPECT_EQ(LireDocumentCycle(b[1]).DaaId, 13);
  const std::vector<int32_t> tous = AjouterDocumentsGEDCycle("*", {"14;Statuts.pdf"});
  ASSERT_EQ(tous.size(), 1u);
  EXPECT_FALSE(LireDocumentCycle(tous[0]).InclusDA);
  AjoutDossierAnnuel(false);
  EXPECT_FALSE(LireDocumentCycle(AjouterDocumentsGEDCycle("B", {"15;Bail.pdf"}).at(0)).InclusDA);
}

KEL_INSTANCIER_MAGASINS(DocumentsCycle);

}  // namespace
}  // namespace kel
