// The accounts settings of the compensatory rest and the remuneration payable on a real dossier: the accounts
// shown padded beside their roots (the firm's fiscal root of the dossier's chart, "44812" under the 2025 chart);
// the compensatory rest's "&OK" storing an account equal to the firm's empty and recomputing the N provisions, its
// close button storing nothing; "Rétablir les comptes par défaut" then "&OK" storing the padded accounts. The "..."
// choosers over the accounts under each root.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>


#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "yearend/payrollassistants/ProvisionsRTT.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/payrollassistants/qt/F_ParamComptesPaie.h"

namespace kel {
namespace {

class ParamComptesPaie : public TDossierOuvertMagasinTest {
protected:
  ParamComptesPaie() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrYes);
    for (const char* t : {"RTTCOMP_SAL", "RTTCOMP_CPT", "REM_A_PAYER_CPT"}) KELBdd::ExecuterSQL("DB_D_REVISION", std::string("DELETE FROM ") + t);
    for (const char* t : {"RTTCOMP_CPT", "REM_A_PAYER_CPT"}) KELBdd::ExecuterSQL("DB_C_REVISION", std::string("DELETE FROM ") + t);
    KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO RTTCOMP_CPT (RTTCOMP_PROV_1, RTTCOMP_PROV_2, RTTCOMP_CS_1, RTTCOMP_CS_2, RTTCOMP_CF_1, "
                                         "RTTCOMP_CF_2, RTTCOMP_GEST_CALC, RTTCOMP_UTIL_NPC) VALUES ('6412', '4282', '645', '4382', '63', '4482', 0, FALSE)");
    KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO REM_A_PAYER_CPT (REM_PRIME_3, REM_CS_1, REM_CS_2, REM_CF_1, REM_CF_2, REM_UTIL_NPC) VALUES "
                                         "('4286', '6458', '4386', '63', '4486', FALSE), ('4286', '6458', '4386', '63', '44812', TRUE)");
    Parametre("PAR_LONG_CPT", Variant(8));
    FPlan = DataModuleBDDCommun().EnregDossier().PR_CODE;
  }
  void TearDown() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    if (!Ouvert()) return;
    Parametre("PAR_UTIL_NPC", Variant(false));
    DataModuleBDDCommun().EnregDossier().PR_CODE = FPlan;
  }
  static void Parametre(const std::string& Champ, const Variant& Valeur) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
    DataModuleBDDCompta().MAJParametres();
  }
  std::shared_ptr<test::TDialogueReponses> Messages;
  std::string FPlan;
};

TEST_P(ParamComptesPaie, ReposCompensateur) {
  if (!Ouvert()) GTEST_SKIP();
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO RTTCOMP_SAL (RTTCOMP_CODE_SAL, RTTCOMP_SALAIRE, RTTCOMP_DROITS_RTT, RTTCOMP_DROITS_COMP) VALUES "
                                       "('#1', 2200, 3, 2)");
  TFormAsRTTCompParamCpts f;
  f.show();
  EXPECT_EQ(f.Comptes[0]->text().toStdString(), "64120000");
  EXPECT_EQ(f.Racines[5]->text().toStdString(), "4482");
  f.Comptes[1]->setText("42829000");
  f.ModeCalcul->button(1)->click();
  f.close();
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM RTTCOMP_CPT", "DB_D_REVISION"), std::vector<std::string>{"0"});
  f.show();
  f.Comptes[1]->setText("42829000");
  f.ModeCalcul->button(1)->click();
  f.BtnOk->click();
  EXPECT_EQ(LignesRequete("SELECT RTTCOMP_PROV_1, RTTCOMP_PROV_2, RTTCOMP_GEST_CALC FROM RTTCOMP_CPT", "DB_D_REVISION"),
            std::vector<std::string>{"|42829|1"});
  EXPECT_EQ(LignesRequete("SELECT RTTCOMP_SALAIRE_BASE FROM RTTCOMP_SAL", "DB_D_REVISION"), std::vector<std::string>{"423,0769"});
}

