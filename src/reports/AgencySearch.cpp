/*
 * Supplies what the agency searches have in common: the paired agency lists, the base columns of
 * the grid, the check before a search, the printout and the frame of the statement. A derived
 * window passes SearchConfig's result to the constructor, places the lists with addAgencyFilter
 * and hands its own select, from and where texts to agencyStatement. Pair links identifiers and
 * names and gives the agency that is bound to the query, while the log row, the card and the
 * printed heading use the name shown in E1.
 */
#include "reports/AgencySearch.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "core/Functions.h"
#include "core/WindowRegistry.h"
#include "kit/Controls.h"
#include "platform/Clock.h"
#include "platform/Messages.h"

AgencySearch::AgencySearch(Session& session, QWidget* owner, ReportConfig config)
    : ReportWindow(session, owner, std::move(config)) {
    E11 = Kit::NewCombo(this, "E11");
    E11->setEditable(true);
    E11->setToolTip(QStringLiteral("Agent Name"));
    E1 = Kit::NewCombo(this, "E1");
    E1->setEditable(true);
    // The parameter `session` hides the method of the same name in this constructor, so the lambda
    // has to reach the method through this->.
    Pair = new ReportFilters::ComboPair(
        E11, E1, [this](int id) { return Agency_Name(this->session().db(), id); },
        QStringLiteral("لا توجد جهة بهذا الاسم"));
    auto* search = new QAction(QStringLiteral("بحث عن جهة"), this);
    search->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F3));
    addAction(search);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(search, &QAction::triggered, this, &AgencySearch::OpenCompanySearch);
}

void AgencySearch::addAgencyFilter() {
    Filters->addWidget(new QLabel(QStringLiteral("الجهة"), this));
    Filters->addWidget(E11);
    Filters->addWidget(E1, 1);
    Model->addColumn(QStringLiteral("رقم الغرفة"), QStringLiteral("RoomNo"), 65);
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 180);
    Model->addColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 90);
    Model->addColumn(QStringLiteral("رقم الجواز"), QStringLiteral("Passport"), 90);
    Model->addColumn(QStringLiteral("المهنة"), QStringLiteral("Job"), 80);
    Model->addColumn(QStringLiteral("قادم من"), QStringLiteral("ComeFrom"), 80);
    Model->addColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 85);
}

void AgencySearch::OpenCompanySearch() {
    openOther(
        [this] { WindowRegistry::Open(QStringLiteral("TComp_Rep2"), this->session(), this); });
}

void AgencySearch::defaults() {
    Fill_Active_Agencies(session().db(), E1, E11);
    E11->setFocus();
}

// Without an agency the search is refused and the focus goes back to the identifiers.
bool AgencySearch::checkFilters() {
    if (Pair->Empty()) {
        Messages::Error(QStringLiteral("يجب تحديد الجهة"));
        E11->setFocus();
        return false;
    }
    return true;
}

std::optional<ReportLog> AgencySearch::showLogRow() const {
    return ReportLog{QStringLiteral("عرض"), QStringLiteral("تقرير حسب الجهة ") + shownText(E1)};
}

// The row is ignored, since every guest listed belongs to the one agency searched for.
QString AgencySearch::cardAgency(int) const {
    return shownText(E1);
}

Report AgencySearch::agencyPrintout(bool withTime, const QList<PrintColumn>& columns) const {
    const QDateTime now = Clock::Now();
    QStringList labels{QStringLiteral("اسم الجهة ") + shownText(E1),
                       QStringLiteral("التاريخ ") + now.toString(QStringLiteral("dd/MM/yyyy"))};
    // The clock is read once above, so the date and the time printed belong to the same moment
    // even around midnight.
    if (withTime) labels << QStringLiteral("الوقت ") + now.toString(QStringLiteral("hh:mm:ss"));
    Report r = basePrintout(QStringLiteral("قائمة النزلاء حسب الجهة"), labels);
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 10, Report::Align::Center);
    for (const PrintColumn& c : columns) r.AddColumn(c.caption, c.field, c.width);
    r.SetRows(MyQuery1);
    return r;
}

// `where` must contain :X1, which is bound here to the chosen agency, and the ORDER BY follows it
// directly, so the caller's texts must not bring an ordering of their own.
ReportStatement AgencySearch::agencyStatement(const QString& select, const QString& from,
                                              const QString& where) const {
    ReportStatement s;
    s.Add(select)
        .Add(from)
        .Add(where)
        .Order(QStringLiteral("ORDER BY ROOMNO"))
        .Bind(QStringLiteral("X1"), Pair->Id());
    return s;
}

// Static because a derived class needs it for the base constructor's argument, before the object
// exists.
ReportConfig AgencySearch::SearchConfig(const char* name, ReportConfig::Order order) {
    ReportConfig c;
    c.objectName = name;
    c.caption = QStringLiteral("بحث حسب الجهة");
    c.order = order;
    c.doubleClick = ReportConfig::DoubleClick::GuestCard;
    c.print = ReportConfig::Print::Preview;
    return c;
}
