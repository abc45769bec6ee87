/*
 * Describes the arrival and departure lists as data and drives one window class from it. Kinds()
 * holds an entry per list with its configuration, flags, extra grid columns, headings and printed
 * columns, and for the lists of a single day the lines of their select. MovementList reads its
 * entry to create filters and columns, then to form the statement and the printout. Filter widgets
 * a kind does not use are not created, so code touching DT2, NationCheck, CB11, CB1 or Nation has
 * to test for them or rely on the kind's flags.
 */
#include "reports/MovementLists.h"

#include <QKeyEvent>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

#include "core/Functions.h"
#include "kit/Controls.h"
#include "platform/Clock.h"

namespace MovementLists {

ReportConfig Config(const char* name, const char* caption, const char* showDetails,
                    const char* printDetails) {
    ReportConfig c;
    c.objectName = name;
    c.caption = QString::fromUtf8(caption);
    c.order = ReportConfig::Order::Highlight;
    c.print = ReportConfig::Print::Preview;
    c.showLog = ReportLog{QStringLiteral("عرض"), QString::fromUtf8(showDetails)};
    c.printLog = ReportLog{QStringLiteral("طباعة"), QString::fromUtf8(printDetails)};
    c.pageRows = 100;
    return c;
}

// Capital MM is the month, where mm would mean minutes: 5 March 2024 gives 05/03/2024. An invalid
// date gives an empty string.
QString Day(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}
QString TimeNow() {
    // Without an AM/PM mark in the format, hh counts to 23: five past three in the afternoon
    // prints as 15:05:00.
    return Clock::TimeNow().toString(QStringLiteral("hh:mm:ss"));
}

}  // namespace MovementLists

namespace {
// A printed column, its width in millimetres. A list's widths have to fit its page together: the
// eleven of TDaily_Exit add up to 276 of the 277 mm a landscape page offers.
Report::Column col(const char* caption, const QString& field, double width,
                   Report::Align align = Report::Align::Right) {
    return Report::Column{QString::fromUtf8(caption), field, width, align, {}, {}};
}
}  // namespace

// The list is built at the first call and kept for the rest of the run, so references into it,
// such as those Kind returns, stay good. Entries are filled by position: a new value has to keep
// the order of the fields.
const QList<MovementKind>& MovementList::Kinds() {
    using K = MovementKind;
    const Report::Align centre = Report::Align::Center;
    const QString& number = Report::RowNumber;
    // Each printout is measured to its page: on the landscape page's 277 mm a
    // four-part name and a party's full name print whole.
    static const QList<MovementKind> kinds{
        {"TDaily_Enter",
         MovementLists::Config("Daily_Enter", "تقرير الوصول اليومي", "النزلاء اليوميين",
                               "قائمة الوصول"),
         true,
         true,
         true,
         {},
         {},
         "قائمة الوصول",
         K::PeriodLine | K::TimeLine,
         true,
         {col("ر.م", number, 10, centre), col("الغرفة", "RoomNo", 15),
          col("اسم النزيل", "TenantN", 50), col("الجنسية", "Nation", 25),
          col("رقم اثبات هوية", "Passport", 25), col("تاريخ الميلاد", "BD", 22),
          col("المهنة ", "Job", 22), col("مكان الاقامة", "Address", 30),
          col("ت. الدخول", "EnterD", 22), col("اسم الوكيل / الجهة", "Agency", 35)}},
        {"TDaily_Exit",
         MovementLists::Config("Daily_Exit", "قائمة المغادرين", "المغادرين اليوميين",
                               "المغادريين اليوميين"),
         true,
         true,
         false,
         {{"تاريخ الوصول", "EnterD", 70}, {"تاريخ المغادرة", "ExitDate", 70}},
         {8, 9},
         "قائمة المغادرين",
         K::PeriodLine | K::DayLine | K::TimeLine,
         true,
         {col("ر.م", number, 8, centre), col("غرفة", "RoomNo", 12),
          col("اسم النزيل", "TenantN", 55), col("الجنسية", "Nation", 15),
          col("رقم اثبات هوية", "Passport", 25), col("تاريخ الميلاد", "BD", 21),
          col("المهنة ", "Job", 22), col("العنوان", "Address", 33),
          col("اسم الوكيل / الجهة", "Agency", 43), col("ت. الوصول", "EnterD", 21),
          col("ت. المغادرة", "ExitDate", 21)}},
        {"TDaily_Exit2",
         MovementLists::Config("Daily_Exit2", "قائمة المغادرين", "المغادرين اليوميين",
                               "المغادريين اليوميين"),
         false,
         false,
         false,
         {{"تاريخ الدخول", "EnterD", 85}},
         {},
         "قائمة المغادرين",
         K::DayLine,
         true,
         {col("الغرفة", "RoomNo", 12), col("اسم النزيل", "TenantN", 55),
          col("الجنسية", "Nation", 15), col("رقم اثبات هوية", "Passport", 25),
          col("تاريخ الميلاد", "BD", 21), col("المهنة ", "Job", 22),
          col("مكان الاقامة", "Address", 33), col("اسم الوكيل / الجهة", "Agency", 43),
          col("قادم من", "ComeFrom", 18), col("تاريخ الدخول", "EnterD", 21)},
         {QStringLiteral("Select TenantN, nations.Nation, Passport, EnterD, Roomno, job, "
                         "Address, Comefrom, agency_info.Agency, BD"),
          QStringLiteral("From trans, nations, agency_info "),
          QStringLiteral("where  RoomNo in ( Select room from price ) and ExitDate= :X1 and  "
                         "trans.NationID=nations.ID and trans.AgencyID=agency_info.ID and "
                         "InvFlag= :X3")},
         true},
        {"TDaily_ExceptExit",
         MovementLists::Config("Daily_ExceptExit", "قائمة المتوقع مغادرتهم",
                               "النزلاء المتوقع مغادرتهم", "المتوقع مغادرتهم"),
         false,
         false,
         false,
         {},
         {},
         "قائمة النزلاء المتوقع مغادرتهم بتاريخ ",
         K::DayInTitle,
         false,
         {col("ر.م", number, 10, centre), col("الغرفة", "RoomNo", 15),
          col("اسم النزيل", "TenantN", 45), col("الجنسية", "Nation", 22),
          col("رقم. الجواز", "Passport", 25), col("تاريخ الدخول", "EnterD", 22),
          col("المهنة ", "Job", 22), col("اسم الوكيل / الجهة", "Agency", 30)},
         {QStringLiteral("Select TenantN, nations.Nation, agency_info.Agency, Passport, EnterD, "
                         "Roomno, job, Address, Comefrom, BD"),
          QStringLiteral("From tenantd, nations, agency_info"),
          QStringLiteral("where  RoomNo in ( Select room from price ) and ExitDate= :X1 and "
                         "tenantd.NationID=nations.ID and tenantd.AgencyID=agency_info.ID ")}},
    };
    return kinds;
}

