/*
 * Copies the session's rights and settings into the desk value the folio window works from, and
 * reads in one statement what a money save must check again. AccountSuspended has two forms: one
 * queries for itself, the other judges values already read, so a save holding the lock needs no
 * second query.
 */
#include "cashier/DeskState.h"

#include "core/Functions.h"
#include "platform/Database.h"

DeskState FolioDesk(Session& s, int confirmedOperatorId) {
    // The desk refers to the session, so a later business date shows through it; the rights and
    // settings below are copies taken now.
    DeskState d(s);
    d.confirmedOperatorId = confirmedOperatorId;
    d.canDiscount = s.canMakeDiscount;
    d.canDeleteRent = s.canDeleteRate;
    d.canCloseInvoice = s.canCloseInvoice;
    d.manualReceiptNumbers = s.hotelReceiptNo != 0;
    d.blockDays = s.blockDays;
    d.serviceFees = s.serviceFees;
    d.firstAccountNo = s.firstMastersNo;
    d.lastAccountNo = s.lastMastersNo;
    d.scratchTable = s.tempFileName;
    return d;
}

void SetDeskBusinessDate(Session& s, const QDate& date) {
    s.businessDate = QDateTime(date, QTime(0, 0));
}

DayAgain Read_Day_Again(db::Connection& c, int pf) {
    using namespace DayReads;
    const QString x1 = QStringLiteral("X1"), x2 = QStringLiteral("X2");
    db::Query q(&c);
    db::Prepare(
        q,
        QStringLiteral("Select (%1) as NAF,\n(%2) as XDate,\n(%3) as LastLine,\n(%4) as Blk")
            .arg(NightAuditFlagSql(), LastClosedDaySql(), LastPostingDateSql(x1),
                 AccountBlockedSql(x2)),
        {{x1, pf}, {x2, pf}});
    q.Open();
    DayAgain d;
    d.nightAuditFlag = NightAuditFlagOf(q.FieldByName(QStringLiteral("NAF")));
    d.lastClosedDay = LastClosedDayOf(q.FieldByName(QStringLiteral("XDate")));
    d.lastLine = LastPostingDateOf(q.FieldByName(QStringLiteral("LastLine")));
    d.blocked = AccountBlockedOf(q.FieldByName(QStringLiteral("Blk")));
    q.Close();
    return d;
}

bool AccountSuspended(const DayAgain& day, const DeskState& desk) {
    // With blockDays 60, a marked folio last used 59 days before the business date is not yet
    // suspended; at 60 it is.
    return int(day.lastLine.daysTo(desk.businessDate())) >= desk.blockDays && day.blocked;
}

bool AccountSuspended(db::Connection& c, int pf, const DeskState& desk) {
    return AccountSuspended(Read_Day_Again(c, pf), desk);
}
