#include "reception/SimilarNames.h"

#include <climits>
#include <optional>

#include "kit/Controls.h"
#include "platform/Database.h"

namespace {

constexpr char kKeheh = char(0x98);
constexpr char kKaf = char(0xDF);

// The stored name in its one spelling.
QByteArray OneSpelt(QByteArray name) {
    return name.replace(kKeheh, kKaf);
}

// What every name matching a LIKE pattern starts with: the pattern up to its
// first wildcard, its escapes taken away.
QString Literal(const QString& pattern) {
    QString out;
    for (int i = 0; i < pattern.size(); ++i) {
        QChar c = pattern.at(i);
        if (c == QLatin1Char('%') || c == QLatin1Char('_')) break;
        if (c == QLatin1Char('\\')) {
            if (++i == pattern.size()) break;
            c = pattern.at(i);
        }
        out += c;
    }
    return out;
}

// What a spelling read up to its name `last` (as stored, the typed text
// taking its first `head` bytes) tells of the rows it has not read: every
// one of them comes after a row whose name's one spelling is below `key`,
// or, `withLast`, equal to it with the name (as stored) not after `last`.
//
// Its rows not read are more rows of `last` or rows of names after it in
// the index: each such name goes on from a letter of `last` with a greater
// byte, or holds the whole of `last` and more. Up to its first keheh past the
// typed text, `last` is in its one spelling, so every such name comes after
// it in the list; from that keheh on, a name may go on with any letter whose
// byte is greater than the keheh's.
struct Unread {
    QByteArray key, last;
    bool withLast = false;

    Unread(const QByteArray& lastRead, int head) {
        const int keheh = lastRead.indexOf(kKeheh, head);
        if (keheh >= 0) {
            key = OneSpelt(lastRead.left(keheh)) + char(0x99);
            return;
        }
        key = OneSpelt(lastRead);
        last = lastRead;
        withLast = true;
    }
    bool After(const QByteArray& rowKey, const QByteArray& name) const {
        return rowKey < key || (withLast && rowKey == key && name <= last);
    }
};

const QString kColumns = QStringLiteral(
    "TenantN, NationID, nations.Nation, Gender, BD, Passport, job, BP, ComeFrom, Address, "
    "Email, Goingto, Phone, MotherName");

}  // namespace

SimilarNames::SimilarNames(const QString& typed)
    : name_(
          db::KafLike(QStringLiteral("TenantN"), QStringLiteral("X"), Kit::PrefixPattern(typed))) {
    // The condition's ranges on the name index are its spellings; without
    // them the whole condition is one (its text up to a wildcard).
    QString pattern;
    for (const auto& [param, value] : name_.params) {
        if (param.startsWith(QLatin1String("XK"), Qt::CaseInsensitive))
            spellings_ << Spelling{param, Literal(value)};
        else
            pattern = value;
    }
    if (spellings_.isEmpty()) spellings_ << Spelling{QString(), Literal(pattern)};
}

