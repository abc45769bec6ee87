#!/usr/bin/env bash
# Sets up a fresh machine and starts the program on a private local MariaDB
# server with the demo hotel. The server and its data live under
# $QUORVINTALE_HOME (default ~/.local/share/quorvintale) and are reused on
# later runs; the schema and demo data are loaded on the first start only.
# The server keeps running after the program closes; `scripts/run.sh stop`
# stops it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
home=${QUORVINTALE_HOME:-$HOME/.local/share/quorvintale}
data=$home/mysql
sock=$home/mysqld.sock

if [ "${1:-}" = stop ]; then
  if mariadb-admin --no-defaults -S "$sock" -uroot ping >/dev/null 2>&1; then
    mariadb-admin --no-defaults -S "$sock" -uroot shutdown
    echo "demo database server stopped"
  else
    echo "demo database server is not running"
  fi
  exit 0
fi

"$here/scripts/setup.sh"
# Only the program: the tests are built by scripts/test.sh.
"$here/scripts/build.sh" quorvintale

port=${QUORVINTALE_PORT:-3406}
export QUORVINTALE_DRIVES=${QUORVINTALE_DRIVES:-$home/drives}
mkdir -p "$home" "$QUORVINTALE_DRIVES/C/Hotel/Data"
# The room rack's pictures of the room states, in the hotel's data folder.
cp -f "$here"/src/rack/pictures/*.JPG "$QUORVINTALE_DRIVES/C/Hotel/Data/"

secrets=$QUORVINTALE_DRIVES/C/Hotel/quorvintaleSecrets.ini
if [ ! -f "$secrets" ]; then
  dbpass=$(head -c 12 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 13)
  printf '[database]\npassword=%s\n' "$dbpass" > "$secrets"
  chmod 600 "$secrets"
fi
dbpass=$(sed -n 's/^password=//p' "$secrets" | head -n 1)
# Demo-only built-in passwords (sign-in master and support, sign-out screen),
# written into this demo folder only; a hotel's own secrets file never
# carries these values.
if ! grep -q '^\[passwords\]' "$secrets"; then
  digest() { printf '%s' "$1" | sha1sum | cut -d' ' -f1; }
  printf '[passwords]\nmaster=%s\nsupport=%s\nlogoff=%s\n' \
    "$(digest demomaster)" "$(digest demosupport)" "$(digest demologoff)" >> "$secrets"
fi

first=0
if [ ! -d "$data/mysql" ]; then
  first=1
  mariadb-install-db --no-defaults --user="$(id -un)" --datadir="$data" \
    --auth-root-authentication-method=normal --skip-test-db >"$home/install.log" 2>&1
fi
if ! mariadb-admin --no-defaults -S "$sock" -uroot ping >/dev/null 2>&1; then
  # As a hotel's own server comes (MariaDB 10.11 as Debian installs it): table
  # names compared letter by letter, utf8mb4 server character set; the program
  # names every table in lower case and talks latin1 on its connection.
  mariadbd --no-defaults --user="$(id -un)" --datadir="$data" --socket="$sock" \
    --bind-address=127.0.0.1 --port="$port" --lower_case_table_names=0 \
    --pid-file="$home/mysqld.pid" --log-error="$home/mysqld.err" \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci >/dev/null 2>&1 &
  for _ in $(seq 1 300); do
    mariadb-admin --no-defaults -S "$sock" -uroot ping >/dev/null 2>&1 && break
    sleep 0.1
  done
fi
client=(mariadb --no-defaults -S "$sock" -uroot)
if [ "$first" = 1 ] || ! "${client[@]}" -e "USE hotel" 2>/dev/null; then
  "${client[@]}" -e "CREATE DATABASE IF NOT EXISTS hotel CHARACTER SET latin1"
  "${client[@]}" --default-character-set=latin1 hotel < "$here/schema/schema.sql"
  "${client[@]}" --default-character-set=latin1 hotel < "$here/schema/demo.sql"
fi
"${client[@]}" -e "CREATE USER IF NOT EXISTS 'pms'@'127.0.0.1' IDENTIFIED BY '$dbpass';
  ALTER USER 'pms'@'127.0.0.1' IDENTIFIED BY '$dbpass';
  GRANT ALL ON \`hot%\`.* TO 'pms'@'127.0.0.1';"

# The workstation's connection file: server, user, scratch table, three
# unused lines, database, port.
printf '127.0.0.1\npms\nTempPC1\n\n\n\nhotel\n%s\n' "$port" > "$QUORVINTALE_DRIVES/C/Hotel/quorvintaleIP.txt"

build=${BUILD_DIR:-$here/build}
exec "$build/quorvintale"
