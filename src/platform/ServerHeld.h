#pragma once
// Nothing waits for the operator while the program holds a transaction, a
// named lock or locked tables on the server: every other workstation would
// wait with it. A message box, a window shown modally (the password dialog,
// a print preview) or a system dialog asked for then is refused with
// HeldError before it shows (or reaches a test's handler); the transaction
// rolls back as the error leaves it, and the error box shows the text
// afterwards. A save that must speak under its lock decides there, rolls
// back or commits, then speaks.
#include <QString>
#include <stdexcept>

namespace db {
// What the program holds on the server that makes other workstations wait,
// on any of its connections: a db::Transaction ("a transaction"), a
// db::NamedLock or a transaction's lock ("a named lock"), "lock tables"
// ("locked tables"); empty when it holds none.
QString HeldOnServer();
}  // namespace db

namespace Messages {

class HeldError : public std::runtime_error {
  public:
    explicit HeldError(const QString& text);
};
// Throws HeldError when something is held; `what` names what would show.
void RefuseWhileHeld(const QString& what);
// Whether a text is the one a HeldError shows.
bool IsHeldRefusal(const QString& text);

}  // namespace Messages
