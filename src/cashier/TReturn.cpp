/*
 * Drives the refund window: leaving a field normalises the number, room or amount, and B1Click
 * packs the fields into a RefundEntry for Save_Refund. RoomExit supplies the resolved room in RmNo
 * and, for an occupied room, the guests and the invoice number that go into that entry. The number
 * shown in automatic mode is provisional, and the result of the save carries the final one.
 */
#include "cashier/TReturn.h"

#include <QGridLayout>
#include <QLabel>

#include "cashier/FolioRules.h"
#include "core/AmountInWords.h"
#include "core/Functions.h"
#include "core/TPasswordDlg.h"
#include "kit/DecimalField.h"
#include "platform/Messages.h"

TReturn* Return = nullptr;

TReturn::TReturn(Session& session, QWidget* owner)
    : MoneyForm(session, owner, "Return", QStringLiteral("ايصال ترجيع")) {
    L1 = Kit::NewDigitsEdit(this, "L1");
    E1 = Kit::NewEdit(this, "E1");
    E3 = Kit::NewCombo(this, "E3");
    E3->setEditable(true);
    E3->lineEdit()->setReadOnly(true);
    E4 = Kit::NewEdit(this, "E4");
    DecimalOnly(E4);
    E5 = Kit::NewCombo(this, "E5");
    // Editable, so a free description can be typed besides the two listed ones.
    E5->setEditable(true);
    E5->addItems({QStringLiteral("اقفال حساب غرفة"), QStringLiteral("تسوية حساب نزيل")});
    E5->setCurrentIndex(-1);
    B1 = Kit::NewButton(this, "B1", QStringLiteral("حفظ"));
    B3 = Kit::NewButton(this, "B3", QStringLiteral("خروج"));
    E2 = Kit::NewEdit(this, "E2");
    E2->setEnabled(false);
    Edit1 = NewAmountWordsField(this, "Edit1");
    Edit2 = Kit::NewEdit(this, "Edit2");
    Edit2->setReadOnly(true);
    RG1 = Kit::NewCombo(this, "RG1");
    RG1->addItems(PaymentMethods());
    RG1->setCurrentIndex(-1);
    EE9 = Kit::NewEdit(this, "EE9");
    EE8 = Kit::NewEdit(this, "EE8");

    auto* g = new QGridLayout(this);
    int row = 0;
    const auto add = [&](const QString& caption, QWidget* w) {
        g->addWidget(new QLabel(caption, this), row, 0);
        g->addWidget(w, row++, 1);
    };
    add(QStringLiteral("رقم الايصال"), L1);
    add(QStringLiteral("التاريخ"), E2);
    add(QStringLiteral("رقم الغرفة"), E1);
    add(QStringLiteral("رقم الفاتورة"), Edit2);
    add(QStringLiteral("الاسم"), E3);
    add(QStringLiteral("مبلغ قدره"), E4);
    add(QStringLiteral("بالحروف"), Edit1);
    add(QStringLiteral("طريقة الترجيع"), RG1);
    add(QStringLiteral("رقم الصك"), EE9);
    add(QStringLiteral("المصرف"), EE8);
    add(QStringLiteral("البيــــان"), E5);
    g->addWidget(B1, row, 0);
    g->addWidget(B3, row, 1);

    Kit::SetFocusOrder({L1, E1, E3, E4, E5, B1, B3, RG1, EE9, EE8});
    focusOrder_ = Kit::FocusOrder(
        {{L1}, {E1}, {E3, {}, E4}, {E4, {}, RG1}, {RG1}, {EE9}, {EE8}, {E5, {}, B1}, {B1}});
    watch({L1, E1, E3, E4, E5, RG1, EE9, EE8, B1, B3});
    connect(B1, &QPushButton::clicked, this, [this] { B1Click(); });
    connect(B3, &QPushButton::clicked, this, &QDialog::reject);
}

// A hotelReceiptNo of 0 means refund numbers are proposed automatically; otherwise the operator
// types them.
bool TReturn::automatic() const {
    return session().hotelReceiptNo == 0;
}

void TReturn::showEvent(QShowEvent* e) {
    MoneyForm::showEvent(e);
    FormShow();
}

