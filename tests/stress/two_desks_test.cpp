// Two copies of the program on two workstations check guests into two rooms
// at the same moment: each receptionist fills the check-in window and
// presses save while the other's save is running; both are saved with
// invoice numbers of their own, and each workstation's room rack then shows
// both rooms occupied.
//
// The test binary is the workstation: started with
// "--desk <database> <n> <room> <guest>" it runs as desk `DESKn`, fills the
// check-in window, prints "ready <invoice shown>", presses save, prints one
// "box <text>" line per message box and "saved <invoice> <folio>", waits
// for a line on its input, then opens the room rack and prints
// "rack <room> <picture> <guest panel>" for each room named on that line and
// "rackbox <text>" for each message box the rack showed.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <iostream>
#include <string>

#include "DeskRules.h"
#include "RowCheck.h"
#include "TestApp.h"
#include "Workstation.h"
#include "core/HotelProfile.h"
#include "core/Numbering.h"
#include "rack/TRoomRack.h"
#include "reception/TApplicationForm.h"
#include "reception/TMesg.h"

namespace {

const QString kImageFolder = "C:\\Hotel\\Data";

int RunDesk(const QString& database, int n, const QString& room, const QString& guest) {
    TMF mf;
    Workstation::Desk d(database, n);
    MF->GenImgPath = kImageFolder;
    QStringList boxes;
    const auto answerPassword = d.forms.handler;
    d.forms.handler = [&](QDialog& dialog) {
        if (auto* m = qobject_cast<TMesg*>(&dialog)) {
            boxes << m->Label1->text();
            return int(QDialog::Accepted);
        }
        return answerPassword(dialog);
    };
    QTextStream out(stdout);

    // The receptionist fills the window as at the desk.
    TApplicationForm form(MF->session);
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) {
        qWarning("desk %d: the check-in window did not open", n);
        return 2;
    }
    form.e3->setFocus();
    QTest::keyClicks(form.e3, room);
    QTest::keyClick(form.e3, Qt::Key_Return);
    form.e1->insert(guest);
    form.CB11->setFocus();  // fills the nationality lists
    auto choose = [](QComboBox* box, const QString& text) {
        box->setCurrentIndex(box->findText(text));
        emit box->activated(box->currentIndex());
    };
    choose(form.CB1, "ليبي");
    choose(form.E6, "نقدي");
    choose(form.CCBB1, "نزلاء");
    form.e2->setText(QString("LY-%1").arg(n));
    form.DTP3->setDate(QDate(1980, 5, 17));
    form.DTP4->setDate(DemoDesk::kBusinessDay.addDays(2));
    if (!form.B1->isEnabled()) {
        qWarning("desk %d: the check-in window refused room %s", n, qPrintable(room));
        return 3;
    }
    out << "ready " << form.InvNoLabel->text() << Qt::endl;

    // The save waits for the other workstation's save where the program
    // makes check-ins take turns.
    QTest::mouseClick(form.B1, Qt::LeftButton);
    for (const QString& b : boxes + d.boxes.texts()) out << "box " << b << Qt::endl;
    out << "saved " << form.lblInvoiceNo->text() << ' ' << form.GenxPF << Qt::endl;

    // The rack is opened once the other workstation has saved too.
    std::string line;
    if (!std::getline(std::cin, line)) return 4;
    const QStringList rooms = QString::fromStdString(line).simplified().split(' ');
    const int boxesBefore = int(d.boxes.texts().size());
    TRoomRack rack(MF->session, nullptr, RackMembersFor(MF->ThisHotel).value(0));
    rack.FormActivate();
    for (const QString& r : rooms) {
        const int i = [&] {
            for (int c = 0; c < int(rack.member().cells.size()); ++c)
                if (rack.member().cells[c].room == r) return c;
            return -1;
        }();
        rack.hoverRoom(r, true);  // the mouse on the room shows its guests
        const QString picture = rack.shownFiles.value(i);
        out << "rack " << r << ' '
            << (picture == rack.member().pictureFile(1) ? "occupied" : "shows:" + picture) << ' '
            << rack.Panel1->text().simplified() << Qt::endl;
    }
    for (const QString& b : d.boxes.texts().mid(boxesBefore)) out << "rackbox " << b << Qt::endl;
    return 0;
}

