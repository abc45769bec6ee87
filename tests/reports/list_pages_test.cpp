// Every list read a page at a time, walked from its end to its start after
// End as the grid reads it (a page next to one held read from that page's
// keys), shows the rows of the list read once from its start, whole row by
// whole row, each once: in its own order and in a title's column with ties
// over thousands of rows and with NULLs (the title's column comes before the
// list's own keys); with a history whose names compare without letter case
// where the house's compare letter by letter; with a row added and one taken
// away by another desk between two pages (the list read from its start
// afterwards); over a period whose first page and last page are exactly
// full; a second display of a shorter period ends at its own last row; the
// checked-out invoices ordered by a title end at the sorted list's last row,
// not the search's; the arrivals with the days End looked up for the pages
// before the last emptied by another desk before they are read.
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "kit/ReportStatement.h"
#include "cashier/TNEW1Preview_Invoice.h"
#include "core/TMF.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/PagedQueryModel.h"
#include "reception/TName_Rep.h"
#include "reports/TDaily_Enter.h"
#include "reports/TDaily_Exit.h"
#include "reports/TSearch_Passport.h"
#include "reports/TTraceOp.h"

namespace {

const QDate kDay{2026, 3, 10};
const QDate kFirst{2026, 1, 1};
const QDate kLast{2026, 1, 30};
constexpr int kStays = 3000;  // a hundred a day in January, as many log rows

// A list window of a case, shown.
struct Shown {
    std::unique_ptr<QDialog> window;
    DbGrid* grid = nullptr;
    PagedQueryModel* model = nullptr;
};

QDateEdit* Date(QDialog& w, const char* name) {
    return w.findChild<QDateEdit*>(QString::fromLatin1(name));
}

// Shows `list` over the period, then orders it by the title of `field`
// (none: its own order).
void Show(Shown& s, const QDate& from, const QDate& to, const QString& field) {
    QDialog* w = s.window.get();
    if (auto* i = qobject_cast<TNEW1Preview_Invoice*>(w)) {
        i->DT1->setDate(from);
        i->DT2->setDate(to);
        i->SB2->click();
    } else if (auto* n = qobject_cast<TName_Rep*>(w)) {
        n->e1->setText("guest");
        n->RG2->setChecked(true);
        n->b1->click();
    } else if (auto* p = qobject_cast<TSearch_Passport*>(w)) {
        p->e1->setText("9");
        p->b1->click();
    } else {
        Date(*w, "DT1")->setDate(from);
        Date(*w, "DT2")->setDate(to);
        static_cast<ReportWindow*>(w)->b1->click();
    }
    if (field.isEmpty()) return;
    int column = 0;
    while (s.model->columns()[column].field.compare(field, Qt::CaseInsensitive) != 0) ++column;
    if (auto* i = qobject_cast<TNEW1Preview_Invoice*>(w))
        i->TitleClick(column);
    else if (auto* n = qobject_cast<TName_Rep*>(w))
        n->TitleClick(column);
    else
        static_cast<ReportWindow*>(w)->TitleClick(column);
}

Shown Open(const QString& list) {
    Shown s;
    if (list == "TDaily_Exit") s.window = std::make_unique<TDaily_Exit>(MF->session);
    if (list == "TDaily_Enter") s.window = std::make_unique<TDaily_Enter>(MF->session);
    if (list == "TTraceOp") s.window = std::make_unique<TTraceOp>(MF->session);
    if (list == "TSearch_Passport") s.window = std::make_unique<TSearch_Passport>(MF->session);
    if (list == "TNEW1Preview_Invoice")
        s.window = std::make_unique<TNEW1Preview_Invoice>(MF->session);
    if (list == "TName_Rep") s.window = std::make_unique<TName_Rep>(MF->session);
    s.window->show();
    s.grid = s.window->findChild<DbGrid*>("DBGrid1");
    s.model = qobject_cast<PagedQueryModel*>(s.grid->model());
    return s;
}

// A row as the grid shows it: every column's text but the running number.
QString Row(const QueryModel& m, int r) {
    QStringList cells;
    for (int c = 0; c < m.columns().size(); ++c)
        if (m.columns()[c].field != Report::RowNumber) cells << m.text(r, c);
    return cells.join('|');
}

// Reads the rows from `from` to `to` (either way) as a grid scrolled along
// them does, the model settling after each.
void Walk(const QueryModel& m, int from, int to) {
    const int step = from <= to ? 1 : -1;
    for (int r = from; r != to + step && r >= 0 && r < m.rowCount(); r += step) {
        Row(m, r);
        QCoreApplication::processEvents();
    }
}

QStringList Rows(const QueryModel& m) {
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r) out << Row(m, r);
    return out;
}

