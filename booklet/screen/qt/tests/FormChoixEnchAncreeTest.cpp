// The booklet generation screen docked in the accounting menu's host area, offscreen on an open dossier with
// both booklet bases: no modal showing and no minimum size, the list's controls turned off and back on (by
// the call and by the mouse wheel over the list), the closing steps when the host lets it go; and, as a
// window of its own again, the modal showing with its minimum size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWheelEvent>

#include <string>
#include <vector>

#include "booklet/engine/tests/PlaquetteTest.h"
#include "booklet/screen/U_BibliothequeEnchainements.h"
#include "booklet/screen/qt/U_FormChoixEnch.h"
#include "data/U_KELTable.h"
#include "ui/qt/menucompta/F_MenuCompta.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

using V = std::vector<std::string>;

class ChoixEnchAncree : public TPlaquetteTest {
protected:
  ChoixEnchAncree() {
    if (!Ouvert()) return;
    TKELDataBase& vr = DataModuleBDDPlaq().DatabaseC_PLAQVR();
    KELBdd::ExecuterSQL(vr, "INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_IMP, ETA_RF, ETA_IF, PR_CODE) VALUES "
                            "('A', 'Actif', '*', '*', '*', '*'), ('B', 'Passif', '*', '*', '*', '*')");
    KELBdd::ExecuterSQL(vr, "INSERT INTO ENCHAINEMENT (ENC_CODE, ENC_LIB) VALUES ('C2', 'Bilan')");
    KELBdd::ExecuterSQL(vr, "INSERT INTO ETAT_ENCHAINEMENT (EE_CODE, EE_ORDRE, ENC_CODE, ETA_CODE) VALUES "
                            "(1, 1, 'C2', 'A'), (2, 2, 'C2', 'B')");
    RafraichirPlaquette();
  }
  // The list's labels as the grid shows them.
  static V Libelles(const TFormChoixEnch& F) {
    V l;
    for (int r = 0; r < F.GridSelection->rowCount(); ++r) l.push_back(F.GridSelection->item(r, 1)->text().toStdString());
    return l;
  }
  static void Espace(TFormChoixEnch& F, const QString& Libelle) {
    const QList<QTreeWidgetItem*> l = F.TreeViewEnch->findItems(Libelle, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(l.isEmpty()) << Libelle.toStdString();
    F.TreeViewEnch->setCurrentItem(l.front());
    QTest::keyClick(F.TreeViewEnch, Qt::Key_Space);
  }
  // The first row's label changed in the table itself, as another window bound to it would.
  static void RenommerPremiereLigne(TKELTable& T, const std::string& Libelle) {
    T.First();
    T.Edit();
    T.FieldByName("TES_LIB").SetAsString(Libelle);
    T.Post();
  }
  static void Molette(QWidget* W) {
    const QPointF centre(W->width() / 2.0, W->height() / 2.0);
    QWheelEvent e(centre, W->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(W, &e);
  }
};

TEST_P(ChoixEnchAncree, AncreeDansLeMenuComptable) {
  TFormMenuCompta menu;
  menu.show();
  TFormChoixEnch f;
  {
    // Docked: filled and shown by the host, never modally. A child widget's modal loop is no modal window
    // the watch could see: it is ended here, so that the case fails rather than waits.
    test::TVeilleModale veille;
    bool boucleModale = false;
    QTimer garde;
    QObject::connect(&garde, &QTimer::timeout, [&] {
      if (!f.testAttribute(Qt::WA_ShowModal)) return;
      boucleModale = true;
      f.reject();
    });
    garde.start(10);
    int appels = 0;
    ASSERT_TRUE(AfficherFicheAncree(&f, nullptr, [&] {
      ++appels;
      return f.AfficherFeuille();
    }));
    QTest::qWait(50);
    EXPECT_EQ(appels, 1);
    EXPECT_FALSE(veille.Vue());
    EXPECT_FALSE(boucleModale);
  }
  EXPECT_TRUE(f.FenetreAncree());
  EXPECT_EQ(f.parentWidget(), menu.PanelHote);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.minimumSize(), QSize(0, 0));
  Espace(f, "Actif");
  Espace(f, "Passif");
  ASSERT_EQ(Libelles(f), (V{"Actif", "Passif"}));

  // Controls off: what is bound to the table hears nothing of a change, and the list does not follow it.
  TKELTable& t = f.Selection().Table();
  TDataSource source;
  int changements = 0;
  source.OnDataChange = [&](TDataSource&) { ++changements; };
  source.SetDataSet(&t);
  f.QuitteChoixEnchAncree();
  EXPECT_TRUE(t.ControlsDisabled());
  RenommerPremiereLigne(t, "Actif du bilan");
  EXPECT_EQ(changements, 0);
  EXPECT_EQ(Libelles(f), (V{"Actif", "Passif"}));
  // Back on: the change is told, and it shows.
  f.EntrerFChoixEnchAncree();
  EXPECT_FALSE(t.ControlsDisabled());
  EXPECT_GT(changements, 0);
  EXPECT_EQ(Libelles(f), (V{"Actif du bilan", "Passif"}));
  // Already on, nothing is turned on twice: the table's own count of turnings-off is kept.
  t.DisableControls();
  t.DisableControls();
  f.EntrerFChoixEnchAncree();
  EXPECT_TRUE(t.ControlsDisabled());
  t.EnableControls();
  EXPECT_FALSE(t.ControlsDisabled());

  // The mouse wheel over the list turns them back on too.
  f.QuitteChoixEnchAncree();
  RenommerPremiereLigne(t, "Actif net");
  Molette(f.GridSelection->viewport());
  EXPECT_FALSE(t.ControlsDisabled());
  EXPECT_EQ(Libelles(f), (V{"Actif net", "Passif"}));

  // A selection table closed meanwhile is opened again.
  t.Close();
  f.EntrerFChoixEnchAncree();
  EXPECT_TRUE(t.Active());

  // The host lets the screen go: its closing steps run once (a dossier without models keeps the list as a new
  // one), and it is a window of its own again, shown modally with its minimum size.
  EXPECT_TRUE(Lignes("SELECT MOD_LIB FROM MODELE").empty());
  ASSERT_TRUE(FermerFicheAncree());
  EXPECT_FALSE(f.FenetreAncree());
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Lignes("SELECT MOD_LIB FROM MODELE"), V{"MODELE CREE AUTOMATIQUEMENT"});
  QSize taille;
  test::QuandModal([&](QWidget* w) {
    taille = w->minimumSize();
    w->close();
  });
  EXPECT_TRUE(f.AfficherFeuille());
  EXPECT_EQ(taille, QSize(950, 778));
  EXPECT_EQ(Lignes("SELECT MOD_LIB FROM MODELE"), V{"MODELE CREE AUTOMATIQUEMENT"});
}

// Not docked, the screen shows modally and cannot be made smaller than 950 by 778; the end of its filling
// leaves the list's controls on.
TEST_P(ChoixEnchAncree, FenetreIndependanteModale) {
  TFormChoixEnch f;
  QSize taille;
  bool controlesCoupes = true;
  test::QuandModal([&](QWidget* w) {
    taille = w->minimumSize();
    controlesCoupes = f.Selection().Table().ControlsDisabled();
    w->resize(400, 300);
    EXPECT_GE(w->width(), 950);
    EXPECT_GE(w->height(), 778);
    w->close();
  });
  f.Selection().Table().DisableControls();
  EXPECT_TRUE(f.AfficherFeuille());
  EXPECT_FALSE(f.FenetreAncree());
  EXPECT_EQ(taille, QSize(950, 778));
  EXPECT_FALSE(controlesCoupes);
}

KEL_INSTANCIER_MAGASINS(ChoixEnchAncree);

}  // namespace
}  // namespace kel
