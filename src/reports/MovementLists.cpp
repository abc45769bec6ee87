#include "reports/MovementLists.h"

#include <QKeyEvent>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

#include "core/Functions.h"
#include "core/TMF.h"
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

QString Day(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}
QString TimeNow() {
    return Clock::TimeNow().toString(QStringLiteral("hh:mm:ss"));
}

}  // namespace MovementLists

MovementList::MovementList(QWidget* owner, ReportConfig config, bool period, bool nationality)
    : MovementList(MF->session, owner, std::move(config), period, nationality) {}

MovementList::MovementList(Session& session, QWidget* owner, ReportConfig config, bool period,
                           bool nationality)
    : ReportWindow(session, owner, std::move(config)) {
    DT1 = Kit::NewDate(this, "DT1");
    Filters->addWidget(new QLabel(period ? QStringLiteral("من") : QStringLiteral("التاريخ"), this));
    Filters->addWidget(DT1);
    QList<QWidget*> order{DT1};
    if (period) {
        DT2 = Kit::NewDate(this, "DT2");
        Filters->addWidget(new QLabel(QStringLiteral("الى"), this));
        Filters->addWidget(DT2);
        order << DT2;
    }
    if (nationality) {
        NationCheck = new QCheckBox(QStringLiteral("الجنسية"), this);
        NationCheck->setObjectName(QStringLiteral("NationCheck"));
        CB11 = Kit::NewCombo(this, "CB11");
        CB1 = Kit::NewCombo(this, "CB1");
        CB11->setEditable(true);
        CB1->setEditable(true);
        CB11->setToolTip(QStringLiteral("Guest Nationality"));
        CB1->setToolTip(QStringLiteral("Guest Nationality"));
        Nation = new ReportFilters::ComboPair(
            CB11, CB1, [this](int id) { return Nation_Name(this->session().db(), id); },
            QStringLiteral("لا توجد جنسية بهذا الاسم"));
        connect(NationCheck, &QCheckBox::toggled, this, [this](bool on) {
            if (on)
                CB11->setFocus();
            else
                Nation->Clear();
        });
        Filters->addWidget(NationCheck);
        Filters->addWidget(CB11);
        Filters->addWidget(CB1, 1);
        order << CB11 << CB1;
    }
    Filters->addStretch(1);
    order << b1;
    Kit::SetFocusOrder(order);
    for (QWidget* w :
         {static_cast<QWidget*>(DT2), static_cast<QWidget*>(CB11), static_cast<QWidget*>(CB1)})
        if (w) w->installEventFilter(this);
}

bool MovementList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & ~Qt::KeypadModifier)) {
            b1->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return ReportWindow::eventFilter(watched, event);
}

bool MovementList::NationFilter() const {
    return NationCheck && NationCheck->isChecked() && !Nation->Empty();
}

void MovementList::defaults() {
    DT1->setDate(session().businessDate.date());
    if (DT2) DT2->setDate(session().businessDate.date());
    if (CB11) Fill_Nations(session().db(), CB11, CB1);
    DT1->setFocus();
}
