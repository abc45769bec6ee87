#include <QTest>

#include "TestApp.h"
#include "TestDb.h"
#include "core/TMF.h"
#include "kit/SearchWindow.h"
#include "platform/QueryModel.h"

// A search window's list read a page at a time: the first page, then more
// rows each time the grid asks, the same rows in the same order as the whole
// list, and no more asking once the list is all shown.
namespace {

class NamesWindow : public SearchWindow {
  public:
    explicit NamesWindow(int page)
        : SearchWindow(MF->session, nullptr, "NamesWindow", QStringLiteral("أسماء")) {
        Model->addColumn(QStringLiteral("الرقم"), QStringLiteral("Id"));
        Model->addColumn(QStringLiteral("الاسم"), QStringLiteral("Name"));
        setPageRows(page);
    }
    void find(const QString& prefix) {
        db::Query& q = newList();
        q.SQL.Add(QStringLiteral("select Id, Name from PagedNames where Name like :X"));
        q.SQL.Add(QStringLiteral("order by Id"));
        q.ParamByName(QStringLiteral("X")) = prefix + QLatin1Char('%');
        showList();
    }
    QStringList shown() const {
        QStringList out;
        for (int r = 0; r < Model->rowCount(); ++r)
            out << Model->text(r, 0) + QLatin1Char(':') + Model->text(r, 1);
        return out;
    }
};

}  // namespace

class SearchWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;

  private slots:
    void initTestCase() {
        const QString name = TestDb::freshDatabase();
        mf = std::make_unique<TMF>();
        TestDb::open(MF->MyConnection1, name);
        MF->MyConnection1.ExecSQL(
            "create table PagedNames (Id int primary key, Name varchar(40)) charset latin1");
        MF->MyConnection1.ExecSQL(
            "insert into PagedNames values (1,'ma1'),(2,'ma2'),(3,'xa'),(4,'ma3'),(5,'ma4'),"
            "(6,'ma5'),(7,'ma6'),(8,'ma7'),(9,'mb')");
    }

    // Rows the grid shows after the first page and after each further ask.
    void pages_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QList<int>>("shownAfterEachAsk");
        QTest::newRow("all rows at once") << 0 << "m" << QList<int>{8};
        QTest::newRow("pages of three") << 3 << "m" << QList<int>{3, 6, 8};
        QTest::newRow("the list ends on a page") << 4 << "ma" << QList<int>{4, 7};
        QTest::newRow("exactly one page") << 7 << "ma" << QList<int>{7, 7};
        QTest::newRow("fewer than a page") << 3 << "mb" << QList<int>{1};
        QTest::newRow("nothing found") << 3 << "z" << QList<int>{0};
    }
    void pages() {
        QFETCH(int, page);
        QFETCH(QString, prefix);
        QFETCH(QList<int>, shownAfterEachAsk);
        NamesWindow whole(0);
        whole.find(prefix);
        const QStringList all = whole.shown();

        NamesWindow w(page);
        w.find(prefix);
        for (int i = 0; i < shownAfterEachAsk.size(); ++i) {
            QCOMPARE(w.Model->rowCount(), shownAfterEachAsk[i]);
            QCOMPARE(w.shown(), all.mid(0, shownAfterEachAsk[i]));
            const bool last = i + 1 == shownAfterEachAsk.size();
            QCOMPARE(w.Model->canFetchMore({}), !last);
            if (!last) w.Model->fetchMore({});
        }
        QCOMPARE(w.shown(), all);
        // A new search starts again from the first page.
        w.find(prefix);
        QCOMPARE(w.Model->rowCount(), shownAfterEachAsk.first());
    }

    // Scrolling the grid to its end brings the next page.
    void scrollingBringsMore() {
        NamesWindow w(3);
        w.DBGrid1->resize(300, 400);
        w.show();
        w.find("m");
        QCOMPARE(w.Model->rowCount(), 3);
        w.DBGrid1->scrollToBottom();
        QTRY_COMPARE(w.Model->rowCount(), 8);
    }
};

PMS_TEST_MAIN(SearchWindowTest)
#include "search_window_test.moc"
