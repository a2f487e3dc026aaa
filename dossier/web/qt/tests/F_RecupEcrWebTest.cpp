// The web work recovery window offscreen over a dossier (Jet files) and its web copy on the test run's
// MariaDB server: what it shows, selection by Space, double click and the journal buttons, moving entry by
// entry, the journal tabs, the deletion grid's keys, and "&Intégrer" through the modal runner.
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "accounting/qt/EditCompte.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/web/IntegrationWebFenetres.h"
#include "dossier/web/tests/RecupEcrWebTestOutils.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsQt.h"
#include "dossier/web/qt/F_RecupEcrWeb.h"

namespace kel {

// The review window the integration reaches (the fixture below takes the function's name).
static IFenetreRecupEcrWeb* RevueInstallee() { return FenetreRecupEcrWeb(); }

namespace {

class FenetreRecupEcrWeb : public TRecupEcrWebTest {
 protected:
  FenetreRecupEcrWeb() {
    if (!Brute) return;
    // WA in display order: 2 (unbalanced), 1, 7 (an account of wrong length); WP: 5 with a basket document.
    Ecriture(2, "WA", 2, 5, {{"60100000", 9.99, 0}, {"40100000", 0, 10}});
    Ecriture(1, "WA", 3, 5, {{"60100000", 10, 0}, {"40100000", 0, 10}});
    Ecriture(7, "WA", 4, 5, {{"6011", 10, 0}, {"40100000", 0, 10}});
    Ecriture(5, "WP", 3, 5, {{"60100000", 10, 0}, {"40100000", 0, 10}}, 0, "PANIERE;77");
    // Two deletions asked on the web: one allowed, one on an entry blocked by a collaborator.
    for (int code : {801, 802}) {
      Sql(Format(
          "INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_COL_BLOQUE) VALUES (%d, 'WA', 2024, "
          "6, '%s')",
          code, code == 802 ? "ADMIN" : ""));
      Sql(
          Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_PIV) VALUES (%d, 1, "
                 "'60100000', 3, 1)",
                 code));
      Operation("CCOR", "", std::to_string(code));
    }
    Operation("CPLC", "", "C§60100000");
  }
  ~FenetreRecupEcrWeb() override {
    KELModal::DefinirExecuteur(nullptr);
    DefinirFenetreRevueRecupEcrWeb(nullptr);
  }
  static void DoubleClic(QTableWidget* Grille, int Ligne) {
    const QRect r = Grille->visualRect(Grille->model()->index(Ligne, 2));
    QTest::mouseClick(Grille->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(Grille->viewport(), Qt::LeftButton, {}, r.center());
  }
};

TEST_F(FenetreRecupEcrWeb, SelectionAuClavierEtALaSouris) {
  // A bank statement sent back for recovery: one plain line, one split line.
  Operation("CIRB", "31", "Relevé de mars");
  Web("INSERT INTO KEL_BANQUE_INFO (KEL_CODE, KEL_LI_CODE, KEL_LIB, KEL_DEB, KEL_DATE) VALUES (31, 1, 'Loyer', 500, "
      "'2024-03-02'), (31, 2, 'Virement', 0, '2024-03-03')");
  Web("INSERT INTO KEL_BANQUE_VENTILE (KEL_CODE, KEL_LI_CODE, KEL_LIB, KEL_CPT, KEL_CRE) VALUES (31, 2, 'part', "
      "'41100000', 10)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('61300000', 'Loyers')");
  TRecupEcrWeb logique;
  logique.PreparerChargement();
  logique.Charger();
  TFormRecupEcrWeb f(logique);
  f.FormShow();
  f.show();
  QApplication::processEvents();
  EXPECT_EQ(f.windowTitle().toStdString(), "Intégration des données i-Praxova");
  EXPECT_EQ(f.PanelHaut->height(), 60);
  EXPECT_FALSE(f.LabelDesequilibre->isHidden());
  ASSERT_EQ(f.TabControlJNL->count(), 2);
  EXPECT_EQ(f.TabControlJNL->tabText(1).toStdString(), "WP");
  EXPECT_EQ(f.PageControl->currentWidget(), f.TabJournaux);
  EXPECT_TRUE(f.PageControl->isTabVisible(f.PageControl->indexOf(f.TabComptes)));
  EXPECT_TRUE(f.PageControl->isTabVisible(f.PageControl->indexOf(f.TabBanque)));
  EXPECT_EQ(f.EcrituresAffichees(), (std::vector<int32_t>{2, 2, 1, 1, 7, 7}));
  EXPECT_EQ(logique.ListeEcr, (std::set<int32_t>{1, 5}));
  // The unbalanced entry in red, the selected one ticked.
  EXPECT_EQ(f.DBGridLIGNE_ECRITURE->item(0, 1)->background().color(), CouleurQt(CouleurRouge()));
  EXPECT_EQ(f.DBGridLIGNE_ECRITURE->item(2, 0)->text().toStdString(), "✓");
  EXPECT_FALSE(f.XPBitBtnTacheClient->isVisible());  // the unbalanced entry under the cursor
  test::SauverImage(f, "FormRecupEcrWeb");

  // Space on the unbalanced entry: refused, then the cursor goes to the next entry.
  f.DBGridLIGNE_ECRITURE->setFocus();
  QTest::keyClick(f.DBGridLIGNE_ECRITURE, Qt::Key_Space);
  EXPECT_EQ(Dialogue->Messages,
            std::vector<std::string>{"Cette écriture est déséquilibrée, elle n'est pas intégrable."});
  EXPECT_EQ(f.DBGridLIGNE_ECRITURE->currentRow(), 2);
  QTest::keyClick(f.DBGridLIGNE_ECRITURE, Qt::Key_Space);
  EXPECT_FALSE(logique.ListeEcr.count(1));
  EXPECT_EQ(f.DBGridLIGNE_ECRITURE->currentRow(), 4);
  EXPECT_EQ(f.DBGridLIGNE_ECRITURE->item(2, 0)->text().toStdString(), "");
  // Up and Down move entry by entry (the dossier keeps no analytic accounting).
  QTest::keyClick(f.DBGridLIGNE_ECRITURE, Qt::Key_Up);
  EXPECT_EQ(f.DBGridLIGNE_ECRITURE->currentRow(), 3);
  EXPECT_TRUE(f.XPBitBtnTacheClient->isVisible());
  QTest::keyClick(f.DBGridLIGNE_ECRITURE, Qt::Key_Up);
  EXPECT_EQ(f.DBGridLIGNE_ECRITURE->currentRow(), 1);
  QTest::keyClick(f.DBGridLIGNE_ECRITURE, Qt::Key_Down);
  EXPECT_EQ(f.DBGridLIGNE_ECRITURE->currentRow(), 2);

  // A double click selects entry 1 again; two selected rows of one entry toggle it twice.
  DoubleClic(f.DBGridLIGNE_ECRITURE, 3);
  EXPECT_TRUE(logique.ListeEcr.count(1));
  f.DBGridLIGNE_ECRITURE->setCurrentCell(2, 2);
  f.DBGridLIGNE_ECRITURE->clearSelection();
  f.DBGridLIGNE_ECRITURE->selectRow(2);
  QTest::mouseClick(f.DBGridLIGNE_ECRITURE->viewport(), Qt::LeftButton, Qt::ControlModifier,
                    f.DBGridLIGNE_ECRITURE->visualRect(f.DBGridLIGNE_ECRITURE->model()->index(3, 2)).center());
  ASSERT_EQ(f.DBGridLIGNE_ECRITURE->selectionModel()->selectedRows().size(), 2);
  QTest::keyClick(f.DBGridLIGNE_ECRITURE, Qt::Key_Space);
  EXPECT_TRUE(logique.ListeEcr.count(1));

  // The journal buttons.
  Dialogue->Messages.clear();
  QTest::mouseClick(f.XPBitBtnDeselectJnl, Qt::LeftButton);
  EXPECT_EQ(logique.ListeEcr, std::set<int32_t>{5});
  QTest::mouseClick(f.XPBitBtnSelectJnl, Qt::LeftButton);
  EXPECT_EQ(logique.ListeEcr, (std::set<int32_t>{1, 5}));
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{"Toutes les écritures du journal ne sont pas intégrables. La "
                                                         "longueur du comptes \"6011\" est incorrecte !"});
  QTest::mouseClick(f.XPBitBtnDeselectTout, Qt::LeftButton);
  EXPECT_TRUE(logique.ListeEcr.empty());

