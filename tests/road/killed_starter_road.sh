#!/usr/bin/env bash
# A display's starter killed without its clean-up (kill -9, as a test's time
# limit ends it) leaves nothing it started running. Each starter is started
# with a program that stays on its display, then killed once the program
# runs: the road programs' (on_display.sh, the program in the foreground)
# and the keyboard roads' (road_lib.sh, the display and then the program in
# the background, as a road starts them). Within 15 s of the kill its
# display server, its window manager and its program must all have ended,
# and the display's lock file must be gone with its server.
#   killed_starter_road.sh ROAD_DIR WORK_DIR    (run by ctest)
# ROAD_DIR is tests/road.
set -euo pipefail
# The program on the display: says its process and display in the file $2,
# then waits.
if [ "${1:-}" = --program ]; then
  echo "$$ $DISPLAY" >"$2.new"
  mv "$2.new" "$2"
  exec sleep 600
fi
# A keyboard road's start as road_lib.sh makes it, in the folder $3: the
# display, then the program (here a stand-in for it).
if [ "${1:-}" = --road ]; then
  # shellcheck source-path=SCRIPTDIR source=road_lib.sh
  . "$2/road_lib.sh"
  part=killed
  work=$3
  build=$3
  pids=()
  program=
  mkdir -p "$work/home"
  printf '#!/bin/sh\nexec bash "%s" --program "%s"\n' "$0" "$work/program" >"$build/quorvintale"
  chmod +x "$build/quorvintale"
  road_display "$work"
  start_program
  wait "$program"
  exit 0
fi
road=$1
work=$2
limit=15
rm -rf "$work"
mkdir -p "$work"

# True while process $1 runs under the name $2 (not a zombie, its number not
# taken by another).
running() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  [[ $stat =~ ^$1\ \((.*)\)\ ([A-Z]) ]] || return 1
  [ "${BASH_REMATCH[1]}" = "$2" ] && [ "${BASH_REMATCH[2]}" != Z ]
}

# kill_case NAME COMMAND...: starts COMMAND, a starter whose program writes
# WORK_DIR/NAME/program, kills it with SIGKILL once the program runs, and
# prints NAME, what the starter had started, what of it still runs once
# nothing does or LIMIT seconds have gone by, and whether the display's lock
# file is left. What still runs then is ended.
kill_case() {
  local name=$1 dir=$work/$1 starter end program='' display='' started=() names=() still=() p i
  shift
  mkdir -p "$dir"
  "$@" >"$dir/starter.log" 2>&1 &
  starter=$!
  end=$((SECONDS + 180))
  until [ -e "$dir/program" ] || ! kill -0 "$starter" 2>/dev/null || [ "$SECONDS" -ge "$end" ]; do
    sleep 0.1
  done
  [ ! -e "$dir/program" ] || read -r program display <"$dir/program"
  while read -r p; do started+=("$p"); done < <(ps -o pid=,comm= --ppid "$starter")
  kill -9 "$starter" 2>/dev/null || true
  wait "$starter" 2>/dev/null || true
  if [ -z "$program" ]; then
    echo "$name: the program did not start; the starter's output:"
    cat "$dir/starter.log"
  fi
  end=$((SECONDS + limit))
  while :; do
    still=()
    for p in "${started[@]}"; do
      if running "${p%% *}" "${p#* }"; then still+=("$p"); fi
    done
    if [ ${#still[@]} -eq 0 ] || [ "$SECONDS" -ge "$end" ]; then break; fi
    sleep 0.1
  done
  # Another display may have taken the number since: a lock file left is one
  # that still names the ended server.
  local lock=gone named=''
  read -r named 2>/dev/null <"/tmp/.X${display#:}-lock" || true
  for p in "${started[@]}"; do
    [ "$p" != "$named Xvfb" ] || lock=left
  done
  for p in "${still[@]}"; do
    kill "${p%% *}" 2>/dev/null || true
    for ((i = 0; i < 100; i++)); do
      running "${p%% *}" "${p#* }" || break
      sleep 0.1
    done
    kill -9 "${p%% *}" 2>/dev/null || true
  done
  for p in "${started[@]}"; do names+=("${p#* }"); done
  echo "$name: started $(printf '%s\n' "${names[@]}" | LC_ALL=C sort | paste -sd' ')" \
    "(the program among them: $(printf '%s\n' "${started[@]}" | grep -c "^$program ")); running" \
    "after the kill (waited up to $limit s): $(printf '%s\n' "${still[@]#* }" | paste -sd' ' | sed 's/^$/nothing/');" \
    "the lock file of $display: $lock"
}

expected="on_display.sh: started Xvfb openbox sleep (the program among them: 1); running after the kill (waited up to $limit s): nothing; the lock file: gone
road_lib.sh: started Xvfb openbox sleep (the program among them: 1); running after the kill (waited up to $limit s): nothing; the lock file: gone"
got=$(
  kill_case on_display.sh bash "$road/on_display.sh" "$work/on_display.sh/display" \
    bash "$0" --program "$work/on_display.sh/program"
  kill_case road_lib.sh bash "$0" --road "$road" "$work/road_lib.sh"
)
# The display's number varies from run to run.
shown=$(sed -E 's/the lock file of :[0-9]+/the lock file/' <<<"$got")
echo "$got"
if [ "$shown" != "$expected" ]; then
  echo "expected:"
  echo "$expected"
  exit 1
fi
