// The due-date and quantity windows of a line of the direct generator, and the standard entries' window,
// offscreen on a real dossier (firm "1", dossier "D1"): due dates typed with the keyboard and stored with "+",
// refused while something is left; quantities with their unit price and "+"; a standard entry's formula typed
// in its window, a new entry mask and its code, the reserved code; the windows' pictures.
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "entries/engine/tests/DossierGenerateurTest.h"
#include "entries/windows/qt/F_EcritureType.h"
#include "entries/windows/qt/F_SaisieEcheance.h"
#include "entries/windows/qt/F_SaisieQuantite.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/ChoixEnreg.h"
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

// "+" stores from whatever control has the focus, a button too.
TEST_F(FenetresLigne, EcheancesStockeesParLePlusDepuisUnBouton) {
  auto g = Ecriture("VT", "C001", 100);
  TFormSaisieEcheance f;
  f.GenererEcriture = g.get();
  QuandFenetre([](QWidget* w) {
    auto* f = qobject_cast<TFormSaisieEcheance*>(w);
    ASSERT_NE(f, nullptr);
    f->MaskEditDate->selectAll();
    QTest::keyClicks(f->MaskEditDate, "15042024");
    QTest::keyClick(f->MaskEditDate, Qt::Key_Return);
    QTest::keyClick(f->EditMonnaie, Qt::Key_Return);
    ASSERT_EQ(f->Reste(), Currency());
    ASSERT_TRUE(f->BitBtnValider->isEnabled());
    f->BitBtnSupprLgn->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(f->BitBtnSupprLgn));
    QTest::keyClick(f->BitBtnSupprLgn, Qt::Key_Plus);
  });
  EXPECT_EQ(f.ShowModal(), mrOk);
  ASSERT_TRUE(g->LLignes(0).ListeEcheances);
  ASSERT_EQ(g->LLignes(0).ListeEcheances->GetCount(), 1);
  EXPECT_EQ(g->LLignes(0).ListeEcheances->LEcheances(0).ECH_DATE, EncodeDate(2024, 4, 15));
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
    // Left with a mode that is none: "R" again, the focus kept on the mode.
    f->EditListeRegl->setText("Z");
    f->MaskEditDate->setFocus();
    for (int i = 0; i < 50 && QApplication::focusWidget() != f->EditListeRegl; ++i) QTest::qWait(10);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(f->EditListeRegl));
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

// Tab goes from each quantity to its own unit, then to the next quantity.
TEST_F(FenetresLigne, QuantitesOrdreDeTabulation) {
  Sql("INSERT INTO UNITE (UN_CODE, UN_LIB, UN_DEC, UN_MINQTE, UN_MAXQTE, UN_MINPRIXUNI, UN_MAXPRIXUNI) VALUES "
      "(\"KG\", \"Kilo\", 0, 1, 100, 1, 20)");
  auto g = Ecriture("HA", "607000", 100);
  TFormSaisieQuantite f;
  f.GenererEcriture = g.get();
  f.CompteEnCours = "607000";
  QuandFenetre([](QWidget* w) {
    auto* f = qobject_cast<TFormSaisieQuantite*>(w);
    ASSERT_NE(f, nullptr);
    f->EditMonnaieQte->setFocus();
    f->EditMonnaieQte->selectAll();
    QTest::keyClicks(f->EditMonnaieQte, "10");
    QTest::keyClick(f->EditMonnaieQte, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(f->EditListeUn));
    QTest::keyClicks(f->EditListeUn, "KG");
    QTest::keyClick(f->EditListeUn, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(f->EditMonnaieQte2));
    QTest::keyClick(f->EditMonnaieQte2, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(f->EditListeUn2));
    QTest::keyClick(f->BitBtnValider, Qt::Key_Plus);
  });
  EXPECT_EQ(f.ShowModal(), mrOk);
  EXPECT_EQ(g->LLignes(0).UN_CODE, "KG");
}