  // The second journal's tab: its lines, with the basket document of entry 5.
  QTest::mouseClick(f.TabControlJNL, Qt::LeftButton, {}, f.TabControlJNL->tabRect(1).center());
  EXPECT_EQ(f.EcrituresAffichees(), (std::vector<int32_t>{5, 5}));
  EXPECT_FALSE(f.DBGridLIGNE_ECRITURE->item(0, 10)->text().isEmpty());
  EXPECT_FALSE(f.PanelBoutonsEcritures->isHidden());
  // Its pop-up menu: the document items enabled, the link removed after the question, then offered back.
  const QString lie = f.DBGridLIGNE_ECRITURE->item(0, 10)->text();
  const QPoint cellule = f.DBGridLIGNE_ECRITURE->visualRect(f.DBGridLIGNE_ECRITURE->model()->index(0, 2)).center();
  QTest::mouseClick(f.DBGridLIGNE_ECRITURE->viewport(), Qt::LeftButton, {}, cellule);
  emit f.DBGridLIGNE_ECRITURE->customContextMenuRequested(cellule);
  EXPECT_TRUE(f.MenuItemVisuIVarko->isEnabled());
  EXPECT_TRUE(f.MenuItemSupprimerLienIVarko->isVisible());
  EXPECT_FALSE(f.MenuItemRemettreLienIVarko->isVisible());
  EXPECT_FALSE(f.MenuItemNoteEcr->isEnabled());
  EXPECT_FALSE(f.MenuItemSupprTache->isEnabled());
  f.PopupMenuLigneEcriture->close();
  // Ctrl+S on the focused grid, its menu closed: the link removed after the question; once removed, Ctrl+S
  // asks nothing more.
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.DBGridLIGNE_ECRITURE->setFocus();
  Dialogue->Messages.clear();
  QTest::keyClick(f.DBGridLIGNE_ECRITURE, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{"Supprimer le lien avec le document I-Varko ? L'écriture "
                                                         "sera intégrée sans le lien vers le document."});
  EXPECT_EQ(logique.ListeSupIVarko, std::set<int32_t>{5});
  EXPECT_NE(f.DBGridLIGNE_ECRITURE->item(0, 10)->text(), lie);
  QTest::keyClick(f.DBGridLIGNE_ECRITURE, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(Dialogue->Messages.size(), 1u);
  emit f.DBGridLIGNE_ECRITURE->customContextMenuRequested(cellule);
  EXPECT_FALSE(f.MenuItemSupprimerLienIVarko->isVisible());
  EXPECT_TRUE(f.MenuItemRemettreLienIVarko->isVisible());
  f.PopupMenuLigneEcriture->close();

  // The deletions: Space on the refused one does nothing and shows nothing, a double click shows why.
  f.PageControl->setCurrentWidget(f.TabSuppression);
  EXPECT_TRUE(f.PanelBoutonsEcritures->isHidden());
  ASSERT_EQ(f.DBGridSupEcr->rowCount(), 2);
  EXPECT_EQ(logique.ListeSupEcrCoche, std::set<int32_t>{801});
  f.DBGridSupEcr->setFocus();
  QTest::keyClick(f.DBGridSupEcr, Qt::Key_Space);  // 801 unticked, the cursor on 802
  EXPECT_TRUE(logique.ListeSupEcrCoche.empty());
  EXPECT_EQ(f.DBGridSupEcr->currentRow(), 1);
  EXPECT_EQ(f.DBGridSupEcr->toolTip().toStdString(),
            "Ecriture non supprimable. Ecriture bloquée !\nLa suppression sera annulée dans i-Praxova.");
  Dialogue->Messages.clear();
  QTest::keyClick(f.DBGridSupEcr, Qt::Key_Space);
  EXPECT_TRUE(Dialogue->Messages.empty());
  DoubleClic(f.DBGridSupEcr, 1);
  ASSERT_EQ(Dialogue->Messages.size(), 1u);
  EXPECT_NE(Dialogue->Messages[0].find("Ecriture bloquée !"), std::string::npos);
  QTest::keyClick(f.DBGridSupEcr, Qt::Key_Up);
  EXPECT_EQ(f.DBGridSupEcr->currentRow(), 0);

  // The bank lines: the account typed on a plain line, in the chart's account edit, passes the entry account
  // check (a collective account refused, a short code completed to the dossier's length) and must be in the
  // chart; a split line's account cannot be edited. While the edit has the focus, Enter is not "&Intégrer".
  f.PageControl->setCurrentWidget(f.TabBanque);
  QTableWidget* banque = f.DBAdvGridKelBanqueInfo;
  ASSERT_EQ(banque->rowCount(), 4);
  EXPECT_EQ(banque->item(0, 2)->text().toStdString(), "Relevé de mars");
  EXPECT_FALSE(banque->item(2, TFormRecupEcrWeb::ColonneCompteBanque)->flags() & Qt::ItemIsEditable);
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  banque->setFocus();
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('40100000', 'Fournisseurs', True)");
  std::vector<std::string> refus;
  for (const char* saisie : {"99999999", "40100000", "613"}) {
    Dialogue->Messages.clear();
    banque->setCurrentCell(1, TFormRecupEcrWeb::ColonneCompteBanque);
    QTest::keyClick(banque->viewport(), Qt::Key_F2);
    QLineEdit* editeur = nullptr;
    for (QLineEdit* e : banque->findChildren<QLineEdit*>())
      if (e->isVisible()) editeur = e;
    ASSERT_NE(editeur, nullptr);
    EXPECT_NE(qobject_cast<TEditCompte*>(editeur), nullptr);
    EXPECT_TRUE(editeur->hasFocus());
    EXPECT_FALSE(f.BitBtnOk->isDefault());
    editeur->selectAll();
    QTest::keyClicks(editeur, saisie);
    QTest::keyClick(editeur, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(f.BitBtnOk->isDefault());
    const std::string message = Dialogue->Messages.empty() ? "" : Dialogue->Messages[0];
    refus.push_back(logique.LignesBanque()[1].KEL_CPT + "|" + message);
  }
  EXPECT_EQ(refus, (std::vector<std::string>{"|Compte \"99999999\" non trouvé !",
                                             "|Impossible de saisir un collectif !", "61300000|"}));
  EXPECT_EQ(logique.LignesBanque()[1].KEL_CPT, "61300000");
  EXPECT_EQ(banque->item(1, TFormRecupEcrWeb::ColonneCompteBanque)->text().toStdString(), "61300000");

  // The account page: the web account shown beside the local one.
  f.PageControl->setCurrentWidget(f.TabComptes);
  EXPECT_FALSE(f.PanelBoutonsOperations->isHidden());
  ASSERT_EQ(f.TreeViewSynchro->topLevelItemCount(), 1);
  f.TreeViewSynchro->setCurrentItem(f.TreeViewSynchro->topLevelItem(0)->child(0));
  EXPECT_FALSE(f.PanelCompte->isHidden());
  f.hide();
}

TEST_F(FenetreRecupEcrWeb, LignesSansDateEtRelectureAlActivation) {
  // Entry 9: its day does not exist in February, the server gives its lines no date.
  Web("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_EXT) VALUES (9, 'WA', 2024, 2, 1)");
  Web("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES "
      "(91, 9, 1, '60100000', 30, 10, 0), (92, 9, 2, '40100000', 30, 0, 10)");
  TRecupEcrWeb logique;
  logique.PreparerChargement();
  logique.Charger();
  logique.ListeEcr.insert(9);
  TFormRecupEcrWeb f(logique);
  f.FormShow();
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  const std::vector<int32_t> affichees = f.EcrituresAffichees();
  const auto rang = [&](int32_t Ecriture) {
    return static_cast<int>(std::find(affichees.begin(), affichees.end(), Ecriture) - affichees.begin());
  };
  ASSERT_LT(rang(9), static_cast<int>(affichees.size()));
  // The dateless lines keep their text but get no marker, tick or colour; a dated selected line has them.
  for (int r : {rang(9), rang(9) + 1}) {
    SCOPED_TRACE(r);
    EXPECT_TRUE(f.DBGridLIGNE_ECRITURE->item(r, 1)->text().isEmpty());
    EXPECT_EQ(f.DBGridLIGNE_ECRITURE->item(r, 3)->text().toStdString(), r == rang(9) ? "60100000" : "40100000");
    EXPECT_TRUE(f.DBGridLIGNE_ECRITURE->item(r, 0)->text().isEmpty());
    EXPECT_TRUE(f.DBGridLIGNE_ECRITURE->item(r, 7)->text().isEmpty());
    EXPECT_EQ(f.DBGridLIGNE_ECRITURE->item(r, 2)->background().style(), Qt::NoBrush);
  }
  EXPECT_EQ(f.DBGridLIGNE_ECRITURE->item(rang(1), 0)->text().toStdString(), "✓");
  EXPECT_NE(f.DBGridLIGNE_ECRITURE->item(rang(1), 2)->background().style(), Qt::NoBrush);

  // A note written meanwhile shows once the window is active again, not before.
  Web("UPDATE ECRITURE SET ECR_NOTE = 'Voir facture' WHERE ECR_CODE = 1");
  EXPECT_TRUE(f.DBGridLIGNE_ECRITURE->item(rang(1), 11)->text().isEmpty());
  QWidget autre;
  autre.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&autre));
  EXPECT_TRUE(f.DBGridLIGNE_ECRITURE->item(rang(1), 11)->text().isEmpty());
  autre.hide();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  EXPECT_FALSE(f.DBGridLIGNE_ECRITURE->item(rang(1), 11)->text().isEmpty());
  EXPECT_EQ(f.EcrituresAffichees(), affichees);
  f.hide();
}

TEST_F(FenetreRecupEcrWeb, BoutonsDuJournalEtCaseDesRelances) {
  TRecupEcrWeb logique;
  logique.SetRecupTextRelance(true);
  logique.PreparerChargement();
  logique.Charger();
  TFormRecupEcrWeb f(logique);
  f.FormShow();
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  // Entry 1 (rows 2 and 3) starts selected: no task for it, until the journal is deselected.
  f.DBGridLIGNE_ECRITURE->setCurrentCell(2, 2);
  EXPECT_FALSE(f.XPBitBtnTacheClient->isVisible());
  QTest::mouseClick(f.XPBitBtnDeselectJnl, Qt::LeftButton);
  EXPECT_TRUE(f.XPBitBtnTacheClient->isVisible());
  QTest::mouseClick(f.XPBitBtnSelectJnl, Qt::LeftButton);
  EXPECT_FALSE(f.XPBitBtnTacheClient->isVisible());
  EXPECT_EQ(f.DBGridLIGNE_ECRITURE->currentRow(), 2);

  // The reminder texts' box, unticked by the user, stays on its page and is ticked again.
  f.PageControl->setCurrentWidget(f.TabAutres);
  ASSERT_TRUE(f.CheckRelance->isVisible());
  const QPoint centre(6, f.CheckRelance->height() / 2);
  QTest::mouseClick(f.CheckRelance, Qt::LeftButton, {}, centre);
  EXPECT_FALSE(logique.RecupTextRelance());
  EXPECT_EQ(logique.TexteConfirmation().find("- récupérer les textes de relances"), std::string::npos);
  ASSERT_TRUE(f.CheckRelance->isVisible());
  QTest::mouseClick(f.CheckRelance, Qt::LeftButton, {}, centre);
  EXPECT_TRUE(logique.RecupTextRelance());
  EXPECT_NE(logique.TexteConfirmation().find("- récupérer les textes de relances"), std::string::npos);
  f.hide();
}

TEST_F(FenetreRecupEcrWeb, IntegrerParSonRaccourciGardeLeCompteEnCoursDeSaisie) {
  Operation("CIRB", "31", "Relevé de mars");
  Web("INSERT INTO KEL_BANQUE_INFO (KEL_CODE, KEL_LI_CODE, KEL_LIB, KEL_DEB, KEL_DATE) VALUES (31, 1, 'Loyer', 500, "
      "'2024-03-02')");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('61300000', 'Loyers')");
  TRecupEcrWeb logique;
  logique.PreparerChargement();
  logique.Charger();
  TFormRecupEcrWeb f(logique);
  f.FormShow();
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.PageControl->setCurrentWidget(f.TabBanque);
  QTableWidget* banque = f.DBAdvGridKelBanqueInfo;
  ASSERT_EQ(banque->rowCount(), 2);
  banque->setFocus();
  banque->setCurrentCell(1, TFormRecupEcrWeb::ColonneCompteBanque);
  QTest::keyClick(banque->viewport(), Qt::Key_F2);
  auto* editeur = qobject_cast<TEditCompte*>(QApplication::focusWidget());
  ASSERT_NE(editeur, nullptr);
  QTest::keyClicks(editeur, "613");
  // Alt+I while the account is being typed: the account is taken before the question, then the window closes.
  Dialogue->Reponse = mrYes;
  QTest::keyClick(editeur, Qt::Key_I, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&f] { return !f.isVisible(); }, test::DureeAttenteFocusMs));
  EXPECT_EQ(logique.LignesBanque()[1].KEL_CPT, "61300000");
  ASSERT_FALSE(Dialogue->Messages.empty());
  EXPECT_EQ(Dialogue->Messages.back().rfind("Cette opération va : ", 0), 0u);
}

