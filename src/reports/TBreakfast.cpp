/*
 * Lists the guests whose room is in the price table, each with nationality and agency, and shows
 * how many there are. The constructor builds the filter row and the grid, statement() gives the
 * query behind them, and Printout() lays out the rows held in MyQuery1. The number in Edit1 comes
 * from a second query, run in afterShow().
 */
#include "reports/TBreakfast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "kit/Controls.h"
#include "platform/Clock.h"

TBreakfast* Breakfast = nullptr;

TBreakfast::TBreakfast(Session& session, QWidget* owner)
    : ReportWindow(session, owner,
                   InHouseLists::Config(
                       "Breakfast", "قائمة الافطار الصباحي", "عرض الكل", ReportConfig::Order::None,
                       {QStringLiteral("بحث عن "), QStringLiteral("جميع  نزلاء الغرف")})) {
    // Output only: afterShow() fills it and statement() does not read it.
    Edit1 = Kit::NewEdit(this, "Edit1");
    Edit1->setReadOnly(true);
    Filters->addWidget(new QLabel(QStringLiteral("عدد النزلاء"), this));
    Filters->addWidget(Edit1);
    Filters->addStretch(1);
    // The second argument names a column in the result of statement(). Passport and ETime are
    // selected too but appear neither here nor in the printout.
    Model->addColumn(QStringLiteral("رقم الغرفة"), QStringLiteral("RoomNo"), 65);
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 170);
    Model->addColumn(QStringLiteral("الجهة"), QStringLiteral("Agency"), 110);
    Model->addColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 90);
    Model->addColumn(QStringLiteral("المهنة"), QStringLiteral("Job"), 80);
    Model->addColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 85);
}

// Both joins are inner ones, so a guest needs a matching row in nations and in agency_info to be
// listed.
ReportStatement TBreakfast::statement() const {
    ReportStatement s;
    s.Add(QStringLiteral("select TenantN, nations.Nation, RoomNo, Passport, Job, ETime, EnterD, "
                         "agency_info.Agency"))
        .Add(QStringLiteral("From tenantd, nations, agency_info  "))
        .Add(QStringLiteral("Where RoomNo in ( Select room from price ) and "
                            "tenantd.NationID=nations.ID and tenantd.AgencyID=agency_info.ID"))
        .Order(QStringLiteral("ORDER BY ROOMNO"));
    return s;
}

// Counts in the database instead of counting grid rows. The room condition repeats the one in
// statement(), so a change to either belongs in both.
void TBreakfast::afterShow() {
    Edit1->setText(
        db::Value(session().db(), QStringLiteral("select Count(ID) AS ToT\nFrom tenantd\n"
                                                 "Where RoomNo in ( Select room from price ) "))
            .AsString());
}

Report TBreakfast::Printout() const {
    Report r = basePrintout(
        QStringLiteral("قائمة الافطار الصباحي"),
        {QStringLiteral("التاريخ ") + Clock::Today().toString(QStringLiteral("dd/MM/yyyy"))});
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 10, Report::Align::Center);
    r.AddColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 15);
    r.AddColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 50);
    r.AddColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 25);
    r.AddColumn(QStringLiteral("الجهة"), QStringLiteral("Agency"), 35);
    // This column and the next name no field of the query; they carry only a heading and a width.
    r.AddColumn(QStringLiteral("الافطار"), QString(), 25);
    r.AddColumn(QStringLiteral("ملاحظات"), QString(), 30);
    r.SetRows(MyQuery1);
    return r;
}
