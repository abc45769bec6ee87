# shellcheck shell=bash
# The keyboard roads' common ground, sourced by each road (keyboard_*.sh):
# the real program on a real X display (Xvfb with a small window manager),
# started as scripts/run.sh starts it but on the test suite's database
# server, driven from the keyboard only (xdotool), the database checked after
# every step.
#
# Each road has a database, a display and a folder of its own
# (BUILD_DIR/road/PART), so the roads run side by side. Nothing waits a fixed
# time: every step waits for what it needs (the window that must come up,
# shown and active; the row that must be written; the activation that must
# come back; the key that must be taken in), up to QUORVINTALE_ROAD_WAIT
# seconds (60) for each wait, and the road fails at once when a wait gives
# up, keeping the screen as BUILD_DIR/road/PART-failure.png (and
# PART-failure-window.png, the active window alone) with the program's
# output.
#   road_begin PART SOURCE_DIR BUILD_DIR SECONDS
# SECONDS is the road's time limit: the road fails with its screen a little
# before it, so a slow machine still leaves a picture. To look at a failed
# road's display and program, QUORVINTALE_ROAD_HOLD=SECONDS keeps them that
# long after the failure (the display is named in the output).

# shellcheck source-path=SCRIPTDIR source=display.sh
. "$(dirname "${BASH_SOURCE[0]}")/display.sh"

# The operators of the roads and their passwords, as the demo hotel has them:
# the receptionist and the night auditor.
# shellcheck disable=SC2034 # read by the roads
{
  desk_id=2
  desk_pass=2222
  audit_id=10
  audit_pass=1010
}

