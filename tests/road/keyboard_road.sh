#!/usr/bin/env bash
# The program in a receptionist's hands: the real program on a real X
# display (Xvfb with a small window manager), started as scripts/run.sh
# starts it but on the test suite's database server, driven from the
# keyboard only (xdotool), with the database checked after every step. On a
# failure the screen is kept as road/failure.png (and .xwd) in the build
# folder, with the program's output beside it.
#   keyboard_road.sh SOURCE_DIR BUILD_DIR    (run by ctest: QUORVINTALE_TEST_DB)
set -euo pipefail
src=$1
build=$2
testdb=${QUORVINTALE_TEST_DB:?run through ctest}
sock=$testdb/mysqld.sock
work=$build/road
rm -rf "$work"
mkdir -p "$work/tmp" "$work/drives/C/Hotel/Data"
db=hotroad$$
dbuser=road$$
dbpass=road-$RANDOM-$$

# The operators of this road and their passwords, as the demo hotel has them:
# the receptionist and the night auditor.
desk_id=2
desk_pass=2222
audit_id=10
audit_pass=1010

client=(mariadb --no-defaults -S "$sock" -uroot --default-character-set=latin1)
# Text travels as Windows-1256 bytes over a latin1 connection, as the
# program stores it.
sql() { printf '%s' "$1" | iconv -f utf-8 -t cp1256 | "${client[@]}" -N -B "$db" | iconv -f cp1256 -t utf-8; }

pids=()
cleanup() {
  local rc=$?
  if [ "$rc" -ne 0 ] && [ -n "${DISPLAY:-}" ]; then
    sleep 1
    xwd -root -silent >"$work/failure.xwd" 2>/dev/null || true
    xwdtopnm <"$work/failure.xwd" 2>/dev/null | pnmtopng >"$work/failure.png" 2>/dev/null || true
    # Dialogs may show black on the whole screen's picture: the active
    # window is kept on its own too.
    local active
    active=$(xdotool getactivewindow 2>/dev/null || true)
    [ -n "$active" ] && xwd -id "$active" -silent 2>/dev/null | xwdtopnm 2>/dev/null |
      pnmtopng >"$work/failure-window.png" 2>/dev/null || true
    echo "road test failed; screen kept in $work/failure.png and failure-window.png," \
      "program output:" >&2
    tail -n 40 "$work/program.log" >&2 2>/dev/null || true
  fi
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  "${client[@]}" -e "DROP DATABASE IF EXISTS $db; DROP USER IF EXISTS '$dbuser'@'localhost'" \
    >/dev/null 2>&1 || true
  exit "$rc"
}
trap cleanup EXIT

