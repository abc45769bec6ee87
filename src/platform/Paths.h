#pragma once
// The program's Windows paths ("C:\Hotel\quorvintaleIP.txt", "D:\ZKWBackup")
// kept as they are written. On a system without drive letters, drive X: is
// folder X under one root: $QUORVINTALE_DRIVES, else ~/.local/share/quorvintale/drives.
#include <QString>

namespace Paths {

// The local file-system path of a program path.
QString Local(const QString& programPath);
bool Exists(const QString& programPath);
// Root folder standing for the drives (non-Windows systems).
QString DrivesRoot();
// Whether a drive ("D:") exists and can be written to.
bool DriveWritable(const QString& drive);
QString DocumentsFolder();
QString LocalAppDataFolder();

}  // namespace Paths
