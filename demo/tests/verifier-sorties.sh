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

# Booklet page: the PDF's words with their boxes (poppler). The column heads give the places: each row's
# account starts under "Compte", its label under "Libellé", its amount ends under the end of "Montant"; a
# grouping's title row has no account. The title must head the page; the titles' amounts and the accounts'
# are computed again from the dossier's entry lines of 2024 (credits less debits under 70, debits less
# credits otherwise, in cents).
pdf="$sorties/plaquette.pdf"
[[ -s "$pdf" ]] && pdfinfo "$pdf" >/dev/null || { echo "PDF absent ou illisible : $pdf" >&2; exit 1; }
pages="$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')"
format="$(pdfinfo "$pdf" | sed -n 's/^Page size: *//p')"
if [[ "$pages" != 1 || "$format" != "595.5 x 843 pts (A4)" ]]; then
  echo "Page de plaquette : $pages page(s) au format $format (attendu : 1 page A4)" >&2
  code=1
fi
# One line per printed line, top to bottom: "T|title" first, then "R|account|label|amount|places" for each row
# under the heads ("places" is "ok" or what is out of place), the page's foot left out.
lignes="$(pdftotext -bbox "$pdf" - | awk '
  function texte(t) { gsub(/&lt;/, "<", t); gsub(/&gt;/, ">", t); gsub(/&quot;/, "\"", t); gsub(/&#39;/, "\047", t);
                      gsub(/&amp;/, "\\&", t); return t }
  function ecart(a, b) { return a > b ? a - b : b - a }
  /<page / { if (++page > 1) exit }
  /<word / {
    match($0, /xMin="[0-9.]+"/); x0 = substr($0, RSTART + 6, RLENGTH - 7) + 0
    match($0, /yMin="[0-9.]+"/); y = sprintf("%.1f", substr($0, RSTART + 6, RLENGTH - 7))
    match($0, /xMax="[0-9.]+"/); x1 = substr($0, RSTART + 6, RLENGTH - 7) + 0
    mot = $0; sub(/^.*">/, "", mot); sub(/<\/word>.*$/, "", mot)
    if (!(y in n)) { ys[++nl] = y; n[y] = 0 }
    k = ++n[y]; m[y, k] = texte(mot); g[y, k] = x0; d[y, k] = x1
  }
  END {
    # Lines top to bottom, the words of each left to right (poppler gives them in its reading order).
    for (i = 1; i <= nl; ++i) for (j = i + 1; j <= nl; ++j) if (ys[j] + 0 < ys[i] + 0) { t = ys[i]; ys[i] = ys[j]; ys[j] = t }
    for (i = 1; i <= nl; ++i) { y = ys[i]
      for (k = 1; k <= n[y]; ++k) for (j = k + 1; j <= n[y]; ++j) if (g[y, j] < g[y, k]) {
        t = m[y, k]; m[y, k] = m[y, j]; m[y, j] = t; t = g[y, k]; g[y, k] = g[y, j]; g[y, j] = t
        t = d[y, k]; d[y, k] = d[y, j]; d[y, j] = t } }
    for (i = 1; i <= nl; ++i) { y = ys[i]; for (k = 1; k <= n[y]; ++k) if (m[y, k] == "Libellé") { entete = i; cL = g[y, k] }
                                for (k = 1; k <= n[y]; ++k) if (i == entete && m[y, k] == "Compte") cC = g[y, k]
                                for (k = 1; k <= n[y]; ++k) if (i == entete && m[y, k] == "Montant") cM = d[y, k] }
    if (!entete) exit 1
    y = ys[1]; t = ""; for (k = 1; k <= n[y]; ++k) t = t (k > 1 ? " " : "") m[y, k]
    print "T|" t
    for (i = entete + 1; i <= nl; ++i) {
      y = ys[i]
      if (m[y, 1] == "Page") continue
      debut = 1; compte = ""; place = ""
      if (ecart(g[y, 1], cC) < 1.5) { compte = m[y, 1]; debut = 2 }
      fin = n[y]; montant = ""
      while (fin >= debut && m[y, fin] ~ /^-?[0-9]+(,[0-9][0-9])?$/) { montant = m[y, fin] montant; --fin }
      libelle = ""; for (k = debut; k <= fin; ++k) libelle = libelle (k > debut ? " " : "") m[y, k]
      if (libelle == "" || ecart(g[y, debut], cL) >= 1.5) place = place " libellé"
      if (montant == "" || ecart(d[y, n[y]], cM) >= 1.5) place = place " montant"
      print "R|" compte "|" libelle "|" montant "|" (place == "" ? "ok" : "hors de sa colonne :" place)
    }
  }')" || { echo "Page de plaquette sans les en-têtes de colonnes : $pdf" >&2; exit 1; }
titre="$(sed -n 's/^T|//p' <<<"$lignes" | head -1)"
[[ "$titre" == "Compte de résultat simplifié" ]] || { echo "Titre de la page de plaquette : « $titre »" >&2; code=1; }
while IFS='|' read -r _ compte libelle montant place; do
  [[ "$place" == ok ]] || { echo "Page de plaquette, ligne « $compte $libelle $montant » : $place" >&2; code=1; }
done < <(grep '^R|' <<<"$lignes")
regroupements="$(awk -F'|' '$1 == "R" && $2 == "" { printf "%s%s %s", (n++ ? " ; " : ""), $3, $4 } END { printf "\n" }' <<<"$lignes")"
comptes="$(awk -F'|' '$1 == "R" && $2 != "" { printf "%s%s %s", (n++ ? " ; " : ""), $2, $4 } END { printf "\n" }' <<<"$lignes")"
nbRegroupements="$(awk -F'|' '$1 == "R" && $2 == ""' <<<"$lignes" | wc -l)"
nbComptes="$(awk -F'|' '$1 == "R" && $2 != ""' <<<"$lignes" | wc -l)"
refait="$titre, $pages page(s), $nbRegroupements regroupements : $regroupements, $nbComptes comptes (plaquette.pdf)"
comparer "Page de plaquette" "$refait" "Compte de résultat simplifié, 1 page(s), 4 regroupements : Production vendue 89027,26 ; \
Achats consommés 57039,97 ; Services extérieurs 18379,06 ; Résultat courant 13608,23, 8 comptes"
# The same amounts from the entry lines.
montant() { local c=$1 signe=""; ((c >= 0)) || { signe=-; c=$((-c)); }; printf "%s%d,%02d" "$signe" $((c / 100)) $((c % 100)); }
centimes() {
  sqlite3 "$base" "SELECT COALESCE(SUM(CAST(ROUND((CASE WHEN l.CPT_CODE LIKE '70%' THEN l.LE_CRE_PIV - l.LE_DEB_PIV
                                                  ELSE l.LE_DEB_PIV - l.LE_CRE_PIV END) * 100) AS INTEGER)), 0)
                   FROM LIGNE_ECRITURE l JOIN ECRITURE e ON e.ECR_CODE = l.ECR_CODE
                   WHERE e.ECR_ANNEE = 2024 AND ($1)"
}
production="$(centimes "l.CPT_CODE LIKE '70%'")"
achats="$(centimes "l.CPT_CODE LIKE '60%'")"
externes="$(centimes "l.CPT_CODE LIKE '61%' OR l.CPT_CODE LIKE '62%'")"
attendu="Production vendue $(montant "$production") ; Achats consommés $(montant "$achats") ; Services extérieurs \
$(montant "$externes") ; Résultat courant $(montant $((production - achats - externes)))"
if [[ "$regroupements" != "$attendu" ]]; then
  printf 'Regroupements de la page de plaquette : %s\n  dans les écritures : %s\n' "$regroupements" "$attendu" >&2
  code=1
fi
attendu="$(sqlite3 -separator ' ' "$base" "SELECT l.CPT_CODE, SUM(CAST(ROUND((CASE WHEN l.CPT_CODE LIKE '70%'
                                                THEN l.LE_CRE_PIV - l.LE_DEB_PIV ELSE l.LE_DEB_PIV - l.LE_CRE_PIV END) * 100) AS INTEGER))
                                     FROM LIGNE_ECRITURE l JOIN ECRITURE e ON e.ECR_CODE = l.ECR_CODE
                                     WHERE e.ECR_ANNEE = 2024 AND (l.CPT_CODE LIKE '60%' OR l.CPT_CODE LIKE '61%'
                                       OR l.CPT_CODE LIKE '62%' OR l.CPT_CODE LIKE '70%')
                                     GROUP BY l.CPT_CODE
                                     ORDER BY CASE WHEN l.CPT_CODE LIKE '70%' THEN 0 WHEN l.CPT_CODE LIKE '60%' THEN 1 ELSE 2 END,
                                       l.CPT_CODE" |
  while read -r compte c; do ((c == 0)) || { printf '%s%s %s' "${n:+ ; }" "$compte" "$(montant "$c")"; n=1; }; done)"
