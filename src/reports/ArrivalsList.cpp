/*
 * Builds the arrivals list of a period from two tables, tenantd for guests in the house and trans
 * for the history, joined by a Union and sorted by arrival day first. The Arrivals_ functions
 * besides the statement find days at which a long period can be cut, counting rows through the
 * arrival-date indexes. ArrivalsRows puts such cuts together again: it starts with rows already
 * read, ReadRest adds the remaining days piece by piece, and Value presents everything as one run
 * of rows. This works because cuts fall between whole days and the sort begins with the day.
 */
#include "reports/ArrivalsList.h"

#include <algorithm>

#include "platform/Database.h"

namespace {

// The two halves of the list: their columns, tables and conditions.
struct Half {
    const char* columns;
    const char* from;
    const char* cutFrom;  // the same, read in arrival order through the arrival-date index
    const char* where;
    const char* nation;
};

// The in-house half's columns; a text column in `house` as written there.
QString InHouseColumns(const QHash<QString, QString>& house) {
    // A Union pairs columns by position, so this order must stay the same as in Departed.columns.
    // The lookup in `house` is case-sensitive: an entry for "job" gives "... As job", while one
    // for "Job" would be passed over.
    QStringList out;
    for (const char* c : {"TenantN", "nation", "Passport", "BD", "EnterD", "Roomno", "job",
                          "Address", "Comefrom", "Agency"}) {
        const QString field = QString::fromLatin1(c);
        const QString column = field == QStringLiteral("nation") ? QStringLiteral("nations.nation")
                               : field == QStringLiteral("Agency")
                                   ? QStringLiteral("agency_info.Agency")
                                   : QStringLiteral("tenantd.") + field;
        out << (house.contains(field) ? house.value(field) + QStringLiteral(" As ") + field
                                      : column);
    }
    return QStringLiteral("Select ") + out.join(QStringLiteral(", "));
}

// The first member is null, so the select text of this half has to come from InHouseColumns and
// must not be read from the struct.
const Half InHouse{
    nullptr,  // InHouseColumns
    "From tenantd, nations, agency_info",
    "From tenantd Force Index (ix_tenantd_enterd), nations, agency_info",
    "where (EnterD>= :X1 and EnterD<= :X11) and tenantd.RoomNo in ( Select room from price )And "
    "tenantd.NationID=nations.ID and tenantd.AgencyID=agency_info.ID",
    " and tenantd.NationID= :x4"};

// The history is read from the days asked (its arrival-date index), then
// each row's nationality and party, not party by party.
const Half Departed{
    "Select Straight_Join trans.TenantN, nations.nation, trans.Passport,  trans.BD, "
    "trans.EnterD, trans.Roomno, trans.job, trans.Address, trans.Comefrom, agency_info.Agency",
    "From trans, nations, agency_info",
    "From trans Force Index (ix_trans_enterd), nations, agency_info",
    "where (EnterD>= :X1 and EnterD<= :X11) and trans.RoomNo in ( Select room from price ) And "
    "trans.NationID=nations.ID and agency_info.ID=trans.AgencyID and InvFlag= :X3",
    " and trans.NationID= :x4"};

// The nationality condition starts with "and" and is added straight after `where`, so it can only
// follow a condition that is still open at its end.
ReportStatement& AddHalf(ReportStatement& s, const Half& h, const QString& columns, bool nation,
                         bool cut = false) {
    return s.Add(columns)
        .Add(QString::fromUtf8(cut ? h.cutFrom : h.from))
        .Add(QString::fromUtf8(h.where))
        .AddIf(nation, QString::fromUtf8(h.nation));
}

// `history` must be true exactly when the statement contains the Departed half, the only one with
// :X3. Likewise :x4 is bound only when a nationality is set, the same test by which AddHalf adds
// its condition.
ReportStatement& BindFilter(ReportStatement& s, const ArrivalsFilter& f, bool history) {
    s.Bind(QStringLiteral("X1"), f.from).Bind(QStringLiteral("X11"), f.to);
    if (history) s.Bind(QStringLiteral("X3"), QStringLiteral("0"));
    if (f.nation) s.Bind(QStringLiteral("x4"), *f.nation);
    return s;
}

}  // namespace

