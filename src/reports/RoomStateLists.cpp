#include "reports/RoomStateLists.h"

#include <QKeyEvent>
#include <QPushButton>

#include "core/TMF.h"
#include "platform/Clock.h"

TCurrent_Situation* TCurrent_Situation_Window = nullptr;
TEmpty_Rooms* TEmpty_Rooms_Window = nullptr;
TNot_Ready_Rooms* TNot_Ready_Rooms_Window = nullptr;
TMaintenance_Rooms* TMaintenance_Rooms_Window = nullptr;
TReserved_Rooms* TReserved_Rooms_Window = nullptr;
TBlocked_Rooms* TBlocked_Rooms_Window = nullptr;
THouseuseRooms* THouseuseRooms_Window = nullptr;
TAllRoomForm* AllRoomForm = nullptr;

namespace {
QStringList state(const char* select, const char* from, const char* where) {
    return {QString::fromUtf8(select), QString::fromUtf8(from), QString::fromUtf8(where),
            QStringLiteral("Order By Room")};
}
}  // namespace

const QList<RoomStateKind>& RoomStateList::Kinds() {
    static const QList<RoomStateKind> kinds{
        {"TCurrent_Situation",
         "Current_Situation",
         "قائمة الغرف المشغولة",
         {QStringLiteral("Select Count(RoomNo) as GN, RoomNo"), QStringLiteral("From TenantD"),
          QStringLiteral("Where RoomNo in ( Select room from price )"),
          QStringLiteral("Group By RoomNo")},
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
         state("Select Room, status", "From Status", "Where Status=3"), false,
         "تقرير الغرف تحت الصيانة", true, "قائمة الغرف تحت الصيانة", false},
        {"TReserved_Rooms", "Reserved_Rooms", "الغرف المحجوزة",
         state("Select Room, status", "From Status", "Where Status=4"), false,
         "تقرير الغرف المحجوزة", true, "قائمة الغرف المحجوزة", false},
        // the blocked list logs the maintenance list's details
        {"TBlocked_Rooms", "Blocked_Rooms", "الغرف المخصصة Blocked",
         state("Select Room, status", "From Status", "Where Status=5"), false,
         "تقرير الغرف تحت الصيانة", true, "الغرف المخصصة Blocked", false},
        {"THouseuseRooms",
         "HouseuseRooms",
         "قائمة الغرف استعمال الادارة",
         {QStringLiteral("Select Count(RoomNo) as GN, RoomNo"), QStringLiteral("From TenantD"),
          QStringLiteral("Where RoomNo in ( Select room from price ) and  GuestType<>0"),
          QStringLiteral("Group By RoomNo")},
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

RoomStateList::RoomStateList(QWidget* owner, const RoomStateKind& kind)
    : ReportWindow(owner, config(kind)), kind_(kind) {
    resize(360, 480);
    Model->addColumn(QStringLiteral("رقم الغرفة"),
                     kind.lines.first().contains(QLatin1String("RoomNo")) ? QStringLiteral("RoomNo")
                                                                          : QStringLiteral("room"),
                     100);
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

// ---- English list

namespace {
ReportConfig allRoomsConfig() {
    ReportConfig c;
    c.objectName = "AllRoomForm";
    c.caption = QStringLiteral("تقرير حالة غرف الفندق");
    c.closeCaption = QStringLiteral("خروج");
    c.printLog = ReportLog{QStringLiteral("طباعة"), QStringLiteral("Discrepancy Report")};
    return c;
}
}  // namespace

TAllRoomForm::TAllRoomForm(QWidget* owner) : ReportWindow(owner, allRoomsConfig()) {
    resize(300, 120);
    DBGrid1->hide();
    disconnect(b1, nullptr, this, nullptr);
    connect(b1, &QPushButton::clicked, this, &TAllRoomForm::ShowAndPrint);
    Model->addColumn(QStringLiteral("Room No"), QStringLiteral("Room"));
    Model->addColumn(QStringLiteral("F. O. Status"), QStringLiteral("StatusName"));
}

ReportStatement TAllRoomForm::statement() const {
    ReportStatement s;
    s.Add(QStringLiteral("Select Status.Room, Status.Status, StatID.StatusName"))
        .Add(QStringLiteral("From Status, StatID"))
        .Add(QStringLiteral("Where Status.Status=StatID.StatusID"))
        .Order(QStringLiteral("Order By Status.Room"));
    return s;
}

void TAllRoomForm::ShowAndPrint() {
    if (!MyQuery1.Active()) run(statement());
    log(*Config().printLog);
    Printout().Preview(this);
}

Report TAllRoomForm::Printout() const {
    Report r;
    r.title = QStringLiteral("Discrepancy Report");
    r.rightToLeft = false;
    const QDateTime now = Clock::Now();
    const double w = r.PrintableSize().width();
    r.PageHeader.Text(0, 0, w, 8, MF->PrnHotelEName).Bold().Size(14).Aligned(Report::Align::Center);
    r.PageHeader
        .Text(0, 9, w / 2, 6, QStringLiteral("Date: ") + now.toString(QStringLiteral("dd/MM/yyyy")))
        .Aligned(Report::Align::Left);
    r.PageHeader
        .Text(w / 2, 9, w / 2, 6,
              QStringLiteral("Time: ") + now.toString(QStringLiteral("hh:mm:ss")))
        .Aligned(Report::Align::Right);
    r.PageHeader.Text(0, 16, w, 8, QStringLiteral("Discrepancy Report"))
        .Bold()
        .Size(12)
        .Aligned(Report::Align::Center);
    r.AddColumn(QStringLiteral("Room No"), QStringLiteral("Room"), 30, Report::Align::Left);
    r.AddColumn(QStringLiteral("F. O. Status"), QStringLiteral("StatusName"), 60,
                Report::Align::Left);
    r.AddColumn(QStringLiteral("H. K. Status"), QString(), 60, Report::Align::Left);
    r.PageFooter.PageNumber(0, 0, 60, 6, QStringLiteral("Page %1")).Aligned(Report::Align::Left);
    r.SetRows(MyQuery1);
    return r;
}

void TAllRoomForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return;  // no cancel button
    ReportWindow::keyPressEvent(event);
}
