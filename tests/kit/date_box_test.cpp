/*
 * Checks how a typed date is read, first by feeding Kit::DateTyping one key at a time, then by
 * sending real key events to QDateEdit boxes in a small window. Both parts count from one fixed
 * day, 17 December 2026, so the year limits in the expected refusals follow from it: 1990 to 2031
 * for business, 1900 to 2026 for births. Each test body folds its results into one QStringList, so
 * a failing row shows date, focus and messages together. The window tests wait for an active
 * window before they touch the focus.
 */
#include <QApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "Seams.h"
#include "TestApp.h"
#include "kit/Controls.h"
#include "kit/DateTyping.h"
#include "platform/Clock.h"

namespace {

// Expected when the parts typed do not make up a full date: a short year, a missing part or an
// empty text, as opposed to a full date that is out of range or not in the calendar.
const QString kWhole =
    QStringLiteral("يجب ادخال التاريخ كاملا بصورة صحيحة (يوم/شهر/سنة)، مثل 07/01/2026");

// Each arg() fills the lowest place marker left, so the order of the calls is the order year,
// first, last in the sentence.
QString YearOut(int year, int first, int last) {
    return QStringLiteral("السنة %1 غير مقبولة في هذا التاريخ: يقبل من سنة %2 الى سنة %3")
        .arg(year)
        .arg(first)
        .arg(last);
}

// The date is given padded, as the refusal shows it: typing 31/4/2026 is answered with 31/04/2026.
QString NoDay(const QString& date) {
    return QStringLiteral("التاريخ %1 غير موجود في التقويم").arg(date);
}

}  // namespace

// A date box as the desk types it: the typed text read as a date or
// refused (DateTyping), and the box by its keys: Tab leaves it, a typed date
// replaces the whole date wherever the cursor was, a refused date is said at
// once and the box keeps the date it had.
class DateBoxTest : public QObject {
    Q_OBJECT
    static inline const QDate kToday{2026, 12, 17};

  private slots:
    // The expected refusals name 2031, five years after kToday; on a running clock they would stop
    // matching when the year changes.
    void initTestCase() { Clock::setFixed(QDateTime(kToday, QTime(9, 0))); }
    void cleanupTestCase() { Clock::setFixed(QDateTime()); }

    // "\b" is Backspace. Complete: the date is read as the last key comes.
    void typedDates_data() {
        QTest::addColumn<QString>("years");
        QTest::addColumn<QString>("typed");
        // The date is in ISO form, or empty when there is none, since toString() of an invalid
        // QDate gives an empty string.
        QTest::addColumn<QStringList>("read");  // complete, date, refusal
        // Turns the flag into a word so that one list holds all three results and a mismatch
        // prints readably.
        auto row = [](const char* name, const char* years, const QString& typed, bool complete,
                      const QString& date, const QString& refusal) {
            QTest::newRow(name) << years << typed
                                << QStringList{complete ? "complete" : "unfinished", date, refusal};
        };
        row("separators", "business", "7/1/2026", true, "2026-01-07", "");
        row("two digits each", "business", "07/01/2026", true, "2026-01-07", "");
        row("digits only", "business", "07012026", true, "2026-01-07", "");
        // No day starts with 7 and has a second digit, so 7122026 splits into 7, 12 and 2026
        // without separators.
        row("a day of 4 to 9 ends itself", "business", "7122026", true, "2026-12-07", "");
        // 15 fills the day, and 3 cannot start a two-digit month, so the rest is the year 2026.
        row("a month of 2 to 9 ends itself", "business", "1532026", true, "2026-03-15", "");
        // The 7 has already closed the day when the slash comes; that slash must be absorbed, not
        // taken as an empty month.
        row("a separator after a part that ended itself", "business", "7/3/2026", true,
            "2026-03-07", "");
        row("dashes", "business", "31-12-2026", true, "2026-12-31", "");
        row("dots", "business", "1.10.2026", true, "2026-10-01", "");
        row("Arabic-Indic digits", "business", "٧/١/٢٠٢٦", true, "2026-01-07", "");
        // Backspace takes the 3 off 203, and 26 then completes 20 to 2026.
        row("a digit taken back", "business", "7/1/203\b26", true, "2026-01-07", "");
        row("the first year of business", "business", "1/1/1990", true, "1990-01-01", "");
        // The upper limit is 2026 + 5 = 2031 and holds to the last day of that year.
        row("five years on", "business", "31/12/2031", true, "2031-12-31", "");
        // Complete but without a date: the four-digit year ends the typing, and the range check
        // then refuses it.
        row("before the years of business", "business", "31/12/1989", true, "",
            YearOut(1989, 1990, 2031));
        row("after them", "business", "1/1/2032", true, "", YearOut(2032, 1990, 2031));
        row("a year of four digits typed wrong", "business", "18/12/7120", true, "",
            YearOut(7120, 1990, 2031));
        // Two digits are not widened to 2026; the year still waits for more keys.
        row("a short year", "business", "7/1/26", false, "", kWhole);
        row("a day alone", "business", "15", false, "", kWhole);
        row("nothing", "business", "", false, "", kWhole);
        // Complete does not mean valid: the empty month spoils the date, yet the typing counts as
        // ended.
        row("two separators", "business", "7//1/2026", true, "", kWhole);
        row("a separator first", "business", "/7/1/2026", true, "", kWhole);
        row("no such day", "business", "31/4/2026", true, "", NoDay("31/04/2026"));
        row("no 29 February", "business", "29/2/2025", true, "", NoDay("29/02/2025"));
        row("29 February of a leap year", "business", "29/2/2028", true, "2028-02-29", "");
        row("day nought", "business", "00/01/2026", true, "", NoDay("00/01/2026"));
        // Both the day and the year are wrong here, and the missing day is the one reported.
        row("no such day, its year out too", "business", "31/4/7120", true, "",
            NoDay("31/04/7120"));
        row("a birth", "birth", "5/6/1950", true, "1950-06-05", "");
        row("a birth this year", "birth", "17/12/2026", true, "2026-12-17", "");
        // The birth range ends with the current year, so the limit moves from 2026 only when the
        // clock's year does.
        row("a birth next year", "birth", "1/1/2027", true, "", YearOut(2027, 1900, 2026));
        row("a birth before 1900", "birth", "1/1/1899", true, "", YearOut(1899, 1900, 2026));
    }
    void typedDates() {
        QFETCH(QString, years);
        QFETCH(QString, typed);
        QFETCH(QStringList, read);
        // Any value other than "birth" selects the business years, so a misspelt row would be
        // tested against those.
        Kit::DateTyping t(years == "birth" ? Kit::BirthYears(kToday) : Kit::BusinessYears(kToday));
        for (const QChar c : typed) c == '\b' ? t.Erase() : t.Add(c);
        QCOMPARE((QStringList{t.Complete() ? "complete" : "unfinished",
                              t.Date().toString("yyyy-MM-dd"), t.Refusal()}),
                 read);
    }

