#!/usr/bin/env bash
# `make demo`'s two summaries against the ones examples/README.md gives, line by line, and nothing of the runs
# left in its temporary folder: the demo run whole (scripts/demo.sh) on the programs of the build folder given,
# in a work folder of its own.
# Usage: demo/tests/verifier-resume.sh <build folder>
set -euo pipefail
racine="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "$1" && pwd)"
travail="$(mktemp -d "${TMPDIR:-/tmp}/kel-demo-XXXXXX")"
trap 'rm -rf "$travail"' EXIT
if ! DEMO_TRAVAIL="$travail/demo" "$racine/scripts/demo.sh" "$build" >"$travail/sortie.txt" 2>&1; then
  cat "$travail/sortie.txt"
  echo "La démonstration a échoué." >&2
  exit 1
fi

# The summary lines the demo printed under the heading holding Titre.
imprime() {
  awk -v titre="$1" '/^== / { dans = index($0, titre) > 0; next } dans && /^  / { print }' "$travail/sortie.txt"
}
# The lines of the first "text" block after the README's line holding Marque.
attendu() {
  awk -v marque="$1" 'index($0, marque) { vu = 1; next } vu && /^```text/ { dans = 1; next }
                      dans && /^```/ { exit } dans { print }' "$racine/examples/README.md"
}

code=0
for cas in "une fois les fichiers intégrés|<!-- résumé : fichiers intégrés -->" \
           "après la restauration de la sauvegarde|<!-- résumé : sauvegarde restaurée -->"; do
  titre="${cas%%|*}"
  marque="${cas#*|}"
  if [[ -z "$(imprime "$titre")" ]] || ! diff <(attendu "$marque") <(imprime "$titre"); then
    echo "Le résumé « $titre » de la démonstration diffère de examples/README.md (< README, > démonstration)." >&2
    code=1
  fi
done
# The runs leave nothing of their own in the temporary folder: no work copy, no lock file (the user's own
# folder "kel-<uid>" may stay, empty). The OFX reader keeps the tag lines it read of the last statement in the
# user's folder, for the user to look at, as it always has: that file alone may stay.
restes="$(find "$travail/demo/tmp" -mindepth 1 ! -type d ! -name OFX_OFC_TRF.ofx 2>/dev/null)"
if [[ -n "$restes" ]]; then
  echo "La démonstration laisse des fichiers dans son dossier temporaire :" >&2
  echo "$restes" >&2
  code=1
fi
exit $code
