// The quantity units' windows offscreen on a real dossier (Jet files): the first unit asked for by the add
// prompt with its defaults, the checks that keep the window open, the decimals' buttons, the deletion of a
// unit used by entry lines, the add prompt for a caller that refuses an existing code, and the transfer window
// with its incompatible units; the pictures of both windows.
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFormAjoutEnreg.h"
#include "accounting/qt/F_Unite.h"
#include "ui/qt/tests/ComparaisonImages.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {


class FenetresUnites : public TDossierOuvertTest {
protected:
  FenetresUnites() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
  }
  ~FenetresUnites() override {
    test::RetirerFenetresQt();
    KELModal::ViderReponses();
  }
  // Types the code into the add prompt as soon as it shows, and presses OK.
  static void RepondreCode(const std::string& Code) {
    test::QuandModal([Code](QWidget* w) {
      auto* d = qobject_cast<TFormAjoutEnreg*>(w);
      ASSERT_NE(d, nullptr);
      d->MaskEditClePrimaire->setText(QString::fromStdString(Code));
      QTest::mouseClick(d->BitBtnOK, Qt::LeftButton);
    });
  }
  // A radio button answers a click on its mark or its text, not on the empty end of its width.
  static void Cliquer(QRadioButton* Bouton) { QTest::mouseClick(Bouton, Qt::LeftButton, {}, QPoint(6, Bouton->height() / 2)); }
  static void Unite(const std::string& Code, int Decimales) {
    Sql(Format("INSERT INTO UNITE (UN_CODE, UN_LIB, UN_DEC, UN_MINQTE, UN_MAXQTE, UN_MINPRIXUNI, UN_MAXPRIXUNI) VALUES "
               "(\"%s\", \"Unité %s\", %d, 1, 100, 1, 100)",
               Code, Code, Decimales));
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
};

TEST_F(FenetresUnites, PremiereUniteEtControles) {
  TFormUnite f;
  test::FixerApparence(f);
  RepondreCode("KG");
  f.show();
  QTRY_COMPARE(f.TableUnite().State(), dsInsert);
  EXPECT_EQ(f.DBEditCode->text().toStdString(), "KG");
  EXPECT_TRUE(f.RadioDec4->isChecked());
  EXPECT_EQ(f.EditMinQte->text().toStdString(), "0,0001");
  EXPECT_EQ(f.EditMaxPrix->text().toStdString(), "999 999,9999");
  // The label is mandatory: the window stays.
  f.close();
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(Reponses->Messages.back(), "Vous devez saisir un libellé pour l'unité");
  QTest::keyClicks(f.DBEditLibelle, "Kilogramme");
  // "0" turns a zero quantity into 1; a zero minimum typed afterwards is still refused.
  f.EditMinQte->SetMontant(Currency());
  Cliquer(f.RadioDec0);
  EXPECT_EQ(f.EditMinQte->Montant(), Currency::DepuisEntier(1));
  f.EditMinQte->SetMontant(Currency());
  EXPECT_FALSE(f.ValiderUnite());
  EXPECT_EQ(Reponses->Messages.back(), "La quantité minimale ne peut être inférieure à 0.0001");
  f.EditMinQte->SetMontant(Currency::DepuisEntier(1));
  f.EditMinPrix->SetMontant(Currency::DepuisEntier(5));
  f.EditMaxPrix->SetMontant(Currency::DepuisEntier(2));
  EXPECT_FALSE(f.ValiderUnite());
  EXPECT_EQ(Reponses->Messages.back(), "Le prix unitaire minimum ne peut être supérieure à celui maximum");
  f.EditMaxPrix->SetMontant(Currency::DepuisEntier(20));
  Cliquer(f.RadioDec4);
  EXPECT_TRUE(test::ConformeALaReference(f, "FormUnite"));
  f.close();
  EXPECT_FALSE(f.isVisible());
  EXPECT_TRUE(f.DonneesModifiees());
  EXPECT_EQ(Lignes("SELECT UN_CODE, UN_LIB, UN_DEC, UN_MINQTE, UN_MAXQTE, UN_MINPRIXUNI, UN_MAXPRIXUNI FROM UNITE"),
            std::vector<std::string>{"KG|Kilogramme|4|1|1000000|5|20"});  // the bounds as shown with 0 decimals
}

