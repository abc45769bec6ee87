#!/usr/bin/env bash
# The keyboard road's cashier: a stay checked in this morning (room 101)
# gets a restaurant charge on its folio (F5), pays it with its rent by a cash
# receipt (F4) and checks out; the rack shows the room to be made ready, and
# the program is closed from its main window. The stay next door (room 102),
# of a guest of the same name, comes out as it went in.
#   keyboard_cashier.sh SOURCE_DIR BUILD_DIR SECONDS    (run by ctest)
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=road_lib.sh
. "$(dirname "$0")/road_lib.sh"
road_begin cashier "$@"

stay 101 "ROAD GUEST" 110
stay 102 "ROAD GUEST" 110
pf=$(sql "SELECT PF FROM tenantd WHERE RoomNo='101'")
neighbour_before=$(stay_rows 102)

step "sign-in: the receptionist"
start_program
sign_in "$desk_id" "$desk_pass"

# The folio by its key (F5): the operator's password, the room.
folio() {
  desk
  opens F5
  window "التأكد من هوية المستخدم"
  type_text "$desk_pass"
  opens Return
  window "قائمة حساب نزيل"
  type_text "$1"
  keys Return
}

step "a restaurant charge from the keyboard: code, the number proposed, amount, Enter"
folio 101
expect_sql "SELECT COUNT(*) FROM temppc1 WHERE AccNo=1" "1"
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
closes Escape
gone "قائمة حساب نزيل"

step "a cash receipt from the keyboard (F4): room, amount, method, description, save"
desk
opens F4
window "ايصال استلام نقدية"
type_text 101
keys Return
type_text 135
keys Return Down Return Down Return
opens Return
window "التأكد من هوية المستخدم"
type_text "$desk_pass"
opens Return # the password dialog gone, the box come
closes Return # the receipt is saved
expect_sql "SELECT XMoney, ROOMNO, MoneyType, OpID, PF FROM receipt" "135.000|101|0|$desk_id|$pf"
expect_sql "SELECT ServCode, Credit FROM newdaily WHERE PF=$pf AND Credit > 0" "52|135.000"
gone "ايصال استلام نقدية"

step "room check-out (F5, the room, the check-out button)"
folio 101
# the folio shown: its three lines in this workstation's scratch table
expect_sql "SELECT COUNT(*) FROM temppc1" "3"
opens Tab Return
opens Return # "هل ترغب في مغادرة النزيل": yes; the invoice's preview comes up
expect_sql "SELECT COUNT(*) FROM tenantd WHERE RoomNo='101'" "0"
expect_sql "SELECT COUNT(*) FROM newdaily WHERE PF=$pf AND CheckedOut=0" "0"
expect_sql "SELECT TenantN, RoomNo FROM trans WHERE PF=$pf" "ROAD GUEST|101"
# The preview over the folio window: both are closed.
closes Escape
window "قائمة حساب نزيل"
closes Escape
gone "قائمة حساب نزيل"

step "the rack (F2), the departed room to be made ready"
desk
opens F2
expect_sql "SELECT Status FROM status WHERE Room='101'" "2"
shot rack
closes Escape

step "the program closed from its main window (Esc, yes)"
close_program

step "the stay in room 102 as it went in"
[ "$(stay_rows 102)" = "$neighbour_before" ] || fail "the stay in room 102 changed"

echo "road $part passed ($SECONDS s)"
