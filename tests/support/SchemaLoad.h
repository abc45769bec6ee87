#pragma once
// The schema loaded as a hotel loads it: by the stock client, as the README
// says, and as the hotel's own database user, who may hold table rights only;
// a hotel's database as the earlier program left it on a lax server
// (tests/core/fixtures/carried-over-hotel.sql.txt), brought up to date by
// the upgrade (core/SchemaUpgrade) as the README tells a hotel.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/SchemaUpgrade.h"

namespace SchemaLoad {

// The rights the README names for a hotel's own database user: table rights
// only, enough to load the schema and to upgrade a database whose tables are
// in lower case already.
inline constexpr char kTableRights[] = "SELECT, INSERT, UPDATE, DELETE, CREATE, DROP, ALTER, INDEX";
// And those the README names for an upgrade that renames tables: the rights
// that show every view, trigger, routine and event with its text.
inline constexpr char kUpgradeRights[] =
    "SELECT, INSERT, UPDATE, DELETE, CREATE, DROP, ALTER, INDEX, SHOW VIEW, TRIGGER, EXECUTE, "
    "EVENT";

// A user of the test server holding `rights` on `database` only, made by
// root when constructed and dropped when destroyed.
class User {
  public:
    explicit User(const QString& database,
                  const QString& rights = QString::fromLatin1(kTableRights));
    ~User();
    User(const User&) = delete;
    User& operator=(const User&) = delete;
    const QString& name() const { return name_; }
    const QString& password() const { return password_; }

  private:
    QString name_, password_;
};

// A workstation under the folder `drives` (its drives C:, D:, ...) whose
// connection file and secrets name `database` and `user`, as the upgrade's
// command reads them; the program's paths and secrets are pointed there.
// Throws when a file cannot be written.
void PointWorkstation(const QString& drives, const QString& database, const User& user);

// What the stock client did with a script: its exit code and what it wrote.
struct Loaded {
    int exitCode = -1;
    QByteArray out, err;
};

// `script` run on `database` by the stock client as the README runs it
// (`--default-character-set=latin1`, the script on standard input), as
// `user`, or as root when none is given; `extraArgs` after the README's.
Loaded load(const QString& database, const QByteArray& script, const User* user = nullptr,
            const QStringList& extraArgs = {});

// The upgrade of `database` as the program started with --upgrade runs it,
// on a connection of `user` (root when none): the survey, and when it is not
// refused the upgrade with `schema`. Returns the survey.
SchemaUpgrade::Survey upgrade(const QString& database, const User* user = nullptr,
                              const QByteArray& schema = QByteArray());

// schema/schema.sql as the checkout holds it.
QByteArray schema();

// A new database (latin1, dropped when the test program ends) holding the
// carried-over hotel as a lax server took it: the fixture loaded by root in
// a session whose SQL mode is lax. Its tables are in mixed case, its dates
// zero, and it holds the view `InHouse` and the trigger `NewDaily_Total`.
QString carriedOverHotel();

// The carried-over hotel brought up to date as the README tells a hotel:
// the upgrade run as a user holding kUpgradeRights; where it refuses to
// rename the tables under the view and the trigger that name them, they are
// dropped, the upgrade run again, and they are made again over the names in
// lower case. Fails the test (an exception) when the upgrade refuses
// anything else. Returns the database's name.
QString upgradedCarriedOverHotel();

// The statements that make the hotel's view and trigger over the tables in
// lower case, as the hotel makes them again after the load.
QByteArray viewAndTriggerInLowerCase();

}  // namespace SchemaLoad
