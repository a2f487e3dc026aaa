// The record chooser of a window under test, answered as a user does.
#pragma once

#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel::test {

// The chooser shown next: made to stand on the row whose field Champ holds Valeur (the case fails when none
// does), then its OK clicked.
inline void ChoisirEnregistrement(const char* Champ, const std::string& Valeur) {
  QuandModal([Champ, Valeur](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->DataSetGrille()->Locate(Champ, {Variant(Valeur)}, 0)) << Valeur;
    QTest::mouseClick(c->BitBtnOK, Qt::LeftButton);
  });
}

}  // namespace kel::test
