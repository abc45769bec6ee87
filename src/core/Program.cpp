#include "core/Program.h"

#include <QCoreApplication>
#include <QThread>

namespace Program {

namespace {
bool terminated = false;
}

void Terminate() {
    terminated = true;
    // Leaves every running event loop (modal windows included); before the
    // main loop starts there is none, and main() looks at the flag.
    if (QCoreApplication::instance() && QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

bool Terminated() {
    return terminated;
}
void ResetTerminated() {
    terminated = false;
}

}  // namespace Program
