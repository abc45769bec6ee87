/*
 * Turns a fixed table of room lists into report windows: a row supplies the SQL lines, captions,
 * log details, print mode and guard. Kind() looks a row up by class name; the constructor passes
 * the row through config() to the base window and keeps a reference to it. Later statement() joins
 * the row's lines into the query, and Printout() prints the rows of MyQuery1, taking the room
 * field from the first grid column. Most differences between the lists are therefore data in the
 * table, not code.
 */
#include "reports/RoomStateLists.h"

#include <QPushButton>

#include "platform/Clock.h"

namespace {
// Serves the lists that read the status table, whose statements differ only in the status number
// they ask for. The order line is fixed here, so these lists come out by room.
QStringList state(const char* select, const char* from, const char* where) {
    return {QString::fromUtf8(select), QString::fromUtf8(from), QString::fromUtf8(where),
            QStringLiteral("Order By Room")};
}
}  // namespace

const QList<RoomStateKind>& RoomStateList::Kinds() {
    // Built once on first use and constant afterwards. Each window holds a reference to its row,
    // so the list must not be returned as a temporary or changed at run time.
    static const QList<RoomStateKind> kinds{
        {"TCurrent_Situation",
         "Current_Situation",
         "قائمة الغرف المشغولة",
         {QStringLiteral("Select Count(RoomNo) as GN, RoomNo"), QStringLiteral("From tenantd"),
          QStringLiteral("Where RoomNo in ( Select room from price )"),
          QStringLiteral("Group By RoomNo"), QStringLiteral("Order By RoomNo")},
         true,
         "تقرير الغرف",
         false,
         "قائمة الغرف المشغولة",
         false},
        {"TEmpty_Rooms", "Empty_Rooms", "تقرير الغرف الجاهزة",
         state("select room, status", "from status", "where status= 0"), false, "تقرير الغرف", true,
         "قائمة الغرف الجاهزة", false},
        {"TNot_Ready_Rooms", "Not_Ready_Rooms", "تقرير الغرف المغادرة",
         state("select room, status", "from status", "where status=2"), false, "تقرير الغرف", false,
         "قائمة الغرف المغادرة", false},
        {"TMaintenance_Rooms", "Maintenance_Rooms", "الغرف تحت الصيانة",
         state("Select Room, status", "From status", "Where Status=3"), false,
         "تقرير الغرف تحت الصيانة", true, "قائمة الغرف تحت الصيانة", false},
        {"TReserved_Rooms", "Reserved_Rooms", "الغرف المحجوزة",
         state("Select Room, status", "From status", "Where Status=4"), false,
         "تقرير الغرف المحجوزة", true, "قائمة الغرف المحجوزة", false},
        // the blocked list logs the maintenance list's details
        {"TBlocked_Rooms", "Blocked_Rooms", "الغرف المخصصة Blocked",
         state("Select Room, status", "From status", "Where Status=5"), false,
         "تقرير الغرف تحت الصيانة", true, "الغرف المخصصة Blocked", false},
        {"THouseuseRooms",
         "HouseuseRooms",
         "قائمة الغرف استعمال الادارة",
         {QStringLiteral("Select Count(RoomNo) as GN, RoomNo"), QStringLiteral("From tenantd"),
          QStringLiteral("Where RoomNo in ( Select room from price ) and  GuestType<>0"),
          QStringLiteral("Group By RoomNo"), QStringLiteral("Order By RoomNo")},
         false,
         "تقرير الغرف",
         false,
         "قائمة غرف استعمال الادارة",
         true},
    };
    return kinds;
}

const RoomStateKind& RoomStateList::Kind(const char* className) {
    for (const auto& k : Kinds())
        if (qstrcmp(k.className, className) == 0) return k;
    // An unknown name gives the first row, the occupied rooms, so the order of the table matters:
    // another row placed first would become the fallback.
    return Kinds().first();
}

namespace {
ReportConfig config(const RoomStateKind& k) {
    ReportConfig c;
    c.objectName = k.objectName;
    c.caption = QString::fromUtf8(k.caption);
    c.guard = k.silentGuard ? ReportConfig::Guard::Silent : ReportConfig::Guard::Log;
    c.print = k.direct ? ReportConfig::Print::Direct : ReportConfig::Print::Preview;
    c.showOnActivate = true;
    c.totalLabel = true;
    c.showLog = ReportLog{QStringLiteral("عرض "), QString::fromUtf8(k.showDetails)};
    c.printLog = ReportLog{QStringLiteral("طباعة"), QStringLiteral("تقرير حالة الغرف")};
    return c;
}
}  // namespace

RoomStateList::RoomStateList(Session& session, QWidget* owner, const RoomStateKind& kind)
    : ReportWindow(session, owner, config(kind)), kind_(kind) {
    resize(360, 480);
    // The field name follows the first statement line, and the test is case-sensitive: "Select
    // Count(RoomNo) as GN, RoomNo" gives RoomNo, while "Select Room, status" gives room. This
    // column must stay the first one added, since Printout() takes its room field from there.
    Model->addColumn(QStringLiteral("رقم الغرفة"),
                     kind.lines.first().contains(QLatin1String("RoomNo")) ? QStringLiteral("RoomNo")
                                                                          : QStringLiteral("room"),
                     100);
    // The house-use statement selects GN as well, but its flag is off, so the count stays out of
    // that grid.
    if (kind.guestCount) Model->addColumn(QStringLiteral("عدد النزلاء"), QStringLiteral("GN"), 90);
    connect(b2, &QPushButton::clicked, this, [this] {
        // the lists printed at once and the departed rooms go back to the first row
        if ((kind_.direct || qstrcmp(kind_.className, "TNot_Ready_Rooms") == 0) &&
            Model->rowCount() > 0)
            DBGrid1->selectRow(0);
    });
}

ReportStatement RoomStateList::statement() const {
    ReportStatement s;
    for (const QString& l : kind_.lines) s.Add(l);
    return s;
}

Report RoomStateList::Printout() const {
    // One reading serves both heading texts, so the date and the time cannot fall on different
    // sides of midnight.
    const QDateTime now = Clock::Now();
    Report r =
        basePrintout(QString::fromUtf8(kind_.printTitle),
                     {QStringLiteral("التاريخ ") + now.toString(QStringLiteral("dd/MM/yyyy")),
                      QStringLiteral("الوقت ") + now.toString(QStringLiteral("hh:mm:ss"))});
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 15, Report::Align::Center);
    r.AddColumn(QStringLiteral("الغرفة"), Model->columns().first().field, 30);
    r.SetRows(MyQuery1);
    return r;
}
