/*
 * Lists the room changes between two dates, for all rooms or for one room on either side of the
 * move. RG1 and RG2 choose the side and Edit1 holds the room number; checkFilters() makes sure the
 * two go together before statement() builds the matching condition. Printout() prints the rows in
 * MyQuery1 under a heading with the period.
 */
#include "reports/TChange_Rep.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "kit/Controls.h"
#include "reports/ReportFilters.h"

TChange_Rep* Change_Rep = nullptr;

namespace {

// The log entries for showing and printing carry the same report name and differ in the first
// text, the action.
ReportConfig changesConfig() {
    ReportConfig c;
    c.objectName = "Change_Rep";
    c.caption = QStringLiteral("قائمة تبديل الغرف");
    c.print = ReportConfig::Print::Preview;
    c.showLog = ReportLog{QStringLiteral("عرض"), QStringLiteral("تقرير تبديل الغرف"), QString()};
    c.printLog = ReportLog{QStringLiteral("طباعة"), QStringLiteral("تقرير تبديل الغرف"), QString()};
    return c;
}

}  // namespace

TChange_Rep::TChange_Rep(Session& session, QWidget* owner)
    : ReportWindow(session, owner, changesConfig()) {
    DTP1 = Kit::NewDate(this, "DTP1");
    DTP2 = Kit::NewDate(this, "DTP2");
    // the dates are set when the window is made
    DTP1->setDate(session.businessDate.date());
    DTP2->setDate(session.businessDate.date());
    // Neither button is checked at first, which means all rooms. As radio buttons with one parent
    // they exclude each other, so at most one room condition reaches the query.
    RG1 = new QRadioButton(QStringLiteral("من غرفة"), this);
    RG1->setObjectName(QStringLiteral("RG1"));
    RG2 = new QRadioButton(QStringLiteral("الى غرفة"), this);
    RG2->setObjectName(QStringLiteral("RG2"));
    Edit1 = Kit::NewDigitsEdit(this, "Edit1");
    // Choosing a side moves the cursor to the room number, which checkFilters() then requires. The
    // empty qOverload picks the setFocus() slot without arguments, as QWidget also has one that
    // takes a reason.
    for (QRadioButton* r : {RG1, RG2})
        connect(r, &QRadioButton::clicked, Edit1, qOverload<>(&QWidget::setFocus));
    Filters->addWidget(new QLabel(QStringLiteral("من تاريخ"), this));
    Filters->addWidget(DTP1);
    Filters->addWidget(new QLabel(QStringLiteral("الى  تاريخ"), this));
    Filters->addWidget(DTP2);
    Filters->addWidget(RG1);
    Filters->addWidget(RG2);
    Filters->addWidget(Edit1);
    Filters->addStretch(1);
    Kit::SetFocusOrder({DTP1, DTP2, Edit1, b1});
    Model->addColumn(QStringLiteral("المشغل"), QStringLiteral("OperatorID"), 70);
    Model->addColumn(QStringLiteral("التاريخ"), QStringLiteral("XDate"), 85);
    Model->addColumn(QStringLiteral("الوقت"), QStringLiteral("XTime"), 75);
    Model->addColumn(QStringLiteral("من غرفة"), QStringLiteral("FromRoom"), 70);
    Model->addColumn(QStringLiteral("الى غرفة"), QStringLiteral("ToRoom"), 70);
    Model->addColumn(QStringLiteral("سبب التبديل"), QStringLiteral("Reason"), 250);
}

// Refuses a chosen side without a number, and does so without a message. Otherwise the empty text
// would turn into 0 in statement() and the list would be searched for room 0. With no side chosen,
// a number in Edit1 has no effect.
bool TChange_Rep::checkFilters() {
    return !((RG1->isChecked() || RG2->isChecked()) && Edit1->text().isEmpty());
}

ReportStatement TChange_Rep::statement() const {
    ReportStatement s;
    // Both ends of the period count, so the same date in both pickers gives that one day. The two
    // room conditions can share the name X1 because only one of them is ever added.
    s.Add(QStringLiteral("Select * From changes Where XDate>= :D1 and XDate<= :D2"))
        .AddIf(RG1->isChecked(), QStringLiteral(" and ") + QStringLiteral("FromRoom= :X1"))
        .AddIf(RG2->isChecked(), QStringLiteral(" and ") + QStringLiteral("ToRoom= :X1"))
        .Bind(QStringLiteral("D1"), DTP1->date())
        .Bind(QStringLiteral("D2"), DTP2->date());
    // X1 is bound only when one of the conditions above put it in the text.
    if (RG1->isChecked() || RG2->isChecked()) s.Bind(QStringLiteral("X1"), Edit1->text().toInt());
    return s;
}

Report TChange_Rep::Printout() const {
    // The heading takes its dates through shownDate(), whereas statement() reads the pickers
    // directly.
    Report r = basePrintout(QStringLiteral("قائمة تبديل الغرف خلال الفترة ") +
                                ReportFilters::ShortPeriodLabel(shownDate(DTP1), shownDate(DTP2)),
                            ReportFilters::PrintedAt());
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 10, Report::Align::Center);
    r.AddColumn(QStringLiteral("التاريخ"), QStringLiteral("XDate"), 22);
    r.AddColumn(QStringLiteral("الوقت"), QStringLiteral("XTime"), 20);
    r.AddColumn(QStringLiteral("من غرفة"), QStringLiteral("FromRoom"), 18);
    r.AddColumn(QStringLiteral("الى غرفة"), QStringLiteral("ToRoom"), 18);
    r.AddColumn(QStringLiteral("سبب التبديل"), QStringLiteral("Reason"), 80);
    r.AddColumn(QStringLiteral("رقم الموظف"), QStringLiteral("OperatorID"), 20);
    r.PageFooter.PageNumber(0, 0, 60, 6, QStringLiteral("صفحة %1"));
    r.SetRows(MyQuery1);
    return r;
}
