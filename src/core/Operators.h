#pragma once
// The operators' table (StaffD) and their rights rows (rightsnew): adding an
// operator, deleting one and changing a password. Each write is a plain
// function on a connection or, where it is logged, on the session of the
// operator who makes it; the windows only show the result.
#include <QString>

namespace db {
class Connection;
}
struct Session;

// The name of the built-in programmer sign-in; no operator may take it.
inline const QString ProgrammerName = QStringLiteral("مبرمج النظام");

struct NewOperator {
    QString name;
    QString password;
    QString confirmation;
};

enum class AddOperatorResult {
    Incomplete,      // a field is empty: nothing happens
    Mismatch,        // password and confirmation differ
    ProgrammerName,  // the built-in programmer's name
    NameTaken,       // an operator of that name exists
    Added,
};

// Checks in order, then writes the StaffD row (level 0, the password's digest
// in the session's password column), its rights row with the table's
// defaults and the operation-log row in one transaction. `newId` receives the
// operator's ID.
AddOperatorResult AddOperator(const Session& s, const NewOperator& entry, int* newId = nullptr);

// Whether the signed-in operator must type the chosen operator's own password
// to delete him: only an operator of a higher level deletes without it.
inline bool DeleteNeedsPassword(int signedInLevel, int chosenLevel) {
    return signedInLevel <= chosenLevel;
}

// Removes the operator and his rights rows (by name) in one transaction.
void DeleteOperator(db::Connection& c, const QString& name);

struct PasswordChange {
    QString operatorName;
    QString oldPassword;
    QString newPassword;
    QString confirmation;
};

struct PasswordChangeResult {
    bool incomplete = false;  // a needed field is empty: nothing happens
    bool changed = false;
    bool wrongOld = false;  // "كلمة المرور غير صحيحة"
    bool mismatch = false;  // "كلمة المرور والتأكيد غير متطابقتين"
    bool gone = false;      // the operator deleted meanwhile: kOperatorGone, told alone
};
inline const QString kOperatorGone =
    QStringLiteral("تم حذف هذا المشغل من محطة أخرى، لم يتم تغيير كلمة المرور");

// Above level 7 (the session's operator) the old password is not asked for.
// The old password is compared with the operator's row read for update, and
// a change writes the new digest and the operation-log row in that
// transaction. An operator no longer on file (deleted at another
// workstation since the window listed him) is refused first, before the
// old password and the confirmation are looked at.
PasswordChangeResult ChangePassword(const Session& s, const PasswordChange& entry);
