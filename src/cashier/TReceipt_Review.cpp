/*
 * Looks up one receipt or refund by number, shows it in read-only fields and previews it as a
 * one-row list. The list is built from the document kept in shown, not from the fields on screen,
 * so a lookup has to replace or clear both together. A failed lookup therefore empties the fields
 * and the kept document, and a preview after it has no rows.
 */
#include "cashier/TReceipt_Review.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/AmountInWords.h"
#include "core/Functions.h"
#include "kit/Controls.h"
#include "platform/AppErrors.h"
#include "platform/Messages.h"
#include "platform/Report.h"

TReceipt_Review* Receipt_Review = nullptr;

namespace {

QString DateText(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

TReceipt_Review::TReceipt_Review(Session& session, QWidget* owner)
    : QDialog(owner), session_(session) {
    setObjectName(QStringLiteral("Receipt_Review"));
    setWindowTitle(QStringLiteral("مراجعة ايصالات (الاستلام-الترجيع)"));
    setLayoutDirection(Qt::RightToLeft);
    RG = Kit::NewCombo(this, "RG");
    // The order carries meaning: BitBtn1Click treats index 1 as a refund and anything else as a
    // receipt.
    RG->addItems({QStringLiteral("ايصال استلام"), QStringLiteral("ايصال ترجيع")});
    RG->setCurrentIndex(0);
    E1 = Kit::NewDigitsEdit(this, "E1");
    BitBtn1 = Kit::NewButton(this, "BitBtn1", QStringLiteral("عرض"));
    const auto shownField = [this](const char* name) {
        auto* e = Kit::NewEdit(this, name);
        e->setReadOnly(true);
        return e;
    };
    EE2 = shownField("EE2");
    EE3 = shownField("EE3");
    EE4 = shownField("EE4");
    EE5 = shownField("EE5");
    EE6 = shownField("EE6");
    EE7 = Kit::NewCombo(this, "EE7");
    // The stored payment method is used directly as an index into these entries, so their order
    // must follow its numbering. The box starts at -1, showing no method, and is disabled because
    // it only displays.
    EE7->addItems({QStringLiteral("نقداُ"), QStringLiteral("صـك"), QStringLiteral("بطاقة ائتمان"),
                   QStringLiteral("حوالة مصرفية")});
    EE7->setCurrentIndex(-1);
    EE7->setEnabled(false);
    EE8 = shownField("EE8");
    EE9 = shownField("EE9");
    Edit1 = NewAmountWordsField(this, "Edit1");
    BitBtn3 = Kit::NewButton(this, "BitBtn3", QStringLiteral("طباعة"));
    BitBtn2 = Kit::NewButton(this, "BitBtn2", QStringLiteral("اغلاق"));

    auto* g = new QGridLayout(this);
    int row = 0;
    // Places a caption and its field on one row, then moves to the next. After the eleven calls
    // below, row is 11, which is where the buttons go.
    const auto add = [&](const QString& caption, QWidget* w) {
        g->addWidget(new QLabel(caption, this), row, 0);
        g->addWidget(w, row++, 1, 1, 2);
    };
    add(QString(), RG);
    add(QStringLiteral("رقم الايصال"), E1);
    add(QStringLiteral("التاريخ"), EE2);
    add(QStringLiteral("مبلغ قدره"), EE3);
    add(QStringLiteral("بالحروف"), Edit1);
    add(QStringLiteral("استلمت من"), EE4);
    add(QStringLiteral("رقم الغرفة"), EE5);
    add(QStringLiteral("البيــان"), EE6);
    add(QStringLiteral("طريقة الدفع"), EE7);
    add(QStringLiteral("المصرف"), EE8);
    add(QStringLiteral("رقم الصك"), EE9);
    g->addWidget(BitBtn1, row, 0);
    g->addWidget(BitBtn3, row, 1);
    g->addWidget(BitBtn2, row, 2);
    Kit::SetFocusOrder({RG, E1, BitBtn1, BitBtn3, BitBtn2});
    E1->installEventFilter(this);
    // Qt emits activated only when the user picks an entry, so setting the index in code does not
    // move the focus.
    connect(RG, qOverload<int>(&QComboBox::activated), E1, [this] { E1->setFocus(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TReceipt_Review::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TReceipt_Review::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// The date is set at each showing, not in the constructor, because the business date may have
// moved on while the window existed.
void TReceipt_Review::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    EE2->setText(DateText(session_.businessDate.date()));
    E1->setFocus();
}

bool TReceipt_Review::eventFilter(QObject* watched, QEvent* e) {
    if (watched == E1 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Qt does not support exceptions leaving an event filter, so the lookup, which reads
            // the database, runs inside the guard.
            AppErrors::Guard([this] { BitBtn1Click(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

// Resetting shown matters as much as emptying the fields: List would otherwise still carry the
// previous document. The date goes back to the business date, as on opening, and E1 is left for
// the caller.
void TReceipt_Review::clearFields() {
    shown = FoundDocument();
    for (QLineEdit* e : {EE3, EE4, EE5, EE6, EE8, EE9, Edit1}) e->clear();
    EE2->setText(DateText(session_.businessDate.date()));
    EE7->setCurrentIndex(-1);
}

void TReceipt_Review::BitBtn1Click() {
    if (E1->text().isEmpty()) return;
    const int number = E1->text().toInt();
    const FoundDocument d = RG->currentIndex() == 1 ? Find_Refund(session_.db(), number)
                                                    : Find_Receipt(session_.db(), number);
    if (!d.found) {
        Messages::Error(QStringLiteral("لا يوجد ايصال بهذا الرقم"));
        clearFields();
        // The rejected number stays selected, so typing the next one replaces it.
        E1->selectAll();
        E1->setFocus();
        return;
    }
    shown = d;
    EE2->setText(DateText(d.date));
    EE3->setText(Format_Money(d.amount));
    // The words are made from the formatted text in EE3, so both fields state the same rounded
    // figure.
    Edit1->setText(Amount_In_Words(EE3->text()));
    EE4->setText(d.payer);
    EE5->setText(d.room);
    EE6->setText(d.description);
    EE7->setCurrentIndex(d.method);
    EE8->setText(d.bank);
    EE9->setText(d.chequeNo);
}

// Builds the report from shown alone. With no document found it still has its headings and
// columns, but no rows and a total left at its initial value.
Report TReceipt_Review::List() const {
    Report r;
    r.title = QStringLiteral("قائمة بالايصالات");
    r.PageHeader.Text(0, 0, 190, 8, session_.printing.hotelName)
        .Bold()
        .Size(14)
        .Aligned(Report::Align::Center);
    r.PageHeader.Text(0, 10, 190, 8, QStringLiteral("قائمة بالايصالات"))
        .Bold()
        .Size(12)
        .Aligned(Report::Align::Center);
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 12, Report::Align::Center);
    r.AddColumn(QStringLiteral("رقم الايصال"), QStringLiteral("No"), 24, Report::Align::Center);
    r.AddColumn(QStringLiteral("التاريخ"), QStringLiteral("XDate"), 24, Report::Align::Center);
    r.AddColumn(QStringLiteral("الوقت"), QStringLiteral("XTime"), 20, Report::Align::Center);
    r.AddColumn(QStringLiteral("الجهة"), QStringLiteral("Name"), 40);
    r.AddColumn(QStringLiteral("البيــــــــــــــــــــــــان"), QStringLiteral("Description"),
                42);
    r.AddColumn(QStringLiteral("المبلغ"), QStringLiteral("Amount"), 28, Report::Align::Left,
                QStringLiteral("0.000"));
    QList<QVariantList> rows;
    Money total;
    if (shown.found) {
        // The number is padded with zeros to seven digits, so 42 prints as 0000042; a longer
        // number is not cut.
        rows.append({QStringLiteral("%1").arg(shown.number, 7, 10, QLatin1Char('0')),
                     DateText(shown.date), shown.time, shown.payer, shown.description,
                     shown.amount.toString()});
        total = shown.amount;
    }
    // The names must follow the order of the values in the row above and match the field names
    // given to the columns.
    r.SetRows({QStringLiteral("No"), QStringLiteral("XDate"), QStringLiteral("XTime"),
               QStringLiteral("Name"), QStringLiteral("Description"), QStringLiteral("Amount")},
              rows);
    r.Summary.Text(0, 0, 28, 8, Format_Money(total)).Bold().Aligned(Report::Align::Left);
    r.Summary.Text(30, 0, 30, 8, QStringLiteral("الاجمالي")).Bold();
    return r;
}

void TReceipt_Review::BitBtn3Click() {
    List().Preview(this);
}
