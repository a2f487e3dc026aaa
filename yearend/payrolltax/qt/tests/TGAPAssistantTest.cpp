// The pollution-tax assistant window on a real dossier: the years from 2021 to the revision's, the declaration of
// 2024 generated from small pages of a given folder (its caption then showing the filing date), a second generation
// asked first, the provision line's prorated amount kept on closing, the advance locked by an activity started in
// the year.
#include <gtest/gtest.h>

#include <QTest>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "edi/qt/F_EDIPAYE.h"
#include "yearend/payrolltax/qt/TGAPAssistant.h"
#include "yearend/payrolltax/tgap/CellulesTGAP.h"

namespace kel {
namespace {

class AssistantTGAP : public TDossierOuvertMagasinTest {
protected:
  AssistantTGAP() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrNo);
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM TGAP_CERFA");
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM TGAP_PROVISION");
    KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM PARAM_TARIF_TGAP_AUTRE");
    KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM PARAM_TARIF_TGAP_DND");
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    t.FieldByName("PAR_REV_JNL").SetAsString("OD");
    t.Post();
    DataModuleBDDCompta().MAJParametres();
    Pages = std::filesystem::temp_directory_path() / ("pages_as_tgap_" + std::to_string(getpid()));
    std::filesystem::create_directories(Pages);
    for (int p = 1; p <= 13; ++p) {
      std::ofstream f(Pages / Format("2020TGAP%d.idx", p), std::ios::binary);
      f << Format("TCRUBRIQUE=TGAP_VALEUR;#_P%.2d\r\n", p) << "TCRUBRIQUE=TGAP_VALEUR;#_LPA_QTE01\r\n";
    }
  }
  void TearDown() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    std::filesystem::remove_all(Pages);
    TDossierOuvertMagasinTest::TearDown();
  }
  std::filesystem::path Pages;
  std::shared_ptr<test::TDialogueReponses> Messages;
};

TEST_P(AssistantTGAP, GenerationEtProvision) {
  ASSERT_TRUE(Ouvert());
  TFormAsTgap f;
  f.DossierPages = Pages.string();
  f.Preparer();
  f.show();
  EXPECT_EQ(f.windowTitle().toStdString(), "Taxe générale sur les activités polluantes (TGAP) au 31/12/2024");
  ASSERT_EQ(f.ComboBoxAnnee->count(), 4);
  EXPECT_EQ(f.ComboBoxAnnee->itemText(0).toStdString(), "2021");
  EXPECT_EQ(f.AnneeChoisie(), 2024);
  EXPECT_EQ(f.RadioDeclaration->text().toStdString(), "Déclaration 2024 - Génération faite au --/--/----");
  EXPECT_FALSE(f.BitBtnGeneration->isEnabled());
  EXPECT_FALSE(f.CBoutonEcriture->isEnabled());

  f.RadioDeclaration->click();
  f.BitBtnGeneration->click();
  EXPECT_TRUE(TCellulesTGAP::CelluleExiste("2024D_P13"));
  const std::string depot = TCellulesTGAP::TexteCellule("2024D_DATE_GENERATION");
  EXPECT_EQ(f.RadioDeclaration->text().toStdString(), "Déclaration 2024 - Génération faite au " + depot);
  EXPECT_TRUE(f.CBoutonEcriture->isEnabled());
  // The generated declaration of 2024 goes to the payment EDI with its year of form and amount payable.
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TGAP_CERFA (TGAP_CODE, TGAP_VALEUR) VALUES ('2024D_TGAP_APAYER', 860)");
  f.RadioDeclaration->click();
  ASSERT_TRUE(f.XPBitBtnGenerationEDI->isEnabled());
  std::string edi;
  f.SurEDI = [&edi](TFormEDIPAYE& E) {
    edi = E.TypGen + " " + std::to_string(E.MilEtat) + " " + E.DateDeb + " " + E.DateFin + " " + std::to_string(E.APayer.EnDouble()).substr(0, 6) +
          " " + E.DateGen;
  };
  f.XPBitBtnGenerationEDI->click();
  EXPECT_EQ(edi, "TGAPD 2025 01/01/2024 31/12/2024 860.00 " + depot);
  // A second generation is asked first: "No" keeps the cells.
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE TGAP_CERFA SET TGAP_VALEUR = 5 WHERE TGAP_CODE = '2024D_P01'");
  Messages->Messages.clear();
  f.RadioDeclaration->click();
  f.BitBtnGeneration->click();
  EXPECT_EQ(Messages->Messages,
            std::vector<std::string>{"Attention il existe déjà une déclaration/acompte au titre de l'année 2024.\r\nEtes-vous sûr de vouloir regénérer ?"});

  // The provision line of 2024: 7 months of 1 000,00.
  ASSERT_FALSE(f.Lignes[0].Cadre->isHidden());
  EXPECT_TRUE(f.Lignes[1].Cadre->isHidden());
  EXPECT_EQ(f.Lignes[0].Titre->text().toStdString(), "Provision 2024");
  f.Lignes[0].Total->setText("1000");
  f.Lignes[0].NbMois->setText("7");
  Q_EMIT f.Lignes[0].NbMois->editingFinished();
  EXPECT_EQ(f.Lignes[0].Prorata->text().toStdString(), "583,00");
  EXPECT_TRUE(f.close());
  EXPECT_EQ(LignesRequete("SELECT TGAP_PROV_TOTAL, TGAP_PROV_NB_MOIS, TGAP_PROV_PRORAT FROM TGAP_PROVISION WHERE TGAP_PROV_CODE = 2024",
                          "DB_D_REVISION"),
            std::vector<std::string>{"1000|7|583"});
}

// An activity started in 2024: no advance for 2024, the declaration still open.
TEST_P(AssistantTGAP, DateDActivite) {
  ASSERT_TRUE(Ouvert());
  TFormAsTgap f;
  f.DossierPages = Pages.string();
  f.Preparer();
  f.EditDateActivite->setText("15/03/2024");
  Q_EMIT f.EditDateActivite->editingFinished();
  EXPECT_EQ(f.LabelAccesFicheTechnique->text().toStdString(), "Acompte de l'année 2024 non attendu par la DGFIP");
  EXPECT_FALSE(f.RadioAcompte->isEnabled());
  EXPECT_TRUE(f.RadioDeclaration->isEnabled());
  f.ComboBoxAnnee->setCurrentIndex(2);
  EXPECT_FALSE(f.RadioDeclaration->isEnabled());
  f.EditDateActivite->setText("pas une date");
  Q_EMIT f.EditDateActivite->editingFinished();
  EXPECT_TRUE(f.EditDateActivite->text().isEmpty());
  EXPECT_TRUE(f.RadioAcompte->isEnabled());
}

KEL_INSTANCIER_MAGASINS(AssistantTGAP);

}  // namespace
}  // namespace kel
