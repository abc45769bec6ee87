/*
 * Answers password questions from a settings file that is read once, on the first one asked, and
 * then kept in memory. Every getter goes through values(), which does that loading, and a typed
 * password is digested and compared with the stored digest by matches(). A change to the file
 * shows only after Reload().
 */
#include "core/Secrets.h"

#include <QCryptographicHash>
#include <QSettings>

#include "platform/Database.h"
#include "platform/Paths.h"

QString Password_Digest(const QString& text) {
    return QString::fromLatin1(
        QCryptographicHash::hash(db::toAnsi(text), QCryptographicHash::Sha1).toHex());
}

namespace Secrets {

namespace {

struct Values {
    bool loaded = false;
    QString connectionPassword, master, support, logOff;
};

Values& values() {
    static Values v;
    if (!v.loaded) {
        QSettings s(FilePath(), QSettings::IniFormat);
        v.connectionPassword = s.value(QStringLiteral("database/password")).toString();
        // Password_Digest() gives lower-case hex and matches() compares exactly, so a digest
        // pasted in capitals or with spaces around it is normalised here.
        v.master = s.value(QStringLiteral("passwords/master")).toString().trimmed().toLower();
        v.support = s.value(QStringLiteral("passwords/support")).toString().trimmed().toLower();
        v.logOff = s.value(QStringLiteral("passwords/logoff")).toString().trimmed().toLower();
        v.loaded = true;
    }
    return v;
}

bool matches(const QString& digest, const QString& typed) {
    return !digest.isEmpty() && Password_Digest(typed) == digest;
}

}  // namespace

QString FilePath() {
    const QString env = qEnvironmentVariable("QUORVINTALE_SECRETS");
    if (!env.isEmpty()) return env;
    return Paths::Local(QStringLiteral("C:\\Hotel\\quorvintaleSecrets.ini"));
}

void Reload() {
    // The fresh Values has loaded false, so the next getter reads the file again.
    values() = Values{};
}

QString ConnectionPassword() {
    return values().connectionPassword;
}
bool IsMasterPassword(const QString& typed) {
    return matches(values().master, typed);
}
bool IsSupportPassword(const QString& typed) {
    return matches(values().support, typed);
}
bool IsLogOffPassword(const QString& typed) {
    return matches(values().logOff, typed);
}

}  // namespace Secrets
