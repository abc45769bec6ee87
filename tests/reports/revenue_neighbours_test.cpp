#include <QTest>

#include "StatementFixture.h"
#include "TestApp.h"
#include "TestDb.h"
#include "platform/Database.h"
#include "reports/RevenueStatement.h"

// The revenue statement's lines leave out what is not the day's money of the
// stays: the company accounts' own receipts (room 99999) in the cash lines,
// and deleted lines everywhere. The same hotel is prepared twice, once as it
// is and once with such lines added; the two prepared rows and balances may
// differ only in the per-code columns that count every room.
using namespace RevenueStatement;
Q_DECLARE_METATYPE(RevenueStatement::Variant)

class RevenueNeighboursTest : public QObject {
    Q_OBJECT

  private slots:
    void linesLeaveOutCompanyAccountsAndDeletedLines_data() {
        QTest::addColumn<Variant>("variant");
        QTest::newRow("vintaro") << Variant::Vintaro;
        QTest::newRow("query") << Variant::VintaroQuery;
        QTest::newRow("ilmestra") << Variant::Ilmestra;
        QTest::newRow("morvel") << Variant::Morvel;
    }
    void linesLeaveOutCompanyAccountsAndDeletedLines() {
        QFETCH(Variant, variant);
        StatementFixture plain, busy;
        plain.open();
        busy.open();
        // code, room, pf, debit, credit, checked out (2: deleted)
        busy.check->ExecSQL(
            "INSERT INTO newdaily (ServCode, Room, PF, Invoce_No, Debit, Credit, CheckedOut, "
            "XDate) VALUES "
            "(52, '99999', 0, 0, 0, 33, 0, '2025-03-10'),"
            "(51, '99999', 0, 0, 0, 4, 0, '2025-03-10'),"
            "(77, '99999', 0, 0, 0, 500, 2, '2025-03-10'),"
            "(78, '99999', 0, 0, 0, 9, 2, '2025-03-10'),"
            "(52, '101', 11, 501, 0, 70, 2, '2025-03-10'),"
            "(51, '104', 14, 504, 0, 12, 2, '2025-03-10'),"
            "(56, '102', 12, 502, 8, 0, 2, '2025-03-10'),"
            "(55, '102', 12, 502, 6, 0, 2, '2025-03-10'),"
            "(2, '104', 14, 504, 45, 0, 2, '2025-03-10')");
        const Prepared a = Prepare(*plain.check, variant, StatementFixture::kDay);
        const Prepared b = Prepare(*busy.check, variant, StatementFixture::kDay);
        QCOMPARE(int(b.outcome), int(Prepared::Outcome::Prepared));
        // Deposits (52) and full payments (51) are counted per code over
        // every room.
        QCOMPARE(busy.one("SELECT Deposite - 33, FullPaid - 4 FROM tempdailystnew"),
                 plain.one("SELECT Deposite, FullPaid FROM tempdailystnew"));
        busy.check->ExecSQL(
            "UPDATE tempdailystnew SET Deposite = Deposite - 33, FullPaid = FullPaid - 4");
        QCOMPARE(busy.rows("SELECT * FROM tempdailystnew"),
                 plain.rows("SELECT * FROM tempdailystnew"));
        QCOMPARE(busy.rows("SELECT * FROM roombalance ORDER BY RoomNo"),
                 plain.rows("SELECT * FROM roombalance ORDER BY RoomNo"));
        QCOMPARE(b.general.toString(), a.general.toString());
        QCOMPARE(b.current.toString(), a.current.toString());
        QCOMPARE(b.transfersDiffer, a.transfersDiffer);
    }
};

PMS_TEST_MAIN(RevenueNeighboursTest)
#include "revenue_neighbours_test.moc"
