/*
 * Drives the entry window for a cash receipt: leaving a field normalises it, saving hands a
 * snapshot of the fields to Save_Receipt, and printing saves first and previews afterwards.
 * Leaving the room field resolves the typed text to RmNo and, for an occupied room, loads the
 * guests, the invoice number and PFolio, which entry() later passes on. With automatic numbering
 * the number on screen is provisional; the one that counts comes back from the save. A successful
 * save clears several inputs and closes the dialog, so whatever is needed afterwards must be
 * copied beforehand.
 */
#include "cashier/TRecepitForm.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

#include "cashier/FolioRules.h"
#include "core/AmountInWords.h"
#include "core/Functions.h"
#include "core/TPasswordDlg.h"
#include "kit/DecimalField.h"
#include "platform/Messages.h"

TRecepitForm* RecepitForm = nullptr;

TRecepitForm::TRecepitForm(Session& session, QWidget* owner)
    : MoneyForm(session, owner, "RecepitForm", QStringLiteral("ايصال استلام نقدية")) {
    L1 = Kit::NewDigitsEdit(this, "L1");
    edtRoomNo = Kit::NewEdit(this, "edtRoomNo");
    EE3 = Kit::NewCombo(this, "EE3");
    // Editable with a read-only line edit: the payer can be picked from the list but not typed.
    EE3->setEditable(true);
    EE3->lineEdit()->setReadOnly(true);
    EE4 = Kit::NewEdit(this, "EE4");
    DecimalOnly(EE4);
    RG1 = Kit::NewCombo(this, "RG1");
    RG1->addItems(PaymentMethods());
    // Index -1 stands for "no method chosen"; sBitBtn2Click refuses to print in that state.
    RG1->setCurrentIndex(-1);
    EE9 = Kit::NewEdit(this, "EE9");
    EE8 = Kit::NewEdit(this, "EE8");
    EE5 = Kit::NewCombo(this, "EE5");
    EE5->setEditable(false);  // pick-only: a text outside its two entries is not kept
    EE5->addItems(
        {QStringLiteral("مدفــــــوع بالكامــــــل"), QStringLiteral("مدفـــوع تحت الحسـاب")});
    EE5->setCurrentIndex(-1);
    B1 = Kit::NewButton(this, "B1", QStringLiteral("حفظ"));
    sBitBtn2 = Kit::NewButton(this, "sBitBtn2", QStringLiteral("طباعة"));
    sBitBtn1 = Kit::NewButton(this, "sBitBtn1", QStringLiteral("خروج"));
    Edit1 = NewAmountWordsField(this, "Edit1");
    Edit1->setFocusPolicy(Qt::NoFocus);
    EE2 = Kit::NewEdit(this, "EE2");
    EE2->setEnabled(false);
    edtInv = Kit::NewEdit(this, "edtInv");
    edtInv->setReadOnly(true);
    edtInv->setFocusPolicy(Qt::NoFocus);

    auto* g = new QGridLayout(this);
    int row = 0;
    const auto add = [&](const QString& caption, QWidget* w) {
        g->addWidget(new QLabel(caption, this), row, 0);
        g->addWidget(w, row++, 1, 1, 2);
    };
    add(QStringLiteral("رقم الايصال"), L1);
    add(QStringLiteral("التاريخ"), EE2);
    add(QStringLiteral("رقم الغرفـة"), edtRoomNo);
    add(QStringLiteral("رقم الفاتورة"), edtInv);
    add(QStringLiteral("استلمت من"), EE3);
    add(QStringLiteral("مبلغ قدره"), EE4);
    add(QStringLiteral("بالحروف"), Edit1);
    add(QStringLiteral("طريقة الدفع"), RG1);
    add(QStringLiteral("رقم الصك"), EE9);
    add(QStringLiteral("المصرف"), EE8);
    add(QStringLiteral("البيــــــــــان"), EE5);
    g->addWidget(B1, row, 0);
    g->addWidget(sBitBtn2, row, 1);
    g->addWidget(sBitBtn1, row, 2);

    Kit::SetFocusOrder({L1, edtRoomNo, EE3, EE4, RG1, EE9, EE8, B1, sBitBtn2, sBitBtn1, EE5});
    focusOrder_ = Kit::FocusOrder({{L1},
                                   {edtRoomNo},
                                   {EE3, {}, EE4},
                                   {EE4, {}, RG1},
                                   {RG1},
                                   {EE9},
                                   {EE8},
                                   {EE5, {}, B1},
                                   {B1}});
    watch({L1, edtRoomNo, EE3, EE4, RG1, EE9, EE8, EE5, B1, sBitBtn2, sBitBtn1});
    connect(B1, &QPushButton::clicked, this, [this] { B1Click(); });
    connect(sBitBtn2, &QPushButton::clicked, this, &TRecepitForm::sBitBtn2Click);
    connect(sBitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

// A hotelReceiptNo of 0 selects automatic numbering. Any other value leaves L1 open for a typed
// number.
bool TRecepitForm::automatic() const {
    return session().hotelReceiptNo == 0;
}

void TRecepitForm::showEvent(QShowEvent* e) {
    MoneyForm::showEvent(e);
    FormShow();
}

// Runs on every show event. The read-only state is lifted first and set again only for automatic
// numbering, where the focus also moves on to the room because the number needs no input.
void TRecepitForm::FormShow() {
    L1->setReadOnly(false);
    L1->setFocus();
    if (automatic()) {
        // Display only: Save_Receipt may return a different number, which B1Click reports through
        // numberChanged.
        L1->setText(Peek_Voucher_No(Db(), 52));
        L1->setReadOnly(true);
        edtRoomNo->setFocus();
    }
    EE2->setText(session().businessDate.date().toString(QStringLiteral("dd/MM/yyyy")));
    AmountRule();
}

// An empty field becomes 0, and toInt() also gives 0 for a number too large for an int, so
// SevenDigits gets a valid integer in both cases.
void TRecepitForm::L1Exit() {
    if (L1->text().isEmpty()) L1->setText(QStringLiteral("0"));
    L1->setText(SevenDigits(L1->text().toInt()));
}

// Checks the room in stages: upper case, lookup of the typed text, existence as a room or a master
// number, then vacancy. A failed check reports and puts the focus back. edtRoomNo keeps the typed
// text while RmNo holds the resolved number, and entry() sends both.
void TRecepitForm::RoomExit() {
    if (edtRoomNo->text().isEmpty()) {
        PFolio = 0;
        return;
    }
    edtRoomNo->setText(edtRoomNo->text().toUpper());
    const QString found = FolioRules::RoomForTyped(session().hotelCode, edtRoomNo->text());
    if (!found.isEmpty()) RmNo = found;
    if (!Room_Exists(Db(), RmNo) && !Is_Valid_MasterNo(Db(), RmNo)) {
        Messages::Error(QStringLiteral("لا توجد غرفة بهذا الرقم"));
        edtRoomNo->setFocus();
        return;
    }
    if (Room_Vacant(Db(), RmNo)) {
        Messages::Error(MoneyMsg::Vacant);
        edtRoomNo->setFocus();
        return;
    }
    if (Room_Occupied(Db(), RmNo)) {
        Fill_Room_Guests(Db(), RmNo, EE3);
        edtInv->setText(SixDigits(Room_Invoice_No(Db(), RmNo)));
        PFolio = Room_PF(Db(), RmNo);
    }
}

// Reformats the amount and spells it out. An empty field is parsed as "0", and a zero amount
// clears the words without touching the field. The words are made from the reformatted text, so
// figures and words agree.
void TRecepitForm::AmountRule() {
    if (!EE4->text().isEmpty() && !IsAmountText(EE4->text().trimmed())) {
        Edit1->clear();  // left as typed: the save refuses it in words
        return;
    }
    const Money amount = Money::parse(EE4->text().isEmpty() ? QStringLiteral("0") : EE4->text());
    if (amount.isZero()) {
        Edit1->clear();
        return;
    }
    EE4->setText(Format_Money(amount));
    Edit1->setText(
        Convert_Number_To_Money_Word(EE4->text(), QStringLiteral("دينار"), QStringLiteral("درهم")));
}

// Reads the payment method from PaymentIndex, not from RG1, so B1Click has to set that member
// before calling this. An empty invoice field gives 0, the result of toInt() on empty text.
ReceiptEntry TRecepitForm::entry() const {
    ReceiptEntry e;
    e.number = L1->text();
    e.automatic = automatic();
    e.roomText = edtRoomNo->text();
    e.rmNo = RmNo;
    e.pf = PFolio;
    e.payer = EE3->currentText();
    e.amount = EE4->text();
    e.description = EE5->currentText();
    e.descriptionIndex = EE5->currentIndex();
    e.paymentIndex = PaymentIndex;
    e.chequeNo = EE9->text();
    e.bank = EE8->text();
    e.invoiceNo = edtInv->text().toInt();
    return e;
}

// Works from a snapshot taken before the save, because the fields are cleared later on. The
// callback lets Save_Receipt ask for the operator's confirmation itself. A refused result returns
// before anything here is cleared, so the entry can be corrected and saved again.
bool TRecepitForm::B1Click() {
    PaymentIndex = RG1->currentIndex();
    const ReceiptEntry e = entry();
    const MoneyDocResult r =
        Save_Receipt(session(), e, [this] { return Confirm_Operator(session(), this); });
    if (refused(r)) return false;
    EE2->setText(session().businessDate.date().toString(QStringLiteral("dd/MM/yyyy")));
    setResult(QDialog::Accepted);
    if (r.numberChanged)
        Messages::Info(QStringLiteral("رقم الايصال المعروض استخدم في جهاز آخر، رقم هذا الايصال ") +
                       SevenDigits(r.number));
    Messages::Box(MoneyMsg::Saved, MsgIcon::Confirmation);
    Event_Hook(QStringLiteral("ايصال قبض رقم ") + SevenDigits(r.number),
               QStringLiteral("من ") + e.payer,
               QStringLiteral("بقيمة ") + e.amount + QStringLiteral(" د.ل ") +
                   QStringLiteral(" عن ") + e.description);
    // Kept for sBitBtn2Click, which prints the number really saved; with automatic numbering L1
    // moves on to the next number right after this.
    voucher.number = SevenDigits(r.number);
    if (automatic()) L1->setText(Peek_Voucher_No(Db(), 52));
    EE3->clear();
    EE4->clear();
    EE5->setCurrentIndex(-1);
    EE8->clear();
    Edit1->clear();
    // With Who_Call_Me at its default of 0 the room text stays in place; any other value clears
    // it.
    if (Who_Call_Me != 0) edtRoomNo->clear();
    edtRoomNo->setFocus();
    done(QDialog::Accepted);
    return true;
}

// Checks the fields, copies them into d, saves, then previews. The copy must come before B1Click,
// because a successful save clears payer, amount, bank and description. Date and number are filled
// in afterwards, since the number is settled only by the save.
void TRecepitForm::sBitBtn2Click() {
    // Returns void so that each check can report and leave in one statement. A null focus leaves
    // the focus where it is.
    const auto stop = [](const QString& text, QWidget* focus) {
        Messages::Info(text);
        if (focus) focus->setFocus();
    };
    if (EE3->currentText().isEmpty()) return stop(QStringLiteral("الرجاء تحديد جهة الدفع"), EE3);
    if (EE4->text().isEmpty()) return stop(QStringLiteral("الرجاء تحديد المبلغ المدفوع"), EE4);
    if (RG1->currentIndex() < 0) return stop(QStringLiteral("الرجاء تحديد طريقة الدفع"), nullptr);
    if (EE5->currentText().isEmpty()) return stop(QStringLiteral("الرجاء تحديد البيــان"), EE5);
    // Only method index 1 needs a bank name: index 0 with an empty bank goes on to the save, index
    // 1 stops here.
    if (RG1->currentIndex() == 1 && EE8->text().isEmpty())
        return stop(QStringLiteral("الرجاء تحديد اسم المصرف"), EE8);
    ReceiptVoucherData d;
    d.hotelName = session().printing.hotelName;
    d.room = edtRoomNo->text();
    d.payer = EE3->currentText();
    d.description = EE5->currentText();
    d.amount = EE4->text();
    d.method = RG1->currentIndex();
    d.chequeNo = EE9->text();
    d.bank = EE8->text();
    // Only a saved receipt is printed, with the number it was saved under.
    if (!B1Click()) return;
    d.date = session().businessDate.date();
    d.number = voucher.number;
    voucher = d;
    Receipt_Voucher(d).Preview(this);
    Register_Operation(session(), QStringLiteral("طباعة ايصال قبض"), d.number, d.room, 0);
}

void TRecepitForm::AltF8() {
    Recode_Receipts_51(Db());
    Messages::ShowMessage(QStringLiteral("ok"));
}

void TRecepitForm::fieldLeft(QWidget* w) {
    if (w == L1) L1Exit();
    if (w == edtRoomNo) RoomExit();
    if (w == EE4) AmountRule();
}

// Returns true for the two fields whose next stop it decides itself. Enter on an empty room field
// counts as handled too, but moves nothing; with a room typed it jumps past the payer to the
// amount.
bool TRecepitForm::enterOn(QWidget* w) {
    if (w == edtRoomNo) {
        if (!edtRoomNo->text().isEmpty()) EE4->setFocus();
        return true;
    }
    // Index 1 leads to the cheque number. Every other index, -1 included, skips cheque and bank
    // and goes to the description.
    if (w == RG1) {
        (RG1->currentIndex() == 1 ? static_cast<QWidget*>(EE9) : EE5)->setFocus();
        return true;
    }
    return false;
}

// The modifiers are compared for equality, so Alt must be the only one: Ctrl+Alt+F8 in L1 does not
// match.
bool TRecepitForm::keyOn(QWidget* w, QKeyEvent* k) {
    if (w == L1 && k->key() == Qt::Key_F8 && k->modifiers() == Qt::AltModifier) {
        AltF8();
        return true;
    }
    return false;
}
