#!/usr/bin/env bash
# Renews the reference pages of the layout engine's drawing (reports/qt/tests/references/*.png) from the
# current drawing. Look at the new pictures (git diff shows which changed) before committing them.
# Usage: scripts/renouveler-references-etats.sh [build folder]   (default build/test)
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
construction="${1:-$racine/build/test}"
cmake --build "$construction" -j 3 --target reports_qt_tests
(cd "$construction" && QT_QPA_PLATFORM=offscreen KEL_RENOUVELER_REFERENCES=1 ./reports/qt/reports_qt_tests \
  --gtest_filter='RenduEtat.*' --gtest_brief=1)
git -C "$racine" status --short reports/qt/tests/references
