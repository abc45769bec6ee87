#pragma once
// The workstation's clock and computer name. Tests set both.
#include <QDateTime>
#include <QString>

namespace Clock {

QDateTime Now();
inline QDate Today() {
    return Now().date();
}
// The time of day cut to whole seconds, as the program stores times
// ("hh:mm:ss AMPM" formatted and read back).
QTime TimeNow();
QTime CutToSeconds(const QTime& t);

// The computer name (empty when it cannot be read).
QString ComputerName();

// Seams for tests: a fixed clock (invalid = the real one) and a name.
void setFixed(const QDateTime& at);
void setComputerName(const QString& name);  // null string = the real one

}  // namespace Clock
