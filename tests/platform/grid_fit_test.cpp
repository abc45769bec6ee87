#include <QDialog>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "GridCells.h"
#include "TestApp.h"
#include "TestDb.h"
#include "platform/PagedQueryModel.h"

// A grid measures the texts of the rows in view only. A long text that
// comes into view later (scrolled to far down a list, read with a later
// page, grown in a row in view as the next page is read, brought into view
// by a taller window) still widens its column, and the window widens with
// it until every column shows.
class GridFitTest : public QObject {
    Q_OBJECT
    std::unique_ptr<db::Connection> c;
    static constexpr int kRows = 700;
    static constexpr int kPage = 50;
    static inline const QString kShort = QStringLiteral("سالم");
    static inline const QString kLong =
        QStringLiteral("عبد الرحمن محمد عبد السلام الفيتوري الورفلي");

    enum Way { Scrolled, LaterPage, ReadAgain, TallerWindow };
    enum Rule { NoGrowth, WholeAgain, PagedAgain, LaterPageKeeps };

    void setName(int row, const QString& name) {
        db::Exec(*c, QStringLiteral("UPDATE fitrows SET name = :X WHERE n = :N"),
                 {{"X", name}, {"N", row + 1}});
    }

    // What of the rows in view does not show whole, one line a fault: a
    // cell's text drawn elided, a column past the list's width.
    static QStringList Faults(DbGrid& grid) {
        QStringList faults = ElidedInView(grid);
        if (grid.horizontalHeader()->length() > grid.viewport()->width())
            faults << QStringLiteral("the columns take %1 pixels, the list shows %2")
                          .arg(grid.horizontalHeader()->length())
                          .arg(grid.viewport()->width());
        return faults;
    }

  private slots:
    void initTestCase() {
        c = TestDb::connect(TestDb::freshDatabase());
        db::Exec(*c, QStringLiteral("CREATE TABLE fitrows (n INT PRIMARY KEY, name VARCHAR(100)) "
                                    "DEFAULT CHARSET=latin1"));
        QStringList values;
        for (int n = 1; n <= kRows; ++n) values << QStringLiteral("(%1, '')").arg(n);
        db::Exec(*c, "INSERT INTO fitrows VALUES " + values.join(','));
    }
    void init() { db::Exec(*c, QStringLiteral("UPDATE fitrows SET name = :X"), {{"X", kShort}}); }

    void longTextComingIntoView_data() {
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("row");  // the row with the long text, from 0
        QTest::newRow("scrolled to, far down a whole list") << int(Scrolled) << 650;
        QTest::newRow("read with a later page") << int(LaterPage) << 120;
        QTest::newRow("grown in view as the next page is read") << int(ReadAgain) << 45;
        QTest::newRow("brought into view by a taller window") << int(TallerWindow) << 15;
    }
    void longTextComingIntoView() {
        QFETCH(int, way);
        QFETCH(int, row);
        if (way != ReadAgain) setName(row, kLong);
        QDialog w;
        auto* grid = new DbGrid(&w);
        auto* lay = new QVBoxLayout(&w);
        lay->addWidget(grid);
        db::Query q(c.get());
        PagedQueryModel model(&q);
        model.addColumn(QStringLiteral("الرقم"), QStringLiteral("n"), 60);
        model.addColumn(QStringLiteral("الاسم"), QStringLiteral("name"));
        model.addColumn(QStringLiteral("الرقم ثانية"), QStringLiteral("n"));
        grid->setQueryModel(&model);
        const QString sql = QStringLiteral("SELECT n, name FROM fitrows ORDER BY n");
        if (way == LaterPage || way == ReadAgain) {
            model.openPaged(kPage, [&](int limit) {
                q.Close();
                db::Prepare(q, sql + QStringLiteral(" LIMIT ") + QString::number(limit));
                q.Open();
            });
        } else {
            db::Prepare(q, sql);
            q.Open();
            model.refresh();
        }
        w.resize(400, way == TallerWindow ? 150 : 360);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int longNeeds = grid->fontMetrics().horizontalAdvance(kLong);
        QVERIFY2(grid->columnWidth(1) < longNeeds, "the long text is out of view at first");
        QVERIFY2(Faults(*grid).isEmpty(), qPrintable(Faults(*grid).join('\n')));

        switch (way) {
            case Scrolled:
                grid->scrollTo(model.index(row, 1));
                break;
            case LaterPage:
                // as the operator scrolls: each time to the end, the view
                // reads the next page
                for (int i = 0; i < 5 && model.rowCount() <= row; ++i) {
                    grid->scrollToBottom();
                    QApplication::processEvents();
                }
                QVERIFY(model.rowCount() > row);
                grid->scrollTo(model.index(row, 1));
                break;
            case ReadAgain:
                grid->scrollTo(model.index(kPage - 2, 1), QAbstractItemView::PositionAtBottom);
                QVERIFY(model.canFetchMore({}));
                QVERIFY(grid->rowAt(0) <= row && row < kPage - 1);
                setName(row, kLong);  // by another desk meanwhile
                model.fetchMore({});
                QCOMPARE(model.index(row, 1).data().toString(), kLong);
                break;
            case TallerWindow:
                QVERIFY(grid->rowAt(grid->viewport()->height() - 1) < row);
                w.resize(400, 560);
                QApplication::processEvents();
                break;
        }
        QVERIFY(grid->viewport()->rect().intersects(grid->visualRect(model.index(row, 1))));
        QVERIFY2(Faults(*grid).isEmpty(), qPrintable(Faults(*grid).join('\n')));
        QVERIFY(grid->columnWidth(1) >= longNeeds);
    }

