#include "reports/TAgency_Search2.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>

#include "core/TMF.h"
#include "kit/Controls.h"

TAgency_Search2* Agency_Search2 = nullptr;

TAgency_Search2::TAgency_Search2(QWidget* owner)
    : AgencySearch(owner, SearchConfig("Agency_Search2", ReportConfig::Order::Highlight)) {
    Filters->addWidget(new QLabel(QStringLiteral("الجهة"), this));
    Filters->addWidget(E11);
    Filters->addWidget(E1, 1);
    Kit::SetFocusOrder({E11, E1, b1});
    Model->addColumn(QStringLiteral("رقم الغرفة"), QStringLiteral("RoomNo"), 65);
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 180);
    Model->addColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 90);
    Model->addColumn(QStringLiteral("رقم الجواز"), QStringLiteral("Passport"), 90);
    Model->addColumn(QStringLiteral("المهنة"), QStringLiteral("Job"), 80);
    Model->addColumn(QStringLiteral("قادم من"), QStringLiteral("ComeFrom"), 80);
    Model->addColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 85);
    Model->rowColour = [](const ReportModel& m, int row) -> std::optional<ReportModel::RowColours> {
        if (m.text(row, QStringLiteral("NationID")) == QStringLiteral("0"))
            return ReportModel::RowColours{QColor(204, 255, 204), QColor(Qt::blue)};
        return std::nullopt;
    };
    // the title click logs the show again before it re-orders
    disconnect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, nullptr);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TAgency_Search2::AgencyTitleClick);
}

void TAgency_Search2::AgencyTitleClick(int column) {
    if (!MyQuery1.Active() || Model->rowCount() == 0) return;
    TitleClick(column);
    if (auto row = showLogRow()) log(*row);
}

ReportStatement TAgency_Search2::statement() const {
    // birth place and address come with the rows for the guest card
    return agencyStatement(
        QStringLiteral("Select TenantN, nations.Nation, NationID, RoomNo, Passport, EnterD, Job, "
                       "BD, ComeFrom, ExitDate, BP, Address"),
        QStringLiteral("From tenantd, nations"),
        QStringLiteral("Where RoomNo in ( Select room from price ) and "
                       "nations.id=tenantd.NationID and AgencyID= :X1 "));
}

Report TAgency_Search2::Printout() const {
    return agencyPrintout(true, {{QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 15},
                                 {QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 50},
                                 {QStringLiteral("الجنسية"), QStringLiteral("Nation"), 22},
                                 {QStringLiteral("رقم. الجواز"), QStringLiteral("Passport"), 25},
                                 {QStringLiteral("تاريخ الميلاد"), QStringLiteral("BD"), 22},
                                 {QStringLiteral("المهنة"), QStringLiteral("Job"), 22},
                                 {QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 22}});
}
