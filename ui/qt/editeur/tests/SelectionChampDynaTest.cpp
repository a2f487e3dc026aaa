/*
 * Drives the chooser of dynamic fields, first from the editor's tools menu, then as a form filled
 * by hand. Triggering the menu action opens a modal dialog and returns once it is closed, so
 * Choisir must be called before each trigger: it leaves a callback that picks the row and presses
 * the button. What counts afterwards is the text left in the editor. The second test sets LstChamp
 * itself and calls RemplirGrille, which the column width and the reference image depend on.
 */
#include "ui/qt/editeur/SelectionChampDyna.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "ui/qt/editeur/DocumentRTFQt.h"
#include "ui/qt/tests/ComparaisonImages.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

// Picks the row of a label in the open dialog and presses OK, or Cancel.
void Choisir(const QString& libelle, bool ok) {
  test::QuandModal([libelle, ok](QWidget* w) {
    // A failed ASSERT leaves this callback, not the test that armed it.
    auto* f = qobject_cast<TFormSelectionChampDyna*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->StringGridChampDyna->rowCount(), 138);
    EXPECT_EQ(f->StringGridChampDyna->columnWidth(0), 180);
    const auto trouves = f->StringGridChampDyna->findItems(libelle, Qt::MatchExactly);
    ASSERT_EQ(trouves.size(), 1);
    f->StringGridChampDyna->setCurrentCell(trouves[0]->row(), 1);
    f->findChild<QPushButton*>(ok ? "BoutonOK" : "BoutonAnnuler")->click();
  });
}

TEST(SelectionChampDyna, ChampTapeEntreCrochets) {
  TFormEditeurRTFEtendu e;
  auto* outil = new TOutilSelectionChampDyna;
  EXPECT_EQ(outil->Libelle, "Ajout de champs dynamiques...");
  EXPECT_FALSE(outil->Persistant);
  e.AjouterOutil(outil);
  e.show();
  Choisir(QStringLiteral("Début exercice N-1"), true);
  e.MenuOutils->actions()[0]->trigger();
  EXPECT_EQ(DepuisQt(e.WPRichText->toPlainText()), "[DATE_DEX_N1]");
  // Cancelled: nothing typed; a second opening still shows 138 rows.
  Choisir(QStringLiteral("Nom du cabinet"), false);
  e.MenuOutils->actions()[0]->trigger();
  EXPECT_EQ(DepuisQt(e.WPRichText->toPlainText()), "[DATE_DEX_N1]");
  Choisir(QStringLiteral("Numéro TVAI"), true);
  e.MenuOutils->actions()[0]->trigger();
  // The new field lands after the earlier one, where the first insertion left the cursor.
  EXPECT_EQ(DepuisQt(e.WPRichText->toPlainText()), "[DATE_DEX_N1][ROF]");
  e.close();
}

TEST(SelectionChampDyna, ColonneDesLibellesElargie) {
  TFormSelectionChampDyna& f = FormSelectionChampDyna();
  test::FixerApparence(f);
  f.resize(300, 300);
  f.LstChamp = {QStringLiteral("CODE;Un libellé bien plus long que la place laissée par la colonne des codes")};
  f.RemplirGrille();
  const int large = QFontMetrics(f.StringGridChampDyna->font()).horizontalAdvance(f.StringGridChampDyna->item(0, 1)->text());
  // The label's column takes the width of its text plus 22 pixels.
  EXPECT_EQ(f.StringGridChampDyna->columnWidth(1), large + 22);
  f.LstChamp.clear();
  f.resize(560, 420);
  f.show();
  f.LstChamp = {QStringLiteral("NEANT;Code technique EDI-TDFC"), QStringLiteral("CODE_DOSSIER;Code du dossier")};
  f.RemplirGrille();
  QApplication::processEvents();
  EXPECT_TRUE(test::ConformeALaReference(f, "selection_champ_dyna"));
  f.hide();
}

}  // namespace
}  // namespace kel