if [[ "$comptes" != "$attendu" ]]; then
  printf 'Comptes de la page de plaquette : %s\n  dans les écritures : %s\n' "$comptes" "$attendu" >&2
  code=1
fi
# Amounts "1234,56" or "-12,30" to cents and back, for the files below.
awk_montants='
  function centimes(t,  neg, k, p, c) { neg = t ~ /^-/; sub(/^-/, "", t); k = split(t, p, ",")
                                        c = p[1] * 100 + (k > 1 ? substr(p[2] "00", 1, 2) : 0); return neg ? -c : c }
  function montant(c,  s) { s = c < 0 ? "-" : ""; if (c < 0) c = -c; return sprintf("%s%d,%02d", s, int(c / 100), c % 100) }'

# The accounting prints (grand-livre.pdf, balance.pdf, balance-analytique.pdf), read back by poppler: one line of
# text per printed line, each line's amounts (thousands blanks, two decimals) taken in cents, a zero that prints
# nothing left out; every account's figures must be those the dossier's entry lines of 2024 give, and the summary
# line the one made again from the print. The customers' and suppliers' lines are folded by their collective
# account (none given: "41" for customers, "40" for suppliers) among the general accounts.
awk_pdf="$awk_montants"'
  # The amounts of a line in cents, joined by blanks; Debut, when given, the text before the first one.
  function montants(l,   r, s, m, avant, apres, premier) {
    r = ""; s = l; premier = 1; Debut = ""
    while (match(s, /-?[0-9]{1,3}( [0-9]{3})*,[0-9][0-9]/)) {
      avant = RSTART > 1 ? substr(s, RSTART - 1, 1) : (premier ? " " : "x")
      apres = substr(s, RSTART + RLENGTH, 1)
      m = substr(s, RSTART, RLENGTH)
      if (avant == " " && (apres == "" || apres == " ")) {
        if (r == "") Debut = substr(l, 1, length(l) - length(s) + RSTART - 1)
        gsub(/ /, "", m); r = r (r == "" ? "" : " ") centimes(m)
      }
      s = substr(s, RSTART + RLENGTH); premier = 0
    }
    return r
  }
  function nonnul(c) { return c == 0 ? "" : " " c }'
# Per account of 2024: "ledger|account|lines|debit|credit" in cents, the collectives' rows apart ("ledger" 0
# customers, 1 suppliers, 2 general; the collectives' lines counted as the months they centralise).
ecrituresParCompte="$(sqlite3 -separator '|' "$base" "
  SELECT CASE c.CPT_CATEG WHEN 'C' THEN 0 WHEN 'F' THEN 1 ELSE 2 END, l.CPT_CODE, COUNT(*),
         SUM(CAST(ROUND(l.LE_DEB_PIV * 100) AS INTEGER)), SUM(CAST(ROUND(l.LE_CRE_PIV * 100) AS INTEGER))
  FROM LIGNE_ECRITURE l JOIN ECRITURE e ON e.ECR_CODE = l.ECR_CODE JOIN COMPTE c ON c.CPT_CODE = l.CPT_CODE
  WHERE e.ECR_ANNEE = 2024 GROUP BY l.CPT_CODE
  UNION ALL
  SELECT 3, COALESCE(NULLIF(TRIM(c.CPT_CPT_COL), ''), CASE c.CPT_CATEG WHEN 'C' THEN '41' ELSE '40' END),
         COUNT(DISTINCT e.ECR_MOIS), SUM(CAST(ROUND(l.LE_DEB_PIV * 100) AS INTEGER)), SUM(CAST(ROUND(l.LE_CRE_PIV * 100) AS INTEGER))
  FROM LIGNE_ECRITURE l JOIN ECRITURE e ON e.ECR_CODE = l.ECR_CODE JOIN COMPTE c ON c.CPT_CODE = l.CPT_CODE
  WHERE e.ECR_ANNEE = 2024 AND c.CPT_CATEG IN ('C', 'F') GROUP BY 2 ORDER BY 1, 2")"

# General ledger: each account's block ("Compte" heading, its dated lines or its months' centralisations, its
# "Total" line: debit, credit, balance always) and each ledger's "Total du Grand-Livre".
pdf="$sorties/grand-livre.pdf"
[[ -s "$pdf" ]] && pdfinfo "$pdf" >/dev/null || { echo "PDF absent ou illisible : $pdf" >&2; exit 1; }
lu="$(pdftotext -layout "$pdf" - | awk "$awk_pdf"'
  /Grands-livres des comptes clients/ { gl = 0; next }
  /Grands-livres des comptes fournisseurs/ { gl = 1; next }
  /Grands-livres des comptes généraux/ { gl = 2; next }
  /^Compte / { compte = $2; next }
  /^[0-3][0-9]\/[01][0-9]\/20[0-9][0-9] / { ++lignes[gl, compte]; next }
  / Centralisation [^ ]+ 20[0-9][0-9] / { ++centralisations[gl, compte]; next }
  /^ +Total du Grand-Livre / { total[gl] = montants($0); next }
  /^ +Total / && compte != "" {
    m = montants($0)
    if (centralisations[gl, compte]) print "C|" compte "|" centralisations[gl, compte] "|" m
    else print "L|" gl "|" compte "|" lignes[gl, compte] "|" m
    compte = ""
  }
  END { for (g = 0; g < 3; ++g) print "T|" g "|" total[g] }')"
egal "Comptes de $pdf (lignes, débit, crédit, solde)" "$(grep -E '^[LC]\|' <<<"$lu" | sort)" "$(awk -F'|' '
  { s = $4 - $5; printf "%s|%s%s|%d|%s\n", ($1 == 3 ? "C" : "L"), ($1 == 3 ? "" : $1 "|"), $2, $3, substr((($4 + 0 == 0 ? "" : " " $4) ($5 + 0 == 0 ? "" : " " $5) " " s), 2) }' <<<"$ecrituresParCompte" | sort)"
refait="$(awk -F'|' '
  BEGIN { split("clients fournisseurs généraux", nom, " ") }
  $1 == "L" { ++comptes[$2]; lignes[$2] += $4 }
  $1 == "C" { ++collectifs; centralisations += $3 }
  $1 == "T" { split($3, t, " "); d[$2] = t[1]; c[$2] = t[2] }
  function montant(c,  s) { s = c < 0 ? "-" : ""; if (c < 0) c = -c; return sprintf("%s%d,%02d", s, int(c / 100), c % 100) }
  END { for (g = 0; g < 3; ++g)
          printf "%s%s %d comptes%s, %d lignes%s, débit %s, crédit %s", (g ? " ; " : ""), nom[g + 1], comptes[g],
                 (g == 2 && collectifs ? " et " collectifs " collectifs" : ""), lignes[g],
                 (g == 2 && centralisations ? " et " centralisations " centralisations" : ""), montant(d[g]), montant(c[g])
        printf " (grand-livre.pdf)\n" }' <<<"$lu")"
comparer "Grand-livre" "$refait" "clients 7 comptes, 233 lignes, débit 100718,14, crédit 91508,70 ; fournisseurs 5 comptes, 138 lignes, \
débit 75870,47, crédit 83376,13 ; généraux 12 comptes et 3 collectifs, 590 lignes et 25 centralisations, débit 351852,50, crédit 351852,50"
egal "Totaux des grands-livres de $pdf" "$(grep '^T|' <<<"$lu" | cut -d'|' -f3 | awk '{ print $1 " " $2 }')" "$(awk -F'|' '
  $1 < 2 { d[$1] += $4; c[$1] += $5 } $1 != 3 { d[2] += $4; c[2] += $5 } END { for (g = 0; g < 3; ++g) print d[g] " " c[g] }' <<<"$ecrituresParCompte")"

# Trial balance by account: a page per ledger; an account's row starts with its code (a long one runs into its
# label) and gives its debit, credit, and balance on its side; "Total Cumulé" the general rows' debits,
# credits, debit balances and credit balances, "Total Gestion" the result of classes 6 and 7.
pdf="$sorties/balance.pdf"
[[ -s "$pdf" ]] && pdfinfo "$pdf" >/dev/null || { echo "PDF absent ou illisible : $pdf" >&2; exit 1; }
# The rows as the dossier gives them: "ledger|account|amounts", a general account's own lines and the lines its
# third parties fold into it summed.
attendu="$(awk -F'|' '
  { b = $1 == 3 ? 2 : $1; k = b "|" $2; if (!(k in d)) cle[++n] = k; d[k] += $4; c[k] += $5 }
  END { for (i = 1; i <= n; ++i) { k = cle[i]; s = d[k] - c[k]
          print k "|" substr((d[k] == 0 ? "" : " " d[k]) (c[k] == 0 ? "" : " " c[k]) (s > 0 ? " " s : "") (s < 0 ? " " (-s) : ""), 2) } }' \
  <<<"$ecrituresParCompte" | sort -t'|' -k1,1 -k2,2)"
