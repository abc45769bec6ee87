#include <QLineEdit>
#include <QTest>
#include <thread>

#include "DemoDesk.h"
#include "RowCheck.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/TMF.h"
#include "reception/RoomAllocation.h"
#include "reception/TAssign_Rooms.h"

// Allocating rooms to booking details on the demo hotel. Detail 11 books two
// double rooms (type 2) for 3 nights from 10/03/2025; detail 12 one double
// room from the 13th, detail 13 one from the 12th. Rooms 103 and 104 are
// doubles, 101 a single.
namespace {

AllocationEntry Detail(int id, const QDate& first, const QString& room, int nights = 3,
                       int rooms = 2) {
    AllocationEntry e;
    e.bookHeaderId = "5";
    e.detailId = id;
    e.roomCount = QString::number(rooms);
    e.nights = QString::number(nights);
    e.roomTypeName = "غرفة مزدوجة";
    e.roomTypeId = "2";
    e.firstNight = first;
    e.room = room;
    return e;
}

const QDate k10(2025, 3, 10);

}  // namespace

class RoomAllocationTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    DemoDesk desk;

    QStringList rows(const QString& sql) { return TestDb::rows(*desk.check, sql); }
    QStringList nights() {
        return rows(
            "SELECT bookingdetailsID, RoomNo, xDate, UserID FROM booktrans "
            "ORDER BY bookingdetailsID, RoomNo, xDate");
    }
    std::function<bool(const QString&)> never() {
        return [](const QString&) {
            QTest::qFail("no question expected", __FILE__, __LINE__);
            return false;
        };
    }

  private slots:
    void initTestCase() { mf = std::make_unique<TMF>(); }
    void init() { desk.open(); }

    // One row per night, from the first night to the night before departure.
    void threeNightsFromThe10th() {
        const AllocationResult r = AllocateRoom(MF->session, Detail(11, k10, "103"), never());
        QVERIFY(r.saved);
        QCOMPARE(nights(), QStringList({"11|103|10/03/2025|2", "11|103|11/03/2025|2",
                                        "11|103|12/03/2025|2"}));
    }

    // The departure day is free: from the 13th the room is accepted, from
    // the 12th not.
    void overlapExcludesTheDepartureDay_data() {
        QTest::addColumn<int>("day");
        QTest::addColumn<bool>("saved");
        QTest::newRow("from the 13th") << 13 << true;
        QTest::newRow("from the 12th") << 12 << false;
        QTest::newRow("from the 8th for 2 nights") << 8 << true;
        QTest::newRow("from the 9th for 2 nights") << 9 << false;
    }
    void overlapExcludesTheDepartureDay() {
        QFETCH(int, day);
        QFETCH(bool, saved);
        QVERIFY(AllocateRoom(MF->session, Detail(11, k10, "103"), never()).saved);
        const QStringList before = nights();
        const int n = day < 10 ? 2 : 3;
        const AllocationResult r =
            AllocateRoom(MF->session, Detail(12, QDate(2025, 3, day), "103", n, 1), never());
        QCOMPARE(r.saved, saved);
        if (!saved) {
            QCOMPARE(r.message, QString("يوجد حجز على هذه الغرفة خلال الفترة المطلوبة"));
            QCOMPARE(r.icon, MsgIcon::Warning);
            QCOMPARE(nights(), before);
        } else {
            QCOMPARE(rows("SELECT count(*) FROM booktrans WHERE bookingdetailsID = 12"),
                     QStringList{QString::number(n)});
        }
    }

    // The checks in order; each refusal writes nothing.
    void refusals_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("booking") << "booking"
                                 << "يجب تحديد رقم الحجز";
        QTest::newRow("room count") << "count"
                                    << "يجب تحديد عدد الغرف";
        QTest::newRow("nights") << "nights"
                                << "يجب تحديد عدد الليالي";
        QTest::newRow("room type") << "type"
                                   << "يجب تحديد نوع الغرفة";
        QTest::newRow("empty room") << "room"
                                    << "لا توجد غرفة بهذا الرقم";
        QTest::newRow("count reached") << "reached"
                                       << "تم تخصيص نفس عدد الغرف المطلوبة لهذا الحجز";
        // Two failing: the count speaks before the overlap.
        QTest::newRow("count before overlap") << "reached+overlap"
                                              << "تم تخصيص نفس عدد الغرف المطلوبة لهذا الحجز";
        QTest::newRow("nights before room") << "nights+room"
                                            << "يجب تحديد عدد الليالي";
        QTest::newRow("nights before room type") << "nights+type"
                                                 << "يجب تحديد عدد الليالي";
        QTest::newRow("booking before room count") << "booking+count"
                                                   << "يجب تحديد رقم الحجز";
    }
    void refusals() {
        QFETCH(QString, field);
        QFETCH(QString, message);
        AllocationEntry e = Detail(11, k10, "104");
        if (field.contains("reached")) {
            QVERIFY(AllocateRoom(MF->session, Detail(11, k10, "103"), never()).saved);
            QVERIFY(AllocateRoom(MF->session, Detail(11, k10, "203"), [](const QString&) {
                        return true;
                    }).saved);
        }
        if (field.contains("overlap")) e.room = "103";
        if (field.startsWith("booking")) e.bookHeaderId.clear();
        if (field.endsWith("count")) e.roomCount.clear();
        if (field.startsWith("nights")) e.nights.clear();
        if (field.endsWith("type")) e.roomTypeName.clear();
        if (field.contains("room")) e.room.clear();
        const QStringList before = nights();
        const AllocationResult r = AllocateRoom(MF->session, e, never());
        QVERIFY(!r.saved);
        QCOMPARE(r.message, message);
        QCOMPARE(nights(), before);
    }

    // The window tells a saved allocation and empties its fields for the
    // next room; a refusal is told and the fields are kept.
    void windowTellsTheAllocation() {
        MessageRecorder boxes;
        TAssign_Rooms w(MF->session);
        auto fill = [&w](const QString& room) {
            w.edtBookHeaderID->setText("5");
            w.edtDetailsID->setText("11");
            w.edtRoomCount->setText("2");
            w.edtNights->setText("3");
            w.edtRoomName->setText("غرفة مزدوجة");
            w.edtRtypeID->setText("2");
            w.edtFromDate->setText("10/03/2025");
            w.edtRoomNo->setText(room);
        };
        fill("");
        w.B4Click();
        QCOMPARE(boxes.texts(), QStringList{"لا توجد غرفة بهذا الرقم"});
        QCOMPARE(w.edtBookHeaderID->text(), QString("5"));
        QCOMPARE(nights(), QStringList());
        boxes.clear();
        fill("103");
        w.B4Click();
        QCOMPARE(boxes.texts(), QStringList{"تم تخصيص هذه الغرفة بنجاح"});
        for (QLineEdit* f : {w.edtBookHeaderID, w.edtDetailsID, w.edtAgencyName, w.edtFromDate,
                             w.edtRoomCount, w.edtNights, w.edtRoomName, w.edtRtypeID, w.edtRoomNo})
            QVERIFY2(f->text().isEmpty(), qPrintable(f->objectName()));
        QCOMPARE(nights(), QStringList({"11|103|10/03/2025|2", "11|103|11/03/2025|2",
                                        "11|103|12/03/2025|2"}));
    }

    // Enter on the room goes on to "تخصيص" without allocating; a room that
    // does not exist is refused as the field is left and keeps the focus.
    // Return and the keypad's Enter alike; other keys reach the field (a
    // letter is typed) or the window (Escape closes it).
    void windowKeysInTheRoom_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("room");  // the field afterwards
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QStringList>("messages");
        const QStringList none;
        const QStringList unknown{"لا توجد غرفة بهذا الرقم"};
        for (const auto& [keyName, key, modifiers] :
             {std::tuple{"Return", int(Qt::Key_Return), 0},
              std::tuple{"keypad Enter", int(Qt::Key_Enter), int(Qt::KeypadModifier)}}) {
            const QString k = keyName;
            QTest::newRow(qPrintable(k + " on a room")) << "103" << key << modifiers << "103"
                                                        << "B4" << true << none;
            QTest::newRow(qPrintable(k + " on no such room")) << "999" << key << modifiers << "999"
                                                              << "edtRoomNo" << true << unknown;
        }
        QTest::newRow("a letter") << "10" << int(Qt::Key_A) << 0 << "10a"
                                  << "edtRoomNo" << true << none;
        QTest::newRow("Escape") << "103" << int(Qt::Key_Escape) << 0 << "103"
                                << "edtRoomNo" << false << none;
    }
    void windowKeysInTheRoom() {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, room);
        QFETCH(QString, focus);
        QFETCH(bool, open);
        QFETCH(QStringList, messages);
        MessageRecorder boxes;
        TAssign_Rooms w(MF->session);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.edtBookHeaderID->setText("5");
        w.edtDetailsID->setText("11");
        w.edtRoomCount->setText("2");
        w.edtNights->setText("3");
        w.edtRoomName->setText("غرفة مزدوجة");
        w.edtRtypeID->setText("2");
        w.edtFromDate->setText("10/03/2025");
        w.edtRoomNo->setFocus();
        QTest::keyClicks(w.edtRoomNo, typed);
        QTest::keyClick(w.edtRoomNo, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w.edtRoomNo->text(), room);
        QCOMPARE(w.focusWidget() ? w.focusWidget()->objectName() : QString(), focus);
        QCOMPARE(w.isVisible(), open);
        QCOMPARE(boxes.texts(), messages);
        QCOMPARE(w.edtBookHeaderID->text(), QString("5"));
        QCOMPARE(nights(), QStringList());
    }

    // A room of another type: the question names both types; No writes
    // nothing, Yes allocates.
    void anotherTypeAsks() {
        QStringList asked;
        bool answer = false;
        auto ask = [&](const QString& q) {
            asked << q;
            return answer;
        };
        AllocationResult r = AllocateRoom(MF->session, Detail(11, k10, "101"), ask);
        QVERIFY(!r.saved);
        QVERIFY(r.message.isEmpty());
        QCOMPARE(nights(), QStringList());
        QCOMPARE(asked, QStringList{"الغرفة المطلوبة غرفة مزدوجة والغرفة المخصصة غرفة مفردة هل "
                                    "ترغب في الاستمرار؟"});
        answer = true;
        QVERIFY(AllocateRoom(MF->session, Detail(11, k10, "101"), ask).saved);
        QCOMPARE(rows("SELECT count(*) FROM booktrans WHERE RoomNo = '101'"), QStringList{"3"});
    }

    // Another workstation allocating holds the room-nights: this one waits
    // and then sees its rows, so the night is never taken twice.
    void twoWorkstationsOnOneRoomNight() {
        auto other = TestDb::connect(desk.dbName);
        const QString lock = AllocationLockName(MF->MyConnection1);
        other->ExecSQL(QString("DO GET_LOCK('%1', 5)").arg(lock));
        // The other workstation writes its night after this one's first
        // check and before this one gets the lock.
        std::thread otherSave([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            other->ExecSQL(
                "INSERT INTO booktrans (bookingdetailsID, RoomNo, xDate, UserID) "
                "VALUES (12, '103', '2025-03-11', 7)");
            other->ExecSQL(QString("DO RELEASE_LOCK('%1')").arg(lock));
        });
        const AllocationResult r = AllocateRoom(MF->session, Detail(11, k10, "103"), never());
        otherSave.join();
        QVERIFY(!r.saved);
        QCOMPARE(r.message, QString("يوجد حجز على هذه الغرفة خلال الفترة المطلوبة"));
        QCOMPARE(nights(), QStringList{"12|103|11/03/2025|7"});
    }
};

PMS_TEST_MAIN(RoomAllocationTest)
#include "room_allocation_test.moc"
