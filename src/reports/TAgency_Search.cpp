/*
 * Lists an agency's guests from the trans table whose entry date lies in a period. The constructor
 * puts two date pickers in the filter row ahead of the agency filter, defaults() sets both to the
 * business date, and statement() binds them when the query is built. Printout() lays out a
 * selection of the same fields.
 */
#include "reports/TAgency_Search.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

#include "kit/Controls.h"

TAgency_Search* Agency_Search = nullptr;

TAgency_Search::TAgency_Search(Session& session, QWidget* owner)
    : AgencySearch(session, owner, SearchConfig("Agency_Search", ReportConfig::Order::None)) {
    DT1 = Kit::NewDate(this, "DT1");
    DT2 = Kit::NewDate(this, "DT2");
    Filters->addWidget(new QLabel(QStringLiteral("من"), this));
    Filters->addWidget(DT1);
    Filters->addWidget(new QLabel(QStringLiteral("الى"), this));
    Filters->addWidget(DT2);
    addAgencyFilter();
    Kit::SetFocusOrder({DT1, DT2, E11, E1, b1});
}

void TAgency_Search::defaults() {
    // The base defaults run first, so the focus ends on the first date.
    AgencySearch::defaults();
    DT1->setDate(session().businessDate.date());
    DT2->setDate(session().businessDate.date());
    DT1->setFocus();
}

// Both ends count, and a first date later than the second matches no row. The join with nations
// leaves out guests whose NationID has no entry there.
ReportStatement TAgency_Search::statement() const {
    ReportStatement s = agencyStatement(
        QStringLiteral("Select TenantN, nations.Nation, RoomNo, Passport, EnterD, Job, BD, "
                       "ComeFrom, ExitDate, BP, Address"),
        QStringLiteral("From trans, nations"),
        QStringLiteral("Where nations.id=trans.NationID and AgencyID= :X1 and EnterD>= :D1 "
                       "and EnterD<= :D2"));
    s.Bind(QStringLiteral("D1"), DT1->date()).Bind(QStringLiteral("D2"), DT2->date());
    return s;
}

Report TAgency_Search::Printout() const {
    // The field names must be among those statement() selects. The widths add up to 180.
    return agencyPrintout(false,
                          {{QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 15},
                           {QStringLiteral("الجنسية"), QStringLiteral("Nation"), 20},
                           {QStringLiteral("رقم. الجواز"), QStringLiteral("Passport"), 25},
                           {QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 40},
                           {QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 21},
                           {QStringLiteral("تاريخ الميلاد"), QStringLiteral("BD"), 21},
                           {QStringLiteral("تاريخ المغادرة"), QStringLiteral("ExitDate"), 21},
                           {QStringLiteral("المهنة"), QStringLiteral("Job"), 17}});
}
