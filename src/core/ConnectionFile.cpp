/*
 * Finds and reads the workstation's connection file and turns its lines into connection settings,
 * with defaults for database and port. Read pads the list to eight entries, which the accessors
 * rely on because they index it without checking.
 */
#include "core/ConnectionFile.h"

#include <QFile>
#include <stdexcept>

#include "platform/Database.h"
#include "platform/Paths.h"

QString ConnectionFile::Database() const {
    return Lines.at(6).isEmpty() ? QStringLiteral("hotel") : Lines.at(6);
}

int ConnectionFile::Port() const {
    const QString line = Lines.at(7);
    if (line.isEmpty()) return 3306;
    bool ok = false;
    const int port = line.trimmed().toInt(&ok);
    if (!ok)
        throw std::runtime_error(
            QStringLiteral("'%1' is not a valid integer value").arg(line).toStdString());
    return port;
}

QString ConnectionFile::Locate() {
    for (const QString& p :
         {QStringLiteral("C:\\Hotel\\quorvintaleIP.txt"), QStringLiteral("C:\\quorvintaleIP.txt")})
        if (Paths::Exists(p)) return p;
    return QString();
}

ConnectionFile ConnectionFile::Read(const QString& programPath) {
    QFile f(Paths::Local(programPath));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            ("Cannot open file \"" + programPath + "\". " + f.errorString()).toStdString());
    ConnectionFile cf;
    while (cf.Lines.size() < 8 && !f.atEnd()) {
        // The line ending comes along with the line, so "hotel\r\n" loses both end bytes before
        // decoding. Blanks stay; an otherwise empty line becomes an empty text, which selects the
        // defaults.
        QByteArray line = f.readLine();
        while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
        cf.Lines << db::fromAnsi(line);
    }
    while (cf.Lines.size() < 8) cf.Lines << QString();
    return cf;
}
