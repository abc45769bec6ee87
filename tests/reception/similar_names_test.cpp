#include <QTest>

#include "KafSpelling.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/TMF.h"
#include "platform/Database.h"
#include "platform/QueryModel.h"
#include "reception/TApplicationForm.h"

// The check-in form's list of similar names (the archived persons whose
// names start with what is typed): which rows, in which order, with every
// column the list reads; typed text matched as typed; a long list read a
// page at a time.
class SimilarNamesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    std::unique_ptr<db::Connection> check;
    std::unique_ptr<TApplicationForm> form;

    static inline const QStringList kFields{
        "TenantN", "NationID", "Nation",  "Gender", "BD",      "Passport", "job",
        "BP",      "ComeFrom", "Address", "Email",  "Goingto", "Phone",    "MotherName"};

    void person(const QString& name, int nation, const QString& passport) {
        db::Exec(
            *check,
            "INSERT INTO personinfo (TenantN, NationID, Gender, BD, Passport, Job, BP, "
            "ComeFrom, Address, Email, Goingto, Phone, MotherName) VALUES (:X1, :X2, :X3, "
            "'01/02/1975', :X4, :X5, :X6, 'تونس', 'طرابلس', 'a@b.ly', 'بنغازي', '0912', 'آمنة')",
            {{"X1", name},
             {"X2", nation},
             {"X3", QStringLiteral("ذكر")},
             {"X4", passport},
             {"X5", QStringLiteral("مهندس")},
             {"X6", QStringLiteral("مصراتة")}});
    }
    // The list's rows as shown, every column the list reads.
    QStringList shown() const {
        QueryModel* m = form->DBGrid2->queryModel();
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList row;
            for (const QString& f : kFields) row << m->text(r, f);
            out << row.join('|');
        }
        return out;
    }
    static QString row(const QString& name, const QString& nation, const QString& passport) {
        return QStringList{name,         nation == "ليبي" ? "1" : "2",
                           nation,       "ذكر",
                           "01/02/1975", passport,
                           "مهندس",      "مصراتة",
                           "تونس",       "طرابلس",
                           "a@b.ly",     "بنغازي",
                           "0912",       "آمنة"}
            .join('|');
    }

    // Every name starting with "نادر", in list order: names whose kaf comes
    // after the typed text, every third written with a keheh, between names
    // without one. The name index holds every keheh before the letters, so
    // it holds the keheh's names first, more of them than a page, and the
    // kaf's names reach further down the list than as many of the keheh's.
    static QStringList nadir() {
        QStringList out;
        auto add = [&](const char* word, int from, int to) {
            for (int i = from; i <= to; ++i)
                out << KafSpelled(QString("نادر %1 %2").arg(word).arg(i, 3, 10, QChar('0')),
                                  i % 3 ? "k" : "h");
        };
        add("ب", 1, 30);
        add("كامل", 31, 40);
        add("كرم", 41, 140);
        add("ل", 141, 145);
        return out;
    }

    // One name written both ways, the keheh's spelling with more persons than
    // a page: its persons in the order they were written, then the kaf's.
    static QStringList waleed() {
        QStringList out;
        for (int i = 1; i <= 40; ++i)
            out << row(KafSpelled("وليد كمال", i <= 35 ? "h" : "k"), "ليبي",
                       QString("W%1").arg(i, 2, 10, QChar('0')));
        return out;
    }

  private slots:
    void initTestCase() {
        mf = std::make_unique<TMF>();
        const QString name = TestDb::freshDatabase();
        TestDb::open(MF->MyConnection1, name);
        check = TestDb::connect(name);
        db::Exec(*check, "INSERT INTO nations (ID, Nation) VALUES (1, :X1), (2, :X2)",
                 {{"X1", QStringLiteral("ليبي")}, {"X2", QStringLiteral("مصري")}});
        person("محمود خليفة", 1, "L3");
        person("محمد علي", 1, "L1");
        person("محمد علي", 1, "L1");   // the same person twice: listed once
        person("محمد علي", 2, "E2");   // same name, another person
        person("محمد سالم", 9, "X9");  // a nationality the list does not know
        person("احمد محمد", 1, "L4");
        person("ab\\cd", 1, "B1");
        person("abxd", 2, "B2");
        person("ab%d", 1, "B3");
        // Names written with either kaf, the keheh spelt as the hotels'
        // rows hold it.
        const QString keheh = QString(QChar(0x06A9));
        person("كريم سالم", 1, "K1");
        person(keheh + "مال عمر", 2, "K2");
        person("كنان علي", 1, "K3");
        person("سامي " + keheh + "امل", 1, "S2");
        person("سامي بشير", 1, "S1");
        person("سامي كريم", 2, "S3");
        for (int i = 1; i <= 70; ++i) person(QString("زكريا %1").arg(i, 2, 10, QChar('0')), 1, "Z");
        for (const QString& n : nadir()) person(n, 1, "N");
        for (const QString& r : waleed()) person(r.section('|', 0, 0), 1, r.section('|', 5, 5));
        form = std::make_unique<TApplicationForm>(MF->session);
    }
    void cleanupTestCase() { form.reset(); }

    void rowsOfATypedPrefix_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("names in name order, one row per person")
            << "محم"
            << QStringList{row("محمد علي", "ليبي", "L1"), row("محمد علي", "مصري", "E2"),
                           row("محمود خليفة", "ليبي", "L3")};
        QTest::newRow("whole name")
            << "محمد علي"
            << QStringList{row("محمد علي", "ليبي", "L1"), row("محمد علي", "مصري", "E2")};
        QTest::newRow("a typed backslash is a backslash")
            << "ab\\" << QStringList{row("ab\\cd", "ليبي", "B1")};
        QTest::newRow("the operator's wildcards stay wildcards")
            << "ab_d" << QStringList{row("ab%d", "ليبي", "B3"), row("abxd", "مصري", "B2")};
        // In name order whichever kaf each name was written with.
        const QString keheh = QString(QChar(0x06A9));
        QTest::newRow("a kaf typed first")
            << "ك"
            << QStringList{row("كريم سالم", "ليبي", "K1"), row(keheh + "مال عمر", "مصري", "K2"),
                           row("كنان علي", "ليبي", "K3")};
        QTest::newRow("a keheh typed first")
            << keheh + "م" << QStringList{row(keheh + "مال عمر", "مصري", "K2")};
        QTest::newRow("a kaf further in the names")
            << "سامي"
            << QStringList{row("سامي بشير", "ليبي", "S1"),
                           row("سامي " + keheh + "امل", "ليبي", "S2"),
                           row("سامي كريم", "مصري", "S3")};
        QTest::newRow("nothing") << "ي" << QStringList{};
    }
    void rowsOfATypedPrefix() {
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        form->Find_Similar(typed);
        QCOMPARE(shown(), listed);
    }

    // A long list shows its first rows at once and the rest as it is
    // scrolled: the same rows, in the same order, as the whole statement.
    void longListReadAPageAtATime() {
        form->Find_Similar("زكريا");
        QueryModel* m = form->DBGrid2->queryModel();
        QVERIFY(m->rowCount() >= 20);
        QVERIFY(m->rowCount() < 70);
        const QStringList first = shown();
        while (m->canFetchMore({})) m->fetchMore({});
        QStringList whole;
        for (int i = 1; i <= 70; ++i)
            whole << row(QString("زكريا %1").arg(i, 2, 10, QChar('0')), "ليبي", "Z");
        QCOMPARE(shown(), whole);
        QCOMPARE(shown().mid(0, first.size()), first);
        // a new letter starts from the top again
        form->Find_Similar("زكريا 7");
        QCOMPARE(shown(), QStringList{row("زكريا 70", "ليبي", "Z")});
        QVERIFY(!m->canFetchMore({}));
    }

    // A long list's first page is the start of the whole list, in name order
    // whichever kaf each name and the typed text hold, and the rest comes as
    // it is scrolled, each name in its place across the pages.
    void longListsInNameOrderAcrossPages_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("whole");
        QStringList all, kafs;
        for (const QString& n : nadir()) {
            all << row(n, "ليبي", "N");
            if (n.contains(QChar(0x0643)) || n.contains(QChar(0x06A9))) kafs << all.last();
        }
        // the keheh's names come first in the index and wait for their place
        QTest::newRow("a kaf after the typed text") << "نادر" << all;
        // each spelling of the typed text read a page at a time
        QTest::newRow("a kaf typed") << "نادر ك" << kafs;
        QTest::newRow("a keheh typed") << KafSpelled("نادر ك", "h") << kafs;
        // the kaf's spelling waits for the keheh's persons not read yet
        QTest::newRow("one name both ways") << "وليد ك" << waleed();
    }
    void longListsInNameOrderAcrossPages() {
        QFETCH(QString, typed);
        QFETCH(QStringList, whole);
        form->Find_Similar(typed);
        QueryModel* m = form->DBGrid2->queryModel();
        const QStringList first = shown();
        QVERIFY(first.size() >= 20);
        QVERIFY(first.size() < whole.size());
        QCOMPARE(first, whole.mid(0, first.size()));
        while (m->canFetchMore({})) m->fetchMore({});
        QCOMPARE(shown(), whole);
    }
};

PMS_TEST_MAIN(SimilarNamesTest)
#include "similar_names_test.moc"
