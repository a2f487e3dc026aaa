// The two pickers in real windows: the list pick (code/label or plain list, labels alone, words filtering the
// last column, the empty list refused) and the multi-record selection (keys ticked in advance and excluded,
// the advanced search with nothing found, select all, OK keeping the ticked keys shown; no data source).
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "data/memtable/Fields.h"
#include "data/memtable/MemTable.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/Selection.h"
#include "ui/qt/tests/ComparaisonImages.h"
#include "ui/qt/tests/OutilsQt.h"

using namespace kel;

namespace {

class Selection : public ::testing::Test {
protected:
  Selection() {
    InstallerExecuteurModalQt();
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
  }
  ~Selection() override {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    test::RetirerFenetresQt();
  }
  std::vector<std::string> Messages;
};

TEST_F(Selection, ChoixDansUneListe) {
  EXPECT_TRUE(ContientTousLesMots("Banque Populaire", "pop  BAN"));
  EXPECT_FALSE(ContientTousLesMots("Banque", "ban x"));
  std::string valeur = "inchangée";
  // Code/label list, labels alone: choosing Banque gives 02.
  test::QuandModal([](QWidget* w) {
    auto* f = qobject_cast<TFormChoixListe*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Grille->columnCount(), 2);
    EXPECT_TRUE(f->Grille->isColumnHidden(0));
    EXPECT_EQ(f->Grille->horizontalHeaderItem(1)->text().toStdString(), "Libellé");
    test::FixerApparence(*f);
    EXPECT_TRUE(test::ConformeALaReference(*f, "choix_liste"));
    QTest::keyClicks(f->EditRecherche, "BAN");
    EXPECT_TRUE(f->Grille->isRowHidden(0));
    EXPECT_FALSE(f->Grille->isRowHidden(1));
    QTest::mouseClick(f->BoutonOk, Qt::LeftButton);
  });
  EXPECT_TRUE(TFormChoixListe::AfficherFeuille({"01=Caisse", "02=Banque Populaire"}, valeur, "Journaux", true));
  EXPECT_EQ(valeur, "02");
  // A plain list, two words: only the rows holding both; no row left: OK disabled; cancel keeps the value.
  test::QuandModal([](QWidget* w) {
    auto* f = qobject_cast<TFormChoixListe*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Grille->columnCount(), 1);
    EXPECT_EQ(f->windowTitle().toStdString(), "Choix");
    QTest::keyClicks(f->EditRecherche, "b  a");
    EXPECT_TRUE(f->Grille->isRowHidden(0));
    EXPECT_FALSE(f->Grille->isRowHidden(1));
    EXPECT_TRUE(f->BoutonOk->isEnabled());
    QTest::keyClicks(f->EditRecherche, "z");
    EXPECT_FALSE(f->BoutonOk->isEnabled());
    QTest::mouseClick(f->BoutonAnnuler, Qt::LeftButton);
  });
  EXPECT_FALSE(TFormChoixListe::AfficherFeuille({"A", "B a", "C"}, valeur, "Choix", false));
  EXPECT_EQ(valeur, "02");
  EXPECT_FALSE(TFormChoixListe::AfficherFeuille({}, valeur, "Choix", false));
  EXPECT_EQ(Messages, std::vector<std::string>{"La liste est vide !"});
}

