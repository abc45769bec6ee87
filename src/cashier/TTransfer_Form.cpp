/*
 * Collects the details of moving a folio balance to another room or account and hands them to
 * Transfer_Balance. The caller provides the source side: the fields, the "Mony" property and
 * shownLines must be set before the transfer button is used. The destination number in E3 is
 * looked up when Enter is pressed or the field is left, which fills in the invoice number and
 * guest name. The dialog stays open after a transfer attempt, whatever the result.
 */
#include "cashier/TTransfer_Form.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "cashier/CashierDb.h"
#include "cashier/FolioTransfer.h"
#include "core/Functions.h"
#include "kit/Controls.h"
#include "platform/AppErrors.h"
#include "platform/Messages.h"

TTransfer_Form* Transfer_Form = nullptr;

TTransfer_Form::TTransfer_Form(Session& session, QWidget* owner)
    : QDialog(owner), session_(session) {
    setObjectName(QStringLiteral("Transfer_Form"));
    setWindowTitle(QStringLiteral("نقل رصيد"));
    setLayoutDirection(Qt::RightToLeft);
    E1 = Kit::NewEdit(this, "E1");
    E2 = Kit::NewEdit(this, "E2");
    Edit2 = Kit::NewEdit(this, "Edit2");
    E5 = Kit::NewEdit(this, "E5");
    E6 = Kit::NewEdit(this, "E6");
    E3 = Kit::NewEdit(this, "E3");
    Edit1 = Kit::NewEdit(this, "Edit1");
    E4 = Kit::NewEdit(this, "E4");
    for (QLineEdit* e : {E1, E2, E5, E4}) e->setReadOnly(true);
    E3->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), E3));
    // One decimal point at most: "12.5" can be typed, "1.2.3" cannot. The pattern for E3 above
    // allows several.
    E6->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*\\.?[0-9]*"), E6));
    B1 = Kit::NewButton(this, "B1", QStringLiteral("نقل رصيد"));
    B2 = Kit::NewButton(this, "B2", QStringLiteral("خروج"));
    auto* g = new QGridLayout(this);
    int row = 0;
    auto add = [&](const QString& caption, QWidget* w) {
        g->addWidget(new QLabel(caption, this), row, 0);
        g->addWidget(w, row++, 1);
    };
    add(QStringLiteral("من غرفة"), E1);
    add(QStringLiteral("اسم النزيل"), E2);
    add(QStringLiteral("رقم الفاتورة"), Edit2);
    add(QStringLiteral("التاريخ"), E5);
    add(QStringLiteral("مبلغ قدره"), E6);
    add(QStringLiteral("الى غرفة"), E3);
    add(QStringLiteral("رقم الفاتورة"), Edit1);
    add(QStringLiteral("اسم النزيل"), E4);
    g->addWidget(B1, row, 0);
    g->addWidget(B2, row, 1);
    Kit::SetFocusOrder({E5, E6, E3, B1, B2});
    E3->installEventFilter(this);
    connect(B1, &QPushButton::clicked, this, &TTransfer_Form::B1Click);
    connect(B2, &QPushButton::clicked, this, &QDialog::reject);
}

// Held as a dynamic property, so the name must match the caller's spelling exactly; the text is
// parsed anew at each call.
Money TTransfer_Form::Mony() const {
    return Money::parse(property("Mony").toString());
}

void TTransfer_Form::showEvent(QShowEvent* event) {
    E5->setText(session_.businessDate.date().toString(QStringLiteral("dd/MM/yyyy")));
    QDialog::showEvent(event);
}

bool TTransfer_Form::eventFilter(QObject* watched, QEvent* event) {
    if (watched == E3 && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching windows or opening a context menu is not leaving the field. Without this test
        // the warning box in lookUp(), which takes the focus itself, would start a second lookup
        // while E3 still holds the refused number.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            AppErrors::Guard([&] { E3Exit(); });
    } else if (watched == E3 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter skips the guest name: for an occupied room lookUp() moves the focus to B1, and
            // that focus change runs E3Exit(), which fills it in. Returning true keeps the key
            // from also pressing a default button of the dialog.
            AppErrors::Guard([&] { lookUp(false); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TTransfer_Form::E3Exit() {
    lookUp(true);
}

void TTransfer_Form::lookUp(bool withName) {
    const QString to = E3->text();
    if (to.isEmpty()) return;
    db::Connection& c = session_.db();
    const bool occupied = Room_Occupied(c, to);
    if (withName && occupied) E4->setText(First_Room_Guest(c, to));
    // A number that is neither a room nor a valid account ends the lookup without a message, and
    // the focus is not moved.
    if (!Room_Exists(c, to) && !Is_Valid_MasterNo(c, to)) return;
    if (occupied) {
        Edit1->setText(SixDigits(Room_Invoice_No(c, to)));
        B1->setFocus();
    } else {
        Messages::Warning(QStringLiteral("هذه الغرفة غير مشغولة"));
        E3->clear();
        E4->clear();
    }
}

void TTransfer_Form::B1Click() {
    TransferRequest r;
    r.fromRoom = E1->text();
    r.fromInvoice = Edit2->text();
    r.toRoom = E3->text();
    r.toInvoice = Edit1->text();
    r.toGuest = E4->text();
    r.amount = Money::parse(E6->text());
    r.mony = Mony();
    r.shown = shownLines;
    const TransferResult res =
        Transfer_Balance(FolioDesk(session_, session_.confirmedOperatorId), r);
    // The result is used only to send the operator back to the destination field.
    if (res.focus == QLatin1String("E3")) E3->setFocus();
}
