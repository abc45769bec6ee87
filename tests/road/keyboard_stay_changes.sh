#!/usr/bin/env bash
# The keyboard road's stay changes: of two guests in room 103, the second's
# name is corrected (Ctrl+F2) and the guest moved to room 105 (Ctrl+C), and
# room 105's stay changed for room 106 from the menu. The stay in room 102
# comes out as it went in.
#   keyboard_stay_changes.sh SOURCE_DIR BUILD_DIR SECONDS    (run by ctest)
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=road_lib.sh
. "$(dirname "$0")/road_lib.sh"
road_begin stay_changes "$@"

stay 102 "ROAD NEIGHBOUR" 110
stay 103 "ROAD MOVER" 150
companion 103 "ROAD COMPANION"
stay 105 "ROAD HOST" 190
pf103=$(sql "SELECT PF FROM tenantd WHERE RoomNo='103' AND GStatus=1")
pf105=$(sql "SELECT PF FROM tenantd WHERE RoomNo='105'")
neighbour_before=$(stay_rows 102)

step "sign-in: the receptionist"
start_program
sign_in "$desk_id" "$desk_pass"

step "the companion's name corrected (Ctrl+F2): the number, Enter, Enter, the name, 'تعديل'"
id=$(sql "SELECT ID FROM tenantd WHERE TenantN='ROAD COMPANION'")
desk
opens ctrl+F2
window "تعديل بيانات نزيل"
type_text "$id"
keys Return Return # to "عرض", which shows the guest; the focus is back on the number
expect_sql "SELECT Operation, Details, RoomNo, PF FROM traceop
  WHERE Operation='عرض بيانات نزيل للتعديل'" "عرض بيانات نزيل للتعديل|$id|103|$pf103"
keys Tab Tab # the name
type_text "ROAD MOVED"
# On to "تعديل": the nationality's number and name, the gender, the birth
# date, eleven fields, the arrival, the departure, the guest type.
keys Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab
opens Return
window "التأكد من هوية المستخدم"
type_text "$desk_pass"
closes Return
expect_sql "SELECT TenantN, RoomNo, PF, GStatus FROM tenantd WHERE RoomNo='103' ORDER BY ID" \
  "ROAD MOVER|103|$pf103|1 ROAD MOVED|103|$pf103|0"
expect_sql "SELECT Operator, Operation, Details, RoomNo, PF FROM traceop
  WHERE Operation='تعديل اسم النزيل'" "خالد سالم|تعديل اسم النزيل|ROAD COMPANION => ROAD MOVED|103|0"
window "تعديل بيانات نزيل"
closes Escape
gone "تعديل بيانات نزيل"

step "the guest moved to room 105 (Ctrl+C): the room, Enter, Tab to the list, Down, Enter"
desk
opens ctrl+c
window "نقل نزيل"
type_text 103
keys Return # lists the room's guests
keys Tab Tab Down Return # "عرض", the list, the second guest chosen
type_text 105
keys Return # on to "نقل نزيل"
opens Return
closes Return # "تمت عملية النقل بنجاح"
expect_sql "SELECT TenantN, RoomNo, PF, GStatus, Single FROM tenantd WHERE RoomNo IN ('103', '105')
  ORDER BY RoomNo, ID" "ROAD MOVER|103|$pf103|1|2 ROAD HOST|105|$pf105|1|1 ROAD MOVED|105|$pf105|0|2"
expect_sql "SELECT Operation, Details, RoomNo, PF FROM traceop WHERE Operation='نقل نزيل '" \
  "نقل نزيل |الى غرفة رقم105|103|0"
window "نقل نزيل"
closes Escape
gone "نقل نزيل"

step "room 105 changed for 106 (the fourth menu's first line): rooms, reason, Enter on 'تبديل'"
desk
keys alt
menu Left Left Left Down
opens Return # "اجراءات" > "تبديـل غرفــة "
window "تبديل غرفة"
type_text 105
keys Return
type_text 106
keys Return
type_text "noise"
keys Return # on to "تبديل"
opens Return
opens Return # "هل ترغب في تغيير غرفة النزيل": yes
closes Return # "تم نقل جميع بيانات النزيل للغرفة الجديدة"
expect_sql "SELECT TenantN, RoomNo, PF FROM tenantd WHERE PF=$pf105 ORDER BY ID" \
  "ROAD HOST|106|$pf105 ROAD MOVED|106|$pf105"
expect_sql "SELECT DISTINCT Room FROM newdaily WHERE PF=$pf105" "106"
expect_sql "SELECT Room, Status FROM status WHERE Room IN ('105', '106') ORDER BY Room" \
  "105|2 106|1"
expect_sql "SELECT OperatorID, FromRoom, ToRoom, Reason FROM changes" "$desk_id|105|106|noise"
window "تبديل غرفة"
closes Escape
gone "تبديل غرفة"

step "the stay in room 102 as it went in"
[ "$(stay_rows 102)" = "$neighbour_before" ] || fail "the stay in room 102 changed"

echo "road $part passed ($SECONDS s)"
