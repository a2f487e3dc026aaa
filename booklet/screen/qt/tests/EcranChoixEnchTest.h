// What the generation screen's tests share: the list's codes as the grid shows them, and the run's controls
// windows answered "&Continuer".
#pragma once

#include <gtest/gtest.h>

#include <QTableWidget>
#include <QTest>

#include <string>
#include <vector>

#include "booklet/qt/U_FormControles.h"
#include "booklet/screen/qt/U_FormChoixEnch.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel::test {

// The list's codes as the grid shows them.
inline std::vector<std::string> CodesGrille(const TFormChoixEnch& F) {
  std::vector<std::string> l;
  for (int r = 0; r < F.GridSelection->rowCount(); ++r) l.push_back(F.GridSelection->item(r, 0)->text().toStdString());
  return l;
}

// The next controls windows (Fois of them, one per run): "&Continuer".
inline void ContinuerControles(int Fois = 1) {
  QuandModal([Fois](QWidget* w) {
    auto* c = qobject_cast<TFormControles*>(w);
    ASSERT_NE(c, nullptr) << w->metaObject()->className();
    if (Fois > 1) ContinuerControles(Fois - 1);
    QTest::mouseClick(c->BitBtnContinuer, Qt::LeftButton);
  });
}

}  // namespace kel::test
