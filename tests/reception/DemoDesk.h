#pragma once
// The demo hotel on a fresh database, with the main window signed in at a
// reception desk on business day 10/03/2025 (the last closed day 09/03/2025).
#include <QTest>
#include <memory>

#include "TestDb.h"
#include "core/TMF.h"

struct DemoDesk {
    static inline const QDate kBusinessDay{2025, 3, 10};
    QString dbName;
    std::unique_ptr<db::Connection> check;  // a second connection to look at rows

    // The main window signed in on `database`: the receptionist "admin"
    // (operator 2, level 1), shift 5, workstation DESK1, the demo hotel's code.
    static void signIn(const QString& database) {
        TestDb::open(MF->MyConnection1, database);
        MF->session.operatorName = "admin";
        MF->session.shiftNo = 5;
        MF->session.operatorId = 2;
        MF->OperatorIDNo = 2;
        MF->OperatorLevel = 1;
        MF->NewMainOperatorID = 2;
        MF->ThisHotel = "Gelvistro";
        MF->HotelDailyRate = 0;
        MF->GenPCName = "DESK1";
        MF->ToDaySystemDate = QDateTime(kBusinessDay, QTime(0, 0));
    }

    void open() {
        dbName = TestDb::freshDatabase();
        TestDb::loadDemo(dbName);
        check = TestDb::connect(dbName);
        check->ExecSQL("DELETE FROM dailystatementnew");
        check->ExecSQL("INSERT INTO dailystatementnew (XDate) VALUES ('2025-03-09')");
        signIn(dbName);
    }
};
