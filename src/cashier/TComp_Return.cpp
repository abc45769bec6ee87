/*
 * Records money paid back to a company from its current account. When the window is shown,
 * FormShow proposes a refund number and refills both company lists; B1Click then hands the texts
 * of the fields to Save_Company_Refund. The proposal is kept in proposal_ apart from the box, so
 * the save receives both the number that was proposed and the one the box holds now. Leaving a
 * field and pressing Enter are handled through the MoneyForm hooks fieldLeft and enterOn.
 */
#include "cashier/TComp_Return.h"

#include <QGridLayout>
#include <QLabel>

#include "cashier/CompanyAccountSave.h"
#include "cashier/TCompany.h"
#include "core/AmountInWords.h"
#include "core/Functions.h"
#include "core/TPasswordDlg.h"
#include "kit/DecimalField.h"
#include "platform/Messages.h"

TComp_Return* Comp_Return = nullptr;

namespace {

const QStringList kDescriptions = {QStringLiteral("اقفال حساب شركة"),
                                   QStringLiteral("دفعة من مستحقات شركة")};

}  // namespace

TComp_Return::TComp_Return(Session& session, QWidget* owner)
    : MoneyForm(session, owner, "Comp_Return", QStringLiteral("الحسابات الجارية - ايصال ترجيع")) {
    Edit2 = Kit::NewDigitsEdit(this, "Edit2");
    // Ten digits: the largest number the number columns hold is proposed
    // whole; a larger one typed is refused by the save.
    Edit2->setMaxLength(10);
    CB2 = Kit::NewCombo(this, "CB2");
    CB2->setEditable(true);
    CB1 = Kit::NewCombo(this, "CB1");
    CB1->setEditable(true);
    E4 = Kit::NewEdit(this, "E4");
    DecimalOnly(E4);
    Edit1 = NewAmountWordsField(this, "Edit1");
    E5 = Kit::NewCombo(this, "E5");
    E5->setEditable(true);
    E5->addItems(kDescriptions);
    E5->setCurrentIndex(-1);
    B1 = Kit::NewButton(this, "B1", QStringLiteral("حفظ"));
    B2 = Kit::NewButton(this, "B2", QStringLiteral("طباعة"));
    B3 = Kit::NewButton(this, "B3", QStringLiteral("خروج"));
    cbbrg1 = Kit::NewCombo(this, "cbbrg1");
    cbbrg1->addItems(PaymentMethods());
    cbbrg1->setCurrentIndex(-1);
    EE9 = Kit::NewEdit(this, "EE9");
    EE8 = Kit::NewEdit(this, "EE8");
    AlignCompanyLists(CB1, CB2);

    auto* g = new QGridLayout(this);
    int row = 0;
    const auto add = [&](const QString& caption, QWidget* w) {
        g->addWidget(new QLabel(caption, this), row, 0);
        g->addWidget(w, row++, 1, 1, 2);
    };
    add(QStringLiteral("رقم الايصال"), Edit2);
    add(QStringLiteral("رقم الجهة"), CB2);
    add(QStringLiteral("الجهة"), CB1);
    add(QStringLiteral("المبلـــــــغ"), E4);
    add(QStringLiteral("بالحــروف"), Edit1);
    add(QStringLiteral("طريقة الترجيع"), cbbrg1);
    add(QStringLiteral("رقم الصك"), EE9);
    add(QStringLiteral("المصرف"), EE8);
    add(QStringLiteral("البيــــــــان"), E5);
    g->addWidget(B1, row, 0);
    g->addWidget(B2, row, 1);
    g->addWidget(B3, row, 2);

    Kit::SetFocusOrder({Edit2, CB2, CB1, E4, E5, B1, B2, B3, cbbrg1, EE9, EE8});
    // The entry for cbbrg1 names no next field because the next one depends on the chosen method;
    // enterOn decides it.
    focusOrder_ = Kit::FocusOrder({{Edit2, {}, CB2},
                                   {CB2, {}, E4},
                                   {CB1, {}, E4},
                                   {E4, {}, cbbrg1},
                                   {cbbrg1},
                                   {EE9, {}, EE8},
                                   {EE8, {}, E5},
                                   {E5, {}, B1},
                                   {B1}});
    watch({Edit2, CB2, CB1, E4, E5, cbbrg1, EE9, EE8, B1, B2, B3});
    connect(B1, &QPushButton::clicked, this, [this] { B1Click(); });
    connect(B3, &QPushButton::clicked, this, &QDialog::reject);
}

