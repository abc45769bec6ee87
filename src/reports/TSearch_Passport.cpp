#include "reports/TSearch_Passport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QThreadPool>
#include <array>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "kit/Controls.h"
#include "platform/Clock.h"
#include "platform/Messages.h"

TSearch_Passport* Search_Passport = nullptr;

// The serials of the history's matches of a list shown, as they are read:
// a stretch of them at the list's end, in the list's order, then all.
struct PassportMatches {
    std::mutex lock;
    std::condition_variable read;  // more of them came, or the reading ended
    QList<qint64> last;            // the last matches, in the list's order
    bool all = false;              // `last` holds every match
    bool started = false;          // the reading began (a busy pool may hold it back)
    bool ended = false;            // nothing more comes
    qint64 newer = 0;              // the last stay written before they were read
    qint64 inHouse = 0;            // the list's rows in house then
    std::atomic<bool> stopped{false};
    // the server sessions reading them, one a stretch (-1: none)
    static constexpr int kStretches = 4;
    std::array<std::atomic<qint64>, kStretches> sessions{-1, -1, -1, -1};
};

namespace {

// Rows of the list read at a time: the grid's first screen (about 19 rows)
// and half as many again; the rest as the grid is scrolled.
constexpr int kPageRows = 30;

void guestListPrintout(Report& r, const db::Query& rows) {
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 12, Report::Align::Center);
    r.AddColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 70);
    r.AddColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 35);
    r.AddColumn(QStringLiteral("رقم الغرفة"), QStringLiteral("RoomNo"), 25);
    r.AddColumn(QStringLiteral("الجهة"), QStringLiteral("Agency"), 48);
    r.SetRows(rows);
}

QString serials(const QList<qint64>& among) {
    QStringList out;
    out.reserve(among.size());
    for (const qint64 sn : among) out << QString::number(sn);
    return out.isEmpty() ? QStringLiteral("Null") : out.join(QLatin1Char(','));
}

// A match's place in the list: its passport, then its serial.
using MatchKey = std::pair<QString, qint64>;

// The passports that cut the passports' index from `low` to `high` in
// `parts` stretches of about as many passports, were they spread evenly
// (the same start, then the next four letters as a number), in order;
// fewer where they are too close. A cut is made of digits and capital
// letters only, which every collation orders as they are written, so the
// stretches follow one another on the server whatever the passports hold.
QStringList PassportCuts(const QString& low, const QString& high, int parts) {
    qsizetype i = 0;
    while (i < low.size() && i < high.size() && low[i] == high[i]) ++i;
    constexpr int kLetters = 4;
    static const QString kDigits = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const qint64 base = kDigits.size();
    // a letter as one of those: a small letter as its capital, one below
    // the digits as the first, one above the capitals as the last
    const auto digit = [&](const QString& s, qsizetype at) -> qint64 {
        if (at >= s.size()) return 0;
        const QChar c = s[at].toUpper();
        if (c < QLatin1Char('0')) return 0;
        if (c <= QLatin1Char('9')) return c.unicode() - '0';
        if (c < QLatin1Char('A')) return 10;
        if (c <= QLatin1Char('Z')) return 10 + c.unicode() - 'A';
        return base - 1;
    };
    qint64 a = 0, b = 0;
    for (int k = 0; k < kLetters; ++k) {
        a = a * base + digit(low, i + k);
        b = b * base + digit(high, i + k);
    }
    QStringList cuts;
    for (int j = 1; j < parts; ++j) {
        qint64 at = a + (b - a) * j / parts;
        QString letters(kLetters, QLatin1Char('0'));
        for (int k = kLetters - 1; k >= 0; --k, at /= base) letters[k] = kDigits[int(at % base)];
        const QString cut = high.left(i) + letters;
        if (cuts.isEmpty() || cut > cuts.back()) cuts << cut;
    }
    return cuts;
}

