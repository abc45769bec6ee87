#pragma once
// The workstation's secrets, kept outside the program in one small settings
// file: "C:\Hotel\quorvintaleSecrets.ini" (or the file named by the
// environment variable QUORVINTALE_SECRETS).
//
//   [database]
//   password=<connection password, plain: it is sent to the server>
//   [passwords]
//   master=<SHA-1 digest of the master password>
//   support=<SHA-1 digest of the technical-support password>
//   logoff=<SHA-1 digest of the sign-out screen's password>
//
// A missing key turns its entry off: no built-in password then matches.
#include <QString>

// SHA-1 over the text's Windows-1256 bytes as 40 lower-case hex digits: the
// form in which operators' passwords are stored.
QString Password_Digest(const QString& text);

namespace Secrets {

// The file in use (local path).
QString FilePath();
// Rereads the file (tests change it).
void Reload();

QString ConnectionPassword();
// Whether a typed password is the built-in password of that entry.
bool IsMasterPassword(const QString& typed);
bool IsSupportPassword(const QString& typed);
bool IsLogOffPassword(const QString& typed);

}  // namespace Secrets
