#pragma once
// What the folio window needs of the signed-in desk: operator, shift,
// business date, workstation, hotel and the operator's folio rights. Read in
// this one place.
#include <QDate>
#include <QString>

struct DeskState {
    int operatorId = 0;      // signed-in operator
    QString operatorIdText;  // as the status bar shows it
    QString operatorName;
    int level = 0;
    int shiftNo = 0;
    QString shiftText;  // as the status bar shows it
    QDate businessDate;
    QString workstation;
    QString hotel;
    int confirmedOperatorId = 0;  // operator who confirmed the window with a password
    bool canDiscount = false;
    bool canDeleteRent = false;
    bool canCloseInvoice = false;
    bool manualReceiptNumbers = false;
    int blockDays = 60;
    double serviceFees = 0;
    int firstAccountNo = 7000;
    int lastAccountNo = 9999;
    QString scratchTable;
    QString splitTable;
};

DeskState CurrentDesk();
// Sets the business date of the signed-in desk.
void SetDeskBusinessDate(const QDate& date);
// The night audit runs and the operator is no supervisor.
bool NightAuditBlocks();
