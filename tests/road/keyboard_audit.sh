#!/usr/bin/env bash
# The keyboard road's night audit: on the day the cashier's road leaves (a
# stay in room 101 charged, paid and checked out, one in room 102 still in),
# the night auditor signs in, prepares and posts the revenue statement from
# the reports menu, and shows the day's departures, prints them from their
# preview to a PDF file by Ctrl+S and by Ctrl+P and Enter.
#   keyboard_audit.sh SOURCE_DIR BUILD_DIR SECONDS    (run by ctest)
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=road_lib.sh
. "$(dirname "$0")/road_lib.sh"
road_begin audit "$@"

# The day as the cashier's road leaves it: room 101 charged 25.000 at the
# restaurant, paid 135.000 in cash and checked out; room 102 in.
stay 101 "ROAD GUEST" 110
stay 102 "ROAD GUEST" 110
sql "SELECT PF, Invoce_No INTO @pf, @inv FROM tenantd WHERE RoomNo = '101';
  INSERT INTO newdaily (PF, Invoce_No, Room, ServCode, ShiftNo, XDate, XTime, DocNo, OpID, Debit)
    VALUES (@pf, @inv, '101', 3, 2, '2026-12-13', '12:00:00', 1, $desk_id, 25);
  INSERT INTO invdetails (DocNo, ROOM, Catagory, SERVICE, Qty, Price, Total, XDate, XTime, ShiftNo,
    PF, Invoce_No)
    VALUES (1, '101', 'المطعم', 'تسجيل مباشر  المطعم', 1, 25, 25, '2026-12-13', '12:00:00', 2, @pf,
    @inv);
  INSERT INTO vouchers (docno, code) VALUES (1, 3);
  INSERT INTO receipt (ReceiptNo, XMoney, XDate, XTime, ROOMNO, Name, MoneyType, Description,
    Invoce_No, ShiftNo, OpID, PF)
    VALUES (1, 135, '2026-12-13', '12:30:00', '101', 'ROAD GUEST', 0, 'مدفــــــوع بالكامــــــل',
    @inv, 2, $desk_id, @pf);
  INSERT INTO newdaily (PF, Invoce_No, Room, ServCode, ShiftNo, XDate, XTime, DocNo, OpID, Credit)
    VALUES (@pf, @inv, '101', 52, 2, '2026-12-13', '12:30:00', 1, $desk_id, 135);
  INSERT INTO vouchers (docno, code) VALUES (1, 52);
  INSERT INTO trans (ID, TenantN, RoomNo, PF, Invoice_No, NationID, EnterD, ETime, ExitDate,
    ExitTime, BD, Gender, GStatus, Single, ShiftNo, OpID)
    SELECT ID, TenantN, RoomNo, PF, Invoce_No, NationID, EnterD, ETime, '2026-12-13', '13:00:00', BD,
    Gender, GStatus, Single, ShiftNo, $desk_id FROM tenantd WHERE PF = @pf;
  INSERT INTO transnewdaily (PF, Invoce_No, Room, ServCode, XDate, XTime, DocNo, CheckedOut, OpID,
    Debit, Credit)
    SELECT PF, Invoce_No, Room, ServCode, XDate, XTime, DocNo, 1, OpID, Debit, Credit FROM newdaily
    WHERE PF = @pf ORDER BY Sn;
  INSERT INTO transinvdetails (DocNo, ROOM, Catagory, SERVICE, Qty, Price, Total, XDate, XTime,
    ShiftNo, PF, Invoce_No)
    SELECT DocNo, ROOM, Catagory, SERVICE, Qty, Price, Total, XDate, XTime, ShiftNo, PF, Invoce_No
    FROM invdetails WHERE PF = @pf ORDER BY Sn;
  UPDATE newdaily SET CheckedOut = 1 WHERE PF = @pf;
  DELETE FROM invdetails WHERE PF = @pf;
  DELETE FROM tenantd WHERE PF = @pf;
  DELETE FROM portfolio WHERE PF = @pf;
  UPDATE status SET Status = 2, Description = 'تحت التجهيز' WHERE Room = '101';"

step "sign-in: the night auditor"
start_program
sign_in "$audit_id" "$audit_pass"
expect_sql "SELECT NAF FROM naflag" "1"

# The menu bar from the keyboard: Alt, the arrows to "تقارير" (the fifth
# menu, to the left in a right-to-left bar), Down opens it.
reports_menu() {
  desk
  keys alt
  menu Left Left Left Left Down
}

step "the revenue statement: prepared (Enter, Enter) and posted (Tab, Enter)"
reports_menu
# "بيان الارصدة والايرادات" is the menu's eighteenth line; its second line
# is "بيان اجمالي الايرادات".
menu Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Left
opens Down Return
window "بيان الايرادات"
keys Return # the picker: on to "اعداد"
opens Return # prepare: the balance box
opens Return # the statement's preview, maximized over the window
expect_sql "SELECT XDate FROM tempdailystnew" "2026-12-13"
shot statement
closes Escape
window "بيان الايرادات"
keys Tab # "ترحيل"
opens Return
opens Return # "في حال ترحيل البيانات ...": yes
closes Return # "تم ترحيل بيان الايرادات لهذا اليوم"
expect_sql "SELECT XDate, SumDebit, SumCredit FROM dailystatementnew WHERE XDate >= '2026-12-13'" \
  "2026-12-13|245.000|135.000"
expect_sql "SELECT NAF FROM naflag" "0"
window "بيان الايرادات"
closes Escape
gone "بيان الايرادات"

step "the departures list: the date typed in 'from', Enter to the show button, Enter"
reports_menu
opens Down Return # "قـوائــم المغـــادرة"
window "قائمة المغادرين"
type_text 13/12/2026 # the business date has moved on to the 14th; a date is typed whole
keys Return Return Return
expect_sql "SELECT Operator, Operation, Details, PC, RoomNo, PF FROM traceop
  WHERE Details='المغادرين اليوميين'" "يوسف عبدالله|عرض|المغادرين اليوميين|$(hostname)|0|0"
shot departures

# Waits for the PDF file $1, a whole document titled $2.
expect_pdf() { until_ok "no PDF $1 titled \"$2\"" pdf_titled "$1" "$2"; }
pdf_titled() { pdfinfo "$1" 2>/dev/null | grep -q "^Title: *$2\$"; }

step "the departures printed from the keyboard: Tab to the print button, Enter, the preview"
opens Tab Return # "طباعة"
preview=$(xdotool getactivewindow)
shot departures-preview
step "the preview saved as a PDF (Ctrl+S, the file's name, Enter)"
opens ctrl+s
type_text "$work/departures"
closes Return
expect_pdf "$work/departures.pdf" "قائمة المغادرين"
take "$preview" # the preview stays, the file dialog gone
step "the preview printed to a PDF file (Ctrl+P, Enter in the print dialog)"
opens ctrl+p
shot print-dialog
keys Return
expect_pdf "$work/home/قائمة المغادرين.pdf" "قائمة المغادرين"
# the preview closed after printing, the print written to the log
expect_sql "SELECT Operator, Operation, Details, PC, RoomNo, PF FROM traceop
  WHERE Details='المغادريين اليوميين'" "يوسف عبدالله|طباعة|المغادريين اليوميين|$(hostname)|0|0"
until_ok "the preview stays open after printing" not_shown "$preview"
window "قائمة المغادرين"
closes Escape
gone "قائمة المغادرين"

echo "road $part passed ($SECONDS s)"
