/*
 * Finds a stay by its invoice number and, once the operator agrees, restores it. Leaving the
 * number field only looks the stay up and shows guest and party; the button runs the checks
 * afresh, asks, and then calls Restore_Stay. Undo_Lookup, Undo_Checks and Restore_Stay share one
 * convention: an empty text means success, anything else is the refusal to show.
 */
#include "cashier/TRecovery_Data.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "cashier/CheckOutUndo.h"
#include "kit/Controls.h"
#include "platform/AppErrors.h"
#include "platform/Messages.h"

TRecovery_Data* Recovery_Data = nullptr;

TRecovery_Data::TRecovery_Data(Session& session, QWidget* owner)
    : QDialog(owner), session_(session) {
    setObjectName(QStringLiteral("Recovery_Data"));
    setWindowTitle(QStringLiteral("استعادة بيانات نزيل"));
    setLayoutDirection(Qt::RightToLeft);
    E1 = Kit::NewDigitsEdit(this, "E1");
    E2 = Kit::NewEdit(this, "E2");
    E3 = Kit::NewEdit(this, "E3");
    E2->setReadOnly(true);
    E3->setReadOnly(true);
    B1 = Kit::NewButton(this, "B1", QStringLiteral("استعادة "));
    B1->setToolTip(QStringLiteral("استرجاع فاتورة غرفة مغادرة"));
    B2 = Kit::NewButton(this, "B2", QStringLiteral("اغلاق"));
    auto* f = new QFormLayout(this);
    f->addRow(QStringLiteral("رقم الفاتورة"), E1);
    f->addRow(QStringLiteral("اسم النزيل"), E2);
    f->addRow(QStringLiteral("اسم الجهة"), E3);
    f->addRow(B1, B2);
    Kit::SetFocusOrder({E1, B1, B2});
    E1->installEventFilter(this);
    connect(B1, &QPushButton::clicked, this, &TRecovery_Data::B1Click);
    connect(B2, &QPushButton::clicked, this, &QDialog::reject);
}

bool TRecovery_Data::eventFilter(QObject* watched, QEvent* event) {
    if (watched == E1 && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening a popup such as the context menu also takes the
        // focus away. The operator has not finished with the number then, so no lookup runs.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            AppErrors::Guard([&] { E1Exit(); });
    }
    return QDialog::eventFilter(watched, event);
}

// Clears the names so that a refused number does not stand beside a guest, then returns to the
// number for another try.
void TRecovery_Data::refuse(const QString& message) {
    Messages::Error(message);
    E2->clear();
    E3->clear();
    E1->setFocus();
}

void TRecovery_Data::E1Exit() {
    E2->clear();
    E3->clear();
    if (E1->text().isEmpty()) return;
    UndoStay s;
    const QString refusal = Undo_Lookup(session_.db(), E1->text().toInt(), s);
    if (!refusal.isEmpty()) {
        refuse(refusal);
        return;
    }
    E2->setText(s.guest);
    E3->setText(s.party);
}

// Does not rely on what E1Exit found: number and stay may have changed since, so the names are
// filled again from Undo_Checks before the question is asked.
void TRecovery_Data::B1Click() {
    E2->clear();
    E3->clear();
    if (E1->text().isEmpty()) return;
    UndoStay s;
    const QString refusal = Undo_Checks(session_, E1->text().toInt(), s);
    if (!refusal.isEmpty()) {
        refuse(refusal);
        return;
    }
    E2->setText(s.guest);
    E3->setText(s.party);
    if (!Messages::AskWarning(QStringLiteral("هل ترغب في استرجاع فاتورة النزيل ") + s.guest))
        return;
    // The restore can still refuse after the operator has agreed, so its text is handled like the
    // earlier refusals.
    if (const QString late = Restore_Stay(session_, s); !late.isEmpty()) {
        refuse(late);
        return;
    }
    Messages::Box(QStringLiteral("تم استرجاع فاتورة النزيل بنجاح"), MsgIcon::Confirmation);
    E1->clear();
    E2->clear();
    E3->clear();
    E1->setFocus();
}
