#pragma once
// A small hotel for the revenue statement on a fresh database: three stays
// in house (cash, a company, a deposit in advance), one departed stay, a
// deleted line, transfers, a refund and company-account lines (codes 77 and
// 78 on 99999). The day is 10/03/2025; 09/03/2025 is posted with a general
// balance of 40.000; the night audit runs (NAF 1).
#include <QTest>
#include <memory>

#include "TestDb.h"

struct StatementFixture {
    static inline const QDate kDay{2025, 3, 10};
    QString dbName;
    std::unique_ptr<db::Connection> check;

    void open() {
        dbName = TestDb::freshDatabase();
        check = TestDb::connect(dbName);
        for (const char* s : {
                 "INSERT INTO naflag (NAF) VALUES (1)",
                 "INSERT INTO agency_info (ID, Agency) VALUES (0, 'Cash'), (1, 'Oasis'), "
                 "(2, 'Travel')",
                 "INSERT INTO dailystatementnew (XDate, GenBalance) VALUES ('2025-03-09', 40)",
                 "INSERT INTO tenantd (TenantN, RoomNo, PF, Invoce_No, AccNo, AgencyID, EnterD, "
                 "GStatus) VALUES ('Ali', '101', 11, 501, 0, 0, '2025-03-08', 1), "
                 "('Sara', '101', 11, 501, 0, 0, '2025-03-08', 0), "
                 "('Omar', '102', 12, 502, 7001, 1, '2025-03-10', 1), "
                 "('Huda', '104', 14, 504, 0, 2, '2025-03-10', 1)",
                 // code, room, pf, debit, credit, checked out, date
                 "INSERT INTO newdaily (ServCode, Room, PF, Invoce_No, Debit, Credit, CheckedOut, "
                 "XDate) VALUES "
                 "(1, '101', 11, 501, 100, 0, 0, '2025-03-10'),"
                 "(2, '101', 11, 501, 20.5, 0, 0, '2025-03-10'),"
                 "(52, '101', 11, 501, 0, 50, 0, '2025-03-10'),"
                 "(54, '101', 11, 501, 0, 10, 0, '2025-03-10'),"
                 "(3, '101', 11, 501, 999, 0, 2, '2025-03-10'),"
                 "(1, '101', 11, 501, 100, 0, 0, '2025-03-08'),"
                 "(1, '102', 12, 502, 80, 0, 0, '2025-03-10'),"
                 "(55, '102', 12, 502, 10, 0, 0, '2025-03-10'),"
                 "(56, '102', 12, 502, 5, 0, 0, '2025-03-10'),"
                 "(51, '102', 12, 502, 0, 30, 0, '2025-03-10'),"
                 "(14, '102', 12, 502, 7.25, 0, 0, '2025-03-10'),"
                 "(13, '102', 12, 502, 3, 0, 0, '2025-03-10'),"
                 "(52, '104', 14, 504, 0, 100, 0, '2025-03-10'),"
                 "(1, '103', 13, 503, 60, 0, 1, '2025-03-10'),"
                 "(51, '103', 13, 503, 0, 60, 1, '2025-03-10'),"
                 "(77, '99999', 0, 0, 0, 200, 0, '2025-03-10'),"
                 "(78, '99999', 0, 0, 0, 15, 0, '2025-03-10'),"
                 "(1, '101', 11, 501, 100, 0, 0, '2025-03-11')",
             })
            check->ExecSQL(QString::fromLatin1(s));
    }

    // Every row of a select as the stock client prints it (NULL shown).
    QStringList rows(const QString& sql) const {
        const QString out = QString::fromUtf8(TestDb::client(dbName, (sql + ";").toUtf8()));
        QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (QString& l : lines) l.replace(QLatin1Char('\t'), QLatin1Char('|'));
        return lines;
    }
    QString one(const QString& sql) const { return rows(sql).value(0); }
    QByteArray snapshot(const QStringList& tables) const {
        QByteArray all;
        for (const QString& t : tables)
            all += t.toLatin1() + ":\n" +
                   TestDb::client(dbName, ("SELECT * FROM " + t + ";").toLatin1());
        return all;
    }
};

// The prepared row of the fixture's day, column by column in table order.
// Vintaro: codes 13 (Conference) and 14 (Miscellanoues) are prepared; 78 has
// no column.
inline QString Cols(const QStringList& values) {
    return values.join(QLatin1Char('|'));
}
