#pragma once
// The search of the checked-out invoices window: its checks in order and
// its statement, assembled from fixed lines with bound values.
#include <QDate>
#include <QString>

#include "kit/ReportStatement.h"

struct DepartedFilters {
    QDate from, to;  // departure dates
    bool byAccount = false;
    QString accountNo;  // "ماستر"
    bool byRange = false;
    QString firstInvoice, lastInvoice;  // "من ...الى"
    bool byName = false;
    QString name;  // beginning of the guest's name
    bool byParty = false;
    QString partyNo;  // empty: every company stay
};

// The first check that fails: its message and the field (named as the
// window names it) to correct; empty when the search may run.
struct SearchRefusal {
    QString message;
    QString field;
    bool refused() const { return !message.isEmpty(); }
};
SearchRefusal Check_Departed_Search(const DepartedFilters& f);

// The order of the checked-out invoices: by departure date, then the stay's
// serial, so that each row has one place.
QList<OrderKey> DepartedKeys();

// The list of main-guest history rows of the period, narrowed by the
// filters in use, in departure-date order (DepartedKeys); `total` is the part of each
// folio passed to a company or transferred (codes 50 and 54).
ReportStatement Departed_Statement(const DepartedFilters& f);
// The number of rows of that list.
ReportStatement Departed_Count(const DepartedFilters& f);

// The list reloaded in the order of one of the grid's columns, then
// DepartedKeys: the period only, no totals. Empty when `field` is not a column the reload lists.
ReportStatement Departed_Sorted(const QDate& from, const QDate& to, const QString& field);
