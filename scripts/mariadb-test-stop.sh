#!/usr/bin/env bash
# Stops the throwaway MariaDB servers that mariadb-test-start.sh started (by their process ids, read from the
# env files it wrote: ENVFILE, and ENVFILE.1 ... for the others) and removes their temporary folders, the
# env files and the files the test programs took their server with. Nothing to do without env file.
set -euo pipefail
ENVFILE=${1:?usage: mariadb-test-stop.sh ENVFILE}

arreter() {
  local KEL_MARIADB_DIR="" KEL_MARIADB_PID=""
  # shellcheck disable=SC1090
  . "$1"
  case "${KEL_MARIADB_DIR:-}" in
    */kel-mariadb.*) ;;
    *) echo "dossier de serveur inattendu : ${KEL_MARIADB_DIR:-}" >&2; return 1 ;;
  esac
  # The process id of an old env file may have passed to another process since: only the server started on
  # that folder is stopped.
  if [ -n "${KEL_MARIADB_PID:-}" ] && tr '\0' ' ' 2>/dev/null <"/proc/$KEL_MARIADB_PID/cmdline" |
    grep -qF -- "--datadir=$KEL_MARIADB_DIR/data "; then
    kill "$KEL_MARIADB_PID" 2>/dev/null || true
    for _ in $(seq 1 300); do kill -0 "$KEL_MARIADB_PID" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$KEL_MARIADB_PID" 2>/dev/null || true
  fi
  rm -rf "$KEL_MARIADB_DIR"
  rm -f "$1"
}

[ -f "$ENVFILE" ] || exit 0
NOMBRE=$(sed -n 's/^KEL_MARIADB_SERVEURS=\([0-9]*\)$/\1/p' "$ENVFILE")
# The servers stop side by side.
enfants=()
for i in $(seq 1 $(( ${NOMBRE:-1} - 1 ))); do
  if [ -f "$ENVFILE.$i" ]; then arreter "$ENVFILE.$i" & enfants+=($!); fi
done
code=0
arreter "$ENVFILE" || code=1
for p in "${enfants[@]}"; do wait "$p" || code=1; done
rm -f "$ENVFILE".verrou.*
exit "$code"
