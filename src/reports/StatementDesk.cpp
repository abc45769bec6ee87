#include "reports/StatementDesk.h"

#include <vector>

#include "core/TMF.h"

namespace {

struct CaptionRule {
    RevenueStatement::Variant variant;
    const char* hotel;  // compared ignoring letter case
};

const std::vector<CaptionRule> kCaptionRules = {
    {RevenueStatement::Variant::Vintaro, "RASTOMEL"},
    {RevenueStatement::Variant::Vintaro, "DOVRELAN"},
    {RevenueStatement::Variant::Vintaro, "horvanti"},
    {RevenueStatement::Variant::Vintaro, "horvanti3"},
    {RevenueStatement::Variant::VintaroQuery, "DOVRELAN"},
    {RevenueStatement::Variant::VintaroQuery, "horvanti"},
    {RevenueStatement::Variant::VintaroQuery, "horvanti3"},
};

// Compared letter for letter.
const char* const kAlternativePrintoutHotel = "Gostrevi";

}  // namespace

StatementDesk CurrentDesk() {
    StatementDesk d;
    d.hotel = MF->ThisHotel;
    d.businessDate = MF->ToDaySystemDate.date();
    d.level = MF->OperatorLevel;
    d.hotelName = MF->PrnHotelName;
    return d;
}

db::Connection& DeskConnection() {
    return MF->MyConnection1;
}

void SetBusinessDate(const QDate& day) {
    MF->ToDaySystemDate = QDateTime(day, QTime(0, 0));
}

bool CaptionsFromAccounts(RevenueStatement::Variant v, const QString& hotel) {
    for (const CaptionRule& r : kCaptionRules)
        if (r.variant == v && hotel.compare(QLatin1String(r.hotel), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool HasAlternativePrintout(const QString& hotel) {
    return hotel == QLatin1String(kAlternativePrintoutHotel);
}
