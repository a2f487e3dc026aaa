#!/usr/bin/env bash
# Stops the throwaway MariaDB server that mariadb-test-start.sh started (by its process id, read from the
# env file it wrote) and removes its temporary folder and the env file. Nothing to do without env file.
set -euo pipefail
ENVFILE=${1:?usage: mariadb-test-stop.sh ENVFILE}
[ -f "$ENVFILE" ] || exit 0
# shellcheck disable=SC1090
. "$ENVFILE"
case "${KEL_MARIADB_DIR:-}" in
  */kel-mariadb.*) ;;
  *) echo "dossier de serveur inattendu : ${KEL_MARIADB_DIR:-}" >&2; exit 1 ;;
esac
if [ -n "${KEL_MARIADB_PID:-}" ] && kill -0 "$KEL_MARIADB_PID" 2>/dev/null; then
  kill "$KEL_MARIADB_PID" 2>/dev/null || true
  for _ in $(seq 1 300); do kill -0 "$KEL_MARIADB_PID" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$KEL_MARIADB_PID" 2>/dev/null || true
fi
rm -rf "$KEL_MARIADB_DIR"
rm -f "$ENVFILE"