// Matches the class name exactly, letter case included. An unknown name gives the first entry,
// TDaily_Enter, so the order of Kinds() matters here.
const MovementKind& MovementList::Kind(const char* className) {
    for (const auto& k : Kinds())
        if (qstrcmp(k.className, className) == 0) return k;
    return Kinds().first();
}

// The base takes its configuration from the parameter, not from kind_, because a base class is
// initialised before the members.
MovementList::MovementList(Session& session, QWidget* owner, const MovementKind& kind)
    : ReportWindow(session, owner, kind.config), kind_(kind) {
    addFilters();
    addColumns();
}

void MovementList::addFilters() {
    DT1 = Kit::NewDate(this, "DT1");
    Filters->addWidget(
        new QLabel(kind_.period ? QStringLiteral("من") : QStringLiteral("التاريخ"), this));
    Filters->addWidget(DT1);
    QList<QWidget*> order{DT1};
    if (kind_.period) {
        DT2 = Kit::NewDate(this, "DT2");
        Filters->addWidget(new QLabel(QStringLiteral("الى"), this));
        Filters->addWidget(DT2);
        order << DT2;
    }
    if (kind_.nationality) {
        NationCheck = new QCheckBox(QStringLiteral("الجنسية"), this);
        NationCheck->setObjectName(QStringLiteral("NationCheck"));
        CB11 = Kit::NewCombo(this, "CB11");
        CB1 = Kit::NewCombo(this, "CB1");
        CB11->setEditable(true);
        CB1->setEditable(true);
        CB11->setToolTip(QStringLiteral("Guest Nationality"));
        CB1->setToolTip(QStringLiteral("Guest Nationality"));
        Nation = new ReportFilters::ComboPair(
            CB11, CB1, [this](int id) { return Nation_Name(session().db(), id); },
            QStringLiteral("لا توجد جنسية بهذا الاسم"));
        // Unticking clears the pair, so a nationality chosen earlier does not stay behind in the
        // boxes; ticking moves the focus to the first of them.
        connect(NationCheck, &QCheckBox::toggled, this, [this](bool on) {
            if (on)
                CB11->setFocus();
            else
                Nation->Clear();
        });
        Filters->addWidget(NationCheck);
        Filters->addWidget(CB11);
        Filters->addWidget(CB1, 1);
        order << NationCheck << CB11 << CB1;
    }
    Filters->addStretch(1);
    // The show button comes last, after whichever filters this kind created, so Tab walks them in
    // the order they are laid out.
    order << b1;
    Kit::SetFocusOrder(order);
    // Boxes this kind lacks are null and skipped. DT1 is not in the list, so this loop does not
    // give it the Enter handling of eventFilter.
    for (QWidget* w :
         {static_cast<QWidget*>(DT2), static_cast<QWidget*>(CB11), static_cast<QWidget*>(CB1)})
        if (w) w->installEventFilter(this);
}

