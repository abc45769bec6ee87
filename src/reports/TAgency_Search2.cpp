/*
 * Lists an agency's guests from the tenantd table whose room is found in price. Compared with the
 * period search it has no dates to fill in, colours some rows, and replaces the grid's title click
 * with one that sorts and then logs. The constructor sets up the filter, the colour rule and the
 * click; statement() and Printout() supply the query and the page.
 */
#include "reports/TAgency_Search2.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>

#include "kit/Controls.h"

TAgency_Search2* Agency_Search2 = nullptr;

TAgency_Search2::TAgency_Search2(Session& session, QWidget* owner)
    : AgencySearch(session, owner, SearchConfig("Agency_Search2", ReportConfig::Order::Highlight)) {
    addAgencyFilter();
    Kit::SetFocusOrder({E11, E1, b1});
    // The test is on text and needs NationID in the select list, although the printout does not
    // show it. Returning nullopt gives a row no colours of its own.
    Model->rowColour = [](const ReportModel& m, int row) -> std::optional<ReportModel::RowColours> {
        if (m.text(row, QStringLiteral("NationID")) == QStringLiteral("0"))
            return ReportModel::RowColours{QColor(204, 255, 204), QColor(Qt::blue)};
        return std::nullopt;
    };
    // the title click logs the show again before it re-orders
    disconnect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, nullptr);
    // With the earlier connections to this window dropped, a click runs one handler;
    // AgencyTitleClick calls TitleClick itself.
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TAgency_Search2::AgencyTitleClick);
}

void TAgency_Search2::AgencyTitleClick(int column) {
    // With no open query or no rows, the click neither sorts nor logs.
    if (!MyQuery1.Active() || Model->rowCount() == 0) return;
    TitleClick(column);
    // showLogRow() may return nothing, and then no log row is written.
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

// Field names have to match the select list in statement(), which also carries fields that are not
// printed.
Report TAgency_Search2::Printout() const {
    return agencyPrintout(true, {{QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 15},
                                 {QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 50},
                                 {QStringLiteral("الجنسية"), QStringLiteral("Nation"), 22},
                                 {QStringLiteral("رقم. الجواز"), QStringLiteral("Passport"), 25},
                                 {QStringLiteral("تاريخ الميلاد"), QStringLiteral("BD"), 22},
                                 {QStringLiteral("المهنة"), QStringLiteral("Job"), 22},
                                 {QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 22}});
}