TEST_F(FenetreRecupEcrWeb, IntegrerDemandeConfirmationPuisFermeAvecOK) {
  KELModal::DefinirExecuteur(std::make_shared<TExecuteurModalQt>());
  InstallerFenetreRecupEcrWeb();
  bool resteOuverte = false;
  test::QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<TFormRecupEcrWeb*>(w);
    ASSERT_NE(f, nullptr);
    Dialogue->Reponse = mrNo;
    QTest::mouseClick(f->BitBtnOk, Qt::LeftButton);
    resteOuverte = f->isVisible();
    Dialogue->Reponse = mrYes;
    QTest::mouseClick(f->BitBtnOk, Qt::LeftButton);
  });
  TRecupEcrWeb logique;
  EXPECT_TRUE(logique.AfficherFeuille());
  EXPECT_TRUE(resteOuverte);
  ASSERT_EQ(Dialogue->Messages.size(), 2u);
  EXPECT_EQ(
      Dialogue->Messages[1],
      "Cette opération va : \n- récupérer 2 écriture(s) sélectionnée(s)\n- récupérer les modifications de comptes "
      "sélectionnées\n- récupérer les éventuelles opérations de rapprochement bancaire et de lettrage\n- supprimer 1 "
      "écriture\n- annulation de 1 suppression d'écriture dans i-Praxova\nEtes-vous sûr de vouloir continuer ?");
  EXPECT_EQ(logique.ListeSupEcrNonCoche, std::set<int32_t>{802});

  // The same window as the integration of the web work reaches it: its result lists come back whole.
  IFenetreRecupEcrWeb* revue = RevueInstallee();
  ASSERT_NE(revue, nullptr);
  test::QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<TFormRecupEcrWeb*>(w);
    ASSERT_NE(f, nullptr);
    QTest::mouseClick(f->BitBtnOk, Qt::LeftButton);
  });
  revue->SetRecupTextRelance(false);
  EXPECT_TRUE(revue->AfficherFeuille());
  const TResultatRecupEcrWeb choix = revue->Resultat();
  EXPECT_EQ(choix.ListeEcr, logique.ListeEcr);
  EXPECT_EQ(choix.ListeSupEcrCoche, logique.ListeSupEcrCoche);
  EXPECT_EQ(choix.ListeSupEcrNonCoche, std::set<int32_t>{802});
  EXPECT_FALSE(choix.RecupTextRelance);
  revue->LibererIVarko();
  EXPECT_TRUE(revue->Resultat().ListeEcr.empty());  // the run's review is gone with its deposit link
  DefinirFenetreRecupEcrWeb(nullptr);
  DefinirFenetreRevueRecupEcrWeb(nullptr);
}

}  // namespace
}  // namespace kel
