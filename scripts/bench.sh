#!/usr/bin/env bash
# Desk-action benchmark: builds, starts a private MariaDB server of its own,
# loads the demo hotel with a month of generated stays ("small") and a
# generated hotel of 500 rooms in two sizes, five years of history ("big")
# and ten ("big10"), times the desk's actions on all three and prints the
# table; the figures are also written to bench/results/<date-time>.csv.
#   scripts/bench.sh           generate what is missing, then run
#   scripts/bench.sh fresh     generate every hotel again, then run
#   scripts/bench.sh generate  generate what is missing and stop there
#   scripts/bench.sh stop      stop the benchmark's server
#   scripts/bench.sh --against OLD [--new NEW]
#                              this checkout (or commit NEW) against commit
#                              OLD side by side (scripts/bench-against.sh)
# BENCH_RUNS (default 50) runs per action; BENCH_MAX_SECONDS ends an action's
# runs once they took that long together (at least five are made);
# BENCH_SEED the generator's seed; BENCH_ONLY a regular expression: only the
# actions whose names match it are timed;
# BUILD_TYPE=Release BUILD_DIR=build-release for figures of a release build.
# It builds only the benchmark and the generator, taking /tmp/pms-build.lock
# for it (the lock of the shared build folders).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" = --against ]; then
  [ "${3:-}" = --new ] && exec "$here/scripts/bench-against.sh" "${2:-}" "${4:-}"
  exec "$here/scripts/bench-against.sh" "${2:-}"
fi
home=${BENCH_HOME:-$HOME/.local/share/quorvintale-bench}
data=$home/mysql
sock=$home/mysqld.sock
client=(mariadb --no-defaults -S "$sock" -uroot --default-character-set=latin1)

running() { mariadb-admin --no-defaults -S "$sock" -uroot ping >/dev/null 2>&1; }

if [ "${1:-}" = stop ]; then
  if running; then mariadb-admin --no-defaults -S "$sock" -uroot shutdown; fi
  echo "benchmark database server stopped"
  exit 0
fi

"$here/scripts/setup.sh"
build=${BUILD_DIR:-build}
[[ $build = /* ]] || build=$here/$build
# Only the two programs, through the build lock the shared build folders use.
BUILD_DIR=$build flock /tmp/pms-build.lock "$here/scripts/build.sh" bench bighotel_fill

mkdir -p "$home"
if [ ! -d "$data/mysql" ]; then
  mariadb-install-db --no-defaults --user="$(id -un)" --datadir="$data" \
    --auth-root-authentication-method=normal --skip-test-db >"$home/install.log" 2>&1
fi
# The server's temporary tables live beside its data: a clean-up of /tmp
# cannot take one away under a running list.
mkdir -p "$home/tmp"
if ! running; then
  # The server outlives this script: it must not keep a lock this script
  # was started under (flock hands its descriptor on), so every descriptor
  # past the standard three is closed for it.
  (
    for fd in /proc/self/fd/*; do
      fd=${fd##*/}
      [ "$fd" -gt 2 ] 2>/dev/null && eval "exec $fd>&-"
    done
    exec mariadbd --no-defaults --user="$(id -un)" --datadir="$data" --socket="$sock" \
    --tmpdir="$home/tmp" --skip-networking --lower_case_table_names=1 --pid-file="$home/mysqld.pid" \
    --log-error="$home/mysqld.err" --innodb_buffer_pool_size=1G \
    --innodb_log_file_size=512M --innodb_flush_log_at_trx_commit=2 --skip-log-bin \
    --character-set-server=latin1 --collation-server=latin1_swedish_ci
  ) >/dev/null 2>&1 &
  for _ in $(seq 1 300); do running && break; sleep 0.1; done
  running
fi

seed=${BENCH_SEED:-20261213}
hotel() {  # name rooms days keep
  local name=$1 rooms=$2 days=$3 keep=$4
  if [ "$keep" = 1 ] && [ "$fresh" = 0 ] && "${client[@]}" -e "USE $name" 2>/dev/null; then
    echo "$name: kept from an earlier run (scripts/bench.sh fresh generates it again)"
    # The schema only adds what is missing: indexes added since reach the
    # kept hotel.
    "${client[@]}" "$name" < "$here/schema/schema.sql"
    return
  fi
  echo "$name: $rooms rooms, $days days of history"
  "${client[@]}" -e "DROP DATABASE IF EXISTS $name; CREATE DATABASE $name CHARACTER SET latin1"
  "${client[@]}" "$name" < "$here/schema/schema.sql"
  # on the generator's open day
  { echo "SET @demo_day = '2026-12-13';"; cat "$here/schema/demo.sql"; } | "${client[@]}" "$name"
  "$build/tools/bighotel/bighotel" --socket "$sock" --database "$name" \
    --rooms "$rooms" --days "$days" --seed "$seed"
}
fresh=0
[ "${1:-}" = fresh ] && fresh=1
# The small hotel is made again every run; the big ones are kept (the actions
# add a few stays to years of history).
hotel bench_small 35 30 0
hotel bench_big 500 1825 1
hotel bench_big10 500 3650 1
[ "${1:-}" = generate ] && exit 0

mkdir -p "$here/bench/results"
csv=$here/bench/results/$(date +%Y%m%d-%H%M%S).csv
# What the figures are of: the commit, the build and the machine's load (the
# one-minute load average every ten seconds while the actions run).
commit=$(git -C "$here" rev-parse --short HEAD 2>/dev/null || echo unknown)
git -C "$here" diff --quiet HEAD -- 2>/dev/null || commit="$commit with uncommitted changes"
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
loads=$home/load.txt
: >"$loads"
( while :; do cut -d' ' -f1 /proc/loadavg >>"$loads"; sleep 10; done ) &
sampler=$!
trap 'kill $sampler 2>/dev/null || true' EXIT
QT_QPA_PLATFORM=offscreen QUORVINTALE_DRIVES=$home/drives \
  "$build/tools/bench/bench" --socket "$sock" --small bench_small --big bench_big --big10 bench_big10 \
  --runs "${BENCH_RUNS:-50}" --max-seconds "${BENCH_MAX_SECONDS:-0}" --csv "$csv" \
  ${BENCH_ONLY:+--only "$BENCH_ONLY"}
kill $sampler 2>/dev/null
cut -d' ' -f1 /proc/loadavg >>"$loads"
sort -n "$loads" | awk -v commit="$commit" -v type="$build_type" -v cores="$(nproc)" '
  NR == 1 { low = $1 } { high = $1; sum += $1; n++ }
  END { printf "commit %s, %s build; load %.1f to %.1f (mean %.1f) on %d cores while it ran\n",
        commit, type, low, high, sum / n, cores }'
