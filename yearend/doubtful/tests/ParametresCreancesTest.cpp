// The settings of the doubtful receivables on a real dossier (accounts of 8 characters): the dossier's accounts
// against the firm's roots, and the motives numbered after the highest.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Format.h"
#include "yearend/doubtful/ParametresCreances.h"

namespace kel {
namespace {

class ParametresCreances : public TDossierOuvertMagasinTest {
protected:
  ParametresCreances() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.Post();
    KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM CREANCE_PARAM_COMPTE");
    KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM CREANCE_MOTIF");
    KELBdd::ExecuterSQL("DB_C_REVISION",
                        "INSERT INTO CREANCE_PARAM_COMPTE (CPC_CLIENT_DOUTEUX, CPC_PROVISION, CPC_PERTE, CPC_DOTATION, CPC_REPRISE, "
                        "CPC_TVA) VALUES (\"416\", \"491\", \"654\", \"6817\", \"7817\", \"44571\")");
  }
  static std::vector<std::string> Dossier() {
    return LignesRequete("SELECT CPC_CLIENT_DOUTEUX, CPC_PROVISION, CPC_PERTE, CPC_DOTATION, CPC_REPRISE, CPC_TVA FROM "
                         "CREANCE_PARAM_COMPTE",
                         "DB_D_REVISION");
  }
  static std::vector<std::string> Motifs() {
    return LignesRequete("SELECT CRM_NUMERO, CRM_LIB FROM CREANCE_MOTIF ORDER BY CRM_NUMERO", "DB_C_REVISION");
  }
};

TEST_P(ParametresCreances, ComptesDuDossierFaceAuCabinet) {
  ASSERT_TRUE(Ouvert());
  EXPECT_EQ(RacinesCabinetCreance(), (std::array<std::string, 6>{"416", "491", "654", "6817", "7817", "44571"}));
  EXPECT_EQ(ComptesDossierCreance()[0], "41600000");
  // Typed with its zeros, the firm's root is stored empty; another account without its zeros.
  EnregistrerComptesDossierCreance({"41600000", "49100000", "65410000", "68170000", "78170000", "44571000"});
  EXPECT_EQ(Dossier(), std::vector<std::string>{"||6541|||"});
  EXPECT_EQ(ComptesDossierCreance(),
            (std::array<std::string, 6>{"41600000", "49100000", "65410000", "68170000", "78170000", "44571000"}));
  // Written again the same: nothing changes.
  EnregistrerComptesDossierCreance(ComptesDossierCreance());
  EXPECT_EQ(Dossier(), std::vector<std::string>{"||6541|||"});
  EnregistrerComptesDossierCreance(RacinesCabinetCreance());
  EXPECT_EQ(Dossier(), std::vector<std::string>{"|||||"});
}

TEST_P(ParametresCreances, MotifsNumerotesApresLePlusHaut) {
  ASSERT_TRUE(Ouvert());
  EXPECT_EQ(ProchainNumeroMotifCreance(), 1);
  for (const char* l : {"Retard", "Litige", "Faillite"}) EXPECT_TRUE(EnregistrerMotifCreance(-1, l));
  EXPECT_FALSE(EnregistrerMotifCreance(-1, "   "));
  EXPECT_EQ(Motifs(), (std::vector<std::string>{"1|Retard", "2|Litige", "3|Faillite"}));
  const auto code = [](int Numero) {
    return std::stoi(LignesRequete(Format("SELECT CRM_CODE FROM CREANCE_MOTIF WHERE CRM_NUMERO = %d", Numero), "DB_C_REVISION")[0]);
  };
  // A blank label leaves the motive as it was; the gap of a deleted motive stays, the highest is taken again.
  EXPECT_FALSE(EnregistrerMotifCreance(code(2), ""));
  EXPECT_TRUE(EnregistrerMotifCreance(code(2), "Litige commercial"));
  SupprimerMotifCreance(code(1));
  SupprimerMotifCreance(code(3));
  EXPECT_TRUE(EnregistrerMotifCreance(-1, "Décès"));
  EXPECT_EQ(Motifs(), (std::vector<std::string>{"2|Litige commercial", "3|Décès"}));
}

KEL_INSTANCIER_MAGASINS(ParametresCreances);

}  // namespace
}  // namespace kel
