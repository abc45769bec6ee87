/*
 * Records money a company pays into its current account, and supplies the list alignment that
 * other company windows use too. FormShow refills the company lists and, while the session's
 * hotelReceiptNo is 0, proposes the next voucher number. B1Click sends the fields to
 * Save_Company_Receipt and, once saved, empties them for the next receipt. proposal_ links the
 * two: it holds the number offered, and it is empty when none was.
 */
#include "cashier/TCompany.h"

#include <QGridLayout>
#include <QLabel>
#include <QMenu>

#include "cashier/CompanyAccountSave.h"
#include "core/AmountInWords.h"
#include "core/Functions.h"
#include "core/TPasswordDlg.h"
#include "core/WindowRegistry.h"
#include "kit/DecimalField.h"
#include "platform/Messages.h"

TCompany* Company = nullptr;

// Links the lists by position, so both must be filled in the same order. The activated signal
// comes only from a choice by the user, not from setCurrentIndex, so the two connections cannot
// set each other off, and code that changes one list has to change the other itself.
void AlignCompanyLists(QComboBox* names, QComboBox* ids) {
    QObject::connect(names, qOverload<int>(&QComboBox::activated), ids,
                     [ids](int i) { ids->setCurrentIndex(i); });
    QObject::connect(ids, qOverload<int>(&QComboBox::activated), names,
                     [names](int i) { names->setCurrentIndex(i); });
}

TCompany::TCompany(Session& session, QWidget* owner)
    : MoneyForm(session, owner, "Company", QStringLiteral("الحسابات الجارية")) {
    L1 = Kit::NewDigitsEdit(this, "L1");
    // Ten digits: the largest number the number columns hold is proposed
    // whole; a larger one typed is refused by the save.
    L1->setMaxLength(10);
    L1->setToolTip(QStringLiteral("رقم الايصال كما بالدفتر"));
    FE1 = Kit::NewCombo(this, "FE1");
    FE1->setEditable(true);
    FE1->setToolTip(QStringLiteral("الوكيل أو الشركة"));
    FE5 = Kit::NewEdit(this, "FE5");
    DecimalOnly(FE5);
    B1 = Kit::NewButton(this, "B1", QStringLiteral("حفظ"));
    B2 = Kit::NewButton(this, "B2", QStringLiteral("خروج"));
    FE2 = Kit::NewCombo(this, "FE2");
    FE2->setEditable(true);
    Edit1 = NewAmountWordsField(this, "Edit1");
    FE3 = Kit::NewCombo(this, "FE3");
    FE3->addItems({QStringLiteral("نقداً"), QStringLiteral("صك"), QStringLiteral("بطاقة ائتمان"),
                   QStringLiteral("امــــر دفــــع")});
    FE3->setCurrentIndex(-1);
    AlignCompanyLists(FE1, FE2);

    auto* g = new QGridLayout(this);
    int row = 0;
    const auto add = [&](const QString& caption, QWidget* w) {
        g->addWidget(new QLabel(caption, this), row, 0);
        g->addWidget(w, row++, 1);
    };
    add(QStringLiteral("رقم الايصال"), L1);
    add(QStringLiteral("رقم الحساب"), FE2);
    add(QStringLiteral("الجهة"), FE1);
    add(QStringLiteral("طريقة الدفع"), FE3);
    add(QStringLiteral("المبلــــغ"), FE5);
    add(QStringLiteral("بالحـروف"), Edit1);
    g->addWidget(B1, row, 0);
    g->addWidget(B2, row, 1);

    PopupMenu1 = new QMenu(this);
    QAction* search = PopupMenu1->addAction(QStringLiteral("بحث عن جهة"));
    search->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F3));
    addAction(search);
    connect(search, &QAction::triggered, this,
            [this] { WindowRegistry::Open(QStringLiteral("TComp_Rep2"), this->session(), this); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });

    Kit::SetFocusOrder({L1, FE1, FE5, B1, B2, FE2, FE3});
    focusOrder_ = Kit::FocusOrder(
        {{L1, {}, FE1}, {FE1, {}, FE3}, {FE2, {}, FE3}, {FE3, {}, FE5}, {FE5, {}, B1}, {B1}});
    watch({L1, FE1, FE5, FE2, FE3, B1, B2});
    connect(B1, &QPushButton::clicked, this, [this] { B1Click(); });
    connect(B2, &QPushButton::clicked, this, &TCompany::B2Click);
}

