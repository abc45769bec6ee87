/*
 * Tests how operators are added, deleted, listed and given new passwords, mostly by filling the
 * real forms and calling their button handlers. Each test starts with a fixed clock, workstation
 * name and signed-in operator, which is what makes whole log rows predictable. The handlers work
 * on the window's session, and the results are read back from staffd, rightsnew and traceop. Where
 * two workstations meet, a second connection plays the other one and its changes are timed against
 * the handler's own locking. Refused actions are checked as strictly as successful ones: the
 * messages, and that nothing was written.
 */
#include <thread>

#include "CoreFixture.h"
#include "RowCheck.h"
#include "TestApp.h"
#include "core/Operators.h"
#include "core/TChg_pass.h"
#include "core/TDel_user.h"
#include "core/TNew_user.h"
#include "core/TOperatorList.h"
#include "core/Tcheck_user.h"
#include "platform/Clock.h"
#include "platform/QueryModel.h"

// Adding, deleting and listing operators and changing their passwords,
// against a real database.
class OperatorsTest : public QObject {
    Q_OBJECT
    CoreFixture fx;

    QVariantMap row(const QString& sql) { return readRow(fx.mf->MyConnection1, sql); }
    // Queries by database name instead of through the window's connection, so the answer does not
    // depend on what that connection has left open. Names are stored as Windows-1256 bytes and
    // converted on the way out. The order is by OperatorID, which the expected lists follow, and
    // an empty table gives an empty list.
    QStringList names() {
        return QString::fromUtf8(TestDb::client(fx.dbName,
                                                "select convert(binary Operator using cp1256) from "
                                                "staffd order by OperatorID"))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The full traceop row to expect; operator, date, time and workstation repeat the values fixed
    // in init and must change together with them. SN is 1, so this fits only the first entry a
    // test logs. RoomNo is a parameter because adding leaves it empty while a password change
    // writes 0.
    QVariantMap logRow(const QString& operation, const QString& details, const QString& room) {
        return {{"SN", "1"},           {"Operator", "مدير"},     {"XDate", "2024-05-02"},
                {"XTime", "09:30:15"}, {"Operation", operation}, {"Details", details},
                {"PC", "DESK-1"},      {"RoomNo", room},         {"PF", "0"}};
    }
    // A new operator starts without any right: A1 to A100 are all 0. The whole row is compared, so
    // a column with another default shows up too.
    QVariantMap newRightsRow(int id, const QString& name) {
        QVariantMap r{{"uname", name}, {"UID", QString::number(id)}};
        for (int n = 1; n <= 100; ++n) r.insert(QStringLiteral("A%1").arg(n), "0");
        return r;
    }
    // Goes through the form, not AddOperator, so the messages shown to the user are covered as
    // well. The form lives only for this call.
    void addThrough(const QString& name, const QString& password, const QString& confirmation) {
        TNew_user w(fx.mf->session, fx.mf.get());
        w.E2->setText(name);
        w.E3->setText(password);
        w.E4->setText(confirmation);
        w.SB1Click();
    }

  private slots:
    void init() {
        fx.open();
        Clock::setFixed(QDateTime(QDate(2024, 5, 2), QTime(9, 30, 15)));
        // The workstation name is set on the window itself because these tests do not run the
        // start or activation that would fill it.
        fx.mf->GenPCName = QStringLiteral("DESK-1");
        fx.mf->session.operatorName = QStringLiteral("مدير");
        fx.sql(QStringLiteral("insert into naflag (NAF) values (0)"));
    }
    void cleanup() {
        fx.close();
        Clock::setFixed(QDateTime());
    }

    // The operator row, his rights row with the table's defaults and the log
    // row; the Arabic password is stored as SHA-1 of its Windows-1256 bytes.
    // Once A83 is granted he signs in with it.
    void addWritesOperatorRightsAndLog() {
        MessageRecorder msgs;
        TNew_user w(fx.mf->session, fx.mf.get());
        w.E2->setText(QStringLiteral("خالد"));
        w.E3->setText(QStringLiteral("سري"));
        w.E4->setText(QStringLiteral("سري"));
        w.SB1Click();
        QCOMPARE(msgs.texts(), QStringList{"تم اضافة هذا المشغل بنجاح"});
        QCOMPARE(msgs.records.first().icon, MsgIcon::Confirmation);
        // Joining the three texts checks in one step that all boxes were emptied after success.
        QCOMPARE(w.E2->text() + w.E3->text() + w.E4->text(), QString());

        // "سري" in Windows-1256.
        const QString digest = QString::fromLatin1(sha1Hex(QByteArray("\xd3\xd1\xed")));
        // The ID is 1 because the table was empty. The same number must turn up as UID in the
        // rights row below, which ties the two together.
        compareRow(row("select * from staffd"), {{"OperatorID", "1"},
                                                 {"Operator", "خالد"},
                                                 {"OpLevel", "0"},
                                                 {"Password2", digest},
                                                 {"SkinDir", ""},
                                                 {"Skin", ""},
                                                 {"UName", ""}});
        compareRow(row("select * from rightsnew"), newRightsRow(1, QStringLiteral("خالد")));
        compareRow(row("select * from traceop"), logRow("اضافة مشغل", "خالد", ""));

        // The new operator has no rights yet, so the one he needs is granted by hand before the
        // form is activated. Signing in then proves that the stored digest matches what the
        // sign-in computes from the same Arabic password.
        fx.sql(QStringLiteral("update rightsnew set A83=1"));
        Tcheck_user signIn(fx.mf->session, *fx.mf, fx.mf.get());
        signIn.FormActivate();
        signIn.CB3->setEditText(QStringLiteral("1"));
        signIn.CB3Exit();
        signIn.Edit2->setText(QStringLiteral("سري"));
        signIn.SpeedButton1Click();
        QCOMPARE(fx.mf->session.operatorName, QStringLiteral("خالد"));
        QCOMPARE(fx.mf->session.operatorId, 1);
    }

    // The checks speak in order; a refused add writes nothing.
    void addRefusals_data() {
        // The order is: empty boxes, mismatch, reserved name, name taken, and the first failure
        // ends the check. The silent row with confirmation missing is also a mismatch (1 against
        // nothing), so it shows that emptiness is tested first. The last two rows carry two faults
        // each and must report the mismatch alone.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("empty name: silent") << ""
                                            << "1"
                                            << "1" << QStringList();
        QTest::newRow("empty confirmation: silent") << "علي"
                                                    << "1"
                                                    << "" << QStringList();
        QTest::newRow("mismatch") << "علي"
                                  << "1"
                                  << "2" << QStringList{"كلمة المرور والتأكيد غير متطابقتين"};
        QTest::newRow("programmer name")
            << "مبرمج النظام"
            << "1"
            << "1" << QStringList{"لا يمكن اضافة مشغل بهذا الاسم ياباشا"};
        QTest::newRow("name taken") << "سالم"
                                    << "1"
                                    << "1" << QStringList{"يوجد مشغل بنفس الاسم"};
        QTest::newRow("programmer name and mismatch: mismatch first")
            << "مبرمج النظام"
            << "1"
            << "2" << QStringList{"كلمة المرور والتأكيد غير متطابقتين"};
        QTest::newRow("taken name and mismatch: mismatch first")
            << "سالم"
            << "1"
            << "2" << QStringList{"كلمة المرور والتأكيد غير متطابقتين"};
    }
    void addRefusals() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QStringList, messages);
        // One operator with his rights row is present from the start, so the expected counts below
        // are 1 and not 0. He also serves as the taken name.
        fx.addOperator(3, QStringLiteral("سالم"), 3, QStringLiteral("1234"));
        fx.addRights(3, QStringLiteral("سالم"));
        MessageRecorder msgs;
        addThrough(name, password, confirmation);
        QCOMPARE(msgs.texts(), messages);
        QCOMPARE(names(), QStringList{"سالم"});
        QCOMPARE(fx.count("rightsnew"), 1);
        QCOMPARE(fx.count("traceop"), 0);
    }

    // A blank typed into a password box is refused and dropped.
    void blankInPasswordIsRefused() {
        MessageRecorder msgs;
        TNew_user w(fx.mf->session, fx.mf.get());
        // The keys are sent one by one because the blank is caught while typing; setText would put
        // the whole string in without a key press. The letters on both sides of the blank must
        // survive.
        w.E3->setFocus();
        QTest::keyClicks(w.E3, QStringLiteral("ab c"));
        QCOMPARE(w.E3->text(), QStringLiteral("abc"));
        QCOMPARE(msgs.texts(), QStringList{"الفراغ غير مقبول"});
    }

    // A failure after the operator row is written leaves neither row.
    void failureAfterOperatorRowLeavesNothing() {
        // Takes the log table away so that the last of the three writes fails, when the operator
        // and rights rows are already in. Both counts can be 0 afterwards only if the writes share
        // one transaction that is rolled back.
        fx.sql(QStringLiteral("rename table traceop to Traceop_away"));
        const NewOperator entry{QStringLiteral("خالد"), QStringLiteral("1"), QStringLiteral("1")};
        // Called directly, without the form, so that the database error reaches the test.
        QVERIFY_THROWS_EXCEPTION(db::Error, AddOperator(fx.mf->session, entry));
        // The table gets its name back before the checks, so the database has its usual tables
        // again.
        fx.sql(QStringLiteral("rename table Traceop_away to traceop"));
        QCOMPARE(fx.count("staffd"), 0);
        QCOMPARE(fx.count("rightsnew"), 0);
    }

    // Two workstations adding the same name at once: one operator, one rights
    // row; the other is told the name is taken.
    void twoWorkstationsAddOneName() {
        // A connection of its own is needed: transactions and locks belong to a connection, and on
        // a shared one the two additions would never wait for each other.
        db::Connection other;
        TestDb::open(other, fx.dbName);
        const NewOperator entry{QStringLiteral("خالد"), QStringLiteral("1"), QStringLiteral("1")};
        // The other workstation holds its new row uncommitted while this one adds.
        other.StartTransaction();
        db::Exec(other, QStringLiteral("insert into staffd (Operator, Password2) values (:X1, '')"),
                 {{QStringLiteral("X1"), entry.name}});
        // The ID must be taken right after the staffd insert, since the next insert on this
        // connection may replace it.
        const int otherId = int(other.LastInsertId());
        db::Exec(other, QStringLiteral("insert into rightsnew (uname, UID) values (:X1, :X2)"),
                 {{QStringLiteral("X1"), entry.name}, {QStringLiteral("X2"), otherId}});
        // The commit has to come from a second thread, as this one is held up inside AddOperator
        // until the other transaction ends. The 400 ms must be long enough for AddOperator to
        // reach the locked row and well under the server's lock wait timeout.
        std::thread commitLater([&other] {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            other.Commit();
        });
        // A plain read could miss the uncommitted name and let a second operator through. The add
        // must wait for the other transaction and look at the name after its commit.
        const AddOperatorResult result = AddOperator(fx.mf->session, entry);
        // Join before looking at the tables: the thread uses the other connection by reference,
        // and the rows are certain to be committed once it has ended.
        commitLater.join();
        QCOMPARE(int(result), int(AddOperatorResult::NameTaken));
        QCOMPARE(names(), QStringList{"خالد"});
        QCOMPARE(fx.count("rightsnew"), 1);
        QCOMPARE(fx.count("traceop"), 0);
    }

    // Who deletes whom: a higher level freely, anyone else only with the
    // chosen operator's own password.
    void deleteByLevel_data() {
        // The levels of the two operators decide. Strictly higher deletes without a look at the
        // password: 9 against 8 succeeds although "wrong" was typed. Equal is not enough: 5
        // against 5 needs 5555. The question comes first in each case, so it appears even where
        // the deletion is then refused, and an empty password ends the attempt without a further
        // message.
        QTest::addColumn<int>("signedInLevel");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("left");
        const QString ask = "هل أنت متأكد من إجراء عملية الحذف";
        const QString done = "تم الغاء هذا المشغل بنجاح";
        QTest::newRow("5 deletes 3 freely")
            << 5 << "ثالث"
            << "" << QStringList{ask, done} << QStringList{"خامس", "ثامن"};
        QTest::newRow("5 deletes 5 with his password")
            << 5 << "خامس"
            << "5555" << QStringList{ask, done} << QStringList{"ثالث", "ثامن"};
        QTest::newRow("5 deletes 5 without password: nothing")
            << 5 << "خامس"
            << "" << QStringList{ask} << QStringList{"ثالث", "خامس", "ثامن"};
        QTest::newRow("5 deletes 8 with a wrong password")
            << 5 << "ثامن"
            << "5555" << QStringList{ask, "كلمة المرور خاطئة"}
            << QStringList{"ثالث", "خامس", "ثامن"};
        QTest::newRow("9 deletes 8 freely")
            << 9 << "ثامن"
            << "wrong" << QStringList{ask, done} << QStringList{"ثالث", "خامس"};
    }
    void deleteByLevel() {
        QFETCH(int, signedInLevel);
        QFETCH(QString, chosen);
        QFETCH(QString, typed);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, left);
        // IDs and levels are the same numbers here, and each password repeats the digit, so the
        // rows above can be read without looking anything up.
        fx.addOperator(3, QStringLiteral("ثالث"), 3, QStringLiteral("3333"));
        fx.addRights(3, QStringLiteral("ثالث"));
        fx.addOperator(5, QStringLiteral("خامس"), 5, QStringLiteral("5555"));
        fx.addRights(5, QStringLiteral("خامس"));
        fx.addOperator(8, QStringLiteral("ثامن"), 8, QStringLiteral("8888"));
        fx.addRights(8, QStringLiteral("ثامن"));
        // The level is set directly in place of a sign-in and must be there before the button is
        // pressed.
        fx.mf->OperatorLevel = signedInLevel;
        MessageRecorder msgs;
        TDel_user w(fx.mf->session, fx.mf.get());
        w.FormActivate();
        w.CB1->setCurrentIndex(w.CB1->findText(chosen));
        w.CB1Change(w.CB1->currentIndex());
        w.Edit2->setText(typed);
        // No answer is queued for the confirmation question; the rows that end in a deletion rely
        // on the recorder's default letting it through.
        w.SB1Click();
        QCOMPARE(msgs.texts(), messages);
        QCOMPARE(names(), left);
        // The rights row must go along with the operator, or a leftover would make this count too
        // high.
        QCOMPARE(fx.count("rightsnew"), left.size());
        // Unlike adding an operator or changing a password, a deletion leaves no log row here.
        QCOMPARE(fx.count("traceop"), 0);
        // The lists are filled again: each remaining operator once.
        QCOMPARE(w.CB1->count(), left.size());
        QCOMPARE(w.CB3->count(), left.size());
    }

    // Typing the ID chooses the operator in the parallel lists.
    void deleteChoosesByTypedId() {
        // The form keeps three lists in step: names in CB1, password digests in CB2 and IDs in
        // CB3. The same position must mean the same operator in all three, since the chosen digest
        // is what belongs to the chosen name.
        fx.addOperator(3, QStringLiteral("ثالث"), 3, QStringLiteral("3333"));
        fx.addOperator(5, QStringLiteral("خامس"), 5, QStringLiteral("5555"));
        TDel_user w(fx.mf->session, fx.mf.get());
        w.FormActivate();
        w.CB3->setEditText(QStringLiteral("5"));
        w.CB3Exit();
        QCOMPARE(w.CB1->currentText(), QStringLiteral("خامس"));
        QCOMPARE(w.CB2->currentText(), QString::fromLatin1(sha1Hex("5555")));
        // An unknown ID must clear the choice. If the earlier operator stayed selected, the next
        // press of the delete button would hit someone the user did not ask for.
        w.CB3->setEditText(QStringLiteral("77"));
        w.CB3Exit();
        QCOMPARE(w.CB1->currentText(), QString());
    }

    void changePassword_data() {
        // From level 8 the old password is not needed; level 7 must give it, although it is above
        // the chosen operator's level 3, so the rule differs from the one for deleting. Old
        // password and confirmation are both checked, which is why one attempt can bring two
        // messages, the wrong password first. Without an old password, both 7 with matching
        // entries and 8 with a mismatch end in silence.
        QTest::addColumn<int>("signedInLevel");
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("fresh");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("changed");
        const QString done = "تم تغيير كلمة المرور بنجاح";
        const QString wrong = "كلمة المرور غير صحيحة";
        const QString mismatch = "كلمة المرور والتأكيد غير متطابقتين";
        QTest::newRow("8 resets without the old") << 8 << ""
                                                  << "9"
                                                  << "9" << QStringList{done} << true;
        QTest::newRow("7 with the old") << 7 << "1234"
                                        << "9"
                                        << "9" << QStringList{done} << true;
        QTest::newRow("7 without the old: nothing") << 7 << ""
                                                    << "9"
                                                    << "9" << QStringList() << false;
        QTest::newRow("7 wrong old") << 7 << "1"
                                     << "9"
                                     << "9" << QStringList{wrong} << false;
        QTest::newRow("right old, mismatch") << 7 << "1234"
                                             << "9"
                                             << "8" << QStringList{mismatch} << false;
        QTest::newRow("wrong old and mismatch: both, wrong first")
            << 7 << "1"
            << "9"
            << "8" << QStringList{wrong, mismatch} << false;
        QTest::newRow("8 mismatch without the old: nothing") << 8 << ""
                                                             << "9"
                                                             << "8" << QStringList() << false;
    }
    void changePassword() {
        QFETCH(int, signedInLevel);
        QFETCH(QString, old);
        QFETCH(QString, fresh);
        QFETCH(QString, confirmation);
        QFETCH(QStringList, messages);
        QFETCH(bool, changed);
        fx.addOperator(3, QStringLiteral("سالم"), 3, QStringLiteral("1234"));
        fx.mf->OperatorLevel = signedInLevel;
        MessageRecorder msgs;
        TChg_pass w(fx.mf->session, fx.mf.get());
        // Activation fills the operator list, so it has to come before an entry is chosen. With
        // one operator in the table, index 0 is he.
        w.FormActivate();
        w.ACB1->setCurrentIndex(0);
        w.E1->setText(old);
        w.E2->setText(fresh);
        w.E3->setText(confirmation);
        w.SB1Click();
        QCOMPARE(msgs.texts(), messages);
        const QString stored = QString::fromLatin1(fx.sql("select Password2 from staffd"));
        // Expects the digest of the new password after a change and that of 1234 after a refusal.
        // The passwords are digits, whose bytes are the same in Latin-1 and Windows-1256, so
        // toLatin1 is enough here.
        QCOMPARE(stored, QString::fromLatin1(sha1Hex(changed ? fresh.toLatin1() : "1234")));
        // The operation text ends in three blanks, and these belong to the stored value; trimming
        // them in the program or here would make the comparison fail.
        if (changed)
            compareRow(row("select * from traceop"),
                       logRow("تغيير كلمة المرور بنجاح   ", "سالم", "0"));
        else
            QCOMPARE(fx.count("traceop"), 0);
    }

    // Another workstation changes the operator's password while this one
    // changes it from the old one it listed: this one reads the row after the
    // other's change, finds the old password wrong and writes nothing.
    void passwordChangedAtAnotherWorkstationMeanwhile() {
        // The second operator shares the level but not the password. He is there to show that
        // neither workstation's change touches a row other than the chosen one.
        fx.addOperator(3, QStringLiteral("سالم"), 3, QStringLiteral("1234"));
        fx.addOperator(4, QStringLiteral("خالد"), 3, QStringLiteral("4444"));
        fx.mf->OperatorLevel = 7;
        MessageRecorder msgs;
        TChg_pass w(fx.mf->session, fx.mf.get());
        // The list is loaded while 1234 is still valid, so the form holds outdated data when the
        // button is pressed. Activating later would remove the situation being tested.
        w.FormActivate();
        w.ACB1->setCurrentIndex(w.ACB1->findText(QStringLiteral("سالم")));
        w.E1->setText(QStringLiteral("1234"));
        w.E2->setText(QStringLiteral("9"));
        w.E3->setText(QStringLiteral("9"));
        db::Connection other;
        TestDb::open(other, fx.dbName);
        // The new password stays uncommitted, and the row locked, until the thread below commits.
        // The button handler therefore has to wait and then judge 1234 against the digest of 5678.
        // Compared with the digest listed earlier, 1234 would pass and overwrite the other
        // workstation's change.
        other.StartTransaction();
        db::Exec(other, QStringLiteral("update staffd set Password2= :X1 where Operator= :X2"),
                 {{QStringLiteral("X1"), QString::fromLatin1(sha1Hex("5678"))},
                  {QStringLiteral("X2"), QStringLiteral("سالم")}});
        std::thread commitLater([&other] {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            other.Commit();
        });
        w.SB1Click();
        commitLater.join();
        QCOMPARE(msgs.texts(), QStringList{"كلمة المرور غير صحيحة"});
        // Both digests are read in ID order: the other workstation's new one for operator 3 and
        // the untouched one for operator 4.
        QCOMPARE(fx.sql("select group_concat(Password2 order by OperatorID) from staffd"),
                 sha1Hex("5678") + "," + sha1Hex("4444"));
        QCOMPARE(fx.count("traceop"), 0);
    }

    // Another workstation deletes the operator this one has listed: the
    // change reads no row for update and is refused before the old password
    // and the confirmation are looked at (a supervisor's reset too); nothing
    // is written or logged and the list shows the operators left.
    void operatorDeletedAtAnotherWorkstationMeanwhile_data() {
        // Each row would end differently if the operator still existed: the first two would
        // succeed and the third would bring two messages, for the wrong password and for 9 against
        // 8. All three must now give the same single message.
        QTest::addColumn<int>("signedInLevel");
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("confirmation");
        QTest::newRow("8 resets without the old") << 8 << ""
                                                  << "9";
        QTest::newRow("7 with the right old") << 7 << "1234"
                                              << "9";
        QTest::newRow("7 wrong old and mismatch: the deletion alone") << 7 << "1"
                                                                      << "8";
    }
    void operatorDeletedAtAnotherWorkstationMeanwhile() {
        QFETCH(int, signedInLevel);
        QFETCH(QString, old);
        QFETCH(QString, confirmation);
        fx.addOperator(3, QStringLiteral("سالم"), 3, QStringLiteral("1234"));
        fx.addOperator(4, QStringLiteral("خالد"), 3, QStringLiteral("4444"));
        fx.mf->OperatorLevel = signedInLevel;
        MessageRecorder msgs;
        TChg_pass w(fx.mf->session, fx.mf.get());
        w.FormActivate();
        w.ACB1->setCurrentIndex(w.ACB1->findText(QStringLiteral("سالم")));
        w.E1->setText(old);
        w.E2->setText(QStringLiteral("9"));
        w.E3->setText(confirmation);
        db::Connection other;
        TestDb::open(other, fx.dbName);
        // Done after the form has listed its operators and finished before the button is pressed,
        // so no thread or waiting is needed here.
        DeleteOperator(other, QStringLiteral("سالم"));
        // Taken after the deletion, when one operator is left. Comparing the full row later shows
        // that the refused change did not land on him instead.
        const QVariantMap khaled = row("select * from staffd");
        w.SB1Click();
        QCOMPARE(msgs.texts(), QStringList{kOperatorGone});
        QCOMPARE(fx.count("staffd"), 1);
        compareRow(row("select * from staffd"), khaled);
        QCOMPARE(fx.count("traceop"), 0);
        // The refusal must also reload the list: the deleted name is gone and the other one is
        // still offered.
        QCOMPARE(w.ACB1->findText(QStringLiteral("سالم")), -1);
        QVERIFY(w.ACB1->findText(QStringLiteral("خالد")) >= 0);
    }

    // The list is shown and printed, each with its log row.
    void operatorListShowsAndPrints() {
        // The IDs differ in length, 3 and 12, and both are looked for in the printout below. The
        // hotel name is set by hand because no settings are read in this test.
        fx.addOperator(3, QStringLiteral("سالم"), 3, QStringLiteral("1"));
        fx.addOperator(12, QStringLiteral("خالد"), 0, QStringLiteral("1"));
        fx.mf->PrnHotelName = QStringLiteral("فندق الواحة");
        FormRecorder forms;
        TOperatorList w(fx.mf->session, fx.mf.get());
        w.b1Click();
        QCOMPARE(w.Model->rowCount(), 2);
        // Printing comes after showing, as the log check below expects the two entries in that
        // order, joined by a comma.
        w.BitBtn3Click();
        QCOMPARE(forms.opened, QStringList{"ReportPreview"});
        QCOMPARE(fx.sql("select group_concat(convert(binary Operation using cp1256), '|', "
                        "convert(binary Details using cp1256) "
                        "order by SN) from traceop"),
                 QString("عرض|قائمة باسماء المشغلين,طباعة|قائمة باسماء المشغلين").toUtf8());
        // The list is searched for whole entries, so "3" has to stand as a text of its own and is
        // not found inside "12:30" or a date. The date and time are those fixed in init, and the
        // failing text is passed along to name what is absent.
        const QStringList text = w.printout().TextLines();
        for (const char* t :
             {"فندق الواحة", "قائمة بارقام واسماء المشغلين لنظام Quorvintale", "02/05/2024",
              "09:30:15", "رقم الموظف", "اسم الموظف", "3", "سالم", "12", "خالد", "صفحة 1"})
            QVERIFY2(text.contains(QString::fromUtf8(t)), t);
    }
};

// The generated moc source has to follow the class definition here too, since the class with
// Q_OBJECT is declared in this .cpp file.
PMS_TEST_MAIN(OperatorsTest)
#include "operators_test.moc"
