// The report windows under a real window manager (road/on_display.sh: Xvfb
// with openbox, Qt on xcb): the window's own boxes, previews and guest cards
// are real windows that take the activation and give it back when they
// close, as at the desk. Coming back from them keeps the filters of the list
// shown; coming back from another window of the program sets the defaults.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "RowCheck.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/TMF.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "reports/ReportFilters.h"
#include "reports/TAgency_Search.h"
#include "reports/TDaily_Exit.h"
#include "reports/TSearch_Date.h"
#include "reports/TX_Service_Rep2011.h"

namespace {

// Answers the next modal window of class `className` as the operator does:
// a key, once the window manager has made it the active window.
class Answer : public QObject {
  public:
    Answer(const char* className, Qt::Key key) {
        timer_.setInterval(50);
        connect(&timer_, &QTimer::timeout, this, [this, className, key] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || !m->inherits(className) || !m->isActiveWindow()) return;
            timer_.stop();
            answered << QString::fromLatin1(m->metaObject()->className());
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && m->isAncestorOf(focus) ? focus : m, key);
        });
        timer_.start();
    }
    QStringList answered;

  private:
    QTimer timer_;
};

// Counts the times `w` is given the activation back once it was made; its
// activation handler runs as the change arrives.
class ActivationsBack : public QObject {
  public:
    explicit ActivationsBack(QWidget& w) : w_(w) { w.installEventFilter(this); }
    int count = 0;

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::ActivationChange && w_.isActiveWindow()) ++count;
        return false;
    }

  private:
    QWidget& w_;
};

// Waits until the window manager has given the activation back to `w` and
// the window has handled it (the limit only ends a hang).
bool settle(QWidget& w, const ActivationsBack& back) {
    return QTest::qWaitFor([&] { return back.count > 0; }, 10000) &&
           QTest::qWaitForWindowActive(&w, 10000);
}

bool showActive(QWidget& w) {
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w, 10000);
}

QString day(const QDateEdit* d) {
    return d->date().toString("yyyy-MM-dd");
}

}  // namespace

// Business day 10/07/2025; June's departures and arrivals.
class ReportWindowsRoad : public QObject {
    Q_OBJECT
    QString dbName;
    std::unique_ptr<TMF> mf;
    std::unique_ptr<db::Connection> check;
    static inline const QDate kDay{2025, 7, 10};

    void exec(const QString& sql, const QStringList& texts = {}) {
        db::Query q(&MF->MyConnection1);
        q.SQL.Add(sql);
        for (int i = 0; i < texts.size(); ++i) q[QString("A%1").arg(i + 1)] = texts[i];
        q.ExecSQL();
    }

