/*
 * Loads one operator's flags from rightsnew and pairs column numbers with main-window components;
 * a target's column is the index into the flags Read_Rights returns.
 */
#include "core/Rights.h"

#include "platform/Database.h"

RightsRow Read_Rights(db::Query& q, const QString& name) {
    q.Close();
    q.SQL.Clear();
    q.SQL.Add(QStringLiteral("Select * From rightsnew Where uname= :X1"));
    q.ParamByName(QStringLiteral("X1")) = name;
    q.Open();
    RightsRow row;
    // With no row for the name, Found and every flag stay false, so nothing is granted.
    if (!q.IsEmpty()) {
        q.First();
        row.Found = true;
        for (int n = 1; n <= 100; ++n) {
            const db::Field f = q.FieldByName(QStringLiteral("A%1").arg(n));
            row.A[n] = f.IsNull() || f.AsInteger() != 0;
        }
    }
    q.Close();
    return row;
}

const std::vector<RightsTarget>& RightsTargets() {
    // Built on the first call; later calls return the same list.
    static const std::vector<RightsTarget> targets = [] {
        std::vector<RightsTarget> t;
        auto range = [&t](int from, int to) {
            for (int n = from; n <= to; ++n) t.push_back({n, QStringLiteral("MN%1").arg(n)});
        };
        for (int n : {1, 2, 3, 4, 6, 7, 10, 11, 12, 13, 16, 17, 18, 19}) range(n, n);
        range(21, 43);
        range(45, 74);
        range(78, 82);
        // From here names stop following column numbers: column 8 enables both MN8 and MN9, and
        // MN94 belongs to column 96, not 94.
        t.push_back({8, QStringLiteral("MN8")});
        t.push_back({8, QStringLiteral("MN9")});
        t.push_back({93, QStringLiteral("MNN93")});
        t.push_back({94, QStringLiteral("MN92")});
        t.push_back({95, QStringLiteral("MN93")});
        t.push_back({96, QStringLiteral("MN94")});
        t.push_back({98, QStringLiteral("MN98")});
        t.push_back({100, QStringLiteral("N25")});
        return t;
    }();
    return targets;
}
