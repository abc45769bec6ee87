/*
 * Lists telephone exchange calls for a date range and prints the list shown. Each list button
 * calls ShowList, which gathers the dates, extension and call kind into a CallFilter, lets
 * PrepareCallList write the statement into Query1 and has the base window show it. Query1 is the
 * shared state: B5Click builds the report from the rows it holds, so a list must have been shown
 * before printing. The functions ahead of the window class use no window members and work on their
 * arguments alone.
 */
#include "reception/TTelephon_Rep3.h"
#include "kit/ListHeading.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/Functions.h"
#include "kit/Controls.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/QueryModel.h"

TTelephon_Rep3* Telephon_Rep3 = nullptr;

// Builds text and parameters side by side: a parameter is bound only where its placeholder was
// added, so a new condition needs both under the same test. The two dates occur in each statement
// and are bound once at the end.
void PrepareCallList(db::Query& q, CallList list, const CallFilter& f) {
    q.Close();
    q.SQL.Clear();
    switch (list) {
        case CallList::All:
            q.SQL.Add(QStringLiteral(
                "SELECT Xdate, XTime, ExtNo, DialNo , Exact3Mint, CallCost  FROM pbxdaily WHERE "
                "XDATE>= :D1 and XDATE<= :D2 "));
            // With extension "105" and the international kind, the statement gains both
            // conditions, with X3 = 105 and X4 = "00%". With an empty extension and kind Any, only
            // the dates restrict it.
            if (!f.extension.isEmpty()) q.SQL.Add(QStringLiteral(" And ExtNo= :X3"));
            // International means a dialled number that begins with 00. A number such as 0501234
            // has a single leading zero and counts as local. A NULL DialNo satisfies neither Like
            // nor not Like, so such a call appears only under kind Any.
            if (f.kind == CallKind::International)
                q.SQL.Add(QStringLiteral(" And DialNo Like  :X4"));
            if (f.kind == CallKind::Local) q.SQL.Add(QStringLiteral(" And DialNo not Like  :X5"));
            if (!f.extension.isEmpty()) q.ParamByName(QStringLiteral("X3")) = f.extension.toInt();
            if (f.kind == CallKind::International)
                q.ParamByName(QStringLiteral("X4")) = QStringLiteral("00%");
            if (f.kind == CallKind::Local)
                q.ParamByName(QStringLiteral("X5")) = QStringLiteral("00%");
            break;
        // In pbxdaily, Status 1 marks a priced call and 0 an unpriced one; the two cases below ask
        // for 0.
        case CallList::Priced:
            q.SQL.Add(QStringLiteral(
                "SELECT Xdate, XTime, ExtNo, DialNo , Exact3Mint, CallCost  FROM pbxdaily WHERE "
                "XDATE>= :D1 and XDATE<= :D2 And Status= :X3"));
            q.ParamByName(QStringLiteral("X3")) = 1;
            break;
        // Both lists take unpriced calls and differ in the Status of the extension, which is 0 for
        // offices and 1 for rooms. Mind that a.Status and b.Status are different things. The join
        // drops calls whose extension has no row in pbxextnames, so they show up in neither list.
        case CallList::Offices:
        case CallList::UnpricedRooms:
            q.SQL.Add(
                QStringLiteral(
                    "SELECT a.Xdate, a.XTime, a.ExtNo, a.DialNo , a.Exact3Mint, a.CallCost  FROM "
                    "pbxdaily a, pbxextnames b WHERE a.XDATE>= :D1 and a.XDATE<= :D2 And a.Status= "
                    ":X3 "
                    "and (a.ExtNo=b.ExtNo and b.Status=%1)")
                    .arg(list == CallList::Offices ? 0 : 1));
            q.ParamByName(QStringLiteral("X3")) = 0;
            break;
    }
    // Both bounds are inclusive, so equal dates select that single day; a start after the end
    // selects nothing.
    q.ParamByName(QStringLiteral("D1")) = f.from;
    q.ParamByName(QStringLiteral("D2")) = f.to;
}

