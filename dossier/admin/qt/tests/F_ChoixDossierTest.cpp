// The firm dossier chooser offscreen on real commons, typed with QTest keys: the search by code, the arrows, a
// title click sorting by name and the search by name, "contient", "Afficher tous les dossiers", and "&OK" on an
// empty grid.
#include <QHeaderView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/admin/qt/F_ChoixDossier.h"

using namespace kel;

namespace {

// Seeds a cabinet with dossiers, then plays a user's keys and clicks on the modal chooser and
// checks what it returns. ShowModal blocks until the window closes, so each test queues its
// actions on a zero-delay timer first; they run inside the dialog's own event loop. The grid is
// checked there, while the result, DosCode and Messages are read after ShowModal returns.
class ChoixDossierFenetre : public TDossierOuvertTest {
protected:
  ChoixDossierFenetre() {
    Sql("UPDATE DOSSIER SET DOS_RS = 'Zebre', DOS_TITRE = '', DOS_PRENOM = '' WHERE DOS_CODE = 'D1'", "DB_C_COMMUN");
    Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_TITRE, DOS_RS, DOS_PRENOM) VALUES ('1', 'A2', '', 'Martin', 'Alice')",
        "DB_C_COMMUN");
    // The exit date keeps B3 out of the default list. Its name holds "art", as Martin does, so a
    // filter that forgot the date would find two rows.
    Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_TITRE, DOS_RS, DOS_PRENOM, DOS_DAT_SORTIE) VALUES ('1', 'B3', '', "
        "'Bartin', '', DATESERIAL(2023, 12, 31))", "DB_C_COMMUN");
  }
  // Needs a current row: with none, currentRow() is -1 and item() gives null.
  static std::string Choisi(TFormChoixDossier& f) { return f.Grille->item(f.Grille->currentRow(), 0)->text().toStdString(); }
  static void CliquerTitre(TFormChoixDossier& f, int Colonne) {
    QHeaderView* h = f.Grille->horizontalHeader();
    // The header's viewport receives the mouse, so the point is in its coordinates: the section's
    // left edge plus half its width.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(Colonne) + h->sectionSize(Colonne) / 2, h->height() / 2));
  }
};

TEST_F(ChoixDossierFenetre, RechercheTriEtChoix) {
  TFormChoixDossier f("1");
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(f.Grille->rowCount(), 2);  // the dossier that left is hidden
    EXPECT_TRUE(f.Grille->horizontalHeaderItem(0)->font().bold());  // the sort column's title
    EXPECT_FALSE(f.Grille->horizontalHeaderItem(1)->font().bold());
    QTest::keyClicks(f.EditRecherche, "d");
    EXPECT_EQ(f.EditRecherche->text(), "D");
    EXPECT_EQ(Choisi(f), "D1");
    // Sorted by code the rows are A2, D1, so Up from D1 lands on A2.
    QTest::keyClick(f.EditRecherche, Qt::Key_Up);
    EXPECT_EQ(Choisi(f), "A2");

    CliquerTitre(f, 1);
    EXPECT_EQ(f.Grille->horizontalHeaderItem(1)->text().toStdString(), "Nom/Raison sociale>");
    EXPECT_TRUE(f.Grille->horizontalHeaderItem(1)->font().bold());
    EXPECT_FALSE(f.Grille->horizontalHeaderItem(0)->font().bold());
    EXPECT_EQ(f.Grille->horizontalHeaderItem(0)->text().toStdString(), "Code");
    EXPECT_EQ(f.EditRecherche->maxLength(), 30);
    QTest::keyClicks(f.EditRecherche, "ze");
    EXPECT_EQ(Choisi(f), "D1");

    f.CheckContient->click();
    EXPECT_EQ(f.EditRecherche->text(), "ze");  // kept, in lower case
    // Both letters must go first, or the search would become "zeART".
    QTest::keyClick(f.EditRecherche, Qt::Key_Backspace);
    QTest::keyClick(f.EditRecherche, Qt::Key_Backspace);
    QTest::keyClicks(f.EditRecherche, "ART");
    EXPECT_EQ(f.Grille->rowCount(), 1);
    f.CheckTous->click();  // the search emptied, every dossier shown
    EXPECT_EQ(f.Grille->rowCount(), 3);
    // By name the rows are Bartin, Martin, Zebre, so row 1 is A2; by code it would be B3.
    f.Grille->selectRow(1);
    QTest::mouseClick(f.BtnOk, Qt::LeftButton);
  });
  EXPECT_EQ(f.ShowModal(), QDialog::Accepted);
  EXPECT_EQ(f.DosCode, "A2");
  EXPECT_TRUE(Messages.empty());
}

TEST_F(ChoixDossierFenetre, GrilleVideAvertitEtAnnule) {
  // With an exit date on all of the cabinet's dossiers, the default list is empty.
  Sql("UPDATE DOSSIER SET DOS_DAT_SORTIE = DATESERIAL(2024, 1, 31) WHERE CAB_CODE = '1'", "DB_C_COMMUN");
  TFormChoixDossier f("1");
  QTimer::singleShot(0, [&] { QTest::mouseClick(f.BtnOk, Qt::LeftButton); });
  EXPECT_EQ(f.ShowModal(), QDialog::Rejected);
  EXPECT_EQ(Messages, std::vector<std::string>{"Aucun dossier pour le cabinet selectionné !"});
  EXPECT_EQ(f.DosCode, "");
}

}  // namespace
