// The spreadsheet link window offscreen over a real dossier: without an automation object the connection fails
// and the window is not shown; with a double, the workbooks of the dossier listed, a recent path on a single
// backslash looked for on "c:", a network path unchanged, a workbook already in the dossier's folder opened in
// place though a copy is asked, one from elsewhere copied under its own name, and the macros run.
#include <gtest/gtest.h>

#include <QTest>

#include <filesystem>
#include <fstream>

#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "reports/ApplicationExcel.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/corporatetax/qt/F_LiaisonExcel.h"
#include "yearend/corporatetax/tests/DossierISTest.h"

namespace kel {
namespace {

struct TExcelFenetreDouble : IApplicationExcel {
  std::vector<std::string> Appels, Recents;
  std::vector<std::string> ClasseursRecents() override { return Recents; }
  void Connect() override { Appels.push_back("Connect"); }
  void Disconnect() override { Appels.push_back("Disconnect"); }
  void SetCaption(const std::string&) override {}
  void OuvrirClasseur(const std::string& F) override { Appels.push_back("Open " + F); }
  void FermerClasseur(int, bool) override {}
  Variant Run(const std::string& Macro, const std::vector<Variant>&) override {
    Appels.push_back(Macro);
    return Variant(std::string());
  }
  bool ActiverMacroCompl(const std::string&, const std::string&) override { return false; }
};

class LiaisonExcelFenetre : public TDossierISTest {
protected:
  LiaisonExcelFenetre() { InstallerExecuteurModalQt(); }
  void SetUp() override {
    TDossierISTest::SetUp();
    if (!Ouvert()) return;
    Reponses = test::RepondreAuxQuestions(mrOk);
  }
  ~LiaisonExcelFenetre() override { KelMessageDlg::DefinirDialogue(nullptr); }
  std::shared_ptr<test::TDialogueReponses> Reponses;
};

TEST_P(LiaisonExcelFenetre, SansApplication) {
  ASSERT_TRUE(Ouvert());
  TFormLiaisonExcel f;
  bool montree = false;
  test::QuandModalDe<TFormLiaisonExcel>([&montree](TFormLiaisonExcel& F) {
    montree = true;
    F.close();
  });
  f.AfficherFeuille();
  EXPECT_FALSE(montree);
  EXPECT_EQ(Reponses->Messages, V{"Impossible d'établir la liaison avec Excel !"});
}

TEST_P(LiaisonExcelFenetre, ClasseursEtCopie) {
  ASSERT_TRUE(Ouvert());
  const std::filesystem::path dossier = RepDossierCompta();
  std::ofstream(dossier / "IS 2024.xlsx") << "x";
  const std::filesystem::path ailleurs = Chemin("modeles");
  std::filesystem::create_directories(ailleurs);
  std::ofstream(ailleurs / "Modele.xlsx") << "y";
  TExcelFenetreDouble excel;
  TFormLiaisonExcel f;
  f.Excel = &excel;
  test::QuandModalDe<TFormLiaisonExcel>([&](TFormLiaisonExcel& F) {
    ASSERT_EQ(F.ComboBoxFichierExcelDossier->count(), 1);
    EXPECT_EQ(F.ComboBoxFichierExcelDossier->currentText().toStdString(), "IS 2024.xlsx");
    F.RadioButtonAutre->setChecked(true);
    for (const auto& [saisi, attendu] : {std::pair{"\\Classeurs\\IS.xlsx", "c:\\Classeurs\\IS.xlsx"},
                                         {"\\\\serveur\\IS.xlsx", "\\\\serveur\\IS.xlsx"}}) {
      F.ComboBoxFichierExcelAutre->setEditText(saisi);
      QTest::mouseClick(F.ButtonOk, Qt::LeftButton);
      EXPECT_EQ(Reponses->Messages.back(), std::string("Fichier introuvable !\r\n\"") + attendu + "\".");
    }
    // Already in the dossier's folder: opened where it is.
    QTest::mouseClick(F.CheckBoxCopierDansDossier, Qt::LeftButton);
    F.ComboBoxFichierExcelAutre->setEditText(QString::fromStdString((dossier / "IS 2024.xlsx").string()));
    QTest::mouseClick(F.ButtonOk, Qt::LeftButton);
    // From elsewhere, no new name: copied under its own name, then opened there.
    F.ComboBoxFichierExcelAutre->setEditText(QString::fromStdString((ailleurs / "Modele.xlsx").string()));
    F.EditNouveauNom->clear();
    QTest::mouseClick(F.ButtonOk, Qt::LeftButton);
    F.close();
  });
  f.AfficherFeuille();
  EXPECT_TRUE(std::filesystem::exists(dossier / "Modele.xlsx"));
  const std::vector<std::string> ouverts = [&excel] {
    std::vector<std::string> v;
    for (const std::string& a : excel.Appels)
      if (a.rfind("Open ", 0) == 0) v.push_back(a);
    return v;
  }();
  EXPECT_EQ(ouverts, (std::vector<std::string>{"Open " + (dossier / "IS 2024.xlsx").string(),
                                               "Open " + (dossier / "Modele.xlsx").string()}));
  EXPECT_EQ(excel.Appels.front(), "Connect");
  EXPECT_EQ(excel.Appels.back(), "Disconnect");
  EXPECT_NE(std::find(excel.Appels.begin(), excel.Appels.end(), "CalcFull"), excel.Appels.end());
}

// The recent list is Excel's recent files, the first selected; they are read again after a link.
TEST_P(LiaisonExcelFenetre, ClasseursRecents) {
  ASSERT_TRUE(Ouvert());
  const std::filesystem::path ailleurs = Chemin("recents");
  std::filesystem::create_directories(ailleurs);
  std::ofstream(ailleurs / "A.xlsx") << "a";
  TExcelFenetreDouble excel;
  excel.Recents = {(ailleurs / "A.xlsx").string(), (ailleurs / "B.xls").string()};
  TFormLiaisonExcel f;
  f.Excel = &excel;
  test::QuandModalDe<TFormLiaisonExcel>([&](TFormLiaisonExcel& F) {
    ASSERT_EQ(F.ComboBoxFichierExcelAutre->count(), 2);
    EXPECT_EQ(F.ComboBoxFichierExcelAutre->currentText().toStdString(), excel.Recents[0]);
    F.RadioButtonAutre->setChecked(true);
    excel.Recents.push_back((ailleurs / "C.xlsx").string());
    QTest::mouseClick(F.ButtonOk, Qt::LeftButton);
    EXPECT_EQ(F.ComboBoxFichierExcelAutre->count(), 3);
    F.close();
  });
  f.AfficherFeuille();
  EXPECT_NE(std::find(excel.Appels.begin(), excel.Appels.end(), "Open " + (ailleurs / "A.xlsx").string()), excel.Appels.end());
  EXPECT_TRUE(Reponses->Messages.empty());
}

KEL_INSTANCIER_MAGASINS(LiaisonExcelFenetre);

}  // namespace
}  // namespace kel
