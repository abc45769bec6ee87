#!/usr/bin/env bash
# Side-by-side benchmark (scripts/bench.sh --against OLD [--new NEW]): the
# benchmark program of this checkout (tools/bench as it is here, uncommitted
# changes included) built against the sources of commit OLD, and against this
# checkout's sources (or commit NEW's), both release builds; the two programs
# then run in turn, a few runs of each action at a time, on the same hotels of
# the same server, and the table gives for each action and hotel both
# medians, the new/old ratio at the median and at the 95th percentile, and the
# machine's load while they ran.
# A commit's sources are a worktree of its own, bench-against/<commit>/, with
# its build folder bench-against/<commit>/build-release (ccache shares what
# the commits have in common).
# BENCH_RUNS (default 50) runs per action and side, in rounds of BENCH_ROUND
# (default 5), the side that starts a round alternating; then the actions of
# the rows whose new median is over 1.1 times the old are played again the
# same way (BENCH_REPEAT_RUNS runs a side, default BENCH_RUNS; 0: no repeat),
# and such a row is "slower" only when its repeat is over 1.1 too, "not
# settled" when it is not. BENCH_ONLY as for scripts/bench.sh; JOBS
# (default 4) the parallel jobs of the builds.
set -euo pipefail
shopt -s inherit_errexit
here=$(cd "$(dirname "$0")/.." && pwd)
old=${1:?usage: scripts/bench.sh --against OLD [--new NEW]}
new=${2:-}
export BUILD_TYPE=${BUILD_TYPE:-Release}
export BUILD_DIR=${BUILD_DIR:-build-release}
[[ $BUILD_DIR = /* ]] || BUILD_DIR=$here/$BUILD_DIR
export JOBS=${JOBS:-4}
home=${BENCH_HOME:-$HOME/.local/share/quorvintale-bench}
sock=$home/mysqld.sock

commit() { git -C "$here" rev-parse --verify --quiet "$1^{commit}" || {
  echo "no commit $1" >&2
  exit 2
}; }

# Builds the benchmark program of this checkout against commit $1's sources;
# prints the program's path.
build_commit() {
  local sha=$1 tree=$here/bench-against/${1:0:12}
  (
    flock 9
    if [ ! -e "$tree/.git" ]; then
      git -C "$here" worktree add --detach "$tree" "$sha" >&2
    fi
    # The same benchmark code on both sides.
    for f in "$here"/tools/bench/*; do
      cmp -s "$f" "$tree/tools/bench/${f##*/}" || cp "$f" "$tree/tools/bench/"
    done
    for f in "$tree"/tools/bench/*; do
      [ -e "$here/tools/bench/${f##*/}" ] || rm "$f"
    done
    export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
    # as scripts/build.sh: the same sources share the cache
    CCACHE_BASEDIR=$(dirname "$here")
    export CCACHE_BASEDIR CCACHE_NOHASHDIR=1
    cmake -S "$tree" -B "$tree/build-release" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" >/dev/null
    if ! ninja -C "$tree/build-release" -j"$JOBS" bench >"$tree/build.log" 2>&1; then
      tail -30 "$tree/build.log" >&2
      echo "the benchmark program of this checkout does not build against ${sha:0:12}" \
        "(log: $tree/build.log)" >&2
      exit 1
    fi
  ) 9>/tmp/pms-build.lock >&2
  echo "$tree/build-release/tools/bench/bench"
}

old_sha=$(commit "$old")
old_bin=$(build_commit "$old_sha")
if [ -n "$new" ]; then
  new_sha=$(commit "$new")
  new_bin=$(build_commit "$new_sha")
  new_name=${new_sha:0:7}
else
  new_bin=$BUILD_DIR/tools/bench/bench
  new_name="this checkout ($(git -C "$here" rev-parse --short HEAD)"
  git -C "$here" diff --quiet HEAD -- || new_name="$new_name with uncommitted changes"
  new_name="$new_name)"
