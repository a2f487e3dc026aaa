// The due-date and quantity windows of a line of the direct generator, and the standard entries' window,
// offscreen on a real dossier (firm "1", dossier "D1"): due dates typed with the keyboard and stored with "+",
// refused while something is left; quantities with their unit price and "+"; a standard entry's formula typed
// in its window, a new entry mask and its code, the reserved code; the windows' pictures.
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/engine/tests/DossierGenerateurTest.h"
#include "entries/windows/qt/F_EcritureType.h"
#include "entries/windows/qt/F_SaisieEcheance.h"
#include "entries/windows/qt/F_SaisieQuantite.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFormAjoutEnreg.h"
#include "ui/qt/tests/ComparaisonImages.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class FenetresLigne : public TDossierGenerateur {
protected:
  FenetresLigne() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
  }
  ~FenetresLigne() override {
    test::RetirerFenetresQt();
    KELModal::ViderReponses();
  }
  std::unique_ptr<TGenererEcriture> Ecriture(const std::string& Journal, const std::string& Compte, double Debit) {
    auto g = Generateur();
    EXPECT_EQ(g->InitEcriture(2024, 3, 'E', Journal, false, "REF", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
    EXPECT_EQ(Ligne(*g, 15, Compte, Debit, 0), eeOk);
    return g;
  }
  // Runs Action on the window once it shows; the window must be gone once Action ends.
  // Runs Action on the modal window of class T as soon as it is the one shown.
  template <class T, class F>
  static void QuandFenetreDe(F Action) {
    test::QuandModalDe<T>([Action](T& w) {
      if (!w.isActiveWindow()) {
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
      }
      Action(w);
    });
  }
  template <class F>
  static void QuandFenetre(F Action) {
    test::QuandModal([Action](QWidget* w) {
      // Focus moves and their exits happen only in the active window (a loaded machine activates it late); an
      // activation asked of a window already active would come later and take it from the next dialog.
      if (!w->isActiveWindow()) {
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
      }
      Action(w);
      if (w->isVisible()) {
        ADD_FAILURE() << "fenêtre restée ouverte";
        static_cast<QDialog*>(w)->done(mrCancel);
      }
    });
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_F(FenetresLigne, EcheancesSaisiesAuClavierJusquAuPlus) {
  auto g = Ecriture("VT", "C001", 100);
  TFormSaisieEcheance f;
  f.GenererEcriture = g.get();
  f.NumLgn = 0;
  QuandFenetre([this](QWidget* w) {
    auto* f = qobject_cast<TFormSaisieEcheance*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle().toStdString(), "Saisie des échéances");
    EXPECT_EQ(f->MaskEditDate->text().toStdString(), "15/03/2024");
    EXPECT_EQ(f->EditMonnaie->Montant(), Euros(100));
    EXPECT_EQ(f->StringGridEcheance->columnCount(), 5);
    EXPECT_FALSE(f->EditListeRegl->isVisible());
    // 15/04 for 60, then 01/04 for the 40 proposed: the schedule is kept in date order.
    f->MaskEditDate->selectAll();
    QTest::keyClicks(f->MaskEditDate, "15042024");
    QTest::keyClick(f->MaskEditDate, Qt::Key_Return);
    f->EditMonnaie->selectAll();
    QTest::keyClicks(f->EditMonnaie, "60");
    QTest::keyClick(f->EditMonnaie, Qt::Key_Return);
    EXPECT_EQ(f->Reste(), Euros(40));
    EXPECT_EQ(f->EditMonnaie->Montant(), Euros(40));
    EXPECT_FALSE(f->BitBtnValider->isEnabled());
    QTest::keyClick(f->EditMonnaie, Qt::Key_Plus);
    EXPECT_EQ(Reponses->Messages.back(), "Le reste doit être égal à zéro pour valider l'échéancier !");
    EXPECT_TRUE(f->isVisible());
    f->MaskEditDate->setFocus();
    QTest::keyClicks(f->MaskEditDate, "01042024");
    QTest::keyClick(f->MaskEditDate, Qt::Key_Return);
    QTest::keyClick(f->EditMonnaie, Qt::Key_Return);
    ASSERT_EQ(f->StringGridEcheance->rowCount(), 2);
    EXPECT_EQ(f->StringGridEcheance->item(0, 0)->text().toStdString(), "01/04/2024");
    EXPECT_EQ(f->StaticTextReste->text().toStdString(), "0,00");
    test::FixerApparence(*f);
    EXPECT_TRUE(test::ConformeALaReference(*f, "FormSaisieEcheance"));
    QTest::keyClick(f->MaskEditDate, Qt::Key_Plus);
  });
  EXPECT_EQ(f.ShowModal(), mrOk);
  const TLigneEcriture l = g->LLignes(0);
  ASSERT_TRUE(l.ListeEcheances);
  ASSERT_EQ(l.ListeEcheances->GetCount(), 2);
  EXPECT_EQ(l.ListeEcheances->LEcheances(0).ECH_DATE, EncodeDate(2024, 4, 1));
  EXPECT_EQ(l.ListeEcheances->LEcheances(0).ECH_MONTANT, Euros(40));
  EXPECT_EQ(l.ListeEcheances->LEcheances(1).ECH_MONTANT, Euros(60));
  EXPECT_FALSE(f.AfficherReglement);
}

TEST_F(FenetresLigne, EcheanceAvantLaDateDEcritureEtFermeture) {
  auto g = Ecriture("VT", "C001", 100);
  TFormSaisieEcheance f;
  f.GenererEcriture = g.get();
  f.AfficherReglement = true;
  QuandFenetre([this](QWidget* w) {
    auto* f = qobject_cast<TFormSaisieEcheance*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->StringGridEcheance->columnCount(), 6);
    f->MaskEditDate->selectAll();
    QTest::keyClicks(f->MaskEditDate, "01032024");
    QTest::keyClick(f->MaskEditDate, Qt::Key_Return);
    QTest::keyClick(f->EditMonnaie, Qt::Key_Return);
    f->EditListeRegl->setText("Z");
    QTest::keyClick(f->EditListeRegl, Qt::Key_Return);
    EXPECT_EQ(Reponses->Messages.back(), "Mode de réglement incorrect !");
    EXPECT_EQ(f->EditListeRegl->text().toStdString(), "R");
    f->EditListeRegl->setText("C");
    QTest::keyClick(f->EditListeRegl, Qt::Key_Return);
    EXPECT_EQ(f->Reste(), Currency());
    // The error list asks to go on: refused, the window stays.
    test::QuandModal([](QWidget* e) { static_cast<QDialog*>(e)->done(mrCancel); });
    QTest::mouseClick(f->BitBtnValider, Qt::LeftButton);
    QTRY_VERIFY(QApplication::activeModalWidget() == f);
    EXPECT_TRUE(f->isVisible());
    test::QuandModal([](QWidget* e) { static_cast<QDialog*>(e)->done(mrOk); });
    QTest::mouseClick(f->BitBtnValider, Qt::LeftButton);
    QTRY_VERIFY(!f->isVisible());
  });
  EXPECT_EQ(f.ShowModal(), mrOk);
  EXPECT_EQ(g->LLignes(0).ListeEcheances->LEcheances(0).ECH_REGL, 'C');
}

TEST_F(FenetresLigne, QuantitesEtPrixUnitaireJusquAuPlus) {
  Sql("INSERT INTO UNITE (UN_CODE, UN_LIB, UN_DEC, UN_MINQTE, UN_MAXQTE, UN_MINPRIXUNI, UN_MAXPRIXUNI) VALUES "
      "(\"KG\", \"Kilo\", 0, 1, 100, 1, 20)");
  auto g = Ecriture("HA", "607000", 100);
  TFormSaisieQuantite f;
  f.GenererEcriture = g.get();
  f.CompteEnCours = "607000";
  QuandFenetre([this](QWidget* w) {
    auto* f = qobject_cast<TFormSaisieQuantite*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle().toStdString(), "Saisie des quantités (compte n°607000)");
    f->EditMonnaieQte->setFocus();
    f->EditMonnaieQte->selectAll();
    QTest::keyClicks(f->EditMonnaieQte, "4");
    f->EditListeUn->setFocus();
    QTest::keyClicks(f->EditListeUn, "KG");
    f->BitBtnValider->setFocus();
    // Left, the unit without decimals shows its quantity whole; 100 for 4 is 25 each, above the unit's 20.
    EXPECT_EQ(f->EditMonnaieQte->text().toStdString(), "4");
    EXPECT_EQ(f->LabelMonnaieMtUnitaire->Montant(), Euros(25));
    EXPECT_EQ(f->LabelMonnaieMtUnitaire->palette().color(QPalette::WindowText), QColor(Qt::red));
    QTest::keyClick(f->BitBtnValider, Qt::Key_Plus);
    EXPECT_EQ(Reponses->Messages.back(), "Le prix unitaire pour cette unité doit être compris entre 1 et 20 !");
    EXPECT_TRUE(f->isVisible());
    f->EditMonnaieQte->setFocus();
    f->EditMonnaieQte->selectAll();
    QTest::keyClicks(f->EditMonnaieQte, "10");
    f->EditMonnaieQte2->setFocus();
    QTest::keyClicks(f->EditMonnaieQte2, "10");
    f->EditListeUn2->setFocus();
    QTest::keyClicks(f->EditListeUn2, "KG");
    f->BitBtnValider->setFocus();
    test::FixerApparence(*f);
    EXPECT_TRUE(test::ConformeALaReference(*f, "FormSaisieQuantite"));
    QTest::keyClick(f->BitBtnValider, Qt::Key_Plus);
    EXPECT_EQ(Reponses->Messages.back(), "Vous ne pouvez pas saisir la même unité pour les deux quantités !");
    f->EditMonnaieQte2->setFocus();
    f->EditMonnaieQte2->selectAll();
    QTest::keyClicks(f->EditMonnaieQte2, "0");
    QTest::keyClick(f->BitBtnValider, Qt::Key_Plus);
  });
  EXPECT_EQ(f.ShowModal(), mrOk);
  const TLigneEcriture l = g->LLignes(0);
  EXPECT_EQ(l.LE_QTE, Euros(10));
  EXPECT_EQ(l.UN_CODE, "KG");
  EXPECT_EQ(l.UN_CODE2, "");
}