ReportStatement Arrivals_Statement(const ArrivalsFilter& f, bool byArrivalIndex) {
    ReportStatement s;
    const bool nat = f.nation.has_value();
    AddHalf(s, InHouse, InHouseColumns(f.house), nat, byArrivalIndex).KeysHere(f.house);
    // Union without All also drops repeats: a stay with identical columns in both tables is listed
    // once.
    s.Add(QStringLiteral("Union"));
    AddHalf(s, Departed, QString::fromUtf8(Departed.columns), nat, byArrivalIndex).KeysHere();
    // EnterD has to stay the first key. ReadRest appends the pieces of consecutive days without
    // sorting them again, which gives the order of the whole list only while the day decides
    // first.
    QList<OrderKey> keys;
    for (const char* field : {"EnterD", "RoomNo", "TenantN", "Nation", "Passport", "BD", "Job",
                              "Address", "ComeFrom", "Agency"})
        keys << OrderKey{QString::fromLatin1(field)};
    s.OrderBy(keys);
    return BindFilter(s, f, true);
}

// The names are spelled as in InHouseColumns, which looks them up by exact case. Nationality and
// agency are left out, as both halves read them from the same tables.
QHash<QString, QString> ArrivalsHouse(db::Connection& c) {
    QHash<QString, QString> house;
    for (const char* field : {"TenantN", "Passport", "Roomno", "job", "Address", "Comefrom"})
        house.insert(QString::fromLatin1(field), QStringLiteral("tenantd.") + field);
    return ComparedAs(c, QStringLiteral("tenantd"), QStringLiteral("trans"), house);
}

namespace {

// A half's arrival days in arrival order, or the reverse (`backwards`),
// through its arrival-date index, then `limit`.
ReportStatement& AddDays(ReportStatement& s, const ArrivalsFilter& f, const Half& h, bool backwards,
                         const QString& limit) {
    // The half is recognised by its address, so callers must pass InHouse or Departed itself; a
    // copy of Departed would be taken for the in-house half.
    const bool history = &h == &Departed;
    const QString table = history ? QStringLiteral("trans") : QStringLiteral("tenantd");
    return AddHalf(s, h,
                   QStringLiteral("Select ") +
                       (history ? QStringLiteral("Straight_Join ") : QString()) + table +
                       QStringLiteral(".EnterD"),
                   f.nation.has_value(), true)
        .Add(QStringLiteral("Order By ") + table + QStringLiteral(".EnterD") +
             (backwards ? QStringLiteral(" Desc") : QString()))
        .Add(limit);
}

// The day of the `rows`-th arrival of the half that reaches it first, each
// half's own rows counted from the period's start, or from its end
// (`backwards`); none when neither half holds that many.
std::optional<QDate> ReachedFirst(db::Connection& c, const ArrivalsFilter& f, qint64 rows,
                                  bool backwards) {
    std::optional<QDate> reached;
    for (const Half* h : {&InHouse, &Departed}) {
        ReportStatement s;
        // The limit skips rows - 1 rows and reads one: for 50 rows it is "limit 49, 1". A count
        // below 1 is treated as 1, which keeps the offset from going negative.
        AddDays(s, f, *h, backwards, QStringLiteral("limit %1, 1").arg(qMax<qint64>(1, rows) - 1));
        db::Query q(&c);
        BindFilter(s, f, h == &Departed).ApplyTo(q);
        q.Open();
        if (q.Eof()) continue;
        const QDate day = q.Fields(0).AsDate();
        // Forwards the earlier day wins, backwards the later one. If the 50th arrival falls on 10
        // March in one half and on 7 March in the other, counting forwards gives 7 March.
        if (!reached || (backwards ? day > *reached : day < *reached)) reached = day;
    }
    return reached;
}

}  // namespace

std::optional<QDate> Arrivals_PageEnd(db::Connection& c, const ArrivalsFilter& f, int rows) {
    return ReachedFirst(c, f, rows, false);
}

std::optional<QDate> Arrivals_TailStart(db::Connection& c, const ArrivalsFilter& f, qint64 rows) {
    return ReachedFirst(c, f, rows, true);
}

QDate Arrivals_TailStartOfBoth(db::Connection& c, const ArrivalsFilter& f, int rows) {
    // each half's last days, the two merged on the server
    const QString limit = QStringLiteral("limit %1)").arg(qMax(1, rows));
    ReportStatement s;
    // Each half needs to give only its last `rows` days, as the last `rows` of both together must
    // lie among them. With rows = 3, days 9, 8, 5 and 9, 7, 6 merge to 9, 9, 8 and the result is
    // 8. Union All keeps equal days apart, since each stands for one arrival. The closing bracket
    // of each half is part of `limit`.
    s.Add(QStringLiteral("Select EnterD From (("));
    AddDays(s, f, InHouse, true, limit).Add(QStringLiteral("Union All ("));
    AddDays(s, f, Departed, true, limit)
        .Add(QStringLiteral(") As days Order By EnterD Desc limit %1, 1").arg(qMax(1, rows) - 1));
    db::Query q(&c);
    BindFilter(s, f, true).ApplyTo(q);
    q.Open();
    // With fewer than `rows` arrivals in both halves together, the tail is the whole period.
    return q.Eof() ? f.from : q.Fields(0).AsDate();
}

