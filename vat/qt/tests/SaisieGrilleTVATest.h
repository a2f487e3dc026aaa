// What the tests of the month grids share: a cell typed as the operator does (F2, the text over the old one, Tab or the key given),
// the events it queues run; the text keys leave in a cell's editor.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "ui/qt/ControlesDonnees.h"

namespace kel::test {

inline void TaperCelluleTVA(TDBGrid* Grille, int Ligne, int Colonne, const char* Texte, Qt::Key Sortie = Qt::Key_Tab) {
  Grille->setFocus();
  Grille->setCurrentIndex(Grille->model()->index(Ligne, Colonne));
  QTest::keyClick(Grille, Qt::Key_F2);
  QLineEdit* editeur = nullptr;
  for (QLineEdit* e : Grille->viewport()->findChildren<QLineEdit*>())
    if (e->isVisible()) editeur = e;
  ASSERT_NE(editeur, nullptr);
  editeur->selectAll();
  QTest::keyClicks(editeur, Texte);
  QTest::keyClick(editeur, Sortie);
  QApplication::processEvents();
}

// The text a cell's editor holds after the keys, each typed where the operator's would go (the grid until a key
// opens the editor, then the editor); the editor is then left with Escape. Empty when no key opened it.
inline std::string TexteTapeCelluleTVA(TDBGrid* Grille, int Ligne, int Colonne, const char* Touches) {
  Grille->setFocus();
  Grille->setCurrentIndex(Grille->model()->index(Ligne, Colonne));
  const auto editeur = [Grille]() -> QLineEdit* {
    for (QLineEdit* e : Grille->viewport()->findChildren<QLineEdit*>())
      if (e->isVisible()) return e;
    return nullptr;
  };
  for (const char* c = Touches; *c != 0; ++c) {
    QLineEdit* e = editeur();
    QTest::keyClick(e != nullptr ? static_cast<QWidget*>(e) : Grille, *c);
  }
  QLineEdit* e = editeur();
  const std::string texte = e != nullptr ? e->text().toStdString() : std::string();
  if (e != nullptr) QTest::keyClick(e, Qt::Key_Escape);
  QApplication::processEvents();
  return texte;
}

}  // namespace kel::test
