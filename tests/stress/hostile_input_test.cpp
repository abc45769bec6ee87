/*
 * Drives the program's own dialogs from lists of descriptions. The build functions fill these
 * lists with function objects in initTestCase, and the data-driven slots walk them by index,
 * building a window when a case runs. For a saved field the path is: reset SQL, read the column,
 * open the window, put the value in, save, read the column again; what the second reading has
 * beyond the first is what was stored. Message boxes are recorded and judged by two patterns,
 * Arabic letters and server wording. MF and the database outlive a case, so resets and openers set
 * the state they rely on.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>

#include "../cashier/MoneyDesk.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "cashier/TBlockAcc.h"
#include "cashier/TBriefComp_Rep.h"
#include "cashier/TComp_Return.h"
#include "cashier/TCompany.h"
#include "cashier/TExitFormNew.h"
#include "cashier/TNEW1Preview_Invoice.h"
#include "cashier/TReceipt_Review.h"
#include "cashier/TRecepitForm.h"
#include "cashier/TReturn.h"
#include "core/TMF.h"
#include "core/TNew_user.h"
#include "core/TUtility.h"
#include "kit/EditableGrid.h"
#include "platform/AppErrors.h"
#include "platform/Clock.h"
#include "reception/TAdd_Catagory.h"
#include "reception/TApplicationForm.h"
#include "reception/TBlackList.h"
#include "reception/TComp_Rep2.h"
#include "reception/TMasters_Rep.h"
#include "reception/TModify_Lodger.h"
#include "reception/TName_Rep.h"
#include "reception/TNations.h"
#include "reception/TNew_RoomType.h"
#include "reception/TReminder.h"
#include "reception/TReserv_Date_Rep.h"
#include "reception/TServices.h"
#include "reception/TTelephon_Rep3.h"
#include "reception/TTelephone_Book.h"
#include "reports/TAgency_Search.h"
#include "reports/TCatagRoomCharge.h"
#include "reports/TChange_Rep.h"
#include "reports/TDaily_Enter.h"
#include "reports/TDaily_ExceptExit.h"
#include "reports/TDaily_Exit.h"
#include "reports/TDaily_Exit2.h"
#include "reports/TIdleAccounts.h"
#include "reports/TMasters_Rep22.h"
#include "reports/TMoney_Movement.h"
#include "reports/TName_Rep2.h"
#include "reports/TNewBalances.h"
#include "reports/TResidance_Rep2.h"
#include "reports/TSearch_Date.h"
#include "reports/TSearch_Passport.h"
#include "reports/TSecurity_Report.h"
#include "reports/TShiftS_Op.h"
#include "reports/TShifts_Operator.h"
#include "reports/TStatistics1.h"
#include "reports/TTenant_Rep.h"
#include "reports/TTraceOp.h"
#include "reports/TTraceop2.h"
#include "reports/TX_Service_Rep.h"
#include "reports/TX_Service_Rep2011.h"

// Hostile values typed into every text and number field of the desk
// windows, saved as the operator saves. Each value is either stored exactly
// as typed (read back from its column) or refused with an Arabic message;
// never a server error in a box, a cut name or a character changed on the
// way. A field whose control stops the typing at the column's width counts
// as refusing the rest.
namespace {

// One window: how it opens ready to save (every other field valid), how its
// save is pressed, the table it writes and its (control, column) pairs.
struct Desk {
    // Names the window in test rows, failures and the coverage list, and is the key by which
    // buildDates finds a desk again. Two desks may share a name when one window writes to two
    // tables.
    QString window;
    QString table;
    QStringList reset;  // SQL run before each case
    // Returns a new window already filled in; the caller takes ownership and deletes it at the end
    // of the case.
    std::function<QDialog*()> open;
    // Does what the operator does from the filled field to the saved row, including the rules that
    // run on leaving a field where the window has them.
    std::function<void(QDialog&)> save;
    // Turns a control's name into its line edit. An unknown name gives null, which fails the case
    // with the control's name.
    std::function<QLineEdit*(QDialog&, const QString&)> control;
    QList<QPair<QString, QString>> fields;  // control, column
    // Every value is stored or refused in words: nothing refused silently.
    bool speaks = false;
};

// The cast is not checked at run time: the dialog must come from the opener that belongs to the
// same table entry.
template <class W>
W& as(QDialog& d) {
    return static_cast<W&>(d);
}

// A combo box that takes no typing has no line edit, and null says so to the caller.
QLineEdit* editOf(QComboBox* box) {
    return box->isEditable() ? box->lineEdit() : nullptr;
}

// For the tables of windows: a new window of class W, shown; one of its
// controls; one of its buttons pressed.
template <class W>
std::function<QDialog*()> shown() {
    // The constructor is chosen at compile time: a window that accepts a Session& gets the
    // program's session, another is built without arguments. The branch not taken is discarded, so
    // a window needs just one of the two constructors.
    return [] {
        W* w = nullptr;
        if constexpr (std::is_constructible_v<W, Session&>)
            w = new W(MF->session);
        else
            w = new W;
        w->show();
        return w;
    };
}
// Keeps the pointer to the member, not to a widget, so one entry serves each new window: the
// control is looked up in the dialog it is given. E follows from the member, so line edits and
// date edits both work.
template <class W, class E>
std::function<E*(QDialog&)> control(E* W::*edit) {
    return [edit](QDialog& d) { return as<W>(d).*edit; };
}

// Sends a real mouse click instead of calling the handler, so a disabled button does nothing, as
// it would for the operator.
void press(QPushButton* b) {
    QTest::mouseClick(b, Qt::LeftButton);
}
// Like control, resolves the button when called. The member may be of a class derived from
// QPushButton, since it converts when handed to press.
template <class W, class B>
std::function<void(QDialog&)> pressing(B* W::*button) {
    return [button](QDialog& d) { press(as<W>(d).*button); };
}

// Typed key by key, characters outside ASCII too (a pair of surrogates is
// one key), so that the field's own filter speaks.
void typeInto(QLineEdit* edit, const QString& text) {
    // Walks UTF-16 units but sends a whole character per key. The text "نزيل 😀" has 7 units, the
    // last two being one surrogate pair, so it goes out as 6 keys; splitting the pair would send
    // two halves that are no characters. sendEvent returns after the field has handled the key, so
    // its filter sees the text grow one key at a time.
    for (int i = 0; i < text.size(); ++i) {
        const int n = text[i].isHighSurrogate() ? 2 : 1;
        const QString key = text.mid(i, n);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, key);
        QApplication::sendEvent(edit, &press);
        QApplication::sendEvent(edit, &release);
        // Steps over the second half of a surrogate pair; for other characters n is 1 and this
        // adds nothing.
        i += n - 1;
    }
}

// The focus stands on the field or on what holds it (a combo box, a grid).
bool pointsAt(QWidget* window, QLineEdit* edit) {
    // The window's own record of its focus child is used, which holds even while the window is not
    // the active one.
    QWidget* f = window->focusWidget();
    // The window itself is ruled out as holder because it is an ancestor of its own fields: a
    // refusal that left the focus on the window would otherwise seem to point at the field.
    return f == edit || (f && f != window && f->isAncestorOf(edit));
}

// setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so the
// signal is emitted by hand to run the window's handler. A text that is not in the list gives
// index -1 and leaves the box without a choice.
void choose(QComboBox* box, const QString& text) {
    box->setCurrentIndex(box->findText(text));
    emit box->activated(box->currentIndex());
}

// The values: text for text columns, numbers for number columns. "long" is
// built per column: one character more than the column holds.
struct Value {
    // Shown in failure messages. The name "long" is also looked for in the code, which then builds
    // the text, so it cannot be renamed here alone.
    QString name;
    QString text;
    bool unstorable = false;  // has a character the code page lacks
};

// These are C++ literals, so "a\\'b" reaches the field as a\'b. The text of "long" is left empty
// because its length depends on where it is used: runField makes it one longer than the column,
// and the search test uses 300 characters.
const QList<Value> kTextValues = {
    {"single quote", "O'Neil"},
    {"double quote", "say \"hi\""},
    {"backslash", "C:\\hotel\\"},
    {"backslash before quote", "a\\'b"},
    {"statement", "'; DROP TABLE tenantd; --"},
    {"always true", "0 or 1=1"},
    {"wildcards", "50% _x_"},
    {"arabic and latin", "محمد Ali"},
    {"emoji", "نزيل 😀", true},
    {"chinese", "酒店", true},
    {"empty", ""},
    {"blank only", "   "},
    {"long", ""},
};
// Typed with QTest::keyClicks, so these values have to stay plain ASCII. What the field's filter
// lets through is what counts: it may keep part of a value or none of it.
const QList<Value> kNumberValues = {
    {"negative", "-5"},
    {"huge", "99999999999999999999"},
    {"four decimals", "12.3456"},
    {"letters", "abc"},
    {"always true", "0 or 1=1"},
    {"exponent", "1e3"},
    {"empty", ""},
    {"quote", "1'"},
};

// A guest in room 201 on folio 500, for the money documents.
const QStringList kStay201 = {
    "delete from receipt",
    "delete from paidout",
    "delete from newdaily",
    "delete from movement",
    "delete from vouchers",
    "delete from tenantd where RoomNo='201'",
    "delete from portfolio where PF=500",
    "insert into portfolio (PF, RoomNo) values (500, '201')",
    "insert into tenantd (TenantN, RoomNo, PF, Invoce_No, AgencyID, NationID, EnterD, ETime, "
    "GStatus, Single, ShiftNo, OpID, BD) values ('سالم احمد', '201', 500, 40, 0, 1, "
    "'2025-03-08', '14:30:00', 1, 1, 4, 1, '17/05/1980')",
    "update status set Status=1 where Room='201'",
    "insert into newdaily (PF, Invoce_No, Room, ServCode, ShiftNo, XDate, XTime, DocNo, "
    "CheckedOut, OpID, Debit, Credit) values (500, 40, '201', 1, 4, '2025-03-09', "
    "'09:00:00', 0, 0, 1, 300, 0)"};

// Compared with whole box texts in runField, so it has to match the program's message to the
// letter.
const QString kTooLong = "النص المدخل أطول مما يتسع له الحقل، الرجاء اختصاره";

// Text a server error leaves in a box.
const QRegularExpression kServerText(
    "SQL|syntax|Data too long|Incorrect|Out of range|Duplicate|column|Unknown|Truncated",
    QRegularExpression::CaseInsensitiveOption);
// A box has to pass both patterns: it holds an Arabic character and none of the words above. An
// Arabic sentence with a server text inside it therefore still fails. For the same reason no
// hostile value may contain one of those words, or a proper refusal that quotes the value would be
// taken for a server text.
const QRegularExpression kArabic("[\\x{0600}-\\x{06FF}]");

}  // namespace

// Holds the tables of windows and runs them. The slots ending in _data turn a table into test rows
// that carry an index, and the matching slot takes the entry back out by that index, so the tables
// must not change once initTestCase has filled them.
class HostileInputTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    // Gives the connection that resets the tables and reads them back; it must be opened before
    // c() is used.
    MoneyDesk d;
    QList<Desk> desks;
    // Collects a line per field or period as its test ends, printed by cleanupTestCase as the list
    // of what was exercised.
    QStringList covered;

    db::Connection& c() { return *d.check; }

    // An empty type means that the column was not found. Width is 0 for columns that are not
    // character columns.
    struct ColumnType {
        QString type;
        int width = 0;
    };
    // Asks the server for the column's type and width, so the "long" value follows the schema
    // instead of a number kept here. Table names are compared in lower case because a server may
    // keep them in either case.
    ColumnType columnType(const QString& table, const QString& column) {
        const QStringList r = TestDb::rows(
            c(), QString("select DATA_TYPE, coalesce(CHARACTER_MAXIMUM_LENGTH, 0) from "
                         "information_schema.COLUMNS where TABLE_SCHEMA=database() and "
                         "lower(TABLE_NAME)=lower('%1') and COLUMN_NAME='%2'")
                     .arg(table, column));
        if (r.isEmpty()) return {};
        // The two columns arrive joined by a bar: "varchar|50" gives type varchar and width 50.
        const QStringList p = r.first().split('|');
        return {p.value(0), p.value(1).toInt()};
    }
    // Reads the column from all rows, duplicates included, in no fixed order. Callers subtract one
    // reading from another value by value, so a second copy of a value already there still shows
    // up as added.
    QStringList columnValues(const QString& table, const QString& column) {
        QStringList out;
        db::Query q(&c());
        q.SQL.Add(QString("select `%1` from %2").arg(column, table));
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) out << q.Fields(0).AsString();
        return out;
    }

    void buildDesks();

    // A search field: the window, the field, and how the operator runs the
    // search (typing alone searches where nothing is pressed).
    struct Search {
        QString window;
        QString control;
        std::function<QDialog*()> open;
        // Some of these also tick the option that makes the field count, so it has to be called
        // after the window is open and before run.
        std::function<QLineEdit*(QDialog&)> field;
        std::function<void(QDialog&)> run;
    };
    QList<Search> searches;
    void buildSearches();

    void runField(const Desk& desk, const QString& controlName, const QString& column);

    // A date field that is saved: the window opens ready to save; its date
    // column reads back in `format` (a DATE column as "dd/MM/yyyy").
    struct DateDesk {
        // The format has to be the form in which the column reads back, for the comparison is
        // between texts and not between dates.
        QString window, control, table, column, format;
        QStringList reset;
        std::function<QDialog*()> open;
        std::function<QDateEdit*(QDialog&)> field;
        std::function<void(QDialog&)> save;
        std::function<QDate(QDialog&)> arrival;  // a departure field's arrival
    };
    QList<DateDesk> dateDesks;
    // A window whose date fields choose a period: every date field of the
    // window gets the period's dates in order, then the list is run.
    struct Period {
        QString window;
        std::function<QDialog*()> open;
        std::function<void(QDialog&)> run;
    };
    QList<Period> periods;
    void buildDates();

    // An editable grid: the cell of `field` on the first row is typed over,
    // then the current cell moves to the second row, which writes the first.
    void buildGrids();

  private slots:
    // Qt Test runs this before the _data slots, which is why those find the lists filled. Within
    // it buildDates has to follow buildDesks, because it copies the openers, resets and saves of
    // desks already listed. The build functions open no window themselves.
    void initTestCase() {
        mf = std::make_unique<TMF>();
        d.open();
        buildDesks();
        buildSearches();
        buildDates();
        buildGrids();
    }
    void cleanupTestCase() {
        qInfo().noquote() << "fields covered (window, control, column):";
        for (const QString& f : covered) qInfo().noquote() << "  " + f;
    }

    // A desk gives one row per field, for instance "TNations E1", so a failure names the window
    // and the control at once. The row carries the index of the desk because a Desk holds
    // functions and is not a type known to QTest.
    void everyField_data() {
        QTest::addColumn<int>("desk");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("column");
        for (int i = 0; i < desks.size(); ++i)
            for (const auto& [control, column] : desks[i].fields)
                QTest::newRow(qPrintable(desks[i].window + " " + control))
                    << i << control << column;
    }
    void everyField() {
        QFETCH(int, desk);
        QFETCH(QString, control);
        QFETCH(QString, column);
        runField(desks[desk], control, column);
    }

    // The edges of the date fields that are saved: the earliest and the
    // latest date the control takes, stored as shown; a departure before its
    // arrival refused in words.
    void everyDateField_data() {
        QTest::addColumn<int>("desk");
        for (int i = 0; i < dateDesks.size(); ++i)
            QTest::newRow(qPrintable(dateDesks[i].window + " " + dateDesks[i].control)) << i;
    }
    // Puts edge dates into one field and saves. For a real date either the stored text equals what
    // the control showed, or nothing is stored and a box says why. For a departure before the
    // arrival nothing may be stored and a box must appear.
    void everyDateField() {
        QFETCH(int, desk);
        const DateDesk& dd = dateDesks[desk];
        QStringList faults;
        // 14/09/1752 and 31/12/9999 are the default bounds of a Qt date edit. The year 1000 lies
        // below the first, to see what is stored when the control moves a date into its range.
        QList<QPair<QString, QDate>> values = {{"year 1000", QDate(1000, 1, 1)},
                                               {"earliest", QDate(1752, 9, 14)},
                                               {"latest", QDate(9999, 12, 31)}};
        // The invalid date is a mark, not a value to type: the date meant depends on the arrival
        // the window shows, which is known once it is open. Birth dates and reminders have no
        // arrival and skip this case.
        if (dd.arrival) values << QPair<QString, QDate>{"before the arrival", QDate()};
        for (const auto& [name, date] : values) {
            for (const QString& sql : dd.reset) c().ExecSQL(sql);
            // Taken after the reset and before the window opens, so the difference found later
            // belongs to this save.
            const QStringList before = columnValues(dd.table, dd.column);
            MessageRecorder boxes;
            FormRecorder forms;
            MoneyDesk::answerPasswords(forms);
            // Declared after the recorders and so destroyed before them: a box raised while the
            // window is taken down is still recorded.
            std::unique_ptr<QDialog> w(dd.open());
            QDateEdit* edit = dd.field(*w);
            // The mark becomes the day before the arrival: with an arrival on 08/03/2025 the field
            // gets 07/03/2025.
            edit->setDate(date.isValid() ? date : dd.arrival(*w).addDays(-1));
            // Read back because the control may have moved the date into its range. The stored
            // value is held against this, the date the operator sees, and not against the one
            // asked for.
            const QDate shown = edit->date();
            // Boxes raised while the window was opened and filled are not the answer to the save
            // and would pass for a refusal.
            boxes.clear();
            try {
                dd.save(*w);
            } catch (const std::exception& e) {
                AppErrors::Show(e, w.get());
            }
            QStringList added = columnValues(dd.table, dd.column);
            // Takes away one copy per earlier value: 08/03, 10/03, 10/03 less 08/03, 10/03 leaves
            // one 10/03. A row changed in place shows the same way, since its old value is gone
            // and the new one remains.
            for (const QString& b : before) added.removeOne(b);
            const QString what = QString("%1 %2 [%3]: ").arg(dd.window, dd.control, name);
            for (const MessageRecord& r : boxes.records)
                if (kServerText.match(r.text).hasMatch() || !kArabic.match(r.text).hasMatch())
                    faults << what + "box without a clear Arabic message: " + r.text;
            const QString expected = shown.toString(dd.format);
            // An invalid date here means the case of the departure before the arrival; the two
            // branches after it deal with the real dates.
            if (!date.isValid()) {
                if (!added.isEmpty())
                    faults << what + "stored " + added.first();
                else if (boxes.records.isEmpty())
                    faults << what + "refused without a word";
            } else if (added.isEmpty()) {
                if (boxes.records.isEmpty()) faults << what + "nothing stored, nothing said";
            } else if (added.first() != expected) {
                faults << what + "stored «" + added.first() + "» for " + expected;
            }
        }
        // Noted before QFAIL, which returns from the slot, so a field that fails is still listed
        // as covered.
        covered << QString("%1, %2, %3.%4 (dates)").arg(dd.window, dd.control, dd.table, dd.column);
        // Faults are gathered over the values and reported together, so that the first one does
        // not hide the rest.
        if (!faults.isEmpty()) QFAIL(qPrintable("\n" + faults.join("\n")));
    }

    // The report periods: the widest, a period that ends before it starts,
    // and the last day the control takes. The list shows or stays empty.
    void everyPeriod_data() {
        QTest::addColumn<int>("period");
        for (int i = 0; i < periods.size(); ++i) QTest::newRow(qPrintable(periods[i].window)) << i;
    }
    // Opens a fresh window for each pair of dates, runs its list and looks at the boxes alone: the
    // content of the list is not compared. The boxes are not cleared after opening, so what the
    // window says while it opens or as its dates change is judged as well.
    void everyPeriod() {
        QFETCH(int, period);
        const Period& p = periods[period];
        const QList<QPair<QString, QList<QDate>>> values = {
            {"widest", {QDate(1752, 9, 14), QDate(9999, 12, 31)}},
            {"ends before it starts", {QDate(2025, 3, 10), QDate(2025, 2, 8)}},
            {"last day", {QDate(9999, 12, 31), QDate(9999, 12, 31)}}};
        QStringList faults;
        for (const auto& [name, dates] : values) {
            MessageRecorder boxes;
            FormRecorder forms;
            std::unique_ptr<QDialog> w(p.open());
            const QList<QDateEdit*> fields = w->findChildren<QDateEdit*>();
            // The first date field found gets the period's start and those after it the end; in
            // "ends before it starts" that is 10/03/2025 and then 08/02/2025. A window with one
            // date field gets the first date alone. Read-only fields keep their own date.
            for (int i = 0; i < fields.size(); ++i)
                if (!fields[i]->isReadOnly()) fields[i]->setDate(dates.value(std::min(i, 1)));
            try {
                p.run(*w);
            } catch (const std::exception& e) {
                AppErrors::Show(e, w.get());
            }
            for (const MessageRecord& r : boxes.records)
                if (kServerText.match(r.text).hasMatch() || !kArabic.match(r.text).hasMatch())
                    faults << QString("%1 [%2]: box without a clear Arabic message: %3")
                                  .arg(p.window, name, r.text);
        }
        covered << QString("%1, its dates, period").arg(p.window);
        if (!faults.isEmpty()) QFAIL(qPrintable("\n" + faults.join("\n")));
    }

    // A quote searched finds the row that holds it, as typed.
    void quoteFindsItself_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("seed");
        QTest::addColumn<QString>("typed");
        // The doubled quote is SQL's way of writing one quote in a literal, so the row holds
        // O'Neil "Jr", the same text that is typed into the search.
        const QString name = "update tenantd set TenantN='O''Neil \"Jr\"' where RoomNo='201'";
        QTest::newRow("TName_Rep") << "TName_Rep"
                                   << "e1" << name << "O'Neil \"Jr\"";
        QTest::newRow("TName_Rep2") << "TName_Rep2"
                                    << "e1" << name << "O'Neil \"Jr\"";
        QTest::newRow("TSearch_Passport")
            << "TSearch_Passport"
            << "e1"
            << "update tenantd set Passport='P''7\\\\' where RoomNo='201'"
            << "P'7\\";
        QTest::newRow("TComp_Rep2") << "TComp_Rep2"
                                    << "Edit2"
                                    << "update agency_info set Agency='Al''Noor \"Co\"' where ID=1"
                                    << "Al'Noor \"Co\"";
    }
    // Looks up the search by window and control, types the text that was seeded and wants a cell
    // equal to it as a whole. A cell that merely contains the text, or shows it with a character
    // doubled or lost, does not count.
    void quoteFindsItself() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, seed);
        QFETCH(QString, typed);
        // Kept because a seed may rename company 1 in agency_info, a table that kStay201 does not
        // reset.
        const QString company =
            db::Value(c(), "select Agency from agency_info where ID=1").AsString();
        for (const QString& sql : kStay201) c().ExecSQL(sql);
        c().ExecSQL(seed);
        MessageRecorder boxes;
        // Counts the entries that matched. Without it a window or control renamed in buildSearches
        // would skip the loop and the row would pass without having searched.
        int searched = 0;
        for (const Search& s : searches) {
            if (s.window != window || s.control != control) continue;
            ++searched;
            std::unique_ptr<QDialog> w(s.open());
            s.field(*w)->setText(typed);
            s.run(*w);
            QAbstractItemView* list = w->findChild<QAbstractItemView*>();
            QVERIFY(list);
            QStringList cells;
            // Reads the display text of the whole model, so the test does not depend on which
            // column the window puts the value in.
            for (int r = 0; r < list->model()->rowCount(); ++r)
                for (int col = 0; col < list->model()->columnCount(); ++col)
                    cells << list->model()->index(r, col).data().toString();
            QVERIFY2(cells.contains(typed), qPrintable(cells.join(" | ")));
        }
        // Puts the company's name back for the tests that follow. The name is passed as a
        // parameter, so it needs no quoting whatever it contains.
        db::Exec(c(), "update agency_info set Agency= :X1 where ID=1", {{"X1", company}});
        QCOMPARE(searched, 1);
        QCOMPARE(boxes.texts(), QStringList{});
    }

    // Every hostile text in every search field: the list shows or stays
    // empty; no server error, no escaping exception.
    void everySearchField_data() {
        QTest::addColumn<int>("search");
        for (int i = 0; i < searches.size(); ++i)
            QTest::newRow(qPrintable(searches[i].window + " " + searches[i].control)) << i;
    }
    // Runs the hostile texts through one search field, each in a window of its own. It does not
    // look at what was found: the faults are boxes without Arabic or with server wording.
    void everySearchField() {
        QFETCH(int, search);
        const Search& s = searches[search];
        QStringList faults;
        for (Value v : kTextValues) {
            // A search field has no single column to take a width from, so a fixed length of 300
            // is used. The loop variable is a copy, which leaves the shared list as it was.
            if (v.name == "long") v.text = QString(300, QChar(0x0634));
            MessageRecorder boxes;
            FormRecorder forms;
            std::unique_ptr<QDialog> w(s.open());
            const QString what = QString("%1 %2 [%3]: ").arg(s.window, s.control, v.name);
            try {
                QLineEdit* field = s.field(*w);
                // setText puts the text in even where the validator would not accept it, so a
                // field with a validator is typed into instead; otherwise the search would run on
                // a text the operator cannot enter. The other fields take the text in one go.
                if (field->validator()) {  // typed key by key: its filter speaks
                    field->clear();
                    field->setFocus();
                    typeInto(field, v.text);
                } else {
                    field->setText(v.text);
                }
                // For the windows that search while typing this does nothing: the list has already
                // been run by the change of text above.
                s.run(*w);
            } catch (const std::exception& e) {
                // Typing reaches the window through the event loop, which
                // shows what a handler throws in the standard box.
                AppErrors::Show(e, w.get());
            }
            for (const MessageRecord& r : boxes.records)
                if (kServerText.match(r.text).hasMatch() || !kArabic.match(r.text).hasMatch())
                    faults << what + "box without a clear Arabic message: " + r.text;
        }
        covered << QString("%1, %2, search").arg(s.window, s.control);
        if (!faults.isEmpty()) QFAIL(qPrintable("\n" + faults.join("\n")));
    }
};

// Saves one field with each value that suits its column type and judges the result from two sides:
// what the column gained and which boxes appeared. A stored value has to equal what the field
// held. A value not stored is checked for what the refusal says and where it leaves the focus,
// more strictly for characters the code page lacks and for desks marked as speaking.
void HostileInputTest::runField(const Desk& desk, const QString& controlName,
                                const QString& column) {
    const ColumnType type = columnType(desk.table, column);
    QVERIFY2(!type.type.isEmpty(), qPrintable("no column " + desk.table + "." + column));
    // "char" matches char and varchar, and "text" its longer relatives. Other types get the number
    // values.
    const bool text = type.type.contains("char") || type.type.contains("text");
    QStringList faults;
    for (Value v : text ? kTextValues : kNumberValues) {
        // One character over the column's limit: a varchar(50) gets 51 times the letter sheen. The
        // number values have no such entry.
        if (v.name == "long") v.text = QString(type.width + 1, QChar(0x0634));
        // Repeated for each value, so that a row saved by the previous one is neither in the way
        // of this save nor mistaken for its result.
        for (const QString& sql : desk.reset) c().ExecSQL(sql);
        const QStringList before = columnValues(desk.table, column);
        MessageRecorder boxes;
        FormRecorder forms;
        MoneyDesk::answerPasswords(forms);
        std::unique_ptr<QDialog> w(desk.open());
        QLineEdit* edit = desk.control(*w, controlName);
        // Checked here because a null would otherwise be used just below. It means that the desk's
        // control function does not know the name, or that the combo box behind it is not
        // editable.
        QVERIFY2(edit, qPrintable("no control " + controlName));
        if (text) {
            // Set in one go, so a key filter has no say here, but the control's maximum length
            // still cuts the text.
            edit->setText(v.text);
        } else {  // typed key by key: the field's own filter speaks
            edit->clear();
            edit->setFocus();
            // The characters the field refuses are dropped one by one, so what remains may be
            // shorter than the value or empty.
            QTest::keyClicks(edit, v.text);
        }
        // From here on this is the value under test: the stored text is held against what the
        // field kept, and a value cut or filtered by the control is no fault in storing.
        const QString typed = edit->text();
        const bool stopped = typed != v.text;
        // What was said while the window was being filled must not pass for an answer to the save.
        boxes.clear();
        try {  // as the event loop does: an error reaches the standard box
            desk.save(*w);
        } catch (const std::exception& e) {
            AppErrors::Show(e, w.get());
        }
        QStringList added = columnValues(desk.table, column);
        // Leaves the values the save brought in. If the field's value was already in the column,
        // the two readings are equal and nothing shows as added, which is why the checks below ask
        // whether before holds the typed text.
        for (const QString& b : before) added.removeOne(b);
        const QString what = QString("%1 %2 [%3]: ").arg(desk.window, controlName, v.name);

        for (const MessageRecord& r : boxes.records)
            if (kServerText.match(r.text).hasMatch() || !kArabic.match(r.text).hasMatch())
                faults << what + "box without a clear Arabic message: " + r.text;
        if (stopped) {
            // The control kept the value from being typed: only the cut at
            // the column's width counts.
            const bool cutAtWidth =
                text && edit->maxLength() <= type.width && typed == v.text.left(edit->maxLength());
            // With a column of 50 and a control limited to 50, the 51 letters are cut to the first
            // 50 and that is accepted. A text altered in another way, or cut by a control that
            // allows more than the column holds, is a fault. Number fields are left out because
            // filtering keys is their normal work.
            if (!cutAtWidth && text)
                faults << what + "the control changed the typed text to " + typed;
        }
        if (!added.isEmpty()) {
            const QString stored = added.first();
            bool same = stored == typed;
            if (!text && !same) {
                // A number column shows its own form of the same number.
                bool ok1 = false, ok2 = false;
                const double a = stored.toDouble(&ok1), b = typed.toDouble(&ok2);
                // "100" stored as "100.000" is the same number, while "12.3456" stored as "12.346"
                // is not. An exponent is not let through: "1e3" kept by the field and stored as
                // 1000 is reported, though the two are equal as numbers. An empty field stored as
                // 0 is reported too, since the empty text does not convert.
                same = ok1 && ok2 && a == b && !typed.contains('e');
            }
            if (!same) faults << what + "stored as «" + stored + "»";
            // Reported even when the text reads back the same.
            if (v.unstorable) faults << what + "stored a character the code page lacks";
        } else if (desk.speaks && boxes.records.isEmpty() && !before.contains(typed)) {
            // Reached for the desks marked as speaking. A value the column already held is not
            // counted, since saving it again leaves no trace to find.
            faults << what + "neither stored nor refused in words";
        } else if (v.unstorable) {
            // Refused in words: the window's own rule or the code page's,
            // whose message names the character.
            const bool told =
                std::any_of(boxes.records.begin(), boxes.records.end(), [&](const auto& r) {
                    // Takes what the message quotes between « and », from the first mark to the
                    // last. With nothing quoted it is empty, and the Arabic text alone is then
                    // enough; a quoted text has to occur in the value that was typed.
                    const QString named = QRegularExpression("«(.+)»").match(r.text).captured(1);
                    // The code page's refusal is the operator's to correct,
                    // not the error box.
                    return kArabic.match(r.text).hasMatch() &&
                           (named.isEmpty() ||
                            (v.text.contains(named) && r.icon != MsgIcon::Error));
                });
            if (!told)
                faults << what + "no message naming the character: " + boxes.texts().join(" / ");
            // A refusal also has to lead back to the input: the focus should be on the field or on
            // the combo box or grid around it.
            if (!pointsAt(w.get(), edit))
                faults << what + "the refusal does not point at its field";
        } else if (!boxes.records.isEmpty() && !before.contains(typed) &&
                   !boxes.texts().contains(kTooLong) && !pointsAt(w.get(), edit)) {
            // (The server's refusal of a text longer than its column names no
            // field of the window: not pointed at yet.)
            faults << what +
                          "the refusal does not point at its field: " + boxes.texts().join(" / ");
        }
    }
    // Written before a possible QFAIL, which leaves the function, so the field is listed whether
    // or not it passed.
    covered << QString("%1, %2, %3.%4").arg(desk.window, controlName, desk.table, column);
    if (!faults.isEmpty()) QFAIL(qPrintable("\n" + faults.join("\n")));
}

// Lists the windows that save. An opener fills in what its window needs to accept a save, so that
// the hostile value, put in afterwards over one of these fields, is the one thing that varies. The
// lambdas read MF when they run, not when the list is built, so a window takes the session as it
// is at that moment.
void HostileInputTest::buildDesks() {
    // The phone book's entry panel.
    desks << Desk{"TTelephone_Book",
                  "telbook",
                  {"delete from telbook", "delete from telcatagory",
                   "insert into telcatagory values (1, 'air', 16777215)"},
                  [] {
                      auto* w = new TTelephone_Book(MF->session);
                      w->show();
                      // The entry panel is opened before its fields are filled.
                      w->B1Click();
                      w->E1->setText("Nile Air");
                      // The category "air" comes from the reset. Without that row findText would
                      // give -1 and the box would be left with no choice.
                      w->EE1->setCurrentIndex(w->EE1->findText("air"));
                      return w;
                  },
                  pressing(&TTelephone_Book::BB1),
                  [](QDialog& d, const QString& n) -> QLineEdit* {
                      auto& w = as<TTelephone_Book>(d);
                      const QMap<QString, QLineEdit*> m = {
                          {"E1", w.E1}, {"E2", w.E2},   {"E3", w.E3},  {"E4", w.E4},
                          {"E5", w.E5}, {"EE5", w.EE5}, {"E6", w.E6},  {"E7", w.E7},
                          {"E8", w.E8}, {"E9", w.E9},   {"E10", w.E10}};
                      return m.value(n);
                  },
                  {{"E1", "Name"},
                   {"E2", "Tel1"},
                   {"E3", "Tel2"},
                   {"E4", "Tel3"},
                   {"E5", "Tel4"},
                   {"EE5", "Mobile"},
                   {"E6", "Fax"},
                   {"E7", "Site"},
                   {"E8", "Email"},
                   {"E9", "Address"},
                   {"E10", "Notes"}}};

    // Bans.
    desks << Desk{"TBlackList",
                  "prohibted",
                  {"delete from prohibted"},
                  [] {
                      auto* w = new TBlackList(MF->session);
                      w->show();
                      // One name and one reason are filled in; the remaining fields stay empty
                      // until their own case puts a value into them.
                      w->E4->setText("سالم");
                      w->E2->setText("سبب");
                      return w;
                  },
                  pressing(&TBlackList::B1),
                  [](QDialog& d, const QString& n) -> QLineEdit* {
                      auto& w = as<TBlackList>(d);
                      const QMap<QString, QLineEdit*> m = {
                          {"E4", w.E4}, {"E5", w.E5}, {"E6", w.E6}, {"E2", w.E2}, {"E3", w.E3}};
                      return m.value(n);
                  },
                  {{"E4", "Name"},
                   {"E5", "NationID"},
                   {"E6", "Passport"},
                   {"E2", "Reason1"},
                   {"E3", "Reason2"}}};

    // Notes for guests.
    desks << Desk{
        "TReminder",
        "reminder",
        {"delete from reminder"},
        [] {
            auto* w = new TReminder(MF->session);
            w->show();
            w->E4->setText("اتصل بالاستقبال");
            return w;
        },
        pressing(&TReminder::B1),
        [](QDialog& d, const QString& n) -> QLineEdit* {
            auto& w = as<TReminder>(d);
            // The guest's name is a combo box, so the test works on the line edit inside it.
            const QMap<QString, QLineEdit*> m = {
                {"E1", w.E1}, {"E2", editOf(w.E2)}, {"E3", w.E3}, {"E4", w.E4}, {"E5", w.E5}};
            return m.value(n);
        },
        {{"E1", "Room"}, {"E2", "Lodger"}, {"E3", "NoteFrom"}, {"E4", "Notes1"}, {"E5", "Notes2"}}};

    // Nationalities.
    desks << Desk{
        "TNations",
        "nations",
        {"delete from nations where ID not in (0, 1)"},
        [] {
            auto* w = new TNations(MF->session);
            w->show();
            // The reset deletes the nations other than 0 and 1, so 77 is free again for each case.
            // Nation 1 has to stay, for the guest of room 201 is stored with it.
            w->Edit1->setText("77");
            w->E1->setText("نيجري");
            w->E2->setText("Nigerian");
            return w;
        },
        pressing(&TNations::B1),
        [](QDialog& d, const QString& n) -> QLineEdit* {
            auto& w = as<TNations>(d);
            const QMap<QString, QLineEdit*> m = {{"Edit1", w.Edit1}, {"E1", w.E1}, {"E2", w.E2}};
            return m.value(n);
        },
        {{"Edit1", "ID"}, {"E1", "Nation"}, {"E2", "ENation"}}};

    // Operators.
    desks << Desk{
        "TNew_user",
        "staffd",
        {"delete from staffd where OperatorID > 3", "delete from rightsnew where UID > 3"},
        [] {
            auto* w = new TNew_user(MF->session);
            w->show();
            w->E2->setText("newdesk");
            // The two fields have to hold the same text for the save to go through to the
            // operator's name, which is the field under test.
            w->E3->setText("pw1");
            w->E4->setText("pw1");
            return w;
        },
        pressing(&TNew_user::SB1),
        [](QDialog& d, const QString& n) -> QLineEdit* {
            // The operator's name alone is tested here, so other names give null.
            return n == "E2" ? as<TNew_user>(d).E2 : nullptr;
        },
        {{"E2", "Operator"}}};

    // Services.
    desks << Desk{"TServices",
                  "service",
                  {"delete from service where Code >= 900"},
                  [] {
                      auto* w = new TServices(MF->session);
                      w->show();
                      w->E3->setCurrentIndex(0);
                      // The signal is emitted by hand, as in choose, because setting the index
                      // does not send it. It comes before the other fields are filled, so whatever
                      // the window does on this choice cannot overwrite them.
                      emit w->E3->activated(0);
                      // Within the range the reset deletes, Code >= 900, so the number is free
                      // again for the next value.
                      w->E4->setText("901");
                      w->E1->setText("غسيل سجاد");
                      w->Edit1->setText("Carpet");
                      w->E2->setText("5");
                      return w;
                  },
                  pressing(&TServices::B1),
                  [](QDialog& d, const QString& n) -> QLineEdit* {
                      auto& w = as<TServices>(d);
                      const QMap<QString, QLineEdit*> m = {
                          {"E4", w.E4}, {"E1", w.E1}, {"Edit1", w.Edit1}, {"E2", w.E2}};
                      return m.value(n);
                  },
                  {{"E4", "Code"}, {"E1", "Service"}, {"Edit1", "EService"}, {"E2", "Price"}}};

    const QStringList stay201 = kStay201;

    // Cash receipt by cheque into room 201.
    desks << Desk{
        "TRecepitForm",
        "receipt",
        stay201,
        [] {
            auto* w = new TRecepitForm(MF->session);
            w->FormShow();
            w->show();
            w->edtRoomNo->setText("201");
            // Setting the text moves no focus, so the step that follows leaving the room field is
            // run by hand. It comes before the amount and the cheque are entered, as it does at
            // the desk.
            w->RoomExit();
            w->EE4->setText("100");
            // Index 1 is payment by cheque, which brings the cheque number and the bank into the
            // saved row, two of the fields tested here.
            w->RG1->setCurrentIndex(1);
            w->EE9->setText("7788");
            w->EE8->setText("مصرف الجمهورية");
            w->EE5->setCurrentIndex(1);
            return w;
        },
        [](QDialog& d) {
            auto& w = as<TRecepitForm>(d);
            // Without this the hostile amount would go to the save without having met the rule
            // that checks it, as no focus change takes place when a test sets the text.
            w.AmountRule();  // leaving the amount
            press(w.B1);
        },
        [](QDialog& d, const QString& n) -> QLineEdit* {
            auto& w = as<TRecepitForm>(d);
            const QMap<QString, QLineEdit*> m = {{"EE4", w.EE4}, {"EE9", w.EE9}, {"EE8", w.EE8}};
            return m.value(n);
        },
        {{"EE4", "XMoney"}, {"EE9", "CheckNo"}, {"EE8", "Bank"}}};

    // Refund by cheque from room 201.
    desks << Desk{"TReturn",
                  "paidout",
                  stay201,
                  [] {
                      auto* w = new TReturn(MF->session);
                      w->FormShow();
                      w->show();
                      w->E1->setText("201");
                      w->RoomExit();
                      // Set as free text, so the name need not be among the entries of the box.
                      w->E3->setEditText("سالم احمد");
                      w->E4->setText("50");
                      w->E5->setCurrentIndex(0);
                      // Paid by cheque, so that the cheque's number and bank are saved with the
                      // refund.
                      w->RG1->setCurrentIndex(1);
                      w->EE9->setText("7788");
                      w->EE8->setText("مصرف الجمهورية");
                      return w;
                  },
                  [](QDialog& d) {
                      auto& w = as<TReturn>(d);
                      w.AmountExit();  // leaving the amount
                      press(w.B1);
                  },
                  [](QDialog& d, const QString& n) -> QLineEdit* {
                      auto& w = as<TReturn>(d);
                      const QMap<QString, QLineEdit*> m = {
                          {"E3", editOf(w.E3)}, {"E4", w.E4}, {"EE9", w.EE9}, {"EE8", w.EE8}};
                      return m.value(n);
                  },
                  {{"E3", "Name"}, {"E4", "XMoney"}, {"EE9", "ChequeNo"}, {"EE8", "BankName"}}};

    // The guest of room 201 loaded and changed.
    desks << Desk{"TModify_Lodger",
                  "tenantd",
                  stay201,
                  [] {
                      auto* w = new TModify_Lodger(MF->session);
                      w->show();
                      // The ID is looked up each time, because the reset deletes the guest and
                      // inserts him again without naming an ID.
                      w->Edit2->setText(
                          db::Value(MF->MyConnection1, "select ID from tenantd where RoomNo='201'")
                              .AsString());
                      // Loads the guest into the fields. It has to happen before the hostile value
                      // is put in, or loading would write over it. The save then changes the row
                      // in place, and the difference between the two readings shows the new value.
                      w->B1Click();
                      return w;
                  },
                  pressing(&TModify_Lodger::B2),
                  [](QDialog& d, const QString& n) -> QLineEdit* {
                      auto& w = as<TModify_Lodger>(d);
                      const QMap<QString, QLineEdit*> m = {{"e1", w.e1},
                                                           {"e2", w.e2},
                                                           {"Edit8", w.Edit8},
                                                           {"e8", w.e8},
                                                           {"e7", w.e7},
                                                           {"Edit1", w.Edit1},
                                                           {"Edit5", w.Edit5},
                                                           {"Edit6", w.Edit6},
                                                           {"e9", w.e9},
                                                           {"edtMotherName", w.edtMotherName},
                                                           {"Edit4", w.Edit4},
                                                           {"Edit7", w.Edit7},
                                                           {"edtphone", w.edtphone}};
                      return m.value(n);
                  },
                  {{"e1", "TenantN"},
                   {"e2", "Passport"},
                   {"Edit8", "NationalID"},
                   {"e8", "Job"},
                   {"e7", "BP"},
                   {"Edit1", "ComeFrom"},
                   {"Edit5", "GoingTo"},
                   {"Edit6", "Email"},
                   {"e9", "Address"},
                   {"edtMotherName", "MotherName"},
                   {"Edit4", "Guestnotes"},
                   {"Edit7", "Company"},
                   {"edtphone", "phone"}}};

    // Room types.
    desks << Desk{"TNew_RoomType",
                  "rtypes",
                  {"delete from rtypes where Rtype > 20 or Rtype < 1"},
                  [] {
                      auto* w = new TNew_RoomType(MF->session);
                      w->show();
                      // The reset deletes types above 20 and below 1, so both this number and a
                      // stored -5 are gone before the next value.
                      w->Edit1->setText("77");
                      w->E1->setText("جناح ملكي");
                      return w;
                  },
                  pressing(&TNew_RoomType::B1),
                  [](QDialog& d, const QString& n) -> QLineEdit* {
                      auto& w = as<TNew_RoomType>(d);
                      return n == "Edit1" ? w.Edit1 : n == "E1" ? w.E1 : nullptr;
                  },
                  {{"Edit1", "Rtype"}, {"E1", "Rname"}}};

    // The check-in of a walk-in into room 101.
    desks << Desk{"TApplicationForm",
                  "tenantd",
                  {"delete from tenantd", "update status set Status=0 where Room='101'"},
                  [] {
                      auto* w = new TApplicationForm(MF->session);
                      w->show();
                      w->activateWindow();
                      // The room is entered through the keyboard and the focus moves between
                      // fields, and Qt delivers focus changes to the active window. A window that
                      // does not become active is recorded as a failure here, with its cause,
                      // instead of showing up later as a save that went wrong.
                      if (!QTest::qWaitForWindowActive(w))
                          QTest::qFail("the check-in window did not become active", __FILE__,
                                       __LINE__);
                      w->e3->setFocus();
                      w->e3->setText("101");
                      // Return in the room field is how the operator confirms the room, so the
                      // window's own handling of the key is part of the case.
                      QTest::keyClick(w->e3, Qt::Key_Return);
                      w->e1->setText("محمد علي الطاهر");
                      // Moves the focus away from the name, as when the operator goes on to the
                      // next field, before the choices are made.
                      w->CB11->setFocus();
                      // Made through choose, so the window's handlers run for the nationality, the
                      // way of paying and the kind of guest as they would for an operator's
                      // choice.
                      choose(w->CB1, "ليبي");
                      choose(w->E6, "نقدي");
                      choose(w->CCBB1, "نزلاء");
                      return w;
                  },
                  pressing(&TApplicationForm::B1),
                  [](QDialog& d, const QString& n) -> QLineEdit* {
                      auto& w = as<TApplicationForm>(d);
                      const QMap<QString, QLineEdit*> m = {{"e1", w.e1},
                                                           {"edtMotherName", w.edtMotherName},
                                                           {"e2", w.e2},
                                                           {"Edit9", w.Edit9},
                                                           {"E8", editOf(w.E8)},
                                                           {"E7", editOf(w.E7)},
                                                           {"Edit1", editOf(w.Edit1)},
                                                           {"ED9", editOf(w.ED9)},
                                                           {"Edit5", w.Edit5},
                                                           {"E9", editOf(w.E9)},
                                                           {"Edit8", w.Edit8},
                                                           {"edtphone", w.edtphone},
                                                           {"Edit2", w.Edit2},
                                                           {"Edit4", w.Edit4}};
                      return m.value(n);
                  },
                  {{"e1", "TenantN"},
                   {"edtMotherName", "MotherName"},
                   {"e2", "Passport"},
                   {"Edit9", "NationalID"},
                   {"E8", "Job"},
                   {"E7", "BP"},
                   {"Edit1", "ComeFrom"},
                   {"ED9", "GoingTo"},
                   {"Edit5", "Email"},
                   {"E9", "Address"},
                   {"Edit8", "Company"},
                   {"edtphone", "phone"},
                   {"Edit2", "GroupName"},
                   {"Edit4", "Guestnotes"}}};
    // The company accounts: money in and out of company 1's current account.
    const QStringList companyBooks = {"delete from receipt",     "delete from paidout",
                                      "delete from newdaily",    "delete from movement",
                                      "delete from vouchers",    "delete from trans_receipt",
                                      "delete from trans_return"};
    const auto companyReceipt = [] {
        // MF outlives the window, and the folio desk further down sets this to 1, so it is set
        // back at each opening. Otherwise the case would depend on which desk ran before it.
        MF->HotelReceiptNo = 0;
        auto* w = new TCompany(MF->session);
        w->show();
        w->FE2->setCurrentIndex(w->FE2->findText("1"));
        // The number and the name of the company stand in two boxes, and the same index is used in
        // both so that they speak of one company.
        w->FE1->setCurrentIndex(w->FE2->currentIndex());
        w->FE5->setText("100");
        w->FE3->setCurrentIndex(0);
        return w;
    };
    // Runs the rules for leaving the number and the amount before the click, since setting the
    // texts did not trigger them.
    const auto companyReceiptSave = [](QDialog& d) {
        auto& w = as<TCompany>(d);
        w.L1Exit();  // leaving the number and the amount
        w.AmountExit();
        press(w.B1);
    };
    // Shared by the two desks of this window, which differ in the table that is read back.
    const auto companyReceiptControl = [](QDialog& d, const QString& n) -> QLineEdit* {
        auto& w = as<TCompany>(d);
        const QMap<QString, QLineEdit*> m = {
            {"L1", w.L1}, {"FE1", editOf(w.FE1)}, {"FE2", editOf(w.FE2)}, {"FE5", w.FE5}};
        return m.value(n);
    };
    desks << Desk{"TCompany",
                  "receipt",
                  companyBooks,
                  companyReceipt,
                  companyReceiptSave,
                  companyReceiptControl,
                  {{"L1", "ReceiptNo"}, {"FE1", "Name"}, {"FE5", "XMoney"}}};
    // The same receipt looked at from its second table: the company's number is read back from
    // movement, where the other desk reads the receipt itself.
    desks << Desk{"TCompany",           "movement",         companyBooks,
                  companyReceipt,       companyReceiptSave, companyReceiptControl,
                  {{"FE2", "AgencyID"}}};

    desks << Desk{"TComp_Return",
                  "paidout",
                  companyBooks,
                  [] {
                      // Set for the same reason as in companyReceipt: the value lives in MF and
                      // may be left over from the folio desk.
                      MF->HotelReceiptNo = 0;
                      auto* w = new TComp_Return(MF->session);
                      w->show();
                      w->CB2->setCurrentIndex(w->CB2->findText("1"));
                      w->CB1->setCurrentIndex(w->CB2->currentIndex());
                      w->E4->setText("150");
                      // Index 1 pays by cheque, so the number and the bank filled in below belong
                      // to the saved refund.
                      w->cbbrg1->setCurrentIndex(1);
                      w->EE9->setText("7788");
                      w->EE8->setText("مصرف الجمهورية");
                      w->E5->setCurrentIndex(0);
                      return w;
                  },
                  [](QDialog& d) {
                      auto& w = as<TComp_Return>(d);
                      // The rule for the amount, which in the program runs as the field is left,
                      // has to come before the click that saves.
                      w.AmountExit();  // leaving the amount
                      press(w.B1);
                  },
                  [](QDialog& d, const QString& n) -> QLineEdit* {
                      auto& w = as<TComp_Return>(d);
                      const QMap<QString, QLineEdit*> m = {
                          {"Edit2", w.Edit2},   {"CB1", editOf(w.CB1)}, {"E4", w.E4},
                          {"E5", editOf(w.E5)}, {"EE9", w.EE9},         {"EE8", w.EE8}};
                      return m.value(n);
                  },
                  {{"Edit2", "ReturnNo"},
                   {"CB1", "Name"},
                   {"E4", "XMoney"},
                   {"E5", "Description"},
                   {"EE9", "ChequeNo"},
                   {"EE8", "BankName"}}};

    // A direct posting on the folio of room 201: a payment on account by
    // hand-numbered receipt (code 52), its line and its receipt.
    const auto folio = [] {
        // Hand-numbered receipts are switched on through MF, and the names of the scratch tables
        // are kept there too. They are set before the window is built, since FormActivate follows
        // at once.
        MF->HotelReceiptNo = 1;
        MF->TempFileName = "TempPC1";
        MF->TempSplitFileName = "MasterTempPC1";
        auto* w = new TExitFormNew(MF->session);
        w->FormActivate();
        w->show();
        w->edtRoomNo->setText("201");
        // Entering the room loads the stay; code, number and amount are filled in after it so that
        // loading cannot clear them.
        w->RoomEnter();
        w->CCB1->setEditText("52");
        w->CCB2->setEditText("دفعة على الحساب");
        w->Edit4->setText("17");
        w->Edit6->setText("150");
        return w;
    };
    const auto post = pressing(&TExitFormNew::BB2);
    const auto folioControl = [](QDialog& d, const QString& n) -> QLineEdit* {
        auto& w = as<TExitFormNew>(d);
        const QMap<QString, QLineEdit*> m = {
            {"CCB1", editOf(w.CCB1)}, {"Edit4", w.Edit4}, {"Edit6", w.Edit6}};
        return m.value(n);
    };
    // The amount is looked for in Credit because code 52 is a payment. A service would stand in
    // Debit, as in the line that kStay201 inserts.
    desks << Desk{"TExitFormNew",
                  "newdaily",
                  stay201,
                  folio,
                  post,
                  folioControl,
                  {{"CCB1", "ServCode"}, {"Edit4", "DocNo"}, {"Edit6", "Credit"}}};
}

// Lists the search fields with the way each search is run. Windows that search as the text changes
// get an empty run; the others press their button, after ticking the option without which the
// field would be ignored.
void HostileInputTest::buildSearches() {
    // Nothing to press: putting the text into the field has already run the search.
    const auto typed = [](QDialog&) {};
    searches << Search{"TTelephone_Book", "Edit1", shown<TTelephone_Book>(),
                       control(&TTelephone_Book::Edit1), typed};
    searches << Search{"TNations", "Edit2", shown<TNations>(), control(&TNations::Edit2), typed};
    searches << Search{"TNew_RoomType", "Edit2", shown<TNew_RoomType>(),
                       control(&TNew_RoomType::Edit2), typed};
    searches << Search{"TName_Rep", "e1", shown<TName_Rep>(), control(&TName_Rep::e1),
                       pressing(&TName_Rep::b1)};
    searches << Search{"TMasters_Rep", "e1", shown<TMasters_Rep>(), control(&TMasters_Rep::e1),
                       pressing(&TMasters_Rep::b1)};
    searches << Search{"TMasters_Rep", "Edit2", shown<TMasters_Rep>(),
                       control(&TMasters_Rep::Edit2), pressing(&TMasters_Rep::b1)};
    searches << Search{"TComp_Rep2", "Edit2", shown<TComp_Rep2>(), control(&TComp_Rep2::Edit2),
                       typed};
    searches << Search{"TName_Rep2", "e1", shown<TName_Rep2>(), control(&TName_Rep2::e1),
                       pressing(&TName_Rep2::b1)};
    searches << Search{"TSearch_Passport", "e1", shown<TSearch_Passport>(),
                       control(&TSearch_Passport::e1), pressing(&TSearch_Passport::b1)};
    // The loop variable points to a string literal, which lasts as long as the program, so the
    // lambdas may keep the pointer after the loop has ended.
    for (const char* name : {"Edit2", "Edit3", "edtPF"})
        searches << Search{"TTraceOp", name, shown<TTraceOp>(),
                           [name](QDialog& d) -> QLineEdit* {
                               auto& w = as<TTraceOp>(d);
                               // Made a QString so that == compares the characters; between two
                               // plain char pointers it would compare addresses.
                               const QString n = name;
                               return n == "Edit2" ? w.Edit2 : n == "Edit3" ? w.Edit3 : w.edtPF;
                           },
                           pressing(&TTraceOp::b1)};

    // The report and history windows' search fields: a field is returned
    // with the choice that makes it count already made.
    const auto report = [](auto make) {
        // Wraps a maker so that the window is shown before it is handed out. The maker is copied
        // into the returned function, which is called again for each value.
        return [make]() -> QDialog* {
            QDialog* w = make();
            w->show();
            return w;
        };
    };
    // For windows derived from ReportWindow, whose list button has one name in the base class. The
    // cast is unchecked, so an entry for another kind of window must press its own button instead.
    const auto showList = [](QDialog& d) { press(static_cast<ReportWindow&>(d).b1); };
    searches << Search{"TChange_Rep", "Edit1", report([] { return new TChange_Rep(MF->session); }),
                       [](QDialog& d) -> QLineEdit* {
                           // Ticked as the field is fetched, which comes before the text is typed
                           // and the list is run.
                           as<TChange_Rep>(d).RG1->setChecked(true);
                           return as<TChange_Rep>(d).Edit1;
                       },
                       showList};
    searches << Search{"TMasters_Rep22", "e1",
                       report([] { return new TMasters_Rep22(MF->session); }),
                       control(&TMasters_Rep22::e1), showList};
    for (const char* name : {"E1", "E2", "Edit1"})
        searches << Search{"TMoney_Movement", name,
                           report([] { return new TMoney_Movement(MF->session); }),
                           [name](QDialog& d) -> QLineEdit* {
                               auto& w = as<TMoney_Movement>(d);
                               const QString n = name;
                               // Two different choices lead to these fields: Edit1 counts with CB4
                               // ticked, the other two with RG1.
                               if (n == "Edit1") {
                                   w.CB4->setChecked(true);
                                   return w.Edit1;
                               }
                               w.RG1->setChecked(true);
                               return n == "E1" ? w.E1 : w.E2;
                           },
                           showList};
    for (const char* name : {"E1", "E2"})
        searches << Search{"TShiftS_Op", name, report([] { return new TShiftS_Op(MF->session); }),
                           [name](QDialog& d) -> QLineEdit* {
                               auto& w = as<TShiftS_Op>(d);
                               // The search fields count with RG2; the date period of this same
                               // window, in buildDates, is reached with RG1.
                               w.RG2->setChecked(true);
                               return QString(name) == "E1" ? w.E1 : w.E2;
                           },
                           showList};
    searches << Search{"TShifts_Operator", "E1",
                       report([] { return new TShifts_Operator(MF->session); }),
                       control(&TShifts_Operator::E1), pressing(&TShifts_Operator::b1)};
    searches << Search{"TTenant_Rep", "e1", report([] { return new TTenant_Rep(MF->session); }),
                       control(&TTenant_Rep::e1), showList};
    searches << Search{"TX_Service_Rep", "E1",
                       report([] { return new TX_Service_Rep(MF->session); }),
                       control(&TX_Service_Rep::E1), showList};
    for (const char* name : {"edtRoomFrm", "edtRoomTo"})
        searches << Search{"TX_Service_Rep2011", name,
                           report([] { return new TX_Service_Rep2011(MF->session); }),
                           [name](QDialog& d) -> QLineEdit* {
                               auto& w = as<TX_Service_Rep2011>(d);
                               // The tick makes the room range count, and both ends of it are
                               // tested in turn, with the other end left as the window opens it.
                               w.chkRoomNo->setChecked(true);
                               return QString(name) == "edtRoomFrm" ? w.edtRoomFrm : w.edtRoomTo;
                           },
                           showList};
    for (const char* name : {"Edit1", "Edit2"})
        searches << Search{"TNewBalances", name,
                           report([] { return new TNewBalances(MF->session); }),
                           [name](QDialog& d) -> QLineEdit* {
                               auto& w = as<TNewBalances>(d);
                               // Set for both ends, as either field is looked at with this choice
                               // made.
                               w.RG22->setChecked(true);
                               return QString(name) == "Edit1" ? w.Edit1 : w.Edit2;
                           },
                           showList};
    for (const char* name : {"E11", "E1"})
        searches << Search{"TAgency_Search", name,
                           report([] { return new TAgency_Search(MF->session); }),
                           [name](QDialog& d) -> QLineEdit* {
                               auto& w = as<TAgency_Search>(d);
                               // Both are combo boxes, so the text goes into the line edit inside
                               // them.
                               return editOf(QString(name) == "E11" ? w.E11 : w.E1);
                           },
                           showList};
    // The archive of departed stays: each field with its tick.
    for (const char* name : {"Edit2", "Edit4", "Edit6", "Edit5", "Edit3", "Edit7"})
        searches << Search{"TNEW1Preview_Invoice", name,
                           report([] { return new TNEW1Preview_Invoice(MF->session); }),
                           [name](QDialog& d) -> QLineEdit* {
                               auto& w = as<TNEW1Preview_Invoice>(d);
                               const QString n = name;
                               // Fields that share a tick are the two ends of one condition in
                               // this list: Edit4 with Edit6 and Edit3 with Edit7. Only the tick
                               // of the field under test is set, so the other conditions stay out
                               // of the search.
                               if (n == "Edit2") w.CheckBox1->setChecked(true);
                               if (n == "Edit4" || n == "Edit6") w.CheckBox2->setChecked(true);
                               if (n == "Edit5") w.CheckBox3->setChecked(true);
                               if (n == "Edit3" || n == "Edit7") w.CheckBox5->setChecked(true);
                               const QMap<QString, QLineEdit*> m = {
                                   {"Edit2", w.Edit2}, {"Edit4", w.Edit4}, {"Edit6", w.Edit6},
                                   {"Edit5", w.Edit5}, {"Edit3", w.Edit3}, {"Edit7", w.Edit7}};
                               return m.value(n);
                           },
                           pressing(&TNEW1Preview_Invoice::SB2)};
    // This field of the same window is run by a button of its own, SB1, and needs no tick.
    searches << Search{"TNEW1Preview_Invoice", "E1",
                       report([] { return new TNEW1Preview_Invoice(MF->session); }),
                       control(&TNEW1Preview_Invoice::E1), pressing(&TNEW1Preview_Invoice::SB1)};
    searches << Search{"TReceipt_Review", "E1",
                       report([] { return new TReceipt_Review(MF->session); }),
                       control(&TReceipt_Review::E1), pressing(&TReceipt_Review::BitBtn1)};
    searches << Search{"TBriefComp_Rep", "E1",
                       report([] { return new TBriefComp_Rep(MF->session); }),
                       control(&TBriefComp_Rep::E1), [](QDialog& d) {
                           auto& w = as<TBriefComp_Rep>(d);
                           // Leaving the number is run by hand with the text the field now holds,
                           // before the list is asked for.
                           w.NumberExit(w.E1->text());
                           press(w.BitBtn5);
                       }};
    searches << Search{"TBlockAcc", "EE1", report([] { return new TBlockAcc(MF->session); }),
                       control(&TBlockAcc::EE1), [](QDialog& d) {
                           auto& w = as<TBlockAcc>(d);
                           // Has to come before the button, so that the account typed has been
                           // taken in when the click arrives.
                           w.AccountExit();
                           press(w.B1);
                       }};
}

// Lists the dates that are saved and the windows that choose a period. The saved dates borrow
// reset, opener and save from the desks of buildDesks, so a change to one of those desks changes
// its date cases as well.
void HostileInputTest::buildDates() {
    // Returns a copy of the first desk with this name. An unknown name gives an empty desk, whose
    // opener throws std::bad_function_call when it is called.
    const auto deskOf = [this](const QString& window) {
        for (const Desk& d : desks)
            if (d.window == window) return d;
        return Desk{};
    };
    const Desk checkIn = deskOf("TApplicationForm");
    const Desk lodger = deskOf("TModify_Lodger");
    const Desk reminder = deskOf("TReminder");
    // A birth date: there is no arrival to compare it with, so the last member is left out and
    // that case is skipped.
    dateDesks << DateDesk{
        "TApplicationForm", "DTP3",        "tenantd",    "BD",
        "dd/MM/yyyy",       checkIn.reset, checkIn.open, control(&TApplicationForm::DTP3),
        checkIn.save};
    // The departure. The arrival is read from the open window's DT1, so the refused date lies one
    // day before whatever arrival the window has set.
    dateDesks << DateDesk{
        "TApplicationForm", "DTP4",
        "tenantd",          "ExitDate",
        "dd/MM/yyyy",       checkIn.reset,
        checkIn.open,       control(&TApplicationForm::DTP4),
        checkIn.save,       [](QDialog& d) { return as<TApplicationForm>(d).DT1->date(); }};
    dateDesks << DateDesk{
        "TModify_Lodger", "DTP3",       "tenantd",   "BD",
        "dd/MM/yyyy",     lodger.reset, lodger.open, control(&TModify_Lodger::DTP3),
        lodger.save};
    // The guest here is loaded from kStay201, whose arrival is 08/03/2025, so the departure before
    // it is tried on a stored stay and not on a new one.
    dateDesks << DateDesk{
        "TModify_Lodger", "DT2",
        "tenantd",        "ExitDate",
        "dd/MM/yyyy",     lodger.reset,
        lodger.open,      control(&TModify_Lodger::DT2),
        lodger.save,      [](QDialog& d) { return as<TModify_Lodger>(d).DT1->date(); }};
    dateDesks << DateDesk{"TReminder",  "DP",           "reminder",    "XDate",
                          "dd/MM/yyyy", reminder.reset, reminder.open, control(&TReminder::DP),
                          reminder.save};

    const auto report = [](auto make) {
        return [make]() -> QDialog* {
            QDialog* w = make();
            w->show();
            return w;
        };
    };
    // As in buildSearches, for windows derived from ReportWindow. The windows that are run by
    // another button name it in their own entry.
    const auto showList = [](QDialog& d) { press(static_cast<ReportWindow&>(d).b1); };
    periods << Period{"TSearch_Date", report([] { return new TSearch_Date(MF->session); }),
                      showList};
    periods << Period{"TChange_Rep", report([] { return new TChange_Rep(MF->session); }), showList};
    periods << Period{"TMoney_Movement", report([] { return new TMoney_Movement(MF->session); }),
                      showList};
    periods << Period{"TCatagRoomCharge", report([] { return new TCatagRoomCharge(MF->session); }),
                      showList};
    periods << Period{"TSecurity_Report", report([] { return new TSecurity_Report(MF->session); }),
                      showList};
    periods << Period{"TStatistics1", report([] { return new TStatistics1(MF->session); }),
                      showList};
    periods << Period{"TTraceOp", report([] { return new TTraceOp(MF->session); }), showList};
    periods << Period{"TTraceop2", report([] { return new TTraceop2(MF->session); }), showList};
    periods << Period{"TAgency_Search", report([] { return new TAgency_Search(MF->session); }),
                      showList};
    periods << Period{"TResidance_Rep2", report([] { return new TResidance_Rep2(MF->session); }),
                      showList};
    periods << Period{"TIdleAccounts", report([] { return new TIdleAccounts(MF->session); }),
                      showList};
    periods << Period{"TX_Service_Rep", report([] { return new TX_Service_Rep(MF->session); }),
                      showList};
    periods << Period{"TX_Service_Rep2011",
                      report([] { return new TX_Service_Rep2011(MF->session); }), showList};
    periods << Period{"TShiftS_Op", report([] { return new TShiftS_Op(MF->session); }),
                      [](QDialog& d) {
                          // The period counts with this choice, so it is made before the list is
                          // run; the search entries for this window choose RG2 instead.
                          as<TShiftS_Op>(d).RG1->setChecked(true);
                          press(as<TShiftS_Op>(d).b1);
                      }};
    periods << Period{"TDaily_Enter", report([] { return new TDaily_Enter(MF->session); }),
                      showList};
    periods << Period{"TDaily_Exit", report([] { return new TDaily_Exit(MF->session); }), showList};
    periods << Period{"TDaily_Exit2", report([] { return new TDaily_Exit2(MF->session); }),
                      showList};
    periods << Period{"TDaily_ExceptExit",
                      report([] { return new TDaily_ExceptExit(MF->session); }), showList};
    periods << Period{"TReserv_Date_Rep", report([] { return new TReserv_Date_Rep(MF->session); }),
                      pressing(&TReserv_Date_Rep::B1)};
    periods << Period{"TTelephon_Rep3", report([] { return new TTelephon_Rep3(MF->session); }),
                      pressing(&TTelephon_Rep3::B1)};
    periods << Period{"TNEW1Preview_Invoice",
                      report([] { return new TNEW1Preview_Invoice(MF->session); }),
                      pressing(&TNEW1Preview_Invoice::SB2)};
}

// Adds the grids to the same list of desks, so runField treats a cell as a field. The control
// function opens the cell's editor on the first row, and the save moves to the second row, which
// makes the grid write the first. The reset therefore has to leave at least two rows. These desks
// are marked as speaking: a value that is neither stored nor answered with a box is a fault.
void HostileInputTest::buildGrids() {
    // The phone book's categories, edited in their grid.
    desks << Desk{"TAdd_Catagory (grid)",
                  "telcatagory",
                  {"delete from telcatagory",
                   "insert into telcatagory values (1, 'air', 16777215), (2, 'sea', 255)"},
                  [] {
                      auto* w = new TAdd_Catagory(MF->session);
                      w->show();
                      // The editor of a cell needs the keyboard focus, which goes to the active
                      // window.
                      w->activateWindow();
                      return w;
                  },
                  [](QDialog& d) {
                      auto& w = as<TAdd_Catagory>(d);
                      const QModelIndex at = w.DBGrid1->currentIndex();
                      // Moves down within the same column. Leaving the row closes the editor and
                      // writes the first row; there is no button to press.
                      w.DBGrid1->setCurrentIndex(w.Model->index(1, at.column()));
                  },
                  [](QDialog& d, const QString& n) -> QLineEdit* {
                      auto& w = as<TAdd_Catagory>(d);
                      // Column 0 is the number, which is not edited here. The name "Catagory"
                      // leads to column 1 and the other field, the colour, to column 2.
                      const int column = n == "Catagory" ? 1 : 2;
                      const QModelIndex at = w.Model->index(0, column);
                      w.DBGrid1->setFocus();
                      w.DBGrid1->setCurrentIndex(at);
                      // Opens the editor that the next step looks for. The cell has to be current
                      // first, because the save takes the column from the current cell.
                      w.DBGrid1->edit(at);
                      // The editor is asked for by its cell first; if the view gives none there,
                      // it is looked up among the children of the viewport, where item views place
                      // their editors.
                      return qobject_cast<QLineEdit*>(w.DBGrid1->indexWidget(at))
                                 ? qobject_cast<QLineEdit*>(w.DBGrid1->indexWidget(at))
                                 : w.DBGrid1->viewport()->findChild<QLineEdit*>();
                  },
                  {{"Catagory", "Catagory"}, {"Color", "Color"}},
                  true};

    // The data-repair tool's grid over the stay of room 201: a guest's name
    // and nationality, a line's amount and document number.
    const auto repair = [](const char* table, QRadioButton* TUtility::*filter, const char* value) {
        // Captures by value, for the arguments of repair are gone by the time the window is
        // opened. The member pointer picks the radio button in the window just built.
        return [=]() -> QDialog* {
            auto* w = new TUtility(MF->session);
            w->show();
            w->CB111->setCurrentIndex(w->CB111->findData(table));
            (w->*filter)->setChecked(true);
            w->Edit1->setText(value);
            // Loads the rows that match the table, filter and value chosen above, so it has to
            // come after them.
            w->B1Click();
            return w;
        };
    };
    // Writes the first row by moving to the second. With a single row in the grid there would be
    // no such cell to move to.
    const auto repairSave = [](QDialog& d) {
        auto& w = as<TUtility>(d);
        const QModelIndex at = w.DBGrid1->currentIndex();
        w.DBGrid1->setCurrentIndex(w.Model->index(1, at.column()));
    };
    const auto repairCell = [](QDialog& d, const QString& field) -> QLineEdit* {
        auto& w = as<TUtility>(d);
        // The column is found by its name in the loaded table, so the order of the table's columns
        // does not matter here. A name that is missing gives null, which fails the case with the
        // control's name.
        const int column = w.Columns.indexOf(field);
        if (column < 0) return nullptr;
        const QModelIndex at = w.Model->index(0, column);
        w.DBGrid1->setFocus();
        w.DBGrid1->setCurrentIndex(at);
        w.DBGrid1->edit(at);
        return w.DBGrid1->viewport()->findChild<QLineEdit*>();
    };
    // kStay201 leaves one guest in room 201. The second one, on the same folio, gives the grid the
    // row that repairSave moves to.
    QStringList twoGuests = kStay201;
    twoGuests << "insert into tenantd (TenantN, RoomNo, PF, Invoce_No, AgencyID, NationID, EnterD, "
                 "ETime, GStatus, Single, ShiftNo, OpID) values ('سعاد', '201', 500, 40, 0, 1, "
                 "'2025-03-08', '14:30:00', 0, 1, 4, 1)";
    desks << Desk{"TUtility (grid)",
                  "tenantd",
                  twoGuests,
                  repair("tenantd", &TUtility::RG3, "201"),
                  repairSave,
                  repairCell,
                  {{"TenantN", "TenantN"}, {"NationID", "NationID"}},
                  true};
    // A second line on folio 500, with a debit of 20 beside the first one's 300, for the same
    // reason: the filter on 500 then finds two rows.
    QStringList twoLines = kStay201;
    twoLines
        << "insert into newdaily (PF, Invoce_No, Room, ServCode, ShiftNo, XDate, XTime, DocNo, "
           "CheckedOut, OpID, Debit, Credit) values (500, 40, '201', 2, 4, '2025-03-09', "
           "'10:00:00', 0, 0, 1, 20, 0)";
    desks << Desk{"TUtility (grid)",
                  "newdaily",
                  twoLines,
                  repair("newdaily", &TUtility::RG2, "500"),
                  repairSave,
                  repairCell,
                  {{"Debit", "Debit"}, {"DocNo", "DocNo"}},
                  true};
}

// Written out in place of a Qt Test macro because the program's own application class is used and
// prepared before the test runs. The application has to exist before the test object, since
// widgets cannot be created without one.
int main(int argc, char** argv) {
    PmsApplication app(argc, argv);
    Application::Prepare(app);
    HostileInputTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "hostile_input_test.moc"
