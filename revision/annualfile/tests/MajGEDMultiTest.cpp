// The filing of the multi-processing PDFs on a real dossier with a double of the client component: the names read as
// a table of cases, the step made by its class name filing each known dossier's PDF (the component's session given
// the node, name, exercise and file), an unknown dossier, an unreachable component and a link or a file of another
// kind left alone, the files kept; an empty or missing folder files nothing; a failing read stops the step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/log/EGestion.h"
#include "platformlink/composant/KELQuibClientCOM.h"
#include "platformlink/tests/FabriqueQuibTest.h"
#include "revision/annualfile/MajGEDMulti.h"

namespace kel {
namespace {

namespace fs = std::filesystem;
namespace KQ = KELQuibClientCOM;

class TConnexionTest : public KQ::KELConnexion {
public:
  bool Connect(const std::string&, const std::string&, const std::string&, const std::string&) override { return true; }
  bool isMySQLAccessible(const std::string&) override { return Accessible; }
  std::shared_ptr<KQ::Dossier> getDossier(const std::string& Code) override {
    if (Code == "PANNE") throw std::runtime_error("coupure");
    auto d = std::make_shared<KQ::Dossier>();
    d->Code = Code;
    d->AdrId = Connus.count(Code) > 0 ? "42" : "0";
    return d;
  }
  bool Accessible = true;
  std::set<std::string> Connus;
};

class TGedTest : public KQ::KELGed {
public:
  bool Connect(const std::string&, const std::string&, const std::string&, const std::string&) override { return true; }
  bool SetCodeDossier(const std::string& Code) override {
    FDossier = Code;
    return true;
  }
  std::string getCodeExerciceFromDate(const std::string& Date) override { return "EX" + Date; }
  std::string ajouteDocumentAuto(const std::shared_ptr<KQ::KELDocumentStockage>& D) override {
    Depots.push_back(FDossier + "|" + D->ArbogedId + "|" + D->DocNom + "|" + D->ExoCode + "|" + fs::path(D->Fichier).filename().string() +
                     "|" + D->Origine);
    return "1";
  }
  std::vector<std::string> Depots;

private:
  std::string FDossier;
};

class MajGEDMulti : public TDossierOuvertTest {
protected:
  MajGEDMulti() : FTmp(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : ""), FServeur(ParametrageCommun().QuibClientSQLServeur) {
    setenv("TMPDIR", Chemin("tmp").c_str(), 1);
    Dossier = Chemin("tmp/MULTITRT");
    fs::create_directories(Dossier);
    ParametrageCommun().QuibClientSQLServeur = "srv";
    FQuib = DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT;
    DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = 'O';
    Composant.Servir(&test::TFabriqueQuibTest::Connexion, std::shared_ptr<KQ::KELConnexion>(Connexion));
    Composant.Servir(&test::TFabriqueQuibTest::Ged, std::shared_ptr<KQ::KELGed>(Ged));
    Sql("DELETE FROM PLAN_CLASSEMENT_CYCLE", "DB_C_COMPTA");
    Sql("INSERT INTO PLAN_CLASSEMENT_CYCLE (CYC_CODE, ARBOGED_ID, ARBOGED_CH, PCC_DEFAUT) VALUES ('B', 30, 'B1', FALSE), ('B', 31, 'B2', TRUE)",
        "DB_C_COMPTA");
  }
  ~MajGEDMulti() override {
    if (FTmp.empty())
      unsetenv("TMPDIR");
    else
      setenv("TMPDIR", FTmp.c_str(), 1);
    ParametrageCommun().QuibClientSQLServeur = FServeur;
    DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = FQuib;
  }
  void Fichier(const std::string& Nom) { std::ofstream(Dossier + "/" + Nom) << "%PDF"; }
  static void Lancer() {
    std::unique_ptr<TExecuter> e = TExecuter::Creer("TMajGEDMulti");
    ASSERT_NE(e, nullptr);
    e->Executer();
  }
  test::TComposantQuibTest Composant;
  std::shared_ptr<TConnexionTest> Connexion = std::make_shared<TConnexionTest>();
  std::shared_ptr<TGedTest> Ged = std::make_shared<TGedTest>();
  std::string Dossier;

private:
  std::string FTmp, FServeur;
  char FQuib = ' ';
};

TEST_F(MajGEDMulti, NomsDesFichiers) {
  const struct {
    const char* Fichier;
    int32_t Noeud;
    const char *Dossier, *Nom;
  } cas[] = {
      {"12_D001_31-12-2024_Bilan.pdf", 12, "D001", "Bilan"},
      {"0_D£¤01_31-12-2024_Revue_CYCLE_B.pdf", 31, "D_01", "Revue (Cycle B)"},  // the cycle's default node
      {"7_D001_31-12-2024_Revue_CYCLES_A_C.pdf", 7, "D001", "Revue (Cycles A à C)"},
      {"_D001_31-12-2024_Bilan-actif.pdf", 0, "D001", "Bilan/actif"},
      {"5_D001_31-12-2024_Rapport.final.pdf", 5, "D001", "Rapport"},
      {"5_D001_31-12-2024_Revue_CYCLE_Z.pdf", 0, "D001", "Revue (Cycle Z)"},  // a cycle without node
  };
  for (const auto& c : cas) {
    const TFichierGEDMulti f = LireFichierGEDMulti("/x/MULTITRT/" + std::string(c.Fichier));
    EXPECT_EQ(f.Noeud, c.Noeud) << c.Fichier;
    EXPECT_EQ(f.Dossier, c.Dossier) << c.Fichier;
    EXPECT_EQ(f.Nom, c.Nom) << c.Fichier;
    EXPECT_EQ(f.Date, EncodeDate(2024, 12, 31)) << c.Fichier;
  }
  EXPECT_ANY_THROW(LireFichierGEDMulti("/x/12_D001_demain_Bilan.pdf"));
}

TEST_F(MajGEDMulti, DepotDesFichiers) {
  EnregistrerMajGEDMulti();
  EnregistrerMajGEDMulti();  // once only
  // A missing folder, then an empty one: nothing filed.
  fs::remove_all(Dossier);
  Lancer();
  fs::create_directories(Dossier);
  Lancer();
  EXPECT_TRUE(Ged->Depots.empty());

  Connexion->Connus = {"D001", "D_01"};
  Fichier("12_D001_31-12-2024_Bilan.pdf");
  Fichier("0_D£¤01_31-12-2024_Revue_CYCLE_B.pdf");
  Fichier("3_INCONNU_31-12-2024_Bilan.pdf");
  Fichier("4_D001_31-12-2024_Notes.txt");
  fs::create_symlink(Dossier + "/12_D001_31-12-2024_Bilan.pdf", Dossier + "/9_D001_31-12-2024_Lien.pdf");
  Lancer();
  const std::vector<std::string> attendu{"D_01|31|Revue (Cycle B)|EX20241231|0_D£¤01_31-12-2024_Revue_CYCLE_B.pdf|",
                                         "D001|12|Bilan|EX20241231|12_D001_31-12-2024_Bilan.pdf|"};
  EXPECT_EQ(Ged->Depots, attendu);
  EXPECT_TRUE(fs::exists(Dossier + "/12_D001_31-12-2024_Bilan.pdf"));
  // Run again: the same files filed again.
  Lancer();
  EXPECT_EQ(Ged->Depots.size(), 4u);

  // The component's database unreachable: nothing filed, the step goes on.
  Connexion->Accessible = false;
  Lancer();
  EXPECT_EQ(Ged->Depots.size(), 4u);
  // A read that fails stops the step with the business error.
  Connexion->Accessible = true;
  Fichier("1_PANNE_31-12-2024_Bilan.pdf");
  try {
    Lancer();
    ADD_FAILURE() << "no error";
  } catch (const EGestion& e) {
    EXPECT_EQ(std::string(e.what()), "(F_MultiTraitement) Erreur lors de la communication avec Praxova ! coupure");
  }
}

}  // namespace
}  // namespace kel
