#pragma once
// What the two balances windows (TNewBalances and TNewBalances2) share: the
// coloured totals, the grid's columns, the printout's columns and its page
// sums.
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include "platform/Report.h"

class QHBoxLayout;
class QLabel;
class QWidget;
class QueryModel;

namespace BalancesParts {

// A bold total in `colour`, "0.000" until a display.
QLabel* TotalLabel(QWidget* parent, const char* name, const char* colour);

// The row of totals: each label after its caption (none when empty).
QHBoxLayout* TotalsRow(QWidget* parent, const QList<QPair<QString, QLabel*>>& totals);

// The grid's columns; `accountCaption` heads AccNo, `enterDate` adds the
// entry date before the balances.
void GridColumns(QueryModel* model, const QString& accountCaption, bool enterDate);

// The printout's title (the business date) and its time label.
QString Title(const QDate& businessDate);
QStringList Labels();

// The printout's columns, its balances blank where zero.
void PrintColumns(Report& r);

// A balance as the printout shows it: empty when zero.
QString BlankZero(const QVariant& v);

// Each page's own debit and credit sums under its columns.
void PageSums(Report& r);

}  // namespace BalancesParts
