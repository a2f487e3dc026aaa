// The refund requests window 2573 offscreen over a real dossier: two requests created the same day, the keys of
// both pages made for each with the first's signature date, a reopened request keeping its signature date
// (through the real preview once, "#" made its identifier), the deletion of the first keeping every row of the
// second, a key not made by the window not listed, the 100th request of a day refused, and the EDI refund
// request handed over as "RCI" or refused for an alphanumeric SIREN.
#include <gtest/gtest.h>

#include <QTest>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "reports/U_ChampsValeur.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/corporatetax/AcomptesIS.h"
#include "yearend/corporatetax/instalments/tests/PagesAcompteISTest.h"
#include "yearend/corporatetax/qt/F_ISCalcul_IS.h"
#include "yearend/corporatetax/qt/F_ISRembCreditImpot.h"
#include "yearend/corporatetax/tests/DossierISTest.h"

namespace kel {
namespace {

class RembCreditImpotFenetre : public TDossierISTest {
protected:
  RembCreditImpotFenetre() { InstallerExecuteurModalQt(); }
  void SetUp() override {
    TDossierISTest::SetUp();
    if (!Ouvert()) return;
    Reponses = test::RepondreAuxQuestions(mrYes);
    Sql("DELETE FROM CREDIT_IMPOT_BDX", "DB_D_REVISION");
    RepEtat = ParametrageCommun().RepEtat;
    ParametrageCommun().RepEtat = Chemin("etats");
    const std::string annee = Chemin("etats") + "/" + std::to_string(AnneeLiasse("02/03/", Now()));
    test::EcrirePage2571(annee + "/2573_P1.VRE", {"CIB_VALEUR;#_MT", "CIB_TEXTE;#_SIGN_DATE"});
    test::EcrirePage2571(annee + "/2573_P2.VRE", {"CIB_VALEUR;#_TOTAL"});
    Siren = DataModuleBDDCommun().EnregDossier().DOS_SIREN;
    DataModuleBDDCommun().EnregDossier().DOS_SIREN = "123456789";
    DefinirOuvrirPaiementEDIIS([this](QWidget*, const TPaiementEDIIS& P) { Paiements.push_back(P); });
  }
  void TearDown() override {
    DefinirOuvrirPaiementEDIIS(nullptr);
    if (!RepEtat.empty()) ParametrageCommun().RepEtat = RepEtat;
    if (Ouvert()) DataModuleBDDCommun().EnregDossier().DOS_SIREN = Siren;
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  static std::string Texte(const std::string& Cle) {
    const V v = Lignes("SELECT CIB_TEXTE FROM CREDIT_IMPOT_BDX WHERE CIB_CODE = " + L(Cle), "DB_D_REVISION");
    return v.empty() ? "absent" : v.front();
  }
  static V Cles() { return Lignes("SELECT CIB_CODE FROM CREDIT_IMPOT_BDX ORDER BY CIB_CODE", "DB_D_REVISION"); }

  std::string RepEtat, Siren;
  std::vector<TPaiementEDIIS> Paiements;
  std::shared_ptr<test::TDialogueReponses> Reponses;
};

TEST_P(RembCreditImpotFenetre, DemandesDuJour) {
  ASSERT_TRUE(Ouvert());
  const std::string jour = FormatDateTime("dd/mm/yyyy", Now()), d1 = jour + "-01", d2 = jour + "-02";
  // A key not made by the window.
  Sql("INSERT INTO CREDIT_IMPOT_BDX (CIB_CODE) VALUES ('ANCIENNE_CLE_SANS_TIRET')", "DB_D_REVISION");
  TFormISRembCreditImpot f;
  std::vector<std::vector<std::string>> apercus;
  f.MontrerApercu = [&apercus](TPrevisualisation& P) { apercus.push_back(P.NomEtats()); };
  f.show();
  EXPECT_EQ(f.windowTitle(), "Demande de remboursement 2573");
  EXPECT_EQ(f.DBGridCreditImpot->rowCount(), 0);
  EXPECT_FALSE(f.BitBtnModifier->isEnabled());
  EXPECT_FALSE(f.XPBitBtnGenerationEDI->isEnabled());
  QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
  QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
  ASSERT_EQ(apercus.size(), 2U);
  EXPECT_EQ(apercus[0], (V{"2573_P1", "2573_P2"}));
  EXPECT_EQ(f.Demandes(), (V{d1, d2}));
  EXPECT_EQ(f.DBGridCreditImpot->item(0, 0)->text().toStdString(), "Demande de remboursement le " + d1 + ".");
  EXPECT_EQ(f.DBGridCreditImpot->currentRow(), 1);
  EXPECT_EQ(Texte(d1 + "_SIGN_DATE"), jour);
  EXPECT_EQ(Texte(d2 + "_TOTAL"), "");
  EXPECT_TRUE(f.BitBtnModifier->isEnabled());

  // Reopened through the real preview: the request's keys on its fields, its signature date kept.
  Sql("UPDATE CREDIT_IMPOT_BDX SET CIB_TEXTE = '01/02/2026' WHERE CIB_CODE = " + L(d1 + "_SIGN_DATE"), "DB_D_REVISION");
  const auto reel = [](TPrevisualisation& P) { P.Previsualiser(); };
  f.MontrerApercu = reel;
  V cles;
  test::QuandModalDe<TFormPrev>([&cles](TFormPrev& P) {
    TListeImpressionVRE& liste = P.ListeImpressionVRE();
    for (int i = 0; i < liste.Count(); ++i)
      for (int c = 1; c <= liste.Elements(i).IVRE->Composants().NbComposants(); ++c)
        if (auto* r = dynamic_cast<TCRubrique*>(liste.Elements(i).IVRE->Composants().LComposant(c))) cles.push_back(r->CleDeFusion());
    P.close();
  });
  f.DBGridCreditImpot->selectRow(0);
  QTest::mouseClick(f.BitBtnModifier, Qt::LeftButton);
  EXPECT_EQ(cles, (V{d1 + "_MT", d1 + "_SIGN_DATE", d1 + "_TOTAL"})) << (Reponses->Messages.empty() ? "" : Reponses->Messages.back());
  EXPECT_EQ(Texte(d1 + "_SIGN_DATE"), "01/02/2026");
  EXPECT_EQ(f.DBGridCreditImpot->currentRow(), 0);

  // The first deleted (Yes): every row of the second kept.
  f.DBGridCreditImpot->selectRow(0);
  QTest::mouseClick(f.XBitBtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages.back(), "ATTENTION vous allez supprimer le 2573 : \"" + d1 + "\", voulez-vous continuer ?");
  EXPECT_EQ(f.Demandes(), V{d2});
  EXPECT_EQ(Cles(), (V{d2 + "_MT", d2 + "_SIGN_DATE", d2 + "_TOTAL", "ANCIENNE_CLE_SANS_TIRET"}));

  // The EDI refund request: as "RCI" with its identifier; refused for an alphanumeric SIREN.
  f.DBGridCreditImpot->selectRow(0);
  QTest::mouseClick(f.XPBitBtnGenerationEDI, Qt::LeftButton);
  ASSERT_EQ(Paiements.size(), 1U);
  EXPECT_EQ(Paiements[0].TypGen, "RCI");
  EXPECT_EQ(Paiements[0].DateGen, d2);
  EXPECT_EQ(Paiements[0].APayer, Currency());
  EXPECT_EQ(Paiements[0].Millesime, f.MillesimeLiasse());
  DataModuleBDDCommun().EnregDossier().DOS_SIREN = "12345678A";
  QTest::mouseClick(f.XPBitBtnGenerationEDI, Qt::LeftButton);
  EXPECT_EQ(Paiements.size(), 1U);
  EXPECT_EQ(Reponses->Messages.back(), "L'identifiant SIREN alphanumérique n'est pas accepté dans cette téléprocédure EDI !");

  // The 100th request of the day refused, nothing created.
  Sql("INSERT INTO CREDIT_IMPOT_BDX (CIB_CODE) VALUES (" + L(jour + "-99_MT") + ")", "DB_D_REVISION");
  f.MontrerApercu = [&apercus](TPrevisualisation& P) { apercus.push_back(P.NomEtats()); };
  QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages.back(), "Le nombre de génération du cerfa 2573 par jour ne peut pas être supérieur à 99 !");
  EXPECT_EQ(apercus.size(), 2U);
  f.close();
}

// A key of the second page refused by the store while a request is made: nothing of the request is kept (its
// first page's keys neither), the error said, the list as it was.
TEST_P(RembCreditImpotFenetre, DemandeRefuseeSansRienGarder) {
  ASSERT_TRUE(Ouvert());
  if (GetParam() != TMagasin::SQLite) GTEST_SKIP() << "the refusing trigger is written for SQLite";
  Sql("CREATE TRIGGER REFUS BEFORE INSERT ON CREDIT_IMPOT_BDX WHEN NEW.CIB_CODE LIKE '%_TOTAL' BEGIN SELECT RAISE(ABORT, 'refus'); END",
      "DB_D_REVISION");
  TFormISRembCreditImpot f;
  int apercus = 0;
  f.MontrerApercu = [&apercus](TPrevisualisation&) { ++apercus; };
  f.show();
  Reponses->Messages.clear();
  QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages.size(), 1U);
  EXPECT_EQ(apercus, 0);
  EXPECT_TRUE(Cles().empty());
  EXPECT_TRUE(f.Demandes().empty());
  EXPECT_EQ(f.DBGridCreditImpot->rowCount(), 0);
  EXPECT_FALSE(f.BitBtnModifier->isEnabled());
  f.close();
  Sql("DROP TRIGGER REFUS", "DB_D_REVISION");
}

// The corporate-tax window's "Demande de remboursement crédit d'impôt 2573" opens the requests of the dossier.
TEST_P(RembCreditImpotFenetre, OuverteParLeCalculIS) {
  ASSERT_TRUE(Ouvert());
  const std::string d1 = FormatDateTime("dd/mm/yyyy", Now()) + "-01";
  Sql("INSERT INTO CREDIT_IMPOT_BDX (CIB_CODE, CIB_TEXTE) VALUES (" + L(d1 + "_SIGN_DATE") + ", '01/01/2025')", "DB_D_REVISION");
  TFormISCalcul_IS f;
  f.show();
  bool vu = false;
  test::QuandModalDe<TFormISRembCreditImpot>([&](TFormISRembCreditImpot& R) {
    vu = true;
    EXPECT_EQ(R.Demandes(), V{d1});
    QTest::mouseClick(R.BitBtnFermer, Qt::LeftButton);
  });
  f.MenuItemDemandeRemboursementCI2573->trigger();
  EXPECT_TRUE(vu);
  f.close();
}

KEL_INSTANCIER_MAGASINS(RembCreditImpotFenetre);

}  // namespace
}  // namespace kel
