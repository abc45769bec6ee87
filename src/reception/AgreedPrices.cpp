/*
 * Keeps the price overrides of cash rooms and temporary accounts. Two constant tables hold the
 * statements, texts and flags, and every function and the window take one of them as a parameter,
 * so neither path names a database table itself. In the window a key typed in E1 is checked, the
 * price follows in E2, and B1Click hands both to AddSpecialPrice, which checks the key once more
 * inside its transaction before writing. After an add or a confirmed delete the grid is read again
 * from the database.
 */
#include "reception/AgreedPrices.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Functions.h"
#include "core/Numbering.h"
#include "kit/Controls.h"
#include "kit/DecimalField.h"
#include "platform/QueryModel.h"

const SpecialPriceTable& CashSpecialPrices() {
    // Built on the first call and kept until the program ends, so a caller may hold the returned
    // reference, as SpecialPriceWindow does in table_.
    static const SpecialPriceTable t{
        QStringLiteral("اسعار خاصة للزبائن النقدي"),
        QStringLiteral("رقم الغرفــــــــة"),
        QStringLiteral("Select roomno, price from cashsp"),
        QStringLiteral("roomno"),
        QStringLiteral("رقم الغرفة"),
        false,
        true,
        QStringLiteral("لا توجد غرفة بهذا الرقم"),
        MsgIcon::Error,
        QStringLiteral("Select roomno from cashsp where roomno=:X1"),
        QStringLiteral("تم تحديد سعر خاص لهذه الغرفة سابقاً"),
        QStringLiteral("insert into cashsp (roomno,price) values (:x1,:x2)"),
        QStringLiteral("Delete from cashsp where roomno=:X1"),
        QStringLiteral("تم اضافة سعر خاص لهذه الغرفة")};
    return t;
}

const SpecialPriceTable& MasterSpecialPrices() {
    static const SpecialPriceTable t{
        QStringLiteral("اسعار خاصة للحسابات المؤقتة"),
        QStringLiteral("رقم الماستر"),
        QStringLiteral("Select ACCNO, price from mastersp"),
        QStringLiteral("ACCNO"),
        QStringLiteral("رقم الماستر"),
        true,
        false,
        QStringLiteral("لا يوجد حساب مؤقت بهذا الرقم"),
        MsgIcon::Warning,
        QStringLiteral("Select accno from mastersp where accno=:X1"),
        QStringLiteral("تم تحديد سعر خاص لهذا الحساب المؤقت سابقاً"),
        QStringLiteral("insert into mastersp (accno,price) values (:x1,:x2)"),
        QStringLiteral("Delete from mastersp where accno=:X1"),
        QStringLiteral("تم اضافة سعر خاص لهذا الحساب المؤقت")};
    return t;
}

namespace {
QVariant keyValue(const SpecialPriceTable& t, const QString& key) {
    // toInt() gives 0 for text that is no whole number, so an account key "57" is bound as 57 and
    // "5x" as 0. A room number stays text, which keeps "012" distinct from "12".
    return t.numericKey ? QVariant(key.toInt()) : QVariant(key);
}
}  // namespace

bool SpecialPriceKeyValid(db::Connection& c, const SpecialPriceTable& t, const QString& key) {
    // numericKey decides more than the binding: it also selects which check runs, so a further
    // table with integer keys would be tested as a temporary account.
    return t.numericKey ? Is_Open_MasterNo(c, key) : Room_Exists(c, key);
}

SpecialPriceSave AddSpecialPrice(const Session& s, const SpecialPriceTable& t, const QString& key,
                                 const QString& price) {
    db::Connection& c = s.db();
    db::Transaction tr(c);
    // The front office lock first, then the key read: a check-out removes its
    // stay's special price under the lock, so an account another workstation
    // is closing meanwhile is found closed and gets no price of its own.
    Numbering::Lock(c, Numbering::Series::Folio);
    if (!SpecialPriceKeyValid(c, t, key)) return SpecialPriceSave::KeyMissing;
    // The look-up follows the lock so that when two desks add the same key, the second finds the
    // first one's row and gets Taken. Both refusals return ahead of the insert and the commit, so
    // they leave no price and no log row.
    if (db::Exists(c, t.find, {{QStringLiteral("X1"), keyValue(t, key)}}))
        return SpecialPriceSave::Taken;
    const Money amount = DecimalAmount(price);
    db::Exec(c, t.insert,
             {{QStringLiteral("x1"), keyValue(t, key)}, {QStringLiteral("x2"), amount}});
    // The log takes the price as it was typed, while the row stores the amount parsed from it. It
    // has to stay ahead of commit() to belong to the same transaction as the insert.
    Register_Operation(s, QStringLiteral("سعر خاص"), price, key, 0);
    tr.commit();
    return SpecialPriceSave::Added;
}

