#include <QSet>
#include <QTest>

#include "TestApp.h"
#include "core/HotelProfile.h"
#include "core/MainCommands.h"
#include "core/WindowRegistry.h"

// Every window wired in the registry is reached: by a main-window command,
// by the hotel profile (room rack, revenue statements) or from a window that
// opens it. A wired window that nothing opens is a wiring fault.
class WindowRegistryTest : public QObject {
    Q_OBJECT

  private slots:
    void everyWiredWindowIsOpened() {
        QSet<QString> opened;
        for (const MainCommand& c : MainCommands())
            if (c.window) opened << QString::fromLatin1(c.window);
        opened << QString::fromLatin1(RoomRackWindow);
        for (const HotelProfile& p : HotelProfiles()) {
            if (p.menuStatementWindow) opened << QString::fromLatin1(p.menuStatementWindow);
            if (p.buttonStatementWindow) opened << QString::fromLatin1(p.buttonStatementWindow);
        }
        // Windows opened from other windows (the check-in form's look-ups).
        opened << "TNations"
               << "TName_Rep"
               << "TMasters_Rep"
               << "TComp_Rep2";
        // The folio window's transfer and room log.
        opened << "TTransfer_Form"
               << "TRoomLog";
        // The rent command opens the manual rent window in the editions that
        // post rent by hand, and the rent analysis in the others.
        opened << "TManuelRate2"
               << "TCatagRoomCharge";
        // The room rack opens the room-status window.
        opened << "TStatus";
        // The revenue statements' backup button closes with a backup.
        opened << "TCloseZKW";
        // The data-repair tool's "عرض فاتورة" opens the older departure-invoice view.
        opened << "TPreview_Invoice2";
        // The party service limits open the room exemptions.
        opened << "TExcludforbSrvs";

        QStringList unreached;
        for (const QString& c : WindowRegistry::Classes())
            if (!opened.contains(c)) unreached << c;
        unreached.sort();
        QCOMPARE(unreached, QStringList());
        QVERIFY(!WindowRegistry::Classes().isEmpty());
    }
};

PMS_TEST_MAIN(WindowRegistryTest)
#include "window_registry_test.moc"
