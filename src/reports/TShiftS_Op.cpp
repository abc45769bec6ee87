/*
 * Lists rows of the shifts table either by a range of shift numbers or by one date, as the two
 * radio buttons choose. checkFilters() decides whether the choice is complete, and statement()
 * relies on that: it tests only RG1 and takes everything else as a range. afterShow() answers an
 * empty list by sending the user back to the box of the chosen way. Printout() uses the rows in
 * MyQuery1 and adds a total of the net cash.
 */
#include "reports/TShiftS_Op.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "kit/Controls.h"
#include "platform/Clock.h"
#include "platform/Messages.h"

TShiftS_Op* ShiftS_Op = nullptr;

namespace {

ReportConfig shiftsConfig() {
    ReportConfig c;
    c.objectName = "ShiftS_Op";
    c.caption = QStringLiteral("قائمة الورديات");
    c.print = ReportConfig::Print::Preview;
    return c;
}

}  // namespace

TShiftS_Op::TShiftS_Op(Session& session, QWidget* owner)
    : ReportWindow(session, owner, shiftsConfig()) {
    // RG2 and RG1 have the same parent, so Qt lets only one of them be checked at a time. Neither
    // is checked here, and until one is, checkFilters() returns false.
    RG2 = new QRadioButton(QStringLiteral("حسب رقم الوردية"), this);
    RG2->setObjectName(QStringLiteral("RG2"));
    E1 = Kit::NewDigitsEdit(this, "E1");
    E2 = Kit::NewDigitsEdit(this, "E2");
    RG1 = new QRadioButton(QStringLiteral("حسب تاريخ الاقفال"), this);
    RG1->setObjectName(QStringLiteral("RG1"));
    DTP1 = Kit::NewDate(this, "DTP1");
    Filters->addWidget(RG2);
    Filters->addWidget(new QLabel(QStringLiteral("من"), this));
    Filters->addWidget(E1);
    Filters->addWidget(E2);
    Filters->addWidget(new QLabel(QStringLiteral("وردية"), this));
    Filters->addWidget(RG1);
    Filters->addWidget(new QLabel(QStringLiteral("التاريخ"), this));
    Filters->addWidget(DTP1);
    Filters->addStretch(1);
    // clicked() comes from a user's click and not from setChecked(), so checking a button in code
    // leaves the focus where it is.
    connect(RG2, &QRadioButton::clicked, this, [this] { E1->setFocus(); });
    connect(RG1, &QRadioButton::clicked, this, [this] { DTP1->setFocus(); });
    Kit::SetFocusOrder({E1, E2, b1});

    // Some field names differ in case from those in statement(), such as Xdate for XDate and TOT
    // for Tot, so the columns depend on a lookup that ignores case.
    Model->addColumn(QStringLiteral("الوردية"), QStringLiteral("Shiftno"), 60);
    Model->addColumn(QStringLiteral("التاريخ"), QStringLiteral("Xdate"), 85);
    Model->addColumn(QStringLiteral("الوقت"), QStringLiteral("Xtime"), 70);
    Model->addColumn(QStringLiteral("المشغل"), QStringLiteral("Operator"), 120);
    Model->addColumn(QStringLiteral("المقبوضات"), QStringLiteral("Cash_money"), 95,
                     QueryModel::Format::Money);
    Model->addColumn(QStringLiteral("الترجيعات"), QStringLiteral("RETURNSS"), 95,
                     QueryModel::Format::Money);
    Model->addColumn(QStringLiteral("صافي النقدية"), QStringLiteral("TOT"), 95,
                     QueryModel::Format::Money);
}

void TShiftS_Op::defaults() {
    DTP1->setDate(session().businessDate.date());
}

// A range needs both numbers, while a date box holds a date at all times and needs no test. A
// refusal gives no message from here.
bool TShiftS_Op::checkFilters() {
    if (RG2->isChecked()) return !E1->text().trimmed().isEmpty() && !E2->text().trimmed().isEmpty();
    return RG1->isChecked();
}

ReportStatement TShiftS_Op::statement() const {
    ReportStatement s;
    // The database works out the net: 500.000 received and 20.000 refunded give a Tot of 480.000.
    // In SQL a null in either amount makes Tot null.
    s.Add(QStringLiteral("Select ShiftNo, XDate, XTime, Operator, Cash_money, Returnss, "
                         "(Cash_money-returnss) as Tot"))
        .Add(QStringLiteral("From shifts"));
    if (RG1->isChecked()) {
        s.Add(QStringLiteral("Where XDate= :D1")).Bind(QStringLiteral("D1"), DTP1->date());
    } else {
        // Both ends belong to the range: 7 and 7 give shift 7 alone. The numbers are not swapped,
        // so 12 and 7 match no shift and end in the message of afterShow().
        s.Add(QStringLiteral("Where ShiftNo >= :X1 and ShiftNo <= :X2 "))
            .Bind(QStringLiteral("X1"), E1->text().trimmed().toInt())
            .Bind(QStringLiteral("X2"), E2->text().trimmed().toInt());
    }
    return s;
}

void TShiftS_Op::afterShow() {
    if (Model->rowCount() > 0) return;
    Messages::Error(QStringLiteral("لا يوجد ورديات"));
    // The focus is set after the message, so that the user can correct the value that found
    // nothing.
    if (RG1->isChecked())
        DTP1->setFocus();
    else
        E1->setFocus();
}

void TShiftS_Op::closing() {
    // With E1 empty, checkFilters() refuses a range until a number is typed again. E2 is not
    // cleared.
    E1->clear();
}

Report TShiftS_Op::Printout() const {
    Report r = basePrintout(
        QStringLiteral("قائمة الورديات"),
        {QStringLiteral("التاريخ ") + Clock::Today().toString(QStringLiteral("dd/MM/yyyy")),
         QStringLiteral("الوقت ") + Clock::TimeNow().toString(QStringLiteral("hh:mm:ss"))});
    r.AddColumn(QStringLiteral("الوردية"), QStringLiteral("ShiftNo"), 18);
    r.AddColumn(QStringLiteral("التاريخ"), QStringLiteral("XDate"), 25);
    r.AddColumn(QStringLiteral("المشغل"), QStringLiteral("Operator"), 45);
    // The format groups thousands and keeps three decimals: 1234.5 prints as 1,234.500.
    r.AddColumn(QStringLiteral("المقبوضات"), QStringLiteral("Cash_money"), 30, Report::Align::Left,
                QStringLiteral("###,###,##0.000"));
    r.AddColumn(QStringLiteral("الترجيعات"), QStringLiteral("Returnss"), 30, Report::Align::Left,
                QStringLiteral("###,###,##0.000"));
    r.AddColumn(QStringLiteral("صافي النقدية"), QStringLiteral("Tot"), 30, Report::Align::Left,
                QStringLiteral("###,###,##0.000"));
    r.SetRows(MyQuery1);
    // The sum needs the rows given by SetRows(), so it has to follow that call. Only the net is
    // totalled, and its format has no thousands separator: 1234.5 prints as 1234.500.
    r.Summary
        .Text(0, 1, 30, 6,
              Report::FormatValue(QVariant::fromValue(r.SumMoney(QStringLiteral("Tot"))),
                                  QStringLiteral("0.000")))
        .Bold()
        .Aligned(Report::Align::Left);
    r.PageFooter.PageNumber(80, 0, 30, 5, QStringLiteral("صفحة %1"));
    return r;
}
