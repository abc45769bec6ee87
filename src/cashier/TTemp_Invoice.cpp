/*
 * Opens a temporary account: a number, name, notes and optional paying party go to
 * Save_Temp_Account, whose result leads to a refusal message or to a cleared form. The check on
 * leaving the number field is only an early warning, since the save tests the number again under
 * its lock. The party stands in two combo boxes, numbers in E22 and names in E2, linked by row
 * index, so both must be filled in the same order; the save reads E22 alone.
 */
#include "cashier/TTemp_Invoice.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "cashier/CashierDb.h"
#include "cashier/TRecepitForm.h"
#include "cashier/TempAccount.h"
#include "core/Functions.h"
#include "core/TPasswordDlg.h"
#include "platform/AppErrors.h"
#include "platform/Forms.h"
#include "platform/Messages.h"

TTemp_Invoice* Temp_Invoice = nullptr;

TTemp_Invoice::TTemp_Invoice(Session& session, QWidget* owner)
    : MoneyForm(session, owner, "Temp_Invoice", QStringLiteral("حسابات  مؤقتة")) {
    EE1 = Kit::NewDigitsEdit(this, "EE1");
    // Nine digits reach at most 999999999, below the int limit of 2147483647, so toInt() on the
    // number cannot overflow in Save_Temp_Account.
    EE1->setMaxLength(9);  // the account number is also stored as an integer
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("اول رقم حساب متاح"));
    E1 = Kit::NewEdit(this, "E1", 100);
    E4 = Kit::NewEdit(this, "E4", 255);
    E22 = Kit::NewCombo(this, "E22");
    E2 = Kit::NewCombo(this, "E2");
    E3 = Kit::NewEdit(this, "E3");
    E3->setReadOnly(true);
    B1 = Kit::NewButton(this, "B1", QStringLiteral("حفظ"));
    B1->setToolTip(QStringLiteral("Save"));
    B2 = Kit::NewButton(this, "B2", QStringLiteral("تراجع"));
    B2->setToolTip(QStringLiteral("Cancel"));
    B3 = Kit::NewButton(this, "B3", QStringLiteral("اغلاق"));
    B3->setToolTip(QStringLiteral("Close"));

    auto* number = new QHBoxLayout;
    number->addWidget(EE1);
    number->addWidget(SpeedButton1);
    auto* party = new QHBoxLayout;
    party->addWidget(E22, 1);
    party->addWidget(E2, 3);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("حساب رقم"), number);
    f->addRow(QStringLiteral("الاســــــــم"), E1);
    f->addRow(QStringLiteral("ملاحظات"), E4);
    f->addRow(QStringLiteral("الجهــــــــة"), party);
    f->addRow(QStringLiteral("رقم الفاتورة"), E3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(B1);
    buttons->addWidget(B2);
    buttons->addWidget(B3);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addLayout(buttons);

    ReceiptItem = new QAction(QStringLiteral("ايصال استلام نقدية"), this);
    ReceiptItem->setShortcut(Qt::Key_F4);
    ReceiptItem->setShortcutContext(Qt::WindowShortcut);
    addAction(ReceiptItem);
    setContextMenuPolicy(Qt::ActionsContextMenu);

    Kit::SetFocusOrder({EE1, E1, E4, E22, E2, B1, B2, B3});
    focusOrder_ =
        Kit::FocusOrder({{EE1, {}, E1}, {E1, {}, E4}, {E4, {}, E22}, {E22}, {E2, {}, B1}, {B1}});
    watch({EE1, E1, E4, E22, E2, B1, B2, B3});
    // The two party lists stand on the same position.
    connect(E22, &QComboBox::currentIndexChanged, this, [this](int i) {
        // The comparison ends the echo: moving one list signals the other, which finds the indexes
        // equal and stops.
        if (E2->currentIndex() != i) E2->setCurrentIndex(i);
    });
    connect(E2, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (E22->currentIndex() != i) E22->setCurrentIndex(i);
    });
    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { AppErrors::Guard([&] { SpeedButton1Click(); }); });
    connect(B1, &QPushButton::clicked, this, [this] { AppErrors::Guard([&] { B1Click(); }); });
    connect(B2, &QPushButton::clicked, this, &TTemp_Invoice::B2Click);
    connect(B3, &QPushButton::clicked, this, &QDialog::reject);
    connect(ReceiptItem, &QAction::triggered, this,
            [this] { AppErrors::Guard([&] { ReceiptClick(); }); });
}