TEST_F(FenetresLigne, FormuleDUneEcritureType) {
  Sql("INSERT INTO ECRITURE_TYPE (ET_CODE, ET_LIB, ET_MASQUE_SAISIE) VALUES (\"SAL\", \"Salaires\", FALSE)");
  Sql("INSERT INTO LIGNE_TYPE (ET_CODE, LT_ORDRE, LT_LIB, LT_CPT, LT_COL, LT_MONTANT) VALUES "
      "(\"SAL\", 0, \"Brut\", \"641\", \"D\", \"100\")");
  TFormEcritureType f;
  f.SetNivParam(TNiveauParametrage::tnpDossier);
  QuandFenetre([](QWidget* w) {
    auto* f = qobject_cast<TFormEcritureType*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle().toStdString(), "Ecritures types niveau dossier");
    EXPECT_EQ(f->BitBtnTransfert->text().toStdString(), "Trf vers cabinet");
    ASSERT_FALSE(f->TableLigneType().IsEmpty());
    f->GrilleLignes->setFocus();
    f->GrilleLignes->setCurrentIndex(f->GrilleLignes->Modele()->index(0, 3));
    // A character on the amount opens the formula window with it at the end.
    test::QuandModal([](QWidget* d) {
      auto* formule = qobject_cast<TFormEcritureTypeSaisieFormule*>(d);
      ASSERT_NE(formule, nullptr);
      EXPECT_EQ(formule->MemoFormule->toPlainText().toStdString(), "100*");
      EXPECT_NE(formule->LabelAide->toolTip().toStdString().find("F[707...]"), std::string::npos);
      QTest::keyClicks(formule->MemoFormule, QString::fromUtf8(" N°1 + F[707...] / 1.5"));
      QTest::keyClick(formule->MemoFormule, Qt::Key_Return);
    });
    QTest::keyClicks(f->GrilleLignes, "*");
    QTest::mouseClick(f->BitBtnFermer, Qt::LeftButton);
  });
  f.ShowModal();
  EXPECT_EQ(Lignes("SELECT LT_MONTANT FROM LIGNE_TYPE WHERE ET_CODE = \"SAL\""),
            std::vector<std::string>{"100* N°1 + F[707...] / 1,5"});
}

