# shellcheck shell=bash
# The one starter of the displays of the tests that need a real one (the
# keyboard roads through road_lib.sh, the road programs through
# on_display.sh): Xvfb with a small window manager (openbox), sourced.
#   display_start WORK_DIR  starts a display and its window manager and
#                           exports DISPLAY; when no attempt gets one, says
#                           why with both logs on stderr and returns 1
#   display_stop            ends the window manager and the display server
#                           and waits until both have ended
# The logs are WORK_DIR/xvfb.log and WORK_DIR/wm.log, every attempt's in
# turn. ROAD_SCREEN gives the screen's size (1280x1024 unless set; a desk's
# laptop screen is 1366x768). The display repeats no key: on a busy machine
# xdotool may be held up between a key's press and its release longer than
# the repeat delay, and "103" would come as "1003".
#
# The display's number is taken under a lock of its own, never left to Xvfb
# to find (-displayfd): a server that ends as another starts on the number it
# is freeing takes the new server's socket with it, and the new display
# cannot be opened. A number is taken by an flock on
# /tmp/quorvintale-display-N.lock that its display server inherits and holds
# until it has ended, its socket and lock files gone; so no two displays of
# the tests share a number even in part, whatever ends them (cleanup, a
# kill, a time limit), and no lock is ever left behind. Numbers start at 100,
# above the servers that take the lowest free one; a number whose X lock file
# (/tmp/.XN-lock) names a running server is passed over.
#
# The display server and the window manager end with the shell that started
# them (setpriv --pdeathsig: the kernel sends them SIGTERM as it ends), so a
# starter killed without its clean-up (kill -9, a test's time limit) leaves
# neither running, and the display server removes its socket and lock files
# as it ends. A program the starter runs on the display is started the same
# way (on_display.sh, road_lib.sh).
#
# A start is proven by clients, each a step further: the display opens
# (xdpyinfo) before the window manager starts, and the window manager is up
# once its check window (_NET_SUPPORTING_WM_CHECK on the root window) names
# itself, as the EWMH has a running window manager show. A display server or
# window manager that ends, or a step that does not come within
# DISPLAY_WAIT seconds (60), gives up the attempt: both are ended and the
# display is started again on a number taken afresh, up to five times.

display_first=100
display_last=999
display_attempts=5
display_xvfb=
display_wm=

display_start() {
  local work=$1 attempt
  : >"$work/xvfb.log"
  : >"$work/wm.log"
  for ((attempt = 1; attempt <= display_attempts; attempt++)); do
    display_attempt "$work" "$attempt" && return 0
    echo "display: attempt $attempt failed: $display_why" >&2
    display_stop
  done
  unset DISPLAY
  {
    echo "no display with a window manager after $display_attempts attempts: $display_why"
    echo "---- the display server's log ($work/xvfb.log):"
    tail -n 60 "$work/xvfb.log"
    echo "---- the window manager's log ($work/wm.log):"
    tail -n 60 "$work/wm.log"
    echo "----"
  } >&2
  return 1
}

display_attempt() {
  local work=$1 lock
  display_why=
  display_take_number ||
    { display_why="no free display number from $display_first to $display_last" && return 1; }
  lock=$display_lock
  echo "== attempt $2: display :$display_number ($(date +%T))" | tee -a "$work/wm.log" >>"$work/xvfb.log"
  setpriv --pdeathsig TERM -- \
    Xvfb ":$display_number" -r -screen 0 "${ROAD_SCREEN:-1280x1024}x24" -nolisten tcp \
    >>"$work/xvfb.log" 2>&1 &
  display_xvfb=$!
  # From here the number's lock is held by the display server alone.
  exec {lock}>&-
  export DISPLAY=:$display_number
  display_wait "the display $DISPLAY cannot be opened" display_opens || return 1
  setpriv --pdeathsig TERM -- openbox >>"$work/wm.log" 2>&1 &
  display_wm=$!
  display_wait "the window manager has not taken the display $DISPLAY" display_managed
}

# Takes the first free display number under its lock: display_number, and the
# lock's open descriptor in display_lock.
display_take_number() {
  local n file
  for ((n = display_first; n <= display_last; n++)); do
    display_server_on "$n" && continue
    file=/tmp/quorvintale-display-$n.lock
    # Another user's lock file is opened for reading: flock takes either.
    { exec {display_lock}>>"$file" || exec {display_lock}<"$file"; } 2>/dev/null || continue
    if flock -n "$display_lock"; then
      # Looked at again under the lock: a server not of the tests may have
      # started on it meanwhile.
      display_server_on "$n" || { display_number=$n && return 0; }
    fi
    exec {display_lock}>&-
  done
  return 1
}
# True when the X lock file of display $1 names a running process. The file
# goes as its display ends, at any moment, even between two looks at it: it
# is read once, and a file that cannot be read names no process.
display_server_on() {
  local pid=
  read -r pid 2>/dev/null <"/tmp/.X$1-lock" || true
  [ -n "$pid" ] && [ -d "/proc/$pid" ]
}

# display_wait WHAT COMMAND...: runs COMMAND until it succeeds; gives up with
# WHAT in display_why when the display server or the window manager ends or
# DISPLAY_WAIT seconds have gone by.
display_wait() {
  local what=$1 end=$((SECONDS + ${DISPLAY_WAIT:-60}))
  shift
  until "$@"; do
    if ! kill -0 "$display_xvfb" 2>/dev/null; then
      display_why="$what: the display server ended"
      return 1
    fi
    if [ -n "$display_wm" ] && ! kill -0 "$display_wm" 2>/dev/null; then
      display_why="$what: the window manager ended"
      return 1
    fi
    if [ "$SECONDS" -ge "$end" ]; then
      display_why="$what (gave up after ${DISPLAY_WAIT:-60} s)"
      return 1
    fi
    sleep 0.1
  done
}
display_opens() { xdpyinfo >/dev/null 2>&1; }
display_managed() {
  local id
  id=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
  [ -n "$id" ] && xprop -id "$id" _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id # $id\$"
}

display_stop() {
  [ -z "$display_wm" ] || display_end "$display_wm"
  [ -z "$display_xvfb" ] || display_end "$display_xvfb"
  display_wm=
  display_xvfb=
}
# Ends process $1 and waits until it has: a display server is gone with its
# socket and lock files, and only then is its number free.
display_end() {
  local i
  kill "$1" 2>/dev/null || true
  for ((i = 0; i < 100; i++)); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