step() { echo "== $*"; }
fail() {
  echo "FAILED: $*" >&2
  # What was on screen: each visible window of the program, its title and kind.
  local id
  for id in $(xdotool search --onlyvisible --pid "${program:-0}" 2>/dev/null); do
    echo "  window $id \"$(xdotool getwindowname "$id" 2>/dev/null)\"" \
      "$(xprop -id "$id" _NET_WM_WINDOW_TYPE WM_CLASS 2>/dev/null | tr '\n' ' ')" >&2
  done
  exit 1
}
# Waits (up to 20 s) until `sql` of $1 prints $2 (columns joined by "|",
# rows by a blank).
expect_sql() {
  local got="" end=$((SECONDS + 20))
  while :; do
    got=$(sql "$1" | tr '\t\n' '| ' | sed 's/ $//')
    [ "$got" = "$2" ] && return 0
    [ "$SECONDS" -ge "$end" ] && break
    sleep 0.2
  done
  fail "$1: expected '$2', got '$got'"
}
# Waits (up to 20 s) for a visible window of the program whose title is
# $1 (any title when $1 is empty) and makes it the active one.
window() {
  local id="" args=(--onlyvisible --pid "$program") end=$((SECONDS + 20))
  [ -n "$1" ] && args+=(--name "^$1\$")
  while [ -z "$id" ] && [ "$SECONDS" -lt "$end" ]; do
    kill -0 "$program" 2>/dev/null || fail "the program ended"
    id=$(xdotool search "${args[@]}" 2>/dev/null | not_tooltips | tail -n 1 || true)
    [ -n "$id" ] || sleep 0.2
  done
  [ -n "$id" ] || fail "no window \"$1\""
  xdotool windowactivate --sync "$id" 2>/dev/null || true
  sleep 0.3
}
# The number of the program's visible windows.
# A tooltip is a window of its own to X: one that comes up where the pointer
# rests is not a window of the road, and counts for none.
not_tooltips() {
  local id
  while read -r id; do
    xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP || echo "$id"
  done
}
windows() { xdotool search --onlyvisible --pid "$program" 2>/dev/null | not_tooltips | wc -l; }
# Waits (up to 20 s) until the program shows more than $1 windows: a
# message box or a window without a title of its own has come up.
more_windows() {
  local end=$((SECONDS + 20))
  while [ "$(windows)" -le "$1" ]; do
    [ "$SECONDS" -lt "$end" ] || fail "no new window"
    sleep 0.2
  done
  sleep 0.3
}
# Waits (up to 20 s) until the program shows $1 windows again: a window or
# box over the last one has closed.
windows_back() {
  local end=$((SECONDS + 20))
  while [ "$(windows)" -ne "$1" ]; do
    [ "$SECONDS" -lt "$end" ] || fail "$(windows) windows stay open, not $1"
    sleep 0.2
  done
  sleep 0.3
}
# Waits (up to 20 s) until the program shows its main window alone (every
# window and box of the last step closed) and makes it the active one, so a
# key meant for it is never taken by a window still closing.
desk() {
  local end=$((SECONDS + 20))
  while [ "$(windows)" -gt 1 ]; do
    [ "$SECONDS" -lt "$end" ] || fail "windows stay open over the main window"
    sleep 0.2
  done
  window "$dbuser@localhost"
}
# Waits until no visible window is titled $1.
gone() {
  local end=$((SECONDS + 20))
  while xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$end" ] || fail "window \"$1\" stays open"
    sleep 0.2
  done
}
keys() { xdotool key --delay 80 "$@"; sleep 0.3; }
# Keeps the active window's picture as road/$1.png.
shot() {
  xwd -id "$(xdotool getactivewindow)" -silent | xwdtopnm 2>/dev/null | pnmtopng >"$work/$1.png" ||
    true
}
type_text() { xdotool type --delay 60 "$1"; sleep 0.2; }

step "the hotel: demo data, a database user"
"${client[@]}" -e "CREATE DATABASE $db CHARACTER SET latin1"
"${client[@]}" "$db" <"$src/schema/schema.sql"
# The demo hotel on the business day the checks below expect.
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
export TMPDIR=$work/tmp
export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME

step "the display"
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n 1 "$work/display")
openbox >"$work/wm.log" 2>&1 &
pids+=($!)
sleep 1

# The program's home folder is the road's own: the print dialog's PDF file
# is written there.
mkdir -p "$work/home"
start_program() {
  HOME=$work/home XDG_CACHE_HOME=${XDG_CACHE_HOME:-$HOME/.cache} \
    "$build/quorvintale" >>"$work/program.log" 2>&1 &
  program=$!
  pids+=("$program")
}
# The sign-in window (no title of its own) takes the operator's number,
# Enter, the password, Enter.
sign_in() {
  window "$1"
  type_text "$2"
  keys Return
  type_text "$3"
  keys Return
}

step "sign-in: the receptionist"
start_program
sign_in "" "$desk_id" "$desk_pass"
expect_sql "SELECT COUNT(*) FROM traceop WHERE Operation='تشغيل المنظومة'" "1"

