/*
 * Builds the configurations of the in-house lists and the two statements of ResidenceList. A
 * subclass hands both select lists to the constructor; statement() puts the first before the
 * shared From and Where, titleStatement() puts the second before the same join with tenantd
 * aliased as a.
 */
#include "reports/InHouseLists.h"

namespace InHouseLists {

ReportConfig Config(const char* name, const char* caption, const char* show,
                    ReportConfig::Order order, ReportLog showLog) {
    ReportConfig c;
    c.objectName = name;
    c.caption = QString::fromUtf8(caption);
    c.showCaption = QString::fromUtf8(show);
    c.order = order;
    c.print = ReportConfig::Print::Preview;
    c.showLog = showLog;
    return c;
}

ReportConfig ResidenceConfig(const char* name, const char* caption, const char* show) {
    ReportConfig c = Config(name, caption, show, ReportConfig::Order::Plain,
                            {QStringLiteral("عرض"), QStringLiteral("قائمة النزلاء")});
    // Nationality and agency live in joined tables, outside the a. prefix of orderWord, so their
    // orders name the table in full.
    c.orderMap = {{QStringLiteral("Nation"), QStringLiteral("order by nations.id")},
                  {QStringLiteral("Agency"), QStringLiteral("order by agency_info.id")}};
    c.orderWord = QStringLiteral("order by a.");
    return c;
}

}  // namespace InHouseLists

namespace {

void residenceColumns(QueryModel* m) {
    m->addColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 60);
    m->addColumn(QStringLiteral("النزيل"), QStringLiteral("TenantN"), 180);
    m->addColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 90);
    m->addColumn(QStringLiteral("ر.الجواز"), QStringLiteral("Passport"), 90);
    m->addColumn(QStringLiteral("الجهة"), QStringLiteral("Agency"), 110);
    m->addColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 85);
    m->addColumn(QStringLiteral("تاريخ المغادرة"), QStringLiteral("ExitDate"), 85);
}

const QString kResidenceFrom = QStringLiteral("From tenantd, nations, agency_info");
// Keeps guests whose room is in price. The inner joins also drop a guest whose NationID or
// AgencyID has no matching row.
const QString kResidenceWhere = QStringLiteral(
    "where RoomNo in ( Select room from price ) and tenantd.NationID=nations.ID "
    "and tenantd.AgencyID=agency_info.ID ");

}  // namespace

ResidenceList::ResidenceList(Session& session, QWidget* owner, ReportConfig config, QString select,
                             QString titleSelect)
    : ReportWindow(session, owner, std::move(config)),
      select_(std::move(select)),
      titleSelect_(std::move(titleSelect)) {
    DBGrid1->setObjectName(QStringLiteral("DBGrid2"));
    residenceColumns(Model);
}

ReportStatement ResidenceList::statement() const {
    ReportStatement s;
    s.Add(select_)
        .Add(kResidenceFrom)
        .Add(kResidenceWhere)
        .Order(QStringLiteral("ORDER BY ROOMNO"));
    return s;
}

ReportStatement ResidenceList::titleStatement() const {
    ReportStatement s;
    // The alias a has to stay, as the configuration's orderWord is written against it. No order is
    // set here, unlike in statement(); the title orders are in the configuration.
    s.Add(titleSelect_)
        .Add(QStringLiteral("From tenantd a, agency_info, nations"))
        .Add(
            QStringLiteral("where a.RoomNo in ( Select room from price ) and a.NationID=nations.ID "
                           "and a.AgencyID=agency_info.ID "));
    return s;
}
