#pragma once
// The signed-in state of one workstation: the connection it works on, the
// operator (id, name, level), the open shift, the business date, the
// workstation's name and the hotel's code, and what the windows read of the
// hotel and the workstation (printing texts and pictures, the settings row,
// the operator's flags). The main window owns the one session of the desk
// (TMF::session), loads it at sign-in and at each activation, and shows it
// in its status bar; every window, search window and shared procedure is
// given the session it works for.
#include <QDateTime>
#include <QString>
#include <functional>

namespace db {
class Connection;
}

// What printouts print of the hotel: its names and sub-titles (Arabic and
// English), the footer, the logo and the folder of the rack's pictures.
struct PrintingTexts {
    QString hotelName;                                           // PrnHotelName
    QString hotelEName;                                          // PrnHotelEName
    QString hotelASub;                                           // PrnHotelASub
    QString hotelESub;                                           // PrnHotelESub
    QString footer;                                              // PrnHotelFooter
    QString logo = QStringLiteral("C:\\Hotel\\Data\\logo.bmp");  // PrnHotellogo
    QString imagePath = QStringLiteral("C:\\Hotel\\Data");       // GenImgPath
};

struct Session {
    db::Connection* connection = nullptr;
    int operatorId = 0;
    QString operatorName;
    int operatorLevel = 0;
    // The open shift: the one after the hotel's last closed shift.
    int shiftNo = 0;
    QDateTime businessDate;
    QString workstation;
    QString hotelCode;
    // The operator who confirmed last at this desk (the password dialog
    // keeps it here as well as handing it to the save that asked).
    int confirmedOperatorId = 0;

    // ---- the hotel's settings row and printing texts
    PrintingTexts printing;
    // Receipts are numbered by hand when not 0 (HotelReceiptNo).
    int hotelReceiptNo = 0;
    // The range of company-account numbers (GenFirstMastersNo, GenLastMastersNo).
    int firstMastersNo = 7000;
    int lastMastersNo = 9999;
    int hotelDailyRate = 0;               // HotelDailyRate
    int blockDays = 60;                   // GenBlockDays
    double minimumRoomRate = 104.0;       // GenMinimumRoomRate
    double roomServicePercentage = 0.25;  // RoomServicePercentage
    double serviceFees = 0;               // GenServiceFees

    // ---- the operator's flags from the rights row
    bool canMakeDiscount = false;  // CanMakeDiscount
    bool canDeleteRate = false;    // GenCanDeleteRate
    bool canCloseInvoice = false;  // GenF8

    // ---- the workstation's connection file
    QString tempFileName;       // TempFileName: the workstation's scratch table
    QString tempSplitFileName;  // TempSplitFileName
    QString databaseUser;       // GenUser
    QString databaseName;       // GenDataBase
    // The column of staffd that holds the password digests.
    QString passwordField = QStringLiteral("Password2");

    // Told when a save has moved the business date, so that the desk that
    // shows this session shows it again (unset: nothing shows it).
    std::function<void()> changed;

    db::Connection& db() const { return *connection; }
    // The shift as the status bar and the printouts show it ("000012").
    QString shiftText() const { return QStringLiteral("%1").arg(shiftNo, 6, 10, QLatin1Char('0')); }
};
