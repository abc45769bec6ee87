/*
 * Builds the hidden-text password box and turns Enter and F5 into focus moves, clearing or signing
 * in, on boxes the calling screen passes in.
 */
#include "core/SignInBoxes.h"

#include <QLineEdit>

QLineEdit* NewPasswordBox(QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("Edit2"));
    box->setEchoMode(QLineEdit::Password);
    return box;
}

bool SignInBoxKey(QObject* box, int key, QWidget* nameBox, QLineEdit* password,
                  const std::function<void()>& signIn) {
    // Qt reports the main key as Key_Return and the keypad's as Key_Enter.
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (box == nameBox && enter) {
        password->setFocus();
        return true;
    }
    if (box == password && key == Qt::Key_F5) {
        password->clear();
        return true;
    }
    if (box == password && enter) {
        signIn();
        return true;
    }
    return false;
}