TEST_F(Selection, SelectionMultiEnregistrements) {
  EXPECT_EQ(DecouperCoche("A;;B"), (std::vector<std::string>{"A", "B"}));
  TSelectionMultiEnreg selection;
  EXPECT_FALSE(selection.Executer());
  EXPECT_EQ(Messages, std::vector<std::string>{"Aucun DataSource sélectionné ! "});

  TMemTable t;
  t.FieldDefs().Add("ID", ftString, 5);
  t.FieldDefs().Add("NOM", ftString, 20);
  t.Open();
  for (const char* ligne : {"1|Dupont", "3|Martin", "5|Durand", "7|Bernard"}) {
    const std::string l = ligne;
    t.Append();
    t.FieldByName("ID").SetAsString(l.substr(0, l.find('|')));
    t.FieldByName("NOM").SetAsString(l.substr(l.find('|') + 1));
    t.Post();
  }
  TDataSource source;
  source.SetDataSet(&t);
  selection.DataSource = &source;
  selection.ValeurFiltre = "3;7";
  selection.SetCoche("1;;9");
  selection.ColonneFocus = 2;
  test::QuandModal([](QWidget* w) {
    auto* f = qobject_cast<TFormSelectionMultiEnreg*>(w);
    ASSERT_NE(f, nullptr);
    const TCellulesGrille& g = f->KELStringGrid->Cellules;
    EXPECT_EQ(f->windowTitle().toStdString(), "Sélection");
    // The search icon of the theme beside the search, typed in upper case.
    auto* image = f->findChild<QLabel*>("ImageRecherche");
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->pixmap().isNull());
    QTest::keyClicks(f->EditRecherche, "du");
    EXPECT_EQ(f->EditRecherche->text().toStdString(), "DU");
    f->EditRecherche->clear();
    EXPECT_EQ(g.RowCount(), 3);  // 3 and 7 excluded; sorted by name
    EXPECT_EQ(g.Cells(2, 1) + "," + g.Cells(2, 2), "Dupont,Durand");
    EXPECT_EQ(g.Cells(0, 1) + "," + g.Cells(0, 2), "-1,0");
    test::FixerApparence(*f);
    EXPECT_TRUE(test::ConformeALaReference(*f, "selection_multi_enreg"));
    // An even row not selected takes the alternate cell colour.
    const QModelIndex paire = f->KELStringGrid->model()->index(1, 2);
    if (!f->KELStringGrid->selectionModel()->isSelected(paire)) {
      const QRect r = f->KELStringGrid->visualRect(paire);
      const QImage image = f->KELStringGrid->viewport()->grab().toImage();
      EXPECT_EQ(image.pixelColor(r.right() - 2, r.top() + 2),
                CouleurQt(TGestionCouleur::StringToColorVR("GRISE_CLAIR_VR")));
    }
    f->XPBitBtnAvanceClick();
    EXPECT_TRUE(f->PanelFiltre->isVisible());
    f->MemoFiltre->setPlainText("zzz");
    EXPECT_TRUE(f->LabelAucunResultat->isVisible());
    // The message fills the grid's panel, over the grid.
    EXPECT_EQ(f->LabelAucunResultat->geometry(), f->LabelAucunResultat->parentWidget()->rect());
    EXPECT_EQ(f->LabelAucunResultat->parentWidget(), f->KELStringGrid->parentWidget());
    f->MemoFiltre->setPlainText("dur");
    EXPECT_FALSE(f->LabelAucunResultat->isVisible());
    EXPECT_EQ(g.RowCount(), 2);
    f->Cocher(true);
    QTest::mouseClick(f->XPBitBtnOk, Qt::LeftButton);
  });
  EXPECT_TRUE(selection.Executer());
  // Only the rows shown were ticked; 9, absent from the records, is gone.
  EXPECT_EQ(selection.Coche(), "1;5;");
  // Columns as wide as the fields' display widths, eight pixels a character; the key column hidden.
  selection.CacherColID = true;
  t.FieldByName("NOM").SetDisplayWidth(12);
  test::QuandModal([](QWidget* w) {
    auto* f = qobject_cast<TFormSelectionMultiEnreg*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->KELStringGrid->Cellules.ColWidths(1), 0);
    EXPECT_EQ(f->KELStringGrid->Cellules.ColWidths(2), 96);
    QTest::mouseClick(f->XPBitBtnAnnuler, Qt::LeftButton);
  });
  EXPECT_FALSE(selection.Executer());
  EXPECT_EQ(selection.Coche(), "1;5;");
}

}  // namespace
