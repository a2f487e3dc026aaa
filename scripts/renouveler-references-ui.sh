#!/usr/bin/env bash
# Renews the reference pictures of the windows (ui/qt/tests/references/*.png) from the current drawing.
# Look at the new pictures (git diff shows which changed) before committing them.
# Usage: scripts/renouveler-references-ui.sh [build folder [test program...]]
#   (default build/test and every program that compares windows with the references)
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
construction="${1:-$racine/build/test}"
shift || true
programmes=("$@")
[ ${#programmes[@]} -gt 0 ] || programmes=(ui_qt_tests ui_qt_assistant_tests ui_qt_editeur_tests accounting_qt_tests)
declare -A chemins=([ui_qt_tests]=ui/qt [ui_qt_assistant_tests]=ui/qt/assistant [ui_qt_editeur_tests]=ui/qt/editeur
                   [accounting_qt_tests]=accounting/qt)
cmake --build "$construction" -j 3 --target "${programmes[@]}"
# From the build folder, where the tests that install a dossier find the structure files.
construction="$(cd "$construction" && pwd)"
cd "$construction"
for p in "${programmes[@]}"; do
  QT_QPA_PLATFORM=offscreen KEL_RENOUVELER_REFERENCES=1 "$construction/${chemins[$p]}/$p" --gtest_brief=1
done
git -C "$racine" status --short ui/qt/tests/references
