/*
 * Keeps a telephone directory: a searchable list above and a panel for adding, changing and
 * deleting entries. Entries travel as a PhoneEntry, which panelEntry reads from the panel and
 * SavePhoneEntry or UpdatePhoneEntry checks and writes. GridDblClick goes the other way, filling
 * the panel from a list row and remembering its key in GenSn, which an update needs. Categories
 * use pairs of combos, a visible one with names and a hidden one with ids, matched by index; each
 * pair must be filled together and kept on the same position.
 */
#include "reception/TTelephone_Book.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/Functions.h"
#include "kit/Controls.h"
#include "platform/Forms.h"
#include "platform/Messages.h"
#include "platform/QueryModel.h"
#include "reception/TAdd_Catagory.h"

TTelephone_Book* Telephone_Book = nullptr;

namespace {
// The common head of all list statements. Each caller appends a Where with a.CatID=b.CatID;
// without it every entry would be paired with every category. Because of this join, an entry whose
// category does not exist is not listed. Sn and CatID have no grid column but are read back from
// the rows.
const QString kColumns = QStringLiteral(
    "Select a.Sn, a.Name, a.Tel1, a.Tel2, a.Tel3, a.Tel4, a.Mobile, a.Fax, a.Email, a.Site, "
    "a.Address, a.Notes, a.CatID, b.Catagory From telbook a, telcatagory b ");

// Binds X1 to X12 by place in the list, so the insert and the update must number their
// placeholders in this same order. Index 3, for example, is tel1 and goes to X4.
void BindEntry(db::Query& q, const PhoneEntry& e) {
    // The empty string at index 1 holds the place of the category, keeping the later values in
    // step with their numbers; the loop binds the integer id there instead.
    const QStringList values = {e.name, QString(), e.mobile, e.tel1, e.tel2,    e.tel3,
                                e.tel4, e.fax,     e.email,  e.site, e.address, e.notes};
    for (int i = 0; i < values.size(); ++i) {
        db::Param& p = q.ParamByName(QStringLiteral("X%1").arg(i + 1));
        if (i == 1)
            p = e.catId;
        else
            p = values[i];
    }
}
}  // namespace

// An empty result means the name is accepted; otherwise the text is what the user gets to read.
// The two functions that write an entry pass their results on in the same way.
QString PhoneNameRefusal(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(" ") || name == QLatin1String("  "))
        return QStringLiteral("يجب تحديد اللاسم المراد تخزينه");
    return {};
}

// The name is checked before the transaction starts, so a refusal touches no data. Sn is missing
// from the column list, so the database has to supply it.
QString SavePhoneEntry(const Session& s, const PhoneEntry& e) {
    db::Connection& c = s.db();
    const QString refusal = PhoneNameRefusal(e.name);
    if (!refusal.isEmpty()) return refusal;
    db::Transaction t(c);
    db::Query q(&c);
    q.SQL.Add(
        QStringLiteral("Insert into telbook (Name, CatID, Mobile, Tel1, Tel2, Tel3, Tel4, "
                       "Fax, Email, Site, Address, Notes) "));
    q.SQL.Add(
        QStringLiteral(" Values (:X1, :X2, :X3, :X4, :X5, :X6, :X7, :X8, :X9, :X10, :X11, "
                       ":X12)"));
    BindEntry(q, e);
    q.ExecSQL();
    // Registered ahead of the commit, so that a failure here that throws leaves the insert
    // uncommitted.
    Register_Operation(s, QStringLiteral("تسجيل رقم هاتف جديد"), e.name, QStringLiteral("0"), 0);
    t.commit();
    return {};
}

