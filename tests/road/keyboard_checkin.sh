#!/usr/bin/env bash
# The keyboard road's check-ins: the receptionist signs in, checks in a
# walk-in (F1), and a second guest into a room already taken (the warning,
# the question, the guest added). A stay checked in before them comes out as
# it went in.
#   keyboard_checkin.sh SOURCE_DIR BUILD_DIR SECONDS    (run by ctest)
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=road_lib.sh
. "$(dirname "$0")/road_lib.sh"
road_begin checkin "$@"

stay 102 "ROAD NEIGHBOUR" 110
neighbour_before=$(stay_rows 102)

step "sign-in: the receptionist"
start_program
sign_in "$desk_id" "$desk_pass"
expect_sql "SELECT COUNT(*) FROM traceop WHERE Operation='تشغيل المنظومة'" "1"

# A walk-in check-in (F1): room, name, nationality, the party, save.
check_in() {
  desk
  opens F1
  window "نموذج تسكين"
  type_text "$1"
  keys Return
  type_text "$2"
  keys Return
  type_text 1
  save_walk_in
  expect_sql "SELECT TenantN, RoomNo, AgencyID, GStatus FROM tenantd WHERE RoomNo='$1'" "$2|$1|0|1"
  window "نموذج تسكين"
  closes Escape
  gone "نموذج تسكين"
}
step "walk-in check-in (F1)"
check_in 101 "ROAD GUEST"

step "two guests in room 103 (F1): the second asked for and added"
check_in 103 "ROAD MOVER"
desk
opens F1
window "نموذج تسكين"
type_text 103
# A guest for an occupied room: the warning box, then the question.
opens Return
opens Return # "الغرفة مشغولة، هل ترغب في اضافة نزيل": موافق
closes Return # " هل ترغب في اضافة نزيل للغرفة": yes
window "نموذج تسكين"
type_text "ROAD COMPANION"
keys Return
type_text 1
save_walk_in
expect_sql "SELECT TenantN, RoomNo, AgencyID, GStatus FROM tenantd WHERE RoomNo='103' ORDER BY ID" \
  "ROAD MOVER|103|0|1 ROAD COMPANION|103|0|0"
window "نموذج تسكين"
closes Escape
gone "نموذج تسكين"

step "the stay in room 102 as it went in"
[ "$(stay_rows 102)" = "$neighbour_before" ] || fail "the stay in room 102 changed"

echo "road $part passed ($SECONDS s)"
