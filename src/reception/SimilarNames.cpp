#include "reception/SimilarNames.h"

#include "kit/Controls.h"
#include "platform/Database.h"

namespace {

// Names a spelling reads at first (about a page of the list); each further
// read of it takes twice as many.
constexpr int kFirstStretch = 30;

constexpr char kKeheh = char(0x98);
constexpr char kKaf = char(0xDF);

// The stored name in its one spelling.
QByteArray OneSpelling(QByteArray name) {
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

}  // namespace

SimilarNames::SimilarNames(db::Connection& c, const QString& typed)
    : c_(c),
      name_(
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

bool SimilarNames::Before(const QByteArray& key, const Spelling& s) {
    if (s.done) return true;
    if (s.stretch == 0) return false;
    // The names after the last one read in the index: each either goes on
    // from a letter of it and then with a greater letter, or holds the last
    // name's start and more. Up to its first keheh past the typed text, the
    // last name's letters are in their one spelling, so every such name
    // comes after it; from that keheh on, a name may go on with any letter
    // after the keheh's byte.
    const int keheh = s.last.indexOf(kKeheh, s.head);
    if (keheh < 0) return key <= OneSpelling(s.last);
    return key < OneSpelling(s.last.left(keheh)) + char(0x99);
}

void SimilarNames::Read(const QList<int>& which) {
    db::Query q(&c_);
    QStringList parts;
    QList<int> onFrom;  // the spellings read on from their last name
    for (const int i : which) {
        Spelling& s = spellings_[i];
        if (s.head < 0) s.head = int(db::toStoredText(s.literal).size());
        QString condition = name_.sql;
        if (!s.range.isEmpty()) condition += QStringLiteral(" and TenantN like :") + s.range;
        if (s.stretch > 0) {
            condition += QStringLiteral(" and TenantN > :A%1").arg(i);
            onFrom << i;
        }
        s.stretch = s.stretch == 0 ? kFirstStretch : s.stretch * 2;
        parts << QStringLiteral(
                     "Select %1 As S, TenantN, Count(*) As N From personinfo Force Index "
                     "(ix_personinfo_tenantn) Where %2 Group By TenantN Order By TenantN\nlimit %3")
                     .arg(i)
                     .arg(condition)
                     .arg(s.stretch);
    }
    q.SQL.Add(parts.size() == 1 ? parts.first()
                                : QLatin1Char('(') + parts.join(QStringLiteral(")\nUnion All\n(")) +
                                      QLatin1Char(')'));
    name_.bindTo(q);
    for (const int i : onFrom)
        q.ParamByName(QStringLiteral("A%1").arg(i)) = db::fromAnsi(spellings_[i].last);
    q.Open();
    QList<int> got(spellings_.size(), 0);
    for (q.First(); !q.Eof(); q.Next()) {
        const int i = int(q.FieldByName(QStringLiteral("S")).AsInteger());
        const db::Field name = q.FieldByName(QStringLiteral("TenantN"));
        const QByteArray stored = name.raw();
        waiting_[{OneSpelling(stored), stored}] =
            Name{name.AsString(), q.FieldByName(QStringLiteral("N")).AsInteger()};
        if (got[i]++ == 0 || spellings_[i].last < stored) spellings_[i].last = stored;
    }
    for (const int i : which)
        if (got[i] < spellings_[i].stretch) spellings_[i].done = true;
}

const QStringList& SimilarNames::Upto(qint64 rows) {
    while (listedRows_ < rows) {
        const auto next = waiting_.begin();
        QList<int> read;
        for (int i = 0; i < spellings_.size(); ++i)
            if (!spellings_[i].done &&
                (next == waiting_.end() || !Before(next->first.first, spellings_[i])))
                read << i;
        if (!read.isEmpty()) {
            Read(read);
            continue;
        }
        if (next == waiting_.end()) break;
        listed_ << next->second.text;
        listedRows_ += next->second.rows;
        waiting_.erase(next);
    }
    return listed_;
}

bool SimilarNames::More() const {
    if (!waiting_.empty()) return true;
    for (const Spelling& s : spellings_)
        if (!s.done) return true;
    return false;
}
