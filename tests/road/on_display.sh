#!/usr/bin/env bash
# Runs a test program on a display of its own with a real window manager:
# Xvfb with the small window manager of the keyboard road (openbox), the
# program on Qt's xcb platform, so its windows are activated and given the
# activation back as at the desk.
#   on_display.sh WORK_DIR PROGRAM [ARGUMENTS...]
# ROAD_SCREEN gives the screen's size (1280x1024 unless set; a desk's laptop
# screen is 1366x768).
set -euo pipefail
work=$1
shift
rm -rf "$work"
mkdir -p "$work"

pids=()
cleanup() {
  local rc=$?
  # Each is waited for: a display server that ends while another display
  # starts can leave the new one unreachable.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null && wait "${pids[i]}" 2>/dev/null || true
  done
  exit "$rc"
}
trap cleanup EXIT

exec 3>"$work/display"
# No key repeats: a key held up on a busy machine is not typed twice.
Xvfb -displayfd 3 -r -screen 0 "${ROAD_SCREEN:-1280x1024}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 1 600); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "no display" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$work/display")
openbox >"$work/wm.log" 2>&1 &
pids+=($!)
# The window manager has taken the display once it names its check window.
for _ in $(seq 1 600); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
  { echo "no window manager" >&2; exit 1; }

export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME
"$@"
