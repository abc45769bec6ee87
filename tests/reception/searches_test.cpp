/*
 * Runs the reception search windows against one demo database that is loaded once and shared by
 * all tests in the class. initTestCase adds a fixed set of in-house and departed guests, and the
 * tests compare search results with those rows. Tests that need further rows insert them and
 * delete them again before comparing, so a failed comparison does not change what later tests
 * find. Windows are mostly driven through their fields and buttons without being shown, while a
 * FormRecorder stands in for modal windows and a MessageRecorder for message boxes. Model rows are
 * read back as text, so both content and order can be checked.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "KafSpelling.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "cashier/DepartedSearch.h"
#include "core/TMF.h"
#include "platform/Clock.h"
#include "platform/QueryModel.h"
#include "reception/TApplicationForm.h"
#include "reception/TComp_Rep2.h"
#include "reception/TMasters_Rep.h"
#include "reception/TMesg.h"
#include "reception/TName_Rep.h"
#include "reports/TName_Rep2.h"

// The guest name search, the party search and the temporary-account search
// on the demo hotel with a few in-house and departed guests, and the warning
// box.
class SearchesTest : public QObject {
    Q_OBJECT
    QString dbName;
    // Holds the main window for the life of the test class. The tests reach it through the global
    // MF, which is usable only once initTestCase has constructed this object.
    std::unique_ptr<TMF> mf;

    // Runs one statement with texts bound by position: the first goes to :A1, the second to :A2
    // and so on. Because names are bound rather than pasted into the SQL, they may hold quotes or
    // backslashes. An empty list binds nothing, which suits the plain deletes.
    void exec(const QString& sql, const QStringList& texts) {
        db::Query q(&MF->MyConnection1);
        q.SQL.Add(sql);
        for (int i = 0; i < texts.size(); ++i) q[QString("A%1").arg(i + 1)] = texts[i];
        q.ExecSQL();
    }
    // Collects one field from each row in the order the model holds them. Comparing the result
    // therefore checks the sort order as well as the content, and an empty model gives an empty
    // list.
    static QStringList column(QueryModel* m, const QString& field) {
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r) out << m->text(r, field);
        return out;
    }

  private slots:
    // Order matters here: the demo data is loaded first, then TMF is built, and only then can MF's
    // connection be opened for the inserts. The guests added here are the expected values of
    // nearly all the tests, so a new row with a similar name can change several results at once.
    void initTestCase() {
        dbName = TestDb::freshDatabase();
        TestDb::loadDemo(dbName);
        mf = std::make_unique<TMF>();
        TestDb::open(MF->MyConnection1, dbName);
        MF->PrnHotelName = "فندق جلفيسترو";
        // Printed lists carry the current date, so it is pinned; the list tests expect 11/03/2026.
        Clock::setFixed(QDateTime(QDate(2026, 3, 11), QTime(10, 0)));
        // in-house: two rooms, a temporary account of two rows, one of one row
        exec(
            "insert into tenantd (TenantN, RoomNo, PF, NationID, AgencyID, EnterD, ETime, "
            "ExitDate, Passport) values "
            "(:A1, '102', 5, 1, 0, '2026-03-09', '14:30:00', '2026-03-12', 'P102'),"
            "(:A2, '101', 4, 2, 1, '2026-03-10', '09:15:00', '2026-03-13', 'P101'),"
            "(:A3, '7001', 6, 1, 1, '2026-03-01', '08:00:00', null, ''),"
            "(:A4, '7001', 6, 1, 1, '2026-03-01', '08:05:00', null, ''),"
            "(:A5, '7002', 7, 1, 0, '2026-03-02', '11:00:00', null, '')",
            {"محمد علي", "علي محمد", "محمد للمقاولات", "مرافق", "سالم الهادي"});
        // departed: one from a room, one from a temporary account
        exec(
            "insert into trans (TenantN, RoomNo, PF, NationID, AgencyID, EnterD, ExitDate) values "
            "(:A1, '103', 2, 3, 0, '2026-02-01', '2026-02-04'),"
            "(:A2, '7005', 3, 1, 0, '2026-02-02', '2026-02-05')",
            {"محمد سالم", "محمد حساب مؤقت"});
    }
    // The clock stays fixed for the whole class and is handed a null time only after the last
    // test.
    void cleanupTestCase() { Clock::setFixed(QDateTime()); }

    // ---- warning box

    void warningBoxShowsTheMessage() {
        // The recorder's handler runs in place of the modal loop. It reads the title, text and
        // button caption while the box is open, then clicks the button so that the box closes with
        // its own result.
        FormRecorder forms;
        QString seen;
        forms.handler = [&](QDialog& d) {
            auto& m = static_cast<TMesg&>(d);
            seen = m.windowTitle() + "|" + m.Label1->text() + "|" + m.b1->text();
            m.b1->click();
            return m.result();
        };
        TMesg::Show(nullptr, "لا توجد غرفة بهذا الرقم");
        QCOMPARE(forms.opened, QStringList{"TMesg"});
        QCOMPARE(seen, QString("تحذير|لا توجد غرفة بهذا الرقم|موافق"));
        // The global pointer to the box has to be null again once Show returns, otherwise it would
        // still refer to a box that is finished.
        QVERIFY(!Mesg);
    }

    // ---- name search

    void nameSearchMatchesTheBeginning_data() {
        QTest::addColumn<bool>("departed");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("names");
        // the in-house temporary account "محمد للمقاولات" and the departed one
        // are not listed
        QTest::newRow("in-house") << false << "محمد" << QStringList{"محمد علي"};
        // Only the beginning counts: "محمد علي" also holds this word, but in second place, so it
        // is not expected.
        QTest::newRow("in-house, other name") << false << "علي" << QStringList{"علي محمد"};
        QTest::newRow("departed") << true << "محمد" << QStringList{"محمد سالم"};
        // Two guests could be mistaken for a match. "سالم الهادي" starts with the word but belongs
        // to temporary account 7002, and "محمد سالم" is departed and has the word at the end.
        QTest::newRow("no match") << false << "سالم" << QStringList();
        // A quote pasted into the SQL would end the string literal and break the statement. The
        // expected outcome is an ordinary empty result, and the test also checks that no message
        // appears.
        QTest::newRow("quote is data") << false << "'" << QStringList();
    }
    // The radio button selects the source, RG2 for departed and RG1 for in-house guests, and has
    // to be set before the click because the click runs the search.
    void nameSearchMatchesTheBeginning() {
        QFETCH(bool, departed);
        QFETCH(QString, prefix);
        QFETCH(QStringList, names);
        MessageRecorder msgs;
        TName_Rep w(MF->session);
        w.e1->setText(prefix);
        (departed ? w.RG2 : w.RG1)->setChecked(true);
        w.b1->click();
        QCOMPARE(column(w.Model, "TenantN"), names);
        QVERIFY(msgs.records.isEmpty());
    }

    // Pins the column order as well as the formats by reading the row cell by cell. The nation
    // number 3 comes out as its name, 2026-02-01 as 01/02/2026, and columns without a value as
    // empty text. An added or moved column makes the list differ.
    void nameSearchRowShowsItsFields() {
        TName_Rep w(MF->session);
        // Just one departed guest qualifies, since "محمد حساب مؤقت" left from account 7005, so row
        // 0 is certain to be the guest of room 103.
        w.Find_Similar_In_Trans("محمد");
        QStringList cells;
        for (int c = 0; c < w.Model->columnCount(); ++c) cells << w.Model->text(0, c);
        QCOMPARE(cells, QStringList({"2", "103", "محمد سالم", "", "", "", "تونسي", "", "",
                                     "01/02/2026", "", "04/02/2026"}));
    }

    // The two in-house guests were chosen so that the sort keys disagree. By name, "علي محمد" in
    // 101 comes before "محمد علي" in 102; by arrival, 102 (09/03) comes before 101 (10/03). A
    // click that failed to sort would therefore leave the wrong order behind.
    void titleClickSortsAndHighlights() {
        TName_Rep w(MF->session);
        w.TitleClick(1);  // nothing shown yet: nothing happens
        QCOMPARE(w.Model->highlightedColumn(), -1);
        // An empty beginning matches each in-house guest of a room, here 101 and 102; the accounts
        // 7001 and 7002 stay out.
        w.Find_Similar_In_Exist("");
        // by name
        QCOMPARE(column(w.Model, "RoomNo"), QStringList({"101", "102"}));
        w.TitleClick(9);  // by arrival
        QCOMPARE(column(w.Model, "RoomNo"), QStringList({"102", "101"}));
        QCOMPARE(w.Model->highlightedColumn(), 9);
        QCOMPARE(w.Model->headerData(9, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(),
                 QColor(Qt::yellow));
        w.TitleClick(0);  // by PF: 4, 5
        QCOMPARE(column(w.Model, "PF"), QStringList({"4", "5"}));
        QCOMPARE(w.Model->highlightedColumn(), 0);
        // A header that is not highlighted supplies no font, so the view falls back to its default
        // one.
        QVERIFY(!w.Model->headerData(1, Qt::Horizontal, Qt::FontRole).isValid());
    }

    // The handler rejects the preview at once, after noting whether it was opened maximized. The
    // first double click comes before any search and has to be ignored, because row 0 does not
    // exist yet.
    void doubleClickPreviewsTheGuestCard() {
        FormRecorder forms;
        bool maximized = false;
        forms.handler = [&](QDialog& d) {
            maximized = d.windowState() & Qt::WindowMaximized;
            return int(QDialog::Rejected);
        };
        TName_Rep w(MF->session);
        w.GridDblClick(0);  // no rows: nothing
        QVERIFY(forms.opened.isEmpty());
        w.Find_Similar_In_Exist("محمد");
        w.GridDblClick(0);
        QCOMPARE(forms.opened, QStringList{"ReportPreview"});
        QVERIFY(maximized);
    }

    // The search runs first so that there is a row to lose: closing has to clear the result as
    // well as the typed name, or the next opening would show old rows.
    void closingEmptiesTheName() {
        TName_Rep w(MF->session);
        w.e1->setText("محمد");
        w.b1->click();
        w.b2->click();
        QVERIFY(w.e1->text().isEmpty());
        QCOMPARE(w.Model->rowCount(), 0);
    }

    // ---- party search

    void partySearchMatchesAnyPart_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ids");
        // The word stands between two others in "وكالة السفر الدولية", party 2, so a search
        // limited to the beginning of the name would miss it.
        QTest::newRow("middle of the name") << "السفر" << QStringList{"2"};
        QTest::newRow("quote is data") << "'" << QStringList();
    }
    // No button is clicked: changing the text is enough to run this search.
    void partySearchMatchesAnyPart() {
        QFETCH(QString, text);
        QFETCH(QStringList, ids);
        TComp_Rep2 w(MF->session);
        w.Edit2->setText(text);
        QCOMPARE(column(w.Model, "ID"), ids);
    }

    // A typed backslash is a backslash; "%" and "_" typed by the operator
    // stay wildcards. Each search lists the names it finds among a name with
    // a backslash and one with a blank in the same place.
    void typedBackslashIsACharacter_data() {
        // Rows are built for three searches from one pair of names that differ in a single
        // character. The search names are streamed as const char*, which QTest stores as QString,
        // matching the column type that QFETCH asks for.
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        // The C++ literal "\\" is one backslash, so both names have the same length and differ
        // only between the two words.
        const QString slash = "عمر\\الامل", blank = "عمر الامل";
        for (const char* search : {"party", "account", "name"}) {
            const QByteArray s(search);
            // the name search matches the beginning of the name
            if (s != "name")
                QTest::newRow(s + ", backslash alone") << search << "\\" << QStringList{slash};
            QTest::newRow(s + ", backslash inside") << search << "عمر\\ال" << QStringList{slash};
            QTest::newRow(s + ", percent stays a wildcard")
                << search << "عمر%الامل" << QStringList{slash, blank};
            // An underscore stands for exactly one character in a LIKE pattern, here either the
            // backslash or the blank, so both names are expected.
            QTest::newRow(s + ", underscore stays a wildcard")
                << search << "عمر_الامل" << QStringList{slash, blank};
        }
        // The end of the text is a case of its own: in a LIKE pattern an unescaped backslash there
        // would change the meaning of whatever character follows it.
        QTest::newRow("name, backslash at the end") << "name"
                                                    << "عمر\\" << QStringList{slash};
    }
    // Each data row inserts its two names, searches and deletes them again. The delete comes
    // before QCOMPARE because a failing QCOMPARE returns from the function at once and would leave
    // the rows for the next run.
    void typedBackslashIsACharacter() {
        QFETCH(QString, search);
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        const QStringList both = {"عمر\\الامل", "عمر الامل"};
        QStringList found;
        if (search == "party") {
            exec("insert into agency_info (ID, Agency) values (90, :A1), (91, :A2)", both);
            TComp_Rep2 w(MF->session);
            w.Edit2->setText(text);
            found = column(w.Model, "Agency");
            exec("delete from agency_info where ID in (90, 91)", {});
        } else {
            // a temporary account (7090) and a guest of a room (102)
            const QString room = search == "account" ? "7090" : "102";
            exec(
                "insert into tenantd (TenantN, RoomNo, PF, NationID, AgencyID, EnterD) values "
                "(:A1, '" +
                    room +
                    "', 90, 1, 0, '2026-03-01'), "
                    "(:A2, '" +
                    room + "', 91, 1, 0, '2026-03-01')",
                both);
            if (search == "account") {
                TMasters_Rep w(MF->session);
                w.Edit2->setText(text);
                found = column(w.Model, "TenantN");
            } else {
                TName_Rep w(MF->session);
                w.e1->setText(text);
                w.b1->click();
                found = column(w.Model, "TenantN");
            }
            exec("delete from tenantd where PF in (90, 91)", {});
        }
        // Which of the two names sorts first is not what is tested here, so both sides are sorted
        // and only the set of names counts.
        found.sort();
        names.sort();
        QCOMPARE(found, names);
    }

    // A name is stored byte for byte with the kafs it was written with, so
    // one name may hold both (typed on two keyboards, pasted, or written by
    // another workstation). Every name search finds the name in each of its
    // spellings whichever kafs the typed text holds; a name that only looks
    // alike is not found.
    void namesFoundWithEitherKaf_data() {
        // The name has two kafs, one in each word, and the two-letter pattern sets the form of
        // each, which gives four spellings. Six searches with four spellings make 24 rows. The
        // typed text is the beginning of the stored name, so it suits searches by beginning and by
        // any part.
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("typed");
        for (const char* search : {"in-house", "departed", "in-house report", "account",
                                   "checked-out invoices", "check-in similar names"})
            for (const char* kafs : {"hh", "kk", "hk", "kh"})
                QTest::newRow(QByteArray(search) + ", typed " + kafs)
                    << search << KafSpelled(QString::fromUtf8("كمال الكي"), kafs);
    }
    // Stores six names, four spellings and two that only look alike, in the table the chosen
    // search reads. It then runs that search with one typed spelling and expects exactly the four
    // spellings back. Cleaning up happens before the comparison, so a failure leaves nothing
    // behind.
    void namesFoundWithEitherKaf() {
        QFETCH(QString, search);
        QFETCH(QString, typed);
        const QString name = QString::fromUtf8("كمال الكيلاني");
        const QStringList spellings = {KafSpelled(name, "hh"), KafSpelled(name, "kk"),
                                       KafSpelled(name, "hk"), KafSpelled(name, "kh")};
        // Rows as they were written, byte for byte, beside names that only
        // look alike.
        QStringList values;
        // Each name is converted to the database's bytes and written as a hexadecimal literal such
        // as X'..', so no text conversion on the way can turn one kaf into the other. One
        // lookalike shares only the first word, the other has its letters in a different order.
        for (const QString& n : spellings + QStringList{QString::fromUtf8("كمال علي"),
                                                        QString::fromUtf8("كامل الكيلاني")})
            values << "X'" + QString::fromLatin1(db::toAnsi(n).toHex()) + "'";
        // The table has to be the one the search reads: trans for departed guests and checked-out
        // invoices, personinfo for the similar names at check-in, tenantd for the rest.
        const QString table = search == "departed" || search == "checked-out invoices" ? "trans"
                              : search == "check-in similar names" ? "personinfo"
                                                                   : "tenantd";
        const QString room = search == "account" ? "7090" : "102";
        // PF runs from 92 to 97 for the six names, and the delete further down relies on that
        // range; another name in the list needs a wider one. Rows in personinfo are marked by
        // passport K9 instead.
        for (int i = 0; i < values.size(); ++i)
            exec(table == "personinfo"
                     ? "insert into personinfo (TenantN, NationID, Passport) values (" + values[i] +
                           ", 1, 'K9')"
                     : "insert into " + table +
                           " (TenantN, RoomNo, PF, NationID, AgencyID, EnterD, ExitDate, GStatus) "
                           "values (" +
                           values[i] + ", '" + room + "', " + QString::number(92 + i) +
                           ", 1, 0, '2026-03-01', '2026-03-05', 1)",
                 {});
        QStringList found;
        if (search == "in-house" || search == "departed") {
            TName_Rep w(MF->session);
            w.e1->setText(typed);
            (search == "departed" ? w.RG2 : w.RG1)->setChecked(true);
            w.b1->click();
            found = column(w.Model, "TenantN");
        } else if (search == "in-house report") {
            TName_Rep2 w(MF->session);
            // The window is never shown, so its activation step is called by hand before the text
            // is typed.
            w.FormActivate();
            w.e1->setText(typed);
            found = column(w.Model, "TenantN");
            w.e1->setText(QString());
        } else if (search == "account") {
            TMasters_Rep w(MF->session);
            w.Edit2->setText(typed);
            found = column(w.Model, "TenantN");
        } else if (search == "check-in similar names") {
            TApplicationForm w(MF->session);
            w.Find_Similar(typed);
            found = column(w.DBGrid2->queryModel(), "TenantN");
        } else {
            // This search has no window here: the filters are turned into a statement, applied to
            // a query and read row by row. Both dates equal the exit date of the inserted rows,
            // 05/03/2026, so the guests who left in February fall outside the period.
            DepartedFilters f;
            f.from = QDate(2026, 3, 5);
            f.to = QDate(2026, 3, 5);
            f.byName = true;
            f.name = typed;
            db::Query q(&MF->MyConnection1);
            Departed_Statement(f).ApplyTo(q);
            q.Open();
            for (; !q.Eof(); q.Next()) found << q.FieldByName("TenantN").AsString();
        }
        if (table == "personinfo")
            exec("delete from personinfo where Passport='K9'", {});
        else
            exec("delete from " + table + " where PF between 92 and 97", {});
        QStringList expected = spellings;
        found.sort();
        expected.sort();
        QCOMPARE(found, expected);
    }

    // The value goes into the window's Place: 0 when it is opened from the menu, 1 when a caller
    // wants a party back.
    void partyDoubleClickHandsBackOnlyWhenChoosing_data() {
        QTest::addColumn<int>("place");
        QTest::newRow("menu") << 0;
        QTest::newRow("choosing") << 1;
    }
    // The same double click has two outcomes. With Place 1 the window is accepted, Picked holds
    // party 2 and its name, and Place is back at 0; with Place 0 nothing is picked and the window
    // ends as rejected. The values are read inside the handler, while the window is still open.
    void partyDoubleClickHandsBackOnlyWhenChoosing() {
        QFETCH(int, place);
        FormRecorder forms;
        QString handed;
        forms.handler = [&](QDialog& d) {
            auto& w = static_cast<TComp_Rep2&>(d);
            w.Edit2->setText("السفر");
            w.GridDblClick(0);
            handed = QString("%1|%2|%3").arg(w.Picked.ID, w.Picked.Name).arg(w.Place);
            return w.result();
        };
        // The last argument sets Place before the window runs, so the handler already finds the
        // chosen mode.
        const int result =
            Forms::OpenMade<TComp_Rep2>(nullptr, Comp_Rep2, new TComp_Rep2(MF->session, nullptr),
                                        [&](TComp_Rep2& w) { w.Place = place; });
        QCOMPARE(result, int(place ? QDialog::Accepted : QDialog::Rejected));
        QCOMPARE(handed, place ? QString("2|وكالة السفر الدولية|0") : QString("||0"));
    }

    // The texts are looked up as whole entries of TextLines, so a heading that is merely part of a
    // longer text does not count. The printed row count has to follow the listed rows, not the
    // full table.
    void partyListPrintsTheListedRows() {
        TComp_Rep2 w(MF->session);
        w.Edit2->setText("ال");
        const QStringList text = w.List().TextLines();
        for (const char* t :
             {"فندق جلفيسترو", "قائمة الحسابات الجارية", "التاريخ", "11/03/2026", "ر.م",
              "رقم الحساب", "الاســـــــــــــــــــــــــــــــــــــــم", "وكالة السفر الدولية"})
            QVERIFY2(text.contains(QString::fromUtf8(t)), t);
        QCOMPARE(w.List().RowCount(), w.Model->rowCount());
        FormRecorder forms;
        w.b1->click();
        QCOMPARE(forms.opened, QStringList{"ReportPreview"});
    }

    // ---- temporary-account search

    void accountNumberSearch_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("messages");
        const QStringList none{"لا يوجد نزيل بهذه الغرفة"};
        QTest::newRow("holder and companion")
            << "7001"
            << "2" << QStringList{"محمد للمقاولات", "مرافق"} << QStringList();
        QTest::newRow("no such account") << "7999"
                                         << "0" << QStringList() << none;
        // Room 101 does have a guest in house, yet this search covers temporary accounts only and
        // answers as if nobody were there.
        QTest::newRow("a room is no account") << "101"
                                              << "0" << QStringList() << none;
        // An empty number is not a search: the count field stays empty instead of showing 0, and
        // no message appears.
        QTest::newRow("empty: nothing") << ""
                                        << "" << QStringList() << QStringList();
    }
    // Checks count, names and messages together, since a failed search has to report 0, list
    // nothing and show exactly one information message.
    void accountNumberSearch() {
        QFETCH(QString, number);
        QFETCH(QString, count);
        QFETCH(QStringList, names);
        QFETCH(QStringList, messages);
        MessageRecorder msgs;
        TMasters_Rep w(MF->session);
        w.e1->setText(number);
        w.b1->click();
        QCOMPARE(w.Edit1->text(), count);
        QCOMPARE(column(w.Model, "TenantN"), names);
        QCOMPARE(msgs.texts(), messages);
        if (!messages.isEmpty()) QCOMPARE(msgs.records.first().icon, MsgIcon::Information);
    }

    // Showing all gives three rows, because account 7001 has a holder and a companion. Row 2 is
    // account 7002, whose party number 0 is displayed as "نقدي". The text search then replaces the
    // full list, and "الهادي" matches although it is the second word of the name.
    void accountsShowAllAndByName() {
        TMasters_Rep w(MF->session);
        w.b2->click();
        QCOMPARE(w.Edit1->text(), QString("3"));
        QCOMPARE(column(w.Model, "RoomNo"), QStringList({"7001", "7001", "7002"}));
        QCOMPARE(w.Model->text(2, "Agency"), QString("نقدي"));
        QCOMPARE(w.Model->text(2, "EnterD"), QString("02/03/2026"));
        QCOMPARE(w.Model->text(2, "ETIME"), QString("11:00:00"));
        w.Edit2->setText("الهادي");
        QCOMPARE(column(w.Model, "RoomNo"), QStringList{"7002"});
        w.Edit2->setText("'");
        QCOMPARE(w.Model->rowCount(), 0);
    }

    void accountDoubleClickHandsBackOnlyWhenChoosing_data() {
        QTest::addColumn<int>("place");
        QTest::newRow("menu") << 0;
        QTest::newRow("choosing") << 1;
    }
    // Works like the party window, but what is handed back as ID is the account number 7002
    // together with the holder's name. Account 7002 has a single row, so row 0 is unambiguous.
    void accountDoubleClickHandsBackOnlyWhenChoosing() {
        QFETCH(int, place);
        FormRecorder forms;
        QString handed;
        forms.handler = [&](QDialog& d) {
            auto& w = static_cast<TMasters_Rep&>(d);
            w.e1->setText("7002");
            w.b1->click();
            w.GridDblClick(0);
            handed = QString("%1|%2|%3").arg(w.Picked.ID, w.Picked.Name).arg(w.Place);
            return w.result();
        };
        const int result = Forms::OpenMade<TMasters_Rep>(nullptr, Masters_Rep,
                                                         new TMasters_Rep(MF->session, nullptr),
                                                         [&](TMasters_Rep& w) { w.Place = place; });
        QCOMPARE(result, int(place ? QDialog::Accepted : QDialog::Rejected));
        QCOMPARE(handed, place ? QString("7002|سالم الهادي|0") : QString("||0"));
    }

    // The report is built from the rows listed at that moment, so b2 has to fill the list first.
    void accountListPrintsTheListedRows() {
        TMasters_Rep w(MF->session);
        w.b2->click();
        const Report r = w.List();
        QCOMPARE(r.RowCount(), 3);
        const QStringList text = r.TextLines();
        for (const char* t : {"فندق جلفيسترو", "قائمة الحسابات المؤقتة", "11/03/2026",
                              "الجهـــــــــــــــــــة", "محمد للمقاولات", "7002", "3"})
            QVERIFY2(text.contains(QString::fromUtf8(t)), t);
    }

    void closingEmptiesTheAccountNumber() {
        TMasters_Rep w(MF->session);
        w.e1->setText("7001");
        w.b1->click();
        w.b4->click();
        QVERIFY(w.e1->text().isEmpty());
        QCOMPARE(w.Model->rowCount(), 0);
    }

    // ---- main window commands

    void menuCommandsOpenTheWindows_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::newRow("MN57") << "MN57"
                              << "TNations";
        QTest::newRow("MN11") << "MN11"
                              << "TName_Rep";
        QTest::newRow("MN3") << "MN3"
                             << "TComp_Rep2";
        QTest::newRow("MN30") << "MN30"
                              << "TComp_Rep2";
        QTest::newRow("MN16") << "MN16"
                              << "TMasters_Rep";
    }
    // No handler is set, since only the opened window matters. Comparing the whole list also
    // catches a command that opens a second window. MN3 and MN30 lead to the same one.
    void menuCommandsOpenTheWindows() {
        QFETCH(QString, command);
        QFETCH(QString, window);
        FormRecorder forms;
        MF->RunCommand(command);
        QCOMPARE(forms.opened, QStringList{window});
    }
};

// The .moc file has to be included below because the Q_OBJECT class is defined in a source file
// and not in a header.
PMS_TEST_MAIN(SearchesTest)
#include "searches_test.moc"
