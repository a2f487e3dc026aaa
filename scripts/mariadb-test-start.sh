#!/usr/bin/env bash
# Starts throwaway MariaDB servers for the MySQL engine tests and the benchmarks: each with its own data folder
# under a temporary directory, listening on 127.0.0.1 only, on a free port, with a test account whose password
# is random per run (it may grant rights, so that a test can make an account with fewer).
# Usage: mariadb-test-start.sh ENVFILE [COUNT]
# COUNT servers (1 by default; "auto": $KEL_MARIADB_SERVEURS, else as many as the processors this script may
# use, at most 8). Writes to ENVFILE the values of the first server the tests read (KEL_MARIADB_DIR,
# KEL_MARIADB_PID, KEL_MARIADB_HOST, KEL_MARIADB_PORT, KEL_MARIADB_USER, KEL_MARIADB_PASSWORD) and
# KEL_MARIADB_SERVEURS, the count; the values of server i (1 .. COUNT-1) go to ENVFILE.i. A test program
# takes one server for itself (data/engines/tests/MySQLBaseTest.h), so that programs whose schemas have fixed
# names run at the same time, each on its own server. mariadb-test-stop.sh ENVFILE stops the servers by their
# process ids and removes it all. Never touches a server it did not start.
set -euo pipefail
# The server program lives in /usr/sbin, which a user's PATH may leave out.
export PATH="$PATH:/usr/sbin:/sbin"
ENVFILE=${1:?usage: mariadb-test-start.sh ENVFILE [COUNT]}
NOMBRE=${2:-1}
if [ "$NOMBRE" = auto ]; then
  NOMBRE=${KEL_MARIADB_SERVEURS:-$(nproc)}
  [ "$NOMBRE" -gt 8 ] 2>/dev/null && NOMBRE=8
fi
case "$NOMBRE" in
  '' | *[!0-9]* | 0) echo "nombre de serveurs incorrect : $NOMBRE" >&2; exit 1 ;;
esac
SCRIPTS=$(cd "$(dirname "$0")" && pwd)
# Servers an earlier start left running (the fixture started again without being stopped) are stopped before
# their env files are replaced, or nothing would stop them any more.
"$SCRIPTS/mariadb-test-stop.sh" "$ENVFILE" || true
rm -f "$ENVFILE" "$ENVFILE".[0-9]*
UTILISATEUR=$(id -un)

port_libre() {
  # A port nobody listens on (connecting to it is refused).
  local p
  for _ in $(seq 1 50); do
    p=$(( 20000 + RANDOM % 30000 ))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then echo "$p"; return 0; fi
  done
  return 1
}

# One server, its values written to the file $1.
demarrer() {
  local fichier=$1 D PID PORT pret PW
  D=$(mktemp -d -t kel-mariadb.XXXXXX)
  # Each server keeps its temporary tables in its own folder: those of servers set up side by side in the same
  # temporary directory took each other's names.
  mkdir "$D/tmp"
  mariadb-install-db --no-defaults --user="$UTILISATEUR" --datadir="$D/data" --tmpdir="$D/tmp" --skip-test-db \
    --innodb-log-file-size=16M \
    --auth-root-authentication-method=socket >"$D/install.log" 2>&1 || { cat "$D/install.log" >&2; rm -rf "$D"; return 1; }
  PID=""
  for essai in 1 2 3 4 5; do
    PORT=$(port_libre)
    # Nothing a test server holds must outlive it: it never waits for the disk (no sync of its files, its
    # logs or its table definitions). A case makes and drops hundreds of tables, each an fsync or more
    # otherwise: the MariaDB tests took four times longer.
    mariadbd --no-defaults --user="$UTILISATEUR" --datadir="$D/data" --tmpdir="$D/tmp" --socket="$D/mysqld.sock" \
      --pid-file="$D/mysqld.pid" --port="$PORT" --bind-address=127.0.0.1 --skip-name-resolve \
      --log-error="$D/error.log" --skip-log-bin --debug-no-sync --skip-sync-frm \
      --innodb-flush-log-at-trx-commit=0 --innodb-doublewrite=0 --innodb-buffer-pool-size=32M \
      --innodb-log-file-size=16M \
      --max-connections=300 >/dev/null 2>&1 &
    PID=$!
    pret=0
    for _ in $(seq 1 300); do
      if mariadb-admin --no-defaults --socket="$D/mysqld.sock" -u"$UTILISATEUR" ping >/dev/null 2>&1; then pret=1; break; fi
      kill -0 "$PID" 2>/dev/null || break
      sleep 0.1
    done
    [ "$pret" = 1 ] && break
    # Port taken meanwhile, or a slow start: stop this attempt and try another port.
    kill "$PID" 2>/dev/null || true
    wait "$PID" 2>/dev/null || true
    PID=""
  done
  if [ -z "$PID" ]; then
    cat "$D/error.log" >&2 || true
    rm -rf "$D"
    return 1
  fi
  PW=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
  if ! mariadb --no-defaults --socket="$D/mysqld.sock" -u"$UTILISATEUR" \
    -e "CREATE USER 'kel'@'127.0.0.1' IDENTIFIED BY '$PW'; GRANT ALL ON *.* TO 'kel'@'127.0.0.1' WITH GRANT OPTION;"; then
    kill "$PID" 2>/dev/null || true
    wait "$PID" 2>/dev/null || true
    rm -rf "$D"
    return 1
  fi
  (
    umask 077
    printf 'KEL_MARIADB_DIR=%s\nKEL_MARIADB_PID=%s\nKEL_MARIADB_HOST=127.0.0.1\nKEL_MARIADB_PORT=%s\nKEL_MARIADB_USER=kel\nKEL_MARIADB_PASSWORD=%s\n' \
      "$D" "$PID" "$PORT" "$PW" >"$fichier"
  )
}

# The servers start side by side; the first one's file is written last, with the count, once all are up.
enfants=()
for i in $(seq 1 $((NOMBRE - 1))); do
  demarrer "$ENVFILE.$i" &
  enfants+=($!)
done
echec=0
demarrer "$ENVFILE.0" || echec=1
for p in "${enfants[@]}"; do wait "$p" || echec=1; done
if [ "$echec" = 0 ]; then
  (umask 077; { cat "$ENVFILE.0"; echo "KEL_MARIADB_SERVEURS=$NOMBRE"; } >"$ENVFILE")
  rm -f "$ENVFILE.0"
  echo "$ENVFILE"
  exit 0
fi
# One did not start: stop those that did.
for i in $(seq 0 $((NOMBRE - 1))); do "$SCRIPTS/mariadb-test-stop.sh" "$ENVFILE.$i" || true; done
exit 1