// The calculator of a quantity: an expression typed with a point ("3*2.5", the point typed as the comma) and Enter
// give the quantity 7,5; one that cannot be computed is said and the window stays; an empty one gives 0.
TEST_F(FenetresLigne, CalculatriceDesQuantites) {
  auto g = Ecriture("HA", "607000", 100);
  TFormSaisieQuantite f;
  f.GenererEcriture = g.get();
  f.CompteEnCours = "607000";
  QuandFenetre([this](QWidget* w) {
    auto* f = qobject_cast<TFormSaisieQuantite*>(w);
    ASSERT_NE(f, nullptr);
    f->EditMonnaieQte->setFocus();
    QTest::keyClick(f->EditMonnaieQte, Qt::Key_F12);
    ASSERT_TRUE(f->EditCalculatrice->isVisible());
    QTest::keyClicks(f->EditCalculatrice, "3*2.5");
    QTest::keyClick(f->EditCalculatrice, Qt::Key_Return);
    EXPECT_EQ(f->EditMonnaieQte->Montant(), Currency::DepuisDouble(7.5));
    QTest::keyClick(f->EditMonnaieQte, Qt::Key_F12);
    QTest::keyClicks(f->EditCalculatrice, "3*(");
    QTest::keyClick(f->EditCalculatrice, Qt::Key_Return);
    EXPECT_FALSE(Reponses->Messages.empty());
    EXPECT_TRUE(f->isVisible());
    f->EditMonnaieQte->setFocus();
    QTest::keyClick(f->EditMonnaieQte, Qt::Key_F12);
    ASSERT_TRUE(f->EditCalculatrice->isVisible());
    QTest::keyClick(f->EditCalculatrice, Qt::Key_Return);
    EXPECT_EQ(f->EditMonnaieQte->Montant(), Currency());
    f->done(mrCancel);
  });
  EXPECT_EQ(f.ShowModal(), mrCancel);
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
    // The direction shown by its word.
    EXPECT_EQ(f->GrilleLignes->Modele()->index(0, 2).data().toString().toStdString(), "Débit");
    f->GrilleLignes->setFocus();
    f->GrilleLignes->setCurrentIndex(f->GrilleLignes->Modele()->index(0, 3));
    // A character on the amount opens the formula window with it at the end.
    test::QuandModal([](QWidget* d) {
      auto* formule = qobject_cast<TFormEcritureTypeSaisieFormule*>(d);
      ASSERT_NE(formule, nullptr);
      EXPECT_EQ(formule->MemoFormule->toPlainText().toStdString(), "100*");
      EXPECT_NE(formule->LabelAide->toolTip().toStdString().find("F[707...]"), std::string::npos);
      QTest::keyClicks(formule->MemoFormule, QString::fromUtf8(" N°1 + F[707...] / 1.5"));
      // Enter is a line of the formula; "&OK" takes it.
      QTest::keyClick(formule->MemoFormule, Qt::Key_Return);
      EXPECT_TRUE(formule->isVisible());
      QTest::mouseClick(formule->BitBtnOK, Qt::LeftButton);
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

// The standard entries' account chooser at dossier level: the chart and the two pseudo-accounts, from a key typed on
// an empty account, a double click, the cell's "..." button or Enter on a filled one ("Compte non trouvé." first for
// an account out of the chart); the window's Tab and Shift+Tab moves.
TEST_F(FenetresLigne, CompteDesLignesParLeChoixEtTabulations) {
  Sql("INSERT INTO ECRITURE_TYPE (ET_CODE, ET_LIB, ET_MASQUE_SAISIE) VALUES (\"SAL\", \"Salaires\", FALSE)");
  Sql("INSERT INTO LIGNE_TYPE (ET_CODE, LT_ORDRE, LT_LIB, LT_CPT, LT_COL, LT_MONTANT) VALUES "
      "(\"SAL\", 0, \"Brut\", \"641\", \"D\", \"100\")");
  // The chooser answered on Compte, the codes it offered noted.
  std::vector<std::string> offerts;
  const auto choisir = [&offerts](const char* Compte) {
    test::QuandModal([&offerts, Compte](QWidget* w) {
      auto* c = qobject_cast<TFormChoixEnreg*>(w);
      ASSERT_NE(c, nullptr) << w->metaObject()->className();
      TMemTable& t = *c->DataSetGrille();
      offerts.clear();
      for (t.First(); !t.Eof(); t.Next()) offerts.push_back(t.FieldByName("TMP_CPT").AsString());
      ASSERT_TRUE(t.Locate("TMP_CPT", {Variant(std::string(Compte))}, 0));
      QTest::mouseClick(c->BitBtnOK, Qt::LeftButton);
    });
  };
  TFormEcritureType f;
  f.SetNivParam(TNiveauParametrage::tnpDossier);
  QuandFenetre([&](QWidget* w) {
    auto& f = *qobject_cast<TFormEcritureType*>(w);
    TDBGrid& g = *f.GrilleLignes;
    const auto cellule = [&g](int Ligne, int Colonne) { return g.visualRect(g.Modele()->index(Ligne, Colonne)).center(); };
    choisir("?");
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, cellule(0, 0));
    EXPECT_EQ(Reponses->Messages.back(), "Compte non trouvé.");
    std::sort(offerts.begin(), offerts.end());
    EXPECT_EQ(offerts, (std::vector<std::string>{"445660", "512000", "607000", "706000", "?", "C001", "CPT_TVA", "F001"}));
    EXPECT_EQ(f.TableLigneType().FieldByName("LT_CPT").AsString(), "?");
    EXPECT_EQ(g.currentIndex().column(), 1);
    // The account cell's "..." button opens the same chooser.
    choisir("512000");
    const QRect compte = g.visualRect(g.Modele()->index(0, 0));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(compte.right() - 4, compte.center().y()));
    EXPECT_EQ(f.TableLigneType().FieldByName("LT_CPT").AsString(), "512000");
    // Tab on the last line's amount goes to "&Chercher...".
    g.setFocus();
    g.setCurrentIndex(g.Modele()->index(0, 3));
    QTest::keyClick(&g, Qt::Key_Tab);
    EXPECT_EQ(f.focusWidget(), f.BitBtnChercher);
    // A new line: a key on its empty account opens the chooser.
    QTest::mouseClick(f.BitBtnAjouterLigne, Qt::LeftButton);
    ASSERT_EQ(g.currentIndex().column(), 0);
    choisir("CPT_TVA");
    QTest::keyClicks(&g, "C");
    EXPECT_EQ(f.TableLigneType().FieldByName("LT_CPT").AsString(), "CPT_TVA");
    // Enter on it opens the chooser on it.
    g.setCurrentIndex(g.Modele()->index(1, 0));
    choisir("607000");
    QTest::keyClick(&g, Qt::Key_Return);
    EXPECT_EQ(f.TableLigneType().FieldByName("LT_CPT").AsString(), "607000");
    // Shift+Tab on an account: the line above's amount and its formula; on the first line, the label.
    g.setCurrentIndex(g.Modele()->index(1, 0));
    bool formule = false;
    test::QuandModal([&formule](QWidget* d) {
      formule = qobject_cast<TFormEcritureTypeSaisieFormule*>(d) != nullptr;
      static_cast<QDialog*>(d)->done(mrCancel);
    });
    QTest::keyClick(&g, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(formule);
    EXPECT_EQ(g.currentIndex().row(), 0);
    EXPECT_EQ(g.currentIndex().column(), 3);
    g.setFocus();
    g.setCurrentIndex(g.Modele()->index(0, 0));
    QTest::keyClick(&g, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f.focusWidget(), f.DBEditLibelle);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.ShowModal();
  EXPECT_EQ(Lignes("SELECT LT_ORDRE, LT_CPT FROM LIGNE_TYPE WHERE ET_CODE = \"SAL\" ORDER BY LT_ORDRE"),
            (std::vector<std::string>{"0|512000", "1|607000"}));
}

// A line given a label but no account, then "A&jouter ligne": that line goes, the one added stays.
TEST_F(FenetresLigne, LigneSansCompteRetireeAvantLaLigneAjoutee) {
  Sql("INSERT INTO ECRITURE_TYPE (ET_CODE, ET_LIB, ET_MASQUE_SAISIE) VALUES (\"SAL\", \"Salaires\", FALSE)");
  Sql("INSERT INTO LIGNE_TYPE (ET_CODE, LT_ORDRE, LT_LIB, LT_CPT, LT_COL, LT_MONTANT) VALUES "
      "(\"SAL\", 0, \"Brut\", \"641\", \"D\", \"100\")");
  TFormEcritureType f;
  f.SetNivParam(TNiveauParametrage::tnpDossier);
  QuandFenetre([](QWidget* w) {
    auto& f = *qobject_cast<TFormEcritureType*>(w);
    TDBGrid& g = *f.GrilleLignes;
    QTest::mouseClick(f.BitBtnAjouterLigne, Qt::LeftButton);
    g.setCurrentIndex(g.Modele()->index(1, 1));
    g.edit(g.currentIndex());
    ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), "Sans compte");
    QTest::mouseClick(f.BitBtnAjouterLigne, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(f.TableLigneType().State(), dsInsert);
    EXPECT_EQ(g.Modele()->rowCount(), 2);
    f.TableLigneType().FieldByName("LT_CPT").SetAsString("607000");
    f.TableLigneType().FieldByName("LT_LIB").SetAsString("Ajoutée");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.ShowModal();
  EXPECT_EQ(Lignes("SELECT LT_CPT, LT_LIB FROM LIGNE_TYPE WHERE ET_CODE = \"SAL\" ORDER BY LT_ORDRE"),
            (std::vector<std::string>{"641|Brut", "607000|Ajoutée"}));
}

// A mask's amounts: "." typed as ",", letters dropped in the cell's editor, the amount written as a number once the
// column is left; the mask's accounts only, without the pseudo-accounts.
TEST_F(FenetresLigne, MontantsDUnMasqueTapesEtRecrits) {
  TFormEcritureType f;
  f.SetNivParam(TNiveauParametrage::tnpDossier);
  std::vector<std::string> offerts;
  QuandFenetre([&](QWidget* w) {
    auto& f = *qobject_cast<TFormEcritureType*>(w);
    TDBGrid& g = *f.GrilleLignes;
    QTest::keyClicks(f.DBEditLibelle, "Achats");
    const auto ligne = [&](const char* Montant) {
      QTest::mouseClick(f.BitBtnAjouterLigne, Qt::LeftButton);
      test::QuandModal([&offerts](QWidget* d) {
        auto* c = qobject_cast<TFormChoixEnreg*>(d);
        ASSERT_NE(c, nullptr);
        TMemTable& t = *c->DataSetGrille();
        offerts.clear();
        for (t.First(); !t.Eof(); t.Next()) offerts.push_back(t.FieldByName("TMP_CPT").AsString());
        ASSERT_TRUE(t.Locate("TMP_CPT", {Variant(std::string("607000"))}, 0));
        QTest::mouseClick(c->BitBtnOK, Qt::LeftButton);
      });
      QTest::keyClicks(&g, "6");
      g.setCurrentIndex(g.Modele()->index(g.currentIndex().row(), 2));
      // The first key opens the cell's editor, which takes the others.
      QTest::keyClick(&g, Montant[0]);
      auto* editeur = qobject_cast<QLineEdit*>(f.focusWidget());
      EXPECT_NE(editeur, nullptr);
      if (editeur == nullptr) return std::make_pair(std::string(), std::string());
      QTest::keyClicks(editeur, Montant + 1);
      const std::string tape = editeur->text().toStdString();
      QTest::keyClick(editeur, Qt::Key_Tab);
      return std::make_pair(tape, f.TableLigneType().FieldByName("LT_MONTANT").AsString());
    };
    EXPECT_EQ(ligne("1500.50"), std::make_pair(std::string("1500,50"), std::string("1500,50")));
    EXPECT_EQ(ligne("45O"), std::make_pair(std::string("45"), std::string("45,00")));
    EXPECT_EQ(ligne("12.5"), std::make_pair(std::string("12,5"), std::string("12,50")));
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.AfficherFeuilleMasques();
  EXPECT_EQ(offerts, (std::vector<std::string>{"607000", "706000"}));
  EXPECT_EQ(Lignes("SELECT LT_CPT, LT_MONTANT FROM LIGNE_TYPE ORDER BY LT_ORDRE"),
            (std::vector<std::string>{"607000|1500,50", "607000|45,00", "607000|12,50"}));
}

}  // namespace
}  // namespace kel
