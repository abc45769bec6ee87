// Every list window on a real display (road/on_display.sh: Xvfb with
// openbox, Qt on xcb, the desk's fonts) draws the texts of its rows in view
// whole: no cell shows an elided text while its window can still grow within
// the screen, and no column title is cut in the font it is drawn in. The
// windows are the wired windows that list rows (report and search windows),
// each over a generated hotel whose names, addresses, jobs, parties and log
// texts are long Arabic texts, some on the first screen of a list and some
// beyond it. Each list is looked at when first shown, after Ctrl+End (a row
// current), ordered by a title click where the title is highlighted, after a
// second show of another period and after the window is made taller.
#include <QApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "BigHotel.h"
#include "GridCells.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/TMF.h"
#include "core/WindowRegistry.h"
#include "kit/SearchWindow.h"
#include "platform/Clock.h"
#include "platform/QueryModel.h"
#include "reports/ReportWindow.h"

namespace {

const QDate kDay{2025, 3, 10};

// Long texts as the desk meets them.
const QString kName =
    QStringLiteral("عبدالسلام عبدالحميد عبدالقادر المبروك الزنتاني البرعصي الورفلي");
const QString kName2 = QStringLiteral("محمد عبدالرحمن مصطفى عبدالله الشريف المصراتي الككلي");
const QString kAddress =
    QStringLiteral("طرابلس شارع عمر المختار بجوار مصرف الجمهورية فرع الظهرة الطابق الثالث");
const QString kJob = QStringLiteral("مهندس صيانة معدات بالشركة الوطنية للنفط");
const QString kParty = QStringLiteral("الشركة الليبية للاستثمارات الخارجية والتنمية العقارية");
const QString kShortParty = QStringLiteral("مصرف المقاولات 26");
const QString kDetails = QStringLiteral(
    "تعديل بيانات النزيل عبدالسلام عبدالحميد عبدالقادر المبروك الزنتاني "
    "البرعصي الورفلي بالغرفة ومراجعة حسابه لدى الشركة الليبية للاستثمارات");
const QString kDescription =
    QStringLiteral("دفعة من حساب الشركة الليبية للاستثمارات الخارجية عن اقامة موظفيها");

// What of the rows in view of `grid` and of its titles is not drawn whole,
// one line a fault;
// and the window left narrower than its columns while the screen has room.
QStringList Faults(const QString& window, const QString& when, const QTableView& grid) {
    QStringList faults;
    for (const QString& cell : ElidedInView(grid)) faults << window + " " + when + ": " + cell;
    for (const QString& title : CutTitles(grid)) faults << window + " " + when + ": " + title;
    const QWidget* w = grid.window();
    const int room = w->screen()->availableGeometry().width() - w->frameGeometry().width();
    const int hidden = grid.horizontalHeader()->length() - grid.viewport()->width();
    if (hidden > 0 && room > 0)
        faults << QStringLiteral("%1 %2: %3 px of columns out of view, %4 px of screen to spare")
                      .arg(window, when)
                      .arg(hidden)
                      .arg(room);
    return faults;
}

bool ShowActive(QWidget& w) {
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w, 10000);
}

// The list's show button: a report window's own, else a button "عرض".
QPushButton* ShowButton(QDialog& d) {
    if (auto* r = qobject_cast<ReportWindow*>(&d)) return r->b1;
    for (QPushButton* b : d.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("عرض") && b->isVisible() && b->isEnabled()) return b;
    return nullptr;
}

// The period filters: the first date box from, the others to.
void SetPeriod(QDialog& d, const QDate& from, const QDate& to) {
    const QList<QDateEdit*> dates = d.findChildren<QDateEdit*>();
    for (int i = 0; i < dates.size(); ++i) dates[i]->setDate(i == 0 ? from : to);
}

}  // namespace

