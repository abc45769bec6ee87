/*
 * Prints a list of rooms with their status names from a single button, with the grid hidden.
 * ShowAndPrint() opens the query if it is not open yet, builds the page through Printout(),
 * previews it and logs unless the preview was cancelled. The order matters, because Printout()
 * takes its rows from the open query.
 */
#include "reports/TAllRoomForm.h"

#include <QKeyEvent>
#include <QPushButton>

#include "platform/Clock.h"

TAllRoomForm* AllRoomForm = nullptr;

namespace {

ReportConfig allRoomsConfig() {
    ReportConfig c;
    c.objectName = "AllRoomForm";
    c.caption = QStringLiteral("تقرير حالة غرف الفندق");
    c.closeCaption = QStringLiteral("خروج");
    // Must stay set: ShowAndPrint() dereferences printLog without a test.
    c.printLog = ReportLog{QStringLiteral("طباعة"), QStringLiteral("Discrepancy Report")};
    return c;
}

}  // namespace

TAllRoomForm::TAllRoomForm(Session& session, QWidget* owner)
    : ReportWindow(session, owner, allRoomsConfig()) {
    resize(300, 120);
    DBGrid1->hide();
    // Removes the connections b1 already has to this window, so a click runs ShowAndPrint() alone.
    disconnect(b1, nullptr, this, nullptr);
    connect(b1, &QPushButton::clicked, this, &TAllRoomForm::ShowAndPrint);
    Model->addColumn(QStringLiteral("Room No"), QStringLiteral("Room"));
    Model->addColumn(QStringLiteral("F. O. Status"), QStringLiteral("StatusName"));
}

// The join gives each status its name; a room whose status has no entry in statid does not appear.
ReportStatement TAllRoomForm::statement() const {
    ReportStatement s;
    s.Add(QStringLiteral("Select status.Room, status.Status, statid.StatusName"))
        .Add(QStringLiteral("From status, statid"))
        .Add(QStringLiteral("Where status.Status=statid.StatusID"))
        .Order(QStringLiteral("Order By status.Room"));
    return s;
}

void TAllRoomForm::ShowAndPrint() {
    // Later clicks find the query active and print the rows already fetched, so a status changed
    // in between does not show until the query is opened anew.
    if (!MyQuery1.Active()) run(statement());
    // a layout the operator stopped printed nothing and is not logged
    if (Printout().Preview(this) != Report::Cancelled) log(*Config().printLog);
}

Report TAllRoomForm::Printout() const {
    Report r;
    r.title = QStringLiteral("Discrepancy Report");
    r.rightToLeft = false;
    // The clock is read once, so the date and time in the header belong to the same instant.
    const QDateTime now = Clock::Now();
    const double w = r.PrintableSize().width();
    r.PageHeader.Text(0, 0, w, 8, session().printing.hotelEName)
        .Bold()
        .Size(14)
        .Aligned(Report::Align::Center);
    // Date and time share one line, each in half of the printable width, aligned to the outer
    // edges.
    r.PageHeader
        .Text(0, 9, w / 2, 6, QStringLiteral("Date: ") + now.toString(QStringLiteral("dd/MM/yyyy")))
        .Aligned(Report::Align::Left);
    r.PageHeader
        .Text(w / 2, 9, w / 2, 6,
              QStringLiteral("Time: ") + now.toString(QStringLiteral("hh:mm:ss")))
        .Aligned(Report::Align::Right);
    r.PageHeader.Text(0, 16, w, 8, QStringLiteral("Discrepancy Report"))
        .Bold()
        .Size(12)
        .Aligned(Report::Align::Center);
    r.AddColumn(QStringLiteral("Room No"), QStringLiteral("Room"), 30, Report::Align::Left);
    r.AddColumn(QStringLiteral("F. O. Status"), QStringLiteral("StatusName"), 60,
                Report::Align::Left);
    // No field of the query stands behind this column, unlike the two before it.
    r.AddColumn(QStringLiteral("H. K. Status"), QString(), 60, Report::Align::Left);
    r.PageFooter.PageNumber(0, 0, 60, 6, QStringLiteral("Page %1")).Aligned(Report::Align::Left);
    r.SetRows(MyQuery1);
    return r;
}

void TAllRoomForm::keyPressEvent(QKeyEvent* event) {
    // Esc ends here and does not reach the base handler; other keys pass on.
    if (event->key() == Qt::Key_Escape) return;  // no cancel button
    ReportWindow::keyPressEvent(event);
}