  private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        dbName = TestDb::freshDatabase();
        mf = std::make_unique<TMF>();
        TestDb::open(MF->MyConnection1, dbName);
        check = TestDb::connect(dbName);
        MF->PrnHotelName = "فندق الواحة";
        MF->session.operatorName = "admin";
        MF->session.operatorId = 2;
        MF->GenPCName = "DESK1";
        MF->ToDaySystemDate = QDateTime(kDay, QTime(0, 0));
        Clock::setFixed(QDateTime(kDay, QTime(9, 15, 0)));
        exec("insert into price (Room) values ('101'),('102'),('103'),('104')");
        exec("insert into nations (ID, Nation) values (1, :A1), (2, :A2)", {"ليبي", "تونسي"});
        exec("insert into agency_info (ID, Agency, Comp_Status) values (0, :A1, 1), (5, :A2, 1)",
             {"نقدي", "شركة النور"});
        exec("insert into accno (AccNo, AccName) values (1, :A1), (5, :A2)",
             {"ايجار غرفة", "مطعم"});
        exec("insert into staffd (OperatorID, Operator) values (2, 'admin')");
        // departed in June (two Libyans, a Tunisian) and today
        exec(
            "insert into trans (TenantN, RoomNo, PF, NationID, AgencyID, EnterD, ExitDate, "
            "InvFlag, Passport, Job, Address) values "
            "(:A1, '101', 1, 1, 0, '2025-06-01', '2025-06-03', 0, 'P1', '', ''),"
            "(:A2, '102', 2, 2, 5, '2025-06-10', '2025-06-12', 0, 'P2', '', ''),"
            "(:A3, '103', 3, 1, 0, '2025-06-20', '2025-06-28', 0, 'P3', '', ''),"
            "(:A4, '104', 4, 1, 0, '2025-07-08', '2025-07-10', 0, 'P4', '', '')",
            {"خالد عمر", "سامي بن علي", "محمود سالم", "مغادر اليوم"});
        // in house: arrived in June and today
        exec(
            "insert into tenantd (ID, TenantN, RoomNo, PF, NationID, AgencyID, EnterD, ETime, "
            "ExitDate, Passport, GuestType, Job, Address) values "
            "(1, :A1, '101', 11, 1, 0, '2025-06-15', '09:00:00', '2025-07-12', 'P5', 0, '', ''),"
            "(2, :A2, '102', 12, 2, 5, '2025-07-10', '10:00:00', '2025-07-11', 'P6', 0, '', '')",
            {"أحمد سالم", "وصل اليوم"});
    }
    void cleanupTestCase() { Clock::setFixed(QDateTime()); }

    // A refusal box (no party chosen) takes the activation and gives it back:
    // the period typed stays for the operator to choose the party.
    void aRefusalBoxKeepsThePeriod() {
        TAgency_Search w(MF->session);
        QVERIFY(showActive(w));
        w.DT1->setDate(QDate(2025, 6, 1));
        w.DT2->setDate(QDate(2025, 6, 30));
        Answer box("QMessageBox", Qt::Key_Return);
        ActivationsBack back(w);
        w.b1->click();
        QCOMPARE(box.answered, QStringList{"QMessageBox"});
        QVERIFY(settle(w, back));
        QCOMPARE(QStringList({day(w.DT1), day(w.DT2)}), QStringList({"2025-06-01", "2025-06-30"}));
        w.close();
    }

    // June's departures of one nationality, printed through the preview:
    // closing the preview keeps the period, the ticked nationality and its
    // boxes; the heading and a title click take June, as shown.
    void thePreviewKeepsTheFiltersOfTheListShown() {
        TDaily_Exit w(MF->session);
        QVERIFY(showActive(w));
        auto state = [&] {
            return QStringList{day(w.DT1),
                               day(w.DT2),
                               QString::number(w.NationCheck->isChecked()),
                               w.CB11->currentText(),
                               w.CB1->currentText(),
                               QString::number(w.Model->rowCount())};
        };
        w.DT1->setDate(QDate(2025, 6, 1));
        w.DT2->setDate(QDate(2025, 6, 30));
        w.NationCheck->setChecked(true);
        const int libyan = w.CB11->findText("1");
        QVERIFY(libyan >= 0);
        w.CB11->setCurrentIndex(libyan);
        w.CB1->setCurrentIndex(libyan);
        w.b1->click();
        const QStringList shown{"2025-06-01", "2025-06-30", "1", "1", "ليبي", "2"};
        QCOMPARE(state(), shown);
        check->ExecSQL("delete from traceop");
        Answer preview("ReportPreview", Qt::Key_Escape);
        ActivationsBack back(w);
        w.b2->click();
        QCOMPARE(preview.answered, QStringList{"ReportPreview"});
        QVERIFY(settle(w, back));
        QCOMPARE(state(), shown);
        compareRow(readRow(*check,
                           "select Operator, XDate, XTime, Operation, Details, PC, RoomNo, PF "
                           "from traceop"),
                   {{"Operator", "admin"},
                    {"XDate", "2025-07-10"},
                    {"XTime", "09:15:00"},
                    {"Operation", "طباعة"},
                    {"Details", "المغادريين اليوميين"},
                    {"PC", "DESK1"},
                    {"RoomNo", "0"},
                    {"PF", "0"}});
        QVERIFY(w.Printout().TextLines().contains(
            ReportFilters::PeriodLabel(QDate(2025, 6, 1), QDate(2025, 6, 30))));
        w.TitleClick(0);  // "الغرفة", then the list's own keys
        QCOMPARE(w.LastLines().last(), QString("Order By RoomNo, Exitdate, Sn"));
        QCOMPARE(state(), shown);
        w.close();
    }

    // The guest card of a June arrival is a preview of its own: closing it
    // keeps the period.
    void theGuestCardKeepsThePeriod() {
        TSearch_Date w(MF->session);
        QVERIFY(showActive(w));
        w.DT1->setDate(QDate(2025, 6, 1));
        w.DT2->setDate(QDate(2025, 6, 30));
        w.b1->click();
        QCOMPARE(w.Model->rowCount(), 1);
        w.DBGrid1->setCurrentIndex(w.Model->index(0, 0));
        Answer card("ReportPreview", Qt::Key_Escape);
        ActivationsBack back(w);
        w.GridDblClick();
        QCOMPARE(card.answered, QStringList{"ReportPreview"});
        QVERIFY(settle(w, back));
        QCOMPARE(QStringList({day(w.DT1), day(w.DT2), QString::number(w.Model->rowCount())}),
                 QStringList({"2025-06-01", "2025-06-30", "1"}));
        w.close();
    }

    // The services guide (F1) is another window of the program: coming back
    // from it, the window sets its defaults.
    void anotherWindowOfTheProgramSetsTheDefaults() {
        TX_Service_Rep2011 w(MF->session);
        QVERIFY(showActive(w));
        w.DTP1->setDate(QDate(2025, 6, 1));
        w.DTP2->setDate(QDate(2025, 6, 30));
        Answer guide("TGuide_Frm", Qt::Key_Escape);
        ActivationsBack back(w);
        w.N2->trigger();
        QCOMPARE(guide.answered, QStringList{"TGuide_Frm"});
        QVERIFY(settle(w, back));
        QCOMPARE(QStringList({day(w.DTP1), day(w.DTP2)}),
                 QStringList({"2025-07-10", "2025-07-10"}));
        w.close();
    }
};

PMS_TEST_MAIN(ReportWindowsRoad)
#include "report_windows_road.moc"
