// What the tests of the month grids share: a cell typed as the operator does (F2, the text over the old one, Tab or the key given),
// the events it queues run.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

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

}  // namespace kel::test
