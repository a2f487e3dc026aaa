// The archives list window offscreen on a real SQLite dossier: the months of "N/N+1" with the N+1 one in
// yellow, an earlier exercise without archive, two months marked by the space key and deleted, the empty
// selection's message.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "revision/controls/qt/F_GestionArchivage.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

// Checks the archives list window by driving it from inside its own modal run. The fixture
// installs a modal executor and a recording message operator, then writes the exercise dates and
// archive rows the window will read. The test registers its callback before calling
// AfficherFeuille, and the callback switches exercise, marks rows, deletes them and closes the
// window. Results are read back through Lignes and the recorded messages.
class FenetreGestionArchivage : public TDossierOuvertTest {
protected:
  FenetreGestionArchivage() : TDossierOuvertTest(true) {
    InstallerExecuteurModalQt();
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    for (const char* t : {"ARCHIVAGE", "ARCHIVAGE_ANALYTIQUE"}) Sql(Format("DELETE FROM %s", t));
    TKELTable& p = *Compta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_DEB_EX1").SetValue(Variant(VarDate{EncodeDate(2023, 1, 1)}));
    p.FieldByName("PAR_FIN_EX1").SetValue(Variant(VarDate{EncodeDate(2023, 12, 31)}));
    // With no start date for this exercise, the exercise box offers two entries, as the test
    // expects.
    p.FieldByName("PAR_DEB_EX2").SetValue(Variant(VarNull{}));
    p.FieldByName("PAR_ARCH_HISTO").SetValue(Variant(std::string("2")));
    p.Post();
    Compta().MAJParametres();
    // The first three rows are listed under the first entry of the exercise box; December 2023
    // appears in neither list the test reads.
    for (const auto& [m, a] : {std::pair{3, 2024}, {6, 2024}, {3, 2025}, {12, 2023}})
      Sql(Format("INSERT INTO ARCHIVAGE (ARC_MOIS, ARC_ANNEE, CPT_CODE, ARC_DEB_CUM, ARC_CRE_CUM) VALUES (%d, %d, '401000', 1, 0)", m, a));
  }
  // The dialog and the executor are static settings, so they are cleared here or they would
  // outlive this fixture.
  ~FenetreGestionArchivage() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
  }
  // Writes each row as month/year, adds "j" when the first cell is yellow, then a space: March
  // 2025 gives "3/2025j ". Cells 0 to 2 must exist in every row, as they are dereferenced
  // unchecked.
  static std::string Lignes(const TFormGestionArchivage& f) {
    std::string t;
    for (int r = 0; r < f.DBGridArchivage->rowCount(); ++r)
      t += f.DBGridArchivage->item(r, 1)->text().toStdString() + "/" + f.DBGridArchivage->item(r, 2)->text().toStdString() +
           (f.DBGridArchivage->item(r, 0)->background().color() == QColor(Qt::yellow) ? "j" : "") + " ";
    return t;
  }
  // This initializer runs before the constructor body, which already hands the operator to
  // KelMessageDlg.
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_F(FenetreGestionArchivage, MoisMarquesPuisSupprimes) {
  TFormGestionArchivage f;
  // Proves the callback ran; otherwise a window that never opened would let its expectations pass
  // unseen.
  bool vu = false;
  test::QuandModal([&](QWidget*) {
    vu = true;
    ASSERT_EQ(f.ComboBoxExercice->count(), 2);  // no N-2 known
    EXPECT_EQ(Lignes(f), "3/2024 6/2024 3/2025j ");
    EXPECT_FALSE(f.LabelAucunArchivage->isVisibleTo(&f));
    EXPECT_FALSE(f.BitBtnSupprimer->isEnabled());
    f.ComboBoxExercice->setCurrentIndex(1);
    EXPECT_EQ(Lignes(f), "");
    EXPECT_TRUE(f.LabelAucunArchivage->isVisibleTo(&f));
    f.ComboBoxExercice->setCurrentIndex(0);
    // Rows 0 and 2 are marked, 3/2024 and 3/2025, so 6/2024 is the one left after the deletion.
    f.DBGridArchivage->setCurrentCell(0, 1, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QTest::keyClick(f.DBGridArchivage, Qt::Key_Space);
    f.DBGridArchivage->setCurrentCell(2, 1, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QTest::keyClick(f.DBGridArchivage, Qt::Key_Space);
    EXPECT_EQ(f.Selection().size(), 2u);
    EXPECT_TRUE(f.BitBtnSupprimer->isEnabled());
    f.BitBtnSupprimer->click();
    EXPECT_EQ(Lignes(f), "6/2024 ");
    EXPECT_TRUE(f.Selection().empty());
    // Called directly with the selection now empty, which produces the second message expected
    // below.
    f.Supprimer();
    f.BitBtnFermer->click();
  });
  f.AfficherFeuille();
  EXPECT_TRUE(vu);
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{"Suppression effectuée avec succès !", "Aucun archivage sélectionné !"}));
}

}  // namespace
}  // namespace kel
