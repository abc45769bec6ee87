/*
 * Gives the time and the computer's name, taking a value set beforehand in place of the real one;
 * both are kept in function-local statics.
 */
#include "platform/Clock.h"

#include <QHostInfo>

namespace {
QDateTime& fixedAt() {
    static QDateTime at;
    return at;
}
QString& fixedName() {
    static QString name;
    return name;
}
}  // namespace

namespace Clock {

QDateTime Now() {
    if (fixedAt().isValid()) return fixedAt();
    return QDateTime::currentDateTime();
}

QTime CutToSeconds(const QTime& t) {
    if (!t.isValid()) return t;
    return QTime(t.hour(), t.minute(), t.second());
}

QTime TimeNow() {
    return CutToSeconds(Now().time());
}

QString ComputerName() {
    // Tested with isNull, so a set name that is empty but not null is given back as it is.
    if (!fixedName().isNull()) return fixedName();
    const QString env = qEnvironmentVariable("COMPUTERNAME");
    if (!env.isEmpty()) return env.left(255);
    return QHostInfo::localHostName().left(255);
}

void setFixed(const QDateTime& at) {
    fixedAt() = at;
}
void setComputerName(const QString& name) {
    fixedName() = name;
}

}  // namespace Clock