# A walk-in check-in (F1): room, name, nationality, the party, save.
check_in() {
  desk
  keys F1
  window "نموذج تسكين"
  type_text "$1"
  keys Return
  type_text "$2"
  keys Return
  type_text 1
  # Enter walks the form's fields to the party's number.
  keys Return Return Return Return Return Return Return Return Return Return Return Return Return \
    Return Return Return
  type_text 0
  # the trip, the temporary account and the notes, then the save button
  keys Return Return Return Return
  local n
  n=$(windows)
  keys Return
  more_windows "$n"
  keys Return  # "تم تسجيل بيانات هذا النزيل  بنجاح"
  expect_sql "SELECT TenantN, RoomNo, AgencyID, GStatus FROM tenantd WHERE RoomNo='$1'" "$2|$1|0|1"
  keys Escape
  gone "نموذج تسكين"
}
# Everything the hotel holds of the stay in room 102, which the road never
# touches after its check-in: it must come out as it went in.
neighbour() {
  local npf
  npf=$(sql "SELECT PF FROM tenantd WHERE RoomNo='102'")
  sql "SELECT * FROM tenantd WHERE PF=$npf; SELECT * FROM newdaily WHERE PF=$npf ORDER BY Sn;
    SELECT * FROM invdetails WHERE PF=$npf ORDER BY Sn; SELECT * FROM status WHERE Room='102'"
}

step "walk-in check-in (F1) of the road's guest, and of a neighbour of the same name"
check_in 101 "ROAD GUEST"
pf=$(sql "SELECT PF FROM tenantd WHERE RoomNo='101'")
check_in 102 "ROAD GUEST"
neighbour_before=$(neighbour)

step "the folio by its key (F5): the operator's password, the room"
desk
keys F5
window "التأكد من هوية المستخدم"
type_text "$desk_pass"
keys Return
window "قائمة حساب نزيل"
type_text 101
keys Return
expect_sql "SELECT COUNT(*) FROM temppc1 WHERE AccNo=1" "1"
sleep 0.5

step "a restaurant charge from the keyboard: code, the number proposed, amount, Enter"
# The display leaves the focus on its button; the service-code box is six
# controls back (its only other way is the line list's popup entry).
keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
type_text 3
keys Return
type_text 25
keys Return
expect_sql "SELECT ServCode, Debit, DocNo > 0 FROM newdaily WHERE PF=$pf ORDER BY Sn" \
  "1|110.000|0 3|25.000|1"
expect_sql "SELECT Catagory, Total FROM invdetails WHERE PF=$pf ORDER BY Sn" \
  "ايجار غرفة|110.000 المطعم|25.000"
keys Escape
gone "قائمة حساب نزيل"

step "a cash receipt from the keyboard (F4): room, amount, method, description, save"
desk
keys F4
window "ايصال استلام نقدية"
type_text 101
keys Return
type_text 135
keys Return Down Return Down Return
keys Return
window "التأكد من هوية المستخدم"
type_text "$desk_pass"
n=$(windows)
keys Return
more_windows $((n - 1))  # the password dialog gone, the box come
keys Return  # the receipt is saved
expect_sql "SELECT XMoney, ROOMNO, MoneyType, OpID, PF FROM receipt" "135.000|101|0|$desk_id|$pf"
expect_sql "SELECT ServCode, Credit FROM newdaily WHERE PF=$pf AND Credit > 0" "52|135.000"
gone "ايصال استلام نقدية"

step "room check-out (F5, the room, the check-out button)"
desk
keys F5
window "التأكد من هوية المستخدم"
type_text "$desk_pass"
keys Return
window "قائمة حساب نزيل"
type_text 101
keys Return
# the folio shown: its three lines in this workstation's scratch table
expect_sql "SELECT COUNT(*) FROM temppc1" "3"
sleep 0.5
n=$(windows)
keys Tab Return
more_windows "$n"
keys Return  # "هل ترغب في مغادرة النزيل": yes
expect_sql "SELECT COUNT(*) FROM tenantd WHERE RoomNo='101'" "0"
expect_sql "SELECT COUNT(*) FROM newdaily WHERE PF=$pf AND CheckedOut=0" "0"
expect_sql "SELECT TenantN, RoomNo FROM trans WHERE PF=$pf" "ROAD GUEST|101"
# The invoice's preview comes up over the folio window: both are closed.
more_windows "$n"
keys Escape
window "قائمة حساب نزيل"
keys Escape
gone "قائمة حساب نزيل"

