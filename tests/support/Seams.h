#pragma once
// Test drivers for the program's seams: message boxes answered and recorded,
// modal windows handed to the test instead of a modal loop, system dialogs
// (files, folders, colours) answered and recorded.
#include <QDialog>
#include <QList>
#include <QStringList>
#include <deque>
#include <functional>

#include "platform/Forms.h"
#include "platform/Messages.h"
#include "platform/SystemDialogs.h"

// Records every message box; answers with the queued answers, then with
// `fallback` (Yes for questions, OK otherwise by default).
class MessageRecorder {
  public:
    MessageRecorder();
    ~MessageRecorder();
    void answer(MsgResult r) { answers_.push_back(r); }
    QList<MessageRecord> records;
    QStringList texts() const;
    QString last() const { return records.isEmpty() ? QString() : records.last().text; }
    void clear() { records.clear(); }
    MsgResult fallbackQuestion = MsgResult::Yes;

  private:
    std::deque<MsgResult> answers_;
};

// Receives every window shown modally. The handler may drive the window and
// returns its modal result; without a handler the window is rejected.
class FormRecorder {
  public:
    FormRecorder();
    ~FormRecorder();
    QStringList opened;  // class names, in order
    std::function<int(QDialog&)> handler;
};

// The demo operators' own passwords (schema/demo.sql): operator n (1 to 9)
// types its digit four times, operator 10 "1010".
QString DemoPassword(int operatorId);

// A FormRecorder handler: the password dialog is answered with `password`
// (its result; by default the demo's operator 1, admin), any other window
// rejected. On a wrong password the operator gives up (the dialog's cancel).
int AnswerPassword(QDialog& d, const QString& password = DemoPassword(1));

// Records every system dialog (kind and title); answers with the queued
// answers (a QString for files and folders, a QColor for colours), then as
// cancelled.
class DialogRecorder {
  public:
    struct Record {
        SystemDialogs::Kind kind;
        QString title;
    };
    DialogRecorder();
    ~DialogRecorder();
    void answer(const QVariant& v) { answers_.push_back(v); }
    void cancel() { answers_.push_back(QVariant()); }
    QList<Record> records;

  private:
    std::deque<QVariant> answers_;
};
