// The ASCII fixed-asset import window offscreen on a real dossier (firm "1", dossier "D1", SQLite store):
// the analysis under the file field and the OK button that follows it, the deletion question answered No
// then Yes, the file deleted when asked, the file remembered at close.
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>

#include "assets/database/DataModuleBDDImmo.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "integration/qt/F_ImportImmoASCII.h"
#include "integration/tests/ImportImmoASCIIDossierTest.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

const char* const CleImmoASCII = "Software\\VELTA-ROMIS\\Import\\Immobilisations ASCII";

// Answers the questions in turn (Yes once they run out) and keeps the texts.
class TReponses : public IDialogueStandard {
public:
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons Boutons, int) override {
    Messages.push_back(Message);
    if (Boutons == mbOKSeul) return mrOk;
    if (Reponses.empty()) return mrYes;
    const int r = Reponses.front();
    Reponses.pop_front();
    return r;
  }
  std::deque<int> Reponses;
  std::vector<std::string> Messages;
};

class FenetreImportImmoASCII : public TImportImmoASCIIDossierTest {
protected:
  FenetreImportImmoASCII() { KelMessageDlg::DefinirDialogue(FReponses); }

  std::shared_ptr<TReponses> FReponses = std::make_shared<TReponses>();
};

TEST_F(FenetreImportImmoASCII, LAnalyseCommandeLeBoutonOK) {
  TFormImportImmoASCII f;
  EXPECT_EQ(f.windowTitle(), "Import format ASCII");
  const std::string bon = Fichier("1D1IMMO.txt", "01;XX;Société;01/01/2024;31/12/2024\r\n02;A1;2154\r\n");
  const std::string sans = Fichier("sans.txt", "02;A1;2154\r\n");
  KELRegistre::Ecrire(HKEY_CURRENT_USER, CleImmoASCII, "Chemin", Chemin("in") + "/");
  KELRegistre::Ecrire(HKEY_CURRENT_USER, CleImmoASCII, "Dernier fichier importé", "1D1IMMO.txt");
  f.FormShow();
  // Without a revision database only the asset box is offered.
  EXPECT_FALSE(f.AccesRevision);
  EXPECT_TRUE(f.CheckBoxSupprimerEmprunt->isHidden());
  EXPECT_FALSE(f.CheckBoxSupprimerImmo->isHidden());
  EXPECT_EQ(f.EditFichier->text().toStdString(), bon);
  EXPECT_EQ(f.LabelAnalyse->text().toStdString(),
            "Signalétique du dossier dont est issu le fichier : XX\r\nRaison sociale: Société\r\nExercice du "
            "01/01/2024 au 31/12/2024");
  EXPECT_TRUE(f.BitBtnOK->isEnabled());
  f.EditFichier->setText(QString::fromStdString(sans));
  EXPECT_EQ(f.LabelAnalyse->text().toStdString(), "Aucune information sur ce fichier.");
  EXPECT_FALSE(f.BitBtnOK->isEnabled());
  f.EditFichier->setText(QString::fromStdString(Chemin("in/absent.txt")));
  EXPECT_EQ(f.LabelAnalyse->text().toStdString(), "Fichier inexistant.");
  EXPECT_FALSE(f.BitBtnOK->isEnabled());
  test::SauverImage(f, "import_immo_ascii");
}

TEST_F(FenetreImportImmoASCII, QuestionNonPuisOuiEtFichierSupprime) {
  DataModuleBDDGuideRev().OuvrirDossier(false);
  KELBdd::ExecuterSQL("DB_D_IMMO", "INSERT INTO IMMOBILISATIONS (IM_NUM) VALUES ('OLD1')");
  const std::string f1 = Fichier("1D1IMMO.txt", "01;D1;Société;01/01/2024;31/12/2024\r\n02;NEW1;2154\r\n");
  TFormImportImmoASCII f;
  f.FormShow();
  EXPECT_TRUE(f.AccesRevision);
  EXPECT_FALSE(f.CheckBoxSupprimerEmprunt->isHidden());
  f.EditFichier->setText(QString::fromStdString(f1));
  ASSERT_TRUE(f.BitBtnOK->isEnabled());
  f.CheckBoxSupprimerImmo->setChecked(true);
  f.CheckBoxSupprimerFichier->setChecked(true);

  FReponses->Reponses = {mrNo};
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  ASSERT_EQ(FReponses->Messages.size(), 1u);
  EXPECT_EQ(FReponses->Messages[0],
            "Cette opération va supprimer toutes les immobilisations, ainsi que le paramétrage d'immobilisations.\r\n"
            "Etes-vous sûr ?");
  EXPECT_EQ(f.result(), 0);  // still open
  EXPECT_EQ(Immo("SELECT IM_NUM FROM IMMOBILISATIONS ORDER BY IM_NUM"), std::vector<std::string>{"OLD1"});
  EXPECT_TRUE(fs::exists(f1));

  FReponses->Reponses = {mrYes};
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  EXPECT_EQ(FReponses->Messages.back(), "Traitement terminé !");
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(Immo("SELECT IM_NUM FROM IMMOBILISATIONS ORDER BY IM_NUM"), std::vector<std::string>{"NEW1"});
  EXPECT_FALSE(fs::exists(f1));
  // Closing remembered the file.
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, CleImmoASCII, "Chemin"), Chemin("in") + "/");
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, CleImmoASCII, "Dernier fichier importé"), "1D1IMMO.txt");
}

TEST_F(FenetreImportImmoASCII, OKSurUnChampVideAvertit) {
  TFormImportImmoASCII f;
  f.FormShow();
  f.EditFichier->clear();
  // The button is disabled on an empty field; the click is the one a shortcut would give.
  f.BitBtnOK->setEnabled(true);
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  EXPECT_EQ(FReponses->Messages, std::vector<std::string>{"Vous devez choisir un fichier d'exportation."});
  EXPECT_EQ(f.result(), 0);
}

}  // namespace
}  // namespace kel
