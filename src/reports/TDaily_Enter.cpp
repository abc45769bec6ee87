#include "reports/TDaily_Enter.h"

#include <QComboBox>

#include "core/TMF.h"

TDaily_Enter* Daily_Enter = nullptr;

TDaily_Enter::TDaily_Enter(QWidget* owner)
    : MovementList(owner,
                   MovementLists::Config("Daily_Enter", "تقرير الوصول اليومي", "النزلاء اليوميين",
                                         "قائمة الوصول"),
                   true, true) {
    Model->addColumn(QStringLiteral("ر.م"), Report::RowNumber, 40);
    Model->addColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 60);
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 170);
    Model->addColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 90);
    Model->addColumn(QStringLiteral("رقم الجواز"), QStringLiteral("Passport"), 90);
    Model->addColumn(QStringLiteral("تاريخ الميلاد"), QStringLiteral("BD"), 85);
    Model->addColumn(QStringLiteral("المهنة"), QStringLiteral("Job"), 80);
    Model->addColumn(QStringLiteral("مكان الاقامة"), QStringLiteral("Address"), 100);
    Model->addColumn(QStringLiteral("الجهة"), QStringLiteral("Agency"), 110);
    // every change of the name also moves the identifier
    connect(CB1, &QComboBox::currentIndexChanged, CB11, &QComboBox::setCurrentIndex);
}

ArrivalsFilter TDaily_Enter::filter() const {
    ArrivalsFilter f;
    f.from = DT1->date();
    f.to = DT2->date();
    if (NationFilter()) f.nation = Nation->Id();
    return f;
}

ReportStatement TDaily_Enter::statement() const {
    return Arrivals_Statement(filter());
}

void TDaily_Enter::display() {
    shownFilter_ = filter();
    run(Arrivals_Statement(shownFilter_));
}

bool TDaily_Enter::readPage(const ReportStatement& s, const QString& order, int limit) {
    if (!order.isEmpty()) return MovementList::readPage(s, order, limit);
    const std::optional<QDate> end = Arrivals_PageEnd(MF->MyConnection1, shownFilter_, limit);
    if (!end || *end >= shownFilter_.to) {
        open(s, order, 0);
        return false;
    }
    ArrivalsFilter page = shownFilter_;
    page.to = *end;
    open(Arrivals_Statement(page), order, 0);
    return true;
}

Report TDaily_Enter::Printout() const {
    Report r = basePrintout(QStringLiteral("قائمة الوصول"),
                            {ReportFilters::PeriodLabel(DT1->date(), DT2->date()),
                             QStringLiteral("الوقت ") + MovementLists::TimeNow()});
    r.SetLandscape();
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 10, Report::Align::Center);
    r.AddColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 15);
    r.AddColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 50);
    r.AddColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 25);
    r.AddColumn(QStringLiteral("رقم اثبات هوية"), QStringLiteral("Passport"), 25);
    r.AddColumn(QStringLiteral("تاريخ الميلاد"), QStringLiteral("BD"), 22);
    r.AddColumn(QStringLiteral("المهنة "), QStringLiteral("Job"), 22);
    r.AddColumn(QStringLiteral("مكان الاقامة"), QStringLiteral("Address"), 30);
    r.AddColumn(QStringLiteral("ت. الدخول"), QStringLiteral("EnterD"), 22);
    r.AddColumn(QStringLiteral("اسم الوكيل / الجهة"), QStringLiteral("Agency"), 35);
    r.SetRows(MyQuery1);
    return r;
}
