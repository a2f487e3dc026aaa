// The windows' start-up on a real dossier: once it ran, every hook it fills answers through its caller: the
// chart window shows the trial-balance and documents commands (not the ledger's, which has no window), the
// third party button, the account window's fixed-asset frame, the entry form's abbreviations, and the
// fixed-asset and subsidy editions are made by their class names.
#include <QTest>

#include <gtest/gtest.h>

#include "accounting/Lettrage.h"
#include "accounting/PlanComptableListe.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/forms/qt/F_SaisieEcr.h"
#include "foundation/KelMessageDlg.h"
#include "platformlink/U_Docora.h"
#include "reports/U_ImpressionVRE.h"
#include "ui/qt/comptes/F_Compte.h"
#include "ui/qt/comptes/F_ModifCompte.h"
#include "ui/qt/demarrage/DemarrageFenetresCompta.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class DemarrageFenetres : public TDossierOuvertTest {
protected:
  ~DemarrageFenetres() override {
    LibererFormCompte();
    DefinirServicesPlanComptable({});
    DefinirFicheTiersCompte({});
    DefinirCadreCompteImmo(nullptr);
    DefinirAbregesSaisie(nullptr);
    DefinirServicesCompta({});
    DefinirServicesLettrage({});
    test::RetirerFenetresQt();
    KELModal::ViderReponses();
  }
};

TEST_F(DemarrageFenetres, ChaqueCrochetEstRempli) {
  EXPECT_FALSE(CadreCompteImmoInstalle());
  EXPECT_FALSE(FicheTiersCompteInstallee());
  EXPECT_EQ(AbregesSaisie(), nullptr);
  EXPECT_EQ(CreerClasseIntegrationQR("TIQRListeSubvention"), nullptr);
  EXPECT_FALSE(ServicesComptaEnCours().SupprimerLettragesPartiels);

  InstallerFenetresCompta();
  auto operateur = std::make_shared<test::TOperateurReponses>(mrYes);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(operateur);

  EXPECT_TRUE(CadreCompteImmoInstalle());
  EXPECT_TRUE(FicheTiersCompteInstallee());
  EXPECT_NE(AbregesSaisie(), nullptr);
  EXPECT_TRUE(ServicesComptaEnCours().SupprimerLettragesPartiels);
  for (const char* c : {"TIQRListeSubvention", "TIQRCaracteristiqueSubvention", "TIQRSuiviSubvention", "TIQREtatSorties",
                        "TIQREditionDotationsFisEco", "TIQRPlanComptable"}) {
    auto e = CreerClasseIntegrationQR(c);
    ASSERT_NE(e, nullptr) << c;
    EXPECT_EQ(e->ClassName(), c);
  }

  for (const char* f : {"CPLC", "CPCC", "CTIE", "CTIM", "CEB1", "TGED"}) {
    Sql(std::string("DELETE FROM FONCTION WHERE FONC_CODE = '") + f + "'", "DB_C_COMMUN");
    Sql(std::string("INSERT INTO FONCTION (FONC_CODE) VALUES ('") + f + "')", "DB_C_COMMUN");
  }
  ChargerSecuritesEnMemoire();
  const uint8_t ged = TypeProgrammeGED(false);
  DefinirTypeProgrammeGED(2);
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT) VALUES (\"CDUPONT\", \"Dupont\", \"C\", FALSE, \"O\")");
  TFormCompte& f = FormCompte();
  f.Preparer();
  f.show();
  EXPECT_TRUE(f.XPBitBtnEditionBalance->isVisible());
  EXPECT_TRUE(f.BitBtnDoc->isVisible());
  EXPECT_TRUE(f.XPBitBtnTiers->isVisible());
  EXPECT_FALSE(f.BitBtnGrandLivre->isVisible());
  EXPECT_FALSE(f.BitBtnNotes->isVisible());
  f.close();
  DefinirTypeProgrammeGED(ged);
}

}  // namespace
}  // namespace kel
