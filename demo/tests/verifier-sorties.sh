#!/usr/bin/env bash
# The outputs `make demo` writes into its sorties/ folder, read back: the demo run whole (scripts/demo.sh) on
# the programs of the build folder given, in a work folder of its own; each summary line it printed under its
# "Sorties" heading must be the one made again here from the bytes of its file, and hold the figures the
# sample files of examples/ give.
# Usage: demo/tests/verifier-sorties.sh <build folder>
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
sorties="$travail/demo/sorties"
code=0

# What the demo printed after Libelle on its line under the "Sorties" heading.
imprime() {
  local ligne
  ligne="$(awk -v libelle="  $1 " '/^== / { dans = index($0, "Sorties des sous-systèmes") > 0; next }
                                   dans && index($0, libelle) == 1 { print }' "$travail/sortie.txt")"
  ligne="${ligne#  "$1"}"
  printf '%s' "${ligne#"${ligne%%[! ]*}"}"
}
# Compares a printed line with the one made from the file, and with the figures it must hold.
comparer() {
  local libelle="$1" refait="$2" attendu="$3" imprime_
  imprime_="$(imprime "$libelle")"
  if [[ "$imprime_" != "$refait" ]]; then
    printf 'Ligne « %s » de la démonstration : %s\n  relue dans son fichier : %s\n' "$libelle" "$imprime_" "$refait" >&2
    code=1
  fi
  if [[ "$imprime_" != *"$attendu"* ]]; then
    printf 'Ligne « %s » de la démonstration : %s\n  attendu : %s\n' "$libelle" "$imprime_" "$attendu" >&2
    code=1
  fi
}

# Bank statements: the proposed lines of releves.txt (after its two heading lines), counted and summed in
# cents, the warnings apart.
[[ -s "$sorties/releves.txt" ]] || { echo "Fichier absent : $sorties/releves.txt" >&2; exit 1; }
refait="$(awk -F';' '
  function centimes(t) { gsub(/ /, "", t); n = split(t, p, ","); return p[1] * 100 + (n > 1 ? substr(p[2] "00", 1, 2) : 0) }
  function montant(c) { return sprintf("%d,%02d", int(c / 100), c % 100) }
  NR <= 2 { next }
  $1 == "Avertissement" { ++avert; next }
  { releves[$1] = 1; ++lignes; if ($8 != "") ++regle; debit += centimes($9); credit += centimes($10) }
  END { n = 0; for (r in releves) ++n
        printf "%d (CFONB 120 et OFX), %d lignes, %d ventilées par la règle, débit %s, crédit %s, %d avertissement(s) (releves.txt)\n",
               n, lignes, regle, montant(debit), montant(credit), avert }' "$sorties/releves.txt")"
comparer "Relevés bancaires" "$refait" \
  "2 (CFONB 120 et OFX), 9 lignes, 3 ventilées par la règle, débit 1008,75, crédit 2230,40, 0 avertissement(s)"

# Lettering: the accounts of lettrage.txt summed, and the lettered lines counted again in the dossier's file.
[[ -s "$sorties/lettrage.txt" ]] || { echo "Fichier absent : $sorties/lettrage.txt" >&2; exit 1; }
refait="$(awk -F';' '
  function centimes(t) { neg = t ~ /^-/; sub(/^-/, "", t); n = split(t, p, ","); c = p[1] * 100 + (n > 1 ? p[2] : 0); return neg ? -c : c }
  function montant(c) { s = c < 0 ? "-" : ""; if (c < 0) c = -c; return sprintf("%s%d,%02d", s, int(c / 100), c % 100) }
  NR <= 2 { next }
  { ++comptes; lignes += $2; lettrees += $3; lettres += $4; solde += centimes($5) }
  END { printf "%d comptes, %d lignes, %d lettrées en %d lettres, solde non lettré %s (lettrage.txt)\n",
               comptes, lignes, lettrees, lettres, montant(solde) }' "$sorties/lettrage.txt")"
comparer "Lettrage des clients" "$refait" "8 comptes, 233 lignes, 220 lettrées en 110 lettres, solde non lettré 9209,44"
base="$travail/demo/dossiers/1DEMO/D_COMPTA.MDB"
dansLaBase="$(sqlite3 "$base" "SELECT COUNT(*) || ' ' || COUNT(DISTINCT CPT_CODE || '/' || LE_LET) FROM LIGNE_ECRITURE
                                WHERE CPT_CODE LIKE 'C%' AND LE_LET <> ''")"
if [[ "$dansLaBase" != "220 110" ]]; then
  echo "Lignes lettrées des clients dans $base : $dansLaBase (attendu : 220 lignes en 110 lettres)" >&2
  code=1
fi

# Depreciation plan: the PDF's text (poppler); the asset lines ("number  grouping / section  label") counted,
# the total line's six amounts (five allowances, net value) read with their thousands blanks.
pdf="$sorties/plan-amortissement.pdf"
[[ -s "$pdf" ]] && pdfinfo "$pdf" >/dev/null || { echo "PDF absent ou illisible : $pdf" >&2; exit 1; }
texte="$(pdftotext -layout "$pdf" -)"
immobilisations="$(grep -cE '^[A-Z0-9]+ +[a-z]+ / [a-z]+ ' <<<"$texte" || true)"
total=()
while read -r montant; do total+=("${montant// /}"); done < <(grep -E '^Total ' <<<"$texte" | grep -oE '[0-9]{1,3}( [0-9]{3})*,[0-9]{2}')
if [[ ${#total[@]} -ne 6 ]]; then
  echo "Ligne Total du plan d'amortissement illisible : $(grep -E '^Total ' <<<"$texte")" >&2
  code=1
else
  refait="$immobilisations immobilisations, dotations ${total[0]} ; ${total[1]} ; ${total[2]} ; ${total[3]} ; ${total[4]}, valeur nette ${total[5]} (plan-amortissement.pdf)"
  comparer "Plan d'amortissement" "$refait" \
    "8 immobilisations, dotations 13981,38 ; 14169,92 ; 14169,92 ; 13461,34 ; 8570,00, valeur nette 18742,44"
fi
exit $code
