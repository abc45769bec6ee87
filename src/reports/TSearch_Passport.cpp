#include "reports/TSearch_Passport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <climits>

#include "kit/Controls.h"
#include "platform/Clock.h"
#include "platform/Messages.h"

TSearch_Passport* Search_Passport = nullptr;

namespace {

// Rows of the list read at a time: the grid's first screen (about 19 rows)
// and half as many again; the rest as the grid is scrolled.
constexpr int kPageRows = 30;

void guestListPrintout(Report& r, const db::Query& rows) {
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 12, Report::Align::Center);
    r.AddColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 70);
    r.AddColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 35);
    r.AddColumn(QStringLiteral("رقم الغرفة"), QStringLiteral("RoomNo"), 25);
    r.AddColumn(QStringLiteral("الجهة"), QStringLiteral("Agency"), 48);
    r.SetRows(rows);
}

}  // namespace

TSearch_Passport::TSearch_Passport(Session& session, QWidget* owner)
    : ReportWindow(session, owner, [] {
          ReportConfig c =
              GuestSearches::Config("Search_Passport", "بحث عن نزيل بجواز سفر ...",
                                    ReportConfig::Order::None, ReportConfig::Print::Preview);
          c.pageRows = kPageRows;
          return c;
      }()) {
    e1 = Kit::NewDigitsEdit(this, "e1");
    Filters->addWidget(new QLabel(QStringLiteral("رقم الجواز"), this));
    Filters->addWidget(e1);
    Filters->addStretch(1);
    Kit::SetFocusOrder({e1, b1});
    Model->addColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 85);
    Model->addColumn(QStringLiteral("رقم الغرفة"), QStringLiteral("RoomNo"), 65);
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 180);
    Model->addColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 90);
    Model->addColumn(QStringLiteral("رقم الجواز"), QStringLiteral("Passport"), 90);
    Model->addColumn(QStringLiteral("الجهة"), QStringLiteral("Agency"), 120);
    Model->addColumn(QStringLiteral("وقت الدخول"), QStringLiteral("ETime"), 70);
}

bool TSearch_Passport::checkFilters() {
    return !e1->text().isEmpty();
}

ReportStatement Passport_Statement(const QString& typed, int page, bool backwards) {
    const QString turn = backwards ? QStringLiteral(" Desc") : QString();
    const QString history =
        page > 0 ? QStringLiteral(" Order By Passport%1, Sn%1 limit %2").arg(turn).arg(page)
                 : QString();
    ReportStatement s;
    s.Add(QStringLiteral("select TenantN, nations.Nation, RoomNo, Passport, Job, ETime, EnterD, "
                         "agency_info.Agency,  Address, ExitDate, BD, BP, 0 As Part, "
                         "tenantd.ID As Pos"))
        .Add(QStringLiteral("From tenantd, nations, agency_info Where tenantd.NationID=nations.ID "
                            "and tenantd.AgencyID=agency_info.ID and Passport Like :X1"))
        .KeysHere({{QStringLiteral("Part"), QStringLiteral("0")},
                   {QStringLiteral("Pos"), QStringLiteral("tenantd.ID")}})
        .Add(QStringLiteral("Union All "))
        // A number contained in the passport can use no index to seek: the
        // history's passports are read in their own small index, in its
        // order, and only the matching rows are fetched, each with its
        // nationality and party by their keys. A page stops the reading
        // once it holds its rows, and a page next to another starts it at
        // its neighbour's passport.
        .Add(QStringLiteral("select Straight_Join TenantN, nations.Nation, RoomNo, Passport, Job,  "
                            "ETime, EnterD, agency_info.Agency, Address, ExitDate, BD, BP, 1, "
                            "trans.Sn"))
        .Add(QStringLiteral("From (Select Sn From trans Force Index (ix_trans_passport) Where "
                            "Passport Like :X1"))
        .KeysHere({{QStringLiteral("Part"), QStringLiteral("1")},
                   {QStringLiteral("Pos"), QStringLiteral("Sn")}})
        .Add(history + QStringLiteral(") found, trans, nations, agency_info"))
        .Add(QStringLiteral("Where trans.Sn=found.Sn and trans.NationID=nations.ID and "
                            "trans.AgencyID=agency_info.ID"))
        .OrderBy({{QStringLiteral("Part")}, {QStringLiteral("Passport")}, {QStringLiteral("Pos")}})
        .Bind(QStringLiteral("X1"), Kit::ContainsPattern(typed));
    return s;
}

ReportStatement TSearch_Passport::statement() const {
    return Passport_Statement(e1->text(), 0);
}

bool TSearch_Passport::readPage(const ReportStatement& s, const QString& order, int limit) {
    Q_UNUSED(s);
    // the whole list (INT_MAX) reads the history's matches unlimited
    open(Passport_Statement(shownText(e1), limit < INT_MAX ? limit : 0), order, limit);
    return MyQuery1.RecordCount() >= limit;
}

void TSearch_Passport::readBetween(const ReportStatement& s, const db::RowAt* after,
                                   const db::RowAt* before, int rows, bool fromBefore,
                                   db::Query& into) {
    Q_UNUSED(s);
    Passport_Statement(shownText(e1), rows, fromBefore)
        .Between(into, after, before, rows, fromBefore);
}

PagedQueryModel::Read TSearch_Passport::readRows(const ReportStatement& s, const QString& order,
                                                 int first, int rows) const {
    Q_UNUSED(s);
    return ReportWindow::readRows(Passport_Statement(shownText(e1), first + rows), order, first,
                                  rows);
}

std::optional<ReportLog> TSearch_Passport::showLogRow() const {
    return ReportLog{QStringLiteral("بحث عن "), QStringLiteral("نزيل بجواز سفر  رقم") + e1->text(),
                     e1->text()};
}

void TSearch_Passport::afterShow() {
    if (Model->rowCount() == 0)
        Messages::Info(QStringLiteral("لا يوجد نزيل يحمل جواز سفر بهذا الرقم"));
    e1->setFocus();
}

Report TSearch_Passport::Printout() const {
    Report r = basePrintout(
        QStringLiteral("قائمة النزلاء"),
        {QStringLiteral("التاريخ ") + Clock::Today().toString(QStringLiteral("dd/MM/yyyy"))});
    guestListPrintout(r, MyQuery1);
    return r;
}

void TSearch_Passport::closing() {
    e1->clear();
}