void DeleteSpecialPrice(db::Connection& c, const SpecialPriceTable& t, const QString& key) {
    db::Exec(c, t.remove, {{QStringLiteral("X1"), keyValue(t, key)}});
}

SpecialPriceWindow::SpecialPriceWindow(Session& session, QWidget* owner, const char* objectName,
                                       const SpecialPriceTable& table)
    : SearchWindow(session, owner, objectName, table.caption), table_(table) {
    resize(380, 420);
    E1 = Kit::NewEdit(this, "E1");
    // Enter in the key runs the key check before the price.
    E1->setProperty("ownEnter", true);
    E2 = Kit::NewEdit(this, "E2");
    DecimalOnly(E2);
    B1 = Kit::NewButton(this, "B1", QStringLiteral("حفظ"));
    B2 = Kit::NewButton(this, "B2", QStringLiteral("خروج"));

    Model->addColumn(table.keyHeader, table.keyField, 120);
    Model->addColumn(QStringLiteral("السعـــر"), QStringLiteral("price"), 120);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(table.keyCaption, this), 0, 0);
    fields->addWidget(E1, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("السعر الخاص"), this), 1, 0);
    fields->addWidget(E2, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(B1);
    buttons->addWidget(B2);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(fields);
    lay->addLayout(buttons);
    lay->addWidget(DBGrid1);
    Kit::SetFocusOrder({E1, E2, B1});

    connect(E1, &QLineEdit::returnPressed, this, &SpecialPriceWindow::E1Enter);
    connect(B1, &QPushButton::clicked, this, &SpecialPriceWindow::B1Click);
    connect(B2, &QPushButton::clicked, this, &QDialog::reject);
}

// Each showing reads the list again, so a window that was hidden comes back with the current rows.
void SpecialPriceWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void SpecialPriceWindow::openList() {
    newList().SQL.Add(table_.list);
    showList();
}

void SpecialPriceWindow::FormActivate() {
    openList();
}

bool SpecialPriceWindow::keyChecked() {
    // An early check for the user's benefit, made without the lock. The answer may be outdated by
    // the time of saving, which is why AddSpecialPrice doesn't rely on it.
    if (SpecialPriceKeyValid(session().db(), table_, E1->text())) return true;
    Messages::Box(table_.keyMissing, table_.keyMissingIcon);
    E1->setFocus();
    return false;
}

void SpecialPriceWindow::E1Enter() {
    // With the cash table, Enter on an empty key moves on to the price; with the account table the
    // empty key goes through the check like any other. Either way B1Click saves nothing while the
    // key is empty.
    if (table_.emptyKeyPasses && E1->text().isEmpty()) {
        E2->setFocus();
        return;
    }
    if (keyChecked()) E2->setFocus();
}

void SpecialPriceWindow::B1Click() {
    if (E1->text().isEmpty() || E2->text().isEmpty()) return;
    // The two refusals keep both fields as typed so the entry can be corrected; only Added goes on
    // to clear them and reload the grid.
    switch (AddSpecialPrice(session(), table_, E1->text(), E2->text())) {
        case SpecialPriceSave::KeyMissing:
            Messages::Box(table_.keyMissing, table_.keyMissingIcon);
            E1->setFocus();
            return;
        case SpecialPriceSave::Taken:
            Messages::Error(table_.taken);
            return;
        case SpecialPriceSave::Added:
            break;
    }
    Messages::Box(table_.added, MsgIcon::Confirmation);
    E1->clear();
    E2->clear();
    E1->setFocus();
    openList();
}

void SpecialPriceWindow::GridDblClick(int row) {
    if (row < 0 || row >= Model->rowCount()) return;
    const QString key = Model->text(row, table_.keyField);
    // The fields are filled before the question and keep their contents after either answer. That
    // is the way to change a price: double-click the row of room 101 at 300, answer yes, type 350
    // over the price and save, which adds the row anew.
    E1->setText(key);
    E2->setText(Model->text(row, QStringLiteral("price")));
    if (Messages::Box(QStringLiteral("هل انت متاكد من حذف هذه الغرفة من الاسعار الخاصة"),
                      MsgIcon::Error, MsgButtons::YesNo) != MsgResult::Yes)
        return;
    // Deletes by the key read from the row before the question, not by what E1 holds now.
    DeleteSpecialPrice(session().db(), table_, key);
    openList();
}
