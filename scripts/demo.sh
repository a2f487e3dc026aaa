#!/usr/bin/env bash
# Runs the demonstration of `make demo` in a fresh work folder under build/.
set -euo pipefail
build="${1:-build/release}"
travail="$(pwd)/build/demo-travail"
rm -rf "$travail"
mkdir -p "$travail/in"
echo "Le programme d'intégration n'est pas encore construit : la démonstration exerce les fondations (paramètres, rapport, trace, exceptions)."
TMPDIR="$travail" XDG_CONFIG_HOME="$travail/config" \
  "$build/demo/demo_fondation" /CABINET=1 /DOSSIER=DEMO "/REP=$travail/in" /TRACER
