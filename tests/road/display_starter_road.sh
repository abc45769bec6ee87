#!/usr/bin/env bash
# The displays' starter as the suite runs it: eight on_display.sh at once,
# as the keyboard roads and the road programs start theirs side by side,
# each starting one display after another, so that displays end while
# others start. Each display's program is a client that opens the display
# and sees the window manager (openbox's check window, naming itself and
# openbox); it keeps the display a moment, a different time each, before it
# ends. Every start must give such a display: the test fails when any did
# not, with each failed start's output (why, and the display server's and
# the window manager's logs).
#   display_starter_road.sh STARTER WORK_DIR STARTS    (run by ctest)
# STARTER is on_display.sh; STARTS is each of the eight's number of starts.
set -euo pipefail
if [ "${1:-}" = --client ]; then
  xdpyinfo >/dev/null || { echo "the display $DISPLAY cannot be opened" && exit 1; }
  id=$(xprop -root _NET_SUPPORTING_WM_CHECK | sed -n 's/.*window id # //p')
  [ -n "$id" ] || { echo "no window manager's check window on $DISPLAY" && exit 1; }
  check=$(xprop -id "$id" _NET_SUPPORTING_WM_CHECK _NET_WM_NAME)
  if ! grep -q "_NET_SUPPORTING_WM_CHECK(WINDOW): window id # $id\$" <<<"$check" ||
    ! grep -qx '_NET_WM_NAME(UTF8_STRING) = "Openbox"' <<<"$check"; then
    echo "the check window $id on $DISPLAY is not openbox's: $check"
    exit 1
  fi
  sleep "0.$((RANDOM % 5))"
  exit 0
fi
starter=$1
work=$2
starts=$3
rm -rf "$work"
mkdir -p "$work"

# run I: the I-th of the eight; the output of each failed start is kept in
# WORK_DIR/I-J.out, a count of starts, failures and restarted displays in
# WORK_DIR/I.count.
run() {
  local j out failed=0 again=0
  for ((j = 1; j <= starts; j++)); do
    out=$work/$1-$j.out
    if bash "$starter" "$work/$1-$j" bash "$0" --client >"$out" 2>&1; then
      again=$((again + $(grep -c '^display: attempt' "$out" || true)))
      rm -rf "${out:?}" "${work:?}/$1-$j"
    else
      failed=$((failed + 1))
    fi
  done
  echo "$starts $failed $again" >"$work/$1.count"
}
start=$SECONDS
pids=()
for i in 1 2 3 4 5 6 7 8; do
  run "$i" &
  pids+=($!)
done
for p in "${pids[@]}"; do wait "$p" || true; done

# One of the eight that left no count ended before its starts were made.
total=0 failed=0 again=0
for i in 1 2 3 4 5 6 7 8; do
  if read -r s f a 2>/dev/null <"$work/$i.count"; then
    total=$((total + s)) failed=$((failed + f)) again=$((again + a))
  else
    echo "the eight's number $i ended before its starts were made"
    failed=$((failed + 1))
  fi
done
echo "$total starts, eight at once, in $((SECONDS - start)) s: $failed failed," \
  "$again displays started again"
for out in "$work"/*.out; do
  [ -e "$out" ] || continue
  echo "---- failed start $(basename "$out" .out):"
  cat "$out"
done
[ "$failed" -eq 0 ]