// Lifts the read-only state before deciding again, so a window shown a second time follows the
// session's current numbering mode. In automatic mode the focus skips the number and starts at the
// room.
void TReturn::FormShow() {
    L1->setReadOnly(false);
    L1->setFocus();
    if (automatic()) {
        L1->setText(Peek_Voucher_No(Db(), 56));
        L1->setReadOnly(true);
        E1->setFocus();
    }
    E2->setText(session().businessDate.date().toString(QStringLiteral("dd/MM/yyyy")));
}

// Empty text turns into 0 first; a number too large for an int also ends as 0, because toInt()
// returns 0 on failure.
void TReturn::L1Exit() {
    if (L1->text().isEmpty()) L1->setText(QStringLiteral("0"));
    L1->setText(SevenDigits(L1->text().toInt()));
}

// Upper-cases the text before the lookup. The typed form stays in E1 while the resolved room goes
// to RmNo, and both travel in the entry. Guests and invoice number are loaded only for an occupied
// room; no message is shown here otherwise.
void TReturn::RoomExit() {
    if (E1->text().isEmpty()) return;
    E1->setText(E1->text().toUpper());
    const QString found = FolioRules::RoomForTyped(session().hotelCode, E1->text());
    if (!found.isEmpty()) RmNo = found;
    if (Room_Occupied(Db(), RmNo)) {
        Fill_Room_Guests(Db(), RmNo, E3);
        Edit2->setText(SixDigits(Room_Invoice_No(Db(), RmNo)));
    }
}

// Formats first and spells out the formatted text, so that figures and words agree.
void TReturn::AmountExit() {
    if (E4->text().isEmpty()) return;
    E4->setText(Format_Money(DecimalAmount(E4->text())));
    Edit1->setText(Amount_In_Words(E4->text()));
}

// Passes the fields on without checks of its own: PaymentIndex may be -1 and an empty invoice
// field becomes 0. A refused result returns before any field is cleared here, so the operator can
// correct the entry. The callback lets the save ask for the operator's confirmation.
bool TReturn::B1Click() {
    PaymentIndex = RG1->currentIndex();
    RefundEntry e;
    e.number = L1->text();
    e.automatic = automatic();
    e.roomText = E1->text();
    e.rmNo = RmNo;
    e.recipient = E3->currentText();
    e.amount = E4->text();
    e.description = E5->currentText();
    e.paymentIndex = PaymentIndex;
    e.chequeNo = EE9->text();
    e.bank = EE8->text();
    e.invoiceNo = Edit2->text().toInt();
    const MoneyDocResult r =
        Save_Refund(session(), e, [this] { return Confirm_Operator(session(), this); });
    if (refused(r)) return false;
    E2->setText(session().businessDate.date().toString(QStringLiteral("dd/MM/yyyy")));
    // The stored number differs from the one in L1 when another workstation took that one first,
    // so the operator is told the number to use.
    if (r.numberChanged)
        Messages::Info(QStringLiteral("رقم الايصال المعروض استخدم في جهاز آخر، رقم هذا الايصال ") +
                       SevenDigits(r.number));
    Messages::Box(MoneyMsg::Saved, MsgIcon::Confirmation);
    E1->clear();
    E3->clear();
    E4->clear();
    Edit1->clear();
    E5->setCurrentIndex(-1);
    // E5 accepts typed text, so the edit text is blanked along with the index.
    E5->setEditText(QString());
    Edit2->clear();
    EE8->clear();
    EE9->clear();
    RG1->setCurrentIndex(-1);
    // Manual numbering goes on from the number field. Automatic numbering overrides this below,
    // with a fresh number and the focus on the room.
    L1->setFocus();
    if (automatic()) {
        L1->setText(Peek_Voucher_No(Db(), 56));
        E1->setFocus();
    }
    return true;
}

// QDialog sends accept(), reject() and the window's close button through done(), so these fields
// are emptied however the window is closed, before the base class hides it.
void TReturn::done(int r) {
    E1->clear();
    E3->clear();
    E4->clear();
    E5->setCurrentIndex(-1);
    Edit2->clear();
    MoneyForm::done(r);
}

void TReturn::fieldLeft(QWidget* w) {
    if (w == L1) L1Exit();
    if (w == E1) RoomExit();
    if (w == E4) AmountExit();
}

bool TReturn::enterOn(QWidget* w) {
    // Index 0 skips cheque number and bank and goes straight to the description; index 1, for
    // example, goes to the cheque number.
    if (w == RG1) {
        (RG1->currentIndex() == 0 ? static_cast<QWidget*>(E5) : EE9)->setFocus();
        return true;
    }
    return false;
}