// The first row the list shown has otherwise than the whole list; empty when
// the two are the same.
QString FirstDifference(const QStringList& shown, const QStringList& whole) {
    for (int r = 0; r < qMax(shown.size(), whole.size()); ++r)
        if (shown.value(r) != whole.value(r))
            return QStringLiteral("row %1 of %2: %3, the list has %4")
                .arg(r)
                .arg(whole.size())
                .arg(shown.value(r), whole.value(r));
    return {};
}

}  // namespace

class ListPagesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    QString database;

  private slots:
    void initTestCase() {
        mf = std::make_unique<TMF>();
        database = TestDb::freshDatabase();
        TestDb::open(MF->MyConnection1, database);
        MF->session.operatorName = "admin";
        MF->session.operatorId = 2;
        MF->session.operatorLevel = 9;
        MF->GenPCName = "DESK1";
        MF->session.workstation = "DESK1";
        MF->ToDaySystemDate = QDateTime(kDay, QTime(0, 0));
        MF->session.businessDate = MF->ToDaySystemDate;
        MF->PrnHotelName = "فندق الواحة";
        Clock::setFixed(QDateTime(kDay, QTime(11, 0)));
        auto c = TestDb::connect(database);
        db::Exec(*c, "insert into price (Room) select 100 + seq from seq_1_to_40");
        db::Exec(*c,
                 "insert into nations (ID, Nation) select seq, concat('nation ', seq) from "
                 "seq_0_to_5");
        db::Exec(*c,
                 "insert into agency_info (ID, Agency, Comp_Status) select seq, "
                 "concat('agency ', seq), 1 from seq_0_to_2");
        db::Exec(*c, "insert into staffd (OperatorID, Operator) values (2, 'admin')");
        // A hundred stays a day leave in forty rooms: five nationalities,
        // three parties, fifty names, five hundred passports, each shared
        // by six stays; from the tenth day on some arrival days and times
        // are missing (NULL), and some stays were closed otherwise (the
        // invoices' search leaves them out, their sorted list shows them).
        const QString day = "date_add('2026-01-01', interval (seq - 1) div 100 day)";
        db::Exec(*c,
                 "insert into trans (TenantN, RoomNo, PF, NationID, AgencyID, EnterD, ETime, "
                 "ExitDate, ExitTime, InvFlag, GStatus, Invoice_No, Passport) select concat('guest "
                 "', seq % 50), 101 + seq % 40, 500 + seq, 1 + seq % 5, seq % 3, if(seq > 900 and "
                 "seq % 11 = 0, null, " +
                     day + "), if(seq % 17 = 0, null, '10:00:00'), " + day +
                     ", if(seq % 13 = 0, null, '12:00:00'), if(seq > 900 and seq % 10 = 0, 2, "
                     "0), 1, seq, concat('9', seq % 500) from seq_1_to_" +
                     QString::number(kStays));
        db::Exec(*c,
                 "insert into traceop (Operator, XDate, XTime, Operation, Details, PC, RoomNo, PF) "
                 "select 'admin', " +
                     day +
                     ", '10:00:00', 'x', concat('row ', seq), 'PC1', '101', 0 from seq_1_to_" +
                     QString::number(kStays));
    }
    void cleanupTestCase() { Clock::setFixed({}); }

    // Each case: the list, the title's field it is ordered by (none: its
    // own order), the period, and whether another desk adds a row and takes
    // one away, in the part of the list not read yet, between two pages.
    void walkedFromTheEnd_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<bool>("change");
        QTest::addColumn<bool>("caseless");
        const QList<QPair<QString, QString>> orders{{"TDaily_Exit", ""},
                                                    {"TDaily_Exit", "Nation"},
                                                    {"TDaily_Exit", "EnterD"},
                                                    {"TDaily_Enter", ""},
                                                    {"TDaily_Enter", "Nation"},
                                                    {"TTraceOp", ""},
                                                    {"TSearch_Passport", ""},
                                                    {"TNEW1Preview_Invoice", ""},
                                                    {"TNEW1Preview_Invoice", "Agency"},
                                                    {"TNEW1Preview_Invoice", "ExitTime"},
                                                    {"TName_Rep", ""},
                                                    {"TName_Rep", "Nation"},
                                                    {"TName_Rep", "ETime"}};
        for (const auto& [list, field] : orders)
            for (bool change : {false, true})
                QTest::addRow("%s%s%s", qPrintable(list),
                              field.isEmpty() ? "" : qPrintable(" by " + field),
                              change ? ", a row added and one taken away" : "")
                    << list << field << kLast << change << false;
        // two days: the first page and the last exactly full
        for (const QString list :
             {"TDaily_Exit", "TDaily_Enter", "TTraceOp", "TNEW1Preview_Invoice"})
            QTest::addRow("%s, two days", qPrintable(list))
                << list << "" << kFirst.addDays(1) << false << false;
        // a history whose names compare without letter case, as a hotel's
        // earlier database may hold them, the house's still letter by
        // letter: names in small and capital letters and signs, which the
        // two order otherwise
        for (const QString list : {"TDaily_Enter", "TName_Rep"})
            QTest::addRow("%s, history's names compared without case", qPrintable(list))
                << list << "" << kLast << false << true;
        QTest::newRow("TDaily_Exit by TenantN, history's names compared without case")
            << "TDaily_Exit"
            << "TenantN" << kLast << false << true;
    }
    void walkedFromTheEnd() {
        QFETCH(QString, list);
        QFETCH(QString, field);
        QFETCH(QDate, to);
        QFETCH(bool, change);
        QFETCH(bool, caseless);
        MessageRecorder boxes;
        auto other = TestDb::connect(database);
        const auto names = [&](const QString& collation, const QString& first) {
            db::Exec(*other, "alter table trans modify TenantN VARCHAR(100) COLLATE " + collation +
                                 " NOT NULL DEFAULT ''");
            ForgetComparedAs();  // the program reads them again at its next start
            db::Exec(*other, "update trans set TenantN = concat(" + first +
                                 ", substring(TenantN, 2)) where TenantN like '_uest %'");
        };
        // 'guest', 'Guest', '[uest', '_uest' in turn (a room's guests of one
        // day differ), as the earlier database compares them; then back
        if (caseless) names("latin1_swedish_ci", "elt(Sn div 40 % 4 + 1, 'g', 'G', '[', '_')");
        Shown s = Open(list);
        Show(s, kFirst, to, field);
        QVERIFY2(s.model->canFetchMore({}), "no page left unread");
        s.grid->setFocus();
        QTest::keyClick(s.grid, Qt::Key_End, Qt::ControlModifier);
        QTRY_VERIFY(!s.model->counting());
        const int length = s.model->rowCount();
        Walk(*s.model, length - 1, length - 300);
        if (change) {
            // in the middle of the list in every order
            db::Exec(*other,
                     "insert into trans (TenantN, RoomNo, PF, NationID, AgencyID, EnterD, ETime, "
                     "ExitDate, ExitTime, InvFlag, GStatus, Invoice_No, Passport) values ('guest "
                     "25', '120', 9000, 3, 1, '2026-01-15', '10:00:00', '2026-01-15', '12:00:00', "
                     "0, 1, 9000, '9250')");
            db::Exec(*other, "delete from trans where Invoice_No = 1502");
            db::Exec(*other, "delete from traceop where Details = 'row 1502'");
        }
        Walk(*s.model, s.model->rowCount() - 301, 0);
        Walk(*s.model, 0, s.model->rowCount() - 1);
        const QStringList shown = Rows(*s.model);
        // the list read once from its start, as it is now
        s.model->readAll();
        const QStringList whole = Rows(*s.model);
        if (change) {  // the hotel as it was for the next case
            db::Exec(*other, "delete from trans where Invoice_No = 9000");
            db::Exec(*other,
                     "insert into trans (TenantN, RoomNo, PF, NationID, AgencyID, EnterD, ETime, "
                     "ExitDate, ExitTime, InvFlag, GStatus, Invoice_No, Passport) values ('guest "
                     "2', '123', 2002, 3, 2, '2026-01-16', '10:00:00', '2026-01-16', '12:00:00', "
                     "0, 1, 1502, '92')");
            db::Exec(*other,
                     "insert into traceop (Operator, XDate, XTime, Operation, Details, PC, RoomNo, "
                     "PF) values ('admin', '2026-01-16', '10:00:00', 'x', 'row 1502', 'PC1', "
                     "'101', 0)");
        }
        if (caseless) names("latin1_bin", "'g'");
        QVERIFY(whole.size() > 100);
        const QString difference = FirstDifference(shown, whole);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // The arrivals: End read the list's last page, and the page before it
    // is read first over the days before the last page's first day that
    // held as many rows at the last page's rate; another desk then moves
    // the arrivals of the week before that day to a day of the list not
    // read yet, so that those days no longer hold the page before the last,
    // which is read before the list's length comes (the rows between the
    // first ones and the last page, read from the last page). Read from the
    // end to the start, the list is still the list read once from its
    // start, row by row.
    void arrivalsTailEmptiedAfterEnd() {
        MessageRecorder boxes;
        auto other = TestDb::connect(database);
        Shown s = Open("TDaily_Enter");
        Show(s, kFirst, kLast, {});
        s.grid->setFocus();
        QTest::keyClick(s.grid, Qt::Key_End, Qt::ControlModifier);
        // about 80 arrivals a day: the last page from the day before the last,
        // the week before it moved
        db::Exec(*other,
                 "create table moved as select Sn, EnterD from trans where EnterD between "
                 "'2026-01-22' and '2026-01-28'");
        db::Exec(*other, "update trans join moved using (Sn) set trans.EnterD = '2026-01-05'");
        // the row above the last page, no event taken meanwhile
        const int above = s.model->rowCount() - 101;
        QVERIFY(s.model->counting());
        Row(*s.model, above);
        QTRY_VERIFY(!s.model->counting());
        Walk(*s.model, s.model->rowCount() - 1, 0);
        Walk(*s.model, 0, s.model->rowCount() - 1);
        const QStringList shown = Rows(*s.model);
        s.model->readAll();
        const QStringList whole = Rows(*s.model);
        db::Exec(*other, "update trans join moved using (Sn) set trans.EnterD = moved.EnterD");
        db::Exec(*other, "drop table moved");
        QVERIFY(whole.size() > 2000);
        const QString difference = FirstDifference(shown, whole);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // A second display of a shorter period, then Ctrl+End: the shorter
    // list's last row, its length its own; the checked-out invoices ordered
    // by a title after a search of fewer rows end at the sorted list's last
    // row.
    void secondDisplayEndsAtItsOwnEnd_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("field");
        for (const char* list : {"TDaily_Exit", "TDaily_Enter", "TTraceOp"})
            QTest::newRow(list) << QString(list) << kFirst.addDays(2) << QString();
        // the sorted list holds stays the search leaves out, the last among them
        QTest::newRow("TNEW1Preview_Invoice by ExitDate")
            << QString("TNEW1Preview_Invoice") << kLast << QString("ExitDate");
    }
    void secondDisplayEndsAtItsOwnEnd() {
        QFETCH(QString, list);
        QFETCH(QDate, to);
        QFETCH(QString, field);
        MessageRecorder boxes;
        Shown s = Open(list);
        // the first display: the whole month, to its end
        Show(s, kFirst, kLast, {});
        s.grid->setFocus();
        QTest::keyClick(s.grid, Qt::Key_End, Qt::ControlModifier);
        QTRY_VERIFY(!s.model->counting());
        // the second: three days, or the invoices by a title
        Show(s, kFirst, to, field);
        s.grid->setFocus();
        QTest::keyClick(s.grid, Qt::Key_End, Qt::ControlModifier);
        QTRY_VERIFY(!s.model->counting());
        const int last = s.grid->currentIndex().row();
        const QString shown = Row(*s.model, last);
        s.model->readAll();
        QCOMPARE(last, s.model->rowCount() - 1);
        QCOMPARE(shown, Row(*s.model, s.model->rowCount() - 1));
    }
};

PMS_TEST_MAIN(ListPagesTest)
#include "list_pages_test.moc"
