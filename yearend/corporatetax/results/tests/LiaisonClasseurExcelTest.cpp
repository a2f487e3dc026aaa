// The spreadsheet link on an open dossier with an application double: the workbook paths (a single leading
// backslash taken on "c:", a network path unchanged), the copy into the dossier's folder (none from within it, the
// file's own name without a new one), the macros run in their order with "Ouvrir"'s twelve arguments (names, order,
// types; payroll mode's argument 12), the groupings the add-in names computed, a failing "Auto_Open" ignored.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "booklet/engine/U_Generation.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DossiersSQL.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "platformlink/U_Docora.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "reports/ApplicationExcel.h"
#include "yearend/corporatetax/results/LiaisonClasseurExcel.h"
#include "yearend/corporatetax/tests/DossierISTest.h"

namespace kel {
namespace {

struct TExcelDouble : IApplicationExcel {
  std::vector<std::string> Appels;
  std::vector<Variant> ArgumentsOuvrir;
  std::string Regroupements;
  bool AutoOpenEchoue = false;
  std::string EchecSur, ArgumentsAiguiller;
  std::function<void(const std::string&)> SurRun;
  void Connect() override { Appels.push_back("Connect"); }
  void Disconnect() override { Appels.push_back("Disconnect"); }
  void SetCaption(const std::string& V) override { Appels.push_back("Caption " + V); }
  void OuvrirClasseur(const std::string& F) override { Appels.push_back("Open " + F); }
  void FermerClasseur(int, bool) override { Appels.push_back("Close"); }
  void AjouterClasseur() override { Appels.push_back("Add"); }
  void Afficher() override { Appels.push_back("Visible"); }
  Variant Run(const std::string& Macro, const std::vector<Variant>& Arguments) override {
    Appels.push_back(Macro);
    if (Macro == "Ouvrir") ArgumentsOuvrir = Arguments;
    if (Macro == "AiguillerBaseTemp") ArgumentsAiguiller = Arguments.at(0).Lire<std::string>();
    if (SurRun) SurRun(Macro);
    if (Macro == EchecSur) throw std::runtime_error("Macro en échec");
    if (Macro == "Auto_Open" && AutoOpenEchoue) throw std::runtime_error("Macro introuvable");
    if (Macro == "RechercheRegroupement") return Variant(Regroupements);
    return Variant();
  }
  bool ActiverMacroCompl(const std::string& Xla, const std::string& Exe) override {
    Appels.push_back("AddIn " + Xla.substr(Xla.find_last_of("/\\") + 1) + " " + Exe.substr(Exe.find_last_of("/\\") + 1));
    return false;
  }
};

TEST(LiaisonClasseurExcel, Chemins) {
  EXPECT_EQ(CheminClasseurRecent("\\Classeurs\\IS.xlsx"), "c:\\Classeurs\\IS.xlsx");
  EXPECT_EQ(CheminClasseurRecent("\\\\serveur\\partage\\IS.xlsx"), "\\\\serveur\\partage\\IS.xlsx");
  EXPECT_EQ(CheminClasseurRecent("d:\\IS.xlsx"), "d:\\IS.xlsx");
  std::string cible;
  EXPECT_FALSE(CibleCopieClasseur("/dossiers/D1/IS.xlsx", "/dossiers/D1/", "Autre", cible));
  ASSERT_TRUE(CibleCopieClasseur("/modeles/IS.xlsx", "/dossiers/D1", "  ", cible));
  EXPECT_EQ(cible, "/dossiers/D1/IS.xlsx");
  ASSERT_TRUE(CibleCopieClasseur("c:\\modeles\\IS.xlsx", "c:\\dossiers\\D1", "IS 2024", cible));
  EXPECT_EQ(cible, "c:\\dossiers\\D1\\IS 2024.xlsx");
  EXPECT_EQ(MessageClasseurIntrouvable("c:\\IS.xlsx"), "Fichier introuvable !\r\n\"c:\\IS.xlsx\".");
}

using LiaisonExcel = TDossierISTest;

TEST_P(LiaisonExcel, MacrosEtArguments) {
  ASSERT_TRUE(Ouvert());
  Regroupement("CA_LIEN", "1200");
  struct TCas {
    const char* Nom;
    bool Paie, Compta;
    const char* Classeur;
    std::vector<std::string> Appels;
  };
  const TCas cas[] = {
      {"comptabilité", false, true, "/d/IS.xlsx",
       {"Caption Liaison Ledgora", "AddIn KELLiaison_Excel.xlam kelliaisonexcel.exe", "Visible", "Open /d/IS.xlsx", "Visible", "Ouvrir",
        "RechercheRegroupement", "AiguillerBaseTemp", "CalcFull", "Auto_Open"}},
      // Payroll without the accounting: no groupings asked, a new workbook.
      {"paie", true, false, "",
       {"Caption Liaison Paylora", "AddIn KELLiaison_Excel.xlam kelliaisonexcel.exe", "Visible", "Add", "Visible", "Ouvrir", "AiguillerBaseTemp",
        "CalcFull", "Auto_Open"}},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TExcelDouble excel;
    excel.Regroupements = "CA_LIEN;";
    excel.AutoOpenEchoue = true;
    TLiaisonClasseurExcel l;
    l.Classeur = c.Classeur;
    l.ModePaie = c.Paie;
    l.AvecCompta = c.Compta;
    l.AnneePaie = 2024;
    l.BaseTemp = "/tmp/TEMP.MDB";
    LancerLiaisonClasseurExcel(excel, l);
    EXPECT_EQ(excel.Appels, c.Appels);
    const std::vector<Variant>& a = excel.ArgumentsOuvrir;
    ASSERT_EQ(a.size(), 12u);
    EXPECT_EQ(a[0].Lire<std::string>(), CodeCabinetEnCours());
    EXPECT_EQ(a[1].Lire<std::string>(), CodeDossierEnCours());
    EXPECT_EQ(a[4].Lire<std::string>(), "/tmp/TEMP.MDB");
    EXPECT_EQ(a[5].Lire<int64_t>(), c.Paie ? 2024 : 0);
    EXPECT_EQ(a[11].Lire<bool>(), c.Paie);
  }
  // In company access the caption names the company edition, as the installation calls it.
  const std::string produit = ParametrageCommun().NomProduitEntreprise;
  ParametrageCommun().NomProduitEntreprise = "Ledgora Client";
  DataModuleBDDCommun().SetModeAccesClient(true);
  TExcelDouble excel;
  TLiaisonClasseurExcel l;
  l.AvecCompta = true;
  LancerLiaisonClasseurExcel(excel, l);
  DataModuleBDDCommun().SetModeAccesClient(false);
  ParametrageCommun().NomProduitEntreprise = produit;
  ASSERT_FALSE(excel.Appels.empty());
  EXPECT_EQ(excel.Appels.front(), "Caption Liaison Ledgora Client");
  EXPECT_EQ(Lignes("SELECT REG_CODE, N FROM TMP_REGROUP", "DB_TEMP"), V{"CA_LIEN|1200"});
}

// Payroll runs here: the link opens the dossier's accounting for itself (argument 12 false, the groupings asked
// and computed on it), hands the add-in a ".DB" copy of the base folder's "TEMP.DB" (an existing one kept), and
// afterwards deletes that copy, closes the accounting, gives the payroll year back and reopens the payroll
// dossier; a failing macro gets the same clean-up. Without the accounting database argument 12 is true and no
// grouping is asked.
class LiaisonExcelPaie : public TDossierISTest {
protected:
  void SetUp() override {
    TDossierISTest::SetUp();
    if (!Ouvert()) return;
    ServicesAvant = ServicesOuvertureEnCours();
    TServicesOuverture s = ServicesAvant;
    s.OuvrirDossierPaie = [this](const std::string& Code, bool, bool) {
      OuverturesPaie.push_back(Code + "/" + std::to_string(Annee));
      DataModuleBDDCommun().InitialiserDossier(Code, true);
      return true;
    };
    s.FermerDossierPaie = [] {};
    DefinirServicesOuverture(s);
    TServicesPaieGED paie;
    paie.MillesimePaie = [this] { return Annee; };
    paie.DefinirMillesimePaie = [this](int32_t A) { Annee = A; };
    DefinirServicesPaieGED(paie);
    Code = CodeDossierEnCours();
    // The accounting installed for the firm.
    Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'CSAI'", "DB_C_COMMUN");
    Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('CSAI')", "DB_C_COMMUN");
    // The payroll program's state: its dossier open, the accounting closed.
    FermerDossierGeneral({aCompta, aORI}, false);
    AppliEnCours() = {aPaie};
    OuvrirDossierGeneral(Code, {aPaie}, false, false, true, true, false);
    OuverturesPaie.clear();
  }
  void TearDown() override {
    if (!Ouvert()) return;
    AppliEnCours() = {aCompta, aORI};
    if (!CodeDossierEnCours().empty()) FermerDossierGeneral({aPaie}, false);
    OuvrirDossierGeneral(Code, {aCompta, aORI}, false, false, true, true, false);
    DefinirServicesOuverture(ServicesAvant);
    DefinirServicesPaieGED({});
    TDossierISTest::TearDown();
  }
  static bool ComptaConnectee() { return DataModuleBDDCompta().DatabaseD_COMPTA().Connected(); }
  TServicesOuverture ServicesAvant;
  std::vector<std::string> OuverturesPaie;
  int32_t Annee = 2024;
  std::string Code;
};

TEST_P(LiaisonExcelPaie, ComptaOuverteIciEtBaseTemp) {
  ASSERT_TRUE(Ouvert());
  // Payroll alone sees no commons on a server, so only an accounting held in files is found from it.
  if (!std::filesystem::exists(CheminBaseFichier("D_COMPTA.MDB", CodeCabinetEnCours(), Code)))
    GTEST_SKIP() << "comptabilité du dossier sur le serveur";
  ASSERT_FALSE(ComptaConnectee());
  ASSERT_EQ(ApplisInstallees().count(aCompta), 1u);
  // In the firm's own booklet base: the link opens the booklet commons again, which renews the delivered copy.
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQPERS(),
                      "INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_STAT, REG_LIB, REG_NON_CONVERT) "
                      "VALUES ('CA_LIEN', '1200', '', 'Lien', FALSE)");
  const std::filesystem::path copie = std::filesystem::path(CheminBaseTemp()).replace_extension(".DB");
  // A temporary database already named ".DB" (SQLite) is the process's own: handed over as it is, never replaced
  // by the model nor deleted.
  const bool propre = copie.string() == CheminBaseTemp();
  std::ofstream(std::filesystem::path(RepertoireBase()) / "TEMP.DB") << "modele";
  for (const bool dejaLa : {false, true}) {
    SCOPED_TRACE(dejaLa ? "copie déjà là" : "copie faite");
    if (dejaLa && !propre) std::ofstream(copie) << "existante";
    TExcelDouble excel;
    excel.Regroupements = "CA_LIEN";
    std::string lu;
    TLiaisonClasseurExcel l;
    l.Classeur = "/d/IS.xlsx";
    // What the add-in finds at the path it is given, read while it runs.
    excel.SurRun = [&](const std::string& Macro) {
      if (Macro == "AiguillerBaseTemp") {
        std::ifstream f(copie);
        std::getline(f, lu);
        EXPECT_TRUE(ComptaConnectee());
      }
    };
    LierClasseurExcel(excel, l);
    if (propre)
      EXPECT_EQ(lu.rfind("SQLite format 3", 0), 0u);
    else
      EXPECT_EQ(lu, dejaLa ? "existante" : "modele");
    EXPECT_EQ(excel.Appels, (V{"Caption Liaison Paylora", "AddIn KELLiaison_Excel.xlam kelliaisonexcel.exe", "Visible",
                               "Open /d/IS.xlsx", "Visible", "Ouvrir", "RechercheRegroupement", "AiguillerBaseTemp",
                               "CalcFull", "Auto_Open"}));
    ASSERT_EQ(excel.ArgumentsOuvrir.size(), 12u);
    EXPECT_EQ(excel.ArgumentsOuvrir[4].Lire<std::string>(), copie.string());
    EXPECT_EQ(excel.ArgumentsOuvrir[5].Lire<int64_t>(), 2024);
    EXPECT_FALSE(excel.ArgumentsOuvrir[11].Lire<bool>());
    EXPECT_EQ(excel.ArgumentsAiguiller, copie.string());
    EXPECT_EQ(std::filesystem::exists(copie), propre);
    EXPECT_FALSE(ComptaConnectee());
    EXPECT_EQ(CodeDossierEnCours(), Code);
    EXPECT_EQ(OuverturesPaie, V{Code + "/2024"});
    EXPECT_TRUE(std::filesystem::exists(CheminBaseTemp()));
    OuverturesPaie.clear();
  }
  EXPECT_EQ(Lignes("SELECT REG_CODE, N FROM TMP_REGROUP", "DB_TEMP"), V{"CA_LIEN|1200"});