void MovementList::addColumns() {
    if (kind_.rowNumber) Model->addColumn(QStringLiteral("ر.م"), Report::RowNumber, 40);
    // the guest columns every list shows; a four-part name shows whole
    const QList<QueryModel::Column> guest{
        {"الغرفة", "RoomNo", 60},         {"اسم النزيل", "TenantN", 220}, {"الجنسية", "Nation", 90},
        {"رقم الجواز", "Passport", 90},   {"تاريخ الميلاد", "BD", 85},    {"المهنة", "Job", 80},
        {"مكان الاقامة", "Address", 100}, {"الجهة", "Agency", 110}};
    for (const auto& c : guest + kind_.more) Model->addColumn(c.caption, c.field, c.width);
    // The numbers match column positions: the eight guest columns take 0 to 7, so the 8 and 9 of
    // TDaily_Exit are its two added dates. Adding a guest column or a row number shifts them.
    Model->shortDates = kind_.shortDates;
}

bool MovementList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the numeric pad carries KeypadModifier, which is masked out so both keys count;
        // Shift+Enter or Ctrl+Enter goes on to the base class.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & ~Qt::KeypadModifier)) {
            // Moves the focus to the button without pressing it; returning true keeps the key from
            // the date or combo box itself.
            b1->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return ReportWindow::eventFilter(watched, event);
}

// A ticked box with nothing chosen does not filter. NationCheck is tested first because Nation is
// created along with it, and neither exists for kinds without the nationality filter.
bool MovementList::NationFilter() const {
    return NationCheck && NationCheck->isChecked() && !Nation->Empty();
}

void MovementList::defaults() {
    // Both dates start on the session's business date, not the computer's, so a period opens as a
    // single day.
    DT1->setDate(session().businessDate.date());
    if (DT2) DT2->setDate(session().businessDate.date());
    if (NationCheck) NationCheck->setChecked(false);
    if (CB11) Fill_Nations(session().db(), CB11, CB1);
    DT1->setFocus();
}

// Joins the entry's dayLines, which compare ExitDate with :X1. TDaily_Enter and TDaily_Exit have
// no dayLines, so for them no select is formed here.
ReportStatement MovementList::statement() const {
    ReportStatement s;
    for (const QString& line : kind_.dayLines) s.Add(line);
    s.Order(QStringLiteral("Order By RoomNo")).Bind(QStringLiteral("X1"), DT1->date());
    // :X3 occurs in the text of TDaily_Exit2 alone, the entry that sets this flag; flag and
    // placeholder have to go together.
    if (kind_.roomCheckOut) s.Bind(QStringLiteral("X3"), QStringLiteral("0"));
    return s;
}

Report MovementList::Printout() const {
    const QString day = MovementLists::Day(shownDate(DT1));
    QString title = QString::fromUtf8(kind_.printTitle);
    // The day follows the title directly, which is why the title of TDaily_ExceptExit ends with a
    // space.
    if (kind_.heading & MovementKind::DayInTitle) title += day;
    QStringList lines;
    // Reads DT2, which exists only when the kind has a period, so PeriodLine may be set only on
    // such kinds.
    if (kind_.heading & MovementKind::PeriodLine)
        lines << ReportFilters::PeriodLabel(shownDate(DT1), shownDate(DT2));
    if (kind_.heading & MovementKind::DayLine) lines << QStringLiteral("التاريخ ") + day;
    if (kind_.heading & MovementKind::TimeLine)
        lines << QStringLiteral("الوقت ") + MovementLists::TimeNow();
    Report r = basePrintout(title, lines,
                            kind_.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    r.columns = kind_.printed;
    // Takes the rows from the window's own query; no statement is run here for the printout.
    r.SetRows(MyQuery1);
    return r;
}
