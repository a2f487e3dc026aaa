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

# VAT return: the boxes of declaration-tva.txt are the stored return's (sqlite3); the amounts made again from the
# quarter's ledger lines on the accounts examples/CODES_TVA.sql gives a code (each code's sales summed in cents, to
# the euro, then taxed at its rate; the purchases' VAT line by line in cents, each code's sum to the euro); the
# EDI-TVA file read by its segments: the envelope's counts and references, no zone but the identification and
# payment ones, the quarter, the declarant, the dossier's bank and the amount due found again.
egal() {
  if [[ "$2" != "$3" ]]; then
    printf '%s : %s\n  attendu : %s\n' "$1" "$2" "$3" >&2
    code=1
  fi
}
declaration="$sorties/declaration-tva.txt"
[[ -s "$declaration" && -s "$sorties/controle-edi-tva.txt" ]] || { echo "Fichiers absents : $declaration, controle-edi-tva.txt" >&2; exit 1; }
ligne="$(imprime "Déclaration de TVA")"
cases="$(awk -F';' '/^Case;/ { dans = 1; next } /^Base;Case;/ { dans = 0 } dans { print $1 ";" $3 ";" $4 }' "$declaration")"
egal "Cases de $declaration" "$cases" "$(sqlite3 "$base" "SELECT L.LCT_REF || ';' || printf('%.2f', L.LCT_HT) || ';' || printf('%.2f', L.LCT_TVA)
                             FROM LIGNE_CERFA_TVA L JOIN CERFA_TVA C ON C.CT_CODE = L.CT_CODE
                             WHERE C.CT_ANNEE = 2024 AND C.CT_MOIS = 3 AND C.CT_ACOMPTE = 0
                               AND (L.LCT_HT <> 0 OR L.LCT_TVA <> 0 OR TRIM(COALESCE(L.LCT_TEXTE, '')) <> '')
                             ORDER BY L.LCT_REF" | tr '.' ',')"
refait="$(sqlite3 -separator ' ' "$base" "SELECT T.TVA_TAUX * 10, SUBSTR(L.CPT_CODE, 1, 1),
                                            CAST(ROUND(L.LE_CRE_PIV * 100) AS INTEGER) - CAST(ROUND(L.LE_DEB_PIV * 100) AS INTEGER)
                                          FROM LIGNE_ECRITURE L JOIN ECRITURE E ON E.ECR_CODE = L.ECR_CODE
                                            JOIN COMPTE P ON P.CPT_CODE = L.CPT_CODE JOIN TVA T ON T.TVA_CODE = P.TVA_CODE
                                          WHERE E.ECR_ANNEE = 2024 AND E.ECR_MOIS <= 3" | awk '
  { taux = int($1 + 0.5) }
  $2 == "7" { base[taux] += $3 }
  $2 == "6" { c = -$3 * taux; ded[taux] += int((c < 0 ? c - 500 : c + 500) / 1000) }
  END { for (t in base) { b = int((base[t] + 50) / 100); col += int(b * t / 1000 + 0.5) }
        for (t in ded) dd += int((ded[t] + 50) / 100)
        printf "TVA collectée %d,00, déductible %d,00, due %d,00", col, dd, col - dd }')"
egal "Ligne « Déclaration de TVA », montants refaits depuis les écritures" \
  "$(grep -oE 'TVA collectée [0-9]+,[0-9]{2}, déductible [0-9]+,[0-9]{2}, due [0-9]+,[0-9]{2}' <<<"$ligne" || true)" "$refait"
egal "Ligne « Déclaration de TVA », cases et montants" "${ligne%% (declaration-tva.txt)*}" \
  "03/2024 (CA3 du trimestre), $(grep -c . <<<"$cases" || true) cases remplies, $refait, 1 avertissement(s)"
egal "Montants refaits depuis les écritures" "$refait" "TVA collectée 2750,00, déductible 2014,00, due 736,00"
egal "Montants de $declaration" "$(awk -F';' 'f { print $2 ";" $3 ";" $4; exit } /^Total;TVA/ { f = 1 }' "$declaration")" \
  "$(sed -E 's/TVA collectée ([0-9,]+), déductible ([0-9,]+), due ([0-9,]+)/\1;\2;\3/' <<<"$refait")"