QString UpdatePhoneEntry(const Session& s, int sn, const PhoneEntry& e) {
    db::Connection& c = s.db();
    const QString refusal = PhoneNameRefusal(e.name);
    if (!refusal.isEmpty()) return refusal;
    // Key 0 stands for no entry chosen. The name is tested first, so when both are missing the
    // user hears about the name.
    if (sn == 0) return QStringLiteral("الرجاء اختيار الاسم من القائمة اولاً");
    db::Transaction t(c);
    db::Query q(&c);
    q.SQL.Add(QStringLiteral(
        "Update telbook Set Name= :X1, CatID= :X2, Mobile= :X3, Tel1= :X4, Tel2= :X5, Tel3= "
        ":X6, Tel4= :X7, Fax= :X8, Email= :X9, Site= :X10, Address= :X11, Notes= :X12 "
        " Where telbook.Sn= :X13"));
    BindEntry(q, e);
    // X13 lies beyond the twelve values of BindEntry and is bound separately.
    q.ParamByName(QStringLiteral("X13")) = sn;
    q.ExecSQL();
    Register_Operation(s, QStringLiteral("تسجيل رقم هاتف جديد"), e.name, QStringLiteral("0"), 0);
    t.commit();
    return {};
}

// Asks nothing and reports nothing; the caller has to confirm first. A key without a row deletes
// nothing.
void DeletePhoneEntry(db::Connection& c, int sn) {
    db::Exec(c, QStringLiteral("Delete From telbook Where telbook.Sn= :X1"),
             {{QStringLiteral("X1"), sn}});
}

// Typed text is passed through the Kit helpers instead of going into the pattern directly. For the
// ending search the wildcard stands in front alone, so "12" becomes "%12" and the name must end
// there. Contains is handled after the switch, which gives every path a result.
QString PhoneSearchPattern(PhoneSearch mode, const QString& typed) {
    switch (mode) {
        case PhoneSearch::StartsWith:
            return Kit::PrefixPattern(typed);
        case PhoneSearch::EndsWith:
            return QLatin1Char('%') + Kit::LikeText(typed);
        case PhoneSearch::Contains:
            break;
    }
    return Kit::ContainsPattern(typed);
}

// ---------------------------------------------------------------- window

