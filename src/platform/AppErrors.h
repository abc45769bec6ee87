#pragma once
// The application's standard error box: database and other run-time errors
// are not caught by the windows; they reach this one place, which shows the
// error and leaves what was written before it in place.
#include <QApplication>
#include <exception>
#include <functional>

namespace AppErrors {

// A text the database cannot hold (longer than its column, or a character
// the code page lacks) is shown as a refusal in words, the field holding the
// character focused in the window of `near` (else the active one).
void Show(const std::exception& e, QWidget* near = nullptr);
// Runs `action`; an exception it raises is shown in the error box.
// Returns false when one was raised.
bool Guard(const std::function<void()>& action);

}  // namespace AppErrors

// The application object: routes exceptions out of event handlers to the
// error box.
class PmsApplication : public QApplication {
  public:
    PmsApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
