/*
 * Installs handlers that stand in for message boxes, modal windows and system dialogs, and answers
 * the password dialog. Each recorder's handler captures `this`, so the destructor must take it
 * away. It sets an empty handler, not the previous one, so two recorders of a kind must not
 * overlap.
 */
#include "Seams.h"

#include <QTest>

#include "core/TPasswordDlg.h"
#include "platform/ServerHeld.h"

MessageRecorder::MessageRecorder() {
    Messages::setHandler([this](const MessageRecord& m) {
        records << m;
        // A box refused while the server was held, caught and shown later.
        if (Messages::IsHeldRefusal(m.text)) QTest::qFail(qPrintable(m.text), __FILE__, __LINE__);
        // Any box takes the next queued answer, even one with only an OK button, so answers must
        // be queued in the order the boxes appear.
        if (!answers_.empty()) {
            const MsgResult r = answers_.front();
            answers_.pop_front();
            return r;
        }
        if (m.buttons == MsgButtons::YesNo || m.buttons == MsgButtons::YesNoCancel)
            return fallbackQuestion;
        return MsgResult::Ok;
    });
}

MessageRecorder::~MessageRecorder() {
    Messages::setHandler({});
}

QStringList MessageRecorder::texts() const {
    QStringList out;
    for (const auto& r : records) out << r.text;
    return out;
}

FormRecorder::FormRecorder() {
    Forms::setHook([this](QDialog& w) {
        opened << QString::fromLatin1(w.metaObject()->className());
        if (handler) return handler(w);
        return int(QDialog::Rejected);
    });
}

FormRecorder::~FormRecorder() {
    Forms::setHook({});
}

DialogRecorder::DialogRecorder() {
    SystemDialogs::setHandler([this](SystemDialogs::Kind kind, const QString& title) {
        records << Record{kind, title};
        // An empty QVariant stands for a cancelled dialog.
        if (answers_.empty()) return QVariant();
        const QVariant v = answers_.front();
        answers_.pop_front();
        return v;
    });
}

DialogRecorder::~DialogRecorder() {
    SystemDialogs::setHandler({});
}

QString DemoPassword(int operatorId) {
    // Operator 3 gives "3333". Ten has no single digit: '0' + 10 would be ':'.
    return operatorId == 10 ? QStringLiteral("1010") : QString(4, QChar(u'0' + operatorId));
}

int AnswerPassword(QDialog& d, const QString& password) {
    auto* p = qobject_cast<TPasswordDlg*>(&d);
    if (!p) return int(QDialog::Rejected);
    p->Edit1->setText(password);
    p->BitBtn2Click();
    // A wrong password keeps the dialog open: the operator gives up.
    if (p->result() == 0) p->BitBtn1Click();
    return p->result();
}
