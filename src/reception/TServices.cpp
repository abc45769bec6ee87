/*
 * Maintains the rows of `service`, where category and code together identify a service, and prints
 * them as a price list. The window collects its fields with entry(), the free functions check and
 * write them, and refused() turns a returned refusal into a message and puts the focus on the
 * field at fault. A double click stores the row's key in GenServ and GenCode, and a change writes
 * to that key, while a deletion takes the grid's current row. The list is read again after an add,
 * a change or a delete.
 */
#include "reception/TServices.h"
#include "kit/ListHeading.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/Functions.h"
#include "kit/Controls.h"
#include "kit/DecimalField.h"
#include "platform/Messages.h"
#include "platform/QueryModel.h"

TServices* Services = nullptr;

// Returns the first failure, so the user is led through the fields one at a time. The second value
// is the object name of a control in TServices, and renaming that control would lose the focus
// move.
ServiceRefusal CheckServiceFields(const ServiceEntry& e) {
    if (e.code.isEmpty()) return {QStringLiteral("الرجاء تحديد رقم الخدمة"), QStringLiteral("E4")};
    if (e.category.isEmpty())
        return {QStringLiteral("الرجاء تحديد نوع الخدمة"), QStringLiteral("E3")};
    if (e.name.isEmpty()) return {QStringLiteral("الرجاء تحديد البيــان"), QStringLiteral("E1")};
    if (e.price.isEmpty()) return {QStringLiteral("الرجاء تحديد السعر"), QStringLiteral("E2")};
    // Checked here because AddService and ChangeService convert the price with DecimalAmount
    // without looking at it again. The true marks it as an error, where the empty fields above
    // keep the information icon.
    if (!IsAmountText(e.price))
        return {QStringLiteral("«%1» ليس مبلغاً صحيحاً، يكتب المبلغ بثلاثة أرقام عشرية على الأكثر")
                    .arg(e.price),
                QStringLiteral("E2"), true};
    return {};
}

// Refuses before the transaction begins, first for bad fields and then for a pair already in use.
// The insert and the log call share one transaction.
ServiceRefusal AddService(const Session& s, const ServiceEntry& e) {
    db::Connection& c = s.db();
    const ServiceRefusal empty = CheckServiceFields(e);
    if (empty.refused()) return empty;
    // The number is compared and stored as an integer, so "007" and "7" are the same code.
    const int code = e.code.toInt();
    // Both parts are compared: code 7 may exist in two categories, but not twice in one.
    if (db::Exists(c, QStringLiteral("Select Code From service where catagory= :x1 and Code= :X2"),
                   {{QStringLiteral("x1"), e.category}, {QStringLiteral("X2"), code}}))
        return {QStringLiteral("يوجد صنف سابق بنفس الرقم"), QStringLiteral("E4"), true};
    db::Transaction t(c);
    db::Exec(c,
             QStringLiteral("Insert into service (Catagory, Code, Service, EService, Price) "
                            "Values (:X1, :X2, :X3, :X4, :X5)"),
             {{QStringLiteral("X1"), e.category},
              {QStringLiteral("X2"), code},
              {QStringLiteral("X3"), e.name},
              {QStringLiteral("X4"), e.englishName},
              {QStringLiteral("X5"), DecimalAmount(e.price)}});
    Register_Operation(s, QStringLiteral("تحديد سعر الخدمات"), e.name, e.name, 0);
    t.commit();
    return {};
}

// The row is found by the category and code passed separately; those inside the entry are ignored,
// so a service keeps its key. Nothing is checked here, so the caller must run CheckServiceFields
// first.
qint64 ChangeService(db::Connection& c, const QString& category, int code, const ServiceEntry& e) {
    return db::Exec(c,
                    QStringLiteral("Update service Set Service= :X3, Price= :X4, EService= :X5 "
                                   "Where Catagory= :X1 and Code= :X2"),
                    {{QStringLiteral("X1"), category},
                     {QStringLiteral("X2"), code},
                     {QStringLiteral("X3"), e.name},
                     {QStringLiteral("X4"), DecimalAmount(e.price)},
                     {QStringLiteral("X5"), e.englishName}});
}

// Deletes without asking whether the service is in use; B2Click makes that check beforehand.
void DeleteService(db::Connection& c, const QString& category, int code) {
    db::Exec(c, QStringLiteral("Delete From service Where Catagory= :X1 and Code= :X2"),
             {{QStringLiteral("X1"), category}, {QStringLiteral("X2"), code}});
}

