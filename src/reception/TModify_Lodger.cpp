/*
 * Loads one guest's row into the fields, lets the operator change it and saves it together with
 * the copy that was loaded. B1Click clears the window, reads the guest numbered in Edit2 and
 * spreads it with fill(), which keeps the unedited data in Kept; B2Click gathers the fields with
 * Current() and passes both to SaveGuest. fill() and Current() mirror each other, so a new field
 * has to be added to both and to btnClearClick. The service limits belong to the loaded invoice,
 * and their handlers take the invoice, agency, room and folio from the stay's fields, so a guest
 * has to be loaded before they are used.
 */
#include "reception/TModify_Lodger.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "core/Functions.h"
#include "core/TPasswordDlg.h"
#include "kit/Controls.h"
#include "kit/DecimalField.h"
#include "kit/GridCtrlDelete.h"
#include "platform/AppErrors.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/QueryModel.h"
#include "reception/LimitPane.h"
#include "reception/ServiceLimits.h"

TModify_Lodger* Modify_Lodger = nullptr;

namespace {
const QString kShortDate = QStringLiteral("dd/MM/yyyy");
}

TModify_Lodger::TModify_Lodger(Session& session, QWidget* owner)
    : QDialog(owner), MyQuery1(&session.db()), session_(session) {
    setObjectName(QStringLiteral("Modify_Lodger"));
    setWindowTitle(QStringLiteral("تعديل بيانات نزيل"));
    setLayoutDirection(Qt::RightToLeft);
    Edit2 = Kit::NewDigitsEdit(this, "Edit2");
    Edit3 = Kit::NewEdit(this, "Edit3");
    // Hidden copy of the number the shown guest was loaded with. Edit2 stays editable after the
    // load, so the save takes its ID from here: load 120, type 125 without pressing B1, and the
    // save still goes to 120.
    Edit3->hide();
    e3 = Kit::NewEdit(this, "e3");
    edtPF = Kit::NewEdit(this, "edtPF");
    edtInvoiceNo = Kit::NewEdit(this, "edtInvoiceNo");
    // These name the stay itself; Current() does not read them into the guest's data.
    for (QLineEdit* shown : {e3, edtPF, edtInvoiceNo}) shown->setReadOnly(true);
    e1 = Kit::NewEdit(this, "e1", 100);
    CB11 = Kit::NewCombo(this, "CB11");
    Kit::DigitsOnly(CB11->lineEdit());
    cb1 = Kit::NewCombo(this, "cb1");
    ComboBox1 = Kit::NewCombo(this, "ComboBox1");
    ComboBox1->addItems({QStringLiteral("ذكر"), QStringLiteral("انثى")});
    DTP3 = Kit::NewDate(this, "DTP3", Kit::DateKind::Birth);
    e2 = Kit::NewEdit(this, "e2", 30);
    Edit8 = Kit::NewEdit(this, "Edit8", 30);
    e8 = Kit::NewEdit(this, "e8", 50);
    e7 = Kit::NewEdit(this, "e7", 50);
    Edit1 = Kit::NewEdit(this, "Edit1", 50);
    Edit5 = Kit::NewEdit(this, "Edit5", 50);
    Edit6 = Kit::NewEdit(this, "Edit6", 100);
    e9 = Kit::NewEdit(this, "e9", 100);
    CCBB1 = Kit::NewCombo(this, "CCBB1");
    // A fixed list, because the index itself is the stored guest type: 0 for the first entry, 1
    // for the second. Reordering the entries would change the meaning of saved rows.
    CCBB1->setEditable(false);
    CCBB1->addItems({QStringLiteral("نزلاء"), QStringLiteral("ادارة الفندق")});
    Edit9 = Kit::NewDigitsEdit(this, "Edit9");
    EE6 = Kit::NewDigitsEdit(this, "EE6");
    E6 = Kit::NewEdit(this, "E6");
    E6->setReadOnly(true);
    edtMotherName = Kit::NewEdit(this, "edtMotherName", 30);
    Edit4 = Kit::NewEdit(this, "Edit4", 255);
    Edit7 = Kit::NewEdit(this, "Edit7", 100);
    edtphone = Kit::NewEdit(this, "edtphone", 30);
    DT1 = Kit::NewDate(this, "DT1");
    DTP2 = Kit::NewTime(this, "DTP2", QStringLiteral("hh:mm:ss AP"));
    DTP2->setReadOnly(true);
    DT2 = Kit::NewDate(this, "DT2");
    RG = new QButtonGroup(this);
    auto* rooms = new QHBoxLayout;
    const QStringList kinds = {QStringLiteral("فردية"), QStringLiteral("زوجية"),
                               QStringLiteral("ثلاثية"), QStringLiteral("رباعية")};
    for (int i = 0; i < kinds.size(); ++i) {
        auto* b = new QRadioButton(kinds[i], this);
        // The button ids run from 0 to 3 while the stay counts from 1 to 4, so fill() subtracts
        // one and Current() adds it back.
        RG->addButton(b, i);
        rooms->addWidget(b);
    }
    B1 = Kit::NewButton(this, "B1", QStringLiteral("عرض"));
    B2 = Kit::NewButton(this, "B2", QStringLiteral("تعديل"));
    // The save is far down the entry order: its key saves from any field.
    B2->setToolTip(QStringLiteral("حفظ التعديل (Ctrl+S)"));
    // The key clicks the button instead of calling B2Click, so it does nothing while the button is
    // disabled.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, B2,
            &QAbstractButton::click);
    btnClear = Kit::NewButton(this, "btnClear", QStringLiteral("تراجع"));
    BitBtn1 = Kit::NewButton(this, "BitBtn1", QStringLiteral("اغلاق"));
    Model = new QueryModel(&MyQuery1, this);
    Model->addColumn(QStringLiteral("الرقم الآلي"), QStringLiteral("ID"), 70);
    Model->addColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 60);
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 180);
    Model->addColumn(QStringLiteral("الجهة"), QStringLiteral("agency"), 140);
    DBGrid1 = new DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setQueryModel(Model);
    GridCtrlDelete::Install(DBGrid1, session_);

    auto* nation = new QHBoxLayout;
    nation->addWidget(CB11);
    nation->addWidget(cb1);
    auto* party = new QHBoxLayout;
    EE6->setMaximumWidth(90);
    party->addWidget(EE6);
    party->addWidget(E6, 1);
    auto* number = new QHBoxLayout;
    number->addWidget(Edit2);
    number->addWidget(B1);
    // The guest's rows beside the stay's, so the window fits a laptop's
    // screen; the name, the paying party and the address each have a row of
    // their own, and their boxes grow to their whole texts.
    auto* fields = new QGridLayout;
    int row = 0;
    // `row` is captured by reference, so each ++row below moves both halves of the form down. A
    // caption sits in `column` and its field in the next one: halves start at 0 and 2, and a span
    // of 3 from column 1 fills the rest of the row.
    auto pair = [&](int column, const QString& caption, QWidget* field, int span = 1) {
        fields->addWidget(new QLabel(caption, this), row, column);
        fields->addWidget(field, row, column + 1, 1, span);
    };
    // pair() places a widget, not a layout, so two boxes that share a cell are wrapped in one. The
    // zero margins keep them in line with the single fields around them.
    auto together = [this](QLayout* boxes) {
        auto* w = new QWidget(this);
        boxes->setContentsMargins(0, 0, 0, 0);
        w->setLayout(boxes);
        return w;
    };
    pair(0, QStringLiteral("الرقم الآلي"), together(number));
    pair(2, QStringLiteral("نوع التسكين"), CCBB1);
    ++row;
    pair(0, QStringLiteral("رقم الغرفة"), e3);
    pair(2, QStringLiteral("حساب مؤقت"), Edit9);
    ++row;
    pair(0, QStringLiteral("رقم النزيل"), edtPF);
    pair(2, QStringLiteral("ر. الفاتورة"), edtInvoiceNo);
    ++row;
    pair(0, QStringLiteral("اسـم النزيـل"), e1, 3);
    ++row;
    pair(0, QStringLiteral("طريقة الدفع"), together(party), 3);
    ++row;
    pair(0, QStringLiteral("الجنسيــــــة"), together(nation));
    pair(2, QStringLiteral("اسم الام"), edtMotherName);
    ++row;
    pair(0, QStringLiteral("الجنــــــس"), ComboBox1);
    pair(2, QStringLiteral("رقم الهاتف"), edtphone);
    ++row;
    pair(0, QStringLiteral("تاريخ الميلاد"), DTP3);
    pair(2, QStringLiteral("تاريخ الدخول"), DT1);
    ++row;
    pair(0, QStringLiteral("رقـم الجـواز"), e2);
    pair(2, QStringLiteral("وقت الدخول"), DTP2);
    ++row;
    pair(0, QStringLiteral("الرقم الوطني"), Edit8);
    pair(2, QStringLiteral("تاريخ المغادرة"), DT2);
    ++row;
    pair(0, QStringLiteral("المهنــــــــــة"), e8);
    fields->addLayout(rooms, row, 2, 1, 2);
    ++row;
    pair(0, QStringLiteral("مكان الميلاد"), e7);
    pair(2, QStringLiteral("الجهة التابع لها"), Edit7);
    ++row;
    pair(0, QStringLiteral("قــــادم مــــن"), Edit1);
    pair(2, QStringLiteral("ملاحظـــــات"), Edit4);
    ++row;
    pair(0, QStringLiteral("متجـــه الى"), Edit5);
    pair(2, QStringLiteral("بريد الكتروني"), Edit6);
    ++row;
    pair(0, QStringLiteral("العنــــــــوان"), e9, 3);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    for (QLineEdit* whole : {e1, E6, e9}) Kit::GrowToText(whole);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {B2, btnClear, BitBtn1}) buttons->addWidget(b);
    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addStretch(1);
    left->addLayout(buttons);
    limitPane = new LimitPane(session_, this, QStringLiteral("الخدمات المحظورة"), false);
    // The pane makes these controls; the window keeps its own pointers so that the focus order and
    // the limit handlers can reach them directly.
    cbbSrvsCode = limitPane->cbbSrvsCode;
    cbbSrvsName = limitPane->cbbSrvsName;
    edtMaxAmount = limitPane->edtMaxAmount;
    btnsave = limitPane->btnsave;
    dbgrd1 = limitPane->dbgrd1;
    limitPane->setMinimumWidth(360);
    auto* right = new QVBoxLayout;
    right->addWidget(DBGrid1, 1);
    right->addWidget(limitPane);
    auto* lay = new QHBoxLayout(this);
    lay->addLayout(left);
    lay->addLayout(right);
    Kit::SetFocusOrder(
        {Edit2,    B1,          e1,          CB11,         cb1,     ComboBox1,     DTP3,
         e2,       Edit8,       e8,          e7,           Edit1,   Edit5,         Edit6,
         e9,       E6,          Edit9,       Edit4,        EE6,     edtMotherName, Edit7,
         edtphone, DT1,         DT2,         CCBB1,        B2,      btnClear,      BitBtn1,
         DBGrid1,  cbbSrvsCode, cbbSrvsName, edtMaxAmount, btnsave, dbgrd1});

    // Enter follows the entry order of the guest's data, which is not the
    // tab order.
    const QList<QWidget*> chain = {e1,    cb1,   ComboBox1, DTP3, e2, Edit8, e8,   e7,
                                   Edit1, Edit5, Edit6,     e9,   E6, Edit9, Edit4};
    // Each field is mapped to the one after it, and the loop stops before the last, so 15 fields
    // give 14 entries. Edit4 ends the chain and gets no entry, which leaves Enter in it to the
    // normal handling.
    for (int i = 0; i + 1 < chain.size(); ++i) enterTo_.insert(chain[i], chain[i + 1]);
    enterTo_.insert(EE6, E6);
    enterTo_.insert(DT1, DTP2);
    enterTo_.insert(DT2, DTP2);
    enterTo_.insert(DTP2, E6);
    enterTo_.insert(Edit2, B1);
    for (QObject* w : enterTo_.keys()) {
        w->setProperty("ownEnter", true);
        w->installEventFilter(this);
    }
    // Neither of these is a key of enterTo_, so the loop above did not reach them; they need the
    // filter for the keyboard switch on focus.
    for (QWidget* w : {Edit4, Edit7}) w->installEventFilter(this);

    connect(btnsave, &QPushButton::clicked, this,
            [this] { AppErrors::Guard([this] { btnsaveClick(); }); });
    connect(dbgrd1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        AppErrors::Guard([this, &index] { dbgrd1DblClick(index.row()); });
    });
    // The same index has to mean the same nation in both boxes, so Fill_Nations must fill them in
    // one order. activated comes from the user's choice and not from setCurrentIndex, so the two
    // connections do not call each other in a circle.
    connect(CB11, qOverload<int>(&QComboBox::activated), cb1, &QComboBox::setCurrentIndex);
    connect(cb1, qOverload<int>(&QComboBox::activated), CB11, &QComboBox::setCurrentIndex);
    connect(CB11->lineEdit(), &QLineEdit::editingFinished, this, &TModify_Lodger::CB11Exit);
    connect(cb1->lineEdit(), &QLineEdit::editingFinished, this, &TModify_Lodger::cb1Exit);
    // While a new party number is being typed, the old name must not stand beside it. textEdited
    // is not sent for setText, so loading a guest does not trigger this.
    connect(EE6, &QLineEdit::textEdited, E6, &QLineEdit::clear);
    connect(EE6, &QLineEdit::editingFinished, this, &TModify_Lodger::EE6Exit);
    connect(Edit9, &QLineEdit::editingFinished, this, &TModify_Lodger::Edit9Exit);
    connect(B1, &QPushButton::clicked, this, &TModify_Lodger::B1Click);
    connect(B2, &QPushButton::clicked, this, &TModify_Lodger::B2Click);
    connect(btnClear, &QPushButton::clicked, this, &TModify_Lodger::btnClearClick);
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        // Closes the guest list with the window; FormActivate opens it again on the next show.
        MyQuery1.Close();
        reject();
    });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { DBGrid1DblClick(index.row()); });
}

