/*
 * Keeps the phone book's categories in the table telcatagory: a form for adding one and a grid for
 * the existing ones. Each show event runs FormActivate, which empties the fields, sets the colour
 * back to white and loads the list. B5Click changes Colour, and B1Click passes the two fields and
 * that colour to AddTelCategory, then reloads the grid. AddTelCategory has two ways to refuse, an
 * exception for a bad number and false for a taken one, and B1Click answers the second with its
 * own message.
 */
#include "reception/TAdd_Catagory.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/Functions.h"
#include "kit/Controls.h"
#include "kit/EditableGrid.h"
#include "platform/Messages.h"
#include "platform/SystemDialogs.h"

TAdd_Catagory* Add_Catagory = nullptr;

int StoredColour(const QColor& c) {
    // Pure red gives 255, pure green 65280 and pure blue 16711680. Transparency is not kept.
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

bool AddTelCategory(db::Connection& c, const QString& number, const QString& name, int colour) {
    bool ok = false;
    const int n = number.trimmed().toInt(&ok);
    // Empty text, letters and numbers beyond the range of int all leave ok false. Spaces around
    // the number do no harm, as they are trimmed first.
    if (!ok)
        throw std::runtime_error(
            QStringLiteral("«%1» ليس رقماً صحيحاً").arg(number).toUtf8().toStdString());
    if (db::Exists(c, QStringLiteral("Select CatID From telcatagory Where catID=:X1"),
                   {{QStringLiteral("X1"), n}}))
        return false;
    db::Exec(
        c,
        QStringLiteral("insert into  telcatagory (CatID, Catagory, Color ) Values (:X1, "
                       ":X2, :X3)"),
        {{QStringLiteral("X1"), n}, {QStringLiteral("X2"), name}, {QStringLiteral("X3"), colour}});
    return true;
}

TAdd_Catagory::TAdd_Catagory(Session& session, QWidget* owner) : QDialog(owner), session_(session) {
    setObjectName(QStringLiteral("Add_Catagory"));
    setWindowTitle(QStringLiteral("اضافة  مجموعة لدليل الهاتف"));
    setLayoutDirection(Qt::RightToLeft);
    resize(480, 420);
    E1 = Kit::NewEdit(this, "E1");
    E2 = Kit::NewEdit(this, "E2");
    B5 = Kit::NewButton(this, "B5", QStringLiteral("اللون"));
    B1 = Kit::NewButton(this, "B1", QStringLiteral("جديد"));
    B2 = Kit::NewButton(this, "B2", QStringLiteral("تعديل"));
    B3 = Kit::NewButton(this, "B3", QStringLiteral("حذف"));
    B4 = Kit::NewButton(this, "B4", QStringLiteral("خروج"));
    Model = new EditableModel(session_.db(), QStringLiteral("telcatagory"),
                              {QStringLiteral("CatID")}, this);
    Model->addColumn(QStringLiteral("رقم المجموعة"), QStringLiteral("CatID"), 90);
    Model->addColumn(QStringLiteral("اسم المجموعة"), QStringLiteral("Catagory"), 200);
    Model->addColumn(QStringLiteral("لون المجموعة"), QStringLiteral("Color"), 110);
    DBGrid1 = new EditableGrid(session_, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditableModel(Model);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("الرقم"), this), 0, 0);
    fields->addWidget(E1, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("المجموعة"), this), 1, 0);
    fields->addWidget(E2, 1, 1);
    fields->addWidget(B5, 1, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {B1, B2, B3, B4}) buttons->addWidget(b);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(fields);
    lay->addLayout(buttons);
    lay->addWidget(DBGrid1);
    Kit::SetFocusOrder({E1, E2, B1, B2, B3, B4, DBGrid1, B5});

    // The filter on these two fields serves the keyboard switch in eventFilter.
    E1->installEventFilter(this);
    E2->installEventFilter(this);
    connect(B5, &QPushButton::clicked, this, &TAdd_Catagory::B5Click);
    connect(B1, &QPushButton::clicked, this, &TAdd_Catagory::B1Click);
    connect(B2, &QPushButton::clicked, this, &TAdd_Catagory::B2Click);
    connect(B3, &QPushButton::clicked, this, &TAdd_Catagory::B3Click);
    connect(B4, &QPushButton::clicked, this, &QDialog::reject);
}

void TAdd_Catagory::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

bool TAdd_Catagory::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == E1) English_Keyboard();
        if (watched == E2) Arabic_Keyboard();
    }
    // The event is passed on after the switch, so the field still does its normal focus handling.
    return QDialog::eventFilter(watched, event);
}

void TAdd_Catagory::FormActivate() {
    E1->clear();
    E2->clear();
    E1->setFocus();
    // Colour is reset here and not after an add, so several categories in a row can share one
    // picked colour.
    Colour = Qt::white;
    Model->load(QStringLiteral("Select CatID, Catagory, Color From telcatagory"));
}

void TAdd_Catagory::B5Click() {
    // A cancelled dialog leaves the colour it started with.
    const QColor picked = SystemDialogs::Colour(this, Colour, QStringLiteral("اللون"));
    if (picked.isValid()) Colour = picked;
}

void TAdd_Catagory::B1Click() {
    // The fields are cleared further down, after the insert. A taken number or an exception
    // therefore leaves what was typed, ready to be corrected.
    if (!AddTelCategory(session_.db(), E1->text(), E2->text(), StoredColour(Colour))) {
        Messages::Error(QStringLiteral("توجد مجموعة سابقة بنفس الرقم"));
        E1->setFocus();
        return;
    }
    Messages::Box(QStringLiteral("تم اضافة المجموعة بنجاح"), MsgIcon::Confirmation);
    E1->clear();
    E2->clear();
    // The grid commits its open edit before the reload replaces the rows under it.
    DBGrid1->commit();
    Model->reload();
}

void TAdd_Catagory::B2Click() {
    Messages::Box(QStringLiteral("تمت عملية التعديل"), MsgIcon::Confirmation);
}

void TAdd_Catagory::B3Click() {
    const int row = DBGrid1->currentRow();
    // An empty list or no current row ends the method before the question. The row is fixed before
    // asking, so the answer applies to the row that was current when the button was pressed.
    if (Model->rowCount() == 0 || row < 0) return;
    if (!Messages::AskWarning(QStringLiteral("هل انت متأكد من إجراء عملية الحذف"))) return;
    Model->deleteRow(row);
}
