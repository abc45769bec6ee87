/*
 * Lets the operator look up a voucher sequence by its code and then show, skip or set its next
 * number. Leaving the code field fetches the account name, and that name is the proof the buttons
 * ask for before they act. Editing the code clears the name, so an action needs a fresh lookup.
 * The sequence itself lives in the database, and the label is read again after each change.
 */
#include "cashier/TAdjust_receipt.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "cashier/ReceiptNumbers.h"
#include "core/Functions.h"
#include "kit/Controls.h"
#include "platform/AppErrors.h"
#include "platform/Messages.h"

TAdjust_receipt* Adjust_receipt = nullptr;

TAdjust_receipt::TAdjust_receipt(Session& session, QWidget* owner)
    : QDialog(owner), session_(session) {
    setObjectName(QStringLiteral("Adjust_receipt"));
    setWindowTitle(QStringLiteral("ضبط ارقام الايصالات"));
    setLayoutDirection(Qt::RightToLeft);
    edt11 = Kit::NewDigitsEdit(this, "edt11");
    edt22 = Kit::NewEdit(this, "edt22");
    edt22->setReadOnly(true);
    edt1 = Kit::NewDigitsEdit(this, "edt1");
    lbl1 = new QLabel(this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    btn4 = Kit::NewButton(this, "btn4", QString());
    btn4->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    btn1 = Kit::NewButton(this, "btn1", QStringLiteral("تخطي"));
    btn3 = Kit::NewButton(this, "btn3", QStringLiteral("ضبط"));
    btn2 = Kit::NewButton(this, "btn2", QStringLiteral("اغلاق"));
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("رقم الحساب"), this), 0, 0);
    g->addWidget(edt11, 0, 1);
    g->addWidget(edt22, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("الرقم التالي"), this), 1, 0);
    g->addWidget(lbl1, 1, 1);
    g->addWidget(btn4, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("الرقم المطلوب"), this), 2, 0);
    g->addWidget(edt1, 2, 1);
    g->addWidget(btn1, 3, 0);
    g->addWidget(btn3, 3, 1);
    g->addWidget(btn2, 3, 2);
    Kit::SetFocusOrder({edt11, edt1, btn3, btn1, btn2});
    edt11->installEventFilter(this);
    // Keeps the name tied to the code it was looked up for. Without this, a name fetched for one
    // code would let named() pass after another code was typed.
    connect(edt11, &QLineEdit::textChanged, edt22, &QLineEdit::clear);
    connect(btn4, &QPushButton::clicked, this, &TAdjust_receipt::btn4Click);
    connect(btn1, &QPushButton::clicked, this, &TAdjust_receipt::btn1Click);
    connect(btn3, &QPushButton::clicked, this, &TAdjust_receipt::btn3Click);
    connect(btn2, &QPushButton::clicked, this, &QDialog::reject);
}

// Leaving the code field looks up its name, except when focus is lost because another window
// became active. The event is still passed on, since the line edit needs its own focus handling.
bool TAdjust_receipt::eventFilter(QObject* watched, QEvent* e) {
    if (watched == edt11 && e->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason)
        AppErrors::Guard([this] { CodeExit(); });
    if (watched == edt11 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Moving the focus triggers the lookup through the focus-out branch above. Returning true
        // keeps the key from the dialog, where Enter could press a default button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            edt1->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

int TAdjust_receipt::code() const {
    return Voucher_Sequence(edt11->text());
}

// Looks the name up by the number as typed, whereas the sequence calls use code(). An empty field
// needs no work, as the textChanged connection has already cleared the name.
void TAdjust_receipt::CodeExit() {
    if (!edt11->text().isEmpty()) edt22->setText(Account_Name(Db(), edt11->text().toInt()));
}

// Precondition of the three sequence buttons: the account name must be filled. When it is blank
// the operator is told and the caller stops.
bool TAdjust_receipt::named() {
    if (!edt22->text().isEmpty()) return true;
    Messages::Error(QStringLiteral("يجب تحديد المركز المراد ضبط ايصالاته"));
    return false;
}

void TAdjust_receipt::btn4Click() {
    if (!named()) return;
    lbl1->setText(Next_Voucher_Text(Db(), code()));
}

void TAdjust_receipt::btn1Click() {
    if (!named()) return;
    if (!Messages::AskWarning(QStringLiteral("هل ترغب فعلاً في الغاء ايصال والتخطي للرقم التالي ")))
        return;
    // Taken before the skip, because the label is overwritten below. The number really cancelled
    // can differ from the one on screen, for instance when the label was read some time ago; a
    // non-empty answer from SkippedOtherNumber is shown as a warning.
    const QString shown = lbl1->text();
    const QString cancelled = Skip_Voucher_No(session_, code());
    lbl1->setText(Next_Voucher_Text(Db(), code()));
    if (const QString told = SkippedOtherNumber(shown, cancelled); !told.isEmpty())
        Messages::Warning(told);
}

void TAdjust_receipt::btn3Click() {
    if (!named()) return;
    if (edt1->text().isEmpty()) return;
    if (!Messages::AskWarning(QStringLiteral("هل ترغب فعلاً في ضبط رقم الايصال للرقم  ") +
                              edt1->text()))
        return;
    Set_Next_Voucher_No(session_, code(), edt1->text().toInt(), edt22->text());
    // With the field empty, a second press stops at the check above instead of setting the same
    // number again. The label is then read from the sequence, not copied from what was typed.
    edt1->clear();
    lbl1->setText(Next_Voucher_Text(Db(), code()));
}
