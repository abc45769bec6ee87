// The shared procedures on a connection for the signed-in session (the one
// the kit's hooks give, the main window's): the callers not yet given their
// session still reach them here. Post_Room_Rent and Confirm_Operator of that
// kind keep the main window's last confirmation and live with it (TMF.cpp).
#include "core/Functions.h"
#include "kit/KitHooks.h"

namespace {
// The signed-in session, on the caller's connection.
Session SignedInOn(db::Connection& c) {
    Session s = Kit::SignedIn();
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

void Set_System_Date(db::Connection& c) {
    Session& signedIn = Kit::SignedIn();
    Session s = SignedInOn(c);
    s.changed = nullptr;
    Set_System_Date(s);
    signedIn.businessDate = s.businessDate;
    if (signedIn.changed) signedIn.changed();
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
