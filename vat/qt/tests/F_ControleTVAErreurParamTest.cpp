// The settings-errors window of the VAT control offscreen: no error gives mrOk unseen; the list shown, printed
// under its title and function code; "A&nnuler" and "&Continuer" give their results; a change of the pre-tax
// accounts settings made from "Paramétrage..." closes it with mrRetry, and no change keeps it open.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KelMessageDlg.h"
#include "ui/TQRTexteGestion.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "vat/qt/F_ControleTVAErreurParam.h"
#include "vat/qt/F_ParamComptesHT.h"

namespace kel {
namespace {

// All three outputs append to the same list, so a test sees how many documents went out and what
// they held, but not whether they were previewed, printed or exported.
struct TMoteurCapture : IMoteurEtatTexte {
  std::vector<TDocumentEtatTexte> Documents;
  void Apercu(const TDocumentEtatTexte& D) override { Documents.push_back(D); }
  void Imprimer(const TDocumentEtatTexte& D) override { Documents.push_back(D); }
  void ExporterPDF(const TDocumentEtatTexte& D, const std::string&) override { Documents.push_back(D); }
};

class FenetreErreurParam : public TDossierOuvertTest {
protected:
  // Moteur already exists when this body runs, although it is declared further down: member
  // initialisers run before the constructor body.
  FenetreErreurParam() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(std::make_shared<test::TOperateurReponses>(mrYes));
    InstallerExecuteurModalQt();
    TQRTexteGestion::DefinirMoteur(Moteur);
  }
  ~FenetreErreurParam() override {
    TQRTexteGestion::DefinirMoteur(nullptr);
    test::RetirerFenetresQt();
    LibererCreerFiches();
  }
  std::shared_ptr<TMoteurCapture> Moteur = std::make_shared<TMoteurCapture>();
  // The order matters: the tests compare the second list item with Erreurs[1], and the printed
  // data with the whole vector.
  const std::vector<std::string> Erreurs = {"Aucun code TVA n'a été défini pour le compte \"641000\"",
                                            "Compte \"708000\" non trouvé !"};
};

TEST_F(FenetreErreurParam, ResultatsEtImpression) {
  TFormControleTVAErreurParam f;
  {
    // The inner block ends the watch before the cases below, which do open the window.
    test::TVeilleModale veille;
    EXPECT_EQ(f.AfficherFeuille({}), mrOk);
    EXPECT_FALSE(veille.Vue());
  }
  const struct {
    const char* Bouton;
    int Resultat;
  } cas[] = {{"BitBtnAnnuler", mrCancel}, {"BitBtnContinuer", mrOk}};
  // The same form serves both passes, so the count of 2 on the second pass also shows that the
  // list is refilled and not appended to.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Bouton);
    // The action is set before AfficherFeuille, because that call returns only once the window has
    // closed.
    test::QuandModal([this, &c](QWidget* w) {
      auto* e = qobject_cast<TFormControleTVAErreurParam*>(w);
      ASSERT_NE(e, nullptr);
      ASSERT_EQ(e->ListBoxErreurs->count(), 2);
      EXPECT_EQ(e->ListBoxErreurs->item(1)->text().toStdString(), Erreurs[1]);
      // Printing must leave the window open, since the next click needs it to give the result. One
      // print per pass over two passes makes the 2 documents expected below.
      QTest::mouseClick(e->BitBtnImprimer, Qt::LeftButton);
      QTest::mouseClick(e->findChild<QPushButton*>(c.Bouton), Qt::LeftButton);
    });
    EXPECT_EQ(f.AfficherFeuille(Erreurs), c.Resultat);
  }
  ASSERT_EQ(Moteur->Documents.size(), 2u);
  EXPECT_EQ(Moteur->Documents[0].Titre, "Edition des erreurs");
  EXPECT_EQ(Moteur->Documents[0].FctCode, "RTVA");
  EXPECT_EQ(Moteur->Documents[0].Donnees, Erreurs);
}

TEST_F(FenetreErreurParam, ParametrageModifie) {
  Sql("DELETE FROM TVA");
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CA3_COL) VALUES (\"TN\", 20, \"08\")");
  // The account is inserted without a TVA_CODE, so setting "TN" later is a real change.
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_TYPE_TVA, CPT_COL) VALUES (\"706000\", \"Ventes\", \"G\", \"E\", "
      "FALSE)");
  Rafraichir(Compta().TableCOMPTE());
  Rafraichir(Compta().TableTVA());
  TFormControleTVAErreurParam f;
  // Closed without change: the window stays; then a change (the flag the settings window sets on any change).
  bool resteOuverte = false;
  test::QuandModal([&resteOuverte](QWidget* w) {
    auto* e = qobject_cast<TFormControleTVAErreurParam*>(w);
    ASSERT_NE(e, nullptr);
    // The inner action is set before the trigger, which returns only after the settings window has
    // closed; visibility can therefore be read on the line after it.
    test::QuandModal([](QWidget* w2) {
      auto* p = qobject_cast<TFormParamComptesHT*>(w2);
      ASSERT_NE(p, nullptr);
      QTest::mouseClick(p->BitBtnFermer, Qt::LeftButton);
    });
    e->MenuItemParametrageTVA->trigger();
    // Kept in a local because the window is already closed when AfficherFeuille returns.
    resteOuverte = e->isVisible();
    test::QuandModal([](QWidget* w2) {
      auto* p = qobject_cast<TFormParamComptesHT*>(w2);
      ASSERT_NE(p, nullptr);
      TKELTable& t = p->TableCompte();
      ASSERT_FALSE(t.IsEmpty());
      t.First();
      t.Edit();
      t.FieldByName("TVA_CODE").SetAsString("TN");
      t.Post();
      QTest::mouseClick(p->BitBtnFermer, Qt::LeftButton);
    });
    // No button of the errors window is clicked after this, so mrRetry can only come from the
    // change posted in the settings.
    e->MenuItemParametrageTVA->trigger();
  });
  EXPECT_EQ(f.AfficherFeuille(Erreurs), mrRetry);
  EXPECT_TRUE(resteOuverte);
}

}  // namespace
}  // namespace kel
