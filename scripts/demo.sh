#!/usr/bin/env bash
# The demonstration of `make demo`: a fresh firm installation in a work folder under build/ (emptied at every
# run), the batch program run in one-file mode on a copy of the sample examples/1DEMOin, then on a copy of the
# invoicing export examples/FACTURES.TRS, then on the generic interface samples (till entries, last year's
# balance) each with its interface, then in folder recovery on a folder holding copies of the other samples
# (fixed assets in both forms, third parties, recipients), then in one-file mode on a copy of the backup
# examples/1DEMO.VRS, restored into the dossier; each run's report and exit code, a summary of what the dossier
# and the firm hold once every file is integrated, the same summary once the backup is restored (it holds the
# dossier as it was before the generic interface files), and where the files are. examples/README.md gives both
# summaries as they must print.
# Usage: scripts/demo.sh [build folder] (default build/release, where `make build` puts the programs); the work
# folder is $DEMO_TRAVAIL when set.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-build/release}" && pwd)"
travail="${DEMO_TRAVAIL:-$racine/build/demo-travail}"
for programme in "$build/integration/merav" "$build/demo/kel_demo"; do
  [[ -x "$programme" ]] || { echo "Programme absent : $programme (lancer make build)" >&2; exit 1; }
done

# merav run on the dossier with the folder Rep and the further arguments, then its report (the file Rapport) and
# its exit code followed by Note.
integrer() {
  local rep=$1 rapport=$2 note=$3 code=0
  shift 3
  "$build/integration/merav" "/FICHIERCONFIG=$configuration" /CABINET=1 /DOSSIER=DEMO "/REP=$rep" "$@" || code=$?
  echo "== Rapport d'exécution ($rapport)"
  cat "$rapport" 2>/dev/null || echo "(pas de rapport)"
  echo "== Code de sortie de merav : $code$note"
}

rm -rf "$travail"
mkdir -p "$travail/in" "$travail/config" "$travail/donnees"
# The run's settings, data, kept state (the error report) and temporary files stay inside the work folder.
export TMPDIR="$travail/tmp" XDG_CONFIG_HOME="$travail/config" XDG_DATA_HOME="$travail/donnees" \
  XDG_STATE_HOME="$travail/etat" XDG_CACHE_HOME="$travail/cache"

echo "== Installation d'un cabinet neuf (cabinet 1, dossier DEMO, exercice 2024) dans $travail"
configuration="$("$build/demo/kel_demo" installer "$travail" "$build/Base")"
cp "$racine/examples/1DEMOin" "$travail/in/1DEMOin"

echo "== Intégration du fichier $travail/in/1DEMOin"
integrer "$travail/in" "$travail/in/1DEMORapport.log" \
  " (0 : traitement fait ; 1 : le traitement n'a pas pu se faire)" /TYPEMET=F "/FICHIER=$travail/in/1DEMOin"

# The invoicing software's export of December (.TRS): without an operator, merav runs the invoicing window's
# "Ok" on its stored settings; the export is deleted once integrated.
facturation="$travail/facturation"
mkdir -p "$facturation"
cp "$racine/examples/FACTURES.TRS" "$facturation/FACTURES.TRS"
echo "== Intégration de l'export de facturation $facturation/FACTURES.TRS"
integrer "$facturation" "$facturation/1DEMORapport.log" "" /TYPEMET=F "/FICHIER=$facturation/FACTURES.TRS"

# The generic interface files: each runs the first interface of the dossier, so each sample's interface is
# put in place just before its run (examples/INTERFACE_*.sql), as a user would define it in the settings.
for generique in "CAISSE2024.csv INTERFACE_CAISSE.sql" "BALANCE2023.csv INTERFACE_BALANCE.sql"; do
  set -- $generique
  cp "$racine/examples/$1" "$travail/in/$1"
  "$build/demo/kel_demo" interface "$travail" "$racine/examples/$2"
  echo "== Intégration du fichier $travail/in/$1 (interface générique de examples/$2)"
  integrer "$travail/in" "$travail/in/${1%.*}Rapport.log" "" /TYPEMET=F "/FICHIER=$travail/in/$1" \
    "/FICHIER_LOG=$travail/in/${1%.*}Rapport.log"
done

# A folder recovery: no /TYPEMET=, so merav takes every file of the folder it knows, in its fixed order.
recuperation="$travail/recuperation"
mkdir -p "$recuperation"
for exemple in 1DEMOim 1DEMOIMMO.txt INTDOS.txt INTDEST.txt; do cp "$racine/examples/$exemple" "$recuperation/$exemple"; done
echo "== Récupération du répertoire $recuperation (immobilisations 1DEMOim et 1DEMOIMMO.txt, tiers INTDOS.txt," \
  "destinataires INTDEST.txt)"
integrer "$recuperation" "$recuperation/1DEMORapport.log" ""

echo "== Contenu du dossier et des communs du cabinet une fois les fichiers intégrés"
"$build/demo/kel_demo" resume "$travail" || true

# The backup of the dossier, restored into it without an operator (the windows' defaults).
restauration="$travail/restauration"
mkdir -p "$restauration"
cp "$racine/examples/1DEMO.VRS" "$restauration/1DEMO.VRS"
echo "== Restauration de la sauvegarde $restauration/1DEMO.VRS"
integrer "$restauration" "$restauration/1DEMORapport.log" "" /TYPEMET=F "/FICHIER=$restauration/1DEMO.VRS"

echo "== Contenu du dossier et des communs du cabinet après la restauration de la sauvegarde"
"$build/demo/kel_demo" resume "$travail" || true

"$build/demo/kel_demo" sorties "$travail" "$configuration" "$racine/examples"

cat <<FIN
== Fichiers
  Configuration       : $configuration
  Communs             : $travail/commun
  Dossier             : $travail/dossiers/1DEMO
  Fichier intégré     : $travail/in (renommé en .ERR quand une ligne a été refusée)
  Rapport             : $travail/in/1DEMORapport.log
  Export facturation  : $facturation (son rapport : 1DEMORapport.log ; supprimé une fois intégré)
  Récupération        : $recuperation (son rapport : 1DEMORapport.log)
  Restauration        : $restauration (son rapport : 1DEMORapport.log)
  Journal des erreurs : $XDG_STATE_HOME/kel/erreurs_merav.rpt
FIN
