#include <QSignalSpy>
#include <QTest>
#include <QUuid>
#include <QWidget>

#include "TestApp.h"
#include "platform/SingleInstance.h"

// Two copies of the program, played by two objects with one name: the second
// finds the first, which brings its main window back.
class SingleInstanceTest : public QObject {
    Q_OBJECT

    static QString uniqueName() {
        return QStringLiteral("quorvintale PMS test ") + QUuid::createUuid().toString(QUuid::Id128);
    }

  private slots:
    void secondCopyRaisesTheFirst_data() {
        QTest::addColumn<bool>("minimized");
        QTest::newRow("minimized window is restored") << true;
        QTest::newRow("normal window is raised") << false;
    }
    void secondCopyRaisesTheFirst() {
        QFETCH(bool, minimized);
        const QString name = uniqueName();
        QWidget window;
        window.setWindowState(Qt::WindowMaximized);
        window.show();
        if (minimized) window.setWindowState(window.windowState() | Qt::WindowMinimized);

        SingleInstance first(name);
        QVERIFY(!first.AlreadyRunning());
        first.setMainWindow(&window);
        QSignalSpy raised(&first, &SingleInstance::raiseRequested);

        SingleInstance second(name);
        QVERIFY(second.AlreadyRunning());
        QTRY_COMPARE(raised.count(), 1);
        QVERIFY(window.isVisible());
        QCOMPARE(window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized),
                 Qt::WindowMaximized);

        // A third start is told the same; the first copy keeps listening.
        SingleInstance third(name);
        QVERIFY(third.AlreadyRunning());
        QTRY_COMPARE(raised.count(), 2);
    }

    void copiesOfOtherNamesDoNotMeet() {
        SingleInstance a(uniqueName());
        SingleInstance b(uniqueName());
        QVERIFY(!a.AlreadyRunning());
        QVERIFY(!b.AlreadyRunning());
    }

    // A copy that crashed leaves its socket file behind; it does not count
    // as running and the next copy takes the name over.
    void leftoverSocketFileIsTakenOver() {
#ifdef Q_OS_UNIX
        const QString name = uniqueName();
        SingleInstance next(name);
        QFile leftover(QDir(QDir::tempPath()).filePath(next.serverName()));
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();
        QVERIFY(!next.AlreadyRunning());
        QVERIFY(SingleInstance(name).AlreadyRunning());
#else
        QSKIP("local server names are not files here");
#endif
    }
};

PMS_TEST_MAIN(SingleInstanceTest)
#include "singleinstance_test.moc"