void SimilarNames::Prepare(db::Query& q, int each, bool sorted,
                           const std::optional<QByteArray>& upTo) const {
    q.Close();
    q.SQL.Clear();
    if (!sorted) {
        // One spelling: its persons in the index's order, each once.
        q.SQL.Add(QStringLiteral("Select Distinct 0 As S, %1 From personinfo Force Index "
                                 "(ix_personinfo_tenantn) Straight_Join nations Where %2 and "
                                 "nations.ID=personinfo.NationID\nlimit %3")
                      .arg(kColumns, name_.sql)
                      .arg(each));
        name_.bindTo(q);
        return;
    }
    QStringList parts;
    for (int i = 0; i < spellings_.size(); ++i) {
        QString condition = name_.sql;
        if (!spellings_[i].range.isEmpty())
            condition += QStringLiteral(" and TenantN like :") + spellings_[i].range;
        parts << QStringLiteral(
                     "Select %1 As S, %2, personinfo.ID From personinfo Force Index "
                     "(ix_personinfo_tenantn) Straight_Join nations Where %3 and "
                     "nations.ID=personinfo.NationID Order By TenantN, personinfo.ID\nlimit %4")
                     .arg(i)
                     .arg(kColumns, condition)
                     .arg(each);
    }
    QString columns = kColumns;
    columns.replace(QLatin1String("nations.Nation"), QLatin1String("Nation"));
    columns.replace(QLatin1String(", "), QLatin1String(", r."));
    q.SQL.Add(
        QStringLiteral("Select r.S, r.%1, Count(*) As N, Min(r.ID) As First From (%2) r%3 Group By "
                       "r.S, r.%1 Order By %4, r.TenantN, First")
            .arg(columns,
                 parts.size() == 1
                     ? parts.first()
                     : QLatin1Char('(') + parts.join(QStringLiteral(")\nUnion All\n(")) +
                           QLatin1Char(')'),
                 !upTo ? QString()
                       : QStringLiteral(" Where (%1< :K or %1= :K and r.TenantN<= :L)")
                             .arg(db::OneSpelling(QStringLiteral("r.TenantN"))),
                 db::OneSpelling(QStringLiteral("r.TenantN"))));
    name_.bindTo(q);
    if (!upTo) return;
    q.ParamByName(QStringLiteral("K")) = db::fromAnsi(OneSpelt(*upTo));
    q.ParamByName(QStringLiteral("L")) = db::fromAnsi(*upTo);
}

bool SimilarNames::Open(db::Query& q, int rows) {
    if (heads_.isEmpty())
        for (const Spelling& s : spellings_) heads_ << int(db::toStoredText(s.literal).size());
    // A single spelling is read as it stands in the index, which is the
    // list's order unless a name holds a keheh after the typed text; the
    // rows are then sorted, as the rows of several spellings always are.
    bool sorted = spellings_.size() > 1;
    for (int each = rows;;) {
        Prepare(q, each, sorted, std::nullopt);
        q.Open();
        // Each spelling's rows read and the last name they reached.
        const int nameAt = int(q.FieldNames().indexOf(QStringLiteral("TenantN")));
        const int rowsAt = int(q.FieldNames().indexOf(QStringLiteral("N")));
        QList<qint64> read(spellings_.size(), 0);
        QList<QByteArray> last(spellings_.size());
        for (int r = 0; r < q.RecordCount(); ++r) {
            const int s = int(q.FieldAt(r, 0).AsInteger());
            const QByteArray name = q.FieldAt(r, nameAt).raw();
            if (read[s] == 0 || last[s] < name) last[s] = name;
            read[s] += rowsAt < 0 ? 1 : q.FieldAt(r, rowsAt).AsInteger();
        }
        // What the spellings that may hold rows not read tell of them.
        QList<Unread> unread;
        for (int s = 0; s < spellings_.size(); ++s)
            if (read[s] >= each) unread << Unread(last[s], heads_[s]);
        // The rows before the first one that a row still unread could come
        // before (or, as the index holds them, that is out of the list's
        // order), up to the last one's name.
        int shown = 0;
        QByteArray upTo;    // the last name shown, as stored
        QByteArray before;  // the one spelling of the row before, then its name
        for (; shown < q.RecordCount(); ++shown) {
            const QByteArray name = q.FieldAt(shown, nameAt).raw();
            const QByteArray key = OneSpelt(name);
            bool fits = true;
            if (!sorted) {
                const QByteArray order = key + char(0) + name;
                fits = order >= before;
                before = order;
            }
            for (const Unread& u : unread) fits = fits && u.After(key, name);
            if (!fits) break;
            upTo = name;
        }
        if (shown == q.RecordCount()) {
            q.First();
            return !unread.isEmpty();
        }
        if (!sorted) {
            sorted = true;
            continue;
        }
        if (shown >= rows) {
            Prepare(q, each, true, upTo);
            q.Open();
            return true;
        }
        each = each > INT_MAX / 2 ? INT_MAX : each * 2;
    }
}
