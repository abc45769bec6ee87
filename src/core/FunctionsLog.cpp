// Business date, operation log and screen log.
#include "core/Functions.h"
#include "core/FunctionsInternal.h"
#include "core/HotelProfile.h"
#include "platform/Clock.h"

QDate Last_Closed_Day(db::Connection& c) {
    const db::Field f =
        db::Value(c, QStringLiteral("SELECT Max(XDate) as XDate\nFROM dailystatementnew"));
    return f.AsString().isEmpty() ? Clock::Today().addDays(-1) : f.AsDate();
}

void Set_System_Date(db::Connection& c) {
    const QString& hotel = fn::S().hotelCode;
    QDate date;
    if (SystemDateIsToday(hotel))
        date = Clock::Today();
    else
        date = Last_Closed_Day(c).addDays(1);
    MF->session.businessDate = QDateTime(date, QTime(0, 0));
    MF->ShowSession();
}

void Register_Operation(db::Connection& c, const QString& operation, const QString& details,
                        const QString& room, int pf) {
    const QDateTime now = Clock::Now();
    // The logs keep the time with its milliseconds.
    db::Exec(c,
             QStringLiteral("Insert into traceop (Operator, XDate, XTime, Operation, \n"
                            " Details, PC, RoomNo,PF) Values(:X1,:X2,:X3,:X4, \n"
                            ":X5,:X6,:X7,:X8)"),
             {{QStringLiteral("X1"), fn::S().operatorName},
              {QStringLiteral("X2"), now.date()},
              {QStringLiteral("X3"), now.time().toString(QStringLiteral("HH:mm:ss.zzz"))},
              {QStringLiteral("X4"), operation},
              {QStringLiteral("X5"), details},
              {QStringLiteral("X6"), fn::S().workstation},
              {QStringLiteral("X7"), room},
              {QStringLiteral("X8"), pf}});
}

void Register_Screen(db::Connection& c, const QString& text) {
    const QDateTime now = Clock::Now();
    db::Exec(c,
             QStringLiteral("Insert into trace2 (XDate, XTime, opid, Fn) \n"
                            " Values(:X1,:X2,:X3, :x4)"),
             {{QStringLiteral("X1"), now.date()},
              {QStringLiteral("X2"), now.time().toString(QStringLiteral("HH:mm:ss.zzz"))},
              {QStringLiteral("X3"), fn::S().operatorId},
              {QStringLiteral("x4"), text}});
}

void Event_Hook(const QString&, const QString&, const QString&) {}

void Empty_Hook() {}