TTelephone_Book::TTelephone_Book(Session& session, QWidget* owner)
    : SearchWindow(session, owner, "Telephone_Book", QStringLiteral("دليل الهواتف")) {
    resize(900, 600);
    Edit1 = Kit::NewEdit(this, "Edit1", 50);
    RB1 = new QRadioButton(QStringLiteral("يحتوي على"), this);
    RB2 = new QRadioButton(QStringLiteral("يبدأ بـ"), this);
    RB3 = new QRadioButton(QStringLiteral("ينتهي بـ"), this);
    RB1->setChecked(true);
    ComboBox2 = Kit::NewCombo(this, "ComboBox2");
    ComboBox2->setEditable(false);
    // Holds the ids belonging to the names in ComboBox2. It stays hidden and is read through
    // currentText, so its order must match that of the visible combo.
    ComboBox1 = Kit::NewCombo(this, "ComboBox1");
    ComboBox1->setEditable(false);
    ComboBox1->setVisible(false);
    B1 = Kit::NewButton(this, "B1", QStringLiteral("اضافة"));
    B2 = Kit::NewButton(this, "B2", QStringLiteral("خروج"));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    E1 = Kit::NewEdit(Panel1, "E1");
    EE1 = Kit::NewCombo(Panel1, "EE1");
    EE1->setEditable(false);
    // The hidden id list for EE1, in the same arrangement as the search pair.
    EE2 = Kit::NewCombo(Panel1, "EE2");
    EE2->setEditable(false);
    EE2->setVisible(false);
    E2 = Kit::NewDigitsEdit(Panel1, "E2");
    E3 = Kit::NewDigitsEdit(Panel1, "E3");
    E4 = Kit::NewDigitsEdit(Panel1, "E4");
    E5 = Kit::NewDigitsEdit(Panel1, "E5");
    EE5 = Kit::NewEdit(Panel1, "EE5");
    E6 = Kit::NewDigitsEdit(Panel1, "E6");
    E7 = Kit::NewEdit(Panel1, "E7");
    E8 = Kit::NewEdit(Panel1, "E8");
    E9 = Kit::NewEdit(Panel1, "E9");
    E10 = Kit::NewEdit(Panel1, "E10");
    CheckBox1 = new QCheckBox(QStringLiteral("رقم خاص"), Panel1);
    BB1 = Kit::NewButton(Panel1, "BB1", QStringLiteral("حفظ"));
    BB2 = Kit::NewButton(Panel1, "BB2", QStringLiteral("تعديل"));
    BB3 = Kit::NewButton(Panel1, "BB3", QStringLiteral("حذف"));
    BB4 = Kit::NewButton(Panel1, "BB4", QStringLiteral("جديد"));
    BB5 = Kit::NewButton(Panel1, "BB5", QStringLiteral("مجموعة"));
    BB6 = Kit::NewButton(Panel1, "BB6", QStringLiteral("خروج"));

    // The second argument is the field name as selected in kColumns; renaming a field there means
    // renaming it here and in GridDblClick.
    Model->addColumn(QStringLiteral("المجموعة"), QStringLiteral("Catagory"), 100);
    Model->addColumn(QStringLiteral("الاسم"), QStringLiteral("Name"), 160);
    Model->addColumn(QStringLiteral("هاتف1"), QStringLiteral("Tel1"), 80);
    Model->addColumn(QStringLiteral("هاتف2"), QStringLiteral("Tel2"), 80);
    Model->addColumn(QStringLiteral("هاتف3"), QStringLiteral("Tel3"), 80);
    Model->addColumn(QStringLiteral("هاتف4"), QStringLiteral("Tel4"), 80);
    Model->addColumn(QStringLiteral("فاكس"), QStringLiteral("Fax"), 80);
    Model->addColumn(QStringLiteral("بريد الكتروني"), QStringLiteral("Email"), 120);
    Model->addColumn(QStringLiteral("موقع انترنت"), QStringLiteral("Site"), 120);
    Model->addColumn(QStringLiteral("ملاحظات"), QStringLiteral("Notes"), 120);
    Model->addColumn(QStringLiteral("Mobile"), QStringLiteral("Mobile"), 90);
    Model->addColumn(QStringLiteral("Address"), QStringLiteral("Address"), 120);

    auto* panel = new QGridLayout(Panel1);
    const QList<QPair<QString, QWidget*>> rows = {
        {QStringLiteral("الاســـــــــــــم"), E1}, {QStringLiteral("التصنيــــــــف"), EE1},
        {QStringLiteral("هاتــــــــــف1"), E2},    {QStringLiteral("هاتــــــــــف2"), E3},
        {QStringLiteral("هاتــــــــــف3"), E4},    {QStringLiteral("هاتــــــــــف4"), E5},
        {QStringLiteral("هاتف نقـــــال"), EE5},    {QStringLiteral("فاكـــــــــــس"), E6},
        {QStringLiteral("موقع انترنت"), E7},        {QStringLiteral("بريد الكتروني"), E8},
        {QStringLiteral("العنــــــــوان"), E9},    {QStringLiteral("ملاحظــــــات"), E10}};
    for (int i = 0; i < rows.size(); ++i) {
        // Two pairs of label and field per grid row. Entry 7, the fax, lands in row 7 / 2 = 3 with
        // its label in column 1 * 2 = 2 and its box in column 3. The twelve entries fill rows 0 to
        // 5, which is why the check box sits in row 6 and the buttons in row 7.
        panel->addWidget(new QLabel(rows[i].first, Panel1), i / 2, (i % 2) * 2);
        panel->addWidget(rows[i].second, i / 2, (i % 2) * 2 + 1);
    }
    panel->addWidget(CheckBox1, 6, 1);
    auto* panelButtons = new QHBoxLayout;
    for (QPushButton* b : {BB1, BB2, BB3, BB4, BB5, BB6}) panelButtons->addWidget(b);
    panel->addLayout(panelButtons, 7, 0, 1, 4);
    Panel1->setVisible(false);

    auto* search = new QHBoxLayout;
    search->addWidget(Edit1);
    for (QWidget* w : std::initializer_list<QWidget*>{RB1, RB2, RB3, ComboBox2, B1, B2})
        search->addWidget(w);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(search);
    lay->addWidget(DBGrid1);
    lay->addWidget(Panel1);
    Kit::SetFocusOrder({E1, EE1, E2, E3, E4, E5, EE5, E6, E7, E8, E9, E10});

    for (QWidget* w : std::initializer_list<QWidget*>{Edit1, E1, E2}) w->installEventFilter(this);
    // textChanged fires for each change of the text, so the list follows the typing without a
    // search button.
    connect(Edit1, &QLineEdit::textChanged, this, &TTelephone_Book::Search);
    // Choosing a mode only returns the cursor to the search box; the mode is read when Search next
    // runs.
    for (QRadioButton* r : {RB1, RB2, RB3})
        connect(r, &QRadioButton::clicked, Edit1, [this] { Edit1->setFocus(); });
    // activated reports a user's choice and not changes made by code, so filling the combo starts
    // no search. The hidden combo has to move first, because CategoryChosen reads the id from it.
    connect(ComboBox2, &QComboBox::activated, this, [this](int i) {
        ComboBox1->setCurrentIndex(i);
        CategoryChosen();
    });
    // Unlike activated, this signal also follows changes made by code, so the setCurrentIndex in
    // GridDblClick carries EE2 along.
    connect(EE1, &QComboBox::currentIndexChanged, EE2, &QComboBox::setCurrentIndex);
    connect(B1, &QPushButton::clicked, this, &TTelephone_Book::B1Click);
    connect(B2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BB1, &QPushButton::clicked, this, &TTelephone_Book::BB1Click);
    connect(BB2, &QPushButton::clicked, this, &TTelephone_Book::BB2Click);
    connect(BB3, &QPushButton::clicked, this, &TTelephone_Book::BB3Click);
    connect(BB4, &QPushButton::clicked, this, &TTelephone_Book::BB4Click);
    connect(BB5, &QPushButton::clicked, this, &TTelephone_Book::BB5Click);
    connect(BB6, &QPushButton::clicked, this, &TTelephone_Book::BB6Click);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_A), this), &QShortcut::activated, this,
            &TTelephone_Book::ShowPanel);
    // Ctrl+S closes the panel here; it does not save.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, this,
            &TTelephone_Book::HidePanel);
}