    // The rules of the fitting, each with what breaks without it: a fit
    // that widened no column leaves the window as the operator sized it; a
    // list read again is measured again; a later page comes in as rows
    // inserted under the rows shown (the operator's place in the list and
    // the widths measured stay).
    void fittingRules_data() {
        QTest::addColumn<int>("rule");
        QTest::newRow("a fit that widened nothing leaves the window narrowed") << int(NoGrowth);
        QTest::newRow("a whole list read again is measured again") << int(WholeAgain);
        QTest::newRow("a paged list opened again is measured again") << int(PagedAgain);
        QTest::newRow("a later page keeps the place and the widths") << int(LaterPageKeeps);
    }
    void fittingRules() {
        QFETCH(int, rule);
        const int longRow = 5;  // on the first screen
        if (rule == LaterPageKeeps) setName(longRow, kLong);
        QDialog w;
        auto* grid = new DbGrid(&w);
        auto* lay = new QVBoxLayout(&w);
        lay->addWidget(grid);
        db::Query q(c.get());
        PagedQueryModel model(&q);
        model.addColumn(QStringLiteral("الرقم"), QStringLiteral("n"), 60);
        model.addColumn(QStringLiteral("الاسم"), QStringLiteral("name"));
        grid->setQueryModel(&model);
        const QString sql = QStringLiteral("SELECT n, name FROM fitrows ORDER BY n");
        auto open = [&] {
            if (rule == PagedAgain || rule == LaterPageKeeps) {
                model.openPaged(kPage, [&](int limit) {
                    q.Close();
                    db::Prepare(q, sql + QStringLiteral(" LIMIT ") + QString::number(limit));
                    q.Open();
                });
            } else {
                q.Close();
                db::Prepare(q, sql);
                q.Open();
                model.refresh();
            }
        };
        open();
        w.resize(400, 360);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int longNeeds = grid->fontMetrics().horizontalAdvance(kLong);
        switch (rule) {
            case NoGrowth: {
                w.resize(200, 360);  // the operator's choice
                QApplication::processEvents();
                grid->scrollTo(model.index(40, 1));  // short texts come into view
                QApplication::processEvents();
                QCOMPARE(w.width(), 200);
                break;
            }
            case WholeAgain:
            case PagedAgain:
                QVERIFY(grid->columnWidth(1) < longNeeds);
                setName(longRow, kLong);
                open();  // the same rows in view, one of them longer now
                QApplication::processEvents();
                QVERIFY2(Faults(*grid).isEmpty(), qPrintable(Faults(*grid).join('\n')));
                QVERIFY(grid->columnWidth(1) >= longNeeds);
                break;
            case LaterPageKeeps: {
                const int widened = grid->columnWidth(1);
                QVERIFY(widened >= longNeeds);
                grid->setCurrentIndex(model.index(10, 1));
                grid->scrollToBottom();  // the view reads the next page
                QApplication::processEvents();
                QCOMPARE(model.rowCount(), 2 * kPage);
                QCOMPARE(grid->currentRow(), 10);
                QVERIFY2(grid->rowAt(0) > longRow, "the list stays where it was scrolled to");
                QCOMPARE(grid->columnWidth(1), widened);
                QVERIFY2(Faults(*grid).isEmpty(), qPrintable(Faults(*grid).join('\n')));
                break;
            }
        }
    }
};

PMS_TEST_MAIN(GridFitTest)
#include "grid_fit_test.moc"