void TCompany::showEvent(QShowEvent* e) {
    MoneyForm::showEvent(e);
    FormShow();
}

void TCompany::FormShow() {
    proposal_.clear();
    // With hotelReceiptNo other than 0 nothing is proposed: proposal_ stays empty and the box
    // keeps its text for the operator to fill in.
    if (session().hotelReceiptNo == 0) {
        proposal_ = Peek_Voucher_No(Db(), 52);
        L1->setText(proposal_);
    }
    FE1->clear();
    FE2->clear();
    Fill_Active_Agencies(Db(), FE1, FE2);
    FE1->setCurrentIndex(-1);
    FE2->setCurrentIndex(-1);
}

void TCompany::L1Exit() {
    // An empty box counts as 0. The number is then written back through SevenDigits, the same form
    // in which B1Click reports a saved number.
    if (L1->text().isEmpty()) L1->setText(QStringLiteral("0"));
    L1->setText(SevenDigits(L1->text().toInt()));
}

void TCompany::CompanyIdExit() {
    if (FE2->currentText().isEmpty()) return;
    // Only the text of FE1 changes; its list position stays where it was. Text that is no number
    // is looked up as company 0.
    FE1->setEditText(Agency_Name(Db(), FE2->currentText().toInt()));
}

void TCompany::AmountExit() {
    if (FE5->text().isEmpty()) return;
    // Formatted first, then spelled out from the formatted text, so figures and words agree. An
    // empty amount leaves the words alone.
    FE5->setText(Format_Money(DecimalAmount(FE5->text())));
    Edit1->setText(Amount_In_Words(FE5->text()));
}

bool TCompany::B1Click() {
    CompanyReceiptEntry e;
    e.number = L1->text();
    e.proposal = proposal_;
    e.companyName = FE1->currentText();
    e.companyId = FE2->currentText();
    e.amount = FE5->text();
    e.paymentIndex = FE3->currentIndex();
    // Confirm_Operator is handed over as a callback, which leaves it to the save to decide when
    // the operator is asked.
    const MoneyDocResult r =
        Save_Company_Receipt(session(), e, [this] { return Confirm_Operator(session(), this); });
    // A save can end without a message, and then the method returns quietly; a message is reported
    // through refused. In both cases the entries stay in the fields.
    if (!r.saved) {
        if (!r.message.isEmpty()) refused(r);
        return false;
    }
    // The notice speaks of a number the window displayed, so it is left out when no number had
    // been proposed.
    if (r.numberChanged && !proposal_.isEmpty())
        Messages::Info(QStringLiteral("رقم الايصال المعروض استخدم في جهاز آخر، رقم هذا الايصال ") +
                       SevenDigits(r.number));
    Messages::Box(QStringLiteral("تم اضافة هذا المبلغ لرصيد الشركة"), MsgIcon::Confirmation);
    // Asked for again after the save, so that the next proposal takes this receipt into account.
    // Under a hotelReceiptNo other than 0 the box keeps the number just used.
    if (session().hotelReceiptNo == 0) {
        proposal_ = Peek_Voucher_No(Db(), 52);
        L1->setText(proposal_);
    }
    // The position and the edit text are both emptied, because a name or number can be typed
    // without being picked from the list.
    FE1->setCurrentIndex(-1);
    FE1->setEditText(QString());
    FE2->setCurrentIndex(-1);
    FE2->setEditText(QString());
    FE3->setCurrentIndex(-1);
    FE5->clear();
    Edit1->clear();
    FE1->setFocus();
    return true;
}

// Leaves without saving. The entries are emptied so they do not wait in the window when it is
// shown again; the receipt number is left to FormShow.
void TCompany::B2Click() {
    FE1->setEditText(QString());
    FE2->clear();
    FE3->setCurrentIndex(-1);
    FE5->clear();
    Edit1->clear();
    reject();
}

void TCompany::fieldLeft(QWidget* w) {
    if (w == L1) L1Exit();
    if (w == FE2) CompanyIdExit();
    if (w == FE5) AmountExit();
}
