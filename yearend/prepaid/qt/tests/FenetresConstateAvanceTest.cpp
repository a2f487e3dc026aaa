// The form of one prepaid or accrued item offscreen on a dossier of each file store (revision on 31/12/2024): the
// amount from a percentage then from a typed prorata, the account refused by mode, an item tied to its line, and
// the item stored on OK with the entry offered.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/prepaid/qt/F_AsChargeConstateAvanceSaisie.h"

namespace kel {
namespace {

void Taper(QLineEdit* Edit, const char* Texte) {
  Edit->setFocus();
  Edit->selectAll();
  QTest::keyClicks(Edit, Texte);
}

class FenetresConstateAvance : public TDossierOuvertMagasinTest {
protected:
  FenetresConstateAvance() : TDossierOuvertMagasinTest({aCompta, aORI}) {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
  }
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.Post();
  }
  ~FenetresConstateAvance() override {
    test::RetirerFenetresQt();
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrNo);
};

TEST_P(FenetresConstateAvance, SaisieEtEnregistrement) {
  ASSERT_TRUE(Ouvert());
  TypeEnregChargeConstateAvance e = InitialiserEnregCharge(tcaChargeConstateAvance);
  e.LibelleEcriture = "Assurance";
  e.Pourcentage = Currency();
  bool vue = false;
  test::QuandModalDe<TFormAsChargeConstateAvanceSaisie>([&](TFormAsChargeConstateAvanceSaisie& f) {
    vue = true;
    EXPECT_EQ(f.windowTitle().toStdString(), "Création d'une charge constatée d'avance");
    EXPECT_EQ(f.EditLibelle->text().toStdString(), "CCA - Assurance");
    EXPECT_TRUE(f.GroupBoxTVA->isVisible());
    // Only class 6 may start the account; 709100 cannot even be typed.
    Taper(f.EditCompte, "709100");
    EXPECT_EQ(f.EditCompte->text().toStdString(), "");
    QTest::mouseClick(f.BtnOK, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    Taper(f.EditCompte, "61300000");
    Taper(f.EditMontant, "1000");
    Taper(f.EditPourcentage, "50");
    f.EditDividende->setFocus();
    f.Calculer();
    EXPECT_EQ(f.LabelMontantCalcule->text().trimmed().toStdString(), "500,00");
    Taper(f.EditDividende, "73");
    Taper(f.EditDiviseur, "365");
    f.QuitterDiviseur();
    EXPECT_EQ(f.EditPourcentage->Montant(), Currency());
    EXPECT_EQ(f.LabelMontantCalcule->text().trimmed().toStdString(), "200,00");
    QTest::mouseClick(f.BtnOK, Qt::LeftButton);
  });
  TFormAsChargeConstateAvanceSaisie f;
  EXPECT_TRUE(f.CreerAffectModifChargeConstAvance(e));
  EXPECT_TRUE(vue);
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{"Le numéro de compte doit être renseigné !",
                                                          "Voulez-vous générer l'écriture de l'DAZ : charges constatées d'avance ?"}));
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE, CCA_LIB, CCA_MT_SAISIE, CCA_POURCENTAGE, CCA_DIVIDENDE, CCA_DIVISEUR, CCA_MODE FROM "
                          "CHARGE_CONSTATE_AVANCE",
                          "DB_D_REVISION"),
            std::vector<std::string>{"61300000|CCA - Assurance|1000|0|73|365|0"});
}

TEST_P(FenetresConstateAvance, ElementLieEtMontantsNuls) {
  ASSERT_TRUE(Ouvert());
  TypeEnregChargeConstateAvance e = InitialiserEnregCharge(tcaChargeAPayer);
  e.Compte = "70910000";
  e.LeCode = 12;
  e.NumeroEnreg = 5;
  test::QuandModalDe<TFormAsChargeConstateAvanceSaisie>([&](TFormAsChargeConstateAvanceSaisie& f) {
    EXPECT_FALSE(f.EditCompte->isEnabled());
    EXPECT_FALSE(f.EditMontant->isEnabled());
    EXPECT_FALSE(f.GroupBoxTVA->isVisible());
    // Class 7 is accepted for charges to pay; an amount and a previous amount both 0 are not.
    QTest::mouseClick(f.BtnOK, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    QTest::mouseClick(f.BtnAnnuler, Qt::LeftButton);
  });
  TFormAsChargeConstateAvanceSaisie f;
  EXPECT_FALSE(f.CreerAffectModifChargeConstAvance(e));
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Le montant d'origine doit être renseigné !"});
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM CHARGE_CONSTATE_AVANCE", "DB_D_REVISION"), std::vector<std::string>{"0"});
}

KEL_INSTANCIER_MAGASINS(FenetresConstateAvance);

}  // namespace
}  // namespace kel
