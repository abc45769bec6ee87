#pragma once
// Test drivers for the program's seams: message boxes answered and recorded,
// modal windows handed to the test instead of a modal loop.
#include <QDialog>
#include <QList>
#include <QStringList>
#include <deque>
#include <functional>

#include "platform/Forms.h"
#include "platform/Messages.h"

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
