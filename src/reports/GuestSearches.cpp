/*
 * Fills the configuration shared by the guest searches, from the caller's names, title order and
 * print mode.
 */
#include "reports/GuestSearches.h"

namespace GuestSearches {

ReportConfig Config(const char* name, const char* caption, ReportConfig::Order order,
                    ReportConfig::Print print) {
    ReportConfig c;
    c.objectName = name;
    c.caption = QString::fromUtf8(caption);
    c.order = order;
    c.doubleClick = ReportConfig::DoubleClick::GuestCard;
    c.print = print;
    // The name is matched exactly, letter case included; renaming a window's object loses its log
    // row.
    if (qstrcmp(name, "Search_Date") == 0)
        c.showLog = ReportLog{QStringLiteral("بحث"), QStringLiteral("حسب التاريخ")};
    if (qstrcmp(name, "Nation_rep") == 0)
        c.showLog = ReportLog{QStringLiteral("عرض"), QStringLiteral("تقرير حسب الجنسية")};
    return c;
}

}  // namespace GuestSearches
