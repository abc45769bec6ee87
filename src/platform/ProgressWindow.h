#pragma once
// A long piece of work the operator watches and may stop: the work reports
// its steps, and once it has taken half a second (or from its first step,
// for a work that must be seen from its start) a progress window with a
// cancel button stands over the active window. A cancel (the button, Esc,
// closing the window) is seen at the next step; the work decides where it
// stops. Tests see every step through a handler instead of the window and
// may cancel from it.
#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>

class QProgressDialog;

class ProgressWindow {
  public:
    // After this long the window shows itself, unless told otherwise.
    static constexpr int kDelayMs = 500;

    // `text` is shown above the bar; `total` steps make the whole work; the
    // window shows once the work has taken `delayMs` (0: at the first step).
    ProgressWindow(const QString& text, int total, int delayMs = kDelayMs);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    // `done` of the total steps are done (`text`, when given, replaces the
    // window's text). False once the operator has cancelled.
    bool Step(int done, const QString& text = {});
    bool Cancelled() const { return cancelled_; }
    // Whether the window has been shown.
    bool Shown() const { return dialog_ != nullptr; }

    // The test seam: the handler gets every step and answers false to
    // cancel; no window is shown while one is set.
    struct StepRecord {
        QString text;
        int done = 0;
        int total = 0;
    };
    using Handler = std::function<bool(const StepRecord&)>;
    static void setHandler(Handler handler);

  private:
    QString text_;
    int total_;
    int delayMs_;
    bool cancelled_ = false;
    QElapsedTimer clock_;
    std::unique_ptr<QProgressDialog> dialog_;
};
