#!/usr/bin/env bash
# The readers' fuzz targets (clang's libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer), built in
# a folder of their own and each run for a bounded time on a seed corpus made from the samples of examples/
# (the structure files for the structure-file reader). Never part of the test command: run it by hand, or on a
# schedule of its own.
#
# Usage: scripts/fuzz.sh [seconds per target, default 180] [target...]   (default: every target below)
# Environment: BUILD_FUZZ (default build/fuzz), JOBS (default 3), FUZZ_CXX (default clang++-19).
#
# The inputs a target finds worth keeping go to <build>/corpus/<target> (kept from one run to the next, so a
# later run starts where this one stopped). A crash, a sanitizer report, a time-out or an input that takes too
# much memory leaves its input in <build>/artefacts/<target>/, and the target is started again for the rest of
# its time, so one fault does not hide the next. The exit code is 1 when a target found something or did not
# build, 0 otherwise.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
duree="${1:-180}"
shift || true
build="${BUILD_FUZZ:-$racine/build/fuzz}"
jobs="${JOBS:-3}"
compilateur="${FUZZ_CXX:-clang++-19}"
cibles=("$@")
if [ ${#cibles[@]} -eq 0 ]; then
  cibles=(fuzz_lumo fuzz_generique fuzz_immo_ascii fuzz_intdest fuzz_vrs fuzz_struct fuzz_ligne_in fuzz_releve_ofx fuzz_releve_cfonb)
fi

cmake -S "$racine" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEL_FUZZ=ON -DKEL_TESTS=OFF \
  -DCMAKE_CXX_COMPILER="$compilateur" >/dev/null
# Each target built on its own: one that does not build is reported, and the others still run.
: >"$build/construction.log"
construites=()
for cible in "${cibles[@]}"; do
  if cmake --build "$build" -j "$jobs" --target "$cible" >>"$build/construction.log" 2>&1; then
    construites+=("$cible")
  else
    echo "== $cible : construction échouée, voir $build/construction.log" >&2
    grep -E 'error:|FAILED:' "$build/construction.log" | tail -n 5 >&2 || true
  fi
done
[ ${#construites[@]} -eq ${#cibles[@]} ] && trouve=0 || trouve=1

# The seeds of a target: the samples it reads, one file each.
graines() {
  local cible="$1" dossier="$2" e="$racine/examples"
  mkdir -p "$dossier"
  case "$cible" in
    fuzz_lumo) cp "$e/FACTURES.TRS" "$dossier/" ;;
    # The first byte picks the layout (fuzz_generique.cpp): the till's cash book sorted, with its breaks, its
    # heading line and the Windows code page; the balance separated, with its heading line.
    fuzz_generique)
      { printf '\076'; cat "$e/CAISSE2024.csv"; } >"$dossier/caisse"
      { printf '\006'; cat "$e/BALANCE2023.csv"; } >"$dossier/balance"
      ;;
    fuzz_immo_ascii) cp "$e/1DEMOIMMO.txt" "$dossier/" ;;
    fuzz_intdest) cp "$e/INTDEST.txt" "$e/INTDOS.txt" "$dossier/" ;;
    fuzz_vrs) cp "$e/1DEMO.VRS" "$dossier/" ;;
    fuzz_struct) cp "$racine"/structures/DB_C_COMMUN.STRUCT "$racine"/structures/DB_D_IMMO.STRUCT "$dossier/" ;;
    fuzz_ligne_in) head -c 65536 "$e/1DEMOin" >"$dossier/1DEMOin"; cp "$e/1DEMOim" "$dossier/" ;;
    # The statement files as banks and Quicken write them (accounting/bank/fuzz/graines): CFONB 120 with CR LF,
    # without line breaks, with LF and cut short; OFX, QIF and a text export.
    fuzz_releve_cfonb) cp "$racine"/accounting/bank/fuzz/graines/cfonb_* "$dossier/" ;;
    fuzz_releve_ofx)
      cp "$racine"/accounting/bank/fuzz/graines/banque.ofx "$racine"/accounting/bank/fuzz/graines/quicken.qif \
        "$racine"/accounting/bank/fuzz/graines/export.csv "$dossier/"
      ;;
  esac
}

for cible in "${construites[@]}"; do
  programme="$(find "$build" -name "$cible" -type f -perm -u+x | head -n 1)"
  [ -n "$programme" ] || { echo "== $cible : programme absent" >&2; trouve=1; continue; }
  corpus="$build/corpus/$cible" seeds="$build/graines/$cible" artefacts="$build/artefacts/$cible/"
  rm -rf "$seeds" "$artefacts"
  graines "$cible" "$seeds"
  mkdir -p "$corpus" "$artefacts"
  # The targets that hold an open dossier run without the leak check after each input, which scans their whole
  # heap (the dossier's tables and caches) every time and made them a hundred times slower, and with a smaller
  # quarantine of freed memory, which grew them past 2 GB in four minutes.
  options=() asan="${ASAN_OPTIONS:-}"
  case "$cible" in
    fuzz_lumo | fuzz_immo_ascii | fuzz_intdest | fuzz_releve_cfonb) options+=(-detect_leaks=0) asan="${asan:+$asan:}quarantine_size_mb=64" ;;
  esac
  echo "== $cible : $duree s"
  : >"$build/$cible.log"
  fin=$(($(date +%s) + duree)) executees=0 lancements=0 echecs=0
  # At most 20 starts, so that a target failing at every start does not loop until its time is spent.
  while [ "$lancements" -lt 20 ]; do
    restant=$((fin - $(date +%s)))
    [ "$restant" -gt 0 ] || break
    lancements=$((lancements + 1))
    code=0
    # This start's statistics only: a start stopped by a fault prints none, and must not count the last one's.
    debut_log=$(($(wc -l <"$build/$cible.log") + 1))
    ASAN_OPTIONS="$asan" "$programme" -max_total_time="$restant" -timeout=30 -rss_limit_mb=4096 \
      -print_final_stats=1 "${options[@]}" -artifact_prefix="$artefacts" "$corpus" "$seeds" >>"$build/$cible.log" 2>&1 ||
      code=$?
    n=$(tail -n +"$debut_log" "$build/$cible.log" | grep -E '^stat::number_of_executed_units' | tail -n 1 |
      awk '{print $2}' || true)
    executees=$((executees + ${n:-0}))
    [ "$code" -eq 0 ] && break
    echecs=$((echecs + 1))
  done
  echo "   $executees entrées exécutées, $lancements lancement(s)"
  defauts=$(find "$artefacts" -type f | wc -l)
  if [ "$defauts" -ne 0 ] || [ "$echecs" -ne 0 ]; then
    trouve=1
    echo "== $cible : $defauts défaut(s) trouvé(s), $echecs arrêt(s), voir $build/$cible.log et $artefacts"
    grep -E 'ERROR: |SUMMARY: |runtime error' "$build/$cible.log" | sort | uniq -c | head -n 10 || true
  fi
done
exit "$trouve"
