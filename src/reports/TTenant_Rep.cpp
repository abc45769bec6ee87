/*
 * Lists the guests in tenantd of one room, or of all rooms, from the same query builder, list().
 * The flag all_ tells the two apart: BitBtn2Click() raises it around b1Click(), and
 * checkFilters(), statement() and afterShow() read it. After a show, a separate query puts the
 * number of guests in Edit1.
 */
#include "reports/TTenant_Rep.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "kit/Controls.h"
#include "platform/Clock.h"
#include "platform/Messages.h"

TTenant_Rep* Tenant_Rep = nullptr;

namespace {
ReportConfig config() {
    ReportConfig c;
    c.objectName = "Tenant_Rep";
    c.caption = QStringLiteral("بحث عن نزيل");
    c.order = ReportConfig::Order::Highlight;
    c.doubleClick = ReportConfig::DoubleClick::GuestCard;
    c.print = ReportConfig::Print::Direct;
    c.showLog = ReportLog{QStringLiteral("بحث عن "), QStringLiteral("جميع  نزلاء الغرف")};
    return c;
}
}  // namespace

TTenant_Rep::TTenant_Rep(Session& session, QWidget* owner)
    : ReportWindow(session, owner, config()) {
    e1 = Kit::NewDigitsEdit(this, "e1");
    Edit1 = Kit::NewEdit(this, "Edit1");
    // Edit1 is for display: afterShow() writes the count there, and no query reads it.
    Edit1->setReadOnly(true);
    BitBtn2 = Kit::NewButton(this, "BitBtn2", QStringLiteral("عرض الكل"));
    Filters->addWidget(new QLabel(QStringLiteral("رقم الغرفة"), this));
    Filters->addWidget(e1);
    Filters->addWidget(new QLabel(QStringLiteral("عدد النزلاء"), this));
    Filters->addWidget(Edit1);
    Filters->addStretch(1);
    // Position 1 counts from 0, so the button becomes the second in the row.
    Buttons->insertWidget(1, BitBtn2);
    connect(BitBtn2, &QPushButton::clicked, this, &TTenant_Rep::BitBtn2Click);
    Kit::SetFocusOrder({e1, b1});

    Model->addColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 85);
    Model->addColumn(QStringLiteral("رقم الفاتورة"), QStringLiteral("Invoce_No"), 75);
    Model->addColumn(QStringLiteral("رقم الغرفة"), QStringLiteral("RoomNo"), 65);
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 180);
    Model->addColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 90);
    Model->addColumn(QStringLiteral("رقم الجواز"), QStringLiteral("Passport"), 90);
    Model->addColumn(QStringLiteral("الجهة"), QStringLiteral("Agency"), 120);
    Model->addColumn(QStringLiteral("وقت الدخول"), QStringLiteral("ETime"), 70);
}

// Both forms take only rooms that have a row in price, so a typed number without one gives an
// empty list. With all set, room is ignored. X2 is bound only in the branch whose text contains
// it. The joins leave out a guest whose NationID or AgencyID has no match in nations or
// agency_info.
ReportStatement TTenant_Rep::list(bool all, int room) {
    ReportStatement s;
    s.Add(QStringLiteral("select TenantN, nations.Nation, RoomNo, Passport, Job, Invoce_No, "
                         "ETime, EnterD, agency_info.Agency, Address, ExitDate, BD, BP"))
        .Add(QStringLiteral("From tenantd, nations, agency_info"));
    if (all) {
        s.Add(
            QStringLiteral("where RoomNo in ( Select room from price )and "
                           "tenantd.NationID=nations.ID and tenantd.AgencyID=agency_info.ID"));
    } else {
        s.Add(QStringLiteral("where RoomNo  in ( Select room from price ) and RoomNo= :X2 and "
                             "tenantd.NationID=nations.ID and tenantd.AgencyID=agency_info.ID"))
            .Bind(QStringLiteral("X2"), room);
    }
    return s.Order(QStringLiteral("ORDER BY ROOMNO"));
}

bool TTenant_Rep::checkFilters() {
    // Tested first, because showing all rooms needs no room number and must not raise the warning.
    if (all_) return true;
    if (e1->text().isEmpty()) {
        Messages::Warning(QStringLiteral("يجب تحديد رقم الغرقة"));
        return false;
    }
    return true;
}

ReportStatement TTenant_Rep::statement() const {
    // An empty box converts to 0, which does no harm: checkFilters() lets it through only with
    // all_ set, and list() then ignores the number.
    return list(all_, e1->text().toInt());
}

// The list of all rooms, whatever all_ and the room box say; the 0 is ignored.
ReportStatement TTenant_Rep::titleStatement() const {
    return list(true, 0);
}

// The condition on rooms repeats the one in list(), so a change to either has to be made in both.
// The count reads tenantd alone, without the joins to nations and agency_info.
void TTenant_Rep::afterShow() {
    const db::Field n =
        all_ ? db::Value(session().db(),
                         QStringLiteral("select Count(ID) AS ToT1 From tenantd\n"
                                        "Where RoomNo in ( Select room from price ) "))
             : db::Value(session().db(),
                         QStringLiteral("select Count(ID) AS ToT1 From tenantd\n"
                                        "Where RoomNo  in ( Select room from price ) and "
                                        "RoomNo= :X2"),
                         {{QStringLiteral("X2"), e1->text()}});
    Edit1->setText(n.AsString());
}

// The flag has to be lowered again, or the next search for one room would skip the check and list
// every room. Code that runs after b1Click() has returned finds it false.
void TTenant_Rep::BitBtn2Click() {
    all_ = true;
    b1Click();
    all_ = false;
}

Report TTenant_Rep::Printout() const {
    Report r = basePrintout(
        QStringLiteral("قائمة النزلاء"),
        {QStringLiteral("التاريخ ") + Clock::Today().toString(QStringLiteral("dd/MM/yyyy"))});
    // The paper carries four of the grid's eight fields, after a running number; passport, invoice
    // and entry times stay on the screen.
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 12, Report::Align::Center);
    r.AddColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 70);
    r.AddColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 35);
    r.AddColumn(QStringLiteral("رقم الغرفة"), QStringLiteral("RoomNo"), 25);
    r.AddColumn(QStringLiteral("الجهة"), QStringLiteral("Agency"), 48);
    r.SetRows(MyQuery1);
    return r;
}

void TTenant_Rep::closing() {
    // The next search for one room then has to name its room again, or checkFilters() warns.
    e1->clear();
}
