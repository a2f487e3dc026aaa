// The farming deductions' extra-accounting values and detail file on a real dossier (Jet files and SQLite
// engine): the codes of N without a number; the detail file whose other lines are kept and counted in "SWO",
// read back; the transaction's decisions (a first generation asks nothing, an unchanged year label is no
// change, No still deletes what fell to 0, Cancel keeps everything, a value of periods 1 .. 10 keeps its row).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "booklet/FichierDetail.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/log/EGestion.h"
#include "yearend/deductions/assistant/ExtraComptableDPIDPA.h"
#include "yearend/deductions/assistant/SuiviDEP.h"

namespace kel {
namespace {

Currency X(double v) { return Currency::DepuisDouble(v); }

TEST(CodeExtraComptableDPI, CodesDeNSansNumero) {
  EXPECT_EQ(CodeExtraComptableDPI("DPI_AN%0:d", 0), "DPI_AN");
  EXPECT_EQ(CodeExtraComptableDPI("DPI_AN%0:d", 3), "DPI_AN3");
  EXPECT_EQ(CodeExtraComptableDPI("DPI_MT%0:d_%1:d", 0, 1), "DPI_MT_1");
  EXPECT_EQ(CodeExtraComptableDPI("DPI_AN%0:d_%1:d", 5, 2), "DPI_AN5_2");
}

class TExtraComptableDPIDPATest : public TDossierOuvertMagasinTest {
protected:
  TExtraComptableDPIDPATest() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    FRegime = DataModuleBDDCommun().EnregDossier().DOS_REG_FISC;
    DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = "RN";
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.Post();
    DataModuleBDDCompta().MAJParametres();
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
    Gen = std::make_unique<TGenererEcritureAssistantTransactionel>();
    Gen->SetCodeORI(coDPIDPA);
    Gen->CreerTableTemporaire();
  }
  ~TExtraComptableDPIDPATest() override {
    Gen.reset();
    KelMessageDlg::DefinirDialogue(nullptr);
    if (Ouvert()) DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = FRegime;
  }
  static std::vector<std::string> Valeurs() {
    return LignesRequete("SELECT EC_CODE, EC_LIB, EC_V0 FROM EXTRA_COMPTABLE ORDER BY EC_CODE", "DB_D_COMPTA");
  }
  std::unique_ptr<TGenererEcritureAssistantTransactionel> Gen;
  std::string FRegime;
};

TEST_P(TExtraComptableDPIDPATest, FichierDeDetailEtTotal) {
  ASSERT_TRUE(Ouvert());
  const std::string det = CheminDetailDPIDPA();
  EXPECT_EQ(std::filesystem::path(det).filename().string().rfind("2151_DET1-1_", 0), 0u) << det;
  std::filesystem::create_directories(std::filesystem::path(det).parent_path());
  std::ofstream(det, std::ios::binary) << "Titre;x\r\nAUTR-Loyer;100\r\nDPIT-Ancienne DPI Stocks 2018;50\r\nDIVE-Divers;250\r\n";
  EXPECT_EQ(MajDetailDPIStock(*Gen, 2019, X(400), Currency(), Currency()), X(400));
  EXPECT_EQ(LireFichierDetail(det).Lignes, (std::vector<std::string>{"Titre;x", "AUTR-Loyer;100", "DIVE-Divers;250",
                                                                      "DPIT-Réintégration totale DPI Stocks 2019;400"}));
  EXPECT_EQ(Valeurs(), std::vector<std::string>{"SWO|Réintégration diverses|750"});
  // Partial, then acquired: the line replaced, then gone.
  EXPECT_EQ(MajDetailDPIStock(*Gen, 2019, Currency(), X(120), Currency()), X(120));
  EXPECT_EQ(LireFichierDetail(det).Lignes.back(), "DPIP-Réintégration partielle DPI Stocks 2019;120");
  EXPECT_EQ(MajDetailDPIStock(*Gen, 2019, Currency(), Currency(), X(900)), Currency());
  EXPECT_EQ(LireFichierDetail(det).Lignes.size(), 3u);
  EXPECT_EQ(Valeurs(), std::vector<std::string>{"SWO|Réintégration diverses|350"});
  // The shares and DEP mode: the shares' line, and the DEP lines of an exercise from 2020 on (N's use only with "N").
  TSuiviDEP dep;
  dep.AnneeFin = 2024;
  dep.MontantDEPNm1 = X(30);
  dep.MontantDEPUtilEnCours = X(70);
  // "SWO" is stored with another value: the question, answered Yes.
  auto dialogue = test::RepondreAuxQuestions(mrYes);
  Gen->DebutTransaction();
  MajDetailPartsSocialesDEP(*Gen, X(100), &dep);
  EXPECT_TRUE(Gen->FinTransaction(false));
  EXPECT_EQ(dialogue->Messages.size(), 1u);
  EXPECT_EQ(LireFichierDetail(det).Lignes,
            (std::vector<std::string>{"Titre;x", "AUTR-Loyer;100", "DIVE-Divers;250", "DPIS-Réintégration DPI Parts sociales;100",
                                      "DEPN-Réintégration utilisation exercice;70", "DEPN1-Réintégration utilisation N-1;30"}));
  EXPECT_EQ(Valeurs(), std::vector<std::string>{"SWO|Réintégration diverses|550"});
  // A bad amount among the other lines: the file is left as it was.
  std::ofstream(det, std::ios::binary) << "Titre\r\nAUTR-Loyer;cent\r\n";
  EXPECT_THROW(MajDetailDPIStock(*Gen, 2019, X(400), Currency(), Currency()), EGestion);
  EXPECT_EQ(LireFichierDetail(det).Lignes, (std::vector<std::string>{"Titre", "AUTR-Loyer;cent"}));
}

TEST_P(TExtraComptableDPIDPATest, DecisionsDeLaTransaction) {
  ASSERT_TRUE(Ouvert());
  auto dialogue = test::RepondreAuxQuestions(mrNo);
  // First generation: nothing asked.
  Gen->DebutTransaction();
  Gen->MajExtraComptableLocal("SXP", 0, X(5000), "Montant DEP", true);
  Gen->MajExtraComptableLocal("DPI_AN", 0, Currency::DepuisEntier(2024), "2024", true);
  Gen->MajExtraComptableLocal("DPI_SDN", 0, X(800), "", true);
  EXPECT_TRUE(Gen->FinTransaction(false));
  EXPECT_TRUE(dialogue->Messages.empty());
  EXPECT_TRUE(Gen->DerniereGeneration());
  EXPECT_EQ(Valeurs(), (std::vector<std::string>{"DPI_AN|2024|2024", "DPI_SDN||800", "SXP|Montant DEP|5000"}));
  // The same values again, the year's label unchanged: nothing asked, nothing generated.
  Gen->DebutTransaction();
  Gen->MajExtraComptableLocal("DPI_AN", 0, Currency::DepuisEntier(2024), "2024", true);
  Gen->MajExtraComptableLocal("SXP", 0, X(5000), "Montant DEP", true);
  EXPECT_TRUE(Gen->FinTransaction(false));
  EXPECT_TRUE(dialogue->Messages.empty());
  EXPECT_FALSE(Gen->DerniereGeneration());
  // A value changed and another fallen to 0: the question; No generates nothing but deletes what fell to 0.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE EXTRA_COMPTABLE SET EC_V1 = 12 WHERE EC_CODE = \"SXP\"");
  Gen->DebutTransaction();
  Gen->MajExtraComptableLocal("SXP", 0, X(6000), "Montant DEP", true);
  Gen->MajExtraComptableLocal("DPI_SDN", 0, Currency(), "", true);
  EXPECT_TRUE(Gen->FinTransaction(false));
  EXPECT_EQ(dialogue->Messages, std::vector<std::string>{"Des modifications ont été apportées.\r\nVoulez-vous créer les données "
                                                         "extra-comptables ?"});
  EXPECT_EQ(Valeurs(), (std::vector<std::string>{"DPI_AN|2024|2024", "SXP|Montant DEP|5000"}));
  // Cancel: nothing deleted, nothing generated.
  dialogue->Reponse = mrCancel;
  Gen->DebutTransaction();
  Gen->MajExtraComptableLocal("SXP", 0, X(7000), "Montant DEP", true);
  Gen->MajExtraComptableLocal("DPI_AN", 0, Currency(), "", true);
  EXPECT_FALSE(Gen->FinTransaction(false));
  EXPECT_EQ(Valeurs(), (std::vector<std::string>{"DPI_AN|2024|2024", "SXP|Montant DEP|5000"}));
  // Outside a transaction, a 0: period 0 zeroed, the row kept while period 1 holds a value.
  Gen->MajExtraComptableLocal("SXP", 0, Currency(), "Montant DEP", true);
  EXPECT_EQ(Valeurs(), (std::vector<std::string>{"DPI_AN|2024|2024", "SXP|Montant DEP|0"}));
  Gen->MajExtraComptableLocal("DPI_AN", 0, Currency(), "", true);
  EXPECT_EQ(Valeurs(), std::vector<std::string>{"SXP|Montant DEP|0"});
}

KEL_INSTANCIER_MAGASINS(TExtraComptableDPIDPATest);

}  // namespace
}  // namespace kel
