#pragma once
// The first free receipt or refund number as the earlier search found it: one
// recursive statement of MariaDB (none of MySQL 5.7 takes it) that walks the
// numbers from `n` one at a time, each looked up on the open and the archived
// documents' number indexes, and stops at the first number no document of the
// sequence holds. The tests hold the search to the numbers it gave and to
// its speed. The greatest INT plus one when no number is left.
#include <algorithm>

#include "core/Numbering.h"
#include "platform/Database.h"

namespace EarlierFirstFree {

inline constexpr qint64 kNone = 2147483648LL;

inline qint64 Find(db::Connection& c, int code, qint64 n) {
    const bool receipts = code == 52;
    const QString holds = receipts ? QStringLiteral("NOT ") + Numbering::TransferReceiptRow("h")
                                   : QStringLiteral("TRUE");
    db::Query q(&c);
    db::Prepare(
        q,
        QStringLiteral("SET STATEMENT max_recursive_iterations=4294967295 FOR "
                       "WITH RECURSIVE walk(k) AS (SELECT CAST(:N AS SIGNED) "
                       "UNION ALL SELECT k+1 FROM walk WHERE k< :None "
                       "AND (EXISTS (SELECT 1 FROM %1 h WHERE h.%3=walk.k AND %4) "
                       "OR EXISTS (SELECT 1 FROM %2 h WHERE h.%3=walk.k AND %4))) "
                       "SELECT MAX(k) FROM walk")
            .arg(receipts ? QStringLiteral("receipt") : QStringLiteral("paidout"),
                 receipts ? QStringLiteral("trans_receipt") : QStringLiteral("trans_return"),
                 receipts ? QStringLiteral("ReceiptNo") : QStringLiteral("ReturnNo"), holds),
        {{QStringLiteral("N"), std::min(n, kNone)}, {QStringLiteral("None"), kNone}});
    if (receipts) q.ParamByName(QStringLiteral("TR")) = Numbering::kTransferReceipt;
    q.Open();
    return q.Fields(0).AsInteger();
}

}  // namespace EarlierFirstFree