lu="$(pdftotext -layout "$pdf" - | awk "$awk_pdf"'
  NR == FNR { code[$0] = 1; next }
  /Balance des comptes clients/ { b = 0; next }
  /Balance des comptes fournisseurs/ { b = 1; next }
  /Balance des comptes généraux/ { b = 2; next }
  /^Total Clients / || /^Total Fournisseurs / { split(montants($0), t, " "); print "T|" b "|" t[1] " " t[2]; next }
  /^Total Cumulé / { print "T|2|" montants($0); next }
  /^Total Gestion - / { split(montants($0), t, " "); print "R|" Debut "|" t[1]; next }
  /^[0-9A-Z]/ && !/^Total / && !/^N° / {
    trouve = ""
    for (c in code) if (index($0, c) == 1 && length(c) > length(trouve)) trouve = c
    if (trouve != "") print "L|" b "|" trouve "|" montants($0)
  }' <(cut -d'|' -f2 <<<"$attendu") -)"
egal "Comptes de $pdf (débit, crédit, solde débiteur, solde créditeur)" \
  "$(grep '^L|' <<<"$lu" | cut -d'|' -f2- | sort -t'|' -k1,1 -k2,2)" "$attendu"
egal "Total Cumulé de $pdf" "$(grep '^T|2|' <<<"$lu" | cut -d'|' -f3)" "$(awk -F'|' '
  $1 >= 2 { d[$2] += $4; c[$2] += $5 }
  END { for (k in d) { D += d[k]; C += c[k]; s = d[k] - c[k]; if (s > 0) SD += s; else SC -= s }; print D " " C " " SD " " SC }' \
  <<<"$ecrituresParCompte")"
resultat="$(awk -F'|' '$1 == 2 && $2 ~ /^[67]/ { r += $5 - $4 } END { print r + 0 }' <<<"$ecrituresParCompte")"
egal "Résultat de $pdf" "$(grep '^R|' <<<"$lu" | cut -d'|' -f2-)" \
  "Total Gestion - $( ((resultat >= 0)) && echo Bénéfice || echo Perte) |${resultat#-}"
refait="$(awk -F'|' -v resultat="$resultat" '
  BEGIN { split("clients fournisseurs généraux", nom, " ") }
  $1 == "L" { ++comptes[$2] }
  $1 == "T" { split($3, t, " "); d[$2] = t[1]; c[$2] = t[2] }
  function montant(c,  s) { s = c < 0 ? "-" : ""; if (c < 0) c = -c; return sprintf("%s%d,%02d", s, int(c / 100), c % 100) }
  END { for (b = 0; b < 3; ++b) printf "%s%s %d comptes, débit %s, crédit %s", (b ? " ; " : ""), nom[b + 1], comptes[b], montant(d[b]), montant(c[b])
        printf ", %s %s (balance.pdf)\n", (resultat < 0 ? "perte" : "bénéfice"), montant(resultat < 0 ? -resultat : resultat) }' <<<"$lu")"
comparer "Balance des comptes" "$refait" "clients 7 comptes, débit 100718,14, crédit 91508,70 ; fournisseurs 5 comptes, débit 75870,47, \
crédit 83376,13 ; généraux 15 comptes, débit 351852,50, crédit 351852,50, bénéfice 13608,23"

# Analytic trial balance by section: under each "Section analytique" heading an account's row gives its debit,
# credit and balance; "Total" of the section and "Total cumulé" the sums. The figures are the dossier's analytic
# splits of the lines of 2024.
pdf="$sorties/balance-analytique.pdf"
[[ -s "$pdf" ]] && pdfinfo "$pdf" >/dev/null || { echo "PDF absent ou illisible : $pdf" >&2; exit 1; }
lu="$(pdftotext -layout "$pdf" - | awk "$awk_pdf"'
  /^Section analytique / { section = $3; next }
  /^Total cumulé / { print "T||" montants($0); next }
  /^Total / && section != "" { print "S|" section "|" montants($0); next }
  section != "" && /^[0-9A-Z]/ && !/^Page / { print "L|" section "|" $1 "|" montants($0) }')"
analytique="$(sqlite3 -separator '|' "$base" "
  SELECT a.ANA_N1, l.CPT_CODE, SUM(CAST(ROUND(a.ANA_DEB_PIV * 100) AS INTEGER)), SUM(CAST(ROUND(a.ANA_CRE_PIV * 100) AS INTEGER))
  FROM ANALYTIQUE a JOIN LIGNE_ECRITURE l ON l.LE_CODE = a.LE_CODE JOIN ECRITURE e ON e.ECR_CODE = l.ECR_CODE
  WHERE e.ECR_ANNEE = 2024 GROUP BY 1, 2 ORDER BY 1, 2")"
egal "Sections et comptes de $pdf (débit, crédit, solde)" "$(grep '^L|' <<<"$lu")" \
  "$(awk -F'|' '{ print "L|" $1 "|" $2 "|" substr(($3 + 0 == 0 ? "" : " " $3) ($4 + 0 == 0 ? "" : " " $4) " " ($3 - $4), 2) }' <<<"$analytique")"
egal "Totaux de $pdf" "$(grep -E '^[ST]\|' <<<"$lu")" "$(awk -F'|' '
  { if (!($1 in d)) ordre[++n] = $1; d[$1] += $3; c[$1] += $4; dt += $3; ct += $4 }
  function ligne(d, c) { return substr((d == 0 ? "" : " " d) (c == 0 ? "" : " " c) " " (d - c), 2) }
  END { for (i = 1; i <= n; ++i) print "S|" ordre[i] "|" ligne(d[ordre[i]], c[ordre[i]]); print "T||" ligne(dt, ct) }' <<<"$analytique")"
comparer "Balance analytique" "$(awk -F'|' '
  function montant(c,  s) { s = c < 0 ? "-" : ""; if (c < 0) c = -c; return sprintf("%s%d,%02d", s, int(c / 100), c % 100) }
  $1 == "S" { ++sections } $1 == "L" { ++lignes } $1 == "T" { split($3, t, " ") }
  END { printf "%d sections, %d lignes section et compte, débit %s, crédit %s (balance-analytique.pdf)\n", sections, lignes, montant(t[1]), montant(t[2]) }' <<<"$lu")" \
  "3 sections, 7 lignes section et compte, débit 46012,70, crédit 89127,26"

# Revision balance: the account and collective lines of revision-balance.txt (up to its "Cycle;" heading) counted
# and summed, the cycles' lines giving the progress; each must be the dossier's: the cycle of every account and
# who revised it (BALANCE), each cycle's counts, the validation of cycle A by the demo's reviewer (CYCLE_VAL_SURV).
fichier="$sorties/revision-balance.txt"
[[ -s "$fichier" ]] || { echo "Fichier absent : $fichier" >&2; exit 1; }
refait="$(awk -F';' "$awk_montants"'
  NR <= 2 { next }
  $1 == "Cycle" { cycles = 1; next }
  !cycles { ++comptes; debit += centimes($4); credit += centimes($5); next }
  $1 == "*" { tous = $5; next }
  { ++n; if ($1 == "A") a = $5 ($6 != "" ? ", validé" : "") }
  END { printf "%d comptes en %d cycles, débit %s, crédit %s ; cycle A %s, tous cycles %s (revision-balance.txt)\n",
               comptes, n, montant(debit), montant(credit), a, tous }' "$fichier")"
comparer "Balance de révision" "$refait" "15 comptes en 7 cycles, débit 351852,50, crédit 351852,50 ; cycle A 1 compte révisé sur 1 (100%), validé, tous cycles 1 compte révisé sur 24 (4%)"
egal "Comptes généraux de $fichier (cycle, révisé par)" \
  "$(awk -F';' 'NR > 2 && $1 == "Cycle" { exit } NR > 2 && $3 != " " { print $1 ";" $3 ";" $7 }' "$fichier" | sort)" \
  "$(sqlite3 -separator ';' "$base" "SELECT CPT_CODE, CYC_CODE, CASE WHEN BAL_REV = 'O' THEN COL_CODE_REV ELSE '' END FROM BALANCE
                                     WHERE CPT_CATEG = 'G' ORDER BY CPT_CODE")"
egal "Cycles de $fichier (comptes, révisés)" \
  "$(awk -F';' '$1 == "Cycle" { f = 1; next } f && $1 != "*" && $3 > 0 { print $1 ";" $3 ";" $4 }' "$fichier" | sort)" \
  "$(sqlite3 -separator ';' "$base" "SELECT CYC_CODE, COUNT(*), SUM(BAL_REV = 'O') FROM BALANCE GROUP BY CYC_CODE ORDER BY CYC_CODE")"
egal "Validation du cycle A dans le dossier" \
  "$(sqlite3 "$base" "SELECT CYC_CODE || ' ' || CYC_CODE_VAL FROM CYCLE_VAL_SURV WHERE CYC_CODE_VAL <> ''")" "A DEMO"