fi
# The server started and the hotels ready (the small one made again once,
# for both sides); this checkout's programs built for it.
"$here/scripts/bench.sh" generate >&2
schema_new=$here/schema/schema.sql
[ -n "$new" ] && schema_new=$here/bench-against/${new_sha:0:12}/schema/schema.sql
if ! cmp -s "$schema_new" "$here/bench-against/${old_sha:0:12}/schema/schema.sql"; then
  echo "note: the two sides' schema/schema.sql differ; both run on the hotels as this" \
    "checkout's schema left them (an index only the new side adds serves the old too)"
fi

work=$(mktemp -d)
loads=$work/load.txt
: >"$loads"
( while :; do cut -d' ' -f1 /proc/loadavg >>"$loads"; sleep 10; done ) &
sampler=$!
trap 'kill $sampler 2>/dev/null || true; rm -rf "$work"' EXIT

runs=${BENCH_RUNS:-50}
per=${BENCH_ROUND:-5}
# Plays the two programs in turn, rounds of $per runs of each action, the
# side that starts a round alternating: set $1, the actions matching $2 (all
# when empty), $3 runs a side; every run's time goes to $work/$1.new.tsv and
# $work/$1.old.tsv.
play() {
  local set=$1 only=$2 total=$3 rounds n r side bin
  rounds=$(((total + per - 1) / per))
  touch "$work/$set.new.tsv" "$work/$set.old.tsv"
  for ((r = 0; r < rounds; r++)); do
    n=$per
    ((r < rounds - 1)) || n=$((total - per * (rounds - 1)))
    sides=(new old)
    ((r % 2 == 0)) || sides=(old new)
    for side in "${sides[@]}"; do
      bin=$new_bin
      [ "$side" = old ] && bin=$old_bin
      echo "$set, round $((r + 1))/$rounds: $side, $n runs" >&2
      if ! QT_QPA_PLATFORM=offscreen QUORVINTALE_DRIVES=$home/drives "$bin" --socket "$sock" \
        --small bench_small --big bench_big --big10 bench_big10 --runs "$n" \
        --samples "$work/$set.$side.tsv" ${only:+--only "$only"} \
        >/dev/null 2>"$work/$side.log"; then
        cat "$work/$side.log" >&2
        exit 1
      fi
    done
  done
}
# The figures of set $1, a line per hotel and action in the benchmark's
# order: hotel, action, new p50, old p50, p50 ratio, new p95, old p95, p95
# ratio, runs new, runs old, notes. Each side's runs sorted for its
# percentiles (those of the benchmark program: the run at n/2 and at 95 % of
# n, counted from 0).
figures() {
  local set=$1
  {
    awk -F'\t' '{ print "new\t" $0 }' "$work/$set.new.tsv"
    awk -F'\t' '{ print "old\t" $0 }' "$work/$set.old.tsv"
  } | LC_ALL=C sort -t$'\t' -k1,1 -k2,2 -k3,3 -k4,4g >"$work/$set.sorted.tsv"
  awk -F'\t' '
    function pct(k, q, n, i) {
      n = cnt[k]
      if (n == 0) return 0
      i = q == 50 ? int(n / 2) : int(n * 0.95)
      return v[k, i < n ? i : n - 1]
    }
    function ratio(a, b) { return a > 0 && b > 0 ? sprintf("%.2f", a / b) : "" }
    FNR == NR {
      if (!($2 in action)) { action[$2]; actions[++na] = $2 }
      if (!($1 in hotel)) { hotel[$1]; hotels[++nh] = $1 }
      row[$1 FS $2]
      next
    }
    {
      k = $1 FS $2 FS $3
      if ($4 == "") { note[k] = $5; next }
      v[k, cnt[k]++] = $4
    }
    END {
      for (a = 1; a <= na; a++) for (h = 1; h <= nh; h++) {
        if (!((hotels[h] FS actions[a]) in row)) continue
        n = "new" FS hotels[h] FS actions[a]; o = "old" FS hotels[h] FS actions[a]
        text = (note[n] != "" ? "new: " note[n] "; " : "") (note[o] != "" ? "old: " note[o] : "")
        sub(/; $/, "", text)
        printf "%s\t%s\t%.3f\t%.3f\t%s\t%.3f\t%.3f\t%s\t%d\t%d\t%s\n", hotels[h], actions[a],
          pct(n, 50), pct(o, 50), ratio(pct(n, 50), pct(o, 50)), pct(n, 95), pct(o, 95),
          ratio(pct(n, 95), pct(o, 95)), cnt[n], cnt[o], text
      }
    }' "$work/$set.new.tsv" "$work/$set.sorted.tsv"
}
# A row is over when its new median is more than 1.1 times the old.
over() { awk -F'\t' '$5 != "" && $5 + 0 > 1.1 { print $2 }' "$1" | sort -u; }

