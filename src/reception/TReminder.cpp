/*
 * Records notes for guests and shows the whole reminder table beneath the entry fields. Each
 * showing of the window, each added note and each answered double-click ends in reload, which runs
 * the query again so that the grid follows the table. AddNote and DeleteNote do the writing and
 * need no window, only a session or a connection.
 */
#include "reception/TReminder.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "core/Functions.h"
#include "kit/Controls.h"
#include "kit/GridCtrlDelete.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/QueryModel.h"

TReminder* Reminder = nullptr;

// XTime is read from the clock at the moment of writing and not from the window's TP field: a note
// added at 10:20 in a window opened at 10:00 is stored with 10:20. The date, by contrast, is the
// one the caller gives.
void AddNote(Session& s, const NoteEntry& e) {
    db::Exec(s.db(),
             QStringLiteral("insert into reminder (XDate, XTime, Room, Lodger, NoteFrom, Notes1, "
                            "Notes2,ShiftNo ) Values (:X1, :X2,:X3,:X4,:X5,:X6,:X7,:X8)"),
             {{QStringLiteral("X1"), e.date},
              {QStringLiteral("X2"), Clock::TimeNow()},
              {QStringLiteral("X3"), e.room},
              {QStringLiteral("X4"), e.lodger},
              {QStringLiteral("X5"), e.noteFrom},
              {QStringLiteral("X6"), e.notes1},
              {QStringLiteral("X7"), e.notes2},
              {QStringLiteral("X8"), QString::number(s.shiftNo)}});
}

void DeleteNote(db::Connection& c, int sn) {
    db::Exec(c, QStringLiteral("Delete From reminder Where sn= :X1"), {{QStringLiteral("X1"), sn}});
}

// session_ is a reference and Query1 works on the session's connection, so the session must
// outlive the window.
TReminder::TReminder(Session& session, QWidget* owner)
    : QDialog(owner), Query1(&session.db()), session_(session) {
    setObjectName(QStringLiteral("Reminder"));
    setWindowTitle(QStringLiteral("ملاحظات للنزلاء"));
    setLayoutDirection(Qt::RightToLeft);
    E1 = Kit::NewDigitsEdit(this, "E1");
    E1->setMaxLength(10);
    E2 = Kit::NewCombo(this, "E2", 100);
    E3 = Kit::NewEdit(this, "E3", 35);
    E4 = Kit::NewEdit(this, "E4", 75);
    E5 = Kit::NewEdit(this, "E5", 75);
    TP = Kit::NewTime(this, "TP", QStringLiteral("hh:mm AP"));
    DP = Kit::NewDate(this, "DP");
    B1 = Kit::NewButton(this, "B1", QStringLiteral("اضافة"));
    B2 = Kit::NewButton(this, "B2", QStringLiteral("اغلاق"));
    // The model reads from Query1 itself, so reload has to open the query before it refreshes the
    // model.
    Model = new QueryModel(&Query1, this);
    Model->addColumn(QStringLiteral("الغرفة"), QStringLiteral("ROOM"), 60);
    Model->addColumn(QStringLiteral("النزيل"), QStringLiteral("LODGER"), 160);
    Model->addColumn(QStringLiteral("ملاحظة من"), QStringLiteral("NOTEFROM"), 120);
    Model->addColumn(QStringLiteral("ملاحظة1"), QStringLiteral("NOTES1"), 200);
    Model->addColumn(QStringLiteral("ملاحظة2"), QStringLiteral("NOTES2"), 200);
    Model->addColumn(QStringLiteral("الوقت"), QStringLiteral("XTIME"), 70);
    Model->addColumn(QStringLiteral("التاريخ"), QStringLiteral("XDATE"), 90);
    DBGrid1 = new DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setQueryModel(Model);
    GridCtrlDelete::Install(DBGrid1, session_);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("غرفة رقم"), E1);
    form->addRow(QStringLiteral("الى النزيل"), E2);
    form->addRow(QStringLiteral("ملاحظة من "), E3);
    form->addRow(QStringLiteral("ملاحظة 1"), E4);
    form->addRow(QStringLiteral("ملاحظة 2"), E5);
    form->addRow(QStringLiteral("وقت الملاحظة"), TP);
    form->addRow(QStringLiteral("تاريخ الملاحظة"), DP);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(B1);
    buttons->addWidget(B2);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    lay->addWidget(DBGrid1);
    Kit::SetFocusOrder({E1, E2, E3, E4, E5, B1, B2});

    connect(E1, &QLineEdit::editingFinished, this, &TReminder::E1Exit);
    connect(B1, &QPushButton::clicked, this, &TReminder::B1Click);
    connect(B2, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { DBGrid1DblClick(index.row()); });
}

void TReminder::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TReminder::reload() {
    // All columns are selected because DBGrid1DblClick needs sn, which the grid does not show.
    db::Prepare(Query1, QStringLiteral("Select * From reminder"));
    Query1.Open();
    Model->refresh();
}

// The date offered is the session's business date, which can differ from the calendar day, while
// the time comes from the clock.
void TReminder::FormActivate() {
    reload();
    TP->setTime(Clock::TimeNow());
    DP->setDate(session_.businessDate.date());
}

// An empty room number is passed over silently, so the field can be left blank. For an unoccupied
// room there is only a warning: the number stays, and E2 keeps the guests it already had.
void TReminder::E1Exit() {
    if (E1->text().isEmpty()) return;
    if (Room_Occupied(session_.db(), E1->text()))
        Fill_Room_Guests(session_.db(), E1->text(), E2);
    else
        Messages::Warning(QStringLiteral("هذه الغرفة غير مشغولة"));
}

// Only the first note text is required; room, guest, sender and second note may be empty and are
// stored that way.
void TReminder::B1Click() {
    if (E4->text().isEmpty()) {
        Messages::Info(QStringLiteral("الرجاء تحديد الرسالة"));
        E4->setFocus();
        return;
    }
    // The values follow the field order of NoteEntry. Five of them are strings, so a swapped pair
    // would compile and land in the wrong column.
    AddNote(session_,
            {DP->date(), E1->text(), E2->currentText(), E3->text(), E4->text(), E5->text()});
    Messages::Box(QStringLiteral("تم تسجيل الملاحظة"), MsgIcon::Confirmation);
    E1->clear();
    E2->clear();
    // Clearing the combo removes the guests of the previous room; the edit text is emptied
    // explicitly so that a typed name does not carry over to the next note.
    E2->setEditText(QString());
    E3->clear();
    E4->clear();
    E5->clear();
    reload();
}

void TReminder::DBGrid1DblClick(int row) {
    if (row < 0 || row >= Model->rowCount()) return;
    // The serial is taken before the question is asked, so the answer applies to the row that was
    // clicked.
    const int sn = Model->text(row, QStringLiteral("sn")).toInt();
    if (Messages::AskWarning(QStringLiteral("هل تم تبليغ الرسالة وترغب في حذفها")))
        DeleteNote(session_.db(), sn);
    // The list is read again after a refusal too, which also brings in notes added elsewhere
    // meanwhile.
    reload();
}
