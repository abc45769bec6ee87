/*
 * Runs the shared balances window with its split flag on and closes the base printout with a
 * summary of the totals.
 */
#include "reports/TNewBalancesQuery.h"

#include <QLabel>

#include "platform/Report.h"

TNewBalancesQuery* NewBalancesQuery = nullptr;

TNewBalancesQuery::TNewBalancesQuery(Session& session, QWidget* owner)
    : TNewBalances(session, owner, "NewBalancesQuery",
                   QStringLiteral("بيان بارصدة النزلاء  الجديد"), true) {}

Report TNewBalancesQuery::Printout() const {
    Report r = basePrint();
    r.Summary.Text(130, 1, 30, 6, QStringLiteral("الإجمالي")).Bold();
    // The totals are copied from the labels, so paper and screen agree without summing again.
    // BalanceValue carries no sign, which is why BalanceType is printed beside it.
    r.Summary.Text(22, 1, 22, 6, LB1->text()).Bold();
    r.Summary.Text(0, 1, 22, 6, LB2->text()).Bold();
    r.Summary.Text(130, 8, 40, 6, BalanceType).Bold();
    r.Summary
        .Text(80, 8, 40, 6,
              Report::FormatValue(QVariant::fromValue(BalanceValue),
                                  QStringLiteral("###,###,##0.000")))
        .Bold();
    return r;
}