void TTelephone_Book::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

// Switches the keyboard layout as the cursor arrives: Arabic for the search text and the name,
// English for the first telephone number. The event is not consumed, so the box still receives its
// focus normally.
bool TTelephone_Book::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == Edit1 || watched == E1) Arabic_Keyboard();
        if (watched == E2) English_Keyboard();
    }
    return SearchWindow::eventFilter(watched, event);
}

// The statement is added between newList and showList of the base window; listCategory and Search
// keep the same order.
void TTelephone_Book::listAll() {
    newList().SQL.Add(kColumns + QStringLiteral(" Where a.CatID=b.CatID "));
    showList();
}

void TTelephone_Book::listCategory(int catId) {
    db::Query& q = newList();
    q.SQL.Add(kColumns + QStringLiteral(" Where a.CatID=b.CatID and a.CatID= :X1"));
    q.ParamByName(QStringLiteral("X1")) = catId;
    showList();
}

void TTelephone_Book::FormActivate() {
    // With key 0 an update is refused until a row has been double-clicked.
    GenSn = 0;
    // The id combo is passed first and the name combo second; the panel calls use EE2, EE1 for the
    // same reason.
    Fill_Tel_Categories(session().db(), ComboBox1, ComboBox2);
    listAll();
}

void TTelephone_Book::Search() {
    const PhoneSearch mode = RB2->isChecked()   ? PhoneSearch::StartsWith
                             : RB3->isChecked() ? PhoneSearch::EndsWith
                                                : PhoneSearch::Contains;
    db::Query& q = newList();
    // Name pattern and category apply together, so the search looks within the category selected
    // in the combo pair.
    q.SQL.Add(kColumns +
              QStringLiteral(" Where a.CatID=b.CatID and Name like :X and a.CatID= :X2"));
    q.ParamByName(QStringLiteral("X")) = PhoneSearchPattern(mode, Edit1->text());
    // An empty category list gives id 0 instead of relying on the text of a combo without entries.
    q.ParamByName(QStringLiteral("X2")) =
        ComboBox1->count() == 0 ? 0 : ComboBox1->currentText().toInt();
    showList();
}