// An empty category lists every service, grouped by the sort order; otherwise a where line is
// placed between the select and the order by.
Report ServicePriceList(db::Connection& c, const QString& category) {
    db::Query q(&c);
    q.SQL.Add(QStringLiteral("Select * From service"));
    if (!category.isEmpty()) {
        q.SQL.Add(QStringLiteral("Where Catagory= :X1"));
        // Bound only in this branch, because the parameter exists in the text only when the where
        // line was added.
        q.ParamByName(QStringLiteral("X1")) = category;
    }
    q.SQL.Add(QStringLiteral("Order By Catagory, Code"));
    q.Open();
    using Align = Report::Align;
    Report r;
    r.title = QStringLiteral("قائمة اسعار الخدمات");
    ListHeading(r.PageHeader, Hotel_Name(c), r.title);
    r.PageHeader.height = 20;
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 12, Align::Center);
    r.AddColumn(QStringLiteral("الرقم"), QStringLiteral("Code"), 18, Align::Center);
    r.AddColumn(QStringLiteral("البيان"), QStringLiteral("Service"), 70);
    r.AddColumn(QStringLiteral("نوع الخدمة"), QStringLiteral("Catagory"), 55);
    r.AddColumn(QStringLiteral("السعر"), QStringLiteral("Price"), 30, Align::Left,
                QStringLiteral("0.000"));
    r.SetRows(q);
    return r;
}

// ---------------------------------------------------------------- window

TServices::TServices(Session& session, QWidget* owner)
    : SearchWindow(session, owner, "Services", QStringLiteral("الخدمات")) {
    resize(720, 520);
    E3 = Kit::NewCombo(this, "E3");
    E3->setEditable(false);
    EE3 = Kit::NewCombo(this, "EE3");
    EE3->setEditable(false);
    // Follows E3 by index and is not shown, since the user picks the category by name.
    EE3->setVisible(false);
    E4 = Kit::NewDigitsEdit(this, "E4");
    // Nine digits end at 999999999, below the int limit of 2147483647, so toInt cannot overflow on
    // this field.
    E4->setMaxLength(9);  // a whole number the code column holds
    E1 = Kit::NewEdit(this, "E1");
    E2 = Kit::NewEdit(this, "E2");
    DecimalOnly(E2);
    MoneyOnLeave(E2);
    Edit1 = Kit::NewEdit(this, "Edit1");
    // The English name is typed from left to right, unlike the Arabic fields around it.
    Edit1->setLayoutDirection(Qt::LeftToRight);
    B1 = Kit::NewButton(this, "B1", QStringLiteral("حفظ"));
    B2 = Kit::NewButton(this, "B2", QStringLiteral("حذف"));
    B3 = Kit::NewButton(this, "B3", QStringLiteral("اغلاق"));
    BitBtn1 = Kit::NewButton(this, "BitBtn1", QStringLiteral("تعديل-F10"));
    BitBtn2 = Kit::NewButton(this, "BitBtn2", QStringLiteral("طباعة"));

    Model->addColumn(QStringLiteral("نوع الخدمة"), QStringLiteral("Catagory"), 130);
    Model->addColumn(QStringLiteral("الرقم"), QStringLiteral("Code"), 60);
    Model->addColumn(QStringLiteral("البيان"), QStringLiteral("Service"), 180);
    Model->addColumn(QStringLiteral("السعر"), QStringLiteral("Price"), 80,
                     QueryModel::Format::Money);
    Model->addColumn(QStringLiteral("Description"), QStringLiteral("EService"), 160);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("نوع الخدمة"), this), 0, 0);
    fields->addWidget(E3, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("رقم الخدمة"), this), 1, 0);
    fields->addWidget(E4, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("البيـــــــان"), this), 2, 0);
    fields->addWidget(E1, 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("البيان Eng"), this), 3, 0);
    fields->addWidget(Edit1, 3, 1);
    fields->addWidget(new QLabel(QStringLiteral("السعـــــر"), this), 4, 0);
    fields->addWidget(E2, 4, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {B1, BitBtn1, B2, BitBtn2, B3}) buttons->addWidget(b);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(fields);
    lay->addLayout(buttons);
    lay->addWidget(DBGrid1);
    Kit::SetFocusOrder({E3, E4, E1, Edit1, E2, B1, B2, B3, DBGrid1, BitBtn2, BitBtn1});

    Edit1->installEventFilter(this);
    // eventFilter has no case of its own for the grid; its events are passed on to SearchWindow.
    DBGrid1->installEventFilter(this);
    // Keeps the account number on the same row as the chosen name.
    connect(E3, &QComboBox::currentIndexChanged, EE3, &QComboBox::setCurrentIndex);
    connect(B1, &QPushButton::clicked, this, &TServices::B1Click);
    connect(B2, &QPushButton::clicked, this, &TServices::B2Click);
    connect(B3, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn1, &QPushButton::clicked, this, &TServices::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TServices::BitBtn2Click);
    // F5 runs the same steps as showing the window: it fills the categories again, reads the list
    // and returns the focus to the category.
    connect(new QShortcut(QKeySequence(Qt::Key_F5), this), &QShortcut::activated, this,
            &TServices::FormShow);
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this,
            &TServices::BitBtn1Click);
}

