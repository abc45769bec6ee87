#include <QTest>
#include <QThreadPool>

#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/TMF.h"
#include "kit/ReportStatement.h"
#include "platform/Database.h"
#include "platform/PagedQueryModel.h"
#include "reports/TSearch_Passport.h"

// The passport search over a history longer than a page: every guest whose
// passport holds the typed text, those in house first, then the history's,
// each in passport order and the stays of one passport in the order they
// were written; the first page read at once, stopping in the history once
// it holds its rows, the rest as the grid is scrolled or for the printout;
// End and the pages near the end by the serials of the history's matches,
// read once off the window's thread, unless there are too many to keep.
class PassportSearchTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    std::unique_ptr<db::Connection> check;
    QStringList whole;  // the list of "12", every column the grid shows
    qint64 history = 0;

    static QString row(const QString& enter, const QString& room, const QString& name,
                       const QString& passport, const QString& agency, const QString& time) {
        return QStringList{enter, room, name, "ليبي", passport, agency, time}.join('|');
    }
    static QStringList shown(ReportModel* m) {
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (const char* f :
                 {"EnterD", "RoomNo", "TenantN", "Nation", "Passport", "Agency", "ETime"})
                cells << m->text(r, f);
            out << cells.join('|');
        }
        return out;
    }
    // The index entries the window's session read, forwards and backwards
    // (a row read by its key is none).
    static qint64 indexRead() {
        qint64 n = 0;
        for (const QString& r : TestDb::rows(MF->MyConnection1,
                                             "SHOW SESSION STATUS WHERE Variable_name IN "
                                             "('Handler_read_next', 'Handler_read_prev')"))
            n += r.section('|', 1).toLongLong();
        return n;
    }
    // A passport holding no "1" and no "2": `letter` and `i` in digits 3 to
    // 9.
    static QString other(char letter, int i) {
        QString out(QChar::fromLatin1(letter));
        for (int d = 343; d > 0; d /= 7) out += QChar::fromLatin1(char('3' + i / d % 7));
        return out;
    }

  private slots:
    void initTestCase() {
        mf = std::make_unique<TMF>();
        const QString name = TestDb::freshDatabase();
        TestDb::open(MF->MyConnection1, name);
        check = TestDb::connect(name);
        db::Exec(*check, "insert into nations (ID, Nation) values (1, :A1)", {{"A1", "ليبي"}});
        db::Exec(*check,
                 "insert into agency_info (ID, Agency, Comp_Status) values (0, :A1, 1), "
                 "(5, :A2, 1)",
                 {{"A1", "نقدي"}, {"A2", "شركة النور"}});
        // in house: two passports holding "12" (the later one listed second)
        // and one without
        db::Exec(*check,
                 "insert into tenantd (ID, TenantN, RoomNo, PF, NationID, AgencyID, EnterD, "
                 "ETime, Passport) values "
                 "(1, :A1, '102', 2, 1, 5, '2026-03-09', '12:00:00', 'X9120'), "
                 "(2, :A2, '101', 1, 1, 0, '2026-03-10', '09:00:00', 'A120B'), "
                 "(3, :A3, '103', 3, 1, 0, '2026-03-10', '10:00:00', 'Q55')",
                 {{"A1", "سالم علي"}, {"A2", "أحمد سالم"}, {"A3", "عمر خالد"}});
        whole << row("10/03/2026", "101", "أحمد سالم", "A120B", "نقدي", "09:00:00")
              << row("09/03/2026", "102", "سالم علي", "X9120", "شركة النور", "12:00:00");
        // history: 100 passports before the matching ones in the passport
        // index, 20 passports holding "12" with three stays each (written
        // passport by passport in turn), then 400 after them
        auto stay = [&](int sn, const QString& passport, int day) {
            db::Exec(*check,
                     "insert into trans (Sn, TenantN, RoomNo, PF, NationID, AgencyID, EnterD, "
                     "ETime, ExitDate, Passport) values (:S, :N, '201', :S, 1, 0, :D, "
                     "'08:30:00', :D, :P)",
                     {{"S", sn},
                      {"N", QString("نزيل %1").arg(sn)},
                      {"D", QDate(2020, 1, 1).addDays(day)},
                      {"P", passport}});
            ++history;
        };
        int sn = 1;
        for (int i = 0; i < 100; ++i) stay(sn++, other('A', i), i);
        for (int round = 0; round < 3; ++round)
            for (int p = 19; p >= 0; --p)
                stay(sn++, QString("M12-%1").arg(p, 2, 10, QChar('0')), 100 + round * 20 + p);
        for (int p = 0; p < 20; ++p)
            for (int round = 0; round < 3; ++round) {
                const int s = 101 + round * 20 + (19 - p);
                whole << row(QDate(2020, 1, 1).addDays(100 + round * 20 + p).toString("dd/MM/yyyy"),
                             "201", QString("نزيل %1").arg(s),
                             QString("M12-%1").arg(p, 2, 10, QChar('0')), "نقدي", "08:30:00");
            }
        for (int i = 0; i < 400; ++i) stay(sn++, other('Z', i), i);
    }

    void firstPageAtOnceTheRestAsScrolled() {
        TSearch_Passport w(MF->session);
        w.FormActivate();
        w.e1->setText("12");
        const qint64 first = TestDb::rowsRead(MF->MyConnection1);
        const qint64 before = TestDb::rowsRead(MF->MyConnection1);
        const qint64 idle = before - first;  // what reading the status itself costs
        w.b1->click();
        const qint64 read = TestDb::rowsRead(MF->MyConnection1) - before - idle;
        const QStringList page = shown(w.Model);
        QVERIFY(page.size() >= 20);
        QVERIFY(page.size() < whole.size());
        QCOMPARE(page, whole.mid(0, page.size()));
        // the history's passports read up to the page's last one, not on to
        // the end of their index
        QVERIFY2(read * 2 < history,
                 qPrintable(QString("%1 rows read, %2 in the history").arg(read).arg(history)));
        QVERIFY(w.Model->canFetchMore({}));
        while (w.Model->canFetchMore({})) w.Model->fetchMore({});
        QCOMPARE(shown(w.Model), whole);
        // shown again: the first page; printed: every row in the same order
        w.b1->click();
        QCOMPARE(shown(w.Model), page);
        FormRecorder forms;
        forms.handler = [](QDialog&) { return int(QDialog::Accepted); };
        w.PrintClick();
        const Report printed = w.Printout();
        QStringList names;
        for (int r = 0; r < printed.RowCount(); ++r)
            names << printed.Value(r, "TenantN").toString();
        QStringList wholeNames;
        for (const QString& r : whole) wholeNames << r.section('|', 2, 2);
        QCOMPARE(names, wholeNames);
    }

    // Past the first page: the last page, its length and the rows before
    // it come from the matches' serials, the passports' index not read
    // again by the window: a list a little longer than a page, and one
    // whose matches are read in pieces (the last page, the stretch between
    // the first page and it in two, the first page's).
    void endByTheMatchesRead_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("added");
        QTest::addColumn<QString>("starts");  // the added passports' first letters, in turn
        QTest::newRow("62 rows") << "12" << 0 << "";
        QTest::newRow("400 rows among 4,000 stays") << "5555" << 4000 << "V";
        // a database whose passports compare without letter case, as a
        // hotel's earlier one may: small letters and signs, which the
        // server orders otherwise than their codes; the stretches still
        // take each passport once
        QTest::newRow("small letters and signs, compared without case")
            << "5555" << 4000 << "vV[z_c";
    }
    void endByTheMatchesRead() {
        QFETCH(QString, typed);
        QFETCH(int, added);
        QFETCH(QString, starts);
        // every tenth of the stays added holds the number
        QStringList letters;
        for (const QChar c : starts) letters << "'" + QString(c) + "'";
        const auto collate = [&](const QString& collation) {
            db::Exec(*check, "alter table trans modify Passport VARCHAR(30) COLLATE " + collation +
                                 " NOT NULL DEFAULT ''");
            ForgetComparedAs();  // the program reads them again at its next start
        };
        const bool caseless = QString(QTest::currentDataTag()).endsWith("without case");
        if (caseless) collate("latin1_swedish_ci");
        if (added > 0)
            db::Exec(*check,
                     "insert into trans (TenantN, RoomNo, PF, NationID, AgencyID, EnterD, ETime, "
                     "ExitDate, Passport) select concat('guest ', seq), '202', seq, 1, 0, "
                     "'2021-01-01', '08:30:00', '2021-01-01', concat(elt(seq % " +
                         QString::number(letters.size()) + " + 1, " + letters.join(", ") +
                         "), lpad(seq, 4, '0'), if(seq % 10 = 0, '-5555', '')) from seq_1_to_" +
                         QString::number(added));
        TSearch_Passport w(MF->session);
        w.show();
        w.e1->setText(typed);
        w.b1->click();
        // the matches read off the window's thread, as they are by the time
        // a desk's End comes (the readers may not have begun yet at once)
        QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
        const qint64 before = indexRead();
        w.DBGrid1->setFocus();
        QTest::keyClick(w.DBGrid1, Qt::Key_End, Qt::ControlModifier);
        QTRY_VERIFY(!w.Model->counting());
        for (int r = w.Model->rowCount() - 1; r >= 0; --r) {
            w.Model->text(r, "TenantN");
            QCoreApplication::processEvents();
        }
        const qint64 read = indexRead() - before;
        const QStringList fromTheEnd = shown(w.Model);
        w.Model->readAll();
        const QStringList fromTheStart = shown(w.Model);
        if (added > 0) db::Exec(*check, "delete from trans where TenantN like 'guest %'");
        if (caseless) collate("latin1_bin");
        QCOMPARE(fromTheEnd, fromTheStart);
        QCOMPARE(fromTheEnd.size(), added > 0 ? added / 10 : whole.size());
        if (added == 0) QCOMPARE(fromTheEnd, whole);
        QVERIFY2(
            read * 2 < history,
            qPrintable(
                QString("%1 index entries read, %2 stays in the history").arg(read).arg(history)));
    }

    // A number in more stays than are kept: the last page and the pages
    // before it read from the passports' index, the length counted; the
    // stays of one passport in the order they were written.
    void tooManyMatchesFromTheIndex() {
        const int many = TSearch_Passport::kMatchesKept + 50;
        db::Exec(*check,
                 "insert into trans (TenantN, RoomNo, PF, NationID, AgencyID, EnterD, ETime, "
                 "ExitDate, Passport) select concat('guest ', seq), '202', seq, 1, 0, "
                 "'2021-01-01', '08:30:00', '2021-01-01', 'W8888' from seq_1_to_" +
                     QString::number(many));
        TSearch_Passport w(MF->session);
        w.show();
        w.e1->setText("8888");
        w.b1->click();
        w.DBGrid1->setFocus();
        QTest::keyClick(w.DBGrid1, Qt::Key_End, Qt::ControlModifier);
        QTRY_VERIFY(!w.Model->counting());
        QCOMPARE(w.Model->rowCount(), many);
        QStringList names;
        for (int r = many - 1; r >= many - 250; --r) {
            names.prepend(w.Model->text(r, "TenantN"));
            QCoreApplication::processEvents();
        }
        QStringList stays;
        for (int i = many - 249; i <= many; ++i) stays << QString("guest %1").arg(i);
        db::Exec(*check, "delete from trans where Passport = 'W8888'");
        QCOMPARE(names, stays);
    }

    // Fewer matches than a page: the list whole at once, nothing more to
    // read.
    void shortListWhole() {
        TSearch_Passport w(MF->session);
        w.FormActivate();
        w.e1->setText("9120");
        w.b1->click();
        QCOMPARE(shown(w.Model), whole.mid(1, 1));
        QVERIFY(!w.Model->canFetchMore({}));
    }
};

PMS_TEST_MAIN(PassportSearchTest)
#include "passport_search_test.moc"