void TTelephone_Book::CategoryChosen() {
    // GenCat outlives the search: BB3Click uses it to choose the list shown after a deletion.
    GenCat = ComboBox1->currentIndex() < 0 ? 0 : ComboBox1->currentText().toInt();
    Search();
}

QList<QLineEdit*> TTelephone_Book::panelBoxes() const {
    return {E1, E2, E3, E4, E5, EE5, E6, E7, E8, E9, E10};
}

// Clears the text boxes only; the chosen category stays.
void TTelephone_Book::emptyPanel() {
    for (QLineEdit* e : panelBoxes()) e->clear();
}

// The box numbers do not follow the fields: E2 to E5 are the four telephones, EE5 is the mobile,
// E7 the site and E8 the email. GridDblClick has to keep the same pairing, or an update would swap
// columns.
PhoneEntry TTelephone_Book::panelEntry() const {
    PhoneEntry e;
    e.name = E1->text();
    // The id comes from the hidden combo. If the name chosen in EE1 is at position 2 and EE2 holds
    // "7" there, the entry gets category 7; without a choice it gets 0.
    e.catId = EE2->currentIndex() < 0 ? 0 : EE2->currentText().toInt();
    e.mobile = EE5->text();
    e.tel1 = E2->text();
    e.tel2 = E3->text();
    e.tel3 = E4->text();
    e.tel4 = E5->text();
    e.fax = E6->text();
    e.email = E8->text();
    e.site = E7->text();
    e.address = E9->text();
    e.notes = E10->text();
    return e;
}

void TTelephone_Book::GridDblClick(int row) {
    Panel1->setVisible(true);
    E2->setFocus();
    // For a row outside the list the panel still opens, but its contents and GenSn stay as they
    // were.
    if (row < 0 || row >= Model->rowCount()) return;
    // The combos must be filled before findText can find the name.
    Fill_Tel_Categories(session().db(), EE2, EE1);
    const int catId = Model->text(row, QStringLiteral("CatID")).toInt();
    // A name that is not found gives -1, which leaves the combo without a choice.
    EE1->setCurrentIndex(EE1->findText(Tel_Category_Name(session().db(), catId)));
    E1->setText(Model->text(row, QStringLiteral("Name")));
    EE5->setText(Model->text(row, QStringLiteral("Mobile")));
    E2->setText(Model->text(row, QStringLiteral("Tel1")));
    E3->setText(Model->text(row, QStringLiteral("Tel2")));
    E4->setText(Model->text(row, QStringLiteral("Tel3")));
    E5->setText(Model->text(row, QStringLiteral("Tel4")));
    E6->setText(Model->text(row, QStringLiteral("Fax")));
    E8->setText(Model->text(row, QStringLiteral("Email")));
    E7->setText(Model->text(row, QStringLiteral("Site")));
    E9->setText(Model->text(row, QStringLiteral("Address")));
    E10->setText(Model->text(row, QStringLiteral("Notes")));
    // Ties the panel to this row: BB2Click updates the entry with this key, whichever row is
    // current by then.
    GenSn = Model->text(row, QStringLiteral("Sn")).toInt();
}

