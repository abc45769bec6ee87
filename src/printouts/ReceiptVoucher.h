#pragma once
// The receipt voucher "ايصال قبض": one A4 page, right to left, the values as
// the receipt window showed them at its save.
#include <QDate>
#include <QString>

#include "platform/Report.h"

struct ReceiptVoucherData {
    QString hotelName;
    QString number;
    QString room;
    QDate date;
    QString payer;
    QString description;
    QString amount;  // as shown, "#0.000"
    int method = 0;  // 0 cash, 1 cheque, 2 card, 3 bank transfer
    QString chequeNo;
    QString bank;
};

Report Receipt_Voucher(const ReceiptVoucherData& d);
