/*
 * Adds and deletes operators and changes their passwords, keeping an operator's row in staffd and
 * his rights in rightsnew in step. Each function writes inside one db::Transaction and commits
 * after its last statement, so an early return or an exception leaves before the commit. The
 * password column's name comes from the session and is joined into the SQL text, since a column
 * name cannot be bound as a parameter; the values are bound.
 */
#include "core/Operators.h"

#include "core/Functions.h"
#include "core/Secrets.h"
#include "platform/Database.h"

namespace {
// The server's error code for a row that repeats a unique key.
constexpr unsigned DuplicateKey = 1062;
}

AddOperatorResult AddOperator(const Session& s, const NewOperator& e, int* newId) {
    db::Connection& c = s.db();
    const QString& passwordField = s.passwordField;
    if (e.name.isEmpty() || e.password.isEmpty() || e.confirmation.isEmpty())
        return AddOperatorResult::Incomplete;
    if (e.password != e.confirmation) return AddOperatorResult::Mismatch;
    if (e.name == ProgrammerName) return AddOperatorResult::ProgrammerName;
    // This read holds no lock, so a name that is free here can still be taken before the insert
    // below, which answers NameTaken as well.
    if (db::Exists(c, QStringLiteral("Select Operator From staffd Where Operator= :X1"),
                   {{QStringLiteral("X1"), e.name}}))
        return AddOperatorResult::NameTaken;

    db::Transaction t(c);
    try {
        db::Exec(c,
                 QStringLiteral("Insert into staffd (Operator, ") + passwordField +
                     QStringLiteral(" ,OpLevel)values(:X1, :X2, :X3)"),
                 {{QStringLiteral("X1"), e.name},
                  {QStringLiteral("X2"), Password_Digest(e.password)},
                  {QStringLiteral("X3"), 0}});
    } catch (const db::Error& err) {
        // Another workstation added the same name a moment ago.
        if (err.code() == DuplicateKey) return AddOperatorResult::NameTaken;
        throw;
    }
    // LAST_INSERT_ID belongs to the connection, so inserts of other workstations do not disturb
    // it. It is read before the next insert on this connection, which could replace it.
    const int id = db::Value(c, QStringLiteral("Select LAST_INSERT_ID() as sn")).AsInteger();
    db::Exec(c, QStringLiteral("Insert into rightsnew (uname, UID )values(:X1, :x2)"),
             {{QStringLiteral("X1"), e.name}, {QStringLiteral("x2"), id}});
    Register_Operation(s, QStringLiteral("اضافة مشغل"), e.name, QString(), 0);
    t.commit();
    // Set only after the commit; on every other result the caller's variable keeps its value.
    if (newId) *newId = id;
    return AddOperatorResult::Added;
}

// Takes no session, so it compares no levels and logs nothing. A name found in neither table
// deletes nothing and still commits.
void DeleteOperator(db::Connection& c, const QString& name) {
    db::Transaction t(c);
    db::Exec(c, QStringLiteral("Delete From  staffd  Where Operator= :X1"),
             {{QStringLiteral("X1"), name}});
    db::Exec(c, QStringLiteral("Delete From  rightsnew  Where uname= :X1"),
             {{QStringLiteral("X1"), name}});
    t.commit();
}

PasswordChangeResult ChangePassword(const Session& s, const PasswordChange& e) {
    db::Connection& c = s.db();
    const QString& passwordField = s.passwordField;
    const int signedInLevel = s.operatorLevel;
    PasswordChangeResult r;
    if (e.operatorName.isEmpty() || e.newPassword.isEmpty() || e.confirmation.isEmpty()) {
        r.incomplete = true;
        return r;
    }
    const bool same = e.newPassword == e.confirmation;
    // Level 8 with matching new passwords resets, level 7 does not. If the two differ, level 8
    // takes the ordinary path too, where an empty old password is incomplete.
    const bool reset = signedInLevel > 7 && same;
    if (!reset && e.oldPassword.isEmpty()) {
        r.incomplete = true;
        return r;
    }
    db::Transaction t(c);
    // The digest as the operator's row holds it now, the row held until the
    // change is written: another workstation may have changed the password
    // since this window listed it, or deleted the operator: then nothing is
    // written, nor logged.
    db::Query q(&c);
    db::Prepare(q,
                QStringLiteral("Select ") + passwordField +
                    QStringLiteral(" as Digest From staffd Where Operator= :X1 For Update"),
                {{QStringLiteral("X1"), e.operatorName}});
    q.Open();
    if (q.Eof()) {
        r.gone = true;
        return r;
    }
    const QString stored = q.FieldByName(QStringLiteral("Digest")).AsString();
    q.Close();
    const bool oldRight = Password_Digest(e.oldPassword) == stored;
    if (reset || (oldRight && same)) {
        db::Exec(c,
                 QStringLiteral("Update staffd Set ") + passwordField +
                     QStringLiteral("= :X1 Where Operator= :X2"),
                 {{QStringLiteral("X1"), Password_Digest(e.newPassword)},
                  {QStringLiteral("X2"), e.operatorName}});
        Register_Operation(s, QStringLiteral("تغيير كلمة المرور بنجاح   "), e.operatorName,
                           QStringLiteral("0"), 0);
        t.commit();
        r.changed = true;
        return r;
    }
    // Reached only without a reset, so at least one flag is set, and both are when the old
    // password is wrong and the new ones differ.
    r.wrongOld = !oldRight;
    r.mismatch = !same;
    return r;
}