TEST_P(ParamComptesPaie, RemunerationsAPayer) {
  if (!Ouvert()) GTEST_SKIP();
  DataModuleBDDCommun().EnregDossier().PR_CODE = "BIC";
  Parametre("PAR_UTIL_NPC", Variant(true));
  ASSERT_TRUE(DossierSousNPC());
  TFormAsRemunAPayerParamCpts f;
  f.show();
  // The groups and their headings over the edits and the roots.
  std::vector<std::string> groupes;
  for (QGroupBox* g : f.findChildren<QGroupBox*>()) groupes.push_back(g->title().toStdString());
  EXPECT_EQ(groupes, (std::vector<std::string>{"Primes et indemnités", "Cotisations sociales", "Cotisations fiscales"}));
  int titres = 0;
  for (QLabel* l : f.findChildren<QLabel*>())
    titres += l->text() == QStringLiteral("Compte à utiliser :") || l->text() == QStringLiteral("Racine autorisée : ");
  EXPECT_EQ(titres, 6);
  EXPECT_EQ(f.Racines[4]->text().toStdString(), "44812");
  EXPECT_EQ(f.Comptes[4]->text().toStdString(), "44812000");
  f.BtnRetablir->click();
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Etes-vous sûr ?"});
  f.BtnOk->click();
  EXPECT_EQ(LignesRequete("SELECT REM_PRIME_3, REM_CF_2 FROM REM_A_PAYER_CPT", "DB_D_REVISION"), std::vector<std::string>{"42860000|44812000"});
}

// "...": the chooser lists the dossier's accounts under the root beside the edit (without its trailing zeros), OK
// puts the chosen one into the edit, Cancel leaves it; under a root no account has, OK changes nothing.
TEST_P(ParamComptesPaie, ChoixDesComptes) {
  if (!Ouvert()) GTEST_SKIP();
  for (const char* c : {"42820000", "42821000", "40100000", "64120000"})
    KELBdd::ExecuterSQL("DB_D_COMPTA", std::string("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACT) VALUES ('") + c + "', 'Compte " + c + "', 'N')");
  // The windows shown for real.
  struct TFenetres {
    TFenetres() { InstallerExecuteurModalQt(); }
    ~TFenetres() { KELModal::DefinirExecuteur(nullptr); }
  } fenetres;
  TFormAsRTTCompParamCpts f;
  f.Charger();
  std::vector<std::string> listes;
  const auto choisir = [&](const char* Compte) {
    test::QuandModalDe<TFormChoixEnreg>([&listes, Compte](TFormChoixEnreg& c) {
      TFormChoixEnreg* choix = &c;
      std::string l;
      TMemTable& lignes = *choix->DataSetGrille();
      for (lignes.First(); !lignes.Eof(); lignes.Next()) l += (l.empty() ? "" : " ") + lignes.FieldByName("CPT_CODE").AsString();
      listes.push_back(l);
      if (Compte == nullptr) {
        choix->CliquerAnnuler();
        return;
      }
      lignes.Locate("CPT_CODE", {Variant(std::string(Compte))}, {});
      choix->CliquerOK();
    });
  };
  ASSERT_EQ(f.Racines[1]->text().toStdString(), "4282");
  choisir("42821000");
  f.Choix[1]->click();
  EXPECT_EQ(f.Comptes[1]->text().toStdString(), "42821000");
  f.Racines[0]->setText("4000");
  f.Comptes[0]->setText("64120000");
  choisir(nullptr);
  f.Choix[0]->click();
  EXPECT_EQ(f.Comptes[0]->text().toStdString(), "64120000");
  f.Racines[0]->setText("7");
  choisir("70000000");
  f.Choix[0]->click();
  EXPECT_EQ(listes, (std::vector<std::string>{"42820000 42821000", "40100000 42820000 42821000", ""}));
  EXPECT_EQ(f.Comptes[0]->text().toStdString(), "64120000");
}

KEL_INSTANCIER_MAGASINS(ParamComptesPaie);

}  // namespace
}  // namespace kel
