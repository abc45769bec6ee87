/*
 * Turns the raw focus and key events of watched fields into calls of fieldLeft, enterOn and keyOn,
 * which a derived window overrides. Only widgets passed to watch get this treatment, and each
 * event is first traced to its field, so that a handler sees the combo and not its inner edit.
 */
#include "cashier/MoneyForm.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "platform/AppErrors.h"

MoneyForm::MoneyForm(Session& session, QWidget* owner, const char* objectName,
                     const QString& caption)
    : DocumentForm(session, owner, objectName, caption) {}

void MoneyForm::watch(const QList<QWidget*>& fields) {
    for (QWidget* w : fields) {
        w->installEventFilter(this);
        if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit())
            c->lineEdit()->installEventFilter(this);
    }
}

// The edit must be the combo's own, not just a child of one. Other widgets stand for themselves,
// and an object that is no widget gives null.
QWidget* MoneyForm::fieldOf(QObject* watched) const {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && qobject_cast<QLineEdit*>(w))
        if (auto* c = qobject_cast<QComboBox*>(w->parentWidget()); c && c->lineEdit() == w)
            return c;
    return w;
}

bool MoneyForm::eventFilter(QObject* watched, QEvent* event) {
    QWidget* w = fieldOf(watched);
    if (!w) return DocumentForm::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        // Another window taking the focus (a message box) is no leaving.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // An opening popup, such as a combo's list, takes the focus too and must not count as
        // leaving.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            AppErrors::Guard([&] { fieldLeft(w); });
    } else if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (!enter) {
            bool swallow = false;
            AppErrors::Guard([&] { swallow = keyOn(w, k); });
            if (swallow) return true;
            return DocumentForm::eventFilter(watched, event);
        }
        // Buttons are clicked before enterOn is asked, so enterOn never receives one.
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            b->click();
            return true;
        }
        bool handled = false;
        AppErrors::Guard([&] { handled = enterOn(w); });
        if (!handled) focusOrder_.MoveOnEnter(w);
        return true;
    }
    return DocumentForm::eventFilter(watched, event);
}
