#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <functional>

#include "EarlierFirstFree.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/Functions.h"
#include "core/Numbering.h"
#include "core/TMF.h"

// The time to the first free receipt number with the front office lock held,
// beside the earlier recursive statement's on the same data, the two runs
// interleaved: with no number held from the sequence's next one on (every
// automatic receipt), 1,000 numbers typed by hand from there (a desk that
// typed its numbers for a while), and 200,000 (a hotel that typed them for
// years, then turned automatic numbering on). Under a ten-year archive of
// 100,000 receipts with their folio lines and 10,000 transfer lines
// (code 54) whose numbers lie among the receipts'.
class FirstFreeSpeedTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;

    void exec(const QString& sql) { MF->MyConnection1.ExecSQL(sql); }

    // The median of the timings, in milliseconds.
    static double median(QList<double> times) {
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }

    // The quickest of the timings: what the work itself costs, whatever
    // else the machine was doing while it ran.
    static double quickest(const QList<double>& times) {
        return *std::min_element(times.begin(), times.end());
    }

    // A take as the program makes it (the lock, the sequence's greatest
    // number read for update, the search, the number written), in a
    // transaction that is rolled back, and the same take with the earlier
    // statement as its search, timed in turn.
    void compare(const char* what, qint64 answer) {
        db::Connection& c = MF->MyConnection1;
        auto earlierTake = [&c] {
            db::Transaction tx(c);
            Numbering::Lock(c, Numbering::Series::Voucher);
            const qint64 n = EarlierFirstFree::Find(
                c, 52,
                db::Value(c, "SELECT IFNull(MAX(DocNo),0) From vouchers where code= 52 FOR UPDATE")
                        .AsInteger() +
                    1);
            db::Exec(c, "Insert into vouchers (docno, code) values (:x1, 52)", {{"x1", n}});
            return n;
        };
        QList<double> now, before;
        for (int run = 0; run < 11; ++run) {
            QElapsedTimer t;
            t.start();
            {
                db::Transaction tx(c);
                QCOMPARE(Reserve_Voucher_No(c, 52), answer);
            }
            now << t.nsecsElapsed() / 1e6;
            t.start();
            QCOMPARE(earlierTake(), answer);
            before << t.nsecsElapsed() / 1e6;
        }
        qInfo(
            "%s: %.2f ms (with the earlier statement %.2f ms), medians of 11; quickest %.2f "
            "and %.2f ms",
            what, median(now), median(before), quickest(now), quickest(before));
        // No slower, on the quickest runs of each, so that a busy machine
        // (other test programs beside this one) does not decide it. The
        // benchmark's side-by-side run holds the release build to a tenth;
        // here, in a debug build, half again is the mark of a walk gone wrong
        // (reading from the bottom of the run, or number by number). Under
        // the sanitizer the program's own work costs several times what the
        // server's does, so the two are not compared there.
#if !defined(__SANITIZE_ADDRESS__)
        QCOMPARE_LE(quickest(now), 1.5 * quickest(before));
#endif
    }

  private slots:
    void initTestCase() {
        mf = std::make_unique<TMF>();
        TestDb::open(MF->MyConnection1, TestDb::freshDatabase());
        exec(
            "INSERT INTO trans_receipt (ReceiptNo, PF, Description, XMoney) SELECT seq, seq, "
            "'x', 10 FROM seq_1_to_100000");
        exec(
            "INSERT INTO transnewdaily (PF, ServCode, DocNo, Credit) SELECT seq, 52, seq, 10 "
            "FROM seq_1_to_100000");
        exec(
            "INSERT INTO transnewdaily (PF, ServCode, DocNo, Credit) SELECT seq * 37, 54, "
            "(seq * 7919) % 400000, 10 FROM seq_1_to_10000");
        exec("INSERT INTO vouchers (docno, code) VALUES (100000, 52)");
    }

    void nothingHeld() {
        compare("nothing held", 100001);
    }

    void thousandTypedByHand() {
        exec(
            "INSERT INTO receipt (ReceiptNo, PF, Description, XMoney) SELECT seq, 200000 + seq, "
            "'y', 10 FROM seq_100001_to_101000");
        exec(
            "INSERT INTO newdaily (PF, ServCode, DocNo, Credit) SELECT 200000 + seq, 52, seq, 10 "
            "FROM seq_100001_to_101000");
        compare("1,000 typed by hand", 101001);
    }

    // The front office waits for it: under half a second in the program as
    // the hotels run it (a release build); a debug or sanitizer build only
    // says what it took.
    void twoHundredThousandTypedByHand() {
        exec(
            "INSERT INTO receipt (ReceiptNo, PF, Description, XMoney) SELECT seq, 200000 + seq, "
            "'y', 10 FROM seq_101001_to_300000");
        exec(
            "INSERT INTO newdaily (PF, ServCode, DocNo, Credit) SELECT 200000 + seq, 52, seq, 10 "
            "FROM seq_101001_to_300000");
        compare("200,000 typed by hand", 300001);
        db::Connection& c = MF->MyConnection1;
        QList<double> takes;
        for (int run = 0; run < 3; ++run) {
            QElapsedTimer t;
            t.start();
            db::Transaction tx(c);
            QCOMPARE(Reserve_Voucher_No(c, 52), 300001);
            takes << t.nsecsElapsed() / 1e6;
        }
        qInfo("200,000 typed by hand, with the lock held: %.0f ms at the quickest",
              quickest(takes));
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
        QCOMPARE_LT(quickest(takes), 500.0);
#endif
    }
};

PMS_TEST_MAIN(FirstFreeSpeedTest)
#include "first_free_speed_test.moc"