// The matches of `pattern` from `low` on and before `high` (either absent:
// no bound), the last first, at most `limit` of them read; none when there
// are more.
std::optional<QList<MatchKey>> ReadRange(db::Connection& c, const QString& pattern,
                                         const std::optional<MatchKey>& low,
                                         const std::optional<MatchKey>& high, int limit) {
    db::Query q(&c);
    // the passports' bounds only, compared by the server, so that every
    // passport falls in one stretch and the server keeps to its stretch
    // of the index
    q.SQL.Add(
        QStringLiteral("Select Passport, Sn From trans Force Index (ix_trans_passport) "
                       "Where Passport Like :X1"));
    q.ParamByName(QStringLiteral("X1")) = pattern;
    if (low) {
        q.SQL.Add(QStringLiteral("and Passport >= :L"));
        q.ParamByName(QStringLiteral("L")) = low->first;
    }
    if (high) {
        q.SQL.Add(QStringLiteral("and Passport < :H"));
        q.ParamByName(QStringLiteral("H")) = high->first;
    }
    q.SQL.Add(QStringLiteral("Order By Passport Desc, Sn Desc limit ") +
              QString::number(limit + 1));
    q.Open();
    if (q.RecordCount() > limit) return std::nullopt;
    QList<MatchKey> out;
    out.reserve(q.RecordCount());
    for (int r = 0; r < q.RecordCount(); ++r)
        out << MatchKey{q.FieldAt(r, 0).AsString(), q.FieldAt(r, 1).AsInteger()};
    return out;
}

// Opens `c` as `like` is set, its server session noted in `session`.
void OpenLike(db::Connection& c, const db::Connection& like, std::atomic<qint64>& session) {
    c.SetLike(like);
    c.Open();
    session = db::Value(c, QStringLiteral("SELECT CONNECTION_ID()")).AsInteger();
}

// Reads the history's matches of `pattern` into `m` on connections set as
// `like` (the window's settings); runs off the window's thread. The
// passports' index is read in a few stretches at once, each on a
// connection of its own; the matches go to `m` from the list's end as the
// stretches come, with no stretch missing between them; no more once more
// than kMatchesKept are found.
void ReadMatches(PassportMatches* m, const db::Connection& like, const QString& pattern) {
    {
        std::lock_guard<std::mutex> hold(m->lock);
        m->started = true;
    }
    constexpr int kStretches = PassportMatches::kStretches;
    std::array<std::optional<QList<MatchKey>>, kStretches> found;
    std::array<bool, kStretches> done{};
    int waiting = kStretches;  // the stretches after the last one given to `m`
    constexpr int kept = TSearch_Passport::kMatchesKept;
    int room = kept;  // what more `m` may take
    // a stretch read (none: more than can be kept, or it failed)
    const auto came = [&](int stretch, std::optional<QList<MatchKey>> matches) {
        std::lock_guard<std::mutex> hold(m->lock);
        found[stretch] = std::move(matches);
        done[stretch] = true;
        bool more = false;
        while (waiting > 0 && done[waiting - 1] && found[waiting - 1] &&
               found[waiting - 1]->size() <= room) {
            const QList<MatchKey>& lastFirst = *found[waiting - 1];
            QList<qint64> serials;
            serials.reserve(lastFirst.size() + m->last.size());
            for (auto k = lastFirst.crbegin(); k != lastFirst.crend(); ++k) serials << k->second;
            m->last = serials + m->last;
            room -= int(lastFirst.size());
            --waiting;
            more = true;
        }
        m->all = waiting == 0;
        if (more) m->read.notify_all();
    };
    db::Connection c;
    std::array<std::thread, kStretches> others;
    // the stretches' bounds, the first and the last open
    QList<std::optional<MatchKey>> bounds{std::nullopt};
    try {
        OpenLike(c, like, m->sessions[0]);
        if (m->stopped) throw db::Error(0, QStringLiteral("stopped"));
        db::Query q(&c);
        q.SQL.Add(QStringLiteral(
            "Select (Select count(*) From tenantd, nations, agency_info Where "
            "tenantd.NationID=nations.ID and tenantd.AgencyID=agency_info.ID and Passport Like "
            ":X1), (Select Coalesce(Max(Sn), 0) From trans), (Select Min(Passport) From trans), "
            "(Select Max(Passport) From trans)"));
        q.ParamByName(QStringLiteral("X1")) = pattern;
        q.Open();
        {
            std::lock_guard<std::mutex> hold(m->lock);
            m->inHouse = q.Fields(0).AsInteger();
            m->newer = q.Fields(1).AsInteger();
        }
        const QStringList cuts =
            PassportCuts(q.Fields(2).AsString(), q.Fields(3).AsString(), kStretches);
        for (const QString& cut : cuts) bounds << MatchKey{cut, LLONG_MIN};
        bounds << std::nullopt;
        const int stretches = int(bounds.size()) - 1;
        waiting = stretches;
        // the last stretch (the list's end) on this connection, the others
        // each on its own
        for (int j = 0; j + 1 < stretches; ++j)
            others[j] = std::thread([&, j] {
                std::optional<QList<MatchKey>> matches;
                db::Connection own;
                try {
                    OpenLike(own, like, m->sessions[j + 1]);
                    if (!m->stopped)
                        matches = ReadRange(own, pattern, bounds[j], bounds[j + 1], kept);
                    m->sessions[j + 1] = -1;
                    own.Close();
                } catch (const std::exception&) {
                    m->sessions[j + 1] = -1;
                }
                came(j, std::move(matches));
            });
        came(stretches - 1, ReadRange(c, pattern, bounds[stretches - 1], bounds[stretches], kept));
        m->sessions[0] = -1;
        c.Close();
    } catch (const std::exception&) {
        m->sessions[0] = -1;  // stopped, or read again from the index
    }
    for (std::thread& t : others)
        if (t.joinable()) t.join();
    std::lock_guard<std::mutex> hold(m->lock);
    m->ended = true;
    m->read.notify_all();
}