step "the rack (F2), the departed room to be made ready"
desk
n=$(windows)
keys F2
more_windows "$n"
expect_sql "SELECT Status FROM status WHERE Room='101'" "2"  # departed: to be made ready
shot rack
keys Escape

step "the program closed (Esc, yes) and started again: the night auditor signs in"
desk
n=$(windows)
keys Escape
more_windows "$n"
keys Return  # "هل ترغب في إنهاء عمل ..."
end=$((SECONDS + 20))
while kill -0 "$program" 2>/dev/null; do
  [ "$SECONDS" -lt "$end" ] || fail "the program did not end"
  sleep 0.2
done
start_program
sign_in "" "$audit_id" "$audit_pass"
expect_sql "SELECT NAF FROM naflag" "1"

# The menu bar from the keyboard: Alt, the arrows to "تقارير" (the fifth
# menu, to the left in a right-to-left bar), Down opens it.
reports_menu() {
  desk
  keys alt
  keys Left Left Left Left Down
}

step "the revenue statement: prepared (Enter, Enter) and posted (Tab, Enter)"
reports_menu
# "بيان الارصدة والايرادات" is the menu's eighteenth line; its second line
# is "بيان اجمالي الايرادات".
keys Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down
keys Left Down Return
window "بيان الايرادات"
keys Return  # the picker: on to "اعداد"
n=$(windows)
keys Return  # prepare
more_windows "$n"
keys Return  # the balance box
expect_sql "SELECT XDate FROM tempdailystnew" "2026-12-13"
more_windows "$n"  # the statement's preview, maximized over the window
shot statement
keys Escape
window "بيان الايرادات"
keys Tab  # "ترحيل"
n=$(windows)
keys Return
more_windows "$n"
keys Return  # "في حال ترحيل البيانات ...": yes
more_windows "$n"
keys Return  # "تم ترحيل بيان الايرادات لهذا اليوم"
expect_sql "SELECT XDate, SumDebit, SumCredit FROM dailystatementnew WHERE XDate >= '2026-12-13'" \
  "2026-12-13|245.000|135.000"
expect_sql "SELECT NAF FROM naflag" "0"
keys Escape
gone "بيان الايرادات"

step "the departures list: the day typed in 'from', Enter to the show button, Enter"
reports_menu
keys Down Return  # "قـوائــم المغـــادرة"
window "قائمة المغادرين"
type_text 13  # the business date has moved on to the 14th
keys Return Return Return
expect_sql "SELECT Operator, Operation, Details, PC, RoomNo, PF FROM traceop
  WHERE Details='المغادرين اليوميين'" "يوسف عبدالله|عرض|المغادرين اليوميين|$(hostname)|0|0"
shot departures

# Waits (up to 20 s) for the PDF file $1, a whole document titled $2.
expect_pdf() {
  local end=$((SECONDS + 20))
  until pdfinfo "$1" 2>/dev/null | grep -q "^Title: *$2\$"; do
    [ "$SECONDS" -lt "$end" ] || fail "no PDF $1 titled \"$2\""
    sleep 0.2
  done
}

