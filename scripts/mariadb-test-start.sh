#!/usr/bin/env bash
# Starts a throwaway MariaDB server for the MySQL engine tests and the benchmark: its own data folder under a
# temporary directory, listening on 127.0.0.1 only, on a free port, with a test account whose password is
# random per run (it may grant rights, so that a test can make an account with fewer). Usage: mariadb-test-start.sh ENVFILE. Writes to ENVFILE the values the tests read
# (KEL_MARIADB_DIR, KEL_MARIADB_PID, KEL_MARIADB_HOST, KEL_MARIADB_PORT, KEL_MARIADB_USER,
# KEL_MARIADB_PASSWORD); mariadb-test-stop.sh ENVFILE stops the server by its process id and removes it all.
# Never touches a server it did not start.
set -euo pipefail
# The server program lives in /usr/sbin, which a user's PATH may leave out.
export PATH="$PATH:/usr/sbin:/sbin"
ENVFILE=${1:?usage: mariadb-test-start.sh ENVFILE}
rm -f "$ENVFILE"
D=$(mktemp -d -t kel-mariadb.XXXXXX)
UTILISATEUR=$(id -un)
mariadb-install-db --no-defaults --user="$UTILISATEUR" --datadir="$D/data" --skip-test-db \
  --auth-root-authentication-method=socket >"$D/install.log" 2>&1 || { cat "$D/install.log" >&2; rm -rf "$D"; exit 1; }

port_libre() {
  # A port nobody listens on (connecting to it is refused).
  local p
  for _ in $(seq 1 50); do
    p=$(( 20000 + RANDOM % 30000 ))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then echo "$p"; return 0; fi
  done
  return 1
}

PID=""
for essai in 1 2 3 4 5; do
  PORT=$(port_libre)
  mariadbd --no-defaults --user="$UTILISATEUR" --datadir="$D/data" --socket="$D/mysqld.sock" \
    --pid-file="$D/mysqld.pid" --port="$PORT" --bind-address=127.0.0.1 --skip-name-resolve \
    --log-error="$D/error.log" --skip-log-bin --innodb-buffer-pool-size=32M --max-connections=300 \
    >/dev/null 2>&1 &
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
  exit 1
fi

PW=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
mariadb --no-defaults --socket="$D/mysqld.sock" -u"$UTILISATEUR" \
  -e "CREATE USER 'kel'@'127.0.0.1' IDENTIFIED BY '$PW'; GRANT ALL ON *.* TO 'kel'@'127.0.0.1' WITH GRANT OPTION;"
umask 077
printf 'KEL_MARIADB_DIR=%s\nKEL_MARIADB_PID=%s\nKEL_MARIADB_HOST=127.0.0.1\nKEL_MARIADB_PORT=%s\nKEL_MARIADB_USER=kel\nKEL_MARIADB_PASSWORD=%s\n' \
  "$D" "$PID" "$PORT" "$PW" >"$ENVFILE"
echo "$ENVFILE"