    // "من", "الى" and "عرض", the focus in "الى" as `entered` says; the keys
    // typed ("<" is the left arrow), then Tab. "الى" shows 17/12/2026 first; `at` is where the
    // cursor stands in its text.
    void boxKeys_data() {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("typed");
        // Read after the last typed key and before Tab, so it shows what the box did on its own
        // while being typed in.
        QTest::addColumn<QStringList>("typedThen");  // date, boxes said
        QTest::addColumn<QStringList>("tabThen");    // date, focus, boxes said
        QTest::newRow("Tab from من lands on الى; a date typed whole")
            << "tab from DT1"
            << "7/1/2026" << QStringList{"2026-01-07", ""} << QStringList{"2026-01-07", "b1", ""};
        QTest::newRow("the cursor in the year")
            << "year"
            << "7/1/2026" << QStringList{"2026-01-07", ""} << QStringList{"2026-01-07", "b1", ""};
        QTest::newRow("the cursor at the end of the year")
            << "end"
            << "07012026" << QStringList{"2026-01-07", ""} << QStringList{"2026-01-07", "b1", ""};
        QTest::newRow("Ctrl+A") << "all"
                                << "15/3/2026" << QStringList{"2026-03-15", ""}
                                << QStringList{"2026-03-15", "b1", ""};
        // The box swallows a leading separator, whereas DateTyping given the same text above
        // refuses it.
        QTest::newRow("a separator first is nothing")
            << "tab from DT1"
            << "/7/1/2026" << QStringList{"2026-01-07", ""} << QStringList{"2026-01-07", "b1", ""};
        // The first date is whole at 7/1/2026, so the following 8 opens a new one, 8/2/2026.
        QTest::newRow("two dates typed: the second stands")
            << "year"
            << "7/1/20268/2/2026" << QStringList{"2026-02-08", ""}
            << QStringList{"2026-02-08", "b1", ""};
        // The refusal comes with the last digit and the old date stays, so Tab has nothing left to
        // refuse and moves on.
        QTest::newRow("a year out of business refused as typed")
            << "tab from DT1"
            << "18/12/7120" << QStringList{"2026-12-17", YearOut(7120, 1990, 2031)}
            << QStringList{"2026-12-17", "b1", ""};
        QTest::newRow("no such day refused as typed")
            << "year"
            << "31/4/2026" << QStringList{"2026-12-17", NoDay("31/04/2026")}
            << QStringList{"2026-12-17", "b1", ""};
        // 1/1/2050 is refused at its last digit; the next 7 starts afresh, so the message and the
        // new date both appear.
        QTest::newRow("refused, then typed again")
            << "tab from DT1"
            << "1/1/20507/1/2026" << QStringList{"2026-01-07", YearOut(2050, 1990, 2031)}
            << QStringList{"2026-01-07", "b1", ""};
        // (the box shows the day and the month typed so far)
        QTest::newRow("unfinished: refused as the box is left")
            << "tab from DT1"
            << "7/1/26" << QStringList{"2026-01-07", ""}
            << QStringList{"2026-12-17", "DT2", kWhole};
        // The left arrow gives up the typed part and brings back 17 December, so Tab leaves
        // without a message.
        QTest::newRow("an arrow drops a date not typed whole")
            << "tab from DT1"
            << "7/1/20<" << QStringList{"2026-12-17", ""} << QStringList{"2026-12-17", "b1", ""};
        // Six steps up from 2026 give 2032, one past the limit. Stepping is not refused at once;
        // leaving the box restores the old date and keeps the focus there.
        QTest::newRow("the year stepped out by the arrows: refused as the box is left")
            << "year"
            << "up6" << QStringList{"2032-12-17", ""}
            << QStringList{"2026-12-17", "DT2", YearOut(2032, 1990, 2031)};
    }
    void boxKeys() {
        QFETCH(QString, entered);
        QFETCH(QString, typed);
        QFETCH(QStringList, typedThen);
        QFETCH(QStringList, tabThen);
        MessageRecorder boxes;
        QWidget w;
        auto* row = new QHBoxLayout(&w);
        QDateEdit* from = Kit::NewDate(&w, "DT1");
        QDateEdit* to = Kit::NewDate(&w, "DT2");
        QPushButton* show = Kit::NewButton(&w, "b1", "عرض");
        for (QWidget* c : QList<QWidget*>{from, to, show}) row->addWidget(c);
        Kit::SetFocusOrder({from, to, show});
        from->setDate(kToday);
        to->setDate(kToday);
        w.show();
        // QApplication::focusWidget() reports a widget only while one of the application's windows
        // is active, so the focus checks depend on this wait.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* text = to->findChild<QLineEdit*>();
        if (entered == "tab from DT1") {
            from->setFocus(Qt::TabFocusReason);
            QTest::keyClick(from, Qt::Key_Tab);
        } else {
            to->setFocus(Qt::MouseFocusReason);
            // In 17/12/2026 position 8 falls between 20 and 26 of the year, and 10 is behind the
            // last digit.
            if (entered == "all")
                QTest::keyClick(to, Qt::Key_A, Qt::ControlModifier);
            else
                text->setCursorPosition(entered == "end" ? 10 : 8);
        }
        QCOMPARE(QApplication::focusWidget(), to);
        // Clears what it returns, so the second call reports only the messages raised by Tab.
        auto said = [&] {
            const QString s = boxes.texts().join(" | ");
            boxes.clear();
            return s;
        };
        // "up6" is a count, not text: the part after "up" is the number of Up presses.
        if (typed.startsWith("up"))
            for (int i = 0; i < typed.mid(2).toInt(); ++i) QTest::keyClick(to, Qt::Key_Up);
        else
            for (const QChar c : typed)
                c == '<' ? QTest::keyClick(to, Qt::Key_Left) : QTest::keyClicks(to, QString(c));
        QCOMPARE((QStringList{to->date().toString("yyyy-MM-dd"), said()}), typedThen);
        QTest::keyClick(to, Qt::Key_Tab);
        // Lets events queued by leaving the box run before focus and messages are read.
        QCoreApplication::processEvents();
        const QWidget* focus = QApplication::focusWidget();
        QCOMPARE((QStringList{to->date().toString("yyyy-MM-dd"),
                              focus ? focus->objectName() : QString(), said()}),
                 tabThen);
        QCOMPARE(from->date(), kToday);
    }