void TModify_Lodger::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TModify_Lodger::FormActivate() {
    for (QLineEdit* e : {e1, e2, e3, e7, e8, e9, E6, Edit7}) e->clear();
    Kit::Unselect(cb1);
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted while
    // the buttons are cleared. Afterwards checkedId() is -1, which Current() turns into 0 persons.
    RG->setExclusive(false);
    for (auto* b : RG->buttons()) b->setChecked(false);
    RG->setExclusive(true);
    const QDate business = session_.businessDate.date();
    DT1->setDate(business);
    DT2->setDate(business);
    DTP3->setDate(business);
    DTP2->setTime(Clock::TimeNow());
    Fill_Nations(session_.db(), CB11, cb1);
    // The cast makes the rooms sort as numbers: 9 comes before 10, while as text 10 would come
    // first. The inner join lists just the guests whose agency exists.
    db::Prepare(MyQuery1, QStringLiteral("Select a.ID, cast(a.RoomNo as signed) as RoomNo, "
                                         "a.TenantN, b.agency From tenantd a inner join "
                                         "agency_info b on a.agencyID=b.ID "
                                         "Order By cast(a.RoomNo as signed) "));
    MyQuery1.Open();
    // The model reads from MyQuery1, so it is refreshed after the query is open.
    Model->refresh();
    limitPane->FillServices();
    Edit2->setFocus();
}

