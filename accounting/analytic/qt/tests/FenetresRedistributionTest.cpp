// The redistribution window offscreen on a real dossier (firm "1", dossier "D1"), driven by its widgets: the
// refusals before it shows, the remainder that gates "&Valider", a key spread over what is left and its
// refusal, the recap with its folding header cell, the save through "&Continuer" with its print, and a
// cancelled recap that writes nothing and still closes the window opened from the revision.
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include "accounting/analytic/qt/F_RecapRepartitionAnalytique.h"
#include "accounting/analytic/qt/F_RepartitionAnalytique.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class FenetresRedistribution : public TDossierOuvertTest {
protected:
  FenetresRedistribution() {
    InstallerExecuteurModalQt();
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    Parametre("PAR_NIV_ANA", 1);
    Parametre("PAR_ANA6", true);
    for (const char* s : {"A", "B", "C"})
      Sql(Format("INSERT INTO SECTION_ANA (SEC_N1, SEC_N2, SEC_N3, SEC_LIB) VALUES (\"%s\", \"\", \"\", \"Section\")", s));
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ANA, CPT_COL) VALUES (\"601000\", \"Achats\", \"O\", FALSE)");
    Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (1, \"OD\", 2024, 3, \"E\")");
    Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_PIECE, LE_LIB, LE_DEB_ORG, "
        "LE_CRE_ORG, LE_DEB_PIV, LE_CRE_PIV, LE_TAUX) VALUES (1, 1, 1, \"601000\", 3, \"F7\", \"Papier\", 0.05, 0, "
        "0.05, 0, 1)");
    Sql("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_N2, ANA_N3, ANA_DEB_ORG, ANA_CRE_ORG, ANA_DEB_PIV, ANA_CRE_PIV) "
        "VALUES (1, \"A\", \"\", \"\", 0.05, 0, 0.05, 0)");
    Sql("INSERT INTO CLE_REPARTITION (CR_CODE, CR_LIB, CR_AUTO) VALUES (\"MOITIE\", \"Clé\", FALSE)");
    for (const char* s : {"B", "C"})
      Sql(Format("INSERT INTO LIGNE_REPARTITION (CR_CODE, LR_ORDRE, LR_N1, LR_N2, LR_N3, LR_REPARTITION) VALUES "
                 "(\"MOITIE\", %d, \"%s\", \"\", \"\", 50)",
                 s[0] - 'A', s));
  }
  ~FenetresRedistribution() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
  }
  // The window opened from the revision on section A; Action runs while it shows; the modal result.
  int Ouvrir(TFormRepartitionAnalytique& f, std::function<void(TFormRepartitionAnalytique&)> Action) {
    f.Niv1 = "A";
    f.RevAna = true;
    test::QuandModal([Action, &f](QWidget* w) {
      ASSERT_EQ(w, &f);
      Action(f);
      if (f.isVisible()) f.done(mrCancel);
    });
    return f.AfficherFeuille();
  }
  // A percentage validated in the grid's "%" cell.
  static void Pourcentage(TFormRepartitionAnalytique& f, int Ligne, const char* Texte) {
    f.Grille->setCurrentCell(Ligne, 3);
    f.Grille->item(Ligne, 3)->setText(Texte);
  }
  // Runs Action on the first modal window of type F (the wait windows before it pass).
  template <typename F>
  static void QuandFenetre(std::function<void(F&)> Action) { test::QuandModalDe<F>(std::move(Action)); }
  static std::vector<std::string> Lignes(const std::string& Requete) { return LignesRequete(Requete); }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_F(FenetresRedistribution, ResteCleRecapEtEnregistrement) {
  TFormRepartitionAnalytique f;
  const int resultat = Ouvrir(f, [this](TFormRepartitionAnalytique& f) {
    EXPECT_EQ(f.windowTitle(), "Répartition analytique");
    EXPECT_EQ(f.EditNiveaux[0]->text(), "A");
    EXPECT_EQ(f.Groupes[0].Debut->text(), "6");
    EXPECT_FALSE(f.Groupes[0].Debut->isEnabled());
    EXPECT_EQ(f.EditDateDebut->text(), "01/01/2024");
    EXPECT_EQ(f.EditDateFin->text(), "31/12/2025");
    QTest::mouseClick(f.Groupes[0].Coche, Qt::LeftButton);
    EXPECT_TRUE(f.Groupes[0].Debut->isEnabled());
    // Only a "6" opens a charges account.
    f.Groupes[0].Debut->clear();
    QTest::keyClicks(f.Groupes[0].Debut, "7");
    EXPECT_EQ(f.Groupes[0].Debut->text(), "");
    QTest::keyClicks(f.Groupes[0].Debut, "601000");
    EXPECT_EQ(f.Groupes[0].LibelleDebut->text(), "Achats");

    EXPECT_FALSE(f.BitBtnValider->isEnabled());
    f.AjouterSection("B", "", "");
    Pourcentage(f, 0, "60");
    EXPECT_EQ(f.LabelReste->text(), "40,00");
    EXPECT_FALSE(f.BitBtnValider->isEnabled());
    // A key sharing B is refused; one without it is spread over the 40 left.
    f.AppliquerCle("MOITIE");
    EXPECT_EQ(Reponses->Messages.back(),
              "Une ou plusieurs sections utilisées dans la clé de répartition sélectionnée sont déjà renseignées. "
              "Impossible d'utiliser cette clé.");
    EXPECT_EQ(f.Grille->rowCount(), 1);
    Pourcentage(f, 0, "50");
    f.Grille->setCurrentCell(0, 0);
    f.SupprimerLigne();
    f.AppliquerCle("MOITIE");
    ASSERT_EQ(f.Grille->rowCount(), 2);
    EXPECT_EQ(f.Grille->item(1, 3)->text(), "50,00");
    EXPECT_TRUE(f.BitBtnValider->isEnabled());
    EXPECT_FALSE(f.BitBtnAjoutSection->isEnabled());
    // The recap: the current section green, two yellow columns headed by their sections; the top-left cell
    // folds then unfolds the account.
    QuandFenetre<TFormRecapRepartitionAnalytique>([](TFormRecapRepartitionAnalytique& r) {
      QTreeWidget& g = *r.Grille;
      ASSERT_EQ(g.columnCount(), 9);
      EXPECT_EQ(g.headerItem()->text(6), "A\n\n");
      EXPECT_EQ(g.headerItem()->text(7), "B\n\n");
      ASSERT_EQ(g.topLevelItemCount(), 1);
      QTreeWidgetItem* compte = g.topLevelItem(0);
      EXPECT_EQ(compte->text(0), "601000 - Achats");
      ASSERT_EQ(compte->childCount(), 1);
      QTreeWidgetItem* l = compte->child(0);
      EXPECT_EQ(l->text(1) + " " + l->text(2) + " " + l->text(6) + " " + l->text(7) + " " + l->text(8),
                "03/03/2024 F7 0,05 0,03 0,03");
      EXPECT_EQ(l->background(6).color(), CouleurQt(CouleurVerte()));
      EXPECT_EQ(l->background(8).color(), CouleurQt(CouleurJaune()));
      const QPoint coin(g.header()->sectionViewportPosition(0) + 5, g.header()->height() / 2);
      QTest::mouseClick(g.header()->viewport(), Qt::LeftButton, {}, coin);
      EXPECT_FALSE(compte->isExpanded());
      EXPECT_EQ(g.headerItem()->text(0), "+");
      EXPECT_EQ(compte->background(0).color(), g.palette().color(QPalette::Button));
      QTest::mouseClick(g.header()->viewport(), Qt::LeftButton, {}, coin);
      EXPECT_TRUE(compte->isExpanded());
      EXPECT_EQ(compte->background(0).color(), QColor(Qt::white));
      QTest::mouseClick(r.BitBtnContinuer, Qt::LeftButton);
    });
    QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  });
  EXPECT_EQ(resultat, mrOk);
  EXPECT_EQ(Lignes("SELECT ANA_N1, ANA_DEB_PIV FROM ANALYTIQUE ORDER BY ANA_N1"),
            (std::vector<std::string>{"#RAR|-0,01", "B|0,03", "C|0,03"}));
  // The print previewed after the save.
  const std::string pdf = Chemin("redistribution.pdf");
  ExporterQuickRepPDF(f.Edition().Rapport(), pdf);
  const std::string texte = test::PagesMotsPDF(pdf).at(0);
  EXPECT_NE(texte.find("03/03/2024 F7 Papier 0,05 0,00\nA 0,05\nB 0,03\nC 0,03\n#RAR -0,01"), std::string::npos)
      << texte;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w != &f) w->close();
}