    // An unfinished date left by a click elsewhere: the box holds its date
    // again at once, then says why and takes the focus back.
    void unfinishedLeftByAClick() {
        MessageRecorder boxes;
        QWidget w;
        auto* row = new QHBoxLayout(&w);
        QDateEdit* to = Kit::NewDate(&w, "DT2");
        QPushButton* show = Kit::NewButton(&w, "b1", "عرض");
        row->addWidget(to);
        row->addWidget(show);
        to->setDate(kToday);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        to->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(to, "7/1/26");
        show->setFocus(Qt::MouseFocusReason);
        // Checked before the event loop runs again: the date is already restored, but the message
        // is still to come. QTRY_COMPARE below then runs events until it appears.
        QCOMPARE((QStringList{to->date().toString("yyyy-MM-dd"), boxes.texts().join(" | ")}),
                 (QStringList{"2026-12-17", ""}));
        QTRY_COMPARE(boxes.texts(), QStringList{kWhole});
        QCOMPARE(QApplication::focusWidget(), to);
        QCOMPARE(to->date(), kToday);
    }

    // Backtab leaves the box for the control before it.
    void backtabLeaves() {
        QWidget w;
        auto* row = new QHBoxLayout(&w);
        QDateEdit* from = Kit::NewDate(&w, "DT1");
        QDateEdit* to = Kit::NewDate(&w, "DT2");
        row->addWidget(from);
        row->addWidget(to);
        Kit::SetFocusOrder({from, to});
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        to->setFocus(Qt::TabFocusReason);
        QTest::keyClick(to, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), from);
    }
};

PMS_TEST_MAIN(DateBoxTest)
#include "date_box_test.moc"