// A workstation's output read line by line as it comes.
struct DeskProcess {
    QProcess* p = nullptr;
    QString room, guest;
    QStringList lines;
    // The first line starting with `prefix` (without it), waiting for it.
    QString waitFor(const QString& prefix, int ms = 60000) {
        QElapsedTimer t;
        t.start();
        for (;;) {
            while (p->canReadLine()) lines << QString::fromUtf8(p->readLine()).trimmed();
            for (const QString& l : lines)
                if (l.startsWith(prefix)) return l.mid(prefix.size());
            if (t.elapsed() > ms || p->state() == QProcess::NotRunning) return QString();
            p->waitForReadyRead(200);
        }
    }
    QStringList all(const QString& prefix) const {
        QStringList r;
        for (const QString& l : lines)
            if (l.startsWith(prefix)) r << l.mid(prefix.size());
        return r;
    }
};

}  // namespace

class TwoDesksTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    QTemporaryDir drives;

    static QStringList rows(db::Connection& c, const QString& sql) { return TestDb::rows(c, sql); }

  private slots:
    void initTestCase() {
        mf = std::make_unique<TMF>();
        QVERIFY(drives.isValid());
        // The rack's pictures, where the workstations look for them.
        const QString folder = drives.path() + "/C/Hotel/Data";
        QDir().mkpath(folder);
        const QDir source(TestDb::sourceDir() + "/src/rack/pictures");
        for (const QString& f : source.entryList(QDir::Files))
            QVERIFY(QFile::copy(source.filePath(f), folder + "/" + f));
        qputenv("QUORVINTALE_DRIVES", drives.path().toLocal8Bit());
    }

    // The two saves run at once: both wait for the check-in turn another
    // connection holds, and are let go together.
    void twoDesksCheckInAtOnce() {
        DemoDesk desk;
        desk.open();
        db::Connection& check = *desk.check;
        Workstation::MakeScratchTables(check, 3);
        const QString dbName = desk.dbName;

        // A guest checked in earlier: his invoice number is taken.
        Clock::setFixed(QDateTime(DemoDesk::kBusinessDay, QTime(9, 0)));
        CheckInEntry earlier;
        earlier.room = "301";
        earlier.guestName = "ضيف سابق";
        earlier.nationId = "1";
        earlier.gender = earlier.genderText = "ذكر";
        earlier.arrival = DemoDesk::kBusinessDay;
        earlier.departure = DemoDesk::kBusinessDay.addDays(1);
        earlier.guestType = 0;
        earlier.guestTypeText = "نزلاء";
        earlier.agencyId = "0";
        earlier.agencyName = "نقدي";
        earlier.agencyNameListed = true;
        earlier.shownInvoiceNo = 1;
        QVERIFY(Check_In_Guest(MF->session, earlier).saved);
        Clock::setFixed({});
        const QStringList earlierInvoices =
            rows(check, "SELECT Invoce_No FROM tenantd UNION SELECT Invoice_No FROM trans");
        const QString earlierId = rows(check, "SELECT MAX(ID) FROM tenantd").value(0);

        // The check-in turn, held until both saves wait for it.
        const QString turn = Numbering::LockName(check, Numbering::Series::Folio);
        QCOMPARE(db::Value(check, "SELECT GET_LOCK(:X1, 10)", {{"X1", turn}}).AsInteger(), 1);

        std::vector<DeskProcess> desks = {{nullptr, "102", "سعاد الفيتوري", {}},
                                          {nullptr, "201", "خالد المبروك", {}}};
        for (int i = 0; i < 2; ++i) {
            desks[i].p = new QProcess(this);
            desks[i].p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            desks[i].p->start(
                QCoreApplication::applicationFilePath(),
                {"--desk", dbName, QString::number(i + 2), desks[i].room, desks[i].guest});
        }
        auto stop = qScopeGuard([&] {
            db::Value(check, "SELECT RELEASE_LOCK(:X1)", {{"X1", turn}});
            for (DeskProcess& d : desks) {
                d.p->kill();
                d.p->waitForFinished(10000);
            }
        });
        // Both windows show the next free invoice number.
        for (DeskProcess& d : desks) QCOMPARE(d.waitFor("ready "), "000002");

        // Both saves wait for the turn (only this hotel's sessions count:
        // other tests share the server).
        const QString waiting = "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB='" +
                                dbName + "' AND INFO LIKE '%GET_LOCK%' AND ID<>CONNECTION_ID()";
        int waiters = 0;
        for (int i = 0; i < 300 && (waiters = rows(check, waiting).value(0).toInt()) < 2; ++i)
            QTest::qWait(100);
        QVERIFY2(waiters == 2, "both saves should be waiting for the check-in turn");
        db::Value(check, "SELECT RELEASE_LOCK(:X1)", {{"X1", turn}});

        QStringList invoices, folios;
        for (DeskProcess& d : desks) {
            const QStringList saved = d.waitFor("saved ").split(' ');
            QCOMPARE(saved.size(), 2);
            invoices << saved[0];
            folios << saved[1];
        }
        // Different invoice numbers, none used before; different folios.
        QVERIFY2(invoices[0] != invoices[1], qPrintable(invoices.join(' ')));
        QVERIFY2(folios[0] != folios[1], qPrintable(folios.join(' ')));
        for (const QString& inv : invoices)
            QVERIFY2(!earlierInvoices.contains(QString::number(inv.toInt())), qPrintable(inv));
        QCOMPARE(QSet<QString>(invoices.begin(), invoices.end()),
                 (QSet<QString>{"000002", "000003"}));
        // The workstation that saved second is told its number changed.
        const int second = invoices[0] == "000003" ? 0 : 1;
        const QString success = "تم تسجيل بيانات هذا النزيل  بنجاح";
        QCOMPARE(desks[second].all("box "),
                 (QStringList{"رقم الفاتورة المعروض استخدم في جهاز آخر، رقم فاتورة هذا النزيل "
                              "000003",
                              success}));
        QCOMPARE(desks[1 - second].all("box "), QStringList{success});

        // Each workstation's rack, opened after both saves, shows both rooms
        // occupied with their guests.
        for (DeskProcess& d : desks) d.p->write("102 201\n");
        for (DeskProcess& d : desks) {
            QVERIFY(d.p->waitForFinished(60000));
            QCOMPARE(d.p->exitCode(), 0);
            d.waitFor("rack ");
            QStringList racked;
            for (const DeskProcess& r : desks)
                racked << r.room + " occupied الغرفة " + r.room + "=> " + r.guest +
                              " ليبي نقدي 10/03/2025";
            QCOMPARE(d.all("rack "), racked);
            QCOMPARE(d.all("rackbox "), QStringList());
        }

        // The rows agree with what each workstation was told.
        for (int i = 0; i < 2; ++i) {
            const DeskProcess& d = desks[i];
            const int inv = invoices[i].toInt();
            compareRow(readRow(check, "SELECT * FROM tenantd WHERE RoomNo=:X1", {{"X1", d.room}}),
                       {{"ID", QString::number(earlierId.toInt() + inv - 1)},
                        {"TenantN", d.guest},
                        {"RoomNo", d.room},
                        {"PF", folios[i]},
                        {"Invoce_No", QString::number(inv)},
                        {"AccNo", "0"},
                        {"AgencyID", "0"},
                        {"NationID", "1"},
                        {"EnterD", "2025-03-10"},
                        {"ETime", "11:00:00"},
                        {"ExitDate", "2025-03-12"},
                        {"BD", "17/05/1980"},
                        {"BP", ""},
                        {"Passport", QString("LY-%1").arg(i + 2)},
                        {"NationalID", ""},
                        {"Gender", "ذكر"},
                        {"Job", ""},
                        {"Address", ""},
                        {"ComeFrom", ""},
                        {"Goingto", ""},
                        {"Email", ""},
                        {"GroupName", ""},
                        {"Company", ""},
                        {"GuestNotes", ""},
                        {"GuestType", "0"},
                        {"GStatus", "1"},
                        {"Single", "1"},
                        {"ShiftNo", "5"},
                        {"OpID", "2"},
                        {"Phone", ""},
                        {"MotherName", ""},
                        {"paxCount", "0"},
                        {"Blk", "0"}});
            compareRow(readRow(check, "SELECT * FROM portfolio WHERE RoomNo=:X1", {{"X1", d.room}}),
                       {{"PF", folios[i]}, {"RoomNo", d.room}});
            compareRow(readRow(check, "SELECT * FROM status WHERE Room=:X1", {{"X1", d.room}}),
                       {{"Room", d.room}, {"Status", "1"}, {"Description", "مشغولة"}});
        }
        QCOMPARE(rows(check, "SELECT RoomNo FROM portfolio ORDER BY RoomNo"),
                 (QStringList{"102", "201", "301"}));
        QCOMPARE(rows(check, "SELECT InvoiceNO FROM invno ORDER BY InvoiceNO"),
                 (QStringList{"1", "2", "3", "4"}));

        // The front office's rules hold once the workstations' sessions ended.
        const QString others =
            "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB=DATABASE() AND ID<>"
            "CONNECTION_ID()";
        for (int i = 0; i < 300 && rows(check, others).value(0).toInt() > 1; ++i) QTest::qWait(100);
        const QStringList broken = DeskRules::Broken(check);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
    }
};

int main(int argc, char** argv) {
    PmsApplication app(argc, argv);
    Application::Prepare(app);
    const QStringList args = app.arguments();
    if (args.value(1) == "--desk")
        return RunDesk(args.value(2), args.value(3).toInt(), args.value(4), args.value(5));
    TwoDesksTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "two_desks_test.moc"
