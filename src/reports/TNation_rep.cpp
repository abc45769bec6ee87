/*
 * Lists the guests of one nationality, sorted by name, and prints the list. defaults() loads the
 * nations into EE1 and E1 together. Pair joins the two boxes, tells checkFilters() whether a
 * choice is there and gives statement() the identifier to search for. Printout() then takes its
 * rows from MyQuery1.
 */
#include "reports/TNation_rep.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "core/Functions.h"
#include "kit/Controls.h"

TNation_rep* Nation_rep = nullptr;

TNation_rep::TNation_rep(Session& session, QWidget* owner)
    : ReportWindow(session, owner,
                   GuestSearches::Config("Nation_rep", "تقرير حسب الجنسية",
                                         ReportConfig::Order::None, ReportConfig::Print::Preview)) {
    EE1 = Kit::NewCombo(this, "EE1");
    EE1->setEditable(true);
    E1 = Kit::NewCombo(this, "E1");
    E1->setEditable(true);
    // this->session() is spelled out because the constructor's parameter hides the member function
    // of that name, inside the lambda too.
    Pair = new ReportFilters::ComboPair(
        EE1, E1, [this](int id) { return Nation_Name(this->session().db(), id); },
        QStringLiteral("لا توجد جنسية بهذا الاسم"));
    // The rows of the two lists must match, as the index is copied from one to the other: picking
    // row 3 in EE1 selects row 3 in E1.
    connect(EE1, &QComboBox::currentIndexChanged, E1, &QComboBox::setCurrentIndex);
    Filters->addWidget(new QLabel(QStringLiteral("الجنسية"), this));
    Filters->addWidget(EE1);
    Filters->addWidget(E1, 1);
    Kit::SetFocusOrder({EE1, E1, b1});
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 180);
    Model->addColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 90);
    Model->addColumn(QStringLiteral("رقم الجواز"), QStringLiteral("Passport"), 90);
    Model->addColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 85);
    Model->addColumn(QStringLiteral("رقم الغرفة"), QStringLiteral("RoomNo"), 65);
    Model->addColumn(QStringLiteral("تاريخ المغادرة"), QStringLiteral("ExitDate"), 85);
}

void TNation_rep::defaults() {
    Fill_Nations(session().db(), EE1, E1);
    E1->setFocus();
}

bool TNation_rep::checkFilters() {
    return !Pair->Empty();
}

ReportStatement TNation_rep::statement() const {
    // the chosen name is a text parameter of the select list
    ReportStatement s;
    // The nations table is not joined, so :XN gives the rows their Nation field for the grid and
    // the printout; the filter itself is the identifier in :X1. Agency, Job, BD and BP have no
    // grid column but are read by Printout().
    s.Add(QStringLiteral("Select TenantN, NationID,  :XN as Nation, RoomNo, Passport, Job, ETime, "
                         "EnterD, agency_info.Agency, Address, ExitDate, BD, BP, ShiftNo"))
        .Add(QStringLiteral("from tenantd, agency_info"))
        .Add(QStringLiteral("where agency_info.ID= tenantd.AgencyID and NationID = :X1 "))
        .Order(QStringLiteral("ORDER BY TENANTN"))
        .Bind(QStringLiteral("XN"), E1->currentText())
        .Bind(QStringLiteral("X1"), Pair->Id());
    return s;
}

Report TNation_rep::Printout() const {
    Report r = basePrintout(QStringLiteral("قائمة بالنزلاء حسب الجنسية خلال الفترة "), {},
                            QPageLayout::Landscape, QPageSize(QPageSize::Letter));
    // The report counts the row number itself; the other columns name fields of the query, so a
    // field renamed in statement() must be renamed here too.
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 10, Report::Align::Center);
    r.AddColumn(QStringLiteral("الاســــــــــــــــــم"), QStringLiteral("TenantN"), 55);
    r.AddColumn(QStringLiteral("رقم الغرفة"), QStringLiteral("RoomNo"), 20);
    r.AddColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 25);
    r.AddColumn(QStringLiteral("تاريخ الميلاد"), QStringLiteral("BD"), 25);
    r.AddColumn(QStringLiteral("مكان الميلاد"), QStringLiteral("BP"), 25);
    r.AddColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 25);
    r.AddColumn(QStringLiteral("المهنة"), QStringLiteral("Job"), 25);
    r.AddColumn(QStringLiteral("طريقة الدفع"), QStringLiteral("Agency"), 35);
    r.SetRows(MyQuery1);
    return r;
}
