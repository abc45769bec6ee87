/*
 * Checks and formats names and numbers for the folio code, and guards saves against guest rows
 * that changed meanwhile. The guard locks a room's rows, works out the stay's one payer from them
 * and turns a difference from the payer shown into a refusal text. The locks last only as long as
 * the caller's transaction.
 */
#include "cashier/CashierDb.h"

#include <QRegularExpression>
#include <algorithm>

#include "cashier/Folio.h"
#include "platform/Database.h"

namespace {

bool Plain(const QString& name) {
    // 58 characters, because SplitName puts the 6 of "master" in front: 58 + 6 = 64.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]{1,58}$"));
    return re.match(name).hasMatch();
}

}  // namespace

QString ScratchName(const QString& name) {
    return Plain(name) ? QLatin1Char('`') + name.toLower() + QLatin1Char('`') : QString();
}

QString SplitName(const QString& scratchName) {
    return Plain(scratchName) ? QStringLiteral("`master") + scratchName.toLower() + QLatin1Char('`')
                              : QString();
}

QString SixDigits(int n) {
    // 42 gives "000042"; a longer number is not cut.
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

int ToIntOrZero(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

QList<RoomGuestRow> Lock_Room_Guests(db::Connection& c, const QString& room) {
    db::Query q(&c);
    db::Prepare(
        q,
        QStringLiteral("SELECT PF, Invoce_No, AgencyID FROM tenantd WHERE RoomNo= :X1 FOR UPDATE"),
        {{QStringLiteral("X1"), room}});
    q.Open();
    QList<RoomGuestRow> rows;
    for (; !q.Eof(); q.Next())
        rows << RoomGuestRow{int(q.FieldByName(QStringLiteral("PF")).AsInteger()),
                             int(q.FieldByName(QStringLiteral("Invoce_No")).AsInteger()),
                             int(q.FieldByName(QStringLiteral("AgencyID")).AsInteger())};
    return rows;
}

int Stay_Payer(const QList<RoomGuestRow>& rows, int pf) {
    int payer = -1;
    for (const RoomGuestRow& r : rows) {
        if (r.pf != pf) continue;
        // Payers 7, 7 give 7; payers 7, 9 give -1, as does a stay without rows.
        if (payer >= 0 && r.agencyId != payer) return -1;
        payer = r.agencyId;
    }
    return payer;
}

QString Payer_Refusal(int now, int shown) {
    if (now == shown) return QString();
    return now < 0 ? kTwoPayers : kFolioChanged;
}

bool Lock_Stay_In_House(db::Connection& c, const QString& room, int pf, int* payer) {
    const QList<RoomGuestRow> rows = Lock_Room_Guests(c, room);
    if (payer) *payer = Stay_Payer(rows, pf);
    // The answer rests on the folio alone, so guests with two payers still count as in house.
    return std::any_of(rows.begin(), rows.end(), [&](const RoomGuestRow& r) { return r.pf == pf; });
}
