/*
 * Lists the guests stored under one temporary account number and prints that list. A search needs
 * a number in e1: checkFilters() refuses an empty box, statement() joins the guests to their
 * agency and nation, and afterShow() adds the count and puts the cursor back for the next number.
 * Printout() takes its rows from MyQuery1, so canPrint() wants that query open and the grid not
 * empty.
 */
#include "reports/TMasters_Rep22.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "core/Functions.h"
#include "kit/Controls.h"
#include "platform/Clock.h"
#include "platform/Messages.h"

TMasters_Rep22* Masters_Rep22 = nullptr;

namespace {

ReportConfig mastersConfig() {
    ReportConfig c;
    c.objectName = "Masters_Rep22";
    c.caption = QStringLiteral("بحث عن النزلاء برقم الحساب المؤقت");
    c.print = ReportConfig::Print::Preview;
    return c;
}

}  // namespace

TMasters_Rep22::TMasters_Rep22(Session& session, QWidget* owner)
    : ReportWindow(session, owner, mastersConfig()) {
    e1 = Kit::NewDigitsEdit(this, "e1");
    Edit1 = Kit::NewEdit(this, "Edit1");
    // Read-only because afterShow() writes the count here.
    Edit1->setReadOnly(true);
    Filters->addWidget(new QLabel(QStringLiteral("رقم الحساب المؤقت"), this));
    Filters->addWidget(e1);
    Filters->addWidget(new QLabel(QStringLiteral("عدد السجلات"), this));
    Filters->addWidget(Edit1);
    Filters->addStretch(1);
    Kit::SetFocusOrder({e1, b1});
    Model->addColumn(QStringLiteral("رقم الغرفة"), QStringLiteral("RoomNo"), 65);
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 180);
    Model->addColumn(QStringLiteral("الجهة"), QStringLiteral("Agency"), 120);
    Model->addColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 85);
    Model->addColumn(QStringLiteral("وقت الدخول"), QStringLiteral("ETime"), 70);
}

void TMasters_Rep22::defaults() {
    e1->setFocus();
}

bool TMasters_Rep22::checkFilters() {
    // Empty text would become 0 through toInt() and search for account 0, so it stops here.
    return !e1->text().isEmpty();
}

ReportStatement TMasters_Rep22::statement() const {
    ReportStatement s;
    // The comma joins keep a guest only when AgencyID and NationID each match a row of their
    // table.
    s.Add(QStringLiteral("select tenantd.TenantN,nations.Nation,RoomNo,Passport,Job,ETime,EnterD, "
                         "agency_info.Agency"))
        .Add(QStringLiteral("From tenantd, agency_info, nations"))
        .Add(QStringLiteral("where agency_info.ID= tenantd.AgencyID and "
                            "nations.ID=tenantd.NationID  AND AccNo= :X2"))
        .Bind(QStringLiteral("X2"), e1->text().toInt());
    return s;
}

void TMasters_Rep22::afterShow() {
    // The count is a second query on tenantd alone, with the same account number but without the
    // joins of statement().
    Edit1->setText(db::Value(session().db(),
                             QStringLiteral("select Count(ID) AS ToT\nFrom tenantd\n"
                                            "where tenantd.AccNo= :X2"),
                             {{QStringLiteral("X2"), e1->text().toInt()}})
                       .AsString());
    if (Model->rowCount() == 0)
        Messages::Info(QStringLiteral("لا يوجد نزلاء تابع هده الحساب المؤقت"));
    e1->setFocus();
}

bool TMasters_Rep22::canPrint() const {
    // The printout puts the number from e1 in its heading, so a cleared box blocks printing even
    // while rows are still shown.
    return !e1->text().isEmpty() && MyQuery1.Active() && Model->rowCount() > 0;
}

Report TMasters_Rep22::Printout() const {
    Report r =
        basePrintout(QStringLiteral("قائمة النزلاء المقييمين التابعين لحساب مؤقت"),
                     {shownText(e1), QStringLiteral("التاريخ ") +
                                         Clock::Today().toString(QStringLiteral("dd/MM/yyyy"))});
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 12, Report::Align::Center);
    r.AddColumn(QStringLiteral("الاســـــــــــــــــــــــــــــــــــــــم"),
                QStringLiteral("TenantN"), 80);
    r.AddColumn(QStringLiteral("رقم الحساب"), QStringLiteral("RoomNo"), 30);
    r.AddColumn(QStringLiteral("الجهـــــــــــــــــــة"), QStringLiteral("Agency"), 60);
    r.SetRows(MyQuery1);
    return r;
}

void TMasters_Rep22::closing() {
    // Clearing the number also makes canPrint() false until another is typed.
    e1->clear();
}