TEST_F(FenetresLigne, MasqueDeSaisieNeufEtCodeReserve) {
  TFormEcritureType f;
  f.SetNivParam(TNiveauParametrage::tnpDossier);
  QuandFenetre([](QWidget* w) {
    auto* f = qobject_cast<TFormEcritureType*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle().toStdString(), "Masque de saisie");
    EXPECT_EQ(f->CodeMasque, "#00000");
    EXPECT_FALSE(f->DBEditCode->isVisible());
    QTest::mouseClick(f->BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuilleMasques();
  // A new mask left without lines leaves no row.
  EXPECT_TRUE(Lignes("SELECT ET_CODE FROM ECRITURE_TYPE").empty());

  // At dossier level the code "TVA" is refused and the window, left without standard entry, closes.
  TFormEcritureType g;
  g.SetNivParam(TNiveauParametrage::tnpDossier);
  QuandFenetreDe<TFormAjoutEnreg>([](TFormAjoutEnreg& d) {
    d.MaskEditClePrimaire->setText("tva");
    QTest::mouseClick(d.BitBtnOK, Qt::LeftButton);
  });
  g.ShowModal();
  EXPECT_EQ(Reponses->Messages.back(), "Impossible d'utiliser le code \"TVA\", mot réservé !");
  EXPECT_TRUE(Lignes("SELECT ET_CODE FROM ECRITURE_TYPE").empty());
}

}  // namespace
}  // namespace kel
