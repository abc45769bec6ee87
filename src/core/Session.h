#pragma once
// The signed-in state of this workstation: the connection it works on, the
// operator (id, name, level), the open shift, the business date, the
// workstation's name and the hotel's code. The main window owns the one
// session (MF->session) and shows it in its status bar; nothing reads it
// back from there.
#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

struct Session {
    db::Connection* connection = nullptr;
    int operatorId = 0;
    QString operatorName;
    int operatorLevel = 0;
    // The open shift: the one after the hotel's last closed shift.
    int shiftNo = 0;
    QDateTime businessDate;
    QString workstation;
    QString hotelCode;

    db::Connection& db() const { return *connection; }
    // The shift as the status bar and the printouts show it ("000012").
    QString shiftText() const { return QStringLiteral("%1").arg(shiftNo, 6, 10, QLatin1Char('0')); }
};
