#pragma once
// What the sign-in screen and the sign-out screen share: the password box
// and the keys of the operator's name and password boxes.
#include <functional>

class QLineEdit;
class QObject;
class QWidget;

// The password box "Edit2": its text hidden.
QLineEdit* NewPasswordBox(QWidget* parent);

// A key pressed in `box`: Enter in the name box moves to the password, F5 in
// the password empties it, Enter there signs in. True when the key was
// taken.
bool SignInBoxKey(QObject* box, int key, QWidget* nameBox, QLineEdit* password,
                  const std::function<void()>& signIn);