bool TModify_Lodger::eventFilter(QObject* watched, QEvent* event) {
    // This only switches the keyboard and does not consume the event, so the field still receives
    // its focus.
    if (event->type() == QEvent::FocusIn && (watched == Edit4 || watched == Edit7))
        Arabic_Keyboard();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Gives null for a watched field without an entry, such as Edit7; its keys then go on to
        // the base class.
        QWidget* next = enterTo_.value(watched);
        if (next && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            // The key is consumed, so the field never sees Enter itself. Its leave-check still
            // runs, because losing the focus ends the editing: Enter in EE6 moves to E6 and so
            // reaches EE6Exit.
            next->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Edit2 is left out on purpose of the call in B1Click, which clears the window first and then
// still needs the number to load.
void TModify_Lodger::btnClearClick() {
    for (QLineEdit* e : {edtInvoiceNo, edtPF, Edit3,         e1,      e2,    e3,    e7,    e8,
                         e9,           Edit1, Edit4,         Edit5,   Edit6, Edit7, Edit9, E6,
                         EE6,          Edit8, edtMotherName, edtphone})
        e->clear();
    for (QComboBox* c : {cb1, CB11, ComboBox1}) Kit::Unselect(c);
    CCBB1->setCurrentIndex(-1);
    RG->setExclusive(false);
    for (auto* b : RG->buttons()) b->setChecked(false);
    RG->setExclusive(true);
    DTP3->setDate(session_.businessDate.date());
    DT2->setDate(session_.businessDate.date());
    DT1->setDate(Clock::Today());
    DTP2->setTime(Clock::TimeNow());
    // Goes together with the emptied Edit3: neither the ID nor the loaded data of the previous
    // guest may survive into the next save.
    Kept = GuestData();
    // The limits shown belong to the invoice that was just cleared, so they go with it.
    limitPane->Reset();
    limitPane->CloseGrid();
    Edit2->setFocus();
}

void TModify_Lodger::fill(const LoadedGuest& g) {
    const GuestData& d = g.data;
    Edit3->setText(Edit2->text());
    e3->setText(g.room);
    edtPF->setText(QString::number(g.pf));
    edtInvoiceNo->setText(QString::number(g.invoiceNo));
    e1->setText(d.name);
    CB11->setCurrentIndex(CB11->findText(d.nationId));
    // A stored value that the list does not hold is put in as text. Current() then reads back the
    // same text that Kept has, instead of an empty one. The nation's name and the gender below
    // follow the same rule.
    if (CB11->currentIndex() < 0) CB11->setEditText(d.nationId);
    cb1->setCurrentIndex(cb1->findText(d.nationName));
    if (cb1->currentIndex() < 0) cb1->setEditText(d.nationName);
    ComboBox1->setCurrentIndex(ComboBox1->findText(d.gender));
    if (ComboBox1->currentIndex() < 0) ComboBox1->setEditText(d.gender);
    QDate birth = QDate::fromString(d.birthDate, kShortDate);
    // The first format wants two digits for day and month, so 5/3/1980 fails there and is read
    // here as 5 March 1980. Current() writes it back as 05/03/1980.
    if (!birth.isValid()) birth = QDate::fromString(d.birthDate, QStringLiteral("d/M/yyyy"));
    DTP3->setDate(birth);
    e2->setText(d.passport);
    Edit8->setText(d.nationalId);
    e8->setText(d.job);
    e7->setText(d.birthPlace);
    Edit1->setText(d.comeFrom);
    Edit5->setText(d.goingTo);
    Edit6->setText(d.email);
    e9->setText(d.address);
    CCBB1->setCurrentIndex(d.guestType == 0 || d.guestType == 1 ? d.guestType : -1);
    Edit9->setText(d.accNo);
    EE6->setText(d.agencyId);
    E6->setText(d.agencyName);
    edtMotherName->setText(d.motherName);
    Edit4->setText(d.notes);
    Edit7->setText(d.company);
    edtphone->setText(d.phone);
    DT1->setDate(d.enterDate);
    // The arrival time as the stay holds it (a row without one shows
    // midnight); the save never writes it.
    DTP2->setTime(g.enterTime.isValid() ? g.enterTime : QTime(0, 0));
    DT2->setDate(d.exitDate);
    // A stay for 3 checks the button with id 2. The range test matters because button() returns
    // null for an id the group does not have, and a count such as 0 leaves all four unchecked.
    if (d.single >= 1 && d.single <= 4) RG->button(d.single - 1)->setChecked(true);
    // Kept takes the data as loaded, not as read back from the fields, so it stays the reference
    // for the save whatever the controls made of it.
    Kept = d;
}

void TModify_Lodger::B1Click() {
    if (Edit2->text().isEmpty()) return;
    // Clearing before the read means that the previous guest is gone whether this number is found,
    // missing or unreadable.
    btnClearClick();
    db::Connection& c = session_.db();
    // A guest whose stored data cannot be read leaves the window empty, so
    // that no save writes half-filled fields over the row.
    LoadedGuest g;
    try {
        g = LoadGuest(c, Edit2->text().toInt());
    } catch (...) {
        btnClearClick();
        throw;
    }
    if (!g.found) {
        Messages::Error(QStringLiteral("لا يوجد نزيل بهذا الرقم"));
        btnClearClick();
        Edit2->setFocus();
        return;
    }
    fill(g);
    limitPane->List(g.invoiceNo);
    // Comes last, so the log names only guests who were really shown: a missing number returns
    // earlier, and a failed read leaves by the exception.
    Register_Operation(session_, QStringLiteral("عرض بيانات نزيل للتعديل"), Edit2->text(), g.room,
                       g.pf);
}

// Takes the same way as a typed number, so a double-click also clears the window first and writes
// the log row. A row outside the model is ignored.
void TModify_Lodger::DBGrid1DblClick(int row) {
    if (row < 0 || row >= Model->rowCount()) return;
    Edit2->setText(Model->text(row, QStringLiteral("ID")));
    B1Click();
}

// Number to name: the name is read from the database and set as text, so it does not depend on the
// number being an entry of the list. An emptied number also takes the name away.
void TModify_Lodger::CB11Exit() {
    if (CB11->currentText().isEmpty())
        cb1->setCurrentIndex(-1);
    else
        cb1->setEditText(Nation_Name(session_.db(), CB11->currentText().toInt()));
}

TModify_Lodger::~TModify_Lodger() {
    // The fields with a leave-check lose the focus while the window is taken
    // down; their checks must not run on a window half destroyed.
    for (QObject* field :
         {static_cast<QObject*>(CB11->lineEdit()), static_cast<QObject*>(cb1->lineEdit()),
          static_cast<QObject*>(EE6), static_cast<QObject*>(Edit9)})
        disconnect(field, nullptr, this, nullptr);
}

// An empty name passes, and so does one that equals a list entry exactly. Otherwise the number is
// unselected, so that it does not stay beside a name it does not belong to; the typed name is left
// for correction.
void TModify_Lodger::cb1Exit() {
    const QString name = cb1->currentText();
    if (name.isEmpty() || cb1->findText(name, Qt::MatchExactly) >= 0) return;
    Messages::Error(QStringLiteral("لا توجد جنسية بهذا الاسم"));
    Kit::Unselect(CB11);
}

void TModify_Lodger::EE6Exit() {
    if (EE6->text().isEmpty()) return;
    E6->setText(Active_Agency_Name(session_.db(), EE6->text().toInt()));
    // The empty name is the sign that the lookup found no active agency, so it has to be tested
    // after E6 is set. An emptied number returns above and asks nothing.
    if (E6->text().isEmpty()) {
        Messages::Error(QStringLiteral("لا توجد شركة بهذا الاسم، او ان حساب الجهة مقفل"));
        E6->setFocus();
    }
}

void TModify_Lodger::Edit9Exit() {
    const QString typed = Edit9->text();
    // Empty and "0" both stand for a stay without a temporary account and are not looked up.
    if (typed.isEmpty() || typed == QLatin1String("0")) return;
    db::Connection& c = session_.db();
    if (!Is_Open_MasterNo(c, typed)) {
        const QString none = QStringLiteral("لا يوجد حساب مؤقت بهذا الرقم");
        Messages::Error(none);
        Edit9->setToolTip(none);
        Edit9->setFocus();
        return;
    }
    // The holder's name goes into the tooltip, so that the operator can see whose account the
    // number is. It also replaces the error text that a refused number left there.
    Edit9->setToolTip(db::Value(c, QStringLiteral("Select TenantN From tenantd Where RoomNo= :X1"),
                                {{QStringLiteral("X1"), typed.toInt()}})
                          .AsString());
}

// The reverse of fill(): values come back in the text forms in which they were loaded, so that
// SaveGuest gets two sets of the same shape.
GuestData TModify_Lodger::Current() const {
    GuestData d;
    d.name = e1->text();
    d.nationId = CB11->currentText();
    d.nationName = cb1->currentText();
    d.gender = ComboBox1->currentText();
    d.birthDate = DTP3->date().toString(kShortDate);
    d.passport = e2->text();
    d.nationalId = Edit8->text();
    d.job = e8->text();
    d.birthPlace = e7->text();
    d.comeFrom = Edit1->text();
    d.goingTo = Edit5->text();
    d.email = Edit6->text();
    d.address = e9->text();
    // An index of -1 means that nothing is chosen and counts as type 0.
    d.guestType = CCBB1->currentIndex() < 0 ? 0 : CCBB1->currentIndex();
    d.accNo = Edit9->text();
    d.agencyId = EE6->text();
    d.agencyName = E6->text();
    d.motherName = edtMotherName->text();
    d.notes = Edit4->text();
    d.company = Edit7->text();
    d.phone = edtphone->text();
    d.enterDate = DT1->date();
    d.exitDate = DT2->date();
    // No button gives -1 and so 0 persons; the last button has id 3 and gives 4.
    d.single = RG->checkedId() < 0 ? 0 : RG->checkedId() + 1;
    return d;
}

void TModify_Lodger::B2Click() {
    if (Edit2->text().isEmpty()) return;
    // Edit2 only tells whether there is something to save; the ID comes from Edit3. The operator's
    // confirmation is passed as a callback, so SaveGuest decides when to ask for it.
    const GuestSaveResult r =
        SaveGuest(session_, Edit3->text().toInt(), e3->text(), Kept, Current(),
                  [this] { return Confirm_Operator(session_, this); });
    // There are three outcomes: a message is shown and the fields stay for correction, a saved row
    // clears the window, and with neither the edits stay as they are.
    if (!r.message.isEmpty()) {
        Messages::Error(r.message);
        // r.focus is looked up as an object name, so the names given in the constructor have to
        // match those SaveGuest returns. A name that is not found just leaves the focus where it
        // is.
        if (QWidget* w = findChild<QWidget*>(r.focus)) w->setFocus();
        return;
    }
    if (r.saved) btnClearClick();
}

// The detail text for both adding and deleting a limit. Service "Laundry", invoice 512 and agency
// 7 give "Laundry Inv=512Agency=>7".
QString TModify_Lodger::limitDetails() const {
    return cbbSrvsName->currentText() + QStringLiteral(" Inv=") + edtInvoiceNo->text() +
           QStringLiteral("Agency=>") + EE6->text();
}

void TModify_Lodger::btnsaveClick() {
    // An empty invoice number means that no guest is loaded, and a limit has to hang on an
    // invoice.
    if (edtInvoiceNo->text().isEmpty()) {
        Messages::Warning(QStringLiteral("يجب اختيار النزيل اولا ثم تحديد خدماته"));
        return;
    }
    const int invoiceNo = Limit_Number(edtInvoiceNo->text());
    // The result is the reason for a refusal; an empty text means that the limit was added.
    const QString refused = Add_Invoice_Limit(session_, Limit_Number(EE6->text()),
                                              Limit_Number(cbbSrvsCode->currentText()),
                                              DecimalAmount(edtMaxAmount->text()), invoiceNo,
                                              limitDetails(), e3->text(), edtPF->text().toInt());
    // Listed before the refusal is examined, so the grid shows the invoice's present limits in
    // both cases.
    limitPane->List(invoiceNo);
    if (!refused.isEmpty()) {
        Messages::Error(refused);
        return;
    }
    Messages::Box(QStringLiteral("تم نحديد هذه الخدمة للجهة بصورة صحيحة"), MsgIcon::Confirmation);
    // Only the amount is reset, and the focus returns to the service, so further limits for the
    // same guest can be entered one after another.
    edtMaxAmount->setText(QStringLiteral("0.000"));
    cbbSrvsCode->setFocus();
}

void TModify_Lodger::dbgrd1DblClick(int row) {
    const QueryModel* m = limitPane->Model;
    if (row < 0 || row >= m->rowCount()) return;
    if (!Messages::AskWarning(QStringLiteral("هل ترغب فعلاً في حذف هذه الخدمة المحددة للجهة ")))
        return;
    // The row's values stay in the fields, so that the limit can be added
    // again with changes.
    const QString code = m->text(row, QStringLiteral("ServCode"));
    // The fields are filled before the delete because limitDetails() takes the service name from
    // them. A code that the list does not hold is entered as text, with its name from the row.
    cbbSrvsCode->setCurrentIndex(cbbSrvsCode->findText(code, Qt::MatchExactly));
    if (cbbSrvsCode->currentIndex() < 0) {
        cbbSrvsCode->setEditText(code);
        cbbSrvsName->setEditText(m->text(row, QStringLiteral("accname")));
    }
    edtMaxAmount->setText(m->text(row, QStringLiteral("maxamount")));
    // A limit gone meanwhile (the stay checked out at another workstation)
    // leaves no log row; the list shows what is left.
    Delete_Invoice_Limit(session_, m->text(row, QStringLiteral("sn")).toInt(), limitDetails(),
                         e3->text(), edtPF->text().toInt());
    // Comes after the row's values have been read, since relisting replaces the rows that `row`
    // counts in.
    limitPane->ListWithoutInvoice(edtInvoiceNo->text().toInt());
}
