// The preview of a VAT return or instalment, met in the window tests.
#pragma once

#include <functional>

#include <gtest/gtest.h>

#include "reports/ui/U_FormPrev.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel::test {

// The next modal window, which must be the preview: Pages run on it, then it is closed.
inline void QuandApercuTVA(const std::function<void(TFormPrev&)>& Pages) {
  QuandModal([Pages](QWidget* w) {
    auto* apercu = dynamic_cast<TFormPrev*>(w);
    ASSERT_NE(apercu, nullptr) << w->metaObject()->className();
    Pages(*apercu);
    apercu->close();
  });
}

}  // namespace kel::test
