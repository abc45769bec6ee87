/*
 * Shows what a company has been credited and debited and the balance that results. Leaving E1 with
 * a typed number puts that company's name in CB1, and the two lists follow each other's position.
 * The totals are worked out only when BitBtn5 is pressed, from the number in CB2, so CB2 has to
 * hold the company's number by then. Leaving by BitBtn3 records the viewing before the dialog is
 * accepted.
 */
#include "cashier/TBriefComp_Rep.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "cashier/CompanyAccountSave.h"
#include "cashier/TCompany.h"
#include "core/Functions.h"
#include "core/WindowRegistry.h"
#include "kit/Controls.h"
#include "platform/AppErrors.h"
#include "platform/Messages.h"

TBriefComp_Rep* BriefComp_Rep = nullptr;

TBriefComp_Rep::TBriefComp_Rep(Session& session, QWidget* owner)
    : QDialog(owner), session_(session) {
    setObjectName(QStringLiteral("BriefComp_Rep"));
    setWindowTitle(QStringLiteral("حركة الحسابات الجارية"));
    setLayoutDirection(Qt::RightToLeft);
    CB2 = Kit::NewCombo(this, "CB2");
    CB2->setEditable(true);
    CB1 = Kit::NewCombo(this, "CB1");
    CB1->setEditable(true);
    BitBtn5 = Kit::NewButton(this, "BitBtn5", QStringLiteral("المغادرين"));
    BitBtn3 = Kit::NewButton(this, "BitBtn3", QStringLiteral("خروج"));
    E1 = Kit::NewDigitsEdit(this, "E1");
    const auto result = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    L01 = result("L01");
    L02 = result("L02");
    L03 = result("L03");
    L04 = result("L04");
    L04->setText(QStringLiteral("0.000"));
    // Aligning by position works only while both lists hold the companies in the same order, so
    // one Fill_Active_Agencies call fills the two together.
    AlignCompanyLists(CB1, CB2);
    Fill_Active_Agencies(Db(), CB1, CB2);
    CB1->setCurrentIndex(-1);
    CB2->setCurrentIndex(-1);

    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("رقم الجهة"), this), 0, 0);
    g->addWidget(CB2, 0, 1);
    g->addWidget(E1, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("الجهة"), this), 1, 0);
    g->addWidget(CB1, 1, 1, 1, 2);
    const QStringList captions = {QStringLiteral("دائـن"), QStringLiteral("مديـن"),
                                  QStringLiteral("الرصيد النهائي"), QStringLiteral("ترجيعات")};
    const QList<QLabel*> labels = {L01, L02, L03, L04};
    // Captions and labels are paired by index and take grid rows 2 to 5, which is why the buttons
    // start at row 6. A fifth total needs both lists, the loop bound and the button row changed
    // together.
    for (int i = 0; i < 4; ++i) {
        g->addWidget(new QLabel(captions[i], this), 2 + i, 0);
        g->addWidget(labels[i], 2 + i, 1);
    }
    g->addWidget(BitBtn5, 6, 0);
    g->addWidget(BitBtn3, 6, 1);

    PopupMenu1 = new QMenu(this);
    QAction* search = PopupMenu1->addAction(QStringLiteral("بحث عن جهة"));
    search->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F3));
    addAction(search);
    connect(search, &QAction::triggered, this,
            [this] { WindowRegistry::Open(QStringLiteral("TComp_Rep2"), session_, this); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });

    Kit::SetFocusOrder({CB2, CB1, BitBtn5, BitBtn3, E1});
    for (QWidget* w : {static_cast<QWidget*>(CB2->lineEdit()),
                       static_cast<QWidget*>(CB1->lineEdit()), static_cast<QWidget*>(E1)})
        w->installEventFilter(this);
    connect(BitBtn5, &QPushButton::clicked, this, &TBriefComp_Rep::BitBtn5Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TBriefComp_Rep::BitBtn3Click);
}

bool TBriefComp_Rep::eventFilter(QObject* watched, QEvent* e) {
    // Losing the focus because another window became active is not leaving the field, so switching
    // windows starts no lookup.
    if (e->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason) {
        if (watched == CB2->lineEdit())
            AppErrors::Guard([this] { NumberExit(CB2->currentText()); });
        if (watched == E1) AppErrors::Guard([this] { NumberExit(E1->text()); });
        if (watched == CB1->lineEdit()) AppErrors::Guard([this] { NameExit(); });
    }
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == CB2->lineEdit()) CB1->setFocus();
            if (watched == CB1->lineEdit()) BitBtn5->setFocus();
            // For a list's edit, true stops the key after the focus has moved; for E1, false lets
            // the edit process Enter itself.
            return watched != E1;
        }
    }
    return QDialog::eventFilter(watched, e);
}

// Text that is no number converts to 0, and Agency_Name is then asked for company 0. Only the text
// of CB1 is replaced; setEditText does not move its list position.
void TBriefComp_Rep::NumberExit(const QString& number) {
    if (number.isEmpty()) return;
    CB1->setEditText(Agency_Name(Db(), number.toInt()));
}

void TBriefComp_Rep::NameExit() {
    // An empty name passes, and so does one on the list. findText compares the whole text
    // including its case, so "Abc" does not match "ABC".
    if (CB1->currentText().isEmpty() || CB1->findText(CB1->currentText()) >= 0) return;
    Messages::Error(QStringLiteral("لا توجد جهة بهذا الاسم"));
    CB2->setCurrentIndex(-1);
}

// Asks Company_Totals anew at each press, so a second press can show movements made since the
// first. Without a number the labels keep what they show.
void TBriefComp_Rep::BitBtn5Click() {
    if (CB2->currentText().isEmpty()) return;
    const CompanyTotals t = Company_Totals(Db(), CB2->currentText().toInt());
    L01->setText(Format_Money(t.credit));
    L02->setText(Format_Money(t.debit));
    L03->setText(Format_Money(t.balance));
}

void TBriefComp_Rep::BitBtn3Click() {
    // Registered while CB1 still holds the company name, which goes into the record of the
    // viewing.
    Register_Operation(session(), QStringLiteral("عرض حساب الشركات"), CB1->currentText(),
                       QStringLiteral("999"), 0);
    accept();
}
