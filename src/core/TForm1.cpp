/*
 * Lists rooms and service lines and deletes lines from newdaily in bulk. The two deletions are
 * free functions that take a connection and the limits, and the buttons call them with the dates
 * and times on the screen after a warning. The two lists each have a query, a model over it and a
 * grid; a listing closes its query, prepares and opens it again, then refreshes the model so that
 * the grid shows the new rows. Deleting does not refresh either grid.
 */
#include "core/TForm1.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "kit/Controls.h"
#include "kit/GridCtrlDelete.h"
#include "kit/Session.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/QueryModel.h"

TForm1* Form1 = nullptr;

// Deletes the lines of service code 1 on one day, both times included, unless CheckedOut is 2. The
// range cannot run over midnight: from 22:00:00 to 02:00:00 no time satisfies both conditions and
// nothing goes. In SQL a null CheckedOut fails the comparison too, so such a line stays.
qint64 EraseRentLines(db::Connection& c, const QDate& day, const QTime& from, const QTime& to) {
    return db::Exec(c,
                    QStringLiteral("Delete From newdaily Where ServCode= :X2 and CheckedOut<> :X1 "
                                   "and XDate= :D1 and XTime>= :T1 and XTime<= :T2"),
                    {{QStringLiteral("X2"), 1},
                     {QStringLiteral("X1"), 2},
                     {QStringLiteral("D1"), day},
                     {QStringLiteral("T1"), from.toString(QStringLiteral("HH:mm:ss"))},
                     {QStringLiteral("T2"), to.toString(QStringLiteral("HH:mm:ss"))}});
}

// Deletes lines whose CheckedOut is neither 0 nor null and whose date lies before the given day.
// The day itself is kept: with the 10th chosen, lines of the 9th go and those of the 10th stay.
qint64 PurgeClosedLines(db::Connection& c, const QDate& day) {
    // A line without a date (a zero date the upgrade made NULL) is as old as
    // any: the earlier program's zero date came before every date.
    return db::Exec(c,
                    QStringLiteral("Delete From newdaily Where CheckedOut<> :X1 and (XDate< :D1 "
                                   "or XDate is null)"),
                    {{QStringLiteral("X1"), 0}, {QStringLiteral("D1"), day}});
}

TForm1::TForm1(Session& session, QWidget* owner)
    : QDialog(owner), Rooms(&session.db()), Lines(&session.db()), session_(session) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    setLayoutDirection(Qt::RightToLeft);
    DateTimePicker1 = Kit::NewDate(this, "DateTimePicker1");
    DDD = Kit::NewDate(this, "DDD");
    DTP22 = Kit::NewTime(this, "DTP22", QStringLiteral("HH:mm:ss"));
    // Both times start at 14:00:00, a range of a single second, so the user has to widen it to
    // reach other lines.
    DTP22->setTime(QTime(14, 0));
    DTP33 = Kit::NewTime(this, "DTP33", QStringLiteral("HH:mm:ss"));
    DTP33->setTime(QTime(14, 0));
    BitBtn1 = Kit::NewButton(this, "BitBtn1", QStringLiteral("عرض الغرف المتعارضة"));
    Button1 = Kit::NewButton(this, "Button1", QStringLiteral("مسح الايجارات"));
    Button2 = Kit::NewButton(this, "Button2", QStringLiteral("حذف الخدمات المغادرة قبل تاريخ"));
    BitBtn3 = Kit::NewButton(this, "BitBtn3", QStringLiteral("عرض الخدمات بدون رقم نزيل"));
    BitBtn2 = Kit::NewButton(this, "BitBtn2", QStringLiteral("اغلاق"));

    // The model reads through a pointer to the query held by this dialog, so each change to the
    // query is followed by a refresh of its model.
    RoomsModel = new QueryModel(&Rooms, this);
    RoomsModel->addColumn(QStringLiteral("RoomNo"), QStringLiteral("RoomNo"), 90);
    RoomsModel->addColumn(QStringLiteral("GStatus"), QStringLiteral("GStatus"), 90);
    LinesModel = new QueryModel(&Lines, this);
    for (const char* f : {"Sn", "PF", "Room", "ServCode"})
        LinesModel->addColumn(QString::fromLatin1(f), QString::fromLatin1(f), 80);
    DBGrid1 = new DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setQueryModel(RoomsModel);
    DBGrid2 = new DbGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setQueryModel(LinesModel);
    GridCtrlDelete::Install(DBGrid1, session_);
    GridCtrlDelete::Install(DBGrid2, session_);

    auto* controls = new QGridLayout;
    controls->addWidget(BitBtn1, 0, 0);
    controls->addWidget(DateTimePicker1, 1, 0);
    controls->addWidget(new QLabel(QStringLiteral("من"), this), 1, 1);
    controls->addWidget(DTP22, 1, 2);
    controls->addWidget(new QLabel(QStringLiteral("الى"), this), 1, 3);
    controls->addWidget(DTP33, 1, 4);
    controls->addWidget(Button1, 1, 5);
    controls->addWidget(DDD, 2, 0);
    controls->addWidget(Button2, 2, 1, 1, 2);
    controls->addWidget(BitBtn3, 3, 0);
    controls->addWidget(BitBtn2, 3, 5);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(controls);
    lay->addWidget(DBGrid1);
    lay->addWidget(DBGrid2);

    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        // The rooms query is closed before its model is refreshed, so that the grid does not go on
        // showing rows of a closed query.
        Rooms.Close();
        RoomsModel->refresh();
        reject();
    });
}

void TForm1::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TForm1::FormActivate() {
    // Both deletion dates go back to yesterday at each show, whatever was chosen before.
    const QDate yesterday = Clock::Today().addDays(-1);
    DateTimePicker1->setDate(yesterday);
    DDD->setDate(yesterday);
}

void TForm1::BitBtn1Click() {
    Rooms.Close();
    // Gives one row for each room number, with GStatus added up over its tenantd rows: two rows of
    // 1 show as 2.
    db::Prepare(Rooms, QStringLiteral("Select RoomNo, Sum(GStatus) as GStatus from tenantd group "
                                      "By RoomNo Order by RoomNo"));
    Rooms.Open();
    RoomsModel->refresh();
}

void TForm1::Button1Click() {
    // Anything but a yes leaves the lines untouched; there is no undo step after it.
    if (!Messages::AskWarning(QStringLiteral("هل انت متأكد"))) return;
    EraseRentLines(session_.db(), DateTimePicker1->date(), DTP22->time(), DTP33->time());
    Messages::ShowMessage(QStringLiteral("ok"));
}

void TForm1::Button2Click() {
    if (!Messages::AskWarning(QStringLiteral("هل انت متأكد"))) return;
    // Takes its day from DDD, while the rent deletion uses DateTimePicker1; the two dates are
    // independent.
    PurgeClosedLines(session_.db(), DDD->date());
    Messages::ShowMessage(QStringLiteral("ok"));
}

void TForm1::BitBtn3Click() {
    Lines.Close();
    // Lists the lines of the session's business date, not of a date on the screen, that have PF 0
    // and a room other than 99999. Lines with a null PF or a null room do not appear, since a
    // comparison with null is not true in SQL.
    db::Prepare(Lines,
                QStringLiteral("Select Sn, PF, Room, ServCode From newdaily Where XDate= :D1 and "
                               "Room <>99999 and PF=0"),
                {{QStringLiteral("D1"), session_.businessDate.date()}});
    Lines.Open();
    LinesModel->refresh();
}
