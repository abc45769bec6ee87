/*
 * Turns program paths into local ones by rewriting their text alone; the existence and write
 * checks go through the same mapping before they ask the disk.
 */
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Paths {

QString DrivesRoot() {
    // Read afresh at each call; a variable set but empty counts as unset.
    const QString env = qEnvironmentVariable("QUORVINTALE_DRIVES");
    if (!env.isEmpty()) return env;
    return QDir::homePath() + QStringLiteral("/.local/share/quorvintale/drives");
}

QString Local(const QString& programPath) {
#ifdef Q_OS_WIN
    return programPath;
#else
    QString p = programPath;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.size() >= 2 && p.at(1) == QLatin1Char(':') && p.at(0).isLetter()) {
        // Upper case brings "c:" and "C:" to one folder: "c:\Hotel\a.txt" ends in
        // "/C/Hotel/a.txt".
        const QString drive = p.left(1).toUpper();
        QString rest = p.mid(2);
        if (!rest.startsWith(QLatin1Char('/'))) rest.prepend(QLatin1Char('/'));
        // "C:" and "C:\" both give the drive's folder without a trailing slash.
        if (rest == QLatin1String("/")) rest.clear();
        return DrivesRoot() + QLatin1Char('/') + drive + rest;
    }
    return p;
#endif
}

bool Exists(const QString& programPath) {
    return QFileInfo::exists(Local(programPath));
}

bool DriveWritable(const QString& drive) {
    // Only the first letter counts, so "D:" and "D:\x" both test the drive's root.
    const QFileInfo fi(Local(drive.left(1) + QStringLiteral(":\\")));
    return fi.isDir() && fi.isWritable();
}

QString DocumentsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString LocalAppDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

}  // namespace Paths
