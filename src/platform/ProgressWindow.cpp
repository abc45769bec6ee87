#include "platform/ProgressWindow.h"

#include <QApplication>
#include <QProgressDialog>

#include "platform/Forms.h"

namespace {
ProgressWindow::Handler& handler() {
    static ProgressWindow::Handler h;
    return h;
}
}  // namespace

ProgressWindow::ProgressWindow(const QString& text, int total, int delayMs)
    : text_(text), total_(std::max(1, total)), delayMs_(delayMs) {
    clock_.start();
}

ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::setHandler(Handler h) {
    handler() = std::move(h);
}

bool ProgressWindow::Step(int done, const QString& text) {
    if (cancelled_) return false;
    if (!text.isEmpty()) text_ = text;
    if (handler()) {
        cancelled_ = !handler()(StepRecord{text_, done, total_});
        return !cancelled_;
    }
    if (!dialog_) {
        if (clock_.elapsed() < delayMs_) return true;
        dialog_ = std::make_unique<QProgressDialog>();
        dialog_->setWindowTitle(QApplication::applicationDisplayName());
        dialog_->setLayoutDirection(Qt::RightToLeft);
        dialog_->setCancelButtonText(QStringLiteral("إلغاء"));
        dialog_->setMinimumDuration(0);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        dialog_->setRange(0, total_);
        dialog_->setMinimumWidth(360);
        // Esc reaches the dialog as a rejection, which only hides it: it
        // cancels, as the button does.
        QObject::connect(dialog_.get(), &QDialog::rejected, dialog_.get(),
                         &QProgressDialog::cancel);
        Forms::standOver(*dialog_, QApplication::activeWindow());
        dialog_->show();
    }
    dialog_->setLabelText(text_);
    // An application-modal progress dialog lets events through here: the
    // window repaints and its cancel button answers.
    dialog_->setValue(std::clamp(done, 0, total_));
    cancelled_ = dialog_->wasCanceled();
    return !cancelled_;
}
