#pragma once
// A long piece of work the operator watches and may stop: the work reports
// its steps, and once it has taken half a second a progress window with a
// cancel button stands over the active window. Tests see every step through
// a handler instead of the window and may cancel from it.
#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>

class QProgressDialog;

class ProgressWindow {
  public:
    // `text` is shown above the bar; `total` steps make the whole work.
    ProgressWindow(const QString& text, int total);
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

    // After this long the window shows itself.
    static constexpr int kDelayMs = 500;

  private:
    QString text_;
    int total_;
    bool cancelled_ = false;
    QElapsedTimer clock_;
    std::unique_ptr<QProgressDialog> dialog_;
};