TEST_F(FenetresRedistribution, RecapAnnuleEtRefus) {
  TFormRepartitionAnalytique f;
  // Nothing in the period: the message, the window stays open.
  EXPECT_EQ(Ouvrir(f,
                   [this](TFormRepartitionAnalytique& f) {
                     QTest::mouseClick(f.Groupes[1].Coche, Qt::LeftButton);
                     f.AjouterSection("B", "", "");
                     Pourcentage(f, 0, "100");
                     QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
                     EXPECT_EQ(Reponses->Messages.back(), "Aucune ligne d'écriture ne correspond aux critères choisis !");
                     EXPECT_TRUE(f.isVisible());
                   }),
            mrCancel);
  // The recap cancelled: nothing written, the window closes with OK for the revision.
  EXPECT_EQ(Ouvrir(f,
                   [](TFormRepartitionAnalytique& f) {
                     EXPECT_EQ(f.Grille->rowCount(), 0);
                     QTest::mouseClick(f.Groupes[0].Coche, Qt::LeftButton);
                     f.AjouterSection("B", "", "");
                     Pourcentage(f, 0, "100");
                     QuandFenetre<TFormRecapRepartitionAnalytique>([](TFormRecapRepartitionAnalytique& r) {
                       QTest::mouseClick(r.BitBtnAnnuler, Qt::LeftButton);
                     });
                     QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
                   }),
            mrOk);
  EXPECT_EQ(Lignes("SELECT ANA_N1, ANA_DEB_PIV FROM ANALYTIQUE"), std::vector<std::string>{"A|0,05"});

  // An origin that is no section is refused.
  Reponses->Messages.clear();
  f.RevAna = false;
  test::QuandModal([&f](QWidget*) {
    f.EditNiveaux[0]->setText("Z");
    QTest::mouseClick(f.Groupes[0].Coche, Qt::LeftButton);
    f.AjouterSection("B", "", "");
    Pourcentage(f, 0, "100");
    QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
    f.done(mrCancel);
  });
  f.AfficherFeuille();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"La section d'origine est incorrecte !"});

  // Without sections, or without analytic accounting, the window does not show.
  Reponses->Messages.clear();
  Sql("DELETE FROM SECTION_ANA");
  EXPECT_EQ(f.AfficherFeuille(), mrCancel);
  Parametre("PAR_NIV_ANA", 0);
  EXPECT_EQ(f.AfficherFeuille(), mrCancel);
  EXPECT_EQ(Reponses->Messages,
            (std::vector<std::string>{"Vous devez définir les sections analytiques pour utiliser cette fonctionnalité.\n"
                                      "Fichier > Paramétrage > Paramétrage de l'analytique > Section...",
                                      "Vous devez activer l'analytique pour utiliser cette fonctionnalité."}));
}

}  // namespace
}  // namespace kel
