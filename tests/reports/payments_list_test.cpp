/*
 * Holds the payments list to its rows, its totals and its window against a database filled once in
 * initTestCase. A test turns filters into Payments::Filters, calls Payments::Display on the main
 * connection, then compares the grid handed in, the mmovement table read through a second
 * connection, and the returned totals. The month's fixtures go further and compare the table with
 * rows built in the test from the receipts' and refunds' statements. mmovement is one table shared
 * by the tests and refilled by Display, while tests that add receipts or refunds of their own
 * remove them on leaving. The last tests drive TMoney_Movement and its printout.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

#include "RowCheck.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/TMF.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "reports/Payments.h"
#include "reports/TMoney_Movement.h"

// Receipts and refunds of two operators (2 admin, 3 سمير) over two days and
// three shifts, business day 10/03/2026:
//   receipt 1  200.000 cash      10/03 shift 7 op 2 room 101 (also archived, identical)
//   receipt 2   50.000 cheque    10/03 shift 7 op 3 room 102
//   receipt 3   30.000 card      09/03 shift 6 op 2 room 99999
//   receipt 4   40.000 transfer  10/03 shift 8 op 3 room 99999
//   receipt 0  999.000 cash      10/03 shift 7 (number 0: never listed)
//   receipt 5   25.000 cash      09/03 shift 6 op 3 room 103 (archived)
//   receipt 6   12.000 card      09/03 shift 6 op 3 room 99999 (archived)
//   refund 1    20.000 cash      10/03 shift 7 op 3 room 101
//   refund 2    15.000 cheque    10/03 shift 7 op 2 room 102
//   refund 3     5.000 cash      09/03 shift 6 op 2 room 103 (archived)
//   refund 4    10.000 cash      10/03 shift 8 op 2 room 99999
// and two value transfers, which move no money and are never listed:
//   transfer 7  40.000 cash      10/03 shift 7 op 2 room 101 (its code-54 line open)
//   transfer 8  33.000 cash      09/03 shift 6 op 3 room 103 (archived, line archived,
//                                description edited)
// and a month, February 2026 (shifts 101 to 128, kept apart from the above),
// of every kind each day: receipts in cash, cheque, card and transfer, live
// and archived (one in both, one with no time), company money, a receipt
// numbered 0, value transfers live and archived, refunds in cash and by
// cheque, live and archived (one in both) (see monthOfEveryKind).
class PaymentsListTest : public QObject {
    Q_OBJECT
    QString dbName;
    // Made in initTestCase before the first use of MF there; exec and the Display calls work
    // through MF's connection, so neither can run earlier.
    std::unique_ptr<TMF> mf;
    // A second session on the same database. Reading mmovement through it shows what Display left
    // for other sessions to see, not just what its own session sees.
    std::unique_ptr<db::Connection> check;
    static inline const QDate kDay{2026, 3, 10};

    // Runs one statement on the program's own connection, binding texts by position: the first to
    // :A1, the second to :A2 and so on. One text can serve many rows of an insert, since they
    // repeat the same name.
    void exec(const QString& sql, const QStringList& texts = {}) {
        db::Query q(&MF->MyConnection1);
        q.SQL.Add(sql);
        for (int i = 0; i < texts.size(); ++i) q[QString("A%1").arg(i + 1)] = texts[i];
        q.ExecSQL();
    }
    // Gives each row of mmovement a short key: "r" and the number where the receipt amount is
    // above zero, otherwise "p" and the number, so receipt 2 of 50.000 is "r2" and refund 2 is
    // "p2". RECEIPTS=0 is 0 for a receipt and 1 for a refund, which sorts receipts first. A row
    // listed twice gives its key twice.
    QStringList movement(db::Connection& c) {
        QStringList out;
        db::Query q(&c);
        q.SQL.Add(
            "select concat(if(RECEIPTS>0,'r','p'), DocNo) as K from mmovement order by "
            "RECEIPTS=0, DocNo");
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) out << q.FieldByName("K").AsString();
        return out;
    }
    // The same keys as movement, but from the rows the grid itself holds. The const is cast away
    // because First and Next move the cursor; the grid is left at its end.
    static QStringList keys(const db::Query& grid) {
        QStringList out;
        db::Query& g = const_cast<db::Query&>(grid);
        for (g.First(); !g.Eof(); g.Next())
            out << QString(g.FieldByName("RECEIPTS").AsMoney() > Money() ? "r" : "p") +
                       g.FieldByName("DocNo").AsString();
        // Puts "r" before "p" by comparing the letters downwards, then compares the numbers as
        // integers, so r10 would follow r2 where a text sort would put it first. The grid's own
        // row order is therefore not tested by callers of keys.
        std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
            return a[0] != b[0] ? a[0] > b[0] : a.mid(1).toInt() < b.mid(1).toInt();
        });
        return out;
    }
    // A month of every kind of receipt and refund, a shift a day.
    void monthOfEveryKind() {
        // The order must match the values written by the row lambda below. PF stands last so that
        // a refund, whose tables are filled without it, can drop the final value.
        const QString cols =
            "(ReceiptNo, XMoney, MoneyType, XDate, XTime, ROOMNO, Name, Description, ShiftNo, "
            "OpID, PF)";
        const QString rcols =
            "(ReturnNo, XMoney, MoneyType, XDate, XTime, ROOMNO, Name, Description, ShiftNo, "
            "OpID)";
        QStringList live, archived, lines, archivedLines, refunds, archivedRefunds;
        for (int d = 1; d <= 28; ++d) {
            const QString day = QString("'2026-02-%1'").arg(d, 2, 10, QChar('0'));
            // Each day has its own shift (101 to 128) and a block of 20 numbers: day 1 starts at
            // 1020, day 2 at 1040. The offsets used below end at 13, so days never share a number.
            // Odd days belong to operator 3 and even days to operator 2, 14 days each, which the
            // expected counts by operator rely on.
            const int shift = 100 + d, op = 2 + d % 2, n = 1000 + d * 20;
            // Builds one row of values as SQL text. The time comes with its own quotes so that
            // NULL can be passed too, and the name is a parameter such as :A1, bound later by
            // exec. pf stays 0 except for the value transfers.
            auto row = [&](int no, int amount, int type, const QString& time, const QString& room,
                           const QString& name, int pf = 0) {
                // The decimals vary with the day in steps of 0.125: amount 10 becomes 10.125 on
                // day 1, 10.875 on day 7 and 10.000 on day 8. Padding to three digits matters, as
                // a bare 0 would otherwise be written as one decimal.
                return QString("(%1, %2.%3, %4, %5, %6, '%7', %8, :A2, %9, %10, %11)")
                    .arg(no)
                    .arg(amount)
                    .arg(d % 8 * 125, 3, 10, QChar('0'))
                    .arg(type)
                    .arg(day, time, room, name)
                    .arg(shift)
                    .arg(op)
                    .arg(pf);
            };
            // The four money types, each once as an open receipt (n to n+3), once as an archived
            // one (n+4 to n+7) and once as an open refund. Refunds reuse the numbers n to n+3, so
            // a number alone does not tell a receipt from a refund.
            for (int type = 0; type < 4; ++type) {
                live << row(n + type, 10 + type, type, QString("'%1:15:00'").arg(8 + type), "201",
                            ":A1");
                archived << row(n + 4 + type, 20 + type, type, QString("'%1:45:00'").arg(8 + type),
                                "202", ":A1");
                // The refund columns have no PF, so the closing ", 0)" is cut back to ")". The
                // text occurs just at the end of a row because the operator before it is 2 or 3
                // and pf is left at its default.
                refunds << row(n + type, 3 + type, type, QString("'%1:30:00'").arg(14 + type),
                               "201", ":A1")
                               .replace(", 0)", ")");
            }
            // company money, live and archived
            live << row(n + 8, 70, 2, "'12:00:00'", "99999", ":A3");
            // Room 99999 marks company money. With the card receipt above and the two refunds
            // below, a day has four such rows, the source of the 28 * 4 expected for the company
            // filter.
            archived << row(n + 9, 80, 0, "'12:30:00'", "99999", ":A3");
            // one in both tables, one with no time, one numbered 0
            live << row(n + 10, 15, 0, "'13:00:00'", "203", ":A1");
            // Alike in every column to the open row above: by date the pair is listed once, by
            // shift twice. That is why a day counts one row more in the shift filters than in the
            // date filters.
            archived << row(n + 10, 15, 0, "'13:00:00'", "203", ":A1");
            live << row(n + 11, 16, 1, "NULL", "203", ":A1");
            live << row(0, 500, 0, "'13:30:00'", "203", ":A1");
            // value transfers: a receipt row beside a code-54 line
            live << row(n + 12, 44, 0, "'09:50:00'", "204", ":A4", 9000 + d);
            // The line is tied to its receipt by folio and number: on day 1, folio 9001 and number
            // 1032, the same pair as in the receipt row. Code 54 on that line is what makes the
            // receipt a value transfer.
            lines << QString("(%1, '204', 54, %2, %3, %4, %5, 44)")
                         .arg(9000 + d)
                         .arg(shift)
                         .arg(day)
                         .arg(n + 12)
                         .arg(op);
            // The archived pair works the same way with folios from 9101 and numbers from 1033.
            // The archived lines are inserted without a shift, so the receipt is the only one of
            // the two that carries it.
            archived << row(n + 13, 45, 0, "'10:50:00'", "205", ":A4", 9100 + d);
            archivedLines << QString("(%1, '205', 54, %2, %3, %4, 45)")
                                 .arg(9100 + d)
                                 .arg(day)
                                 .arg(n + 13)
                                 .arg(op);
            // One archived cash refund and one archived company cheque. The cheque is the only
            // company money of type 1 in a day, so the filter for company cheques of operator 3
            // finds just this row on the 14 odd days.
            archivedRefunds << row(n + 4, 6, 0, "'15:10:00'", "202", ":A1").replace(", 0)", ")")
                            << row(n + 5, 7, 1, "'15:20:00'", "99999", ":A3").replace(", 0)", ")");
            refunds << row(n + 6, 8, 0, "'16:00:00'", "99999", ":A3").replace(", 0)", ")");
            // a refund in both tables
            refunds << row(n + 7, 9, 0, "'16:30:00'", "201", ":A1").replace(", 0)", ")");
            // The archived twin of the refund just added. Unlike the twin receipt, it is listed
            // once by shift as well as by date.
            archivedRefunds << row(n + 7, 9, 0, "'16:30:00'", "201", ":A1").replace(", 0)", ")");
        }
        // Bound in this order as :A1 to :A4: guest, description, company, and the text the
        // transfers carry as their name. The transfers here have the ordinary payment text as
        // description, so nothing in that column sets them apart from money received.
        const QStringList texts{"أحمد سالم", "دفعة", "شركة النور", "نقل قيمة"};
        exec("insert into receipt " + cols + " values " + live.join(','), texts);
        exec("insert into trans_receipt " + cols + " values " + archived.join(','), texts);
        // The folio lines are literals throughout, so nothing is bound here. They must be in place
        // before a list is made, or the receipts beside them would count as money.
        exec(
            "insert into newdaily (PF, Room, ServCode, ShiftNo, XDate, DocNo, OpID, Credit) "
            "values " +
            lines.join(','));
        exec("insert into transnewdaily (PF, Room, ServCode, XDate, DocNo, OpID, Credit) values " +
             archivedLines.join(','));
        // The refunds use just the first three parameters, so the transfer text is left off the
        // list bound to them.
        exec("insert into paidout " + rcols + " values " + refunds.join(','), texts.mid(0, 3));
        exec("insert into trans_return " + rcols + " values " + archivedRefunds.join(','),
             texts.mid(0, 3));
    }
    // The rows the list held when it was filled a row at a time from the
    // rows of its receipts' and refunds' statements: the reference its fill
    // is held to (every column, as texts).
    QStringList aRowAtATime(const Payments::Filters& f) {
        // Runs the two statements from Payments on the second connection and turns each row into
        // the text that a row of mmovement should give. Display and the table it fills play no
        // part, so the result can be compared with what Display wrote for the same filters.
        QStringList out;
        for (const bool receipts : {true, false}) {
            db::Query q(check.get());
            (receipts ? Payments::Receipts(f) : Payments::Refunds(f)).ApplyTo(q);
            q.Open();
            for (q.First(); !q.Eof(); q.Next()) {
                // Reads from the query's current row by reference, so it is made anew for each row
                // and must not outlive the loop.
                auto field = [&q](const char* name) { return q.FieldByName(name); };
                const QString amount = field("XMONEY").AsMoney().toString();
                // The columns stand in the order of the select lists that read mmovement in the
                // tests; a change in one place needs the same change in the others. The amount
                // goes to the receipts' or the refunds' column and the other holds 0.000, as the
                // sales column does in both cases.
                out << QStringList{field("XDATE").AsString(),
                                   field("XTIME").AsString(),
                                   field("NAME").AsString(),
                                   field("DESCRIPTION").AsString(),
                                   "0.000",
                                   receipts ? amount : "0.000",
                                   receipts ? "0.000" : amount,
                                   field("SHIFTNO").AsString(),
                                   field("RoomNo").AsString(),
                                   field(receipts ? "ReceiptNo" : "ReturnNo").AsString(),
                                   field("OpID").AsString(),
                                   Payments::MethodWord(int(field("MoneyType").AsInteger()))}
                           .join('|');
            }
        }
        // Sorted as plain text, since neither side promises an order. Callers sort the table's
        // rows the same way, and repeats stay in both lists, so a row listed too often or too
        // seldom is still caught.
        out.sort();
        return out;
    }
    // Reads filters written as words: first "shift" or "date", then the two bounds, then options
    // in any order. "shift 101 128 method 0 operator 2 company" gives shifts 101 to 128, cash,
    // operator 2 and company money. The two bounds must be there, as their presence is not tested.
    static Payments::Filters filtersOf(const QString& text) {
        const QStringList w = text.split(' ');
        Payments::Filters f;
        f.byShift = w[0] == "shift";
        if (f.byShift) {
            f.shiftFrom = w[1];
            f.shiftTo = w[2];
        } else {
            // Full dates here, whereas filterChoices writes the bare day of March 2026.
            f.from = QDate::fromString(w[1], "yyyy-MM-dd");
            f.to = QDate::fromString(w[2], "yyyy-MM-dd");
        }
        for (int i = 3; i < w.size(); ++i) {
            if (w[i] == "method") {
                // -1 stands for the box ticked with no method chosen. The ++i steps over the
                // number so that the loop does not take it for an option.
                f.methodTicked = true;
                f.method = w[++i].toInt();
            } else if (w[i] == "operator") {
                f.operatorTicked = true;
                f.operatorId = w[++i];
                // The name is set from the fixture's two operators without asking the database, so
                // this function needs no connection.
                f.operatorName = w[i] == "2" ? "admin" : "سمير";
            } else if (w[i] == "company") {
                f.company = true;
            }
        }
        return f;
    }

    // Joins the eight amounts and the count into one line, in the order that the comment in
    // filterChoices_data gives, so a mismatch shows all the figures at once.
    static QString totals(const Payments::Totals& t) {
        QStringList out;
        for (Money m : {t.cashReceipts, t.cashRefunds, t.NetCash(), t.cheques, t.cards, t.transfers,
                        t.chequeRefunds, t.Grand()})
            out << m.toString();
        return out.join(' ') + " #" + QString::number(t.count);
    }

  private slots:
    void initTestCase() {
        // The order matters: the database must exist before the two connections open on it, and MF
        // must be there before its connection is opened and the date and hotel name are set on it.
        dbName = TestDb::freshDatabase();
        mf = std::make_unique<TMF>();
        TestDb::open(MF->MyConnection1, dbName);
        check = TestDb::connect(dbName);
        MF->PrnHotelName = "فندق الواحة";
        // The business day and the clock are held still because the window's date box and the
        // printed heading are compared with exact texts, such as 10/03/2026 11:30:05.
        MF->ToDaySystemDate = QDateTime(kDay, QTime(0, 0));
        Clock::setFixed(QDateTime(kDay, QTime(11, 30, 5)));
        // Operators 2 and 3 are the ones the receipts and refunds below name. No row has number
        // 99, which operatorNameReadsNoDigest relies on.
        exec(
            "insert into staffd (OperatorID, Operator, OpLevel, Password2) values "
            "(2, 'admin', 9, 'digest-a'), (3, :A1, 1, 'digest-b')",
            {"سمير"});
        const QString cols =
            "(ReceiptNo, XMoney, MoneyType, XDate, XTime, ROOMNO, Name, "
            "Description, ShiftNo, OpID)";
        exec("insert into receipt " + cols +
                 " values (1, 200, 0, '2026-03-10', '09:00:00', '101', :A1, :A2, 7, 2),"
                 "(2, 50, 1, '2026-03-10', '10:00:00', '102', :A1, :A2, 7, 3),"
                 "(3, 30, 2, '2026-03-09', '11:00:00', '99999', :A3, :A2, 6, 2),"
                 "(4, 40, 3, '2026-03-10', '12:00:00', '99999', :A3, :A2, 8, 3),"
                 "(0, 999, 0, '2026-03-10', '12:30:00', '101', :A1, :A2, 7, 2)",
             {"أحمد سالم", "دفعة", "شركة النور"});
        // The first row repeats open receipt 1 in every column. It makes the difference between
        // the two ways of listing visible: r1 once by date, twice by shift.
        exec("insert into trans_receipt " + cols +
                 " values (1, 200, 0, '2026-03-10', '09:00:00', '101', :A1, :A2, 7, 2),"
                 "(5, 25, 0, '2026-03-09', '08:00:00', '103', :A1, :A2, 6, 3),"
                 "(6, 12, 2, '2026-03-09', '16:00:00', '99999', :A3, :A2, 6, 3)",
             {"أحمد سالم", "دفعة", "شركة النور"});
        // cols ends in a bracket; cutting that one character lets PF be added for the transfer
        // without writing the column list again.
        exec("insert into receipt " + cols.chopped(1) +
                 ", PF) values (7, 40, 0, '2026-03-10', '09:30:00', '101', :A1, :A2, 7, 2, 21)",
             {"أحمد سالم", "نقل قيمة"});
        // Folio 21 and number 7 match receipt 7 above, and code 54 marks it as a transfer. Without
        // this line the 40.000 would appear in the list and in the cash of shift 7.
        exec(
            "insert into newdaily (PF, Room, ServCode, ShiftNo, XDate, DocNo, OpID, Credit) "
            "values (21, '101', 54, 7, '2026-03-10', 7, 2, 40)");
        exec("insert into trans_receipt " + cols.chopped(1) +
                 ", PF) values (8, 33, 0, '2026-03-09', '10:30:00', '103', :A1, :A2, 6, 3, 22)",
             {"أحمد سالم", "نقل قيمة الى الغرفة 104"});
        // Folio 22 and number 8 match the archived transfer, whose edited description no longer
        // equals that of transfer 7. It must stay off the list all the same.
        exec(
            "insert into transnewdaily (PF, Room, ServCode, XDate, DocNo, OpID, Credit) "
            "values (22, '103', 54, '2026-03-09', 8, 3, 33)");
        const QString rcols =
            "(ReturnNo, XMoney, MoneyType, XDate, XTime, ROOMNO, Name, "
            "Description, ShiftNo, OpID)";
        exec("insert into paidout " + rcols +
                 " values (1, 20, 0, '2026-03-10', '13:00:00', '101', :A1, :A2, 7, 3),"
                 "(2, 15, 1, '2026-03-10', '14:00:00', '102', :A1, :A2, 7, 2),"
                 "(4, 10, 0, '2026-03-10', '16:00:00', '99999', :A3, :A2, 8, 2)",
             {"أحمد سالم", "ترجيع", "شركة النور"});
        exec("insert into trans_return " + rcols +
                 " values (3, 5, 0, '2026-03-09', '15:00:00', '103', :A1, :A2, 6, 2)",
             {"أحمد سالم", "ترجيع"});
        // Last, as it inserts through MF's connection. Its dates and shifts lie outside those of
        // the rows above, so the small expected lists in filterChoices stay free of it.
        monthOfEveryKind();
    }
    // Clears the fixed time set in initTestCase with an empty date-time, so that it does not stay
    // set after the tests.
    void cleanupTestCase() { Clock::setFixed(QDateTime()); }

    void filterChoices_data() {
        QTest::addColumn<QString>("filters");
        QTest::addColumn<QStringList>("rows");
        // cash in, cash out, net cash, cheques, cards, transfers, cheques
        // refunded, grand total # operations
        QTest::addColumn<QString>("totals");
        // the archived copy of receipt 1 collapses by date
        QTest::newRow("one day") << "date 10 10" << QStringList{"r1", "r2", "r4", "p1", "p2", "p4"}
                                 << "200.000 30.000 170.000 50.000 0.000 40.000 15.000 260.000 #6";
        // The figures add up as follows: cash 200 + 25 = 225, cash refunds 20 + 5 + 10 = 35, net
        // 190; cheques 50, cards 30 + 12 = 42, transfers 40. The grand total is 190 + 50 + 42 + 40
        // = 322. The refunded cheque of 15 is reported on its own and not taken off.
        QTest::newRow("two days")
            << "date 9 10"
            << QStringList{"r1", "r2", "r3", "r4", "r5", "r6", "p1", "p2", "p3", "p4"}
            << "225.000 35.000 190.000 50.000 42.000 40.000 15.000 322.000 #10";
        // by shift it is kept twice
        QTest::newRow("one shift") << "shift 7 7" << QStringList{"r1", "r1", "r2", "p1", "p2"}
                                   << "400.000 20.000 380.000 50.000 0.000 0.000 15.000 430.000 #5";
        // The bounds are not swapped when the first is the larger; the list is simply empty and
        // its totals are zero.
        QTest::newRow("reversed shifts")
            << "shift 8 6" << QStringList{} << "0.000 0.000 0.000 0.000 0.000 0.000 0.000 0.000 #0";
        // By date, a ticked method with none chosen removes the receipts but leaves the refunds of
        // every method. Only the cash refunds, 20 + 10, reach the grand total, which goes below
        // zero.
        QTest::newRow("method ticked, none chosen, by date")
            << "date 10 10 method -1" << QStringList{"p1", "p2", "p4"}
            << "0.000 30.000 -30.000 0.000 0.000 0.000 15.000 -30.000 #3";
        // By shift the same choice has no effect: the rows and totals are those of "one shift".
        // The two cash copies of receipt 1 give 400, less 20 refunded, plus the cheque of 50,
        // making 430.
        QTest::newRow("method ticked, none chosen, by shift")
            << "shift 7 7 method -1" << QStringList{"r1", "r1", "r2", "p1", "p2"}
            << "400.000 20.000 380.000 50.000 0.000 0.000 15.000 430.000 #5";
        QTest::newRow("cash by date")
            << "date 10 10 method 0" << QStringList{"r1", "p1", "p4"}
            << "200.000 30.000 170.000 0.000 0.000 0.000 0.000 170.000 #3";
        // The refunded cheque again leaves the grand total alone: 50 received and 15 refunded
        // still give 50.
        QTest::newRow("cheques by shift")
            << "shift 7 7 method 1" << QStringList{"r2", "p2"}
            << "0.000 0.000 0.000 50.000 0.000 0.000 15.000 50.000 #2";
        // one operator's refunds only, by date as by shift
        QTest::newRow("operator 2 by date")
            << "date 9 10 operator 2" << QStringList{"r1", "r3", "p2", "p3", "p4"}
            << "200.000 15.000 185.000 0.000 30.000 0.000 15.000 215.000 #5";
        // The transfer numbered 8 is also operator 3's in shift 6 and stays out: cash is receipt 5
        // alone, 25, less refund 1 of 20, which leaves 5. With 50, 12 and 40 the total is 107.
        QTest::newRow("operator 3 by shift")
            << "shift 6 8 operator 3" << QStringList{"r2", "r4", "r5", "r6", "p1"}
            << "25.000 20.000 5.000 50.000 12.000 40.000 0.000 107.000 #5";
        // the companies' money (room 99999), archived and refunded too
        QTest::newRow("company money by date")
            << "date 9 10 company" << QStringList{"r3", "r4", "r6", "p4"}
            << "0.000 10.000 -10.000 0.000 42.000 40.000 0.000 72.000 #4";
        // The same rows and totals as by date, since none of the company rows from these two days
        // has a twin in the other table.
        QTest::newRow("company money by shift")
            << "shift 6 8 company" << QStringList{"r3", "r4", "r6", "p4"}
            << "0.000 10.000 -10.000 0.000 42.000 40.000 0.000 72.000 #4";
        // The first of March lies between the February month and the two days, so no fixture row
        // falls on it.
        QTest::newRow("nothing found")
            << "date 1 1" << QStringList{} << "0.000 0.000 0.000 0.000 0.000 0.000 0.000 0.000 #0";
    }
    void filterChoices() {
        QFETCH(QString, filters);
        QFETCH(QStringList, rows);
        QFETCH(QString, totals);
        const QStringList w = filters.split(' ');
        Payments::Filters f;
        f.byShift = w[0] == "shift";
        if (f.byShift) {
            f.shiftFrom = w[1];
            f.shiftTo = w[2];
        } else {
            // Just the day is written in these filters; year and month are filled in here.
            f.from = QDate(2026, 3, w[1].toInt());
            f.to = QDate(2026, 3, w[2].toInt());
        }
        for (int i = 3; i < w.size(); ++i) {
            if (w[i] == "method") {
                f.methodTicked = true;
                f.method = w[++i].toInt();
            } else if (w[i] == "operator") {
                f.operatorTicked = true;
                f.operatorId = w[++i];
                // The name is looked up through the second connection, so these rows also pass
                // through OperatorName, unlike those made by filtersOf.
                f.operatorName = Payments::OperatorName(*check, f.operatorId.toInt());
            } else if (w[i] == "company") {
                f.company = true;
            }
        }
        db::Query grid(&MF->MyConnection1);
        const Payments::Totals t = Payments::Display(MF->MyConnection1, f, grid);
        // The same keys are expected twice, from the grid and from the table as another session
        // sees it, so filling one and not the other fails.
        QCOMPARE(keys(grid), rows);
        QCOMPARE(movement(*check), rows);
        // The local text named totals hides the member function of that name, hence this->.
        QCOMPARE(this->totals(t), totals);
    }

    void rowsWrittenWhole() {
        Payments::Filters f;
        f.from = f.to = kDay;
        db::Query grid(&MF->MyConnection1);
        Payments::Display(MF->MyConnection1, f, grid);
        // Receipt 2 and refund 2 are both in the list, so the number alone would match two rows;
        // the amount above zero picks the receipt. The guest's name lands in DESCRIPTION1 and the
        // receipt's description in DESCRIPTION2.
        compareRow(readRow(*check, "select * from mmovement where DocNo=2 and RECEIPTS>0"),
                   {{"XDATE", "2026-03-10"},
                    {"XTime", "10:00:00"},
                    {"DESCRIPTION1", "أحمد سالم"},
                    {"DESCRIPTION2", "دفعة"},
                    {"SALES", "0.000"},
                    {"RECEIPTS", "50.000"},
                    {"RRETURNS", "0.000"},
                    {"SHIFTNO", "7"},
                    {"RoomNo", "102"},
                    {"DocNo", "2"},
                    {"OpID", "3"},
                    {"MType", "صك"}});
        // The mirror case: number 1 belongs to a receipt and a refund, and the refund has its
        // amount in RRETURNS with RECEIPTS at zero.
        compareRow(readRow(*check, "select * from mmovement where DocNo=1 and RRETURNS>0"),
                   {{"XDATE", "2026-03-10"},
                    {"XTime", "13:00:00"},
                    {"DESCRIPTION1", "أحمد سالم"},
                    {"DESCRIPTION2", "ترجيع"},
                    {"SALES", "0.000"},
                    {"RECEIPTS", "0.000"},
                    {"RRETURNS", "20.000"},
                    {"SHIFTNO", "7"},
                    {"RoomNo", "101"},
                    {"DocNo", "1"},
                    {"OpID", "3"},
                    {"MType", "نقدا"}});
    }

    // The list is filled in one statement with the rows it held when it was
    // filled a row at a time, whole, over a month of every kind and each
    // filter (and the two days above where a month's range reaches them).
    void sameRowsAsARowAtATime_data() {
        // The numbers are floors, not exact counts. They keep the comparison from passing on two
        // lists that are both empty or nearly so; the exact rows are settled by comparing the
        // lists.
        QTest::addColumn<QString>("filters");
        QTest::addColumn<int>("atLeast");  // rows the fixture gives the filters
        QTest::newRow("the month") << "date 2026-02-01 2026-02-28" << 28 * 17;
        QTest::newRow("the month and the two days") << "date 2026-02-01 2026-03-10" << 28 * 17 + 10;
        QTest::newRow("a week") << "date 2026-02-08 2026-02-14" << 7 * 17;
        // 18 a day where the date filter has 17, for the twin receipt listed twice. Adding shifts
        // 6 to 8 brings 11 rows where the two days by date bring 10, receipt 1 being doubled.
        QTest::newRow("its shifts") << "shift 101 128" << 28 * 18;
        QTest::newRow("its shifts and the two days' shifts") << "shift 6 128" << 28 * 18 + 11;
        // Runs from the unchosen method to all four types. Three a day is the smallest yield:
        // transfers, type 3, have one open receipt, one archived receipt and one refund.
        for (int method = -1; method < 4; ++method) {
            QTest::addRow("method %d by date", method)
                << QString("date 2026-02-01 2026-02-28 method %1").arg(method) << 28 * 3;
            QTest::addRow("method %d by shift", method)
                << QString("shift 101 128 method %1").arg(method) << 28 * 3;
        }
        QTest::newRow("operator 2 by date") << "date 2026-02-01 2026-02-28 operator 2" << 14 * 17;
        QTest::newRow("operator 3 by shift") << "shift 101 128 operator 3" << 14 * 18;
        QTest::newRow("company money by date") << "date 2026-02-01 2026-02-28 company" << 28 * 4;
        QTest::newRow("company money by shift") << "shift 101 128 company" << 28 * 4;
        QTest::newRow("company cheques of operator 3 by date")
            << "date 2026-02-01 2026-02-28 method 1 operator 3 company" << 14;
        // A day has one archived company receipt in cash and one open company refund in cash, and
        // operator 2 has the 14 even days: 28 rows.
        QTest::newRow("company cash of operator 2 by shift")
            << "shift 101 128 method 0 operator 2 company" << 14 * 2;
    }
    void sameRowsAsARowAtATime() {
        QFETCH(QString, filters);
        QFETCH(int, atLeast);
        const Payments::Filters f = filtersOf(filters);
        db::Query grid(&MF->MyConnection1);
        const Payments::Totals t = Payments::Display(MF->MyConnection1, f, grid);
        // Read through the second connection in the column order of aRowAtATime; the two lists are
        // compared as joined text, so the order of this select is part of the comparison.
        QStringList filled = TestDb::rows(
            *check,
            "select XDATE, XTime, DESCRIPTION1, DESCRIPTION2, SALES, RECEIPTS, RRETURNS, "
            "SHIFTNO, RoomNo, DocNo, OpID, MType from mmovement");
        filled.sort();
        const QStringList expected = aRowAtATime(f);
        // Tested before the lists are compared, with the actual number as the message, so that
        // filters which find too little are not mistaken for agreement.
        QVERIFY2(expected.size() >= atLeast, qPrintable(QString::number(expected.size())));
        QCOMPARE(filled, expected);
        // The count given with the totals must include repeats as the list does, since it is held
        // to the number of rows and not of distinct numbers.
        QCOMPARE(t.count, int(expected.size()));
    }

    // Rows alike in every column the list takes, within one table and across
    // the open and the archived ones (5/3, shift 5): listed once where the
    // halves are joined without repeats (the receipts by date, the refunds),
    // each as written by shift; a transfer's twin is listed, the transfer
    // not; rows that differ in one column are each listed (receipts 45, 46,
    // refunds 47).
    void repeatsListedAsTheJoinListsThem_data() {
        QTest::addColumn<QString>("filters");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("totals");
        // Writes the expected text of one row, with the day, guest, shift 5 and operator 2 the
        // same throughout. A receipt is told by an "out" of 0.000, which also chooses the
        // description.
        const auto row = [](const QString& time, const QString& in, const QString& out,
                            const QString& room, int no, const QString& type) {
            return QString("05/03/2026|%1|ليلى حسن|%2|0.000|%3|%4|5|%5|%6|2|%7")
                .arg(time, out == "0.000" ? "دفعة" : "ترجيع", in, out, room)
                .arg(no)
                .arg(type);
        };
        // The names follow the numbers inserted in the test. Pairs that share a number differ in
        // one column: 45 in time, 46 in amount, and refunds 47 in room, so none of them may be
        // merged.
        const QString r41 = row("08:00:00", "27.500", "0.000", "301", 41, "نقدا"),
                      r42 = row("08:30:00", "15.000", "0.000", "302", 42, "بطاقة ائتمان"),
                      r43 = row("09:00:00", "10.000", "0.000", "303", 43, "نقدا"),
                      r44 = row("09:30:00", "20.000", "0.000", "304", 44, "صك"),
                      r45 = row("10:00:00", "5.000", "0.000", "305", 45, "نقدا"),
                      r45later = row("10:05:00", "5.000", "0.000", "305", 45, "نقدا"),
                      r46 = row("10:30:00", "7.000", "0.000", "305", 46, "نقدا"),
                      r46archived = row("10:30:00", "8.000", "0.000", "305", 46, "نقدا"),
                      p41 = row("11:00:00", "0.000", "3.000", "301", 41, "نقدا"),
                      p47 = row("11:30:00", "0.000", "2.000", "306", 47, "نقدا"),
                      p47other = row("11:30:00", "0.000", "2.000", "307", 47, "نقدا");
        // Cash is 27.5 + 10 + 5 + 5 + 7 + 8 = 62.5, less refunds 3 + 2 + 2 = 7, which leaves 55.5.
        // With the cheque of 20 and the card of 15 the total is 90.5, over 8 receipts and 3
        // refunds.
        QTest::newRow("by date") << "date 2026-03-05 2026-03-05"
                                 << QStringList{r41, r42,         r43, r44, r45,     r45later,
                                                r46, r46archived, p41, p47, p47other}
                                 << "62.500 7.000 55.500 20.000 15.000 0.000 0.000 90.500 #11";
        // Here the copies of a receipt stay: 41 twice, 42 three times (one open, two archived) and
        // 44 twice. Cash rises to 90, cards to 45 and cheques to 40. Refund 41, written four
        // times, is still listed once.
        QTest::newRow("by shift") << "shift 5 5"
                                  << QStringList{r41, r41,         r42, r42, r42,
                                                 r43, r44,         r44, r45, r45later,
                                                 r46, r46archived, p41, p47, p47other}
                                  << "90.000 7.000 83.000 40.000 45.000 0.000 0.000 168.000 #15";
        // The by-date list without card receipt 42 and cheque 44: 11 rows less 2, with the cash
        // figures unchanged.
        QTest::newRow("cash by date")
            << "date 2026-03-05 2026-03-05 method 0"
            << QStringList{r41, r43, r45, r45later, r46, r46archived, p41, p47, p47other}
            << "62.500 7.000 55.500 0.000 0.000 0.000 0.000 55.500 #9";
    }
    void repeatsListedAsTheJoinListsThem() {
        QFETCH(QString, filters);
        QFETCH(QStringList, rows);
        QFETCH(QString, totals);
        const QString cols =
            "(ReceiptNo, XMoney, MoneyType, XDate, XTime, ROOMNO, Name, Description, ShiftNo, "
            "OpID, PF)";
        const QString rcols =
            "(ReturnNo, XMoney, MoneyType, XDate, XTime, ROOMNO, Name, Description, ShiftNo, "
            "OpID)";
        // Writes one receipt of shift 5 on 5 March. The folio is 0 unless given, so a receipt
        // without one cannot match the transfer line on folio 31.
        const auto receipt = [](int no, const QString& amount, int type, const QString& time,
                                const QString& room, int pf = 0) {
            return QString("(%1, %2, %3, '2026-03-05', '%4', '%5', :A1, :A2, 5, 2, %6)")
                .arg(no)
                .arg(amount)
                .arg(type)
                .arg(time, room)
                .arg(pf);
        };
        // 43 a value transfer first (its code-54 line on folio 31), then its twin
        exec("insert into receipt " + cols + " values " +
                 QStringList{receipt(41, "27.5", 0, "08:00:00", "301"),
                             receipt(41, "27.5", 0, "08:00:00", "301"),
                             receipt(42, "15", 2, "08:30:00", "302"),
                             receipt(43, "10", 0, "09:00:00", "303", 31),
                             receipt(43, "10", 0, "09:00:00", "303"),
                             receipt(45, "5", 0, "10:00:00", "305"),
                             receipt(45, "5", 0, "10:05:00", "305"),
                             receipt(46, "7", 0, "10:30:00", "305")}
                     .join(','),
             {"ليلى حسن", "دفعة"});
        exec("insert into trans_receipt " + cols + " values " +
                 QStringList{receipt(42, "15", 2, "08:30:00", "302"),
                             receipt(42, "15", 2, "08:30:00", "302"),
                             receipt(44, "20", 1, "09:30:00", "304"),
                             receipt(44, "20", 1, "09:30:00", "304"),
                             receipt(46, "8", 0, "10:30:00", "305")}
                     .join(','),
             {"ليلى حسن", "دفعة"});
        // Ties folio 31 and number 43 to the first of the two receipts numbered 43. The second has
        // folio 0 and is the one expected in the list, so r43 appears once even by shift.
        exec(
            "insert into newdaily (PF, Room, ServCode, ShiftNo, XDate, DocNo, OpID, Credit) "
            "values (31, '303', 54, 5, '2026-03-05', 43, 2, 10)");
        // Used twice in each of the two refund tables: the repeats occur both within a table and
        // across the two.
        const QString refund = "(41, 3, 0, '2026-03-05', '11:00:00', '301', :A1, :A2, 5, 2)";
        exec("insert into paidout " + rcols + " values " + refund + "," + refund +
                 ", (47, 2, 0, '2026-03-05', '11:30:00', '306', :A1, :A2, 5, 2)"
                 ", (47, 2, 0, '2026-03-05', '11:30:00', '307', :A1, :A2, 5, 2)",
             {"ليلى حسن", "ترجيع"});
        exec("insert into trans_return " + rcols + " values " + refund + "," + refund,
             {"ليلى حسن", "ترجيع"});
        // A failed QCOMPARE returns from the test at once, so the rows are removed by a guard and
        // not by statements at the end. The test runs once for each data row and inserts afresh
        // each time; rows left behind would add repeats to the next run. Shift 5 is used by no
        // other fixture, so the delete takes nothing else.
        const auto away = qScopeGuard([this] {
            for (const char* table : {"receipt", "trans_receipt", "paidout", "trans_return"})
                exec(QString("delete from %1 where ShiftNo=5").arg(table));
            exec("delete from newdaily where PF=31");
        });
        const Payments::Filters f = filtersOf(filters);
        db::Query grid(&MF->MyConnection1);
        const Payments::Totals t = Payments::Display(MF->MyConnection1, f, grid);
        // The sort must be complete, as the expected list is in a set order: receipts before
        // refunds, then number, then time for the two 45s, room for the refunds 47, and amount for
        // the two 46s.
        QCOMPARE(TestDb::rows(*check,
                              "select XDATE, XTime, DESCRIPTION1, DESCRIPTION2, SALES, RECEIPTS, "
                              "RRETURNS, SHIFTNO, RoomNo, DocNo, OpID, MType from mmovement "
                              "order by RECEIPTS=0, DocNo, XTime, RoomNo, RECEIPTS"),
                 rows);
        QCOMPARE(this->totals(t), totals);
        // the same rows as the two halves' statements joined
        QStringList filled = TestDb::rows(
            *check,
            "select XDATE, XTime, DESCRIPTION1, DESCRIPTION2, SALES, RECEIPTS, RRETURNS, "
            "SHIFTNO, RoomNo, DocNo, OpID, MType from mmovement");
        // Sorted as text to match aRowAtATime; the order used for the comparison above is a
        // different one.
        filled.sort();
        QCOMPARE(filled, aRowAtATime(f));
    }

    // A date a lax server left zero or partial is listed as none, whole rows
    // otherwise, where the list has no date bound (by shift): a server in
    // MySQL's default mode takes the list.
    void zeroAndPartialDatesListedAsNone() {
        // An empty sql_mode lets this session write dates that MySQL's default mode refuses. The
        // setting holds for this session alone, so Display still runs under the mode of the main
        // connection.
        auto lax = TestDb::connect(dbName);
        lax->ExecSQL("SET SESSION sql_mode = ''");
        lax->ExecSQL(
            "insert into receipt (ReceiptNo, XMoney, MoneyType, XDate, XTime, ROOMNO, Name, "
            "Description, ShiftNo, OpID) values (31, 5, 0, '0000-00-00', '08:00:00', '105', "
            "'Ali', 'pay', 150, 2), (32, 6, 1, '2026-02-00', '08:10:00', '105', 'Ali', 'pay', "
            "150, 3)");
        // A partial date in the archived refunds as well, with the month zero where receipt 32 has
        // the day zero, so both halves of the list meet such a date.
        lax->ExecSQL(
            "insert into trans_return (ReturnNo, XMoney, MoneyType, XDate, XTime, ROOMNO, Name, "
            "Description, ShiftNo, OpID) values (33, 7, 0, '2026-00-05', '09:00:00', '106', "
            "'Omar', 'back', 150, 2)");
        // Runs on the session that wrote the rows. It holds lax by reference, which is sound
        // because the guard is declared later and so is destroyed first.
        const auto away = qScopeGuard([&lax] {
            lax->ExecSQL("delete from receipt where ShiftNo=150");
            lax->ExecSQL("delete from trans_return where ShiftNo=150");
        });
        // By shift, as no date bound could be relied on to reach these rows. Shift 150 lies beyond
        // the month's 128, so just the three rows are listed.
        Payments::Filters f;
        f.byShift = true;
        f.shiftFrom = f.shiftTo = "150";
        db::Query grid(&MF->MyConnection1);
        const Payments::Totals t = Payments::Display(MF->MyConnection1, f, grid);
        // ifnull turns a missing date into a visible word, which tells a date stored as null from
        // one stored as a zero date.
        QCOMPARE(TestDb::rows(*check,
                              "select ifnull(XDATE, 'none'), XTime, DESCRIPTION1, DESCRIPTION2, "
                              "SALES, RECEIPTS, RRETURNS, SHIFTNO, RoomNo, DocNo, OpID, MType "
                              "from mmovement order by DocNo"),
                 (QStringList{"none|08:00:00|Ali|pay|0.000|5.000|0.000|150|105|31|2|نقدا",
                              "none|08:10:00|Ali|pay|0.000|6.000|0.000|150|105|32|3|صك",
                              "none|09:00:00|Omar|back|0.000|0.000|7.000|150|106|33|2|نقدا"}));
        // The rows count in full despite their dates: cash 5 less 7 refunded is -2, and the cheque
        // of 6 brings the total to 4.
        QCOMPARE(totals(t), "5.000 7.000 -2.000 6.000 0.000 0.000 0.000 4.000 #3");
    }

    // A value transfer moves no money: the list and its cash total leave it
    // out, told by its folio line whatever its description reads, while a
    // cash receipt and a cheque of the same shift are listed whole, and so is
    // a receipt whose description reads as a transfer's.
    void transfersAreNoMoneyReceived() {
        // The description is the very text that transfer 7 carries, so a list that judged by the
        // description would drop this receipt.
        exec(
            "insert into receipt (ReceiptNo, XMoney, MoneyType, XDate, XTime, ROOMNO, Name, "
            "Description, ShiftNo, OpID, PF) values (9, 18, 0, '2026-03-10', '09:45:00', "
            "'104', :A1, :A2, 7, 2, 23)",
            {"منى علي", "نقل قيمة"});
        // The line matches receipt 9 by folio and number just as a transfer's would, but its code
        // is 52, not 54. The receipt must therefore be listed.
        exec(
            "insert into newdaily (PF, Room, ServCode, ShiftNo, XDate, DocNo, OpID, Credit) "
            "values (23, '104', 52, 7, '2026-03-10', 9, 2, 18)");
        const auto away = qScopeGuard([this] {
            exec("delete from receipt where ReceiptNo=9");
            exec("delete from newdaily where PF=23");
        });
        Payments::Filters f;
        f.byShift = true;
        f.shiftFrom = f.shiftTo = "7";
        db::Query grid(&MF->MyConnection1);
        const Payments::Totals t = Payments::Display(MF->MyConnection1, f, grid);
        // Receipt 1 comes twice, from the open and the archived table. Transfer 7, at 09:30 in the
        // same shift, would stand between it and receipt 9 if it were listed.
        QCOMPARE(
            TestDb::rows(*check,
                         "select XDATE, XTime, DESCRIPTION1, DESCRIPTION2, SALES, RECEIPTS, "
                         "RRETURNS, SHIFTNO, RoomNo, DocNo, OpID, MType from mmovement "
                         "order by RECEIPTS=0, XTime"),
            (QStringList{"10/03/2026|09:00:00|أحمد سالم|دفعة|0.000|200.000|0.000|7|101|1|2|نقدا",
                         "10/03/2026|09:00:00|أحمد سالم|دفعة|0.000|200.000|0.000|7|101|1|2|نقدا",
                         "10/03/2026|09:45:00|منى علي|نقل قيمة|0.000|18.000|0.000|7|104|9|2|نقدا",
                         "10/03/2026|10:00:00|أحمد سالم|دفعة|0.000|50.000|0.000|7|102|2|3|صك",
                         "10/03/2026|13:00:00|أحمد سالم|ترجيع|0.000|0.000|20.000|7|101|1|3|نقدا",
                         "10/03/2026|14:00:00|أحمد سالم|ترجيع|0.000|0.000|15.000|7|102|2|2|صك"}));
        // Cash is 200 + 200 + 18 = 418, less 20 refunded, which leaves 398; the cheque of 50 makes
        // 448. Counting the transfer would have added 40.
        QCOMPARE(totals(t), "418.000 20.000 398.000 50.000 0.000 0.000 15.000 448.000 #6");
    }

    // An unknown number gives an empty name and no exception.
    void operatorNameReadsNoDigest() {
        QCOMPARE(Payments::OperatorName(*check, 3), QString("سمير"));
        QCOMPARE(Payments::OperatorName(*check, 99), QString());
    }

    // Two sessions make different lists one after the other, and the second replaces the rows in
    // mmovement. The first grid must still hold its own six rows, so a grid may not depend on the
    // table once it is filled.
    void twoWorkstationsKeepTheirOwnRows() {
        auto other = TestDb::connect(dbName);
        Payments::Filters a, b;
        a.from = a.to = kDay;
        b.byShift = true;
        b.shiftFrom = b.shiftTo = "6";
        db::Query gridA(&MF->MyConnection1), gridB(other.get());
        Payments::Display(MF->MyConnection1, a, gridA);
        Payments::Display(*other, b, gridB);
        QCOMPARE(keys(gridA), QStringList({"r1", "r2", "r4", "p1", "p2", "p4"}));
        QCOMPARE(keys(gridB), QStringList({"r3", "r5", "r6", "p3"}));
        // The table itself holds the second list alone: filling replaces what was there and does
        // not add to it.
        QCOMPARE(movement(*check), QStringList({"r3", "r5", "r6", "p3"}));
    }

    void failurePartWayKeepsThePreviousRows() {
        Payments::Filters f;
        f.from = f.to = kDay;
        db::Query grid(&MF->MyConnection1);
        // A first, successful list gives the rows that must survive the failure.
        Payments::Display(MF->MyConnection1, f, grid);
        // the refunds are read after the receipts were written
        check->ExecSQL("rename table trans_return to Trans_ReturnAway");
        // The wider range would bring in r3, r5 and r6 as well, so rows from a half-finished fill
        // can be told from the previous list.
        f.from = QDate(2026, 3, 9);
        bool failed = false;
        try {
            Payments::Display(MF->MyConnection1, f, grid);
        } catch (const std::exception&) {
            failed = true;
        }
        // The table gets its name back before anything is tested, because a failing QVERIFY would
        // leave the function and the later tests would find no trans_return.
        check->ExecSQL("rename table Trans_ReturnAway to trans_return");
        QVERIFY(failed);
        QCOMPARE(movement(*check), QStringList({"r1", "r2", "r4", "p1", "p2", "p4"}));
    }

    // ---- the window

    void emptyShiftBoundRefused_data() {
        QTest::addColumn<QString>("e1");
        QTest::addColumn<QString>("e2");
        QTest::addColumn<QString>("focus");
        QTest::newRow("from empty") << ""
                                    << "7"
                                    << "E1";
        QTest::newRow("to empty") << "7"
                                  << ""
                                  << "E2";
        QTest::newRow("both empty: the first speaks") << ""
                                                      << ""
                                                      << "E1";
    }
    // A list is made first so that there are rows to lose: a refused request must leave mmovement
    // as it was, not empty it.
    void emptyShiftBoundRefused() {
        QFETCH(QString, e1);
        QFETCH(QString, e2);
        QFETCH(QString, focus);
        Payments::Filters f;
        f.from = f.to = kDay;
        db::Query grid(&MF->MyConnection1);
        Payments::Display(MF->MyConnection1, f, grid);
        const QStringList before = movement(*check);
        // Set up before the window so that the message is recorded for comparison.
        MessageRecorder msgs;
        TMoney_Movement w(MF->session);
        w.show();
        // Keyboard focus is given to widgets of the active window, so without this wait the focus
        // compared below could be missing.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.RG1->setChecked(true);
        w.E1->setText(e1);
        w.E2->setText(e2);
        w.b1->click();
        // Exactly one message is expected, so with both boxes empty the request stops at the first
        // bound.
        QCOMPARE(msgs.texts(), QStringList{"يجب تحديد الوردية بصورة صحيحة"});
        // The focused widget may be null; an empty name then makes the comparison fail where a
        // direct call would crash.
        QCOMPARE(
            QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
            focus);
        QCOMPARE(movement(*check), before);
        w.close();
    }

    void windowShowsTotalsCountAndPrints() {
        MessageRecorder msgs;
        TMoney_Movement w(MF->session);
        w.FormActivate();
        QCOMPARE(w.DTP1->date(), kDay);
        w.CB4->setChecked(true);
        w.Edit1->setText("2");
        // Called directly, as setText moves no focus and the window is not shown here. The lookup
        // on leaving the box is tested with real focus in operatorNameFollowsTheNumberBox.
        w.Edit1Exit();
        QCOMPARE(w.Edit2->text(), QString("admin"));
        w.b1->click();
        // Operator 2 has receipt 1, refund 2 and refund 4 on this day. Transfer 7 and the receipt
        // numbered 0 are the same operator's and are not counted.
        QCOMPARE(msgs.texts(), QStringList{"تم العثور على عدد 3 عملية "});
        // Cash 200 less the cash refund of 10 is 190. The refunded cheque of 15 has a box of its
        // own and is not taken from the grand total.
        QCOMPARE(QStringList({w.Receipts->text(), w.Returns->text(), w.NetCash->text(),
                              w.ChequeReturns->text(), w.GrandTotal->text()}),
                 QStringList({"200.000", "10.000", "190.000", "15.000", "190.000"}));
        // The printout as a flat list of texts, headed by the hotel, the title, the fixed time and
        // the operator's name.
        const QStringList text = w.Printout().TextLines();
        QCOMPARE(text.mid(0, 4), QStringList({"فندق الواحة", "قائمة المدفوعات والترجيعات",
                                              "10/03/2026 11:30:05", "admin"}));
        // a refund row: the receipt amount blank
        const int at = text.indexOf("15.000");
        // indexOf gives -1 when nothing is found; stopping here keeps the slice below from
        // starting at a meaningless place.
        QVERIFY(at > 0);
        // The amount is the fifth text of its row, so the row starts four places earlier: room,
        // number, the blank receipt amount, method, refund, guest.
        QCOMPARE(text.mid(at - 4, 6), QStringList({"102", "2", "", "صك", "15.000", "أحمد سالم"}));
        QVERIFY(text.contains("توقيع مشغل الوردية"));
    }

    // The operator's name follows the number box: cleared as the box is
    // entered, looked up as it is left (nothing for an empty number).
    void operatorNameFollowsTheNumberBox() {
        MessageRecorder msgs;
        TMoney_Movement w(MF->session);
        w.show();
        // The name is cleared and looked up by focus moving in and out of the box, and those
        // events need an active window.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.CB4->setChecked(true);
        w.Edit1->setFocus();
        QTest::keyClicks(w.Edit1, "2");
        // Moving to another widget is what leaves the box and starts the lookup.
        w.DTP1->setFocus();
        QCOMPARE(w.Edit2->text(), QString("admin"));
        w.Edit1->setFocus();
        QCOMPARE(w.Edit2->text(), QString());
        w.Edit1->clear();
        w.DTP1->setFocus();
        QCOMPARE(w.Edit2->text(), QString());
        // Neither the lookup nor leaving the box empty may show a message.
        QCOMPARE(msgs.texts(), QStringList());
        w.close();
    }

    // The printout names the operator of the list shown, whatever the
    // operator boxes hold since.
    void printoutNamesTheOperatorShown() {
        MessageRecorder msgs;
        TMoney_Movement w(MF->session);
        w.FormActivate();
        w.CB4->setChecked(true);
        w.Edit1->setText("2");
        w.Edit1Exit();
        w.b1->click();
        // The boxes are changed after the list was made and without pressing the button again, so
        // the printout must take the name from the list and not from the boxes.
        w.CB4->setChecked(false);
        w.Edit1->clear();
        w.Edit2->clear();
        QCOMPARE(w.Printout().TextLines().mid(0, 4),
                 QStringList({"فندق الواحة", "قائمة المدفوعات والترجيعات", "10/03/2026 11:30:05",
                              "admin"}));
    }
};

// The class has Q_OBJECT and is defined in this .cpp, so its generated moc code is included after
// it; without that the slots could not be found and the link would fail.
PMS_TEST_MAIN(PaymentsListTest)
#include "payments_list_test.moc"
