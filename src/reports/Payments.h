#pragma once
// The payments list: receipts (Receipt, Trans_Receipt) and refunds
// (Paidout, Trans_Return) of a range of dates or of shifts gathered into
// MMovement, totalled by payment method. A display runs in one transaction
// under the list's own server lock (one display at a time, MMovement being
// every workstation's): MMovement emptied and refilled, the totals and the
// grid's read, so another workstation never reads a half-built table and a
// failure leaves the previous rows.
#include <QDate>
#include <QString>

#include "kit/ReportStatement.h"
#include "platform/Database.h"
#include "platform/Money.h"

namespace Payments {

struct Filters {
    bool byShift = false;         // RG1; else RG2, by date
    QDate from, to;               // DTP1, DTP2
    QString shiftFrom, shiftTo;   // E1, E2
    bool methodTicked = false;    // RG3 "طريقة الدفع"
    int method = -1;              // CB1's position, -1 when nothing is chosen
    bool operatorTicked = false;  // CB4 "حسب المشغل"
    QString operatorId;           // Edit1
    QString operatorName;         // Edit2
    bool company = false;         // CheckBox1: room 99999 only

    bool OperatorLine() const { return operatorTicked && !operatorName.isEmpty(); }
    bool MethodLine() const { return methodTicked && method >= 0; }
};

// "نقدا", "صك", "بطاقة ائتمان", "حوالة مصرفية"; empty for another code.
QString MethodWord(int moneyType);

ReportStatement Receipts(const Filters& f);
ReportStatement Refunds(const Filters& f);
ReportStatement GridRows();

// The refusal of empty shift bounds: the message and the box to correct
// ("E1" or "E2"); empty when the display can run.
struct Refusal {
    QString message;
    QString field;
    bool Refused() const { return !message.isEmpty(); }
};
Refusal Check(const Filters& f);

struct Totals {
    Money cashReceipts, cashRefunds, cards, cheques, chequeRefunds, transfers;
    int count = 0;
    Money NetCash() const { return cashReceipts - cashRefunds; }
    // Cheque refunds are shown apart and lower nothing here.
    Money Grand() const { return transfers + NetCash() + cards + cheques; }
};

// Checks must have passed. Rebuilds MMovement, totals it and reads the grid
// (ordered by shift, date, document and time) before the commit.
Totals Display(db::Connection& c, const Filters& f, db::Query& grid);

// The operator's name of an operator number, empty when there is none.
QString OperatorName(db::Connection& c, int operatorId);

}  // namespace Payments