// The serials of the matches a page between `after` and `before` may hold
// (either absent), `rows` of them next to `before` when `fromBefore`, else
// next to `after`, and the last stay written before they were read; waits
// while they are read. None: those read cannot say (the passports' index is
// read). `whole`: they are every match read between the neighbours.
struct Among {
    QList<qint64> serials;
    qint64 newer = 0;
    bool whole = false;
    // When they are not whole, the one farthest from the side read from:
    // the page must end at it (a stay taken away since, or one written
    // among them, leaves the page short of the rows beyond it).
    qint64 farthest = -1;
};
std::optional<Among> MatchesBetween(PassportMatches& m, const db::RowAt* after,
                                    const db::RowAt* before, int rows, bool fromBefore) {
    // A neighbour's place among the matches: -1 for a row in house (before
    // them all), none when it is not among those read.
    const auto place = [&m](const db::RowAt& at) -> std::optional<qsizetype> {
        if (at.query->FieldAt(at.row, QStringLiteral("Part")).AsInteger() == 0) return -1;
        const qsizetype i =
            m.last.indexOf(at.query->FieldAt(at.row, QStringLiteral("Pos")).AsInteger());
        return i < 0 ? std::nullopt : std::optional<qsizetype>(i);
    };
    std::unique_lock<std::mutex> hold(m.lock);
    for (;;) {
        const std::optional<qsizetype> to =
            before ? place(*before) : std::optional<qsizetype>(m.last.size());
        std::optional<qsizetype> from = after ? place(*after) : std::optional<qsizetype>(-1);
        // before every match read, but not every match is read
        if (from && *from < 0 && !m.all) from.reset();
        if (to && *to < 0)  // a row in house: no match of the history before it
            return Among{{}, m.newer, true};
        if (to && from) {
            const qsizetype first = *from + 1;
            const qsizetype count = qMin<qsizetype>(qMax<qsizetype>(0, *to - first), rows);
            const QList<qint64> serials = m.last.mid(fromBefore ? *to - count : first, count);
            const bool whole = *to - first <= rows;
            return Among{serials, m.newer, whole,
                         whole        ? -1
                         : fromBefore ? serials.front()
                                      : serials.back()};
        }
        if (to && fromBefore && *to >= rows)
            return Among{m.last.mid(*to - rows, rows), m.newer, false, m.last[*to - rows]};
        if (m.ended || m.all || !m.started) return std::nullopt;
        m.read.wait(hold);
    }
}

}  // namespace

