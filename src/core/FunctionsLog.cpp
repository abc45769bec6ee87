// Business date, operation log and screen log.
#include "core/Functions.h"
#include "core/FunctionsInternal.h"
#include "core/HotelProfile.h"
#include "platform/Clock.h"

using fn::Prepare;

QDate Last_Closed_Day() {
    db::Query& q = MF->MyQuery2;
    Prepare(q, {QStringLiteral("SELECT Max(XDate) as XDate"),
                QStringLiteral("FROM DailyStatementNew")});
    q.Open();
    const db::Field f = q.FieldByName(QStringLiteral("XDate"));
    const QDate last = f.AsString().isEmpty() ? Clock::Today().addDays(-1) : f.AsDate();
    q.Close();
    return last;
}

void Set_System_Date() {
    const QString& hotel = MF->ThisHotel;
    QDate date;
    if (SystemDateIsToday(hotel))
        date = Clock::Today();
    else
        date = Last_Closed_Day().addDays(1);
    MF->ToDaySystemDate = QDateTime(date, QTime(0, 0));
    MF->SB1->SetPanel(0, date.toString(QStringLiteral("dd/MM/yyyy")));
}

void Register_Operation(const QString& operation, const QString& details, const QString& room,
                        const QString& pf) {
    const int pfNo = fn::ToInt(pf);
    const QDateTime now = Clock::Now();
    db::Query& q = MF->MyQuery2;
    Prepare(q, {QStringLiteral("Insert into Traceop (Operator, XDate, XTime, Operation, "),
                QStringLiteral(" Details, PC, RoomNo,PF) Values(:X1,:X2,:X3,:X4, "),
                QStringLiteral(":X5,:X6,:X7,:X8)")});
    q.ParamByName(QStringLiteral("X1")) = MF->SB1->Panel(6);
    q.ParamByName(QStringLiteral("X2")) = now.date();
    // The logs keep the time with its milliseconds.
    q.ParamByName(QStringLiteral("X3")) = now.time().toString(QStringLiteral("HH:mm:ss.zzz"));
    q.ParamByName(QStringLiteral("X4")) = operation;
    q.ParamByName(QStringLiteral("X5")) = details;
    q.ParamByName(QStringLiteral("X6")) = MF->GenPCName;
    q.ParamByName(QStringLiteral("X7")) = room;
    q.ParamByName(QStringLiteral("X8")) = pfNo;
    q.ExecSQL();
}

void Register_Screen(const QString& text) {
    const int opId = fn::ToInt(MF->SB1->Panel(12));
    const QDateTime now = Clock::Now();
    db::Query& q = MF->MyQuery4;
    Prepare(q, {QStringLiteral("Insert into Trace2 (XDate, XTime, opid, Fn) "),
                QStringLiteral(" Values(:X1,:X2,:X3, :x4)")});
    q.ParamByName(QStringLiteral("X1")) = now.date();
    q.ParamByName(QStringLiteral("X2")) = now.time().toString(QStringLiteral("HH:mm:ss.zzz"));
    q.ParamByName(QStringLiteral("X3")) = opId;
    q.ParamByName(QStringLiteral("x4")) = text;
    q.ExecSQL();
}

void Event_Hook(const QString&, const QString&, const QString&) {}

void Empty_Hook() {}