  // A macro that fails: the same clean-up, the failure passed on.
  TExcelDouble excel;
  excel.EchecSur = "CalcFull";
  EXPECT_THROW(LierClasseurExcel(excel, TLiaisonClasseurExcel{}), std::runtime_error);
  EXPECT_EQ(std::filesystem::exists(copie), propre);
  EXPECT_FALSE(ComptaConnectee());
  EXPECT_EQ(OuverturesPaie, V{Code + "/2024"});
}

TEST_P(LiaisonExcelPaie, SansBaseComptable) {
  ASSERT_TRUE(Ouvert());
  ASSERT_EQ(ApplisInstallees().count(aCompta), 1u);
  const std::filesystem::path base = CheminBaseFichier("D_COMPTA.MDB", CodeCabinetEnCours(), Code);
  if (!std::filesystem::exists(base)) GTEST_SKIP() << "comptabilité du dossier sur le serveur";
  const std::filesystem::path cachee = base.string() + ".cache";
  std::filesystem::rename(base, cachee);
  TExcelDouble excel;
  excel.Regroupements = "CA_LIEN";
  LierClasseurExcel(excel, TLiaisonClasseurExcel{});
  std::filesystem::rename(cachee, base);
  EXPECT_EQ(excel.Appels, (V{"Caption Liaison Paylora", "AddIn KELLiaison_Excel.xlam kelliaisonexcel.exe", "Visible", "Add",
                             "Visible", "Ouvrir", "AiguillerBaseTemp", "CalcFull", "Auto_Open"}));
  ASSERT_EQ(excel.ArgumentsOuvrir.size(), 12u);
  EXPECT_TRUE(excel.ArgumentsOuvrir[11].Lire<bool>());
  // No "TEMP.DB" in the base folder: the process's own temporary database, left in place.
  EXPECT_EQ(excel.ArgumentsAiguiller, CheminBaseTemp());
  EXPECT_TRUE(std::filesystem::exists(CheminBaseTemp()));
  EXPECT_TRUE(OuverturesPaie.empty());
}

KEL_INSTANCIER_MAGASINS(LiaisonExcel);
KEL_INSTANCIER_MAGASINS(LiaisonExcelPaie);

}  // namespace
}  // namespace kel