TSearch_Passport::TSearch_Passport(Session& session, QWidget* owner)
    : ReportWindow(session, owner, [] {
          ReportConfig c =
              GuestSearches::Config("Search_Passport", "بحث عن نزيل بجواز سفر ...",
                                    ReportConfig::Order::None, ReportConfig::Print::Preview);
          c.pageRows = kPageRows;
          return c;
      }()) {
    e1 = Kit::NewDigitsEdit(this, "e1");
    Filters->addWidget(new QLabel(QStringLiteral("رقم الجواز"), this));
    Filters->addWidget(e1);
    Filters->addStretch(1);
    Kit::SetFocusOrder({e1, b1});
    Model->addColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 85);
    Model->addColumn(QStringLiteral("رقم الغرفة"), QStringLiteral("RoomNo"), 65);
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 180);
    Model->addColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 90);
    Model->addColumn(QStringLiteral("رقم الجواز"), QStringLiteral("Passport"), 90);
    Model->addColumn(QStringLiteral("الجهة"), QStringLiteral("Agency"), 120);
    Model->addColumn(QStringLiteral("وقت الدخول"), QStringLiteral("ETime"), 70);
}

bool TSearch_Passport::checkFilters() {
    return !e1->text().isEmpty();
}

QString HousePassport(db::Connection& c) {
    const QString passport = QStringLiteral("Passport");
    const QString house = QStringLiteral("tenantd.Passport");
    return ComparedAs(c, QStringLiteral("tenantd"), QStringLiteral("trans"), {{passport, house}})
        .value(passport, house);
}

ReportStatement Passport_Statement(const QString& typed, int page, bool backwards,
                                   const QList<qint64>* among, qint64 newer, const QString& house) {
    const QString turn = backwards ? QStringLiteral(" Desc") : QString();
    const QString history =
        page > 0 ? QStringLiteral(" Order By Passport%1, Sn%1 limit %2").arg(turn).arg(page)
                 : QString();
    ReportStatement s;
    // the history's passports order the list: those in house compare as they do
    s.Add(QStringLiteral("select TenantN, nations.Nation, RoomNo, %1 As Passport, Job, ETime, "
                         "EnterD, agency_info.Agency,  Address, ExitDate, BD, BP, 0 As Part, "
                         "tenantd.ID As Pos")
              .arg(house))
        .Add(QStringLiteral("From tenantd, nations, agency_info Where tenantd.NationID=nations.ID "
                            "and tenantd.AgencyID=agency_info.ID and tenantd.Passport Like :X1"))
        .KeysHere({{QStringLiteral("Part"), QStringLiteral("0")},
                   {QStringLiteral("Passport"), house},
                   {QStringLiteral("Pos"), QStringLiteral("tenantd.ID")}})
        .Add(QStringLiteral("Union All "))
        // A number contained in the passport can use no index to seek: the
        // history's passports are read in their own small index, in its
        // order, and only the matching rows are fetched, each with its
        // nationality and party by their keys. A page stops the reading
        // once it holds its rows, and a page next to another starts it at
        // its neighbour's passport; once the matches' serials are read, a
        // page reads its rows by them.
        .Add(QStringLiteral("select Straight_Join TenantN, nations.Nation, RoomNo, Passport, Job,  "
                            "ETime, EnterD, agency_info.Agency, Address, ExitDate, BD, BP, 1, "
                            "trans.Sn"))
        .Add(among ? QStringLiteral("From (Select Sn From trans Force Index (PRIMARY) Where (Sn In "
                                    "(%1) or Sn > %2) and Passport Like :X1")
                         .arg(serials(*among))
                         .arg(newer)
                   : QStringLiteral("From (Select Sn From trans Force Index (ix_trans_passport) "
                                    "Where Passport Like :X1"))
        .KeysHere({{QStringLiteral("Part"), QStringLiteral("1")},
                   {QStringLiteral("Pos"), QStringLiteral("Sn")}})
        .Add(history + QStringLiteral(") found, trans, nations, agency_info"))
        .Add(QStringLiteral("Where trans.Sn=found.Sn and trans.NationID=nations.ID and "
                            "trans.AgencyID=agency_info.ID"))
        .OrderBy({{QStringLiteral("Part")}, {QStringLiteral("Passport")}, {QStringLiteral("Pos")}})
        .Bind(QStringLiteral("X1"), Kit::ContainsPattern(typed));
    return s;
}

ReportStatement TSearch_Passport::statement() const {
    return Passport_Statement(e1->text(), 0, false, nullptr, 0, house_);
}

bool TSearch_Passport::readPage(const ReportStatement& s, const QString& order, int limit) {
    Q_UNUSED(s);
    // the whole list (INT_MAX) reads the history's matches unlimited
    open(Passport_Statement(shownText(e1), limit < INT_MAX ? limit : 0, false, nullptr, 0, house_),
         order, limit);
    return MyQuery1.RecordCount() >= limit;
}

