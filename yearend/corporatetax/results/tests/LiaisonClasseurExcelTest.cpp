// The spreadsheet link on an open dossier with an application double: the workbook paths (a single leading
// backslash taken on "c:", a network path unchanged), the copy into the dossier's folder (none from within it, the
// file's own name without a new one), the macros run in their order with "Ouvrir"'s twelve arguments (names, order,
// types; payroll mode's argument 12), the groupings the add-in names computed, a failing "Auto_Open" ignored.
#include <gtest/gtest.h>

#include <stdexcept>

#include "booklet/engine/U_Generation.h"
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
  EXPECT_EQ(Lignes("SELECT REG_CODE, N FROM TMP_REGROUP", "DB_TEMP"), V{"CA_LIEN|1200"});
}

KEL_INSTANCIER_MAGASINS(LiaisonExcel);

}  // namespace
}  // namespace kel
