/*
 * Lists bookings between two dates in a grid and prints the list. The window supplies the date
 * fields, buttons and shared columns, while the statement, the title and the choice about assigned
 * rooms come through methods such as listSql() and printTitle(). Showing it sets both dates,
 * B1Click runs the statement for them, and BitBtn3Click prints from the same query.
 */
#include "reception/BookingListWindow.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "kit/Controls.h"
#include "platform/Clock.h"
#include "platform/QueryModel.h"
#include "printouts/BookingList.h"

// The tables are joined by commas alone, so the statement built on this must give the join
// conditions in its WHERE, or each booking row is paired with every agency, room type and header.
// The trailing space lets the next clause be appended directly.
const char* const kBookingDetailsFrom =
    "FROM bookingdetails a, agency_info c, rtypes d , bookingheader b ";

BookingListWindow::BookingListWindow(Session& session, QWidget* owner, const char* objectName,
                                     const QString& caption, bool printable)
    : SearchWindow(session, owner, objectName, caption) {
    DT1 = Kit::NewDate(this, "DT1");
    DT2 = Kit::NewDate(this, "DT2");
    B1 = Kit::NewButton(this, "B1", QStringLiteral("عرض"));
    BitBtn3 = Kit::NewButton(this, "BitBtn3", QStringLiteral("طباعة"));
    B2 = Kit::NewButton(this, "B2", QStringLiteral("خروج"));
    // The print button is created either way and only hidden, so the layout and focus order below
    // need no second case.
    BitBtn3->setVisible(printable);
    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("من"), this));
    period->addWidget(DT1);
    period->addWidget(new QLabel(QStringLiteral("الى"), this));
    period->addWidget(DT2);
    period->addWidget(B1);
    period->addWidget(BitBtn3);
    period->addWidget(B2);
    period->addStretch();
    // Starts empty and sits between the period row and the grid, so widgets added to it later
    // appear above the list.
    body = new QVBoxLayout;
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(period);
    lay->addLayout(body);
    lay->addWidget(DBGrid1);
    resize(1000, 560);
    Kit::SetFocusOrder({DT1, DT2, B1, BitBtn3, B2});
    connect(B1, &QPushButton::clicked, this, [this] { B1Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, &BookingListWindow::BitBtn3Click);
    connect(B2, &QPushButton::clicked, this, &QDialog::reject);
}

void BookingListWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
    DT1->setFocus();  // what the desk types first goes to "من"
}

void BookingListWindow::FormActivate() {
    // Both ends start at the session's business date, which may differ from the computer's date,
    // and are set back to it at every showing.
    DT1->setDate(session().businessDate.date());
    DT2->setDate(session().businessDate.date());
}

void BookingListWindow::B1Click() {
    db::Query& q = newList();
    // The text goes in before the parameters are set by name; listSql() must therefore contain
    // :FromDate and :ToDate.
    q.SQL.Add(listSql());
    q.ParamByName(QStringLiteral("FromDate")) = DT1->date();
    q.ParamByName(QStringLiteral("ToDate")) = DT2->date();
    showList();
}

void BookingListWindow::addDetailColumns(bool assigned) {
    Model->addColumn(QStringLiteral("ر. الحجز"), QStringLiteral("bookingNo"), 80);
    Model->addColumn(QStringLiteral("ر. الحجز"), QStringLiteral("BookHeaderID"), 60);
    Model->addColumn(QStringLiteral("الجهة"), QStringLiteral("Agency"), 150);
    Model->addColumn(QStringLiteral("نوع الغرفة"), QStringLiteral("RName"), 100);
    Model->addColumn(QStringLiteral("الافراد"), QStringLiteral("PaxNo"), 50);
    Model->addColumn(QStringLiteral("من تاريخ"), QStringLiteral("FromDate"), 80);
    Model->addColumn(QStringLiteral("الليالي"), QStringLiteral("Nights"), 50);
    Model->addColumn(QStringLiteral("الغرف"), QStringLiteral("RoomCount"), 50);
    // The optional column sits in the middle: BookerName is at index 8 without it and 9 with it,
    // so columns are better found by field name than by position.
    if (assigned) Model->addColumn(QStringLiteral("المخصصة"), QStringLiteral("AssignedRoom"), 60);
    Model->addColumn(QStringLiteral("اسم الشخص"), QStringLiteral("BookerName"), 130);
    Model->addColumn(QStringLiteral("الهاتف"), QStringLiteral("phone"), 90);
    Model->addColumn(QStringLiteral("بريد الكتروني"), QStringLiteral("email"), 130);
    Model->addColumn(QStringLiteral("ملاحظات"), QStringLiteral("Remarks"), 130);
    Model->addColumn(QStringLiteral("حساب مؤقت"), QStringLiteral("MasterAcc"), 70);
    Model->addColumn(QStringLiteral("ملاحظات غرف"), QStringLiteral("Notes"), 130);
}

int BookingListWindow::listedRows() const {
    return Model->rowCount();
}

void BookingListWindow::BitBtn3Click() {
    // Printing reads Query1, so when no list has been opened yet it is run first for the dates on
    // show.
    if (!Query1.Active()) B1Click();
    // The report is a temporary that lives until Preview returns.
    Booking_List(session().printing.hotelName, printTitle(), DT1->date(), DT2->date(), Clock::Now(),
                 printsAssigned(), assignedField(), Query1)
        .Preview(this);
}
