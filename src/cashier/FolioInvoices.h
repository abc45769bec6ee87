#pragma once
// The folio window's invoices: the English invoice with one line per service
// and the Arabic statement with one line per folio line, both made from the
// workstation's scratch table as the last display left it.
#include <QString>

#include "platform/Report.h"

class QWidget;
struct Folio;
#include "kit/Session.h"

namespace db {
class Connection;
}

// What the invoice header shows besides the folio.
struct InvoiceHeader {
    QString invoiceText;  // "Invoice #  " + this; "Proforma" for the proforma
    QString roomBox, accountBox, partyId;
    bool temporaryAccount = false;  // the Arabic title becomes "كشف حساب Statement "
};

Report English_Accumulated_Invoice(const Session& s, const QString& scratch, const Folio& f,
                                   const InvoiceHeader& h);
Report Proforma_Arabic(const Session& s, const QString& scratch, const Folio& f,
                       const InvoiceHeader& h);