void TTemp_Invoice::showEvent(QShowEvent* e) {
    MoneyForm::showEvent(e);
    AppErrors::Guard([&] { FormActivate(); });
}

// Refilling drops a party already chosen. Adding rows to an empty combo box can select the first
// one, so both go back to -1 afterwards; otherwise a party nobody picked could be saved.
void TTemp_Invoice::FormActivate() {
    E2->clear();
    E22->clear();
    Fill_Active_Agencies(Db(), E2, E22);
    E2->setCurrentIndex(-1);
    E22->setCurrentIndex(-1);
}

// With 7000, 7001 and 7003 in use in the range, the field gets 7002. Nothing is reserved, and a
// range without accounts empties the field.
void TTemp_Invoice::SpeedButton1Click() {
    EE1->setText(Free_Master_No(Db(), session().firstMastersNo, session().lastMastersNo));
}

void TTemp_Invoice::EE1Exit() {
    if (EE1->text().isEmpty()) return;
    if (Master_No_Used(Db(), EE1->text())) {
        Messages::Warning(QStringLiteral("هذا الرقم مستخدم من قبل"));
        EE1->setFocus();
        return;
    }
    // A preview only: the save draws its own number, and B1Click tells the operator when the two
    // differ.
    E3->setText(SixDigits(Next_Invoice_No(Db())));
}

// Looks the name up by the text, so a typed number works without picking a row. setEditText()
// leaves the index alone.
void TTemp_Invoice::E22Exit() {
    if (E22->currentText().isEmpty()) return;
    E2->setEditText(Active_Agency_Name(Db(), E22->currentText().toInt()));
}

void TTemp_Invoice::E2Exit() {
    if (E2->currentText().isEmpty() || E2->findText(E2->currentText()) >= 0) return;
    Messages::Error(QStringLiteral("لا توجد جهة بهذا الاسم"));
    E22->setCurrentIndex(-1);
}

void TTemp_Invoice::fieldLeft(QWidget* w) {
    if (w == EE1) EE1Exit();
    if (w == E22) E22Exit();
    if (w == E2) E2Exit();
}

// Enter with a party number jumps to the save button, because E22Exit fills in the name as focus
// leaves; without one it goes to the name list. True means the focus is already placed.
bool TTemp_Invoice::enterOn(QWidget* w) {
    if (w != E22) return false;
    (E22->currentText().isEmpty() ? static_cast<QWidget*>(E2) : B1)->setFocus();
    return true;
}

void TTemp_Invoice::B1Click() {
    TempAccountEntry e;
    e.accountNo = EE1->text();
    e.name = E1->text();
    e.notes = E4->text();
    e.agencyNo = E22->currentText();
    e.shownInvoiceNo = E3->text().toInt();
    // Passed as a callback so that the operator is asked only after the number and name have
    // passed, and before the transaction opens: no lock is held while the dialog waits.
    const TempAccountResult r =
        Save_Temp_Account(session(), e, [this] { return Confirm_Operator(session(), this); });
    if (!r.saved) {
        Messages::Box(r.message, r.icon);
        // Refusals that no field can cure, such as the night audit, carry no control name.
        // findChild() with a null name matches any child, hence the test on r.focus.
        if (auto* w = findChild<QWidget*>(r.focus); w && !r.focus.isEmpty()) w->setFocus();
        return;
    }
    if (r.invoiceChanged)
        Messages::Info(QStringLiteral("رقم الفاتورة المعروض استخدم في جهاز آخر، رقم فاتورة هذا "
                                      "الحساب ") +
                       SixDigits(r.invoiceNo));
    Messages::Box(QStringLiteral("تم تسجيل هذا الحساب بصورة صحيحة"), MsgIcon::Confirmation);
    B2Click();
}

// Text typed without picking a row survives setCurrentIndex(-1) when the index is already -1, so
// the edit texts are cleared as well.
void TTemp_Invoice::B2Click() {
    EE1->clear();
    E1->clear();
    E4->clear();
    E3->clear();
    E2->setCurrentIndex(-1);
    E22->setCurrentIndex(-1);
    E2->setEditText(QString());
    E22->setEditText(QString());
    EE1->setFocus();
}

void TTemp_Invoice::ReceiptClick() {
    Forms::OpenMade(this, RecepitForm, new TRecepitForm(session(), this));
    // The window is active again: its party lists are read anew.
    FormActivate();
}
