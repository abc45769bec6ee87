/*
 * Runs the revenue statement windows: each operation button goes through addButton, which wraps
 * the call in AppErrors::Guard and a busy flag. PrepareClick computes the row of the picked day,
 * keeps it in Statement and previews it; PostClick writes that kept row and then moves the
 * session's business date. The reprint, accumulated and general reports work from posted days and
 * do not touch Statement. A derived constructor adds its buttons, calls layOut and ends with
 * FormCreate. After that, each show or activation runs FormActivate, which empties the scratch
 * table and refreshes captions unless an operation is running.
 */
#include "reports/StatementWindow.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/Functions.h"
#include "core/WindowRegistry.h"
#include "kit/Controls.h"
#include "platform/AppErrors.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "reports/StatementDesk.h"

using RevenueStatement::Variant;

namespace {

const QString kPreparedBefore = QStringLiteral("تم اعداد بيان الايرادات لهذا التاريخ سابقاً");
const QString kPostedMidway = QStringLiteral("بيان اجمالي الايرادات لهذا التاريخ تم اعداده سابقاً");
const QString kNoLines = QStringLiteral("لا يوجد خدمات لهذا اليوم");
const QString kPrepareFirst = QStringLiteral("يجب اعداد البيان قبل ترحيله");
const QString kPostedBefore = QStringLiteral("تم ترحيل بيان الايرادات لهذا التاريخ سابقاً");
const QString kPostQuestion =
    QStringLiteral("في حال ترحيل البيانات لن تتمكن من تعديلها بأي شكل ، هل ترغب في الاستمرار");
const QString kPosted = QStringLiteral("تم ترحيل بيان الايرادات لهذا اليوم");
const QString kNotPosted = QStringLiteral("لم يتم ترحيل البيانات حتى التاريخ المطلوب");
const QString kBalanceMatches =
    QStringLiteral("الرصيــــــــــــــــــــــد مـطابــــــــــــــــــــــــق");
const QString kBalanceDiffers = QStringLiteral("الرصيد غير مطابق    ");
const QString kTransferNote = QStringLiteral("  نقـل الـقيمـة لا تطابق القيمـة المنقـولة  ");
const QString kLineBreak = QStringLiteral("\n\r");

// The statement's day as the hotel's workstations show a short date,
// whatever the locale of the desktop (an English one would print "13 Dec").
QString ShortDate(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}
QString DayText(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}
// Caption keys are two digits wide: 3 gives "03" and 14 stays "14". SetCaption gets its line codes
// in this form throughout.
QString Number(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Sets a busy flag for the length of an operation.
struct Busy {
    bool& flag;
    // The former value is put back rather than false, so an inner Busy cannot clear the flag while
    // an outer one still runs.
    bool was;
    explicit Busy(bool& f) : flag(f), was(f) { flag = true; }
    ~Busy() { flag = was; }
};

}  // namespace

StatementWindow::StatementWindow(Session& session, QWidget* owner, Variant variant)
    : QDialog(owner), variant_(variant), session_(session) {
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    DTP1 = Kit::NewDate(this, "DTP1");
    // Prepared and posted printouts are two separate objects, so a caption has to be set on both.
    // Morvel leaves the alternative and accumulated printouts as default-built, and its window has
    // no button for the latter. The default branch serves both general variants.
    switch (variant) {
        case Variant::Ilmestra:
            PreparedPrint = PostedPrint = RevenuePrintouts::IlmestraStatement();
            AccumulatedPrint = RevenuePrintouts::IlmestraAccumulated();
            break;
        case Variant::Morvel:
            PreparedPrint = PostedPrint = RevenuePrintouts::MorvelStatement();
            break;
        default:
            PreparedPrint = PostedPrint = RevenuePrintouts::GeneralStatement();
            AlternativePrint = RevenuePrintouts::AlternativeStatement();
            AccumulatedPrint = RevenuePrintouts::GeneralAccumulated();
    }
}

// The operation is a member pointer, so a derived window can tie its own caption and object name
// to a shared operation without writing a slot.
QPushButton* StatementWindow::addButton(const QString& caption, const char* name,
                                        void (StatementWindow::*op)()) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    // Enter on a focused button presses it: the night auditor works the
    // window from the keyboard (the picker's Enter moves to "اعداد").
    b->setAutoDefault(true);
    connect(b, &QPushButton::clicked, this, [this, op] {
        AppErrors::Guard([this, op] {
            // Busy sits inside the guarded lambda, so an exception leaving the operation restores
            // the flag before Guard sees it.
            Busy busy(busy_);
            (this->*op)();
        });
    });
    return b;
}

QPushButton* StatementWindow::addCloseButton(const char* name) {
    auto* b = new QPushButton(QStringLiteral("خروج"), this);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(true);
    // Closing bypasses Guard and Busy; it takes the same reject() path as Esc in a QDialog.
    connect(b, &QPushButton::clicked, this, &QDialog::reject);
    return b;
}