# Revision guide: revision-guide.txt lists the guide's rows in their order: the starting questions whose account root
# the dossier's balance holds (512 for T01, the customers for T05; no 530 account, so no T04), T01 answered yes and
# its yes follow-up T02 under it, numbered in T01's block; the rows are the dossier's (GUIDE_REVISION).
fichier="$sorties/revision-guide.txt"
[[ -s "$fichier" ]] || { echo "Fichier absent : $fichier" >&2; exit 1; }
egal "Comptes des racines du guide dans la balance (512, 530, clients)" \
  "$(sqlite3 "$base" "SELECT SUM(CPT_CODE LIKE '512%') > 0, SUM(CPT_CODE LIKE '530%'), SUM(CPT_CATEG = 'C') > 0 FROM BALANCE")" "1|0|1"
egal "Lignes de $fichier" "$(awk -F';' 'NR > 2 { print $1 ";" $2 ";" $3 ";" $4 }' "$fichier" | tr '\n' ' ')" \
  "1000;T01;;O 1001;T02;T01;R 2000;T05;;R "
egal "Guide de révision du dossier" "$(sqlite3 "$travail/demo/dossiers/1DEMO/D_REVISION.MDB" "SELECT GROUP_CONCAT(QUE_CODE || GR_VISA, ' ') FROM (SELECT QUE_CODE, GR_VISA
                                      FROM GUIDE_REVISION ORDER BY GR_ORDRE)")" "T01O T02R T05R"
comparer "Guide de révision" "$(awk -F';' 'NR > 2 { ++n; if ($3 != "") ++s; if ($4 == "O" || $4 == "N") ++r }
  END { printf "chapitre T, %d questions dont %d suite(s), %d répondue(s), %d à traiter (revision-guide.txt)\n", n, s, r, n - r }' "$fichier")" \
  "chapitre T, 3 questions dont 1 suite(s), 1 répondue(s), 2 à traiter"

# Loan: the schedule of emprunt.txt read line by line: each payment's interest is the balance before it at the
# monthly rate (3,9 % / 12), rounded to the cent, and its capital brings the balance down by as much; the capital
# repaid sums to the nominal. The year's figures are those of its lines dated 2024; the proposed entry balances
# and accrues the interest of the payment of 15/01/2025 for its 16 days of 2024 out of 31. The schedule is the
# one stored in the dossier.
fichier="$sorties/emprunt.txt"
[[ -s "$fichier" ]] || { echo "Fichier absent : $fichier" >&2; exit 1; }
refait="$(awk -F';' "$awk_montants"'
  $1 == "Exercice" { bilan = 1; next }
  $1 == "Écriture proposée" { bilan = 0; ecriture = 1; next }
  $2 == "Échéance" { ++n; i = centimes($5); k = centimes($6)
                     attendu = int(avant * 325 / 100000 + 0.5)
                     if (i != attendu) printf "échéance %s : intérêts %s, attendu %s\n", $1, $5, montant(attendu) > "/dev/stderr"
                     if (avant - k != centimes($7)) printf "échéance %s : restant dû %s\n", $1, $7 > "/dev/stderr"
                     capital += k; avant = centimes($7)
                     if ($3 ~ /\/2024$/) { interets += i; rembourse += k; reste = $7 }
                     if ($3 == "15/01/2025") couru = int(i * 16 / 31 + 0.5) }
  $2 == "Déblocage" { avant = centimes($7); nominal = avant }
  bilan && $1 == "" { restant = $4 }
  ecriture { ++lignes; debit += centimes($5); credit += centimes($6) }
  END { if (capital != nominal) printf "capital remboursé %s pour un nominal de %s\n", montant(capital), montant(nominal) > "/dev/stderr"
        if (debit != credit || debit != couru) printf "écriture : débit %s, crédit %s, attendu %s\n", montant(debit), montant(credit), montant(couru) > "/dev/stderr"
        if (restant != reste) printf "restant dû à la clôture %s, dernière échéance de 2024 %s\n", restant, reste > "/dev/stderr"
        printf "EMP2024 %d échéances, intérêts %s et capital %s en 2024, restant dû %s ; écriture de fin d'"'"'exercice %d lignes, %s (emprunt.txt)\n",
               n, montant(interets), montant(rembourse), restant, lignes, montant(debit) }' "$fichier" 2>"$travail/emprunt.err")"
[[ ! -s "$travail/emprunt.err" ]] || { echo "Tableau d'emprunt de $fichier :" >&2; cat "$travail/emprunt.err" >&2; code=1; }
comparer "Emprunt" "$refait" "EMP2024 36 échéances, intérêts 188,55 et capital 1668,69 en 2024, restant dû 7331,31 ; écriture de fin d'exercice 2 lignes, 12,30"
egal "Écriture proposée de $fichier" "$(awk -F';' '$1 == "ORI_REMP_NONECHU" { print $2 ";" $3 ";" $4 }' "$fichier" | tr '\n' ' ')" \
  "SI;31/12/2024;661100 SI;31/12/2024;168840 "
revision="$travail/demo/dossiers/1DEMO/D_REVISION.MDB"
egal "Échéances de EMP2024 dans le dossier" \
  "$(sqlite3 "$revision" "SELECT COUNT(*) || ' ' || printf('%.2f', SUM(AM_MT_INT)) FROM AMORTISSEMENT WHERE EMP_NUMERO = 'EMP2024' AND AM_MT_ECHEANCE <> 0")" \
  "$(awk -F';' "$awk_montants"' $2 == "Échéance" { ++n; i += centimes($5) } END { printf "%d %s\n", n, montant(i) }' "$fichier" | tr ',' '.')"
# The samples' own figures (examples/1DEMOIMMO.txt, and the copy of its loan in the backup examples/1DEMO.VRS: the
# constant payment, then the first two payments with their interest) are those of the schedule its terms give.
attendu="$(awk -F';' '$2 == "Échéance" { if (++n == 1) printf "%s ", $4; if (n <= 2) printf "%s %s %s ", $3, $4, $5 }' "$fichier")"
egal "Échéances de EMP2024 dans examples/1DEMOIMMO.txt" \
  "$(iconv -f CP1252 -t UTF-8 "$racine/examples/1DEMOIMMO.txt" | tr -d '\r' |
     awk -F';' '$1 == "E1" { printf "%s ", $23 } $1 == "E4" { printf "%s %s %s ", $2, $3, $5 }')" "$attendu"
unzip -p "$racine/examples/1DEMO.VRS" '*/D_REVISION.MDB' >"$travail/revision-sauvegarde.mdb"
egal "Échéances de EMP2024 dans examples/1DEMO.VRS" \
  "$(sqlite3 "$travail/revision-sauvegarde.mdb" "SELECT printf('%.2f ', EMP_MT_VERS_CONST) FROM EMPRUNT WHERE EMP_NUMERO = 'EMP2024'
                                                 UNION ALL SELECT * FROM (SELECT strftime('%d/%m/%Y ', AM_DATE) ||
                                                   printf('%.2f %.2f ', AM_MT_ECHEANCE, AM_MT_INT) FROM AMORTISSEMENT
                                                   WHERE EMP_NUMERO = 'EMP2024' ORDER BY AM_DATE)" | tr -d '\n' | tr '.' ',')" \
  "$attendu"

# Corporate tax: the result made again from the dossier's balance (classes 7 less classes 6, in cents); the
# reduced rate on the profit up to 42500, whole euros; each of the four instalments of 2025 a quarter of that rate
# on the same base, whole euros, due on the 15th of March, June, September and December.
fichier="$sorties/impot-societes.txt"
[[ -s "$fichier" ]] || { echo "Fichier absent : $fichier" >&2; exit 1; }
resultat="$(sqlite3 "$base" "SELECT SUM(CAST(ROUND(BAL_CRE_N * 100) AS INTEGER) - CAST(ROUND(BAL_DEB_N * 100) AS INTEGER)) FROM BALANCE
                             WHERE CPT_CODE LIKE '6%' OR CPT_CODE LIKE '7%'")"
attendu="$(awk -v r="$resultat" "$awk_montants"'
  BEGIN { b = r > 4250000 ? 4250000 : r; e = int((b + 50) / 100); is = int(e * 15 / 100 + 0.5); a = int(e * 15 / 400 + 0.5)
          printf "résultat %s, IS %d,00 (15 %% sur %s, 25 %% sur 0,00), acomptes 2025 %d,00 ; %d,00 ; %d,00 ; %d,00\n", montant(r), is, montant(b), a, a, a, a }')"
refait="$(awk -F';' '
  $1 == "Résultat fiscal" { r = $2 } $1 == "Taux réduit" { b2 = $2 } $1 == "Taux normal" { b4 = $2 } $1 == "Total IS brut" { is = $4 }
  $1 ~ /^Acompte au / { a = a (a == "" ? "" : " ; ") $2; d = d substr($1, 12) " " }
  END { printf "résultat %s, IS %s (15 %% sur %s, 25 %% sur %s), acomptes 2025 %s (impot-societes.txt)|%s\n", r, is, b2, b4, a, d }' "$fichier")"
