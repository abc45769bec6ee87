#pragma once
// The main window: owner of the one database connection and the shared
// queries, and holder of the program's run-time state that every window and
// shared routine reads (hotel code, business date, operator, printing texts,
// rates, rights flags) and of the status bar panels SB1 and SB2.
#include <QDateTime>
#include <QMainWindow>
#include <memory>

#include "platform/Database.h"
#include "platform/StatusBar.h"

class TMF : public QMainWindow {
    Q_OBJECT
public:
    explicit TMF(QWidget* parent = nullptr);
    ~TMF() override;

    // ---- connection and shared queries
    db::Connection MyConnection1;
    db::Query MyQuery1{&MyConnection1};
    db::Query MyQuery2{&MyConnection1};
    db::Query MyQuery3{&MyConnection1};
    db::Query MyQuery4{&MyConnection1};
    db::Query MyQuery9{&MyConnection1};
    db::Query ILMESTRAQ1{&MyConnection1};

    // ---- status bars: SB1 has 14 panels (0 business date, 3 clock,
    // 6 operator name, 9 shift number, 12 operator ID, each followed by its
    // caption panel and a separator); SB2 holds the room counters.
    PanelStatusBar* SB1 = nullptr;
    PanelStatusBar* SB2 = nullptr;

    // ---- run-time state
    QString ThisHotel;
    QDateTime ToDaySystemDate;
    int HotelDailyRate = 0;
    int OperatorIDNo = 0;
    int OperatorLevel = 0;
    int NewMainOperatorID = 0;
    QString Password_Field = QStringLiteral("Password2");
    QString GenPCName;
    QString GenImgPath = QStringLiteral("C:\\Hotel\\Data");
    QString PrnHotelName, PrnHotelEName, PrnHotelASub, PrnHotelESub, PrnHotelFooter;
    QString PrnHotellogo = QStringLiteral("C:\\Hotel\\Data\\logo.bmp");
    int HotelReceiptNo = 0;
    int GenBlockDays = 60;
    double GenMinimumRoomRate = 104.0;
    double RoomServicePercentage = 0.25;
    double GenServiceFees = 0;
    int GenFirstMastersNo = 7000;
    int GenLastMastersNo = 9999;
    QString TempFileName, TempSplitFileName;
    QString GenUser, GenIP, MainServer, MainDBuser, Mainpassword, GenDataBase;
    bool CanMakeDiscount = false;
    bool GenCanDeleteRate = false;
    bool GenF8 = false;
    QString CLOSE_ACCOUNT = QStringLiteral("NO");

    // The open shift number (panel 9 of SB1) as an integer.
    int ShiftNoFromPanel() const;
};

// The one main window of the program.
extern TMF* MF;
