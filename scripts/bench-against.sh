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
# (default 5), the side that starts a round alternating; BENCH_ONLY as for
# scripts/bench.sh; JOBS (default 4) the parallel jobs of the builds.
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
touch "$work/new.tsv" "$work/old.tsv"
( while :; do cut -d' ' -f1 /proc/loadavg >>"$loads"; sleep 10; done ) &
sampler=$!
trap 'kill $sampler 2>/dev/null || true; rm -rf "$work"' EXIT

runs=${BENCH_RUNS:-50}
per=${BENCH_ROUND:-5}
rounds=$(((runs + per - 1) / per))
for ((r = 0; r < rounds; r++)); do
  n=$per
  ((r < rounds - 1)) || n=$((runs - per * (rounds - 1)))
  sides=(new old)
  ((r % 2 == 0)) || sides=(old new)
  for side in "${sides[@]}"; do
    bin=$new_bin
    [ "$side" = old ] && bin=$old_bin
    echo "round $((r + 1))/$rounds: $side, $n runs" >&2
    if ! QT_QPA_PLATFORM=offscreen QUORVINTALE_DRIVES=$home/drives "$bin" --socket "$sock" \
      --small bench_small --big bench_big --big10 bench_big10 --runs "$n" \
      --samples "$work/$side.tsv" ${BENCH_ONLY:+--only "$BENCH_ONLY"} \
      >/dev/null 2>"$work/$side.log"; then
      cat "$work/$side.log" >&2
      exit 1
    fi
  done
done
kill $sampler 2>/dev/null
cut -d' ' -f1 /proc/loadavg >>"$loads"

mkdir -p "$here/bench/results"
csv=$here/bench/results/against-${old_sha:0:7}-$(date +%Y%m%d-%H%M%S).csv
echo "new: $new_name; old: ${old_sha:0:7}; $BUILD_TYPE builds; $runs runs of each" \
  "action a side, in rounds of $per, interleaved"
# A row per action and hotel, in the benchmark's order; each side's runs
# sorted for its percentiles (those of the benchmark program: the run at
# n/2 and at 95 % of n, counted from 0).
{
  awk -F'\t' '{ print "new\t" $0 }' "$work/new.tsv"
  awk -F'\t' '{ print "old\t" $0 }' "$work/old.tsv"
} | LC_ALL=C sort -t$'\t' -k1,1 -k2,2 -k3,3 -k4,4g >"$work/sorted.tsv"
awk -F'\t' -v csv="$csv" '
  function label(h) {
    sub(/^bench_small/, "small", h); sub(/^bench_big10/, "10y", h); sub(/^bench_big/, "5y", h)
    return h
  }
  function pct(k, q, n, i) {
    n = cnt[k]
    if (n == 0) return 0
    i = q == 50 ? int(n / 2) : int(n * 0.95)
    return v[k, i < n ? i : n - 1]
  }
  function ms(x) { return x > 0 ? sprintf(x < 100 ? "%.2f" : "%.0f", x) : "" }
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
    printf "%-44s %-8s %8s %8s %6s %8s %8s %6s %7s  %s\n", "action", "hotel", "new p50", "old p50",
      "p50", "new p95", "old p95", "p95", "runs", "note"
    print "action,hotel,new_p50_ms,old_p50_ms,ratio_p50,new_p95_ms,old_p95_ms,ratio_p95,runs_new,runs_old,note" > csv
    for (a = 1; a <= na; a++) for (h = 1; h <= nh; h++) {
      if (!((hotels[h] FS actions[a]) in row)) continue
      part[1] = hotels[h]; part[2] = actions[a]
      n = "new" FS part[1] FS part[2]; o = "old" FS part[1] FS part[2]
      r50 = ratio(pct(n, 50), pct(o, 50)); r95 = ratio(pct(n, 95), pct(o, 95))
      text = (r50 != "" && r50 + 0 > 1.1 ? "slower; " : "") \
        (note[n] != "" ? "new: " note[n] "; " : "") (note[o] != "" ? "old: " note[o] : "")
      sub(/; $/, "", text)
      printf "%-44s %-8s %8s %8s %6s %8s %8s %6s %7s  %s\n", part[2], label(part[1]),
        ms(pct(n, 50)), ms(pct(o, 50)), r50, ms(pct(n, 95)), ms(pct(o, 95)), r95,
        (cnt[n] + 0) "/" (cnt[o] + 0), text
      gsub(/"/, "\"\"", part[2]); gsub(/"/, "\"\"", text)
      printf "\"%s\",%s,%.3f,%.3f,%s,%.3f,%.3f,%s,%d,%d,\"%s\"\n", part[2], label(part[1]),
        pct(n, 50), pct(o, 50), r50, pct(n, 95), pct(o, 95), r95, cnt[n], cnt[o], text > csv
    }
  }' "$work/new.tsv" "$work/sorted.tsv"
echo "written $csv"
sort -n "$loads" | awk -v cores="$(nproc)" '
  NR == 1 { low = $1 } { high = $1; sum += $1; n++ }
  END { printf "load %.1f to %.1f (mean %.1f) on %d cores while it ran\n", low, high, sum / n, cores }'