void TServices::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Switches the keyboard to English while the English name has the focus and back to Arabic when it
// leaves. Neither event is consumed here, so the field still handles its own focus change.
bool TServices::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit1 && event->type() == QEvent::FocusIn) English_Keyboard();
    if (watched == Edit1 && event->type() == QEvent::FocusOut) Arabic_Keyboard();
    return SearchWindow::eventFilter(watched, event);
}

void TServices::openList() {
    newList().SQL.Add(QStringLiteral("Select * From service Order By Catagory, Code"));
    showList();
}

void TServices::FormShow() {
    Fill_Accounts_By_No(session().db(), EE3, E3);
    openList();
    E3->setFocus();
}

// The values follow the member order of ServiceEntry, not the numbering of the controls: category,
// code, name, English name, price. A swap would still compile, as all five are texts.
ServiceEntry TServices::entry() const {
    return {E3->currentText(), E4->text(), E1->text(), Edit1->text(), E2->text()};
}

// Returns true once the message has been shown, so a handler can check and stop in one line. If no
// control has the given name, the focus stays where it is.
bool TServices::refused(const ServiceRefusal& r) {
    if (!r.refused()) return false;
    Messages::Box(r.message, r.error ? MsgIcon::Error : MsgIcon::Information);
    if (auto* w = findChild<QWidget*>(r.field)) w->setFocus();
    return true;
}

// Fills the fields and remembers the row's key apart from them, so editing the category or number
// afterwards does not alter which row a change writes to.
void TServices::GridDblClick(int row) {
    if (row < 0 || row >= Model->rowCount()) return;
    // A category missing from E3 gives -1 and an empty choice, which CheckServiceFields then
    // refuses.
    E3->setCurrentIndex(E3->findText(Model->text(row, QStringLiteral("Catagory"))));
    E4->setText(Model->text(row, QStringLiteral("Code")));
    E1->setText(Model->text(row, QStringLiteral("Service")));
    Edit1->setText(Model->text(row, QStringLiteral("EService")));
    E2->setText(Model->text(row, QStringLiteral("Price")));
    GenServ = Model->text(row, QStringLiteral("Catagory"));
    GenCode = Model->text(row, QStringLiteral("Code")).toInt();
    E1->setFocus();
}

// A refusal leaves the fields as typed for correction. After a successful add the category is
// kept, so several services of one category can be entered in a row.
void TServices::B1Click() {
    if (refused(AddService(session(), entry()))) return;
    Messages::Box(QStringLiteral("تمت عملية تحديد السعر"), MsgIcon::Confirmation);
    openList();
    E4->clear();
    E1->clear();
    Edit1->clear();
    E2->clear();
    E4->setFocus();
}

// The fields are checked first, then whether a row was loaded: GenServ stays empty until the first
// double click.
void TServices::BitBtn1Click() {
    if (refused(CheckServiceFields(entry()))) return;
    // Only a row loaded from the list is changed.
    if (GenServ.isEmpty()) {
        Messages::Info(QStringLiteral("الرجاء اختيار الخدمة من القائمة اولاً"));
        DBGrid1->setFocus();
        return;
    }
    ChangeService(session().db(), GenServ, GenCode, entry());
    Messages::Box(QStringLiteral("تم تعديل الصنف بنجاح"), MsgIcon::Confirmation);
    openList();
    DBGrid1->setFocus();
}

// Works on the grid's current row, whatever the fields hold. Answering no only reads the list
// again, and with no current row nothing happens.
void TServices::B2Click() {
    if (!Messages::AskWarning(QStringLiteral("هل انت متأكد من اجراء عملية الحذف ؟"))) {
        openList();
        return;
    }
    const int row = DBGrid1->currentRow();
    if (row < 0) return;
    const QString category = Model->text(row, QStringLiteral("Catagory"));
    const int code = Model->text(row, QStringLiteral("Code")).toInt();
    // A service with earlier transactions is kept, so the check has to come before the delete.
    if (Service_Code_Used(session().db(), category, code)) {
        Messages::Error(QStringLiteral("توجد حركة سابقة بنفس رقم الصنف لذلك لا يمكن حذفه"));
        return;
    }
    DeleteService(session().db(), category, code);
    openList();
}

// Prints the category chosen in E3, or the whole list when none is chosen, because currentText is
// then empty.
void TServices::BitBtn2Click() {
    ServicePriceList(session().db(), E3->currentText()).Preview(this);
}
