#include <QElapsedTimer>
#include <QTest>
#include <algorithm>

#include "TestApp.h"
#include "TestDb.h"
#include "core/Functions.h"
#include "core/Numbering.h"
#include "core/TMF.h"

// The time to the first free receipt number with the front office lock held,
// as a save takes it: with no number held from the sequence's next one on
// (every automatic receipt), 1,000 numbers typed by hand from there (a desk
// that typed its numbers for a while), 200,000 (a hotel that typed them for
// years, then turned automatic numbering on), and the whole history walked
// from the first number, its value transfers' rows among the receipts'. Under
// a ten-year archive of 100,000 receipts with their folio lines, 5,000 value
// transfers' rows with theirs (the transfers' own sequence, numbers among the
// receipts'; the one at 77,777 the only row of its number) and 10,000 more
// transfer lines (code 54) whose numbers lie among the receipts'.
class FirstFreeSpeedTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;

    void exec(const QString& sql) { MF->MyConnection1.ExecSQL(sql); }

    // The quickest of the timings: what the work itself costs, whatever
    // else the machine was doing while it ran.
    static double quickest(const QList<double>& times) {
        return *std::min_element(times.begin(), times.end());
    }

    // Takes as the program makes them (the lock, the sequence's greatest
    // number read for update, the search, the number written), each in a
    // transaction that is rolled back; `fromTheStart`: the sequence's rows
    // deleted first in the same transaction (the sequence starts again from
    // 1). The limit, on the quickest of five takes, lies well above the time
    // on a quiet machine (ten times and more; a loaded machine takes several
    // times as long): it catches a walk gone wrong (reading from the bottom
    // of the run, number by number, a statement a row) and a hang, not a busy
    // machine. Debug build; a release build is held to its own limit (the
    // front office waits for this search: 200,000 numbers under half a
    // second); under the sanitizer only the time is reported.
    void takes(const char* what, qint64 answer, double debugLimitMs, double releaseLimitMs,
               bool fromTheStart = false) {
        db::Connection& c = MF->MyConnection1;
        QList<double> times;
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer t;
            t.start();
            db::Transaction tx(c);
            if (fromTheStart) exec("DELETE FROM vouchers WHERE code = 52");
            QCOMPARE(Reserve_Voucher_No(c, 52), answer);
            times << t.nsecsElapsed() / 1e6;
        }
        qInfo("%s: %.2f ms at the quickest of 5, %.2f ms at the slowest", what, quickest(times),
              *std::max_element(times.begin(), times.end()));
#if defined(__SANITIZE_ADDRESS__)
        Q_UNUSED(debugLimitMs);
        Q_UNUSED(releaseLimitMs);
#elif defined(NDEBUG)
        Q_UNUSED(debugLimitMs);
        QCOMPARE_LT(quickest(times), releaseLimitMs);
#else
        Q_UNUSED(releaseLimitMs);
        QCOMPARE_LT(quickest(times), debugLimitMs);
#endif
    }

    // `n` receipts typed by hand from `from` on, each with its folio line.
    void typeByHand(qint64 from, qint64 n) {
        const QString range = QStringLiteral("FROM seq_%1_to_%2").arg(from).arg(from + n - 1);
        exec(QStringLiteral("INSERT INTO receipt (ReceiptNo, PF, Description, XMoney) SELECT "
                            "seq, 200000 + seq, 'y', 10 %1")
                 .arg(range));
        exec(QStringLiteral("INSERT INTO newdaily (PF, ServCode, DocNo, Credit) SELECT 200000 + "
                            "seq, 52, seq, 10 %1")
                 .arg(range));
    }

  private slots:
    void initTestCase() {
        mf = std::make_unique<TMF>();
        TestDb::open(MF->MyConnection1, TestDb::freshDatabase());
        exec(
            "INSERT INTO trans_receipt (ReceiptNo, PF, Description, XMoney) SELECT seq, seq, "
            "'x', 10 FROM seq_1_to_100000 WHERE seq <> 77777");
        exec(
            "INSERT INTO transnewdaily (PF, ServCode, DocNo, Credit) SELECT seq, 52, seq, 10 "
            "FROM seq_1_to_100000 WHERE seq <> 77777");
        exec(
            "INSERT INTO trans_receipt (ReceiptNo, PF, Description, XMoney) SELECT seq * 15 + 2, "
            "500000 + seq, 'x', 10 FROM seq_1_to_5000 UNION ALL SELECT 77777, 600000, "
            "'x', 10");
        exec(
            "INSERT INTO transnewdaily (PF, ServCode, DocNo, Credit) SELECT 500000 + seq, 54, "
            "seq * 15 + 2, 10 FROM seq_1_to_5000 UNION ALL SELECT 600000, 54, 77777, 10");
        exec(
            "INSERT INTO transnewdaily (PF, ServCode, DocNo, Credit) SELECT seq * 37, 54, "
            "(seq * 7919) % 400000, 10 FROM seq_1_to_10000");
        exec("INSERT INTO vouchers (docno, code) VALUES (100000, 52)");
    }

    void nothingHeld() {
        takes("nothing held", 100001, 50, 10);
    }

    void thousandTypedByHand() {
        typeByHand(100001, 1000);
        takes("1,000 typed by hand", 101001, 100, 20);
    }

    void twoHundredThousandTypedByHand() {
        typeByHand(101001, 199000);
        takes("200,000 typed by hand", 300001, 2000, 500);
    }

    // A hotel that typed its numbers for ten years turns automatic numbering
    // on: the walk goes from 1 over the whole history, and the number only a
    // value transfer's row carries is the first free one.
    void theWholeHistoryWithItsTransfers() {
        takes("the whole history from 1, its transfers among it", 77777, 5000, 2000, true);
    }
};

PMS_TEST_MAIN(FirstFreeSpeedTest)
#include "first_free_speed_test.moc"
