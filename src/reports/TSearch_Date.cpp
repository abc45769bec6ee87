/*
 * Lists the guests whose entry date falls in a period, either those in house or those who have
 * left. The constructor builds the filters and the grid's columns, defaults fills in the dates,
 * and statement turns the filters into SQL when asked. Both lists share one query text, written
 * for tenantd and rewritten for trans when Departed is checked.
 */
#include "reports/TSearch_Date.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include "kit/Controls.h"

TSearch_Date* Search_Date = nullptr;

TSearch_Date::TSearch_Date(Session& session, QWidget* owner)
    : ReportWindow(
          session, owner,
          GuestSearches::Config("Search_Date", "بحث حسب التاريخ", ReportConfig::Order::Highlight,
                                ReportConfig::Print::None)) {
    DT1 = Kit::NewDate(this, "DT1");
    DT2 = Kit::NewDate(this, "DT2");
    InHouse = new QRadioButton(QStringLiteral("موجود حالياً"), this);
    InHouse->setObjectName(QStringLiteral("InHouse"));
    InHouse->setChecked(true);
    Departed = new QRadioButton(QStringLiteral("موجود سابقاً"), this);
    Departed->setObjectName(QStringLiteral("Departed"));
    // Choosing a list moves the focus to b1. The signal is clicked, which setChecked does not
    // send, so the check set above moves no focus.
    for (QRadioButton* r : {InHouse, Departed})
        connect(r, &QRadioButton::clicked, b1, qOverload<>(&QWidget::setFocus));
    Filters->addWidget(new QLabel(QStringLiteral("من"), this));
    Filters->addWidget(DT1);
    Filters->addWidget(new QLabel(QStringLiteral("الى"), this));
    Filters->addWidget(DT2);
    Filters->addWidget(InHouse);
    Filters->addWidget(Departed);
    Filters->addStretch(1);
    Kit::SetFocusOrder({DT1, DT2, b1});
    // Each field name here has to be a column that statement selects, whichever of the two tables
    // it reads.
    Model->addColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 60);
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 170);
    Model->addColumn(QStringLiteral("الجنس"), QStringLiteral("Gender"), 50);
    Model->addColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 90);
    Model->addColumn(QStringLiteral("رقم الجواز"), QStringLiteral("Passport"), 90);
    Model->addColumn(QStringLiteral("المهنة"), QStringLiteral("Job"), 80);
    Model->addColumn(QStringLiteral("قادم من"), QStringLiteral("ComeFrom"), 80);
    Model->addColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 85);
    Model->addColumn(QStringLiteral("وقت الدخول"), QStringLiteral("ETime"), 70);
    Model->addColumn(QStringLiteral("الوردية"), QStringLiteral("ShiftNo"), 55);
    Model->addColumn(QStringLiteral("الجهة "), QStringLiteral("Agency"), 110);
}

void TSearch_Date::defaults() {
    // Both ends start at the session's business date, so the untouched filters ask for that single
    // day.
    DT1->setDate(session().businessDate.date());
    DT2->setDate(session().businessDate.date());
    DT1->setFocus();
}

ReportStatement TSearch_Date::statement() const {
    QString select = QStringLiteral(
        "select tenantd.TenantN,nations.Nation, tenantd.RoomNo, tenantd.Passport, tenantd.Gender, "
        "tenantd.Job, tenantd.ETime, tenantd.EnterD, agency_info.Agency, tenantd.Address, "
        "tenantd.ExitDate, tenantd.BD, tenantd.BP, tenantd.ShiftNo, tenantd.ComeFrom");
    QString from = QStringLiteral("From tenantd , agency_info, nations ");
    // Both ends of the period count, and a first date after the second finds nothing. The joins
    // drop a guest whose AgencyID or NationID has no row in its table.
    QString where = QStringLiteral(
        "where agency_info.ID= tenantd.AgencyID and nations.ID=tenantd.NationID and "
        "tenantd.EnterD>= :D1 and tenantd.EnterD<= :D2");
    if (Departed->isChecked()) {
        // The dot in the replaced text limits the change to column prefixes: tenantd.RoomNo
        // becomes trans.RoomNo. The From text has the table's name without a dot, so it is set
        // anew.
        select.replace(QStringLiteral("tenantd."), QStringLiteral("trans."));
        from = QStringLiteral("from trans, agency_info, nations ");
        where.replace(QStringLiteral("tenantd."), QStringLiteral("trans."));
    }
    ReportStatement s;
    s.Add(select).Add(from).Add(where).Order(QStringLiteral("Order By EnterD"));
    // The names match :D1 and :D2 in the where text, which the rewriting for trans leaves as they
    // are.
    s.Bind(QStringLiteral("D1"), DT1->date()).Bind(QStringLiteral("D2"), DT2->date());
    return s;
}
