#pragma once
// The desk's actions as the benchmark times them and the tests guard them:
// each drives the program's own window or routine on the main window's
// connection. A new action is one more entry of `DeskActions`.
#include <QString>
#include <functional>
#include <vector>

class QDialog;
namespace db {
class Connection;
}

namespace Bench {

// `prepare` readies one run and is not timed (false: the hotel has nothing
// left to run the action on); `run` is the action itself and says whether it
// did its work.
struct Action {
    QString name;
    std::function<bool()> prepare;
    std::function<bool()> run;
    bool save = false;  // writes and commits (timed again with every commit on disk)
    // Run once after the action's runs on a hotel: puts back what its
    // preparation changed (empty: nothing to put back).
    std::function<void()> finish;
};

// Signs the desk in on `c` (the main window's connection, open on a hotel):
// admin on the open shift of the business date, the workstation clock at
// 11:00 of that day, the demo workstation's scratch tables.
void SignInDesk(db::Connection& c);

std::vector<Action> DeskActions(db::Connection& c);

// The statements the session of `c` has sent so far (the statement that asks
// counts itself).
qint64 StatementsSent(db::Connection& c);

// A run's time: from `RunStarts` to the end of the operator's wait, which is
// the action's end unless the action noted an earlier one (a list painted
// before the count that follows it).
void RunStarts();
qint64 RunNs();

// The answer to a print preview as the operator sees it: its pages are laid
// out, it is shown with its first page painted, and it is closed. -1 when `d`
// is no print preview. `PreviewPages` counts the pages of the previews shown
// so far.
int AnswerPreview(QDialog& d);
int PreviewPages();

// The time spent painting windows so far (nanoseconds).
qint64 PaintNs();

}  // namespace Bench
