/*
 * Locks or unlocks an account after showing whose it is. Leaving the number field loads the name,
 * invoice, entry date and PF into read-only fields, and setBlock requires most of these before it
 * changes anything. Both lock buttons share that method and differ only in the flag. A separate
 * button checks the night audit and logs that an account was displayed, and a context menu opens
 * the cash receipt window.
 */
#include "cashier/TBlockAcc.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "cashier/DeskState.h"
#include "cashier/ReceiptNumbers.h"
#include "cashier/ReceiptSave.h"
#include "core/Functions.h"
#include "core/WindowRegistry.h"
#include "kit/Controls.h"
#include "platform/AppErrors.h"
#include "platform/Messages.h"

TBlockAcc* BlockAcc = nullptr;

namespace {

const QString kNoAccount = QStringLiteral("لا يوجد حساب بهذا الرقم");

}  // namespace

TBlockAcc::TBlockAcc(Session& session, QWidget* owner) : QDialog(owner), session_(session) {
    setObjectName(QStringLiteral("BlockAcc"));
    setWindowTitle(QStringLiteral("تفعيل / الغاء تفعيل  حساب موقوف مؤقتاً"));
    setLayoutDirection(Qt::RightToLeft);
    EE1 = Kit::NewDigitsEdit(this, "EE1");
    // The filter is installed on these fields too, so that entering one reaches the
    // Arabic_Keyboard call in eventFilter.
    const auto shownField = [this](const char* name) {
        auto* e = Kit::NewEdit(this, name);
        e->setReadOnly(true);
        e->installEventFilter(this);
        return e;
    };
    E1 = shownField("E1");
    E3 = shownField("E3");
    Edit1 = shownField("Edit1");
    E4 = shownField("E4");
    B1 = Kit::NewButton(this, "B1", QStringLiteral("عرض"));
    B2 = Kit::NewButton(this, "B2", QStringLiteral("قفل"));
    B3 = Kit::NewButton(this, "B3", QStringLiteral("الغاء قفل"));
    B4 = Kit::NewButton(this, "B4", QStringLiteral("اغلاق"));
    auto* g = new QGridLayout(this);
    int row = 0;
    // The caption and field share a row, and the counter moves on only after the field is placed.
    // Five calls use rows 0 to 4, which leaves row 5 for the buttons.
    const auto add = [&](const QString& caption, QWidget* w) {
        g->addWidget(new QLabel(caption, this), row, 0);
        g->addWidget(w, row++, 1, 1, 3);
    };
    add(QStringLiteral("حساب رقم"), EE1);
    add(QStringLiteral("الاســــــــم"), E1);
    add(QStringLiteral("رقم الفاتورة"), E3);
    add(QStringLiteral("تاريخ الدخول"), Edit1);
    add(QStringLiteral("رقم النزيل"), E4);
    g->addWidget(B1, row, 0);
    g->addWidget(B2, row, 1);
    g->addWidget(B3, row, 2);
    g->addWidget(B4, row, 3);

    PopupMenu1 = new QMenu(this);
    QAction* receipt = PopupMenu1->addAction(QStringLiteral("ايصال استلام نقدية"));
    receipt->setShortcut(QKeySequence(Qt::Key_F4));
    // Adding the action to the dialog as well as to the menu makes F4 work while the menu is
    // closed.
    addAction(receipt);
    connect(receipt, &QAction::triggered, this,
            [this] { WindowRegistry::Open(QStringLiteral("TRecepitForm"), session_, this); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });

    Kit::SetFocusOrder({EE1, B1, B2, B3, B4});
    EE1->installEventFilter(this);
    connect(B1, &QPushButton::clicked, this, &TBlockAcc::B1Click);
    connect(B2, &QPushButton::clicked, this, &TBlockAcc::B2Click);
    connect(B3, &QPushButton::clicked, this, &TBlockAcc::B3Click);
    connect(B4, &QPushButton::clicked, this, &QDialog::reject);
}

// Focus lost to another window does not reload the account, so switching away and back causes no
// repeated lookup or error message.
bool TBlockAcc::eventFilter(QObject* watched, QEvent* e) {
    if (watched == EE1 && e->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason)
        AppErrors::Guard([this] { AccountExit(); });
    if (watched == EE1 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Focus lands on the lock button, and leaving EE1 loads the account on the way. The
            // key is consumed, so this Enter only moves the focus and a further key press is
            // needed to lock.
            B2->setFocus();
            return true;
        }
    }
    if (watched != EE1 && e->type() == QEvent::FocusIn) Arabic_Keyboard();
    return QDialog::eventFilter(watched, e);
}

// Runs whenever EE1 is left with a number in it. After the not-found message the fields are still
// overwritten from the returned row, so the previous account's details do not remain beside the
// new number.
void TBlockAcc::AccountExit() {
    if (EE1->text().isEmpty()) return;
    const AccountRow a = Account_Of(Db(), EE1->text().toInt());
    if (!a.found) Messages::Error(kNoAccount);
    E3->setText(a.invoiceNo);
    E1->setText(a.name);
    Edit1->setText(a.enterDate);
    E4->setText(a.pf);
}

void TBlockAcc::B1Click() {
    if (EE1->text().isEmpty()) {
        Messages::Warning(QStringLiteral("يجب تحديد رقم الحساب"));
        EE1->setFocus();
        return;
    }
    // Checked before the account is read, so during a blocking night audit nothing is looked up or
    // logged by this button.
    if (NightAuditBlocks(session_)) {
        Messages::Error(MoneyMsg::NightAudit);
        return;
    }
    const AccountRow a = Account_Of(Db(), EE1->text().toInt());
    if (!a.found) {
        Messages::Error(kNoAccount);
        return;
    }
    E3->setText(a.invoiceNo);
    E1->setText(a.name);
    Edit1->setText(a.enterDate);
    E4->setText(a.pf);
    // Reached only for an account that was found; refused attempts leave no log entry.
    Register_Operation(session(), QStringLiteral("عرض"), QStringLiteral("حساب "), EE1->text(), 0);
    for (QLineEdit* e : {EE1, E1, E3, E4}) e->clear();
    EE1->setFocus();
}

void TBlockAcc::setBlock(bool blocked) {
    // The order matters: the block call comes last and is skipped when the name, invoice or PF is
    // blank. An empty PF would otherwise reach it as 0. The entry date is not required. A false
    // return from Set_Account_Block gives the same message as a blank field.
    if (E1->text().isEmpty() || E3->text().isEmpty() || E4->text().isEmpty() ||
        !Set_Account_Block(Db(), EE1->text(), E4->text().toInt(), blocked)) {
        Messages::Error(QStringLiteral("يرجي عرض الحساب بصورة صحيحة"));
        return;
    }
    Messages::Box(blocked ? QStringLiteral("تم قفل الحساب بصورة مؤقته")
                          : QStringLiteral("تم تفعيل الحساب بصورة صحيحة"),
                  MsgIcon::Confirmation);
    // All five fields are emptied after a success, so pressing either button again is refused
    // until an account is loaded. After a refusal they keep their contents for correction.
    for (QLineEdit* e : {EE1, E1, E3, Edit1, E4}) e->clear();
    EE1->setFocus();
}

void TBlockAcc::B2Click() {
    setBlock(true);
}

void TBlockAcc::B3Click() {
    setBlock(false);
}
