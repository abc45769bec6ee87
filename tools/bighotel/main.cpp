// bighotel: fills a hotel database with a generated hotel and years of
// history. The database must hold the schema and the demo settings.
//   bighotel --socket PATH --database NAME [--user root] [--rooms 500]
//            [--days 1825] [--occupancy 70] [--seed N]
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "BigHotel.h"
#include "platform/Database.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString socket, database, user = "root";
    BigHotel::Plan plan;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString& k = args[i];
        const QString& v = args[i + 1];
        if (k == "--socket")
            socket = v;
        else if (k == "--database")
            database = v;
        else if (k == "--user")
            user = v;
        else if (k == "--rooms")
            plan.rooms = v.toInt();
        else if (k == "--days")
            plan.days = v.toInt();
        else if (k == "--occupancy")
            plan.occupancyPercent = v.toInt();
        else if (k == "--seed")
            plan.seed = v.toUInt();
        else {
            std::fprintf(stderr, "unknown option %s\n", qPrintable(k));
            return 2;
        }
    }
    if (socket.isEmpty() || database.isEmpty() || plan.rooms <= 0 || plan.days < 0) {
        std::fprintf(stderr,
                     "usage: bighotel --socket PATH --database NAME [--rooms N] "
                     "[--days N] [--occupancy P] [--seed N]\n");
        return 2;
    }
    db::Connection c;
    c.UnixSocket = socket;
    c.Username = user;
    c.Database = database;
    c.Open();
    QTextStream out(stdout);
    BigHotel::Generate(c, plan, [&out](const QString& line) { out << line << Qt::endl; });
    return 0;
}