fichiers=("$sorties"/*.TVA)
if [[ ${#fichiers[@]} -ne 1 || ! -s "${fichiers[0]}" ]]; then
  echo "Un fichier EDI-TVA attendu dans $sorties : ${fichiers[*]}" >&2
  exit 1
fi
edi="${fichiers[0]}"
commun="$travail/demo/commun/C_COMMUN.MDB"
# One segment a line (a segment ends at an apostrophe that no "?" releases), from the file's Latin-1 bytes.
segments="$(LC_ALL=C perl -0777 -ne 'while (/((?:[^?\x27]|\?.)*)\x27/gs) { print "$1\n" }' "$edi" | iconv -f ISO-8859-1 -t UTF-8)"
unh="$(grep -n '^UNH+' <<<"$segments" || true)"
unt="$(grep -n '^UNT+' <<<"$segments" || true)"
egal "Début de $edi" "$(head -2 <<<"$segments" | cut -c1-4 | tr '\n' ' ')" "UNA: UNB+ "
egal "Fin de $edi" "$(tail -1 <<<"$segments")" \
  "UNZ+$(grep -c '^UNG+' <<<"$segments")+$(grep -m1 '^UNB+' <<<"$segments" | cut -d+ -f6)"
egal "Groupe de $edi" "$(grep '^UNE+' <<<"$segments" || true)" "UNE+$(grep -c . <<<"$unh")+1"
egal "Fin du message de $edi" "${unt#*:}" "UNT+$(( ${unt%%:*} - ${unh%%:*} + 1 ))+$(cut -d+ -f2 <<<"${unh#*:}")"
egal "Zones de formulaire de $edi" "$(grep '^IND+' <<<"$segments" | grep -v '^IND++T-IDENTIF ' || true)" ""
egal "Période de $edi" "$(grep '^DTM+ZZZ:' <<<"$segments" | tr '\n' ' ')" "DTM+ZZZ:20240101:102 DTM+ZZZ:20240331:102 "
egal "Déclarant de $edi" "$(grep '^NAD+DT+' <<<"$segments" | cut -d+ -f3)" \
  "$(sqlite3 "$commun" "SELECT DOS_SIREN FROM DOSSIER WHERE DOS_CODE = 'DEMO'"):100:107"
egal "Banque du paiement de $edi" "$(grep '^FII+' <<<"$segments" || true)" \
  "FII+OR+$(sqlite3 "$commun" "SELECT BQE_IBAN || '+' || BQE_SWIFT FROM BANQUE WHERE DOS_CODE = 'DEMO' ORDER BY BQE_CODE LIMIT 1"):25:108"
egal "Montant payé par $edi" "$(grep '^MOA+' <<<"$segments" || true)" \
  "MOA+ZZZ:$(awk -F';' 'f { print $4; exit } /^Total;TVA/ { f = 1 }' "$declaration")"
egal "Ligne « Déclaration de TVA », fichier EDI-TVA" "${ligne#* ; EDI-TVA }" \
  "$(basename "$edi") : $(grep -c . <<<"$segments") segments, enveloppe, en-têtes et $(grep -c '^SEQ+' <<<"$segments") zones d'identification et de paiement seulement (la table PARAMETRE_TDFC livrée est vide : aucune zone du formulaire), $(awk 'NR > 2' "$sorties/controle-edi-tva.txt" | grep -c . || true) message(s) de contrôle (controle-edi-tva.txt)"
egal "Fichier EDI-TVA" "$(basename "$edi") $(grep -c . <<<"$segments")" "1DEMO032024-0930.TVA 41"
# Its one control message: without a zone, the form is neither nil nor holds an amount.
egal "Contrôle du fichier EDI-TVA" "$(awk 'NR > 2' "$sorties/controle-edi-tva.txt")" \
  "3310CA3;;la notion de formulaire \"Néant\" du \"3310CA3\" n'est pas cochée avec aucun montant de renseigné. Dossier : ;"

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