void StatementWindow::layOut(const QList<QPushButton*>& buttons) {
    auto* v = new QVBoxLayout(this);
    v->addWidget(DTP1, 0, Qt::AlignHCenter);
    auto* grid = new QGridLayout;
    for (int i = 0; i < buttons.size(); ++i) {
        buttons[i]->setMinimumWidth(110);
        // Three buttons to a row: index 4 lands in row 1, column 1. With the right-to-left layout
        // column 0 is the rightmost.
        grid->addWidget(buttons[i], i / 3, i % 3);
    }
    v->addLayout(grid);
}

// An empty list means the window has no level rule, so the checks in PostClick and
// AccumulatedClick let everyone through.
bool StatementWindow::auditorOnly() const {
    return !auditorOnly_.isEmpty();
}

// Called last in the derived constructors. The picker gets the business date only here, so a day
// the operator picks survives later activations.
void StatementWindow::FormCreate() {
    DTP1->setDate(DeskOf(session_).businessDate);
    if (variant_ != Variant::Ilmestra) return;
    // The hotel's own outlets and halls print under the names of their codes.
    for (int code : {3, 5, 12, 13, 14, 15, 16}) {
        // One lookup for each code; the name then goes to all three printouts, as each keeps its
        // own captions.
        const QString name =
            db::Value(session_.db(), QStringLiteral("SELECT AccName FROM accno WHERE ACCNo= :X1"),
                      {{"X1", code}})
                .AsString();
        PreparedPrint.SetCaption(Number(code), name);
        PostedPrint.SetCaption(Number(code), name);
        AccumulatedPrint.SetCaption(Number(code), name);
    }
}

void StatementWindow::FormActivate() {
    // The window's own boxes and previews activate it again: a running
    // operation keeps the scratch table.
    if (busy_) return;
    const StatementDesk desk = DeskOf(session_);
    // The level is read again at each activation, so a changed operator level shows on the buttons
    // the next time the window comes to the front. The list is filled after FormCreate has run,
    // which is why this is done here.
    if (auditorOnly())
        for (QPushButton* b : auditorOnly_) b->setEnabled(desk.level == 9);
    db::Connection& c = session_.db();
    db::Exec(c, QStringLiteral("Delete From tempdailystnew"));
    if (!CaptionsFromAccounts(variant_, desk.hotel)) return;
    db::Query q(&c);
    db::Prepare(q, QStringLiteral("SELECT AccNo, AccName\nFROM accno\nWHERE ACCNo < 15"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const int code = int(q.FieldByName(QStringLiteral("AccNo")).AsInteger());
        // The query has no lower bound, so codes below 1 are dropped here, and 13 keeps the
        // caption it had. What passes is 1 to 12 and 14.
        if (code < 1 || code > 14 || code == 13) continue;
        const QString name = q.FieldByName(QStringLiteral("AccName")).AsString();
        PreparedPrint.SetCaption(Number(code), name);
        PostedPrint.SetCaption(Number(code), name);
        AccumulatedPrint.SetCaption(Number(code), name);
    }
}

void StatementWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example when a minimized window is
    // restored; those are left to changeEvent.
    if (event->spontaneous()) return;
    // Until this is set, changeEvent ignores activation, so FormActivate cannot run before the
    // first show.
    shown_ = true;
    AppErrors::Guard([this] { FormActivate(); });
}

void StatementWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Qt sends this event both on gaining and on losing activation; isActiveWindow() keeps only
    // the gain.
    if (event->type() == QEvent::ActivationChange && shown_ && isActiveWindow())
        AppErrors::Guard([this] { FormActivate(); });
}

void StatementWindow::preview(const Report& r) {
    // The preview runs on the stored copy, so the document can still be read from LastPreview
    // afterwards.
    LastPreview = r;
    LastPreview.Preview(this);
}

// Computes the picked day and previews it. A refused day shows its message and previews nothing.
void StatementWindow::PrepareClick() {
    const QDate day = DTP1->date();
    const StatementDesk desk = DeskOf(session_);
    if (variant_ == Variant::Morvel) PreparedPrint.hotelName = desk.hotelName;
    const RevenueStatement::Prepared p = RevenueStatement::Prepare(session_.db(), variant_, day);
    switch (p.outcome) {
        case RevenueStatement::Prepared::Outcome::DayPosted:
            Messages::Error(kPreparedBefore);
            DTP1->setFocus();
            return;
        case RevenueStatement::Prepared::Outcome::NoLines:
            Messages::Error(kNoLines);
            return;
        case RevenueStatement::Prepared::Outcome::PostedMidway:
            // Emptying the row makes a following PostClick ask for preparation first. The two
            // refusals above leave an earlier row in place.
            Statement.reset();
            Messages::Error(kPostedMidway);
            return;
        case RevenueStatement::Prepared::Outcome::Prepared:
            break;
    }
    // The row is kept before the balance test, which only informs: a statement that does not
    // balance can still be previewed and posted.
    Statement = p.row;
    if (variant_ == Variant::Morvel) PreparedPrint.dateText = ShortDate(day);
    // The amounts are compared as formatted money, so two values that print alike count as equal.
    if (Format_Money(p.general) == Format_Money(p.current)) {
        QString text = kBalanceMatches + kLineBreak + kLineBreak;
        if (variant_ == Variant::Morvel)
            text += kLineBreak;
        else
            text += (p.transfersDiffer ? kTransferNote : QString()) + kLineBreak;
        Messages::Box(text, MsgIcon::Confirmation, MsgButtons::Ok);
    } else {
        // The figure shown is general less current: 500 against 450 shows a difference of 50.
        Messages::ShowMessage(kBalanceDiffers + Format_Money(p.general - p.current));
    }
    PreparedPrint.dateText = ShortDate(day);
    PreparedPrint.hotelName = desk.hotelName;
    // Both windows of the general statement print the hotel's alternative
    // layout first.
    if ((variant_ == Variant::Vintaro || variant_ == Variant::VintaroQuery) &&
        HasAlternativePrintout(desk.hotel)) {
        AlternativePrint.hotelName = desk.hotelName;
        AlternativePrint.dateText = DayText(day);
        preview(AlternativePrint.Build(*Statement));
    }
    preview(PreparedPrint.Build(*Statement));
}

