#include "reports/TX_Service_Rep.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>

#include "core/Functions.h"
#include "core/TMF.h"
#include "kit/Controls.h"
#include "platform/Clock.h"

TX_Service_Rep* X_Service_Rep = nullptr;

namespace {

ReportConfig departedConfig() {
    ReportConfig c;
    c.objectName = "X_Service_Rep";
    c.caption = QStringLiteral("مراجعة الخدمات المغادرة ");
    c.print = ReportConfig::Print::Preview;
    return c;
}

}  // namespace

TX_Service_Rep::TX_Service_Rep(QWidget* owner) : ServiceWindow(owner, departedConfig()) {
    E1 = Kit::NewDigitsEdit(this, "E1");
    E1->setProperty("ownEnter", true);
    E2 = Kit::NewCombo(this, "E2");
    E2->setEditable(true);
    Filters->addWidget(CB11);
    Filters->addWidget(E1);
    Filters->addWidget(E2, 1);
    Filters->addWidget(new QLabel(QStringLiteral("من"), this));
    Filters->addWidget(DTP1);
    Filters->addWidget(new QLabel(QStringLiteral("الى"), this));
    Filters->addWidget(DTP2);
    Filters->addWidget(CB4);
    Filters->addWidget(DT1);
    Filters->addWidget(DT2);
    connect(E1, &QLineEdit::returnPressed, this, [this] {
        if (E1->text().trimmed().isEmpty()) return;
        E2->setEditText(Account_Name(MF->MyConnection1, E1->text().trimmed().toInt()));
        DTP1->setFocus();
    });
    Kit::SetFocusOrder({DTP1, DTP2, b1});

    Model->addColumn(QStringLiteral("التاريخ"), QStringLiteral("XDate"), 80);
    Model->addColumn(QStringLiteral("الوقت"), QStringLiteral("XTime"), 60);
    Model->addColumn(QStringLiteral("رقم المشغل"), QStringLiteral("OpID"), 60);
    Model->addColumn(QStringLiteral("الخدمة"), QStringLiteral("Catagory"), 120);
    Model->addColumn(QStringLiteral("ر.الفاتورة"), QStringLiteral("Invoce_No"), 70);
    Model->addColumn(QStringLiteral("الغرفة"), QStringLiteral("Room"), 60);
    Model->addColumn(QStringLiteral("رقم المستند"), QStringLiteral("DocNo"), 70);
    Model->addColumn(QStringLiteral("الاجمالي"), QStringLiteral("Total"), 90,
                     QueryModel::Format::Money);
}

void TX_Service_Rep::defaults() {
    Fill_Service_Categories(MF->MyConnection1, E2);
    E2->setCurrentIndex(-1);
    ServiceWindow::defaults();
}

QWidget* TX_Service_Rep::numberBox() const {
    return E1;
}

int TX_Service_Rep::ServiceNumber() const {
    return E1->text().trimmed().toInt();
}

QString TX_Service_Rep::ServiceName() const {
    return E2->currentText().trimmed();
}

ServicesReview::Filters TX_Service_Rep::Filters_() const {
    ServicesReview::Filters f;
    f.service = ServiceNumber();
    f.serviceName = ServiceName();
    f.from = DTP1->date();
    f.to = DTP2->date();
    return f;
}

bool TX_Service_Rep::checkFilters() {
    // a name without a number shows nothing
    return !ServiceName().isEmpty() && !E1->text().trimmed().isEmpty();
}

ReportStatement TX_Service_Rep::statement() const {
    return ServicesReview::DepartedList(Filters_());
}

void TX_Service_Rep::display() {
    const ServicesReview::Filters f = Filters_();
    showTotal(ServicesReview::Sum(MF->MyConnection1, ServicesReview::OpenTotal(f)) +
              ServicesReview::Sum(MF->MyConnection1, ServicesReview::DepartedTotal(f)));
    run(statement());
}

Report TX_Service_Rep::Printout() const {
    Report r = basePrintout(
        QStringLiteral("قائمة خدمات") + QStringLiteral(" - ") + E2->currentText(),
        {QStringLiteral("التاريخ ") + Clock::Today().toString(QStringLiteral("dd/MM/yyyy")),
         QStringLiteral("الوقت ") + Clock::TimeNow().toString(QStringLiteral("hh:mm:ss"))});
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 10, Report::Align::Center);
    r.AddColumn(QStringLiteral("التاريخ"), QStringLiteral("XDate"), 22);
    r.AddColumn(QStringLiteral("ر. المشغل"), QStringLiteral("OpID"), 16);
    r.AddColumn(QStringLiteral("الوقت"), QStringLiteral("XTime"), 16, Report::Align::Right,
                QStringLiteral("hh:mm"));
    r.AddColumn(QStringLiteral("الخدمة"), QStringLiteral("Catagory"), 34);
    r.AddColumn(QStringLiteral("رقم الفاتورة"), QStringLiteral("Invoce_No"), 20);
    r.AddColumn(QStringLiteral("رقم الغرفة"), QStringLiteral("Room"), 18);
    r.AddColumn(QStringLiteral("رقم المستند"), QStringLiteral("DocNo"), 18);
    r.AddColumn(QStringLiteral("الاجمالي"), QStringLiteral("Total"), 26, Report::Align::Left,
                QStringLiteral("###,###,###.000"));
    r.SetRows(MyQuery1);
    r.Summary.Text(60, 1, 30, 6, QStringLiteral("الاجمالي")).Bold();
    r.Summary
        .Text(0, 1, 26, 6,
              Report::FormatValue(QVariant::fromValue(r.SumMoney(QStringLiteral("Total"))),
                                  QStringLiteral("0.000")))
        .Bold()
        .Aligned(Report::Align::Left);
    r.PageFooter.PageNumber(80, 0, 30, 5, QStringLiteral("صفحة %1"));
    return r;
}
