#!/usr/bin/env bash
# The keyboard road's menus, rows and pickers by keys: a walk-in whose
# nationality is picked in the guide by Enter, a folio line moved into the
# invoice's split by Enter and one deleted from the lines' menu opened by
# Shift+F10, and the rack walked by arrows. The stay in room 103 comes out
# as it went in.
#   keyboard_keys.sh SOURCE_DIR BUILD_DIR SECONDS    (run by ctest)
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=road_lib.sh
. "$(dirname "$0")/road_lib.sh"
road_begin keys "$@"

stay 103 "ROAD MOVER" 150
neighbour_before=$(stay_rows 103)

# A supervisor (level 5): a folio line may be deleted from level 5 up.
super_id=6
super_pass=6666
step "sign-in: the supervisor"
start_program
sign_in "$super_id" "$super_pass"

step "a walk-in check-in (F1) whose nationality is picked in the guide (F3) by Enter"
desk
opens F1
window "نموذج تسكين"
type_text 204
keys Return
type_text "ROAD PICKED"
keys Return
opens F3
window "الجنسيات"
# The guide opens on its number; the list is one Tab back, its first row
# (number 0) current: three rows down is number 3.
keys shift+Tab Down Down Down
shot nationality-guide
closes Return
window "نموذج تسكين"
shot nationality-picked
save_walk_in
expect_sql "SELECT TenantN, RoomNo, NationID, GStatus FROM tenantd WHERE RoomNo='204'" \
  "ROAD PICKED|204|3|1"
window "نموذج تسكين"
closes Escape
gone "نموذج تسكين"
pf204=$(sql "SELECT PF FROM tenantd WHERE RoomNo='204'")

step "the folio of room 204: a coffee (2) and a restaurant (3) charge"
desk
opens F5
window "التأكد من هوية المستخدم"
type_text "$super_pass"
opens Return
window "قائمة حساب نزيل"
type_text 204
keys Return
expect_sql "SELECT COUNT(*) FROM temppc1 WHERE AccNo=1" "1"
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
sn3=$(sql "SELECT Sn FROM newdaily WHERE PF=$pf204 AND ServCode=3")
expect_sql "SELECT sn, AccNo, Debit FROM mastertemppc1" "$sn3|3|4.000"
expect_sql "SELECT Sn FROM temppc1 WHERE flg=1" "$sn3"
shot split

step "the coffee line deleted from the lines' menu: Shift+F10, the third line 'حذف خدمة', yes"
# The lines shown again after the move: the first line, then the coffee.
keys ctrl+Home Down
menu shift+F10
shot lines-menu
opens Down Down Down Return
closes Return # "هل انت متأكد من حذف عملية ...": yes
expect_sql "SELECT ServCode, Debit, CheckedOut FROM newdaily WHERE PF=$pf204 AND ServCode > 1
  ORDER BY Sn" "2|7.000|2 3|4.000|0"
expect_sql "SELECT Operation, Details, RoomNo FROM traceop WHERE Operation='حذف'" \
  "حذف|المقهى رقم $(sql "SELECT DocNo FROM newdaily WHERE PF=$pf204 AND ServCode=2") بقيمة 7.000|204"
window "قائمة حساب نزيل"
closes Escape
gone "قائمة حساب نزيل"

# The guest panels read off the screen: the first panel's strip of the
# rack's picture (its place in the plan's data file), as a checksum.
rack_panel() {
  xwd -id "$rack" -silent | xwdtopnm 2>/dev/null |
    pamcut -left 8 -top 341 -width 665 -height 22 2>/dev/null | md5sum
}
panel_is() { [ "$(rack_panel)" = "$1" ]; }
panel_is_not() { [ "$(rack_panel)" != "$1" ]; }
step "the rack (F2) by arrows: room 103's guest in the panels, room 101 empty, Enter keeps it"
desk
xdotool mousemove 0 0 # the pointer over no room: only the keys fill the panels
opens F2
rack=$(xdotool getactivewindow)
empty_panel=$(rack_panel) # no room chosen yet
keys Right Right Right # the plan's first rooms: 101, 102, 103
until_ok "room 103's guest is not in the rack's panels" panel_is_not "$empty_panel"
shot rack-arrows
rack_103=$(rack_panel)
keys Left Left # 101: no guest
until_ok "room 101 shows guests in the rack" panel_is "$empty_panel"
keys Right Right # 103 again
until_ok "room 103's panels differ the second time" panel_is "$rack_103"
handled Return # a click on 103 does nothing more: the rack stays, as it was
if [ "$(xdotool getactivewindow)" != "$rack" ] || [ "$(shown | wc -l)" -ne 2 ]; then
  fail "Enter on a room opened or closed a window"
fi
panel_is "$rack_103" || fail "Enter on room 103 changed the panels"
closes Escape
desk

step "the stay in room 103 as it went in"
[ "$(stay_rows 103)" = "$neighbour_before" ] || fail "the stay in room 103 changed"

echo "road $part passed ($SECONDS s)"
