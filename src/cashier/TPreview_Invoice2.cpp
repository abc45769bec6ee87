/*
 * Builds a small right-to-left dialog around one invoice number field. Enter in the field moves on
 * to the first button, and closing the dialog empties the field for the next opening.
 */
#include "cashier/TPreview_Invoice2.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "kit/Controls.h"

TPreview_Invoice2* Preview_Invoice2 = nullptr;

TPreview_Invoice2::TPreview_Invoice2(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("Preview_Invoice2"));
    setWindowTitle(QStringLiteral("عرض فاتورة مغادرة"));
    setLayoutDirection(Qt::RightToLeft);
    E1 = Kit::NewDigitsEdit(this, "E1");
    E1->setProperty("ownEnter", true);
    E1->installEventFilter(this);
    B1 = Kit::NewButton(this, "B1", QStringLiteral("عرض"));
    B4 = Kit::NewButton(this, "B4", QStringLiteral("فاتورة تحليلة"));
    B3 = Kit::NewButton(this, "B3", QStringLiteral("خروج"));
    MPrint = new QAction(QStringLiteral("طباعة"), this);
    // A window-wide shortcut works only while the action belongs to a widget of that window, hence
    // addAction below; the same call puts it in the context menu.
    MPrint->setShortcut(QKeySequence(Qt::Key_F1));
    MPrint->setShortcutContext(Qt::WindowShortcut);
    addAction(MPrint);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* f = new QFormLayout(this);
    f->addRow(QStringLiteral("رقم الفاتورة"), E1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(B1);
    buttons->addWidget(B4);
    buttons->addWidget(B3);
    f->addRow(buttons);
    Kit::SetFocusOrder({E1, B1, B4, B3});
    connect(B3, &QPushButton::clicked, this, &QDialog::reject);
    // QDialog emits finished however the dialog is closed, by B3, Escape or the title bar, so one
    // connection covers them all.
    connect(this, &QDialog::finished, E1, &QLineEdit::clear);
}

bool TPreview_Invoice2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == E1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            B1->setFocus();
            // Stops the key here; passed on, it could reach QDialog, which answers Enter by
            // pressing its default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