egal "Échéances des acomptes de $fichier" "${refait#*|}" "15/03/2025 15/06/2025 15/09/2025 15/12/2025 "
comparer "Impôt sur les sociétés" "${refait%|*}" "$attendu"
egal "Impôt sur les sociétés, chiffres attendus" "$attendu" \
  "résultat 13608,23, IS 2041,00 (15 % sur 13608,23, 25 % sur 0,00), acomptes 2025 510,00 ; 510,00 ; 510,00 ; 510,00"

# Salary tax: each employee's salaries of 2024 summed from the dossier (TS_TAXE_SALARIE) and cut into the annual
# slices of the firm's scale (TS_PARAM of 2024): 4,25 % of the whole, 4,25 % more between the two thresholds,
# 9,35 % more above the second; the sum taken at the establishment's share of turnover not liable to VAT; between
# the franchise and the décote's high threshold, three quarters of the gap to it taken off. taxe-salaires.txt
# must hold the same figures, to four decimals.
fichier="$sorties/taxe-salaires.txt"
[[ -s "$fichier" ]] || { echo "Fichier absent : $fichier" >&2; exit 1; }
bareme="$(sqlite3 -separator ' ' "$travail/demo/commun/C_REVISION.MDB" "SELECT TS_PARAM_TRANCHE_1_ANNUEL, TS_PARAM_TRANCHE_2_ANNUEL,
            TS_PARAM_TAUX_NORMAL, TS_PARAM_TAUX_1, TS_PARAM_TAUX_2, TS_PARAM_FRANCHISE, TS_PARAM_DECOTE_HAUT_ANNUEL
          FROM TS_PARAM WHERE TS_PARAM_ANNEE = 2024")"
part="$(sqlite3 -separator ' ' "$revision" "SELECT TTE_CA_NON_ASSUJETTI_NM1, TTE_CA_NM1 FROM TS_TAXE_ETABLISSEMENT WHERE TTE_ANNEE = 2024")"
attendu="$(sqlite3 -separator ' ' "$revision" "SELECT TSS_SAL_CODE, SUM(CAST(TTS_HIST_SAL_SALAIRE AS REAL)) FROM TS_TAXE_SALARIE
                                              GROUP BY TSS_SAL_CODE" | awk -v bareme="$bareme" -v part="$part" '
  BEGIN { split(bareme, b, " "); split(part, p, " ") }
  { s = int($2 + 0.5); norm += s; if (s > b[1]) m1 += (s < b[2] ? s : b[2]) - b[1]; if (s > b[2]) m2 += s - b[2] }
  END { tn = norm * b[3] / 100; t1 = m1 * b[4] / 100; t2 = m2 * b[5] / 100; brut = tn + t1 + t2; pc = int(p[1] * 100 / p[2])
        apres = brut * pc / 100; franchise = apres <= b[6] ? apres : 0; decote = apres > b[6] && apres < b[7] ? (b[7] - apres) * 3 / 4 : 0
        printf "Taux normal;%.4f;%.4f\nTaux majoré 1;%.4f;%.4f\nTaux majoré 2;%.4f;%.4f\nTaxe brute avant pourcentage;;%.4f\n", norm, tn, m1, t1, m2, t2, brut
        printf "Pourcentage d'"'"'imposition;;%.4f\nTaxe brute après pourcentage;;%.4f\nTaxe brute (ligne 13);;%.4f\n", pc, apres, apres
        printf "Franchise;;%.4f\nDécote;;%.4f\nTaxe nette due;;%.4f\n", franchise, decote, apres - franchise - decote }' | tr '.' ',')"
egal "Calcul de $fichier" "$(awk 'NR > 2 && $0 != "Tranche;Base;Taxe"' "$fichier")" "$attendu"
refait="$(awk -F';' '
  function r2(t) { sub(",", ".", t); t = sprintf("%.2f", t + 0); sub("[.]", ",", t); return t }
  $1 == "Taxe brute avant pourcentage" { brut = r2($3) } $1 == "Pourcentage d'"'"'imposition" { pc = $3 + 0 }
  $1 == "Taxe brute (ligne 13)" { l13 = r2($3) } $1 == "Décote" { decote = r2($3) } $1 == "Taxe nette due" { net = r2($3) }
  END { printf "2024 (2502), taxe brute %s à %d %%, soit %s, décote %s, taxe nette due %s (taxe-salaires.txt)\n", brut, pc, l13, decote, net }' "$fichier")"
comparer "Taxe sur les salaires" "$refait" "2024 (2502), taxe brute 6601,54 à 25 %, soit 1650,39, décote 292,21, taxe nette due 1358,17"

# Prepaid charge: the invoice of charges-constatees.txt is the dossier's line of 28/12/2024 on 606100; its period
# 15/12/2024 to 14/01/2025 leaves 14 days of 31 to 2025, the amount prorated to the cent (halves up); the entry
# moves exactly that from 606100 to the prepaid-charges account 486000 at the revision date.
fichier="$sorties/charges-constatees.txt"
[[ -s "$fichier" ]] || { echo "Fichier absent : $fichier" >&2; exit 1; }
facture="$(sqlite3 "$base" "SELECT printf('%.2f', L.LE_DEB_PIV - L.LE_CRE_PIV) FROM LIGNE_ECRITURE L JOIN ECRITURE E ON E.ECR_CODE = L.ECR_CODE
                            WHERE L.CPT_CODE = '606100' AND E.ECR_ANNEE = 2024 AND E.ECR_MOIS = 12 AND L.LE_JOUR = 28" | tr '.' ',')"
constate="$(awk -v f="$facture" "$awk_montants"' BEGIN { print montant(int(centimes(f) * 14 / 31 + 0.5)) }')"
egal "Charge de $fichier" "$(sed -n 3p "$fichier")" "606100;Facture Énergie Rhône;$facture;14/31;$constate;486000"
egal "Écriture de $fichier" "$(awk -F';' '$1 == "ORI_RCCA" { print $3 " " $4 " " $5 " " $6 }' "$fichier" | tr '\n' '|')" \
  "31/12/2024 486000 $constate 0,00|31/12/2024 606100 0,00 $constate|"
comparer "Charges constatées" "606100 $facture au prorata 14/31, constaté d'avance $constate ; écriture 2 lignes, $constate (charges-constatees.txt)" \
  "606100 632,26 au prorata 14/31, constaté d'avance 285,54 ; écriture 2 lignes, 285,54"

# DAS2: das2.txt read record by record (672 characters and CR LF each, its code at 22 to 24): sender, declarant,
# one beneficiary, the totals; the beneficiary is the adviser's card with the firm's SIRET and name, its fees zone
# (298 to 307, whole euros) the amount entered in the dossier (DAS2_DETAIL), the totals records carry the same sum
# and the count of beneficiaries; the declarant is the dossier's SIREN.
fichier="$sorties/das2.txt"
[[ -s "$fichier" ]] || { echo "Fichier absent : $fichier" >&2; exit 1; }
egal "Enregistrements de $fichier (longueur, code)" \
  "$(LC_ALL=C.UTF-8 awk '{ printf "%d %s%s", length($0), substr($0, 22, 3), /\r$/ ? " " : "(sans CR) " }' "$fichier")" \
  "673 010 673 020 673 210 673 300 673 310 "
honoraires="$(sqlite3 "$revision" "SELECT CAST(SUM(DAS2_D_MT) AS INTEGER) FROM DAS2_DETAIL WHERE DAS2_D_NAT = 'H'")"
egal "Bénéficiaire de $fichier" \
  "$(LC_ALL=C.UTF-8 awk 'substr($0, 22, 3) == "210" { t = substr($0, 89, 50); sub(/ +$/, "", t); print substr($0, 25, 14) "|" t "|" substr($0, 298, 10) + 0 }' "$fichier")" \
  "$(sqlite3 "$travail/demo/commun/C_COMPTA.MDB" "SELECT DEST_SIREN || DEST_NIC || '|' || DEST_LIB FROM DESTINATAIRE WHERE DEST_CODE = 'CABDEMO'")|$honoraires"
egal "Totaux de $fichier" \
  "$(LC_ALL=C.UTF-8 awk 'substr($0, 22, 3) == "300" { a = substr($0, 169, 12) + 0 } substr($0, 22, 3) == "310" { b = substr($0, 186, 12) + 0; n = substr($0, 36, 6) + 0 }
                        END { print a " " b " " n }' "$fichier")" "$honoraires $honoraires 1"
egal "Déclarant de $fichier" "$(awk 'substr($0, 22, 3) == "020" { print substr($0, 1, 14) }' "$fichier")" \
  "$(sqlite3 "$commun" "SELECT DOS_SIREN || DOS_NIC FROM DOSSIER WHERE DOS_CODE = 'DEMO'")"
comparer "DAS2" "DAS2 pour l'exercice 2024, $(grep -c $'^.\{21\}210' "$fichier") bénéficiaire(s), honoraires $honoraires,00, fichier EDI-DAS2 de $(grep -c . "$fichier") enregistrements (das2.txt)" \
  "DAS2 pour l'exercice 2024, 1 bénéficiaire(s), honoraires 3600,00, fichier EDI-DAS2 de 5 enregistrements"

