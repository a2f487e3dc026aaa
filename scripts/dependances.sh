#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
# Usage: scripts/dependances.sh            (build and run)
#        scripts/dependances.sh --bench    (the same, and Google Benchmark for the programs of bench/)
set -euo pipefail
paquets=(
  cmake ninja-build g++ clang lld pkg-config make
  # the test build's compiler, its sanitizer run-times and the symbolizer of their reports
  clang-19 libclang-rt-19-dev llvm-19
  libgtest-dev libgmock-dev
  libpcre2-dev libdw-dev nlohmann-json3-dev
  libssl-dev zlib1g-dev libminizip-dev zip unzip
  # the portal notices in XML
  libxml2-dev
  qt6-base-dev qt6-svg-dev libgl-dev poppler-utils
  # the statement layouts' PDF output (outlines, protection, metadata; the qpdf command checks it in the
  # tests) and fonts metric-compatible with the layouts' faces ("Arial", "Times New Roman")
  libqpdf-dev qpdf fonts-liberation2
  # PDF documents read and drawn in the layouts; spreadsheets and word-processor files converted to PDF by the
  # office suite without window; the tests' workbook and document fixtures
  libpoppler-qt6-dev libreoffice-calc-nogui libreoffice-writer-nogui python3-openpyxl python3-docx
  # the fonts the window pictures of the tests are drawn with
  fonts-dejavu-core
  libsqlite3-dev sqlite3
  libmariadb-dev mariadb-server mariadb-client
  libgrpc++-dev protobuf-compiler-grpc libprotobuf-dev protobuf-compiler
  libcurl4-openssl-dev libcpp-httplib-dev openssl
  # flock: the update-runner tests hold a base's lock file with it, as another program would
  util-linux
  # xdg-user-dir: the desktop's download folder, where a document of the web platform is saved
  xdg-user-dirs
  # Qt's own dialogs and texts in French
  qt6-translations-l10n
  # a second RTF reader: the tests check that it reads the rich-text editor's output
  unrtf
)
# The benchmarks are built only on request (-DKEL_BENCH=ON): make test and make demo never need them.
if [ "${1:-}" = "--bench" ]; then
  paquets+=(libbenchmark-dev)
fi
manquants=()
for p in "${paquets[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    manquants+=("$p")
  fi
done
# ccache only speeds up rebuilds; install it when possible, never require it.
optionnels=(ccache)
for p in "${optionnels[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    manquants+=("$p")
  fi
done
[ ${#manquants[@]} -eq 0 ] && exit 0
echo "Installation des paquets manquants : ${manquants[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq || true
$sudo apt-get install -y -qq --no-install-recommends "${manquants[@]}"
