/*
 * Lays out a from and a to date box on top of the common report window, sets both to the session's
 * business date whenever the defaults are applied, and supplies the configuration such lists have
 * in common.
 */
#include "reports/PeriodLists.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

#include "kit/Controls.h"

ReportConfig PeriodList::Config(const char* name, const QString& caption,
                                const QString& printDetails) {
    ReportConfig c;
    c.objectName = name;
    c.caption = caption;
    c.guard = ReportConfig::Guard::Silent;  // the grid logs nothing
    c.print = ReportConfig::Print::Preview;
    c.printLog = ReportLog{QStringLiteral("طباعة"), printDetails};
    return c;
}

PeriodList::PeriodList(Session& session, QWidget* owner, ReportConfig config)
    : ReportWindow(session, owner, std::move(config)) {
    DT1 = Kit::NewDate(this, "DT1");
    DT2 = Kit::NewDate(this, "DT2");
    Filters->addWidget(new QLabel(QStringLiteral("من تاريخ"), this));
    Filters->addWidget(DT1);
    Filters->addWidget(new QLabel(QStringLiteral("الى تاريخ"), this));
    Filters->addWidget(DT2);
    Filters->addStretch(1);
    // The base constructor has already made b1, so Tab can run from the dates straight to the show
    // button.
    Kit::SetFocusOrder({DT1, DT2, b1});
}

void PeriodList::defaults() {
    DT1->setDate(session().businessDate.date());
    DT2->setDate(session().businessDate.date());
    // Explicit, so the focus does not hang on which filter the base window finds first.
    DT1->setFocus();
}
