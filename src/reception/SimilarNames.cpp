#include "reception/SimilarNames.h"

#include <climits>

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
// taking its first `head` bytes) tells of the rows it has not read: whether
// every one of them comes after the name `name` (as stored; `key` in its one
// spelling) in the list.
//
// Its rows not read are more rows of `last` or rows of names after it in
// the index: each such name goes on from a letter of `last` with a greater
// byte, or holds the whole of `last` and more. Up to its first keheh past the
// typed text, `last` is in its one spelling, so every such name comes after
// it in the list; from that keheh on, a name may go on with any letter whose
// byte is greater than the keheh's.
bool Before(const QByteArray& key, const QByteArray& name, const QByteArray& last, int head) {
    const int keheh = last.indexOf(kKeheh, head);
    if (keheh >= 0) return key < OneSpelt(last.left(keheh)) + char(0x99);
    const QByteArray lastKey = OneSpelt(last);
    return key < lastKey || (key == lastKey && name <= last);
}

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

void SimilarNames::Prepare(db::Query& q, int each, bool sorted, const QStringList& only) const {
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
    QStringList marks;
    for (int i = 0; i < only.size(); ++i) marks << QStringLiteral(":N%1").arg(i);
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
                 marks.isEmpty() ? QString()
                                 : QStringLiteral(" Where r.TenantN In (%1)")
                                       .arg(marks.join(QStringLiteral(", "))),
                 db::OneSpelling(QStringLiteral("r.TenantN"))));
    name_.bindTo(q);
    for (int i = 0; i < only.size(); ++i) q.ParamByName(QStringLiteral("N%1").arg(i)) = only[i];
}

bool SimilarNames::Open(db::Query& q, int rows) {
    if (heads_.isEmpty())
        for (const Spelling& s : spellings_) heads_ << int(db::toStoredText(s.literal).size());
    // A single spelling is read as it stands in the index, which is the
    // list's order unless a name holds a keheh after the typed text; the
    // rows are then sorted, as the rows of several spellings always are.
    bool sorted = spellings_.size() > 1;
    for (int each = rows;;) {
        Prepare(q, each, sorted, {});
        q.Open();
        // Each spelling's rows read and the last name they reached.
        QList<qint64> read(spellings_.size(), 0);
        QList<QByteArray> last(spellings_.size());
        for (q.First(); !q.Eof(); q.Next()) {
            const int s = int(q.FieldByName(QStringLiteral("S")).AsInteger());
            const QByteArray name = q.FieldByName(QStringLiteral("TenantN")).raw();
            if (read[s] == 0 || last[s] < name) last[s] = name;
            read[s] += sorted ? q.FieldByName(QStringLiteral("N")).AsInteger() : 1;
        }
        bool more = false;  // a spelling may hold rows not read
        for (int s = 0; s < spellings_.size(); ++s)
            if (read[s] >= each) more = true;
        // The rows before the first one that a row still unread could come
        // before (or, as the index holds them, that is out of the list's
        // order), and their names.
        int shown = 0;
        QList<QByteArray> names;  // as stored
        QByteArray before;        // the one spelling of the row before, then its name
        for (q.First(); !q.Eof(); q.Next(), ++shown) {
            const db::Field name = q.FieldByName(QStringLiteral("TenantN"));
            const QByteArray key = OneSpelt(name.raw());
            const QByteArray order = key + char(0) + name.raw();
            bool fits = sorted || order >= before;
            for (int s = 0; s < spellings_.size(); ++s)
                if (read[s] >= each && !Before(key, name.raw(), last[s], heads_[s])) fits = false;
            if (!fits) break;
            before = order;
            if (names.isEmpty() || names.last() != name.raw()) names << name.raw();
        }
        if (shown == q.RecordCount()) {
            q.First();
            return more;
        }
        if (!sorted) {
            sorted = true;
            continue;
        }
        if (shown >= rows) {
            QStringList only;
            for (const QByteArray& n : names) only << db::fromAnsi(n);
            Prepare(q, each, true, only);
            q.Open();
            return true;
        }
        each = each > INT_MAX / 2 ? INT_MAX : each * 2;
    }
}