QString CallListEmpty(CallList list) {
    switch (list) {
        case CallList::All:
            return QStringLiteral("لا يوجد مكالمات لهذه الغرفة");
        case CallList::Priced:
            return QStringLiteral("لا يوجد مكالمات محسوبة لهذه الفترة");
        case CallList::Offices:
        case CallList::UnpricedRooms:
            break;
    }
    // Shared by the two unpriced lists, which break out of the switch. Standing after it, the
    // return also gives the function a result on every path.
    return QStringLiteral("لا يوجد مكالمات غير محسوبة لهذه الفترة");
}

// Lays out heading, columns and total by fixed positions. The rows are taken from the query as it
// stands; nothing is queried here. The print time comes in as an argument, so the same input gives
// the same heading.
Report CallReport(const db::Query& rows, const QString& hotelName, const QString& extension,
                  const QDate& from, const QDate& to, const QDateTime& printed) {
    using Align = Report::Align;
    const QString day = QStringLiteral("yyyy/MM/dd");
    Report r;
    // An empty extension simply leaves the bare title.
    r.title = QStringLiteral("قائمة المكالمات  ") + extension;
    ListHeading(r.PageHeader, hotelName, r.title);
    r.PageHeader
        .Text(
            0, 19, 190, 7,
            QStringLiteral("من ") + from.toString(day) + QStringLiteral(" الى ") + to.toString(day))
        .Aligned(Align::Center);
    r.PageHeader.Text(170, 27, 20, 6, QStringLiteral("التاريخ")).Bold();
    r.PageHeader.Text(120, 27, 50, 6, printed.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    // The lowest heading texts start at 27 and are 6 high, ending at 33, so 35 keeps them clear of
    // the table.
    r.PageHeader.height = 35;
    // The seven widths add up to 180, within the 190 used for the date line above; widening one
    // column means checking this sum. The field names must match those selected by
    // PrepareCallList.
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 12, Align::Center);
    r.AddColumn(QStringLiteral("المحطة"), QStringLiteral("ExtNo"), 20, Align::Center);
    r.AddColumn(QStringLiteral("التاريخ"), QStringLiteral("Xdate"), 28, Align::Center);
    r.AddColumn(QStringLiteral("رقم الهاتف"), QStringLiteral("DialNo"), 40, Align::Left);
    r.AddColumn(QStringLiteral("وقت المكالمة"), QStringLiteral("XTime"), 25, Align::Center);
    r.AddColumn(QStringLiteral("مدة المكالمة"), QStringLiteral("Exact3Mint"), 25, Align::Center);
    r.AddColumn(QStringLiteral("قيمة المكالمة"), QStringLiteral("CallCost"), 30, Align::Left,
                QStringLiteral("0.000"));
    // The rows have to be in the report before SumMoney below adds up their CallCost.
    r.SetRows(rows);
    r.Summary.Text(150, 2, 40, 7, QStringLiteral("الاجمالي")).Bold();
    r.Summary.Text(110, 2, 40, 7, r.SumMoney(QStringLiteral("CallCost")).toString())
        .Bold()
        .Aligned(Align::Left);
    return r;
}

// ---------------------------------------------------------------- window