void TComp_Return::showEvent(QShowEvent* e) {
    MoneyForm::showEvent(e);
    // Runs at each show, so a window opened again proposes a current number and lists the current
    // companies.
    FormShow();
}

void TComp_Return::showNextNumber() {
    // None left: the number is typed.
    const int next = Next_Company_Refund_No(Db());
    // A next number of 0 gives an empty proposal. The box gets the same text as proposal_, so a
    // later difference between the two means that the operator typed another number.
    proposal_ = next ? SixDigits(next) : QString();
    Edit2->setText(proposal_);
}

void TComp_Return::FormShow() {
    showNextNumber();
    // Both lists are emptied and filled together, which keeps equal positions on the same company
    // as AlignCompanyLists needs.
    CB1->clear();
    CB2->clear();
    Fill_Active_Agencies(Db(), CB1, CB2);
    CB1->setCurrentIndex(-1);
    CB2->setCurrentIndex(-1);
    Edit2->setFocus();
}

void TComp_Return::AmountExit() {
    if (E4->text().isEmpty()) return;
    // The amount is rewritten in the money format first and the words are made from the rewritten
    // text, so both boxes state the same amount.
    E4->setText(Format_Money(DecimalAmount(E4->text())));
    Edit1->setText(Amount_In_Words(E4->text()));
}

bool TComp_Return::B1Click() {
    CompanyRefundEntry e;
    e.number = Edit2->text();
    e.proposal = proposal_;
    e.companyName = CB1->currentText();
    e.companyId = CB2->currentText();
    e.amount = E4->text();
    e.description = E5->currentText();
    e.paymentIndex = cbbrg1->currentIndex();
    e.chequeNo = EE9->text();
    e.bank = EE8->text();
    // The operator's confirmation is passed as a callback, so the save decides when to ask for it.
    const MoneyDocResult r =
        Save_Company_Refund(session(), e, [this] { return Confirm_Operator(session(), this); });
    // A refused save leaves the entries and the proposal as they are, ready to be corrected and
    // saved again.
    if (refused(r)) return false;
    // The saved number can differ from the one in the box, so the operator is told which number
    // this refund really has.
    if (r.numberChanged)
        Messages::Info(QStringLiteral("رقم الايصال المعروض استخدم في جهاز آخر، رقم هذا الايصال ") +
                       SixDigits(r.number));
    Messages::Box(MoneyMsg::Saved, MsgIcon::Confirmation);
    // The next number is asked for after the save, so that it takes this refund into account.
    // Company, method, cheque number and bank stay filled for a further refund.
    showNextNumber();
    E4->clear();
    E5->clear();
    Edit1->clear();
    return true;
}

// Accepting and rejecting a dialog both pass through done, so the amount, its words and the
// description are cleared either way.
void TComp_Return::done(int r) {
    E4->clear();
    E5->setCurrentIndex(-1);
    Edit1->clear();
    MoneyForm::done(r);
}

void TComp_Return::fieldLeft(QWidget* w) {
    if (w == E4) AmountExit();
}

bool TComp_Return::enterOn(QWidget* w) {
    // The first method goes straight to the description and skips the cheque number and bank. A
    // later method, or none chosen (index -1), leads to the cheque number.
    if (w == cbbrg1) {
        (cbbrg1->currentIndex() == 0 ? static_cast<QWidget*>(E5) : EE9)->setFocus();
        return true;
    }
    return false;
}
