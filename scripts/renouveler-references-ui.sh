#!/usr/bin/env bash
# Renews the reference pictures of the windows (ui/qt/tests/references/*.png) from the current drawing.
# Look at the new pictures (git diff shows which changed) before committing them.
# Usage: scripts/renouveler-references-ui.sh [build folder]   (default build/test)
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
construction="${1:-$racine/build/test}"
cmake --build "$construction" -j 3 --target ui_qt_tests
QT_QPA_PLATFORM=offscreen KEL_RENOUVELER_REFERENCES=1 "$construction/ui/qt/ui_qt_tests" --gtest_brief=1
git -C "$racine" status --short ui/qt/tests/references
