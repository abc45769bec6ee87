#pragma once
// The folio window's two check-outs. Every check runs first (its message
// shown, nothing written); the writes then run as one transaction, so a
// refused or failed check-out leaves the stay fully in house. Inside it the
// stay and its open lines are read again: a check-out settles only the folio
// the window showed. No message is shown while the transaction is open: a
// refusal found there is told after the rollback. Notices and the invoice
// come after the commit, from the caller.
#include <QString>
#include <QStringList>

#include "cashier/DeskState.h"
#include "cashier/Folio.h"

class QWidget;
namespace db {
class Connection;
}

// The window's boxes at the moment of the command.
struct FolioBoxes {
    QString roomBox, invoiceBox, folioBox, lateHour, debitTot, creditTot;
    int printType = -1;  // 0 accumulated, 1 detailed, 2 no print; -1 none chosen
};

struct CheckOutResult {
    bool done = false;
    QString focus;         // control to focus after a refusal
    bool reshow = false;   // the folio changed since it was shown: show it anew
    QStringList notices;   // warning boxes to show now that the writes are in
    int newInvoiceNo = 0;  // invoice-only check-out
    int newPF = 0;
    // The operator the invoice-only check-out confirmed (0: nobody), from
    // then on the folio window's; -1 when none was asked.
    int confirmedOperatorId = -1;
};

// Room check-out: settles the folio, moves the stay to history and marks the
// room under preparation.
CheckOutResult Room_Check_Out(const DeskState& desk, const Folio& f, const FolioBoxes& b);
// Invoice-only check-out: settles and closes the current invoice; the guests
// stay on a new invoice and folio number. `owner` owns the password dialog.
CheckOutResult Invoice_Check_Out(const DeskState& desk, const Folio& f, const FolioBoxes& b,
                                 QWidget* owner);

// The move to history of one stay's rows (inside the caller's transaction).
void Transaction_Tenant_Data(Session& s, int pf, const QString& invoiceNo, int invFlag);
void Transaction_InvDetails_Service_Data(db::Connection& c, int pf);
void Convert_NewDaily_Service_CheckedOut(db::Connection& c, int pf);
