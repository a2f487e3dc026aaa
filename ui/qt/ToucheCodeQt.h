// The keys typed into a plain edit that takes a code (a number, a key). Qt 6 Widgets, main thread.
#pragma once

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>

#include "foundation/KELChaine.h"

namespace kel {

// A key press on Edit: a blank types "_", a character a code refuses is dropped, one a code writes otherwise is
// typed as the code writes it. True when the key was dealt with here; false for a key the edit takes as it is.
inline bool FiltrerToucheCode(QLineEdit& Edit, QEvent* Event) {
  if (Event->type() != QEvent::KeyPress) return false;
  const QString t = static_cast<QKeyEvent*>(Event)->text();
  if (t.size() != 1 || !t[0].isPrint()) return false;
  char32_t c = t[0] == ' ' ? U'_' : t[0].unicode();
  KELChaine::CaracteresCodeAutorise(c, false, false);
  if (c == 0) return true;
  if (c == static_cast<char32_t>(t[0].unicode())) return false;
  Edit.insert(QString(QChar(char16_t(c))));
  return true;
}

}  // namespace kel