step "the departures printed from the keyboard: Tab to the print button, Enter, the preview"
n=$(windows)
keys Tab Return  # "طباعة"
more_windows "$n"
shot departures-preview
step "the preview saved as a PDF (Ctrl+S, the file's name, Enter)"
keys ctrl+s
more_windows "$((n + 1))"
type_text "$work/departures"
keys Return
expect_pdf "$work/departures.pdf" "قائمة المغادرين"
windows_back "$((n + 1))"  # the preview stays, the file dialog gone
step "the preview printed to a PDF file (Ctrl+P, Enter in the print dialog)"
keys ctrl+p
more_windows "$((n + 1))"
shot print-dialog
keys Return
expect_pdf "$work/home/قائمة المغادرين.pdf" "قائمة المغادرين"
# the preview closed after printing, the print written to the log
expect_sql "SELECT Operator, Operation, Details, PC, RoomNo, PF FROM traceop
  WHERE Details='المغادريين اليوميين'" "يوسف عبدالله|طباعة|المغادريين اليوميين|$(hostname)|0|0"
windows_back "$n"
keys Escape
gone "قائمة المغادرين"

step "two guests in room 103 and one in 105 (F1): the second asked for and added"
check_in 103 "ROAD MOVER"
# A guest for an occupied room: the warning box, then the question.
check_in_companion() {
  desk
  keys F1
  window "نموذج تسكين"
  type_text "$1"
  local n
  n=$(windows)
  keys Return
  more_windows "$n"
  keys Return  # "الغرفة مشغولة، هل ترغب في اضافة نزيل": موافق
  more_windows "$n"
  keys Return  # " هل ترغب في اضافة نزيل للغرفة": yes
  type_text "$2"
  keys Return
  type_text 1
  keys Return Return Return Return Return Return Return Return Return Return Return Return Return \
    Return Return Return
  type_text 0
  keys Return Return Return Return
  n=$(windows)
  keys Return
  more_windows "$n"
  keys Return  # "تم تسجيل بيانات هذا النزيل  بنجاح"
  expect_sql "SELECT TenantN, RoomNo, AgencyID, GStatus FROM tenantd WHERE TenantN='$2'" \
    "$2|$1|0|0"
  keys Escape
  gone "نموذج تسكين"
}
check_in_companion 103 "ROAD COMPANION"
check_in 105 "ROAD HOST"
pf103=$(sql "SELECT PF FROM tenantd WHERE RoomNo='103' AND GStatus=1")
pf105=$(sql "SELECT PF FROM tenantd WHERE RoomNo='105'")

step "the companion's name corrected (Ctrl+F2): the number, Enter, Enter, the name, 'تعديل'"
id=$(sql "SELECT ID FROM tenantd WHERE TenantN='ROAD COMPANION'")
desk
keys ctrl+F2
window "تعديل بيانات نزيل"
type_text "$id"
keys Return Return  # to "عرض", which shows the guest; the focus is back on the number
expect_sql "SELECT Operation, Details, RoomNo, PF FROM traceop
  WHERE Operation='عرض بيانات نزيل للتعديل'" "عرض بيانات نزيل للتعديل|$id|103|$pf103"
keys Tab Tab  # the name
type_text "ROAD MOVED"
# On to "تعديل": the nationality's number and name, the gender, the birth
# date's day, month and year, eleven fields, the arrival's and the
# departure's parts, the guest type.
keys Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab \
  Tab Tab Tab Tab Tab Tab
keys Return
window "التأكد من هوية المستخدم"
type_text "$audit_pass"
keys Return
expect_sql "SELECT TenantN, RoomNo, PF, GStatus FROM tenantd WHERE RoomNo='103' ORDER BY ID" \
  "ROAD MOVER|103|$pf103|1 ROAD MOVED|103|$pf103|0"
expect_sql "SELECT Operator, Operation, Details, RoomNo, PF FROM traceop
  WHERE Operation='تعديل اسم النزيل'" "يوسف عبدالله|تعديل اسم النزيل|ROAD COMPANION => ROAD MOVED|103|0"
keys Escape
gone "تعديل بيانات نزيل"

