#!/usr/bin/env bash
# Private MariaDB server for the test suite: "start DIR" starts it on a socket
# in DIR (data on tmpfs when there is one) and loads the schema into the
# template database every test copies; "stop DIR" ends it and removes the data.
# The freshly installed system tables are kept in DIR/seed and copied on later
# starts.
#
# The server is configured as a hotel's own server comes (MariaDB 10.11 as
# Debian installs it): table names compared letter by letter
# (lower_case_table_names=0, the Linux default), utf8mb4 server character set
# and collation, the default SQL mode and connection limit. Only settings that
# change nothing but speed differ from it:
#   innodb_flush_log_at_trx_commit=0  no log flush at each commit
#   innodb_doublewrite=0              no doublewrite buffer
#   innodb_file_per_table=0           tables in the system tablespace, so a
#                                     test's copy of the template is quick to
#                                     create and to drop
#   innodb_buffer_pool_size=256M      a larger buffer pool
#   tmpdir=<data folder>.tmp          temporary tables of its own: a server
#                                     that starts deletes every temporary
#                                     table file in its temporary folder, so
#                                     a shared /tmp made another suite's
#                                     queries fail as its server started
# and the data lives on tmpfs when there is one.
#
# Where the data lives and how large it may grow: "start" prints the data
# folder (a fresh /dev/shm/quorvintale-testdb.XXXXXX, i.e. memory, or one
# under DIR when /dev/shm cannot be written; DIR/datadir names it) and its
# bounds. Every table of every test database lives in the one system
# tablespace (ibdata1), which grows up to QUORVINTALE_TESTDB_MAX_MB (default
# 2048) and never past it: a suite that needs more fails with "table is full"
# instead of eating the machine's memory. Beside it lie the redo log (96 MB),
# the temporary tablespace (ibtmp1, at most 512 MB) and the system tables (a
# few MB); the server's own memory holds the 256 MB buffer pool. The data
# folder is removed by "stop".
# Each test program drops the databases it made when it ends, whatever its
# outcome (tests/support/TestDb: QUORVINTALE_KEEP_TEST_DB=1 keeps them for
# looking at a failure, and the program prints their names), so the
# tablespace's free pages are used again by the next programs: one server
# serves any number of runs. To look at a kept database:
#   mariadb --no-defaults -S DIR/mysqld.sock -uroot t_...
# QUORVINTALE_TESTDB_SETTINGS=windows starts it instead as the hotels' servers
# on Windows run: table names kept in lower case (lower_case_table_names=1)
# and latin1 as the server's character set.
# QUORVINTALE_TESTDB_SETTINGS=mysql starts it with MySQL's default SQL mode
# (5.7 and 8.0): strict for transactional tables, no zero dates or zero parts
# of a date, division by zero an error, and every selected column that is
# not summed up named in the GROUP BY (ONLY_FULL_GROUP_BY; MySQL also takes a
# column the group fixes through a key, MariaDB does not). The suite passes
# on all three; "stock" (or nothing) names the first.
# QUORVINTALE_TESTDB_BINLOG=STATEMENT (or MIXED, ROW) starts it, in any of
# those settings, writing its binary log (beside its data) in that format,
# for the tests of what such a server takes; give it a DIR of its own, as
# CTest does (build/testdb-binlog), and it runs beside the suite's server.
set -euo pipefail
mysql_sql_mode=ONLY_FULL_GROUP_BY,STRICT_TRANS_TABLES,NO_ZERO_IN_DATE,NO_ZERO_DATE,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION
cmd=$1
dir=$(realpath -m "$2")
here=$(cd "$(dirname "$0")/.." && pwd)
sock=$dir/mysqld.sock

# Each file is read once: the server removes its process file as it ends,
# and a stop beside this one may have removed both.
stop() {
  local pid old
  pid=$(cat "$dir/pid" 2>/dev/null) || pid=
  if [ -n "$pid" ]; then
    # Its data is thrown away below: no clean shutdown to wait for.
    kill -9 "$pid" 2>/dev/null || true
    for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  fi
  rm -f "$dir/pid"
  old=$(cat "$dir/datadir" 2>/dev/null) || old=
  [ -z "$old" ] || rm -rf "$old" "$old.tmp"
  rm -f "$dir/datadir"
}

