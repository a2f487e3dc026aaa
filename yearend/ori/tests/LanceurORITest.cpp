// The year-end assistants' launcher on a real dossier opened for the accounting and the assistants: the
// collaborator's connection row in the commons (recorded or not by code, always removed, by an exception too),
// the refusal of a revision date after the exercise end, the revision-settings check, and what the opener gets.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "dossier/ConnexionUtilisateur.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "yearend/ori/AppelORI.h"

namespace kel {
namespace {

class LanceurORI : public TDossierOuvertMagasinTest {
protected:
  LanceurORI() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Dialogue = test::RepondreAuxQuestions(mrOk);
    Revision(EncodeDate(2024, 12, 31), "OD");
  }
  ~LanceurORI() override {
    RetirerOuvreursORI();
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  static void Revision(TDateTime Date, const std::string& Journal) {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(Date);
    p.FieldByName("PAR_REV_JNL").SetAsString(Journal);
    p.Post();
  }
  // The rows of this session for the year-end assistants in the commons.
  static int RangsORI() {
    return static_cast<int>(LignesRequete(Format("SELECT UTI_CODE FROM UTILISATEUR WHERE UTI_CODE = \"%s\" AND UTI_APPLI = \"O\"",
                                                 TConnexionUtilisateur::NomConnexion()),
                                          "DB_C_COMMUN")
                                .size());
  }
  // Registers, for each code, an opener that notes the launch and whether the row was there meanwhile.
  void Noter(std::initializer_list<TCodeORI> Codes) {
    for (TCodeORI c : Codes)
      EnregistrerOuvreurORI(c, [this](const TLancementORI& l) {
        Lancements.push_back(l);
        RangPendant.push_back(RangsORI());
      });
  }

  std::shared_ptr<test::TDialogueReponses> Dialogue;
  std::vector<TLancementORI> Lancements;
  std::vector<int> RangPendant;
};

TEST_P(LanceurORI, LigneDeConnexionSelonLeCodeEtToujoursRetiree) {
  ASSERT_TRUE(Ouvert());
  struct TCas {
    TCodeORI Code;
    int Pendant;
  };
  const std::vector<TCas> cas{{coImmobilisation, 0}, {coTVA, 0},          {coRappBanque, 0},
                              {coLiaisonExcel, 0},   {coRTSA, 0},         {coChargePeriodique, 1},
                              {coAvanceEtAcompte, 1}, {coRappComptaVMP, 1}, {coAbonnementRepartition, 1}};
  for (const TCas& c : cas) Noter({c.Code});
  for (const TCas& c : cas) {
    RangPendant.clear();
    // A row left by an earlier launch goes too, even for the codes that record none.
    TConnexionCommun::ConnexionUtilisateur(aORI);
    LancerAssistantORI(c.Code, '*', "", false);
    ASSERT_EQ(RangPendant.size(), 1u) << int(c.Code);
    if (c.Pendant == 1) EXPECT_EQ(RangPendant[0], 1) << int(c.Code);
    EXPECT_EQ(RangsORI(), 0) << int(c.Code);
  }
  // Without any row beforehand the codes without connection never make one.
  RangPendant.clear();
  LancerAssistantORI(coTVA, '*', "", false);
  EXPECT_EQ(RangPendant, std::vector<int>{0});

  // Codes without opener (the two that have no windows, and one nobody registered) open nothing, but the row
  // came and went.
  RetirerOuvreursORI();
  for (TCodeORI c : {coAvanceEtAcompte, coRappComptaVMP, coGestionIS}) {
    LancerAssistantORI(c, '*', "", false);
    EXPECT_EQ(RangsORI(), 0);
  }
  EXPECT_TRUE(Dialogue->Messages.empty());
}

TEST_P(LanceurORI, UneExceptionDeLAssistantPasseApresLeRetraitDeLaLigne) {
  ASSERT_TRUE(Ouvert());
  EnregistrerOuvreurORI(coEmprunt, [](const TLancementORI&) {
    ASSERT_EQ(RangsORI(), 1);
    throw std::runtime_error("panne");
  });
  EXPECT_THROW(LancerAssistantORI(coEmprunt, '*', "", false), std::runtime_error);
  EXPECT_EQ(RangsORI(), 0);
}

TEST_P(LanceurORI, LeLancementTransmetCycleCompteEtDrapeau) {
  ASSERT_TRUE(Ouvert());
  Noter({coGuideRev, coCreancesDouteuses});
  LancerAssistantORI(coGuideRev, 'B', "", false);
  LancerAssistantORI(static_cast<int32_t>(coCreancesDouteuses), 'E', "41100000", true);
  // An ordinal outside the codes opens nothing.
  LancerAssistantORI(int32_t{NbCodesORI}, '*', "", false);
  LancerAssistantORI(int32_t{-1}, '*', "", false);
  ASSERT_EQ(Lancements.size(), 2u);
  EXPECT_EQ(Lancements[0].Code, coGuideRev);
  EXPECT_EQ(Lancements[0].Cycle, 'B');
  EXPECT_EQ(Lancements[1].Code, coCreancesDouteuses);
  EXPECT_EQ(Lancements[1].CptCode, "41100000");
  EXPECT_TRUE(Lancements[1].EviterCompteRevise);
}

TEST_P(LanceurORI, RevisionSurNPlus1RefuseeParTroisAssistants) {
  ASSERT_TRUE(Ouvert());
  Noter({coCreancesDouteuses, coTaxePro, coTaxeFonciere, coChargeConstateeAvance});
  // Within the exercise every one opens.
  for (TCodeORI c : {coCreancesDouteuses, coTaxePro, coTaxeFonciere}) LancerAssistantORI(c, '*', "", false);
  EXPECT_EQ(Lancements.size(), 3u);
  EXPECT_TRUE(Dialogue->Messages.empty());
  Lancements.clear();
  Revision(EncodeDate(2025, 3, 31), "OD");
  for (TCodeORI c : {coCreancesDouteuses, coTaxePro, coTaxeFonciere, coChargeConstateeAvance})
    LancerAssistantORI(c, '*', "", false);
  ASSERT_EQ(Lancements.size(), 1u);
  EXPECT_EQ(Lancements[0].Code, coChargeConstateeAvance);
  EXPECT_EQ(Dialogue->Messages,
            std::vector<std::string>(3, "Impossible d'utiliser cet DAZ avec une date de révision sur N+1 !"));
  EXPECT_EQ(RangsORI(), 0);
}

TEST_P(LanceurORI, ParametresDeRevisionExigesParDeuxAssistants) {
  ASSERT_TRUE(Ouvert());
  Noter({coControleChargesSociales, coRTSA, coAgios});
  Revision(EncodeDate(2024, 12, 31), "");
  for (TCodeORI c : {coControleChargesSociales, coRTSA, coAgios}) LancerAssistantORI(c, '*', "", false);
  ASSERT_EQ(Lancements.size(), 1u);
  EXPECT_EQ(Lancements[0].Code, coAgios);
  // The settings check gave its own warning, once per refused assistant.
  EXPECT_EQ(Dialogue->Messages.size(), 2u);
  Lancements.clear();
  Dialogue->Messages.clear();
  Revision(EncodeDate(2024, 12, 31), "OD");
  for (TCodeORI c : {coControleChargesSociales, coRTSA}) LancerAssistantORI(c, '*', "", false);
  EXPECT_EQ(Lancements.size(), 2u);
  EXPECT_TRUE(Dialogue->Messages.empty());
}

KEL_INSTANCIER_MAGASINS(LanceurORI);

}  // namespace
}  // namespace kel