play first "${BENCH_ONLY:-}" "$runs"
figures first >"$work/first.fig"
# The actions of the rows over, played again, as many runs, in rounds as
# before: a row is slower only when it is over again.
repeat_runs=${BENCH_REPEAT_RUNS:-$runs}
marked=$(over "$work/first.fig")
: >"$work/repeat.fig"
if [ -n "$marked" ] && [ "$repeat_runs" -gt 0 ]; then
  echo "again: $(printf '%s\n' "$marked" | paste -sd';' | sed 's/;/; /g')" >&2
  only=$(printf '%s\n' "$marked" | sed 's/[][\.^$*+?(){}|/]/\\&/g; s/.*/^&$/' | paste -sd'|')
  play repeat "$only" "$repeat_runs"
  figures repeat >"$work/repeat.fig"
fi
kill $sampler 2>/dev/null
cut -d' ' -f1 /proc/loadavg >>"$loads"

mkdir -p "$here/bench/results"
csv=$here/bench/results/against-${old_sha:0:7}-$(date +%Y%m%d-%H%M%S).csv
echo "new: $new_name; old: ${old_sha:0:7}; $BUILD_TYPE builds; $runs runs of each" \
  "action a side, in rounds of $per, interleaved; the rows over 1.1 at the median" \
  "played again ($repeat_runs runs a side): \"slower\" when over again, \"not settled\"" \
  "when not"
# The first play's figures, each row over 1.1 with the ratios of its repeat
# and its verdict.
awk -F'\t' -v csv="$csv" '
  function label(h) {
    sub(/^bench_small/, "small", h); sub(/^bench_big10/, "10y", h); sub(/^bench_big/, "5y", h)
    return h
  }
  function ms(x) { return x > 0 ? sprintf(x < 100 ? "%.2f" : "%.0f", x) : "" }
  FILENAME == ARGV[1] { again50[$1 FS $2] = $5; again95[$1 FS $2] = $8; next }
  FNR == 1 {
    printf "%-44s %-8s %8s %8s %6s %8s %8s %6s %7s %6s %6s  %s\n", "action", "hotel", "new p50",
      "old p50", "p50", "new p95", "old p95", "p95", "runs", "again", "p95", "verdict; note"
    print "action,hotel,new_p50_ms,old_p50_ms,ratio_p50,new_p95_ms,old_p95_ms,ratio_p95,runs_new," \
      "runs_old,again_ratio_p50,again_ratio_p95,note" > csv
  }
  {
    k = $1 FS $2
    verdict = ""
    if ($5 != "" && $5 + 0 > 1.1)
      verdict = (k in again50) && again50[k] != "" && again50[k] + 0 > 1.1 ? "slower" : "not settled"
    text = verdict (verdict != "" && $11 != "" ? "; " : "") $11
    printf "%-44s %-8s %8s %8s %6s %8s %8s %6s %7s %6s %6s  %s\n", $2, label($1), ms($3), ms($4),
      $5, ms($6), ms($7), $8, $9 "/" $10, again50[k], again95[k], text
    name = $2; gsub(/"/, "\"\"", name); gsub(/"/, "\"\"", text)
    printf "\"%s\",%s,%.3f,%.3f,%s,%.3f,%.3f,%s,%d,%d,%s,%s,\"%s\"\n", name, label($1), $3, $4, $5,
      $6, $7, $8, $9, $10, again50[k], again95[k], text > csv
  }' "$work/repeat.fig" "$work/first.fig"
echo "written $csv"
sort -n "$loads" | awk -v cores="$(nproc)" '
  NR == 1 { low = $1 } { high = $1; sum += $1; n++ }
  END { printf "load %.1f to %.1f (mean %.1f) on %d cores while it ran\n", low, high, sum / n, cores }'