void TTelephone_Book::ShowPanel() {
    Panel1->setVisible(true);
    E1->setFocus();
}

void TTelephone_Book::HidePanel() {
    for (QLineEdit* e : {E1, E2, E3, E4, E5, E6, E7, E8, E9}) e->clear();
    Panel1->setVisible(false);
}

void TTelephone_Book::B1Click() {
    Panel1->setVisible(true);
    // Refills the pair on opening, so the panel offers the categories as the database has them
    // now.
    Fill_Tel_Categories(session().db(), EE2, EE1);
    E1->setFocus();
}

// A refusal leaves the typed values in place. The cursor goes to the name because the name is the
// only thing SavePhoneEntry refuses.
void TTelephone_Book::BB1Click() {
    const QString refusal = SavePhoneEntry(session(), panelEntry());
    if (!refusal.isEmpty()) {
        Messages::Warning(refusal);
        E1->setFocus();
        return;
    }
    Messages::Box(QStringLiteral("تمت عملية تسجيل هذا الرقم "), MsgIcon::Confirmation);
    emptyPanel();
    listAll();
}

void TTelephone_Book::BB2Click() {
    const QString refusal = UpdatePhoneEntry(session(), GenSn, panelEntry());
    if (!refusal.isEmpty()) {
        Messages::Warning(refusal);
        // Two refusals are possible. With an entry chosen it must be the name, so the cursor goes
        // there; without one the user has to pick a row, so the focus is not sent to the name box.
        if (GenSn != 0) E1->setFocus();
        return;
    }
    Messages::Box(QStringLiteral("تمت عملية تسجيل هذا الرقم "), MsgIcon::Confirmation);
    emptyPanel();
    listAll();
}

void TTelephone_Book::BB3Click() {
    // Serves only as a guard; the name to delete is taken from the list below.
    if (E1->text().isEmpty()) {
        Messages::Info(QStringLiteral("يجب تحديد الاسم المراد حذفه"));
        return;
    }
    // The entry deleted is the one the question names: the list's current row.
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= Model->rowCount()) return;
    if (Messages::Box(
            QStringLiteral("هل ترغب في حذف بيانات  ") + Model->text(row, QStringLiteral("Name")),
            MsgIcon::Error, MsgButtons::YesNo) != MsgResult::Yes)
        return;
    // The key is read from the same row as the name in the question, and before the list is
    // reloaded, since row numbers no longer hold after that.
    const int sn = Model->text(row, QStringLiteral("Sn")).toInt();
    DeletePhoneEntry(session().db(), sn);
    // If the deleted entry was the one open for editing, its key is forgotten; otherwise an update
    // would address a row that is gone.
    if (sn == GenSn) GenSn = 0;
    listCategory(GenCat);
    emptyPanel();
    // Empties names and ids together so the pair stays matched. GridDblClick, B1Click, BB4Click
    // and BB5Click fill it again.
    EE1->clear();
    EE2->clear();
    Messages::Box(QStringLiteral("تم حذف هذا الاسم"), MsgIcon::Confirmation);
}

void TTelephone_Book::BB4Click() {
    emptyPanel();
    Fill_Tel_Categories(session().db(), EE2, EE1);
    E1->setFocus();
}

void TTelephone_Book::BB5Click() {
    Forms::OpenMade(this, Add_Catagory, new TAdd_Catagory(session(), this));
    // Stands after the opening of the category window so that groups changed there can appear in
    // the panel. The search pair is not refilled here; that happens in FormActivate.
    Fill_Tel_Categories(session().db(), EE2, EE1);
}

void TTelephone_Book::BB6Click() {
    emptyPanel();
    Panel1->setVisible(false);
    Search();
    // Runs last, so the window ends on the full list even when the search box still holds text.
    listAll();
}
