// The windows' start-up on a real dossier: once it ran, every hook it fills answers through its caller: the
// chart window shows the trial-balance and documents commands (not the ledger's, which has no window), the
// third party button, the account window's fixed-asset frame, the entry form's abbreviations, and the
// fixed-asset and subsidy editions are made by their class names.
#include <QTest>

#include <gtest/gtest.h>

#include "accounting/Lettrage.h"
#include "accounting/PlanComptableListe.h"
#include "assets/card/qt/F_SaisieImmobilisations.h"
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

// Every hook the start-up fills taken back, so that no case sees another's.
void RetirerCrochets() {
  DefinirServicesPlanComptable({});
  DefinirFicheTiersCompte({});
  DefinirCadreCompteImmo(nullptr);
  DefinirAbregesSaisie(nullptr);
  DefinirServicesCompta({});
  DefinirServicesLettrage({});
  DefinirTransfertImmoEnCours(nullptr);
  KELModal::DefinirExecuteur(nullptr);
  test::RetirerFenetresQt();
  KELModal::ViderReponses();
}

class DemarrageFenetres : public TDossierOuvertTest {
protected:
  ~DemarrageFenetres() override {
    LibererFormCompte();
    RetirerCrochets();
  }
};

TEST_F(DemarrageFenetres, ChaqueCrochetEstRempli) {
  EXPECT_FALSE(CadreCompteImmoInstalle());
  EXPECT_FALSE(FicheTiersCompteInstallee());
  EXPECT_EQ(AbregesSaisie(), nullptr);
  // The editions' registry lives as long as the process, which another case of this program may have started
  // already: only the hooks the fixture takes back are checked empty before.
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
                        "TIQREditionDotationsFisEco", "TIQRImpressionRappBanque"}) {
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

// The card's "Transfert Immobilisation en cours", shown on the card with the right "IGEC", reaches the year-end
// window of the assets in progress, which knows it comes from the card.
class DemarrageFenetresImmo : public TDossierOuvertMagasinTest {
protected:
  DemarrageFenetresImmo() : TDossierOuvertMagasinTest({aCompta, aImmo}) {}
  ~DemarrageFenetresImmo() override { RetirerCrochets(); }
};

TEST_P(DemarrageFenetresImmo, LaFicheOuvreLeTransfertDesImmobilisationsEnCours) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM FONCTION WHERE FONC_CODE = 'IGEC'");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('IGEC')");
  ChargerSecuritesEnMemoire();
  ASSERT_TRUE(AutoriserFonction("IGEC"));
  EXPECT_FALSE(TransfertImmoEnCoursInstalle());
  {
    TFormSaisieImmobilisations fiche;
    fiche.show();
    EXPECT_FALSE(fiche.ActionTransfert->isVisible());
  }
  InstallerFenetresCompta();
  ASSERT_TRUE(TransfertImmoEnCoursInstalle());

  class TExecuteurNote : public IExecuteurModal {
  public:
    std::vector<std::string> Formes;
    int Executer(IFormeModale& Forme) override {
      Formes.push_back(Forme.NomForme());
      return mrCancel;
    }
  };
  auto executeur = std::make_shared<TExecuteurNote>();
  KELModal::DefinirExecuteur(executeur);
  TFormSaisieImmobilisations fiche;
  fiche.show();
  ASSERT_TRUE(fiche.ActionTransfert->isVisible());
  fiche.ActionTransfert->trigger();
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormGestionImmoEnCours"});
}
KEL_INSTANCIER_MAGASINS(DemarrageFenetresImmo);

}  // namespace
}  // namespace kel
