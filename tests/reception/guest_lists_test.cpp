/*
 * Drives three reception windows, TBlackList, TReminder and Tforbiddensrvs, against a demo
 * database. Each test builds a window on MF->session, fills its fields and calls its handlers
 * directly, so a handler that focus or a click would trigger runs only when the test calls it.
 * Results are judged from the texts that MessageRecorder collects and from rows read back through
 * desk.check. The fixed clock and the seeded guests let dates, times and names be compared as
 * literals.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "DemoDesk.h"
#include "RowCheck.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/TMF.h"
#include "platform/Clock.h"
#include "platform/QueryModel.h"
#include "reception/TBlackList.h"
#include "reception/TReminder.h"
#include "reception/Tforbiddensrvs.h"

// The reception's kept lists on the demo hotel at 18:20:05 on 10/03/2025
// (business day 10/03/2025, shift 5): bans, room notes and per-party
// service limits. Room 101 holds Nadia and Rami.
class GuestListsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    DemoDesk desk;

    void exec(const QString& sql) { desk.check->ExecSQL(sql); }
    QStringList rows(const QString& sql) { return TestDb::rows(*desk.check, sql); }
    // Expected traceop row. Operator, date, time and PC are the same for each logged action here,
    // so only the varying columns are parameters. For service limits, the room and PF columns
    // carry the service and the party instead.
    QVariantMap logRow(int sn, const QString& operation, const QString& details,
                       const QString& room, const QString& pf) {
        return {{"SN", QString::number(sn)},
                {"Operator", "admin"},
                {"XDate", "2025-03-10"},
                {"XTime", "18:20:05"},
                {"Operation", operation},
                {"Details", details},
                {"PC", "DESK1"},
                {"RoomNo", room},
                {"PF", pf}};
    }

  private slots:
    void initTestCase() { mf = std::make_unique<TMF>(); }
    // Qt Test runs this before each test function and each data row, so every case starts from a
    // reopened desk and the same two guests.
    void init() {
        desk.open();
        Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(18, 20, 5)));
        exec(
            "INSERT INTO tenantd (ID, TenantN, RoomNo, Passport) VALUES "
            "(1, 'Nadia', '101', 'P-1'), (2, 'Rami', '101', 'P-2')");
    }

    // ---- bans

    // The checks in order, then the question: No writes nothing, Yes writes
    // the row and its log row and keeps name, nationality and passport.
    void banChecks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("messages");
        const QString q = "هل ترغب في اضافة Rami الى قائمة الممنوعين";
        QTest::newRow("no name") << ""
                                 << "x" << int(MsgResult::Yes)
                                 << QStringList{"الرجاء تحديد اسم الشخص الممنوع من الاقامة"};
        QTest::newRow("no reason")
            << "Rami"
            << "" << int(MsgResult::Yes) << QStringList{"الرجاء تحديد سبب المنع"};
        // With both fields empty only the name message is expected, so the first failed check must
        // end the save.
        QTest::newRow("name before reason")
            << ""
            << "" << int(MsgResult::Yes)
            << QStringList{"الرجاء تحديد اسم الشخص الممنوع من الاقامة"};
        QTest::newRow("answered no") << "Rami"
                                     << "x" << int(MsgResult::No) << QStringList{q};
    }
    void banChecks() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QFETCH(int, answer);
        QFETCH(QStringList, messages);
        MessageRecorder msgs;
        // The refusal rows carry Yes, so a check that failed to stop the save would go on to the
        // question and show up as an extra message or a written row.
        msgs.fallbackQuestion = MsgResult(answer);
        TBlackList w(MF->session);
        w.show();
        w.E4->setText(name);
        w.E2->setText(reason);
        w.B1Click();
        QCOMPARE(msgs.texts(), messages);
        // Counts cannot be negative, so a sum of 0 proves both tables empty.
        QCOMPARE(rows("SELECT (SELECT count(*) FROM prohibted) + (SELECT count(*) FROM traceop)"),
                 QStringList{"0"});
    }

    void aBanFromTheGuestList() {
        MessageRecorder msgs;
        TBlackList w(MF->session);
        w.show();
        QCOMPARE(w.Model1->rowCount(), 2);
        // The list order is not assumed: with exactly two rows, Rami is in row 0 or else in row 1.
        w.DBGrid1DblClick(w.Model1->text(0, "TenantN") == "Rami" ? 0 : 1);
        QCOMPARE(w.E4->text(), QString("Rami"));
        w.E5->setText("ليبي");
        w.E2->setText("اتلاف ممتلكات");
        w.E3->setText("مرتين");
        w.B1Click();
        QCOMPARE(msgs.texts(), QStringList({"هل ترغب في اضافة Rami الى قائمة الممنوعين",
                                            "تم اضافة هذا الاسم الى قائمة الممنوعين"}));
        // The test types no passport, so P-2 can only come from the guest row that was
        // double-clicked.
        compareRow(readRow(*desk.check, "SELECT * FROM prohibted"),
                   {{"Passport", "P-2"},
                    {"Name", "Rami"},
                    {"NationID", "ليبي"},
                    {"Reason1", "اتلاف ممتلكات"},
                    {"Reason2", "مرتين"},
                    {"Prohibit_date", "2025-03-10"}});
        // Room and PF are logged as 0 although Rami stays in room 101: a ban belongs to the
        // person, not to a stay.
        compareRow(readRow(*desk.check, "SELECT * FROM traceop"),
                   logRow(1, "اضافة اسم الى قائمة المننوعين", "Rami", "0", "0"));
        // Only the reasons are cleared. The name stays, which is why the second save below needs
        // nothing but a new reason.
        QVERIFY(w.E2->text().isEmpty() && w.E3->text().isEmpty());
        QCOMPARE(w.E4->text(), QString("Rami"));
        // The list shows the typed nationality; the same person may be added again.
        QCOMPARE(w.Model2->text(0, "NationID"), QString("ليبي"));
        w.E2->setText("again");
        w.B1Click();
        QCOMPARE(rows("SELECT Name, Reason1 FROM prohibted ORDER BY Reason1"),
                 QStringList({"Rami|again", "Rami|اتلاف ممتلكات"}));
    }

    // ---- room notes

    void aNoteForAGuestAndItsDeletion() {
        MessageRecorder msgs;
        TReminder w(MF->session);
        w.show();
        w.E1->setText("101");
        // Leaving the room field fills the guest box; the first guest of 101, Nadia, becomes the
        // current one.
        w.E1Exit();
        QCOMPARE(w.E2->currentText(), QString("Nadia"));
        w.DP->setDate(QDate(2025, 3, 12));
        w.E3->setText("الاستقبال");
        w.E4->setText("طرد في الاستقبال");
        w.B1Click();
        QCOMPARE(msgs.texts(), QStringList{"تم تسجيل الملاحظة"});
        // The date is the one picked, 12/03, while the time is the clock's at saving.
        compareRow(readRow(*desk.check, "SELECT * FROM reminder"), {{"sn", "1"},
                                                                    {"XDate", "2025-03-12"},
                                                                    {"XTime", "18:20:05"},
                                                                    {"Room", "101"},
                                                                    {"Lodger", "Nadia"},
                                                                    {"NoteFrom", "الاستقبال"},
                                                                    {"Notes1", "طرد في الاستقبال"},
                                                                    {"Notes2", ""},
                                                                    {"ShiftNo", "5"}});
        QVERIFY(w.E1->text().isEmpty() && w.E2->count() == 0 && w.E4->text().isEmpty());
        QCOMPARE(w.Model->rowCount(), 1);

        msgs.clear();
        // One No is queued, for the first double-click only. The second gets the recorder's
        // default answer, which lets the deletion through.
        msgs.answer(MsgResult::No);
        w.DBGrid1DblClick(0);
        QCOMPARE(rows("SELECT count(*) FROM reminder"), QStringList{"1"});
        w.DBGrid1DblClick(0);
        QCOMPARE(msgs.texts(), QStringList({"هل تم تبليغ الرسالة وترغب في حذفها",
                                            "هل تم تبليغ الرسالة وترغب في حذفها"}));
        QCOMPARE(rows("SELECT count(*) FROM reminder"), QStringList{"0"});
        QCOMPARE(w.Model->rowCount(), 0);
        // Neither saving nor deleting a note is logged, unlike bans and service limits.
        QCOMPARE(rows("SELECT count(*) FROM traceop"), QStringList{"0"});
    }

    // An unoccupied room warns and the note is still saved as typed; no
    // message refuses.
    void notesForEmptyRoomsAndEmptyMessages() {
        MessageRecorder msgs;
        TReminder w(MF->session);
        w.show();
        w.E1->setText("105");
        w.E1Exit();
        w.B1Click();
        QCOMPARE(msgs.texts(), QStringList({"هذه الغرفة غير مشغولة", "الرجاء تحديد الرسالة"}));
        QCOMPARE(rows("SELECT count(*) FROM reminder"), QStringList{"0"});
        // The refused save kept room 105 in its field, so only the message has to be typed.
        w.E4->setText("call home");
        w.B1Click();
        // The empty part between the bars is the missing guest. The date was never picked, so it
        // is the current day; rows() gives it as day/month/year where readRow gives
        // year-month-day.
        QCOMPARE(rows("SELECT Room, Lodger, Notes1, XDate FROM reminder"),
                 QStringList{"105||call home|10/03/2025"});
    }

    // ---- per-party service limits

    // A pair already limited is refused naming its row, whether that row is
    // per party or per invoice; another party passes; 12.5 is kept as 12.500.
    void partyLimits() {
        exec(
            "INSERT INTO agency_info (ID, Agency, Comp_Status) VALUES (12, 'Twelve', 1), "
            "(13, 'Thirteen', 1)");
        // Row 7 has no invoice and row 8 is tied to invoice 44, one of each kind. The highest sn
        // is 8, so the next saved row gets 9.
        exec(
            "INSERT INTO forbiddensrvs (sn, Agencyid, ServCode, maxamount, InvoiceNo) VALUES "
            "(7, 12, 5, '20.000', NULL), (8, 1, 2, '0.000', 44)");
        MessageRecorder msgs;
        Tforbiddensrvs w(MF->session);
        w.show();
        // Number and name boxes are parallel lists, so each name is chosen by the index found for
        // its number.
        auto save = [&](const QString& party, const QString& code, const QString& amount) {
            w.cbbAgencyid->setCurrentIndex(w.cbbAgencyid->findText(party));
            w.cbbAgencyName->setCurrentIndex(w.cbbAgencyid->currentIndex());
            w.cbbSrvsCode->setCurrentIndex(w.cbbSrvsCode->findText(code));
            w.cbbSrvsName->setCurrentIndex(w.cbbSrvsCode->currentIndex());
            w.edtMaxAmount->setText(amount);
            w.btnSaveClick();
        };
        // The amounts differ from the stored ones (30 against 20.000, 5 against 0.000), so the
        // pair alone causes the refusal.
        save("12", "5", "30");
        save("1", "2", "5");
        QCOMPARE(msgs.texts(), QStringList({" سبق تحديد هذه الخدمة لهذه الجهة  تسلسل رقم 7",
                                            " سبق تحديد هذه الخدمة لهذه الجهة  تسلسل رقم 8"}));
        QCOMPARE(rows("SELECT count(*) FROM forbiddensrvs"), QStringList{"2"});
        msgs.clear();
        // Service 5 is limited for party 12 but not for 13, so this save passes.
        save("13", "5", "12.5");
        QCOMPARE(msgs.texts(), QStringList{"تم نحديد هذه الخدمة للجهة بصورة صحيحة"});
        compareRow(readRow(*desk.check, "SELECT * FROM forbiddensrvs WHERE Agencyid = 13"),
                   {{"sn", "9"},
                    {"Agencyid", "13"},
                    {"ServCode", "5"},
                    {"maxamount", "12.500"},
                    {"InvoiceNo", QVariant()}});
        // SN 1 shows that the two refused saves logged nothing.
        compareRow(readRow(*desk.check, "SELECT * FROM traceop"),
                   logRow(1, "تحديد خدمات", "Thirteen=>12.500", "5=>ثلاجة غرف", "13"));
        QCOMPARE(w.edtMaxAmount->text(), QString("0.000"));
        QCOMPARE(w.Model->rowCount(), 3);

        // Deleting a row after the question logs the deleted row.
        msgs.clear();
        // Row 0 is sn 7. The entry field now reads 0.000, so the 20.000 logged below must come
        // from the deleted row.
        w.DBGrid1DblClick(0);
        QCOMPARE(msgs.texts(), QStringList{"هل ترغب فعلاً في حذف هذه الخدمة للجهة "});
        QCOMPARE(rows("SELECT sn FROM forbiddensrvs ORDER BY sn"), QStringList({"8", "9"}));
        compareRow(readRow(*desk.check, "SELECT * FROM traceop WHERE SN = 2"),
                   logRow(2, "حذف تحديد خدمات", "Twelve=>20.000", "5=>ثلاجة غرف", "12"));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so its generated moc file has to be included after
// it; without that the program does not link.
PMS_TEST_MAIN(GuestListsTest)
#include "guest_lists_test.moc"
