#pragma once
// The folio window's writing commands besides the check-outs: direct
// postings of the posting row, the percentage posting, the deletion of a
// folio line and the services invoice of a split. Each runs its checks first
// (messages shown, nothing written), then its writes as one transaction.
#include <QDate>
#include <QString>

#include "cashier/DeskState.h"
#include "cashier/Folio.h"

namespace db {
class Connection;
}

// The posting row and the boxes a posting reads.
struct PostingEntry {
    QString code;    // CCB1
    QString name;    // CCB2
    QString docNo;   // Edit4
    QString amount;  // Edit6 (the percentage for the percentage posting)
    QString roomBox;
    QString invoiceBox;
    QString folioBox;
};

struct CommandResult {
    bool done = false;
    QString focus;        // control to focus after a refusal
    QString notice;       // information to show after the commit
    bool reshow = false;  // the folio changed since it was shown: show it anew
    int number = 0;       // the document number used, or the new account
};

CommandResult Post_Direct(const DeskState& desk, const Folio& f, const PostingEntry& e);
CommandResult Post_Percentage(const DeskState& desk, const Folio& f, const PostingEntry& e);

// The selected row of the line grid.
struct FolioLine {
    int sn = 0;
    int code = 0;
    QDate date;
    QString name;  // Clasify
    QString docNo;
    QString debit;  // as the grid shows it
    QString credit;
};

CommandResult Delete_Folio_Line(const DeskState& desk, const Folio& f, const FolioLine& line,
                                const QString& roomBox);

// A line that carries its document's row on its folio: a receipt (51, 52)
// and a value transfer (54) their `receipt` row, a refund (56) its `paidout`
// row. The row is told apart and found by the line on its folio (the
// numbering, the payments list, the receipt review, the line's deletion), so
// such a line stays on its folio: the split does not take it.
bool Carries_Money_Row(int code);
// What the split tells when such a line is chosen.
inline const QString kMoneyLineStays =
    QStringLiteral("لا يمكن نقل ايصالات القبض والترجيع ونقل القيمة الى فاتورة الخدمات");

// The services invoice: a new temporary account holding the lines chosen in
// `split` (checked, back-quoted name). Refused, with nothing written, when a
// chosen line is no longer open on the stay as the split shows it, or is one
// that carries a money row.
CommandResult Make_Services_Invoice(const DeskState& desk, const Folio& f, const QString& split,
                                    const QString& invoiceBox);