road_begin() {
  part=$1
  src=$2
  build=$3
  local limit=$4
  testdb=${QUORVINTALE_TEST_DB:?run through ctest}
  sock=$testdb/mysqld.sock
  work=$build/road/$part
  wait_limit=${QUORVINTALE_ROAD_WAIT:-60}
  road_end_by=$((SECONDS + limit - 15))
  rm -rf "$work" "$build/road/$part"-failure*.png
  mkdir -p "$work/tmp" "$work/drives/C/Hotel/Data" "$work/home"
  db=road_${part}_$$
  dbuser=road$$
  dbpass=road-$RANDOM-$$
  client=(mariadb --no-defaults -S "$sock" -uroot --default-character-set=latin1)
  pids=()
  program=
  trap road_cleanup EXIT
  trap 'exit 143' TERM
  trap 'exit 130' INT

  step "the hotel: demo data, a database user"
  "${client[@]}" -e "CREATE DATABASE $db CHARACTER SET latin1"
  "${client[@]}" "$db" <"$src/schema/schema.sql"
  # The demo hotel on the business day the checks expect.
  { echo "SET @demo_day = '2026-12-13';"; cat "$src/schema/demo.sql"; } | "${client[@]}" "$db"
  "${client[@]}" "$db" -e "
    CREATE USER '$dbuser'@'localhost' IDENTIFIED BY '$dbpass';
    GRANT ALL ON \`$db\`.* TO '$dbuser'@'localhost';"

  # The workstation as scripts/run.sh lays it out: connection file, secrets,
  # the rack's pictures. The server is the suite's, reached on its socket.
  export QUORVINTALE_DRIVES=$work/drives
  # The program finds its secrets where a hotel keeps them, in the drives.
  unset QUORVINTALE_SECRETS
  printf 'localhost\n%s\nTempPC1\n\n\n\n%s\n3306\n' "$dbuser" "$db" \
    >"$QUORVINTALE_DRIVES/C/Hotel/quorvintaleIP.txt"
  printf '[database]\npassword=%s\n' "$dbpass" >"$QUORVINTALE_DRIVES/C/Hotel/quorvintaleSecrets.ini"
  cp -f "$src"/src/rack/pictures/*.JPG "$QUORVINTALE_DRIVES/C/Hotel/Data/"
  export MYSQL_UNIX_PORT=$sock
  # The program's single-instance socket lies in its temporary folder: one
  # per road, so the roads' programs do not take each other for a copy.
  export TMPDIR=$work/tmp
  export QT_QPA_PLATFORM=xcb
  unset QT_QPA_PLATFORMTHEME
  # Qt's shared-memory transfer of a window's picture often leaves a window
  # on Xvfb undrawn for good (a message box stays black on the failure's
  # picture, though it takes its keys): the pictures go over the X
  # connection instead.
  export QT_XCB_NO_MITSHM=1

  step "the display"
  road_display "$work"
}

# The display and its window manager, started as for every test on a
# display (display.sh).
road_display() {
  display_start "$1" || fail "no display with a window manager"
}

road_cleanup() {
  local rc=$?
  trap - TERM INT
  if [ "$rc" -ne 0 ] && [ -n "${DISPLAY:-}" ]; then
    local picture=$build/road/$part-failure
    xwd -root -silent 2>/dev/null | xwdtopnm 2>/dev/null | pnmtopng >"$picture.png" 2>/dev/null || true
    # The active window is kept on its own too.
    local active
    active=$(xdotool getactivewindow 2>/dev/null || true)
    if [ -n "$active" ]; then
      xwd -id "$active" -silent 2>/dev/null | xwdtopnm 2>/dev/null |
        pnmtopng >"$picture-window.png" 2>/dev/null || true
    fi
    echo "road $part failed at \"$current_step\"; screen kept in $picture.png and" \
      "$picture-window.png, program output:" >&2
    tail -n 40 "$work/program.log" >&2 2>/dev/null || true
  fi
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do display_end "${pids[i]}"; done
  display_stop
  "${client[@]}" -e "DROP DATABASE IF EXISTS $db; DROP USER IF EXISTS '$dbuser'@'localhost'" \
    >/dev/null 2>&1 || true
  exit "$rc"
}

current_step=
step() {
  current_step=$*
  echo "== $part: $* ($SECONDS s)"
}
fail() {
  echo "FAILED: $part, \"$current_step\": $*" >&2
  # What was on screen: each visible window of the program, its title and kind.
  local id
  for id in $(xdotool search --onlyvisible --pid "${program:-0}" 2>/dev/null); do
    echo "  window $id \"$(xdotool getwindowname "$id" 2>/dev/null)\"" \
      "$(xprop -id "$id" _NET_WM_WINDOW_TYPE WM_CLASS 2>/dev/null | tr '\n' ' ')" >&2
  done
  echo "  active window: $(xdotool getactivewindow 2>/dev/null || echo none)" >&2
  if [ -n "${QUORVINTALE_ROAD_HOLD:-}" ]; then
    echo "held for $QUORVINTALE_ROAD_HOLD s: DISPLAY=${DISPLAY:-}, the program's process $program" >&2
    sleep "$QUORVINTALE_ROAD_HOLD"
  fi
  exit 1
}

# until_ok WHAT COMMAND...: runs COMMAND until it succeeds; when the wait
# gives up (or the program has ended), the road fails with WHAT and the last
# `why` COMMAND left.
until_ok() {
  local what=$1
  shift
  why=
  local start=$SECONDS end=$((SECONDS + wait_limit))
  [ "$end" -le "$road_end_by" ] || end=$road_end_by
  until "$@"; do
    if [ -n "$program" ] && [ -z "${program_may_end:-}" ] && ! kill -0 "$program" 2>/dev/null; then
      fail "the program ended ($what)"
    fi
    [ "$SECONDS" -lt "$end" ] || fail "$what${why:+, $why} (gave up after $((SECONDS - start)) s)"
    sleep 0.1
  done
}

# Text travels as Windows-1256 bytes over a latin1 connection, as the
# program stores it.
sql() { printf '%s' "$1" | iconv -f utf-8 -t cp1256 | "${client[@]}" -N -B "$db" | iconv -f cp1256 -t utf-8; }
# Waits until `sql` of $1 prints $2 (columns joined by "|", rows by a blank).
expect_sql() { until_ok "$1: expected '$2'" sql_is "$1" "$2"; }
sql_is() {
  local got
  got=$(sql "$1" | tr '\t\n' '| ' | sed 's/ $//')
  why="got '$got'"
  [ "$got" = "$2" ]
}

# ---- the windows ----------------------------------------------------------
# A tooltip is a window of its own to X: one that comes up where the pointer
# rests is not a window of the road.
not_tooltips() {
  local id
  while read -r id; do
    xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP || echo "$id"
  done
}
# The program's windows on screen (mapped and viewable), one id a line.
shown() { xdotool search --onlyvisible --pid "$program" 2>/dev/null | not_tooltips || true; }
# True once window $1 is the active one and holds the keyboard; asks the
# window manager to activate it while it is not.
active() {
  if [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] &&
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; then
    return 0
  fi
  xdotool windowactivate "$1" >/dev/null 2>&1 || true
  return 1
}
# Waits until window $1 is active: the keys that follow are its, and the
# program takes them in order whenever it gets to them. (Whether it has drawn
# the window is not waited for: under load a modal window of the program at
# times stays undrawn for good on Xvfb, though it takes its keys.)
take() {
  local name
  name=$(xdotool getwindowname "$1" 2>/dev/null || true)
  until_ok "window $1 \"$name\" does not become active" active "$1"
  [ "$1" = "${taken:-}" ] || echo "   window \"$name\" ($SECONDS s)"
  taken=$1
}
# Waits for the program's window titled $1 and takes it.
window() {
  until_ok "no window \"$1\"" titled "$1"
  take "$found"
}
# The last of the program's windows on screen titled $1, in `found`.
titled() {
  local id
  found=
  for id in $(shown); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && found=$id
  done
  [ -n "$found" ]
}
# opens KEYS...: presses the keys and waits for the window they open (a
# window of the program that was not on screen before them, a message box or
# the next window) and takes it.
opens() {
  local before
  before=$(shown)
  keys "$@"
  until_ok "no new window after the keys $*" new_window "$before"
  take "$found"
}
new_window() {
  local id before
  before=" $(printf '%s' "$1" | tr '\n' ' ') "
  found=
  for id in $(shown); do
    case $before in *" $id "*) ;; *) found=$id ;; esac
  done
  [ -n "$found" ]
}
# closes KEYS...: presses the keys and waits until the active window has
# gone. The next keys go to a window taken first (window, desk, take): when
# a box and the window under it close together, the window manager may give
# the activation to no one.
closes() {
  local was
  was=$(xdotool getactivewindow)
  keys "$@"
  until_ok "window $was stays open after the keys $*" not_shown "$was"
}
not_shown() { ! shown | grep -qx "$1"; }
# Waits until no window of the program is titled $1.
gone() { until_ok "window \"$1\" stays open" not_titled "$1"; }
not_titled() { ! titled "$1"; }
# Waits until the program shows its main window alone (every window and box
# of the last step closed) and takes it.
desk() {
  until_ok "windows stay open over the main window" only_main
  window "$dbuser@localhost"
}
only_main() { [ "$(shown | wc -l)" -eq 1 ]; }

keys() { xdotool key --delay 80 "$@"; }
# handled KEY: presses the key in the active window and waits until the
# program has taken it in (the window's last-input time, which the program
# sets on each key it is given, has moved), for a check that the key changed
# nothing.
handled() {
  local id before
  id=$(xdotool getactivewindow)
  before=$(input_time "$id")
  keys "$1"
  until_ok "the key $1 is not taken in" input_time_moved "$id" "$before"
}
input_time() { xprop -id "$1" _NET_WM_USER_TIME 2>/dev/null | sed -n 's/.* = //p'; }
input_time_moved() { [ "$(input_time "$1")" != "$2" ]; }
# menu KEYS...: presses the keys and waits for the menu they open (a window
# of the program that was not on screen before them; a menu takes the keys
# without becoming the active window).
menu() {
  local before
  before=$(shown)
  keys "$@"
  until_ok "no menu after the keys $*" new_window "$before"
}
type_text() { xdotool type --delay 60 "$1"; }

# In the check-in form with the nationality typed: Enter walks the form's
# fields to the party's number, cash (0), then the trip, the temporary
# account and the notes to the save button; saved, its message closed.
save_walk_in() {
  keys Return Return Return Return Return Return Return Return Return Return Return Return Return \
    Return Return Return
  type_text 0
  keys Return Return Return Return
  opens Return
  closes Return # "تم تسجيل بيانات هذا النزيل  بنجاح"
}
# Keeps the active window's picture as road/PART/$1.png.
shot() {
  xwd -id "$(xdotool getactivewindow)" -silent | xwdtopnm 2>/dev/null | pnmtopng >"$work/$1.png" ||
    true
}

# ---- the program ----------------------------------------------------------
# The program's home folder is the road's own: the print dialog's PDF file
# is written there; its cache folder stays the machine's. It ends with the
# road, as the display does (display.sh).
start_program() {
  local cache=${XDG_CACHE_HOME:-$HOME/.cache}
  HOME=$work/home XDG_CACHE_HOME=$cache setpriv --pdeathsig TERM -- \
    "$build/quorvintale" >>"$work/program.log" 2>&1 &
  program=$!
  program_may_end=
  pids+=("$program")
}
# The sign-in window (the program's name for its title) takes the
# operator's number, Enter, the password, Enter; then the main window comes
# up.
sign_in() {
  window "quorvintale PMS"
  type_text "$1"
  keys Return
  type_text "$2"
  keys Return
  desk
}
# The program closed from its main window: Esc, yes to the question.
close_program() {
  desk
  opens Escape
  program_may_end=1
  keys Return # "هل ترغب في إنهاء عمل ..."
  until_ok "the program did not end" program_ended
  program=
}
program_ended() { ! kill -0 "$program" 2>/dev/null; }

# ---- the hotel's rows -------------------------------------------------------
# Rows laid down as the program writes them, for a road that starts where
# another leaves off. Every stay is of the business day 2026-12-13, made by
# the receptionist in the open shift (2).
#
# stay ROOM NAME RENT [NATION]: a walk-in checked in by the check-in form:
# the next folio and invoice numbers, the guest, the night's rent, the room
# occupied.
stay() {
  sql "INSERT INTO portfolio (RoomNo) VALUES ('$1');
    SET @pf = LAST_INSERT_ID();
    SELECT MAX(InvoiceNO) INTO @inv FROM invno;
    INSERT INTO invno (InvoiceNO) VALUES (@inv + 1);
    INSERT INTO tenantd (TenantN, RoomNo, PF, Invoce_No, NationID, EnterD, ETime, ExitDate, BD,
      Gender, GStatus, Single, ShiftNo, OpID)
      VALUES ('$2', '$1', @pf, @inv, ${4:-1}, '2026-12-13', '09:00:00', '2026-12-13', '13/12/2026',
      'ذكر', 1, 1, 2, $desk_id);
    INSERT INTO personinfo (TenantN, NationID, Gender, BD)
      SELECT '$2', ${4:-1}, 'ذكر', '13/12/2026' FROM DUAL
      WHERE NOT EXISTS (SELECT 1 FROM personinfo WHERE TenantN = '$2');
    INSERT INTO newdaily (PF, Invoce_No, Room, ServCode, ShiftNo, XDate, XTime, Debit)
      VALUES (@pf, @inv, '$1', 1, 2, '2026-12-13', '09:00:00', $3);
    INSERT INTO invdetails (DocNo, ROOM, Catagory, SERVICE, Qty, Price, Total, XDate, XTime,
      ShiftNo, PF, Invoce_No)
      VALUES (0, '$1', 'ايجار غرفة', 'ايجار غرفة رقم $1 ليوم 13/12/2026', 1, $3, $3, '2026-12-13',
      '09:00:00', 2, @pf, @inv);
    UPDATE status SET Status = 1, Description = 'مشغولة' WHERE Room = '$1';"
}
# companion ROOM NAME: a second guest added to the room's stay: on its folio
# and invoice, no rent line of its own, two persons in the room.
companion() {
  sql "SELECT PF, Invoce_No INTO @pf, @inv FROM tenantd WHERE RoomNo = '$1' AND GStatus = 1;
    INSERT INTO tenantd (TenantN, RoomNo, PF, Invoce_No, NationID, EnterD, ETime, ExitDate, BD,
      Gender, GStatus, Single, ShiftNo, OpID)
      VALUES ('$2', '$1', @pf, @inv, 1, '2026-12-13', '09:05:00', '2026-12-13', '13/12/2026',
      'ذكر', 0, 2, 2, $desk_id);
    UPDATE tenantd SET Single = 2 WHERE RoomNo = '$1';
    INSERT INTO personinfo (TenantN, NationID, Gender, BD) VALUES ('$2', 1, 'ذكر', '13/12/2026');"
}
# Every row the hotel holds of the stay in room $1: a stay a road never
# touches must come out as it went in.
stay_rows() {
  local pf
  pf=$(sql "SELECT PF FROM tenantd WHERE RoomNo='$1' AND GStatus=1")
  sql "SELECT * FROM tenantd WHERE PF=$pf ORDER BY ID; SELECT * FROM newdaily WHERE PF=$pf ORDER BY Sn;
    SELECT * FROM invdetails WHERE PF=$pf ORDER BY Sn; SELECT * FROM portfolio WHERE PF=$pf;
    SELECT * FROM status WHERE Room='$1'"
}