TEST_F(FenetresUnites, SuppressionDUneUniteUtilisee) {
  Unite("H", 2);
  Unite("KG", 2);
  Sql("INSERT INTO LIGNE_ECRITURE (ECR_CODE, CPT_CODE, UN_CODE, UN_CODE2) VALUES (1, \"601000\", \"KG\", \"H\")");
  TFormUnite f;
  f.show();
  ASSERT_EQ(f.DBEditCode->text().toStdString(), "H");
  // Used as second unit only, it stays all the same.
  QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Vous ne pouvez pas supprimer une unité contenant des écritures !"});
  Sql("DELETE FROM LIGNE_ECRITURE");
  // Free now: the question, No keeps it, Yes deletes it.
  Reponses->Reponses = {mrNo};
  QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages.back(), "Etes-vous sûr de vouloir supprimer cette unité ?");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM UNITE"), std::vector<std::string>{"2"});
  QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT UN_CODE FROM UNITE"), std::vector<std::string>{"KG"});
  EXPECT_EQ(f.DBEditCode->text().toStdString(), "KG");
  EXPECT_TRUE(f.DonneesModifiees());
  f.close();
}

TEST_F(FenetresUnites, AjoutPourUnAppelant) {
  Unite("KG", 2);
  {
    TFormUnite f;
    RepondreCode("L");
    EXPECT_EQ(f.AjouterUnite("L"), "L");
    EXPECT_FALSE(f.PanelNavigation->isVisible());
    EXPECT_EQ(Lignes("SELECT UN_CODE, UN_DEC FROM UNITE WHERE UN_CODE = \"L\""), std::vector<std::string>{"L|4"});
    f.hide();
  }
  // A code that exists: the prompt's warning, an empty answer, the window closes itself.
  TFormUnite f;
  RepondreCode("KG");
  EXPECT_EQ(f.AjouterUnite("KG"), "");
  EXPECT_EQ(Reponses->Messages.back(), "Code déjà existant !");
  QTRY_VERIFY(!f.isVisible());
}

TEST_F(FenetresUnites, TransfertEntreUnites) {
  Unite("KG", 2);
  Unite("T", 0);
  Unite("G", 4);
  Sql("INSERT INTO LIGNE_ECRITURE (ECR_CODE, CPT_CODE, UN_CODE, UN_CODE2) VALUES (1, \"601000\", \"KG\", \"KG\")");
  TFormTrfUnite f;
  test::FixerApparence(f);
  f.FCptTrf = "KG";
  f.show();
  EXPECT_EQ(f.EditSource->text().toStdString(), "KG");
  EXPECT_EQ(f.LabelSource->text().toStdString(), "Unité KG");
  EXPECT_FALSE(f.BitBtnOK->isEnabled());
  EXPECT_FALSE(f.LabelIncompatible->isVisible());
  // Fewer decimals: refused.
  QTest::keyClicks(f.EditDestination, "T");
  EXPECT_TRUE(f.LabelIncompatible->isVisible());
  EXPECT_EQ(f.LabelIncompatible->text().toStdString(), "Transfert impossible les unités ne sont pas compatible");
  EXPECT_FALSE(f.BitBtnOK->isEnabled());
  EXPECT_TRUE(test::ConformeALaReference(f, "FormTrfUnite"));
  f.EditDestination->setText("KG");
  EXPECT_FALSE(f.BitBtnOK->isEnabled());  // the same unit
  // The chooser shows the code and the label, under the window's headings.
  QStringList titres;
  test::QuandModal([&titres](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    for (int i = 0; i < c->DBGrid->model()->columnCount(); ++i)
      if (!c->DBGrid->isColumnHidden(i)) titres << c->DBGrid->model()->headerData(i, Qt::Horizontal).toString();
    ASSERT_TRUE(c->DataSetGrille()->Locate("UN_CODE", {Variant(std::string("G"))}, TLocateOptions()));
    c->BitBtnOK->click();
  });
  QTest::mouseClick(f.BtnDestination, Qt::LeftButton);
  EXPECT_EQ(titres.join("|").toStdString(), "Code >|Intitulé");
  EXPECT_EQ(f.EditDestination->text().toStdString(), "G");
  EXPECT_FALSE(f.LabelIncompatible->isVisible());
  ASSERT_TRUE(f.BitBtnOK->isEnabled());
  // No keeps the window and the lines; Yes moves the lines' first unit only.
  Reponses->Reponses = {mrNo};
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(Reponses->Messages.back(), "Attention ! Toutes les lignes d'écritures ayant pour unité \"KG\" vont maintenant "
                                       "avoir pour unité \"G\"\r\nVoulez-vous vraiment continuer ?");
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Lignes("SELECT UN_CODE, UN_CODE2 FROM LIGNE_ECRITURE"), std::vector<std::string>{"G|KG"});
}

}  // namespace
}  // namespace kel
