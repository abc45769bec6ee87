/*
 * Copies one room's guest rows, locked by the select itself, into plain values in ID order, so
 * that the result no longer depends on the query; a room without guests gives an empty list.
 */
#include "reception/RoomPayers.h"

#include "platform/Database.h"

QList<GuestPayer> Lock_Room_Payers(db::Connection& c, const QString& room) {
    db::Query q(&c);
    db::Prepare(q,
                QStringLiteral("SELECT ID, PF, AgencyID FROM tenantd WHERE RoomNo= :X1 ORDER BY "
                               "ID FOR UPDATE"),
                {{QStringLiteral("X1"), room}});
    q.Open();
    QList<GuestPayer> rows;
    for (; !q.Eof(); q.Next())
        rows << GuestPayer{int(q.FieldByName(QStringLiteral("ID")).AsInteger()),
                           int(q.FieldByName(QStringLiteral("PF")).AsInteger()),
                           int(q.FieldByName(QStringLiteral("AgencyID")).AsInteger())};
    return rows;
}
