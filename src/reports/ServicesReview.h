#pragma once
// The services review: the folio lines of one service code over a period
// (open lines of NewDaily, departed guests' lines of TransNewDaily), the
// list of every service of the period, the cash total of a shift period and
// the rent analysis by room type. The service name the operator chose is a
// text parameter of the select list, so every row shows it.
#include <QDate>
#include <QString>
#include <QTime>

#include "platform/Database.h"
#include "platform/Money.h"
#include "kit/ReportStatement.h"

namespace ServicesReview {

inline const QString kRent = QStringLiteral("ايجار غرفة");
inline const QString kCancelled = QStringLiteral("ملغاة");
inline const QString kSpecialPrice = QStringLiteral("سعــر خــاص");

struct Filters {
    int service = 0;         // E1
    QString serviceName;     // E2
    QDate from, to;          // DTP1, DTP2
    bool roomRange = false;  // chkRoomNo
    QString roomFrom, roomTo;
    bool RoomLine() const {
        return roomRange && !roomFrom.trimmed().isEmpty() && !roomTo.trimmed().isEmpty();
    }
};

// The departed-services window: open lines and departed lines.
ReportStatement OpenTotal(const Filters& f);
ReportStatement DepartedTotal(const Filters& f);
ReportStatement DepartedList(const Filters& f);

// The room services window: open and deleted lines of NewDaily, with the
// agency, the remark ("ملغاة", "سعــر خــاص") and the room range.
ReportStatement RoomTotal(const Filters& f);
ReportStatement RoomList(const Filters& f);

// Every line of the period, whatever its service or state.
ReportStatement AllServices(const QString& category, const QDate& from, const QDate& to);

// The cash of a shift period: receipts (52, 51, 77) and refunds (56), by
// date or by date and time together, from (from date, from time) to (to
// date, to time).
struct ShiftPeriod {
    QDate from, to;
    bool byTime = false;
    QTime fromTime, toTime;
};
ReportStatement ShiftReceipts(const ShiftPeriod& p);
ReportStatement ShiftRefunds(const ShiftPeriod& p);
// The receipt lines; `withAgency` adds the agency of each line.
ReportStatement ShiftListing(const ShiftPeriod& p, const QString& category, bool withAgency);
Money Sum(db::Connection& c, const ReportStatement& s);

// The rent by room type; refused (message) when `from` is more than three
// days before the business date.
QString CheckRentPeriod(const QDate& from, const QDate& businessDate);
ReportStatement RentAnalysis(const QDate& from, const QDate& to);

}  // namespace ServicesReview
