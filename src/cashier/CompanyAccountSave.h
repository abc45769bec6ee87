#pragma once
// Money into and out of a company's current account: the company receipt
// (a Movement credit, a Receipt row on room 99999 and a code-77 line) and
// the company refund (a Movement debit, a Paidout row and a code-78 line,
// then every running balance of the account again). Each save runs its
// checks, asks the operator, then writes everything in one transaction.
#include "cashier/ReceiptSave.h"

struct CompanyReceiptEntry {
    QString number;         // L1 as it stands
    QString proposal;       // the number the window proposed (automatic numbering), else empty
    QString companyName;    // FE1
    QString companyId;      // FE2
    QString amount;         // FE5
    int paymentIndex = -1;  // FE3
};

struct CompanyRefundEntry {
    QString number;         // Edit2 as it stands
    QString proposal;       // the number the window proposed
    QString companyName;    // CB1
    QString companyId;      // CB2
    QString amount;         // E4
    QString description;    // E5
    int paymentIndex = -1;  // cbbrg1
    QString chequeNo;       // EE9
    QString bank;           // EE8
};

// The company room of the folio lines.
inline const QString CompanyAccountsRoom = QStringLiteral("99999");

MoneyDocResult Save_Company_Receipt(Session& s, const CompanyReceiptEntry& e,
                                    const ConfirmOperator& confirm);
MoneyDocResult Save_Company_Refund(Session& s, const CompanyRefundEntry& e,
                                   const ConfirmOperator& confirm);
// The next company refund number: the greatest ReturnNo of Paidout and
// Trans_Return plus one; 0 when that greatest is the largest an INT holds
// (the automatic save then refuses and writes nothing).
int Next_Company_Refund_No(db::Connection& c);

// A company's account for the statement window: movements and opening row.
struct CompanyTotals {
    Money credit;
    Money debit;
    Money balance;
};
CompanyTotals Company_Totals(db::Connection& c, int agencyId);