// Posts the row kept by PrepareClick, even if the picker has moved since. Prepared for the 12th
// with the picker now on the 13th, it is the 12th that gets written, and only if neither day is
// posted yet.
void StatementWindow::PostClick() {
    // Button states are refreshed only on activation, so the level is tested again at the click.
    if (auditorOnly() && DeskOf(session_).level != 9) return;
    db::Connection& c = session_.db();
    if (!Statement) {
        Messages::Error(kPrepareFirst);
        return;
    }
    // The row takes the prepared day: that day is refused too when posted.
    if (RevenueStatement::IsPosted(c, DTP1->date()) ||
        RevenueStatement::IsPosted(c, Statement->day)) {
        Messages::Error(kPostedBefore);
        DTP1->setFocus();
        return;
    }
    if (!Messages::AskWarning(kPostQuestion)) {
        NightAuditor_Off(c);
        return;
    }
    // WritePost reports an already posted day itself, which covers a posting made while the
    // question was still open.
    if (RevenueStatement::WritePost(c, variant_, *Statement) ==
        RevenueStatement::PostOutcome::AlreadyPosted) {
        Messages::Error(kPostedBefore);
        DTP1->setFocus();
        return;
    }
    Messages::Box(kPosted, MsgIcon::Confirmation, MsgButtons::Ok);
    // The new date follows from the last closed day, not from the picker: last closed 12 December
    // gives 13 December. Statement stays filled, so a second click is left to the posted tests
    // above.
    SetBusinessDate(session_, Last_Closed_Day(session_.db()).addDays(1));
}

void StatementWindow::PrintPostedClick() {
    const QDate day = DTP1->date();
    const std::optional<RevenueStatement::Row> row =
        RevenueStatement::PostedRow(session_.db(), day);
    // A day without a posted row ends the click with no message.
    if (!row) return;
    PostedPrint.dateText = ShortDate(day);
    PostedPrint.hotelName = DeskOf(session_).hotelName;
    preview(PostedPrint.Build(*row));
}

void StatementWindow::AccumulatedClick() {
    if (auditorOnly() && DeskOf(session_).level != 9) return;
    const QDate day = DTP1->date();
    db::Connection& c = session_.db();
    AccumulatedPrint.hotelName = DeskOf(session_).hotelName;
    if (!RevenueStatement::IsPosted(c, day)) {
        Messages::Error(kNotPosted);
        DTP1->setFocus();
        return;
    }
    AccumulatedPrint.dateText = variant_ == Variant::Ilmestra ? DayText(day) : ShortDate(day);
    // Logged before the preview opens, so the entry is written whatever the operator then does
    // with the preview.
    Register_Operation(session_, QStringLiteral("طباعة"), QStringLiteral("بيان الايرادات التراكمي"),
                       QString(), 0);
    const auto sums = [&](const QDate& from) {
        return RevenueStatement::AccumulatedSums(c, variant_, from, day);
    };
    // Three sums with the same last day: the day itself, the month to date and the year to date.
    // For 13 March they start on 13 March, 1 March and 1 January.
    preview(AccumulatedPrint.Build(sums(day), sums(QDate(day.year(), day.month(), 1)),
                                   sums(QDate(day.year(), 1, 1))));
}

// Needs a posted day but no prepared row; the rent figures are read from the database for the
// picked day.
void StatementWindow::GeneralReportClick() {
    const QDate day = DTP1->date();
    db::Connection& c = session_.db();
    if (!RevenueStatement::IsPosted(c, day)) {
        Messages::Error(kNotPosted);
        DTP1->setFocus();
        return;
    }
    preview(RevenuePrintouts::GeneralReport(DeskOf(session_).hotelName, DayText(day),
                                            RevenueStatement::RentByRoomType(c, day)));
}

void StatementWindow::BackupClick() {
    // The window is opened by its registered name, so its class need not be included here.
    WindowRegistry::Open(QStringLiteral("TCloseZKW"), session_, this);
}