step "the guest moved to room 105 (Ctrl+C): the room, Enter, Tab to the list, Down, Enter"
desk
keys ctrl+c
window "نقل نزيل"
type_text 103
keys Return  # lists the room's guests
keys Tab Tab Down Return  # "عرض", the list, the second guest chosen
type_text 105
keys Return  # on to "نقل نزيل"
n=$(windows)
keys Return
more_windows "$n"
keys Return  # "تمت عملية النقل بنجاح"
expect_sql "SELECT TenantN, RoomNo, PF, GStatus, Single FROM tenantd WHERE RoomNo IN ('103', '105')
  ORDER BY RoomNo, ID" "ROAD MOVER|103|$pf103|1|2 ROAD HOST|105|$pf105|1|1 ROAD MOVED|105|$pf105|0|2"
expect_sql "SELECT Operation, Details, RoomNo, PF FROM traceop WHERE Operation='نقل نزيل '" \
  "نقل نزيل |الى غرفة رقم105|103|0"
keys Escape
gone "نقل نزيل"

step "room 105 changed for 106 (the fourth menu's first line): rooms, reason, Enter on 'تبديل'"
desk
keys alt
keys Left Left Left Down Return  # "اجراءات" > "تبديـل غرفــة "
window "تبديل غرفة"
type_text 105
keys Return
type_text 106
keys Return
type_text "noise"
keys Return  # on to "تبديل"
n=$(windows)
keys Return
more_windows "$n"
keys Return  # "هل ترغب في تغيير غرفة النزيل": yes
more_windows "$n"
keys Return  # "تم نقل جميع بيانات النزيل للغرفة الجديدة"
expect_sql "SELECT TenantN, RoomNo, PF FROM tenantd WHERE PF=$pf105 ORDER BY ID" \
  "ROAD HOST|106|$pf105 ROAD MOVED|106|$pf105"
expect_sql "SELECT DISTINCT Room FROM newdaily WHERE PF=$pf105" "106"
expect_sql "SELECT Room, Status FROM status WHERE Room IN ('105', '106') ORDER BY Room" \
  "105|2 106|1"
expect_sql "SELECT OperatorID, FromRoom, ToRoom, Reason FROM changes" "$audit_id|105|106|noise"
keys Escape
gone "تبديل غرفة"

# ---------------------------------------------------------------------------
# Menus, rows and pickers by keys: a nationality picked in the guide by
# Enter, a folio line deleted from the lines' menu opened by Shift+F10, and
# a line moved into the invoice's split by Enter.
# ---------------------------------------------------------------------------
step "a walk-in check-in (F1) whose nationality is picked in the guide (F3) by Enter"
desk
keys F1
window "نموذج تسكين"
type_text 204
keys Return
type_text "ROAD PICKED"
keys Return
keys F3
window "الجنسيات"
# The guide opens on its number; the list is one Tab back, its first row
# (number 0) current: three rows down is number 3.
keys shift+Tab Down Down Down
shot nationality-guide
keys Return
gone "الجنسيات"
window "نموذج تسكين"
shot nationality-picked
keys Return Return Return Return Return Return Return Return Return Return Return Return Return \
  Return Return Return
type_text 0
keys Return Return Return Return
n=$(windows)
keys Return
more_windows "$n"
keys Return  # "تم تسجيل بيانات هذا النزيل  بنجاح"
expect_sql "SELECT TenantN, RoomNo, NationID, GStatus FROM tenantd WHERE RoomNo='204'" \
  "ROAD PICKED|204|3|1"
keys Escape
gone "نموذج تسكين"
pf204=$(sql "SELECT PF FROM tenantd WHERE RoomNo='204'")

step "the folio of room 204: a coffee (2) and a restaurant (3) charge"
desk
keys F5
window "التأكد من هوية المستخدم"
type_text "$desk_pass"
keys Return
window "قائمة حساب نزيل"
type_text 204
keys Return
expect_sql "SELECT COUNT(*) FROM temppc1 WHERE AccNo=1" "1"
sleep 0.5
keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
type_text 2
keys Return
type_text 7
keys Return
expect_sql "SELECT ServCode, Debit, CheckedOut FROM newdaily WHERE PF=$pf204 AND ServCode > 1" \
  "2|7.000|0"
