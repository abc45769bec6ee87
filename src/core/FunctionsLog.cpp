// Business date, operation log and screen log.
#include <optional>

#include "core/Functions.h"
#include "core/FunctionsInternal.h"
#include "core/HotelProfile.h"
#include "core/Numbering.h"
#include "platform/Clock.h"

QDate Last_Closed_Day(db::Connection& c) {
    return DayReads::LastClosedDayOf(db::Value(c, DayReads::LastClosedDaySql()));
}

namespace {

void SetBusinessDate(Session& s, const QDate& date) {
    s.businessDate = QDateTime(date, QTime(0, 0));
    if (s.changed) s.changed();
}

}  // namespace

void Set_System_Date(Session& s) {
    SetBusinessDate(
        s, SystemDateIsToday(s.hotelCode) ? Clock::Today() : Last_Closed_Day(s.db()).addDays(1));
}

void Set_System_Date(Session& s, const QDate& lastClosedDay) {
    SetBusinessDate(s, SystemDateIsToday(s.hotelCode) ? Clock::Today() : lastClosedDay.addDays(1));
}

namespace {

// The flag changes under the front office lock, taken before anything is
// read: a save in flight at another desk commits first, and a save that
// starts later reads the flag as written here. Inside a caller's transaction
// (the revenue statement's post) the flag goes with the caller's writes.
void SetNightAuditFlag(db::Connection& c, int flag) {
    std::optional<db::Transaction> own;
    if (!db::Transaction::active(c)) own.emplace(c);
    Numbering::Lock(c, Numbering::Series::Folio);
    db::Exec(c, QStringLiteral("Update naflag Set NAF= :X1"), {{QStringLiteral("X1"), flag}});
    if (own) own->commit();
}

}  // namespace

void NightAuditor_On(db::Connection& c) {
    SetNightAuditFlag(c, 1);
}

void NightAuditor_Off(db::Connection& c) {
    SetNightAuditFlag(c, 0);
}

QString Get_ShiftNo(db::Connection& c) {
    db::Query q(&c);
    fn::Prepare(q, {QStringLiteral("Select Max(ShiftNo) as  ShiftNo From shifts")});
    q.Open();
    QString shift = QStringLiteral("1");
    if (!q.IsEmpty())
        shift = QStringLiteral("%1").arg(q.FieldByName(QStringLiteral("ShiftNo")).AsInteger(), 6,
                                         10, QLatin1Char('0'));
    q.Close();
    return shift;
}

void Register_Operation(const Session& s, const QString& operation, const QString& details,
                        const QString& room, int pf) {
    const QDateTime now = Clock::Now();
    // The details and the room (which some callers give a note) keep what
    // their columns take: a correction of a long text into another logs
    // more than 500 characters, and the log row must not refuse the save.
    // Cut as the stored bytes, one a character.
    const auto fitted = [](const QString& text, const char* parameter, int width) {
        return QVariant(db::toStoredText(text, QLatin1String(parameter)).left(width));
    };
    // The logs keep the time with its milliseconds.
    db::Exec(s.db(),
             QStringLiteral("Insert into traceop (Operator, XDate, XTime, Operation, \n"
                            " Details, PC, RoomNo,PF) Values(:X1,:X2,:X3,:X4, \n"
                            ":X5,:X6,:X7,:X8)"),
             {{QStringLiteral("X1"), s.operatorName},
              {QStringLiteral("X2"), now.date()},
              {QStringLiteral("X3"), now.time().toString(QStringLiteral("HH:mm:ss.zzz"))},
              {QStringLiteral("X4"), operation},
              {QStringLiteral("X5"), fitted(details, "X5", 500)},
              {QStringLiteral("X6"), s.workstation},
              {QStringLiteral("X7"), fitted(room, "X7", 255)},
              {QStringLiteral("X8"), pf}});
}

void Register_Screen(const Session& s, const QString& text) {
    const QDateTime now = Clock::Now();
    db::Exec(s.db(),
             QStringLiteral("Insert into trace2 (XDate, XTime, opid, Fn) \n"
                            " Values(:X1,:X2,:X3, :x4)"),
             {{QStringLiteral("X1"), now.date()},
              {QStringLiteral("X2"), now.time().toString(QStringLiteral("HH:mm:ss.zzz"))},
              {QStringLiteral("X3"), s.operatorId},
              {QStringLiteral("x4"), text}});
}

void Event_Hook(const QString&, const QString&, const QString&) {}

void Empty_Hook() {}