TSearch_Passport::~TSearch_Passport() {
    stopMatches();
}

void TSearch_Passport::display() {
    stopMatches();
    house_ = HousePassport(session().db());
    // Read off the window's thread once the first page is read, unless the
    // list is whole at once.
    matches_ = std::make_shared<PassportMatches>();
    ReportWindow::display();
    if (!Model->canFetchMore({})) {
        stopMatches();
        return;
    }
    auto on = std::make_shared<db::Connection>();
    on->SetLike(session().db());
    QThreadPool::globalInstance()->start(
        [m = matches_, on, pattern = Kit::ContainsPattern(shownText(e1))] {
            ReadMatches(m.get(), *on, pattern);
        });
}

void TSearch_Passport::stopMatches() {
    if (!matches_) return;
    {
        std::lock_guard<std::mutex> hold(matches_->lock);
        matches_->stopped = true;
        matches_->read.notify_all();
    }
    for (std::atomic<qint64>& on : matches_->sessions) {
        const qint64 reading = on.exchange(-1);
        if (reading < 0) continue;
        try {  // it may have ended meanwhile
            session().db().ExecSQL(QStringLiteral("KILL QUERY %1").arg(reading));
        } catch (const db::Error&) {
        }
    }
    matches_.reset();
}

std::function<qint64(db::Connection&)> TSearch_Passport::counter(const ReportStatement& s,
                                                                 const QString& order) const {
    return [m = matches_, count = ReportWindow::counter(s, order)](db::Connection& on) -> qint64 {
        if (m) {
            std::unique_lock<std::mutex> hold(m->lock);
            m->read.wait(hold, [&m] { return m->all || m->ended; });
            if (m->all) return m->inHouse + m->last.size();
            if (m->stopped) throw db::Error(0, QStringLiteral("stopped"));
        }
        return count(on);
    };
}

void TSearch_Passport::readBetween(const ReportStatement& s, const db::RowAt* after,
                                   const db::RowAt* before, int rows, bool fromBefore,
                                   db::Query& into) {
    Q_UNUSED(s);
    if (matches_) {
        if (const std::optional<Among> among =
                MatchesBetween(*matches_, after, before, rows, fromBefore)) {
            Passport_Statement(shownText(e1), rows, fromBefore, &among->serials, among->newer,
                               house_)
                .Between(into, after, before, rows, fromBefore);
            if (among->whole) return;
            const int far = fromBefore ? 0 : into.RecordCount() - 1;
            if (into.RecordCount() >= rows &&
                into.FieldAt(far, QStringLiteral("Part")).AsInteger() == 1 &&
                into.FieldAt(far, QStringLiteral("Pos")).AsInteger() == among->farthest)
                return;
            // not the rows up to the farthest: the passports' index says
        }
    }
    Passport_Statement(shownText(e1), rows, fromBefore, nullptr, 0, house_)
        .Between(into, after, before, rows, fromBefore);
}

PagedQueryModel::Read TSearch_Passport::readRows(const ReportStatement& s, const QString& order,
                                                 int first, int rows) const {
    Q_UNUSED(s);
    return ReportWindow::readRows(
        Passport_Statement(shownText(e1), first + rows, false, nullptr, 0, house_), order, first,
        rows);
}

std::optional<ReportLog> TSearch_Passport::showLogRow() const {
    return ReportLog{QStringLiteral("بحث عن "), QStringLiteral("نزيل بجواز سفر  رقم") + e1->text(),
                     e1->text()};
}

void TSearch_Passport::afterShow() {
    if (Model->rowCount() == 0)
        Messages::Info(QStringLiteral("لا يوجد نزيل يحمل جواز سفر بهذا الرقم"));
    e1->setFocus();
}

Report TSearch_Passport::Printout() const {
    Report r = basePrintout(
        QStringLiteral("قائمة النزلاء"),
        {QStringLiteral("التاريخ ") + Clock::Today().toString(QStringLiteral("dd/MM/yyyy"))});
    guestListPrintout(r, MyQuery1);
    return r;
}

void TSearch_Passport::closing() {
    stopMatches();
    e1->clear();
}