case "${QUORVINTALE_TESTDB_SETTINGS:-}" in
  windows)
    settings=(--lower_case_table_names=1 --character-set-server=latin1
              --collation-server=latin1_swedish_ci) ;;
  mysql)
    settings=(--lower_case_table_names=0 --character-set-server=utf8mb4
              --collation-server=utf8mb4_general_ci
              --sql-mode="$mysql_sql_mode") ;;
  ""|stock)
    settings=(--lower_case_table_names=0 --character-set-server=utf8mb4
              --collation-server=utf8mb4_general_ci) ;;
  *)
    echo "QUORVINTALE_TESTDB_SETTINGS: stock, windows or mysql" >&2
    exit 2 ;;
esac

if [ -n "${QUORVINTALE_TESTDB_BINLOG:-}" ]; then
  settings+=(--log-bin=binlog --server-id=1 --binlog-format="$QUORVINTALE_TESTDB_BINLOG")
fi

max_mb=${QUORVINTALE_TESTDB_MAX_MB:-2048}

where() {
  echo "test database data in $data ($(df -h --output=fstype "$data" | tail -1 | tr -d ' ')):" \
       "tables up to ${max_mb} MB, redo log 96 MB, temporary tablespace up to 512 MB;" \
       "buffer pool 256 MB"
}

serve() {
    mkdir -p "$data.tmp"
    mariadbd --no-defaults --user="$(id -un)" --datadir="$data" --socket="$sock" \
      --skip-networking --pid-file="$dir/pid" --log-error="$dir/error.log" \
      --tmpdir="$data.tmp" \
      "${settings[@]}" \
      --innodb_flush_log_at_trx_commit=0 --innodb_doublewrite=0 \
      --innodb_file_per_table=0 --innodb_buffer_pool_size=256M \
      --innodb_data_file_path="ibdata1:12M:autoextend:max:${max_mb}M" \
      --innodb_temp_data_file_path="ibtmp1:12M:autoextend:max:512M" \
      >/dev/null 2>&1 &
    for _ in $(seq 1 300); do
      mariadb-admin --no-defaults -S "$sock" -uroot ping >/dev/null 2>&1 && break
      sleep 0.1
    done
    mariadb-admin --no-defaults -S "$sock" -uroot ping >/dev/null
}

case "$cmd" in
  start)
    stop
    mkdir -p "$dir"
    base=/dev/shm; [ -w "$base" ] || base=$dir
    data=$(mktemp -d "$base/quorvintale-testdb.XXXXXX")
    echo "$data" > "$dir/datadir"
    if [ ! -f "$dir/seed/.complete" ]; then
      rm -rf "$dir/seed" "$dir/seed.tmp"
      # Its temporary tables in a folder of its own: two installs at once
      # (this suite's second server, another suite) sharing /tmp can take
      # each other's temporary files and fail.
      mkdir -p "$dir/seed.tmp"
      if ! mariadb-install-db --no-defaults --user="$(id -un)" --datadir="$dir/seed" \
        --tmpdir="$dir/seed.tmp" --auth-root-authentication-method=normal --skip-test-db \
        >"$dir/install.log" 2>&1; then
        echo "the test database's system tables could not be installed ($dir/install.log):" >&2
        cat "$dir/install.log" >&2
        exit 1
      fi
      rm -rf "$dir/seed.tmp"
      touch "$dir/seed/.complete"
    fi
    cp -a "$dir/seed/." "$data/"
    serve
    { echo "CREATE DATABASE pms_template; USE pms_template;"
      [ -f "$here/schema/schema.sql" ] && cat "$here/schema/schema.sql"
    } | mariadb --no-defaults -S "$sock" -uroot --default-character-set=latin1
    where
    echo "test database server ready on $sock, ${QUORVINTALE_TESTDB_SETTINGS:-stock} settings," \
         "SQL mode $(mariadb --no-defaults -S "$sock" -uroot -N -e 'SELECT @@GLOBAL.sql_mode')"
    ;;
  resume)
    # Starts the server again on the data it had when it stopped or was killed.
    data=$(cat "$dir/datadir" 2>/dev/null) || { echo "no test database server to resume in $dir" >&2 && exit 1; }
    serve
    where
    echo "test database server ready on $sock"
    ;;
  stop)
    stop
    ;;
  *)
    echo "usage: $0 start|resume|stop DIR" >&2
    exit 2
    ;;
esac