# CVAE: the first column of cvae.txt is the dossier's turnover (class 70) and value added (70 less 60, 61, 62) of
# its balance, as stored in its CET_CVAE row; the reference turnover and the value added kept are those in whole
# euros (the value added under 80 % of the turnover); below 500000 of turnover the rate and the contribution are 0.
fichier="$sorties/cvae.txt"
[[ -s "$fichier" ]] || { echo "Fichier absent : $fichier" >&2; exit 1; }
ca="$(centimes "l.CPT_CODE LIKE '70%'")"
va=$((ca - $(centimes "l.CPT_CODE LIKE '60%' OR l.CPT_CODE LIKE '61%' OR l.CPT_CODE LIKE '62%'")))
euros() { printf '%d,00' $((($1 + 50) / 100)); }
egal "Année 2024 de $fichier" "$(sed -n 3p "$fichier")" \
  "2024;$(montant "$ca");$(montant "$va");$(euros "$ca");$(euros "$va");0,00;0,00;0,00"
egal "Ligne CET_CVAE du dossier" "$(sqlite3 "$revision" "SELECT printf('%.2f %.2f %.2f', CVAE_CA_N1, CVAE_VA_N1, CVAE_COTIS_TOT_N1) FROM CET_CVAE")" \
  "$(montant "$ca" | tr ',' '.') $(montant "$va" | tr ',' '.') 0.00"
comparer "CVAE" "2024 CA de référence $(euros "$ca"), valeur ajoutée retenue $(euros "$va"), taux 0,00 %, cotisation totale 0,00 (cvae.txt)" \
  "2024 CA de référence 89027,00, valeur ajoutée retenue 13608,00, taux 0,00 %, cotisation totale 0,00"

# Vehicle taxes: the car of vehicules.txt is the dossier's one vehicle (TVTS), stored once; its CO2 tax is the 2024
# marginal scale over its grams (WLTP thresholds 15, 56, 64, 96, 116, 136, 156, 176 g/km) at the firm's tariff per
# gram (PARAM_TARIF_TVTS), its air tax the firm's tariff of its class, over the 366 days of 2024 it was owned.
fichier="$sorties/vehicules.txt"
[[ -s "$fichier" ]] || { echo "Fichier absent : $fichier" >&2; exit 1; }
vehicule="$(sqlite3 -separator ' ' "$revision" "SELECT TVTS_IMMAT, TVTS_CO2, TVTS_CLASSE FROM TVTS")"
tarif="$(sqlite3 -separator ' ' "$travail/demo/commun/C_REVISION.MDB" "SELECT TARIF_BAR1_1, TARIF_BAR1_2, TARIF_BAR1_3, TARIF_BAR1_4,
          TARIF_BAR1_5, TARIF_BAR1_6, TARIF_BAR1_7, TARIF_BAR1_8, TARIF_BAR4_1E, TARIF_BAR4_2E, TARIF_BAR4_3E
        FROM PARAM_TARIF_TVTS WHERE TARIF_MIL = 2024")"
attendu="$(awk -v v="$vehicule" -v t="$tarif" 'BEGIN {
  split(v, a, " "); split(t, p, " "); split("15 56 64 96 116 136 156 176 9999", s, " ")
  for (n = 1; n <= 8; ++n) if (a[2] >= s[n]) co2 += ((a[2] < s[n + 1] ? a[2] + 1 : s[n + 1]) - s[n]) * p[n]
  air = a[3] == "E" ? p[9] : a[3] == "1" ? p[10] : p[11]
  printf "%s;01/01/2024;31/12/2024;366;%d;%s;%.2f;%.2f;%.2f\n", a[1], a[2], a[3], co2, air, co2 + air }' | tr '.' ',')"
egal "Véhicule de $fichier" "$(sed -n '3,$p' "$fichier")" "$attendu"
comparer "Taxes des véhicules" "2024 : $(grep -c ';../../2024;' "$fichier") véhicule(s), taxes ${attendu##*;} (vehicules.txt)" \
  "2024 : 1 véhicule(s), taxes 293,00"

# Result allocation: the result of affectation-resultat.txt made again from the dossier's balance (classes 7 less
# classes 6, in cents); the legal reserve 5 % of it to the cent (halves up); the dividends of the distribution
# decided on 30/06/2025 split by the partners' shares (ASSOCIE), a natural person under the flat-rate levy paying
# 12,8 % and the distribution's social levies, a legal person none; the new carry-forward what is left. The entry
# debits the profit on 120000 and credits each partner's net on his account, the levies on 442400, the reserve on
# 106100 and the carry-forward on 110000, balanced; each item stored once in the dossier.
fichier="$sorties/affectation-resultat.txt"
[[ -s "$fichier" ]] || { echo "Fichier absent : $fichier" >&2; exit 1; }
comptes="$travail/demo/dossiers/1DEMO/D_COMPTA.MDB"
resultat="$(sqlite3 "$base" "SELECT SUM(CAST(ROUND(BAL_CRE_N * 100) AS INTEGER) - CAST(ROUND(BAL_DEB_N * 100) AS INTEGER)) FROM BALANCE
                             WHERE CPT_CODE LIKE '6%' OR CPT_CODE LIKE '7%'")"
distribution="$(sqlite3 -separator ' ' "$comptes" "SELECT CAST(ROUND(DIV_MONTANT * 100) AS INTEGER), DIV_NBPART, DIV_PRVT_SOCIAUX FROM DIVIDENDE
                                                   WHERE DATE(DIV_DECISION) = '2025-06-30'")"
associes="$(sqlite3 -separator ';' "$comptes" "SELECT TRIM(ASS_RS || ' ' || COALESCE(ASS_PRENOM, '')), ASS_NUM_CPT, ASS_NBPART, ASS_MORALE, ASS_PFU
                                              FROM ASSOCIE ORDER BY ASS_CODE")"
# Each partner "name;account;gross;levies;net" in cents, from his shares of the distribution.
parts="$(awk -F';' -v d="$distribution" '
  function arrondi(x) { return int(x + 0.5) }
  BEGIN { split(d, v, " ") }
  { brut = arrondi(v[1] * $3 / v[2]); prel = $4 == 1 || $5 != 1 ? 0 : arrondi(brut * 12.8 / 100) + arrondi(brut * v[3] / 100)
    print $1 ";" $2 ";" brut ";" prel ";" brut - prel }' <<<"$associes")"
dividendes="${distribution%% *}"
reserve=$(((resultat * 5 + 50) / 100))
reste=$((resultat - reserve - dividendes))
nets=0; prels=0; lignesAssocies=""; credits=""; n=0
while IFS=';' read -r nom compte brut prel net; do
  nets=$((nets + net)); prels=$((prels + prel)); n=$((n + 1))
  lignesAssocies+="$nom;$compte;$(montant "$brut");$(montant "$prel");$(montant "$net")"$'\n'
  credits+="$compte 0,00 $(montant "$net")|"
done <<<"$parts"
egal "Lignes de $fichier" "$(awk -F';' '$1 ~ /^AR(2|4|12|15)$/ { print $1 " " $4 " " $5 }' "$fichier" | tr '\n' '|')" \
  "AR2 $(montant "$resultat") |AR4 0,00 $(montant "$reserve")|AR12  $(montant "$dividendes")|AR15 $(montant "$reste") |"
egal "Associés de $fichier" "$(awk '/^Associé;/ { f = 1; next } /^Écriture proposée;/ { f = 0 } f' "$fichier")" "${lignesAssocies%$'\n'}"
egal "Écriture de $fichier" "$(awk -F';' '$1 == "ORI_RAFR2024" { print $4 " " $5 " " $6 }' "$fichier" | tr '\n' '|')" \
  "120000 $(montant "$resultat") 0,00|${credits}442400 0,00 $(montant "$prels")|106100 0,00 $(montant "$reserve")|110000 0,00 $(montant "$reste")|"
attendu="2024 (bénéfice) décidée le 30/06/2025 : résultat $(montant "$resultat"), réserve légale $(montant "$reserve"), dividendes $(montant "$dividendes") à $n associé(s) (nets $(montant "$nets"), prélèvements $(montant "$prels")), report à nouveau $(montant "$reste") ; écriture $((n + 4)) lignes, $(montant "$resultat")"
egal "Équilibre de l'écriture de $fichier" \
  "$(awk -F';' "$awk_montants"' $1 == "ORI_RAFR2024" { d += centimes($5); c += centimes($6) } END { print montant(d) " " montant(c) }' "$fichier")" \
  "$(montant "$resultat") $(montant "$resultat")"