TTelephon_Rep3::TTelephon_Rep3(Session& session, QWidget* owner)
    : SearchWindow(session, owner, "Telephon_Rep3", QStringLiteral("تقرير الهواتف للغرف المقيمة")) {
    resize(760, 520);
    DTP1 = Kit::NewDate(this, "DTP1");
    DTP2 = Kit::NewDate(this, "DTP2");
    Edit1 = Kit::NewDigitsEdit(this, "Edit1");
    RB1 = new QRadioButton(QStringLiteral("بدون تحديد"), this);
    RB2 = new QRadioButton(QStringLiteral("دولية"), this);
    RB3 = new QRadioButton(QStringLiteral("محلية"), this);
    RB3->setToolTip(QStringLiteral("محلية ونقال"));
    B1 = Kit::NewButton(this, "B1", QStringLiteral("عرض الكل"));
    B2 = Kit::NewButton(this, "B2", QStringLiteral("مكالمات محسوبة"));
    B3 = Kit::NewButton(this, "B3", QStringLiteral("مكالمات مكاتب"));
    B4 = Kit::NewButton(this, "B4", QStringLiteral("غرف غير محسوبة"));
    B5 = Kit::NewButton(this, "B5", QStringLiteral("طباعة"));
    B6 = Kit::NewButton(this, "B6", QStringLiteral("خروج"));

    // Each statement in PrepareCallList selects these same six fields, which lets one set of
    // columns serve all four lists.
    Model->addColumn(QStringLiteral("التاريخ"), QStringLiteral("Xdate"), 90);
    Model->addColumn(QStringLiteral("وقت المكالة"), QStringLiteral("XTime"), 80);
    Model->addColumn(QStringLiteral("المحطة"), QStringLiteral("ExtNo"), 70);
    Model->addColumn(QStringLiteral("رقم الهاتف"), QStringLiteral("DialNo"), 130);
    Model->addColumn(QStringLiteral("مدة المكالمة"), QStringLiteral("Exact3Mint"), 80);
    Model->addColumn(QStringLiteral("قيمة المكالمة"), QStringLiteral("CallCost"), 90,
                     QueryModel::Format::Money);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("من"), this), 0, 0);
    fields->addWidget(DTP1, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("الى"), this), 0, 2);
    fields->addWidget(DTP2, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("الغرفة"), this), 1, 0);
    fields->addWidget(Edit1, 1, 1);
    auto* kinds = new QHBoxLayout;
    for (QRadioButton* r : {RB1, RB2, RB3}) kinds->addWidget(r);
    fields->addLayout(kinds, 1, 2, 1, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {B1, B2, B3, B4, B5, B6}) buttons->addWidget(b);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(fields);
    lay->addLayout(buttons);
    lay->addWidget(DBGrid1);
    Kit::SetFocusOrder({DTP1, DTP2, Edit1, B1});

    connect(B1, &QPushButton::clicked, this, [this] { ShowList(CallList::All); });
    connect(B2, &QPushButton::clicked, this, [this] { ShowList(CallList::Priced); });
    connect(B3, &QPushButton::clicked, this, [this] { ShowList(CallList::Offices); });
    connect(B4, &QPushButton::clicked, this, [this] { ShowList(CallList::UnpricedRooms); });
    connect(B5, &QPushButton::clicked, this, &TTelephon_Rep3::B5Click);
    connect(B6, &QPushButton::clicked, this, &QDialog::reject);
}

// Runs for each show event, so dates chosen earlier give way to the business date when the window
// is shown again.
void TTelephon_Rep3::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TTelephon_Rep3::FormActivate() {
    // The date comes from the session's business date, not from the computer's clock. Extension
    // and call kind are left as they were.
    DTP1->setDate(session().businessDate.date());
    DTP2->setDate(session().businessDate.date());
    DTP1->setFocus();
}

void TTelephon_Rep3::ShowList(CallList list) {
    CallFilter f;
    f.from = DTP1->date();
    f.to = DTP2->date();
    f.extension = Edit1->text();
    // No button is checked at the start; that state and RB1 both end up as Any.
    f.kind = RB2->isChecked()   ? CallKind::International
             : RB3->isChecked() ? CallKind::Local
                                : CallKind::Any;
    PrepareCallList(Query1, list, f);
    // This is the base window's showList, distinct from this method by its first letter.
    // PrepareCallList leaves the query unopened, so IsEmpty may be asked only after this call.
    showList();
    // Printing is offered only when there are rows; an empty result gets its own message and sends
    // the user back to the extension.
    B5->setEnabled(!Query1.IsEmpty());
    if (Query1.IsEmpty()) {
        Messages::Info(CallListEmpty(list));
        Edit1->setFocus();
    }
}

void TTelephon_Rep3::B5Click() {
    // Uses the rows left by the last ShowList, without running the query again.
    const Report r = CallReport(Query1, session().printing.hotelName, Edit1->text(), DTP1->date(),
                                DTP2->date(), Clock::Now());
    // Recorded before the preview opens, so the entry exists whatever the user then does in the
    // preview.
    Register_Operation(session(), QStringLiteral("طباعة"), QStringLiteral("تقرير الهواتف"),
                       QStringLiteral("0"), 0);
    r.Preview(this);
}
