// The shared procedures on a connection for the main window's signed-in
// session: the callers not yet given their session still reach them here.
#include "core/Functions.h"
#include "core/TMF.h"
#include "core/TPasswordDlg.h"

namespace {
// The main window's session, on the caller's connection.
Session SignedInOn(db::Connection& c) {
    Session s = MF->session;
    s.connection = &c;
    return s;
}
}  // namespace

void Post_Daily_Line(db::Connection& c, int servCode, const QString& room, int pf, int docNo,
                     int invoiceNo, int opId, int agencyId, Money amount, const QDate& date) {
    Post_Daily_Line(SignedInOn(c), servCode, room, pf, docNo, invoiceNo, opId, agencyId, amount,
                    date);
}

void Post_Daily_Line(db::Connection& c, int servCode, const QString& room, int pf, int docNo,
                     int invoiceNo, int opId, int agencyId, Money amount, const QDateTime& date) {
    Post_Daily_Line(SignedInOn(c), servCode, room, pf, docNo, invoiceNo, opId, agencyId, amount,
                    date);
}

void Post_Room_Rent(db::Connection& c, int companyId, const QString& room, int pf, int persons,
                    int accNo, Money rate, const QDate& date) {
    Post_Room_Rent(SignedInOn(c), MF->NewMainOperatorID, companyId, room, pf, persons, accNo, rate,
                   date);
}

void Set_System_Date(db::Connection& c) {
    Session s = SignedInOn(c);
    s.changed = nullptr;
    Set_System_Date(s);
    MF->session.businessDate = s.businessDate;
    MF->ShowSession();
}

void Register_Operation(db::Connection& c, const QString& operation, const QString& details,
                        const QString& room, int pf) {
    Register_Operation(SignedInOn(c), operation, details, room, pf);
}

void Register_Screen(db::Connection& c, const QString& text) {
    Register_Screen(SignedInOn(c), text);
}

QDate Room_Enter_Date(db::Connection& c, const QString& room) {
    return Room_Enter_Date(SignedInOn(c), room);
}

int OperatorID_By_Password(db::Connection& c, const QString& digest) {
    return OperatorID_By_Password(SignedInOn(c), digest);
}

QString Operator_By_Password(db::Connection& c, const QString& digest) {
    return Operator_By_Password(SignedInOn(c), digest);
}

void Close_Shift_Record(db::Connection& c, const QString& operatorName, const QString& notes) {
    Close_Shift_Record(SignedInOn(c), operatorName, notes);
}

void Insert_Master_Account(db::Connection& c, const QString& name, const QString& accountNo,
                           const QString& address, const QString& notes, int invoiceNo, int pf,
                           int agencyId, int accNo) {
    Insert_Master_Account(SignedInOn(c), name, accountNo, address, notes, invoiceNo, pf, agencyId,
                          accNo);
}

int Confirm_Operator(QWidget* owner) {
    MF->NewMainOperatorID = Confirm_Operator(MF->session, owner);
    return MF->NewMainOperatorID;
}