refait="$(awk -F';' "$awk_montants"'
  NR == 1 { sub(/^Affectation du résultat /, ""); sub(/ du dossier DEMO, décision du /, "|"); split($0, t, "|") }
  $1 == "AR2" { r = $4 } $1 == "AR4" { l = $5 } $1 == "AR12" { dv = $5 } $1 == "AR15" { ran = $4 }
  /^Associé;/ { a = 1; next } /^Écriture proposée;/ { a = 0; e = 1; next }
  a { ++n; nets += centimes($5); prels += centimes($4) }
  e { ++lignes; debit += centimes($5) }
  END { printf "%s décidée le %s : résultat %s, réserve légale %s, dividendes %s à %d associé(s) (nets %s, prélèvements %s), report à nouveau %s ; écriture %d lignes, %s (affectation-resultat.txt)\n",
               t[1], t[2], r, l, dv, n, montant(nets), montant(prels), ran, lignes, montant(debit) }' "$fichier")"
comparer "Affectation du résultat" "$refait" "$attendu"
egal "Affectation du résultat, chiffres attendus" "$attendu" \
  "2024 (bénéfice) décidée le 30/06/2025 : résultat 13608,23, réserve légale 680,41, dividendes 6000,00 à 2 associé(s) (nets 4920,00, prélèvements 1080,00), report à nouveau 6927,82 ; écriture 6 lignes, 13608,23"

# EDI-TDFC: edi-tdfc.txt read by its segments (Latin-1): the envelope's counts and references; a BALANC message,
# then an INFENT message, each in its group, from the dossier (its SIREN) to the firm's centre CGARHONE (its SIRET,
# the dossier's membership number) through the partner's relay. The INFENT carries the identification form (the
# dossier, its exercise, its tax reference) and the three zones of the income statement 2052, made again from
# the dossier's entry lines of 2024 (net turnover: credits less debits under 70; raw materials and other
# supplies: 601 and 602; other purchases and external charges: 604 to 606, 61 and 62, the electricity of 606100
# among them). The BALANC has one line per account: each general account's movements and
# balance those of the dossier's BALANCE, the movements of all lines the dossier's totals (third parties under
# their collectives), the closing totals the sums of the lines' balances. The control report holds the checks'
# two questions answered Yes and no message of the generation; no sending is logged (the file is not filed).
fichier="$sorties/edi-tdfc.txt"
[[ -s "$fichier" && -s "$sorties/controle-edi-tdfc.txt" ]] || { echo "Fichiers absents : $fichier, controle-edi-tdfc.txt" >&2; exit 1; }
segments="$(LC_ALL=C perl -0777 -ne 'while (/((?:[^?\x27]|\?.)*)\x27/gs) { print "$1\n" }' "$fichier" | iconv -f ISO-8859-1 -t UTF-8)"
egal "Début de $fichier" "$(head -2 <<<"$segments" | cut -c1-4 | tr '\n' ' ')" "UNA: UNB+ "
egal "Fin de $fichier" "$(tail -1 <<<"$segments")" \
  "UNZ+$(grep -c '^UNG+' <<<"$segments")+$(grep -m1 '^UNB+' <<<"$segments" | cut -d+ -f6)"
# Each group "type:segments of its message as counted:its UNT:its UNE".
egal "Groupes et messages de $fichier" "$(awk -F'+' '
  /^UNG\+/ { ++g; type = $2 } /^UNH\+/ { debut = NR; ref = $2 } /^UNT\+/ { unt = $0; n = NR - debut + 1 }
  /^UNE\+/ { printf "%s %s %s ", type, unt == "UNT+" n "+" ref ? "ok" : unt, $0 }' <<<"$segments")" \
  "BALANC ok UNE+1+1 INFENT ok UNE+1+2 "
egal "Exercice de $fichier" "$(grep -E '^DTM\+(452|ZZZ):' <<<"$segments" | tr '\n' ' ')" \
  "DTM+452:2024010120241231:718 DTM+ZZZ:20240101:102 DTM+ZZZ:20241231:102 DTM+ZZZ:12:802 "
egal "Déclarant de $fichier" "$(grep -E '^NAD\+(DT|ZZZ)\+' <<<"$segments" | cut -d+ -f3 | tr '\n' ' ')" \
  "$(sqlite3 "$commun" "SELECT DOS_SIREN FROM DOSSIER WHERE DOS_CODE = 'DEMO'" | sed 's/.*/&:100:107 &:100:107 &:100:ZZZ /')"
egal "Références fiscales de $fichier" "$(grep -E '^(RFF\+ACD:IS|IND\+\+F-IDENTIF .*KDRFF|RFF\+ZZZ:IS)' <<<"$segments" | tr '\n' ' ')" \
  "RFF+ACD:IS1 RFF+ACD:IS1 IND++F-IDENTIF 2500000000KDRFF RFF+ZZZ:IS1 "
egal "Centre de $fichier et adhésion" "$(grep --no-group-separator -A1 '^NAD+HP+' <<<"$segments" | sed -E 's/^NAD\+HP\+([0-9]+):.*/\1/' | sort -u | tr '\n' ' ')" \
  "$(sqlite3 "$travail/demo/commun/C_COMPTA.MDB" "SELECT DEST_SIREN || DEST_NIC FROM DESTINATAIRE WHERE DEST_CODE = 'CGARHONE'") RFF+ACD:$(sqlite3 "$comptes" "SELECT PAR_NUMADH FROM PARAMETRE") "
egal "Relais de $fichier" "$(grep '^NAD+MR+' <<<"$segments" | cut -d+ -f3 | sort -u)" \
  "$(sqlite3 "$travail/demo/commun/C_COMPTA.MDB" "SELECT TEDI_NUM_RELAIS FROM TRANSFERT_EDILIASSE"):100:268"
zones2052="$(awk '/^IND\+\+2052 / { zone = substr($0, 26, 2); next } zone != "" && /^MOA\+ZZZ:/ { print zone " " substr($0, 9); zone = "" }' <<<"$segments" | tr '\n' ' ')"
matieres="$(centimes "l.CPT_CODE LIKE '601%' OR l.CPT_CODE LIKE '602%'")"
autresAchats="$(centimes "l.CPT_CODE LIKE '604%' OR l.CPT_CODE LIKE '605%' OR l.CPT_CODE LIKE '606%' OR l.CPT_CODE LIKE '61%'
                        OR l.CPT_CODE LIKE '62%'")"
egal "Zones 2052 de $fichier" "$zones2052" "FL $(montant "$production") FU $(montant "$matieres") FW $(montant "$autresAchats") "
# "account debit-movements credit-movements balance" per line, in cents (the balance debit positive).
lignes="$(awk -F'[+:]' "$awk_montants"'
  function fin() { if (compte != "") printf "%s %d %d %d\n", compte, d, c, s }
  /^LIN\+/ { fin(); compte = ""; d = c = s = 0 }
  /^MOA\+375:/ { d = centimes($3) } /^MOA\+374:/ { c = centimes($3) }
  /^MOA\+516:/ { s = centimes($3) } /^MOA\+517:/ { s = -centimes($3) }
  /^CPT\+4\+/ { compte = $3 }
  /^EQN\+/ { fin(); compte = "" }' <<<"$segments")"
generaux="$(sqlite3 -separator ' ' "$base" "SELECT CPT_CODE, CAST(ROUND(BAL_DEB_N * 100) AS INTEGER), CAST(ROUND(BAL_CRE_N * 100) AS INTEGER),
                                            CAST(ROUND(BAL_DEB_N * 100) AS INTEGER) - CAST(ROUND(BAL_CRE_N * 100) AS INTEGER)
                                          FROM BALANCE WHERE CPT_CATEG = 'G' AND (BAL_DEB_N <> 0 OR BAL_CRE_N <> 0) ORDER BY CPT_CODE")"
egal "Comptes généraux de $fichier" "$(awk 'NR == FNR { g[$1] = 1; next } $1 in g' <(echo "$generaux") <(echo "$lignes"))" "$generaux"
egal "Mouvements de $fichier" "$(awk '{ d += $2; c += $3 } END { print d " " c }' <<<"$lignes")" \
  "$(sqlite3 -separator ' ' "$base" "SELECT SUM(CAST(ROUND(BAL_DEB_N * 100) AS INTEGER)), SUM(CAST(ROUND(BAL_CRE_N * 100) AS INTEGER)) FROM BALANCE")"
egal "Totaux de $fichier" "$(grep -E '^(EQN|MOA\+52[01]):?' <<<"$segments" | tr '\n' ' ')" \
  "$(awk "$awk_montants"' { ++n; if ($4 > 0) d += $4; else c -= $4 }
       END { printf "EQN+%d:11 MOA+520:%s:EUR:5:29 MOA+521:%s:EUR:5:30 ", n, montant(d), montant(c) }' <<<"$lignes")"
# The two questions of the checks, answered Yes, and no message of the generation.
egal "Contrôle du fichier EDI-TDFC" "$(awk 'NR > 2' "$sorties/controle-edi-tdfc.txt")" \
  "Contrôle avant génération;;ATTENTION ! Il existe des écritures non validées pour la période demandée ! Voulez-vous continuer ?;Oui
