#include "cashier/CashierDb.h"

#include <QRegularExpression>

#include "platform/Database.h"

namespace {

bool Plain(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]{1,58}$"));
    return re.match(name).hasMatch();
}

}  // namespace

QString ScratchName(const QString& name) {
    return Plain(name) ? QLatin1Char('`') + name + QLatin1Char('`') : QString();
}

QString SplitName(const QString& scratchName) {
    return Plain(scratchName) ? QStringLiteral("`Master") + scratchName + QLatin1Char('`')
                              : QString();
}

QString SixDigits(int n) {
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

int ToIntOrZero(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

bool Lock_Stay_In_House(db::Connection& c, const QString& room, int pf) {
    return db::Exists(c,
                      QStringLiteral("SELECT ID FROM TenantD WHERE RoomNo= :X1 AND PF= :X2 "
                                     "FOR UPDATE"),
                      {{QStringLiteral("X1"), room}, {QStringLiteral("X2"), pf}});
}
