/*
 * Lets the desk set the state of one room that has no guests. B1Click turns the typed text into a
 * room number, refuses an unknown or occupied room or a missing choice, and hands the room with
 * the chosen list position to Change_Room_Status. That method translates the position into a code
 * and a text, repeats the occupancy test under the folio lock and writes both in one transaction.
 * The order of the entries in CB1 and the cases of Room_State_Of_Position form one table in two
 * places, so they must change together.
 */
#include "reception/TStatus.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Functions.h"
#include "core/HotelProfile.h"
#include "core/Numbering.h"
#include "platform/Messages.h"

TStatus* StatusForm = nullptr;

// The codes skip 1: position 0 gives 0, position 1 gives 2, and so on up to position 4, which
// gives 5. Position and code are therefore not interchangeable. For any other position both output
// arguments keep the values the caller put in.
bool Room_State_Of_Position(int position, int& code, QString& description) {
    switch (position) {
        case 0:
            code = 0;
            description = QStringLiteral("شاغرة");
            return true;
        case 1:
            code = 2;
            description = QStringLiteral("تحت التجهيز");
            return true;
        case 2:
            code = 3;
            description = QStringLiteral("تحت الصيانة");
            return true;
        case 3:
            code = 4;
            // This text is stretched with elongation characters that the entry in CB1 does not
            // have, so the stored description and the list entry do not compare equal as strings.
            description = QStringLiteral("محجـــوزة");
            return true;
        case 4:
            code = 5;
            description = QStringLiteral("بلوك");
            return true;
        default:
            return false;
    }
}

// For the lettered hotel, "c" becomes "C", which lies 2 after "A" and gives 1001 + 2 = "1003". An
// empty result is the refusal that B1Click tests for.
QString Room_Of_Entry(const QString& hotel, const QString& text) {
    if (!RoomsAreLetters(hotel)) return text;
    const QString letter = text.toUpper();
    // The length is tested first, so letter[0] is not read from an empty string.
    if (letter.size() != 1 || letter[0] < QLatin1Char('A') || letter[0] > QLatin1Char('N'))
        return {};
    return QString::number(1001 + (letter[0].unicode() - 'A'));
}

TStatus::TStatus(Session& session, QWidget* owner)
    : QDialog(owner), Query1(&session.db()), session_(session) {
    setObjectName(QStringLiteral("Status"));
    setWindowTitle(QStringLiteral("ضبط حالة الغرف"));
    setLayoutDirection(Qt::RightToLeft);

    E1 = new QLineEdit(this);
    E1->setObjectName(QStringLiteral("E1"));
    E1->installEventFilter(this);
    CB1 = new QComboBox(this);
    CB1->setObjectName(QStringLiteral("CB1"));
    CB1->setEditable(false);
    // The position of an entry here is the number passed to Room_State_Of_Position; inserting or
    // moving one shifts the states that get written.
    CB1->addItems({QStringLiteral("شاغرة"), QStringLiteral("تحت التجهيز"),
                   QStringLiteral("تحت الصيانة"), QStringLiteral("محجوزة"),
                   QStringLiteral("بلوك")});
    // Starts without a choice, so that the operator has to pick a state; B1Click recognises the
    // missing choice by the negative index.
    CB1->setCurrentIndex(-1);
    CB1->installEventFilter(this);
    B1 = new QPushButton(QStringLiteral("تسجيل"), this);
    B1->setObjectName(QStringLiteral("B1"));
    BitBtn3 = new QPushButton(QStringLiteral("اغلاق"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    // Buttons in a QDialog are auto-default unless told otherwise and could react to Enter, which
    // here moves from field to field.
    for (QPushButton* b : {B1, BitBtn3}) b->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("رقـم الغرفـة"), this), 0, 0);
    grid->addWidget(E1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("حالة الغرفة"), this), 1, 0);
    grid->addWidget(CB1, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(B1);
    buttons->addWidget(BitBtn3);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(grid);
    lay->addLayout(buttons);
    setTabOrder(E1, CB1);
    setTabOrder(CB1, B1);
    setTabOrder(B1, BitBtn3);

    connect(B1, &QPushButton::clicked, this, &TStatus::B1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

// Enter walks from the room to the state list and on to the save button. Those key presses are
// consumed by returning true, so the dialog does not handle them as well; everything else,
// including the focus-out of E1, goes on to the base class.
bool TStatus::eventFilter(QObject* watched, QEvent* event) {
    if (watched == E1 && event->type() == QEvent::FocusOut) {
        E1->setText(E1->text().toUpper());
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == E1) {
                CB1->setFocus();
                return true;
            }
            if (watched == CB1) {
                B1->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TStatus::Change_Room_Status(const QString& room, int position) {
    int code = 0;
    QString description;
    // The position is resolved before the transaction starts, so a bad one costs neither a lock
    // nor a database access.
    if (!Room_State_Of_Position(position, code, description)) return false;
    db::Connection& c = session_.db();
    db::Transaction t(c);
    // The front office lock first, then the room read again: a check-in at
    // another workstation lets the room under that lock, and the state of a
    // room with guests is never set here.
    Numbering::Lock(c, Numbering::Series::Folio);
    // Leaves before any Update has run and without a commit.
    if (Room_Occupied(c, room)) return false;
    // Query1 is a member and still holds the text of the previous save, so it is closed and
    // emptied before new lines are added.
    Query1.Close();
    Query1.SQL.Clear();
    Query1.SQL.Add(
        QStringLiteral("Update status Set status.Description= :X1, status.Status= :X2 "));
    Query1.SQL.Add(QStringLiteral("Where Room= :X3"));
    Query1.ParamByName(QStringLiteral("X1")) = description;
    Query1.ParamByName(QStringLiteral("X2")) = code;
    Query1.ParamByName(QStringLiteral("X3")) = room;
    Query1.ExecSQL();
    t.commit();
    return true;
}

// The message comes before the focus change, so the cursor is in the offending field once it has
// been shown. The room text is also selected, so that typing replaces it.
void TStatus::refuse(const QString& text, QWidget* focus) {
    Messages::Error(text);
    focus->setFocus();
    if (focus == E1) E1->selectAll();
}

void TStatus::B1Click() {
    RmNo = Room_Of_Entry(session_.hotelCode, E1->text());
    const QString noRoom = QStringLiteral("لا توجد غرفة بهذا الرقم");
    if (E1->text().isEmpty() || RmNo.isEmpty() || !Room_Exists(session_.db(), RmNo))
        return refuse(noRoom, E1);
    const QString occupied = QStringLiteral("هذه الغرفة مشغولة");
    // An early answer taken without the lock; the binding test is the one inside
    // Change_Room_Status.
    if (Room_Occupied(session_.db(), RmNo)) return refuse(occupied, E1);
    // A save without a chosen state would write no valid code: refused.
    if (CB1->currentIndex() < 0) return refuse(QStringLiteral("الرجاء اختيار حالة الغرفة"), CB1);
    // At this point the index is 0 to 4 and each of these has a code, so false can only mean that
    // the room has guests by now. That is why the occupied message fits.
    if (!Change_Room_Status(RmNo, CB1->currentIndex())) return refuse(occupied, E1);
    // Reached only after a successful write; a refusal keeps the entries for correction. The state
    // is reset too, so the next room needs its own choice.
    E1->clear();
    CB1->setCurrentIndex(-1);
    E1->setFocus();
}