class WholeTextsRoad : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    std::unique_ptr<db::Connection> c;
    QString passport;

  private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        mf = std::make_unique<TMF>();
        const QString name = TestDb::freshDatabase();
        TestDb::loadDemo(name);
        c = TestDb::connect(name);
        BigHotel::Plan plan;
        plan.rooms = 40;
        plan.days = 100;
        plan.seed = 11;
        plan.businessDate = kDay;
        BigHotel::Generate(*c, plan);
        // Long texts on some rows: every few rows of each list, so that
        // some are on a list's first screen and some beyond it.
        db::Exec(*c,
                 "UPDATE tenantd SET TenantN = IF(ID % 3 = 0, :N, :M), Address = :A, Job = :J "
                 "WHERE ID % 3 <> 1",
                 {{"N", kName}, {"M", kName2}, {"A", kAddress}, {"J", kJob}});
        db::Exec(*c,
                 "UPDATE trans SET TenantN = IF(Sn % 2 = 0, :N, :M), Address = :A, Job = :J "
                 "WHERE Sn % 5 IN (0, 3)",
                 {{"N", kName}, {"M", kName2}, {"A", kAddress}, {"J", kJob}});
        db::Exec(*c, "UPDATE personinfo SET TenantN = :N, Address = :A, Job = :J WHERE ID % 4 = 0",
                 {{"N", kName}, {"A", kAddress}, {"J", kJob}});
        db::Exec(*c, "UPDATE agency_info SET Agency = IF(ID % 2 = 0, :P, :S) WHERE ID > 0",
                 {{"P", kParty}, {"S", kShortParty}});
        db::Exec(*c, "UPDATE traceop SET Details = :D WHERE SN % 6 = 0", {{"D", kDetails}});
        for (const char* table : {"receipt", "trans_receipt"})
            db::Exec(*c,
                     "UPDATE " + QLatin1String(table) + " SET Description = :D WHERE Sn % 3 = 0",
                     {{"D", kDescription}});
        passport =
            db::Value(*c, "SELECT MID(Passport, 2, 3) FROM trans ORDER BY Sn LIMIT 1").AsString();
        TestDb::open(MF->MyConnection1, name);
        MF->session.operatorName = "admin";
        MF->session.operatorId = 1;
        MF->session.operatorLevel = 9;
        MF->OperatorIDNo = 1;
        MF->OperatorLevel = 9;
        MF->GenPCName = "DESK1";
        MF->session.workstation = "DESK1";
        MF->ToDaySystemDate = QDateTime(kDay, QTime(0, 0));
        MF->session.businessDate = MF->ToDaySystemDate;
        MF->PrnHotelName = "فندق الواحة";
        Clock::setFixed(QDateTime(kDay, QTime(11, 0)));
    }
    void cleanupTestCase() { Clock::setFixed({}); }

    void everyListDrawsItsTextsWhole() {
        MessageRecorder boxes;
        FormRecorder forms;
        QStringList faults, listed;
        QString current;
        forms.handler = [&](QDialog& d) {
            // only the window opened by name; a window it opens is closed
            const QString name = QString::fromLatin1(d.metaObject()->className());
            if (name != current) return 0;
            if (!qobject_cast<ReportWindow*>(&d) && !qobject_cast<SearchWindow*>(&d)) return 0;
            if (d.findChildren<DbGrid*>().isEmpty()) return 0;
            if (!ShowActive(d)) {
                faults << name + ": not shown";
                return 0;
            }
            for (QLineEdit* e : d.findChildren<QLineEdit*>())
                if (e->objectName() == "e1" && name == "TSearch_Passport") e->setText(passport);
            auto look = [&](const QString& when) {
                QCoreApplication::sendPostedEvents();  // the layout's requests
                QCoreApplication::processEvents();
                for (DbGrid* g : d.findChildren<DbGrid*>()) {
                    if (!g->isVisible() || g->model()->rowCount() == 0) continue;
                    if (!listed.contains(name)) listed << name;
                    faults << Faults(name, when, *g);
                }
            };
            SetPeriod(d, kDay.addDays(-30), kDay);
            if (QPushButton* show = ShowButton(d)) show->click();
            look("first shown");
            for (DbGrid* g : d.findChildren<DbGrid*>()) {
                if (!g->isVisible() || g->model()->rowCount() == 0) continue;
                g->setFocus();
                QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
            }
            look("after Ctrl+End");
            // ordered by the column with the longest title, which is highlighted
            if (auto* r = qobject_cast<ReportWindow*>(&d);
                r && r->Config().order == ReportConfig::Order::Highlight) {
                int longest = 0;
                for (int c = 1; c < r->Model->columnCount(); ++c)
                    if (r->Model->columns()[c].caption.size() >
                        r->Model->columns()[longest].caption.size())
                        longest = c;
                r->TitleClick(longest);
                look("ordered by a title");
            }
            SetPeriod(d, kDay.addDays(-75), kDay.addDays(-40));
            if (QPushButton* show = ShowButton(d)) show->click();
            look("shown again for another period");
            const QRect area = d.screen()->availableGeometry();
            const int before = d.height();
            const int taller = std::min(before + 250, area.height() - 40);
            d.resize(d.width(), taller);
            // The window manager's answer to the resize (the limit only ends
            // a hang).
            if (taller != before && !QTest::qWaitFor([&] { return d.height() != before; }, 10000))
                faults << name + ": not made taller";
            look("made taller");
            return 0;
        };
        for (const QString& name : WindowRegistry::Classes()) {
            current = name;
            qInfo().noquote() << "opening" << name;
            WindowRegistry::Open(name, MF->session, nullptr);
        }
        // the lists the desk reported cut, each seen with rows
        for (const char* name :
             {"TDaily_Exit", "TDaily_Enter", "TTraceOp", "TMoney_Movement", "TNewBalances",
              "TNewBalances2", "TSearch_Passport", "TNEW1Preview_Invoice"})
            QVERIFY2(listed.contains(QString::fromLatin1(name)),
                     qPrintable(QStringLiteral("%1 showed no rows; lists looked at: %2")
                                    .arg(name, listed.join(' '))));
        for (const QString& f : faults) qWarning().noquote() << f;
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults").arg(faults.size())));
        qInfo().noquote() << "lists looked at:" << listed.join(' ');
    }
};

PMS_TEST_MAIN(WholeTextsRoad)
#include "whole_texts_road.moc"