# After a posting the focus is back on the service code.
type_text 3
keys Return
type_text 4
keys Return
expect_sql "SELECT ServCode, Debit, CheckedOut FROM newdaily WHERE PF=$pf204 AND ServCode > 1
  ORDER BY Sn" "2|7.000|0 3|4.000|0"

step "the split by keys: Space on 'تجزئـة الفاتورة', Enter on the restaurant line"
# From the service code along the posting row and the buttons to the check box.
keys Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab
keys space
# Back to the lines: the buttons, the posting row, the print kind, the summary.
keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab \
  shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
# The lines in order: rent, coffee, restaurant.
keys Down Down Return
shot split
sn3=$(sql "SELECT Sn FROM newdaily WHERE PF=$pf204 AND ServCode=3")
expect_sql "SELECT sn, AccNo, Debit FROM mastertemppc1" "$sn3|3|4.000"
expect_sql "SELECT Sn FROM temppc1 WHERE flg=1" "$sn3"

step "the coffee line deleted from the lines' menu: Shift+F10, the third line 'حذف خدمة', yes"
# The lines shown again after the move: the first line, then the coffee.
keys ctrl+Home Down
n=$(windows)
keys shift+F10
shot lines-menu
keys Down Down Down Return
more_windows "$n"
keys Return  # "هل انت متأكد من حذف عملية ...": yes
expect_sql "SELECT ServCode, Debit, CheckedOut FROM newdaily WHERE PF=$pf204 AND ServCode > 1
  ORDER BY Sn" "2|7.000|2 3|4.000|0"
expect_sql "SELECT Operation, Details, RoomNo FROM traceop WHERE Operation='حذف'" \
  "حذف|المقهى رقم $(sql "SELECT DocNo FROM newdaily WHERE PF=$pf204 AND ServCode=2") بقيمة 7.000|204"
keys Escape
gone "قائمة حساب نزيل"
# ---------------------------------------------------------------------------

# ---- the rack by arrows -------------------------------------------------
# The guest panels read off the screen: the first panel's strip of the
# rack's picture (its place in the plan's data file), as a checksum.
rack_panel() {
  xwd -id "$(xdotool getactivewindow)" -silent | xwdtopnm 2>/dev/null |
    pamcut -left 8 -top 341 -width 665 -height 22 2>/dev/null | md5sum
}
step "the rack (F2) by arrows: room 101 empty, room 103's guests in the panels, Enter keeps it"
desk
xdotool mousemove 0 0  # the pointer over no room: only the keys fill the panels
n=$(windows)
keys F2
more_windows "$n"
empty_panel=$(rack_panel)
keys Right  # the plan's first room, 101: left this morning, no guest
[ "$(rack_panel)" = "$empty_panel" ] || fail "room 101 shows guests in the rack"
keys Right Right  # 103
expect_sql "SELECT TenantN FROM tenantd WHERE RoomNo='103' ORDER BY ID" "ROAD MOVER"
[ "$(rack_panel)" != "$empty_panel" ] || fail "room 103's guest is not in the rack's panels"
shot rack-arrows
rack_103=$(rack_panel)
keys Return  # a click on 103 does nothing more: the rack stays, as it was
[ "$(windows)" -eq $((n + 1)) ] || fail "Enter on a room closed the rack"
[ "$(rack_panel)" = "$rack_103" ] || fail "Enter on room 103 changed the panels"
keys Escape
windows_back "$n"
# ---- end of the rack by arrows ---------------------------------------------

step "the neighbour's stay in room 102 as it went in"
[ "$(neighbour)" = "$neighbour_before" ] || fail "the stay in room 102 changed"

echo "road test passed"