// Counts trans rows by date alone, without joins, room, nationality or InvFlag, so the result is a
// cheap estimate of a piece's size and not its exact row count. None means that fewer than `rows`
// such rows are left.
std::optional<QDate> Arrivals_PieceEnd(db::Connection& c, const ArrivalsFilter& f, int rows) {
    ReportStatement s;
    s.Add(QStringLiteral("Select EnterD From trans Force Index (ix_trans_enterd)"))
        .Add(QStringLiteral("where EnterD>= :X1 and EnterD<= :X11"))
        .Add(QStringLiteral("Order By EnterD limit ") + QString::number(qMax(1, rows) - 1) +
             QStringLiteral(", 1"))
        .Bind(QStringLiteral("X1"), f.from)
        .Bind(QStringLiteral("X11"), f.to);
    db::Query q(&c);
    s.ApplyTo(q);
    q.Open();
    if (q.Eof()) return std::nullopt;
    return q.Fields(0).AsDate();
}

// Copies the values out row by row, so that Value does not need `held` later.
ArrivalsRows::ArrivalsRows(const db::Query& held) : fields_(held.FieldNames()) {
    held_.reserve(held.RecordCount());
    for (int r = 0; r < held.RecordCount(); ++r) {
        QVariantList row;
        row.reserve(fields_.size());
        for (int c = 0; c < fields_.size(); ++c) row << held.FieldAt(r, c).Value();
        held_ << row;
    }
}

// `rest` must begin after the last day already held, as nothing here removes repeated rows. For 1
// to 31 March with a first piece ending on the 10th, the next begins on the 11th. A piece takes
// its last day whole, and its end is never before its start, so each pass moves on by at least a
// day.
void ArrivalsRows::ReadRest(db::Connection& c, const ArrivalsFilter& rest, int pieceRows) {
    ArrivalsFilter piece = rest;
    while (piece.from <= rest.to) {
        piece.to = rest.to;
        const std::optional<QDate> end = Arrivals_PieceEnd(c, piece, pieceRows);
        // Without an end day the piece keeps rest.to, set above, and becomes the last one.
        if (end) piece.to = *end;
        auto q = std::make_unique<db::Query>(&c);
        Arrivals_Statement(piece).ApplyTo(*q);
        q->Open();
        if (fields_.isEmpty()) fields_ = q->FieldNames();
        // Keeps running totals that leave out the held rows: pieces of 40 and 25 rows give 40 and
        // 65. Value searches these totals, so they must stay in the order of pieces_.
        ends_.push_back(RowCount() - int(held_.size()) + q->RecordCount());
        pieces_.push_back(std::move(q));
        piece.from = piece.to.addDays(1);
    }
}

int ArrivalsRows::RowCount() const {
    return int(held_.size()) + (ends_.empty() ? 0 : ends_.back());
}

// Compares without regard to case, so "RoomNo" finds "Roomno". The answer is remembered for each
// spelling asked, including -1 for a field that is not there.
int ArrivalsRows::column(const QString& field) const {
    auto it = columns_.constFind(field);
    if (it != columns_.constEnd()) return *it;
    int found = -1;
    for (int i = 0; i < fields_.size() && found < 0; ++i)
        if (fields_[i].compare(field, Qt::CaseInsensitive) == 0) found = i;
    columns_.insert(field, found);
    return found;
}

// Held rows come first, then the pieces. With 100 held rows and totals 40 and 65, row 145 becomes
// 45; the first total above it is 65, so it is row 5 of the second piece. Taking the first total
// strictly above the row also passes over empty pieces. A row or field out of range gives an
// invalid QVariant.
QVariant ArrivalsRows::Value(int row, const QString& field) const {
    const int c = column(field);
    if (row < 0 || row >= RowCount() || c < 0) return QVariant();
    if (row < held_.size()) return held_[row].value(c);
    row -= int(held_.size());
    const size_t piece = size_t(std::upper_bound(ends_.begin(), ends_.end(), row) - ends_.begin());
    return pieces_[piece]->FieldAt(row - (piece == 0 ? 0 : ends_[piece - 1]), c).Value();
}