Contrôle avant génération;;Le millésime cerfas \"2025\" est le millésime N-1 ! Voulez-vous continuer la génération ?;Oui"
egal "Envois EDI-TDFC consignés" "$(sqlite3 "$travail/demo/commun/C_COMPTA.MDB" "SELECT COUNT(*) FROM GEN_EDI_TDFC")" "0"
comparer "EDI-TDFC" "liasse 2025 pour CGARHONE (OGA) par le relais $(grep -m1 '^NAD+MR+' <<<"$segments" | cut -d+ -f3 | cut -d: -f1) : messages $(grep '^UNH+' <<<"$segments" | cut -d+ -f3 | cut -d: -f1 | paste -sd, | sed 's/,/, /g') ; $(grep -c '^IND++' <<<"$segments") zones dont 2052 $(sed -E 's/^FL ([^ ]+) FU ([^ ]+) FW ([^ ]+) $/FL \1, FU \2, FW \3/' <<<"$zones2052") ; balance de $(grep -c . <<<"$lignes") comptes, mouvements débit $(montant "$(awk '{ d += $2 } END { print d }' <<<"$lignes")"), crédit $(montant "$(awk '{ c += $3 } END { print c }' <<<"$lignes")") ; $(grep -c . <<<"$segments") segments, $(grep -c '^Contrôle avant génération;' "$sorties/controle-edi-tdfc.txt") question(s) avant génération, $(awk 'NR > 2' "$sorties/controle-edi-tdfc.txt" | grep -vc '^Contrôle avant génération;') message(s) de contrôle (edi-tdfc.txt)" \
  "liasse 2025 pour CGARHONE (OGA) par le relais 6900123 : messages BALANC, INFENT ; 13 zones dont 2052 FL 89027,26, FU 49278,07, FW 26140,96 ; balance de 15 comptes, mouvements débit 351852,50, crédit 351852,50"

# The outputs made again on the same installation, in the demo's environment: the statement put in place a
# second time gives the same page; without its row in the firm's base, the page is refused by name and no PDF
# of an earlier run is left under its name.
demo="$travail/demo"
sorties_() {
  TMPDIR="$demo/tmp" XDG_CONFIG_HOME="$demo/config" XDG_DATA_HOME="$demo/donnees" XDG_STATE_HOME="$demo/etat" \
    XDG_CACHE_HOME="$demo/cache" "$build/demo/kel_demo" sorties "$demo" "$demo/demo.kel" "$1"
}
premiere="$(imprime "Page de plaquette")"
# The bank statements are not filed again: both importers refuse their file as already present.
releves="SELECT KEL_PERD || '|' || KEL_PERF || '|' || KEL_SLDD || '|' || KEL_SLDF || '|' || KEL_CONTENU FROM KEL_BANQUE
         WHERE DOS_CODE = 'DEMO' ORDER BY KEL_CODE"
avant="$(sqlite3 "$demo/commun/C_COMPTA.MDB" "$releves")"
premieres=()
for libelle in "Balance analytique" Grand-livre "Balance des comptes" "Balance de révision" "Guide de révision" Emprunt "Impôt sur les sociétés" "Taxe sur les salaires" "Charges constatées" DAS2 CVAE "Taxes des véhicules" "Affectation du résultat" EDI-TDFC; do premieres+=("$(imprime "$libelle")"); done
if ! sorties_ "$racine/examples" >"$travail/sortie.txt" 2>&1; then
  cat "$travail/sortie.txt" >&2
  echo "Les sorties refaites sur la même installation ont échoué." >&2
  code=1
elif [[ "$(imprime "Page de plaquette")" != "$premiere" ]]; then
  printf 'Page de plaquette refaite : %s\n  la première fois : %s\n' "$(imprime "Page de plaquette")" "$premiere" >&2
  code=1
fi
apres="$(sqlite3 "$demo/commun/C_COMPTA.MDB" "$releves")"
if [[ "$apres" != "$avant" || "$(grep -c '^Avertissement;(REJ) .* déjà présent' "$sorties/releves.txt")" != 2 ]]; then
  printf 'Relevés du dossier DEMO refaits :\n%s\n  la première fois :\n%s\n' "$apres" "$avant" >&2
  code=1
fi
# A second run on the dossier already revised, its loan already ticked and computed, its tax already computed,
# prints the same lines.
i=0
for libelle in "Balance analytique" Grand-livre "Balance des comptes" "Balance de révision" "Guide de révision" Emprunt "Impôt sur les sociétés" "Taxe sur les salaires" "Charges constatées" DAS2 CVAE "Taxes des véhicules" "Affectation du résultat" EDI-TDFC; do
  if [[ "$(imprime "$libelle")" != "${premieres[$i]}" ]]; then
    printf '%s refaite : %s\n  la première fois : %s\n' "$libelle" "$(imprime "$libelle")" "${premieres[$i]}" >&2
    code=1
  fi
  i=$((i + 1))
done
# Each item of the prepaid-charges assistant is stored once, whatever the number of runs.
egal "Charges constatées d'avance du dossier après deux passages" \
  "$(sqlite3 "$revision" "SELECT COUNT(*) FROM CHARGE_CONSTATE_AVANCE")" "1"
egal "Bénéficiaires et honoraires de la DAS2 du dossier après deux passages" \
  "$(sqlite3 "$revision" "SELECT (SELECT COUNT(*) FROM DAS2) || ' ' || (SELECT COUNT(*) FROM DAS2_DETAIL)")" "1 1"
egal "Véhicules du dossier après deux passages" "$(sqlite3 "$revision" "SELECT COUNT(*) FROM TVTS")" "1"
egal "Envois EDI-TDFC consignés après deux passages" "$(sqlite3 "$demo/commun/C_COMPTA.MDB" "SELECT COUNT(*) FROM GEN_EDI_TDFC")" "0"
egal "Affectation du résultat du dossier après deux passages (lignes, commentaires, réglages ; distributions, leurs lignes)" \
  "$(sqlite3 "$revision" "SELECT (SELECT COUNT(*) FROM AFFECT_RESULTAT) || ' ' || (SELECT COUNT(*) FROM AFFECT_RESULTAT_DET) || ' ' ||
                                 (SELECT COUNT(*) FROM AR_PARAM)") ; $(sqlite3 "$comptes" "SELECT (SELECT COUNT(*) FROM DIVIDENDE) || ' ' ||
                                 (SELECT COUNT(*) FROM LIGNE_DIVIDENDE)")" "2 1 1 ; 1 2"
sansEtat="$travail/exemples-sans-etat"
cp -r "$racine/examples" "$sansEtat"
echo "DELETE FROM ETAT WHERE ETA_CODE = 'DEMO_CRS';" >"$sansEtat/PLAQUETTE_DEMO.sql"
if sorties_ "$sansEtat" >"$travail/refus.txt" 2>&1; then
  echo "Page de plaquette faite sans son état dans la base du cabinet." >&2
  code=1
elif ! grep -q "^kel_demo : .*L'état DEMO_CRS n'est pas dans la base de plaquette du cabinet" "$travail/refus.txt"; then
  cat "$travail/refus.txt" >&2
  echo "Refus de la page de plaquette sans son état : message attendu absent." >&2
  code=1
fi
if [[ -e "$sorties/plaquette.pdf" || -e "$sorties/plaquette.pdf.tmp" ]]; then
  echo "Page de plaquette refusée, mais un PDF reste : $(ls "$sorties" | grep plaquette)" >&2
  code=1
fi
# The centre's SIRET put back as the sample gives it (its key is wrong): the tax package's control report holds
# that error, so no file is produced, none of the earlier run stays under the output's name and nothing is logged.
siretFaux="$travail/exemples-siret-faux"
cp -r "$racine/examples" "$siretFaux"
echo "UPDATE DESTINATAIRE SET DEST_SIREN = '338912345', DEST_NIC = '00036' WHERE DEST_CODE = 'CGARHONE';" >"$siretFaux/CENTRE_GESTION.sql"
if sorties_ "$siretFaux" >"$travail/refus.txt" 2>&1; then
  echo "Fichier EDI-TDFC produit pour un centre dont le SIRET est faux." >&2
  code=1
elif ! grep -A1 "^kel_demo : .*Fichier EDI-TDFC non produit, la génération a relevé des erreurs :" "$travail/refus.txt" |
       grep -qx "  Destinataire NAD/HP : Le numéro SIRET du destinataire EDI OGA est incorrect."; then
  cat "$travail/refus.txt" >&2
  echo "Refus du fichier EDI-TDFC pour le SIRET faux du centre : message attendu absent." >&2
  code=1
fi
for f in edi-tdfc.txt edi-tdfc.txt.tmp controle-edi-tdfc.txt; do
  [[ ! -e "$sorties/$f" ]] || { echo "Fichier EDI-TDFC refusé, mais $f reste" >&2; code=1; }
done
egal "Envois EDI-TDFC consignés après le refus" "$(sqlite3 "$demo/commun/C_COMPTA.MDB" "SELECT COUNT(*) FROM GEN_EDI_TDFC")" "0"
exit $code
