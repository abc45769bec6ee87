#include <QtTest>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "DemoDesk.h"
#include "Seams.h"
#include "TestDb.h"
#include "core/TMF.h"
#include "platform/Clock.h"
#include "platform/QueryModel.h"
#include "reception/TApplicationForm.h"
#include "reception/TMesg.h"
#include "reception/TNations.h"

// The check-in form driven as the receptionist does: the room check, the
// look-ups that fill the entry, and a walk-in saved through the form.
class CheckInFormTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    DemoDesk desk;
    QString dbName;
    std::unique_ptr<db::Connection> check;
    std::unique_ptr<TApplicationForm> form;
    std::unique_ptr<MessageRecorder> msgs;
    std::unique_ptr<FormRecorder> windows;
    QStringList warnings;  // texts of the warning boxes TMesg

    void exec(const QString& sql) { check->ExecSQL(sql); }
    QString one(const QString& sql) {
        db::Query q(check.get());
        q.SQL.Add(sql);
        q.Open();
        return q.IsEmpty() ? QString() : q.Fields(0).AsString();
    }

    void typeRoom(const QString& room) {
        form->e3->setFocus();
        form->e3->clear();
        QTest::keyClicks(form->e3, room);
        QTest::keyClick(form->e3, Qt::Key_Return);
    }
    void choose(QComboBox* box, const QString& text) {
        box->setCurrentIndex(box->findText(text));
        emit box->activated(box->currentIndex());
    }

  private slots:
    void initTestCase() { mf = std::make_unique<TMF>(); }

    void init() {
        desk.open();
        dbName = desk.dbName;
        check = std::move(desk.check);
        Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(10, 0)));
        msgs = std::make_unique<MessageRecorder>();
        windows = std::make_unique<FormRecorder>();
        warnings.clear();
        windows->handler = [this](QDialog& d) {
            if (auto* m = qobject_cast<TMesg*>(&d)) warnings << m->Label1->text();
            return int(QDialog::Accepted);
        };
        form = std::make_unique<TApplicationForm>();
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    void cleanup() {
        form.reset();
        windows.reset();
        msgs.reset();
        Clock::setFixed({});
    }

    void opensReadyForARoom() {
        QCOMPARE(form->windowTitle(), "نموذج تسكين");
        QCOMPARE(QApplication::focusWidget(), form->e3);
        QVERIFY(!form->e1->isEnabled());
        QVERIFY(!form->B1->isEnabled());
        QCOMPARE(form->DT1->date(), QDate(2025, 3, 10));
        QCOMPARE(form->DTP4->date(), QDate(2025, 3, 10));
        QVERIFY(form->E6->findText("نقدي") >= 0);
        QCOMPARE(form->E6->currentText(), QString());
    }

    void roomCheck_data() {
        QTest::addColumn<QString>("room");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("boxes");  // warning boxes, then message boxes
        const QString notReady = "هذه الغرفة غير جاهزة، يجب تغيير حالة الغرفة";
        QTest::newRow("vacant") << "101" << 0 << true << QStringList();
        QTest::newRow("reserved") << "101" << 4 << true << QStringList();
        QTest::newRow("under preparation") << "101" << 2 << false << QStringList{notReady};
        QTest::newRow("under maintenance") << "101" << 3 << false << QStringList{notReady};
        QTest::newRow("blocked") << "101" << 5 << false << QStringList{notReady};
        QTest::newRow("no such room")
            << "999" << 0 << false << QStringList{"لا توجد غرفة بهذا الرقم"};
    }

    void roomCheck() {
        QFETCH(QString, room);
        QFETCH(int, status);
        QFETCH(bool, accepted);
        QFETCH(QStringList, boxes);
        exec(QString("UPDATE Status SET Status=%1 WHERE Room='101'").arg(status));
        typeRoom(room);
        QCOMPARE(warnings + msgs->texts(), boxes);
        QCOMPARE(form->e1->isEnabled(), accepted);
        QCOMPARE(form->B1->isEnabled(), accepted);
        QCOMPARE(QApplication::focusWidget(), accepted ? form->e1 : form->e3);
        QCOMPARE(form->InvNoLabel->text(), accepted ? "000001" : "000000");
    }

    void roomFieldTakesLettersAndDigits() {
        form->e3->setFocus();
        QTest::keyClicks(form->e3, "12a- b");
        QCOMPARE(form->e3->text(), "12ab");
        form->DTP4->setFocus();  // leaving the field
        QCOMPARE(form->e3->text(), "12AB");
        QCOMPARE(warnings, QStringList{"لا توجد غرفة بهذا الرقم"});
    }

    void walkInThroughTheForm() {
        typeRoom("101");
        form->e1->insert("محمد علي الطاهر");
        form->CB11->setFocus();  // fills the nationality lists
        choose(form->CB1, "ليبي");
        QCOMPARE(form->CB11->currentText(), "1");
        choose(form->E6, "نقدي");
        QCOMPARE(form->E66->currentText(), "0");
        choose(form->CCBB1, "نزلاء");
        form->E8->setEditText("مهندس");
        // Enter on the last field moves to the save button, and Enter there saves.
        form->Edit4->setFocus();
        QTest::keyClick(form->Edit4, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form->B1);
        QTest::keyClick(form->B1, Qt::Key_Return);

        QCOMPARE(msgs->last(), "تم تسجيل بيانات هذا النزيل  بنجاح");
        QCOMPARE(msgs->records.last().icon, MsgIcon::Confirmation);
        QCOMPARE(one("SELECT CONCAT(TenantN, '|', RoomNo, '|', NationID, '|', Invoce_No) "
                     "FROM TenantD"),
                 "محمد علي الطاهر|101|1|1");
        QCOMPARE(form->GenxRoomNo, "101");
        // Cleared for the next guest.
        QCOMPARE(form->e3->text(), QString());
        QCOMPARE(form->e1->text(), QString());
        QCOMPARE(form->E6->currentText(), QString());
        QCOMPARE(form->E8->currentText(), QString());
        QCOMPARE(form->InvNoLabel->text(), "000000");
        QVERIFY(!form->B1->isEnabled());
        QCOMPARE(QApplication::focusWidget(), form->e3);

        // The room is now occupied: the form shows its invoice and asks twice.
        msgs->clear();
        msgs->answer(MsgResult::No);
        typeRoom("101");
        QCOMPARE(warnings, QStringList{"الغرفة مشغولة، هل ترغب في اضافة نزيل"});
        QCOMPARE(msgs->texts(), QStringList{" هل ترغب في اضافة نزيل للغرفة"});
        QCOMPARE(msgs->records.last().icon, MsgIcon::Warning);
        QCOMPARE(form->InvNoLabel->text(), "000001");
        QVERIFY(!form->B1->isEnabled());
        msgs->answer(MsgResult::Yes);
        typeRoom("101");
        QVERIFY(form->B1->isEnabled());
        QCOMPARE(form->MajorGuest, 0);
    }

    void changedRoomMustBeCheckedAgain() {
        typeRoom("101");
        form->e3->setFocus();
        QTest::keyClick(form->e3, Qt::Key_Backspace);
        QVERIFY(!form->B1->isEnabled());
    }

    void feminineNationality_data() {
        QTest::addColumn<QString>("nation");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ليبي") << "ليبي"
                              << "ليبية";
        QTest::newRow("already feminine") << "ليبية"
                                          << "ليبية";
    }

    void feminineNationality() {
        QFETCH(QString, nation);
        QFETCH(QString, shown);
        form->CB1->setEditText(nation);
        form->RG1->setCurrentIndex(1);
        QCOMPARE(form->CB1->currentText(), shown);
    }

    void nightsSetTheDeparture() {
        form->edt1->setFocus();
        QTest::keyClicks(form->edt1, "3x");
        form->DTP4->setFocus();
        QCOMPARE(form->edt1->text(), "3");
        QCOMPARE(form->DTP4->date(), QDate(2025, 3, 13));
    }

    void bookingNumberFillsTheEntry() {
        db::Query q(check.get());
        q.SQL.Add(
            "INSERT INTO Details (ReservNo, Name, agencyID, Todate, AccNo, Notes) "
            "VALUES ('R77', :X1, 1, '2025-03-14', 0, :X2)");
        q["X1"] = QString("عمر المختار");
        q["X2"] = QString("غرفة هادئة");
        q.ExecSQL();
        form->Edit3->setFocus();
        QTest::keyClicks(form->Edit3, "R77");
        QTest::keyClick(form->Edit3, Qt::Key_Return);
        QCOMPARE(form->e1->text(), "عمر المختار");
        QCOMPARE(form->Edit4->text(), "غرفة هادئة");
        QCOMPARE(form->DTP4->date(), QDate(2025, 3, 14));
        QCOMPARE(form->E66->currentText(), "1");
        QCOMPARE(form->E6->currentText(), "شركة الواحة للخدمات النفطية");
        QCOMPARE(QApplication::focusWidget(), form->e3);

        form->Edit3->setText("R78");
        form->Edit3->setFocus();
        QTest::keyClick(form->Edit3, Qt::Key_Return);
        QCOMPARE(form->e1->text(), QString());
    }

    void similarNamesCopyAnArchivedPerson() {
        db::Query q(check.get());
        q.SQL.Add(
            "INSERT INTO PersonInfo (TenantN, NationID, Gender, BD, Passport, Phone) "
            "VALUES (:X1, 2, :X2, '01/02/1975', 'EG1234', '0912345678')");
        q["X1"] = QString("احمد سعيد");
        q["X2"] = QString("انثى");
        q.ExecSQL();
        typeRoom("101");
        QTest::keyClick(form->e1, Qt::Key_F1);
        QVERIFY(form->DBGrid2->isVisible());
        form->e1->insert("احمد");
        QCOMPARE(form->DBGrid2->queryModel()->rowCount(), 1);
        form->DBGrid2->setFocus();
        form->DBGrid2->setCurrentIndex(form->DBGrid2->model()->index(0, 0));
        QTest::keyClick(form->DBGrid2, Qt::Key_Return);
        QVERIFY(!form->DBGrid2->isVisible());
        QCOMPARE(form->e1->text(), "احمد سعيد");
        QCOMPARE(form->CB11->currentText(), "2");
        // The archived person is a woman: her nationality reads in the feminine.
        QCOMPARE(form->CB1->currentText(), "مصرية");
        QCOMPARE(form->e2->text(), "EG1234");
        QCOMPARE(form->DTP3->date(), QDate(1975, 2, 1));
        QCOMPARE(form->RG1->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), form->e1);
    }

    void nationalityPickedInTheNationsWindowStays() {
        windows->handler = [](QDialog& d) {
            auto& n = static_cast<TNations&>(d);
            n.Picked = {"2", "مصري", "Egyptian"};
            n.accept();
            return int(QDialog::Accepted);
        };
        typeRoom("101");
        QTest::keyClick(form.get(), Qt::Key_F3);
        QCOMPARE(windows->opened, QStringList{"TNations"});
        QCOMPARE(form->CB11->currentText(), "2");
        QCOMPARE(form->CB1->currentText(), "مصري");
        QCOMPARE(form->E7->currentText(), "Egyptian");
        QCOMPARE(form->COME_FROM_ADD_TENANT, "okokok");
        QCOMPARE(form->CB11->findText("2"), form->CB1->findText("مصري"));
        // The entry is kept: the room stays accepted.
        QVERIFY(form->B1->isEnabled());
    }

    void popupSearches_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("window");
        QTest::newRow("F12") << int(Qt::Key_F12) << "TName_Rep";
        QTest::newRow("Shift+F3") << int(Qt::SHIFT | Qt::Key_F3) << "TMasters_Rep";
        QTest::newRow("Ctrl+F3") << int(Qt::CTRL | Qt::Key_F3) << "TComp_Rep2";
    }

    void popupSearches() {
        QFETCH(int, key);
        QFETCH(QString, window);
        QTest::keySequence(form.get(), QKeySequence(key));
        QCOMPARE(windows->opened, QStringList{window});
    }
};

QTEST_MAIN(CheckInFormTest)
#include "checkin_form_test.moc"
