#include "platform/PagedQueryModel.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

namespace {

// A connection of its own with the values of `c` (not opened).
std::shared_ptr<db::Connection> LikeOf(const db::Connection& c) {
    auto open = std::make_shared<db::Connection>();
    open->SetLike(c);
    return open;
}

// Stops the statement the session `session` runs (the server's session id,
// -1 for none) from the connection `on`.
void KillQuery(db::Connection* on, qint64 session) {
    if (session < 0 || !on) return;
    try {  // it may have ended meanwhile
        on->ExecSQL(QStringLiteral("KILL QUERY %1").arg(session));
    } catch (const db::Error&) {
    }
}

}  // namespace

struct PagedQueryModel::FarLink {
    std::shared_ptr<db::Connection> connection;
    // the server session of the read on its way, -1 while none runs
    std::atomic<qint64> session{-1};
    qint64 id = -1;  // the connection's server session once opened
};

void PagedQueryModel::refresh() {
    paged_ = false;
    more_ = false;
    read_ = nullptr;
    reach_ = {};
    whole_ = false;
    dropPages();
    QueryModel::refresh();
}

void PagedQueryModel::openPaged(int pageRows, std::function<void(int limit)> read, Reach reach) {
    openPagedMore(
        pageRows,
        [this, read = std::move(read)](int limit) {
            read(limit);
            return query()->Active() && query()->RecordCount() >= limit;
        },
        std::move(reach));
}

void PagedQueryModel::openPagedMore(int pageRows, std::function<bool(int limit)> read,
                                    Reach reach) {
    paged_ = false;
    whole_ = false;
    dropPages();
    read_ = std::move(read);
    reach_ = std::move(reach);
    limit_ = qMax(1, pageRows);
    // a page of the list's middle or end: a screen of rows and more
    pageRows_ = qMax(100, pageRows);
    bool more = false;
    try {
        more = read_(limit_);
    } catch (...) {
        refresh();
        throw;
    }
    db::Query* q = query();
    beginResetModel();
    readFields();  // the columns of the rows read
    paged_ = true;
    more_ = more;
    shown_ = q->Active() ? q->RecordCount() : 0;
    endResetModel();
}

int PagedQueryModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    if (paged_ && whole_) return total_;
    const int all = QueryModel::rowCount(parent);
    return paged_ ? qMin(shown_, all) : all;
}

bool PagedQueryModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && paged_ && more_ && read_ && query() && query()->Active();
}

void PagedQueryModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    readUpTo(limit_ > INT_MAX / 2 ? INT_MAX : limit_ * 2);
}

void PagedQueryModel::prepareRow(int row) {
    if (row >= rowCount() && canFetchMore({})) fetchMore({});
}

void PagedQueryModel::prepareLastRow() {
    if (!canFetchMore({})) return;
    if (!reach_.able()) {
        readAll();
        return;
    }
    if (reach_.between && reach_.count && shown_ > 0) {
        // The list's last page after the rows read, at once; a page short
        // of its rows ends the list there, a whole one leaves a page of
        // places before it for the rows between, sized by the count.
        Page last;
        last.rows = std::make_unique<db::Query>(query()->connection());
        const db::RowAt below{query(), shown_ - 1};
        reach_.between(*last.rows, &below, nullptr, pageRows_, true);
        const int read = last.rows->RecordCount();
        if (read == 0) {  // the rows read were the whole list
            more_ = false;
            return;
        }
        const bool whole = read < pageRows_;
        int total = shown_ + read + (whole ? 0 : pageRows_);
        // a length the window knows already needs no count
        const std::optional<qint64> length =
            whole || !reach_.length ? std::nullopt : reach_.length();
        const bool given = length && *length >= shown_ + read;
        if (given) total = int(qMin<qint64>(*length, INT_MAX));
        last.first = total - read;
        last.count = read;
        beginInsertRows(QModelIndex(), shown_, total - 1);
        more_ = false;
        whole_ = true;
        known_ = whole || given;
        total_ = total;
        pages_.push_front(std::move(last));
        endInsertRows();
        if (!known_)
            startCount();
        else if (given)
            emit lengthCounted(total_);
        return;
    }
    Page last;
    last.rows = std::make_unique<db::Query>(query()->connection());
    const int total = int(qMin<qint64>(reach_.last(*last.rows, pageRows_), INT_MAX));
    if (total <= shown_) {  // the rows read were the whole list
        more_ = false;
        return;
    }
    // The rows after those read come as pages, as they are shown; the last
    // is read.
    last.count = last.rows->RecordCount();
    last.first = total - last.count;
    beginInsertRows(QModelIndex(), shown_, total - 1);
    more_ = false;
    whole_ = true;
    total_ = total;
    pages_.push_front(std::move(last));
    endInsertRows();
}

void PagedQueryModel::readAll() {
    if (canFetchMore({}) || whole_) readUpTo(INT_MAX);
}

void PagedQueryModel::readUpTo(int limit) {
    const int old = rowCount();
    limit_ = limit;
    more_ = read_(limit_) && limit_ < INT_MAX;  // INT_MAX: every row
    whole_ = false;
    dropPages();
    const int now = query()->Active() ? query()->RecordCount() : 0;
    if (now < old) {  // rows went away meanwhile: shown again from the top
        beginResetModel();
        shown_ = now;
        endResetModel();
        return;
    }
    // the rows shown so far: the first read again, the others (when the
    // end was reached) now from the query
    shown_ = old;
    const int columns = columnCount();
    if (old > 0 && columns > 0) emit dataChanged(index(0, 0), index(old - 1, columns - 1));
    if (now == old) return;
    beginInsertRows(QModelIndex(), old, now - 1);
    shown_ = now;
    endInsertRows();
}

int PagedQueryModel::pagedRowsHeld() const {
    int held = 0;
    for (const Page& p : pages_) held += p.rows->RecordCount();
    return held;
}

PagedQueryModel::~PagedQueryModel() {
    stopCount();
    stopFar();
}

void PagedQueryModel::dropPages() {
    pages_.clear();
    total_ = 0;
    known_ = true;
    ++generation_;  // a count or read on its way is of a list no longer shown
    stopCount();
    stopFar();
}

void PagedQueryModel::stopCount() {
    if (!countSession_) return;
    const qint64 session = countSession_->exchange(-1);
    countSession_.reset();
    KillQuery(query() ? query()->connection() : nullptr, session);
}

void PagedQueryModel::stopFar() {
    if (far_) KillQuery(query() ? query()->connection() : nullptr, far_->session.exchange(-1));
}

void PagedQueryModel::readFar() {
    if (farBusy_) return;
    const auto next = std::find_if(pages_.begin(), pages_.end(),
                                   [](const Page& p) { return p.pending && p.read; });
    if (next == pages_.end()) return;
    farBusy_ = true;
    Read read = std::move(next->read);
    next->read = nullptr;
    if (!far_) {
        far_ = std::make_shared<FarLink>();
        far_->connection = LikeOf(*query()->connection());
    }
    QPointer<PagedQueryModel> self(this);
    QThreadPool::globalInstance()->start([self, link = far_, read = std::move(read), id = next->id,
                                          generation = generation_] {
        auto rows = std::make_shared<db::Query>(link->connection.get());
        try {
            if (!link->connection->Connected()) {
                link->connection->Open();
                link->id = db::Value(*link->connection, QStringLiteral("SELECT CONNECTION_ID()"))
                               .AsInteger();
            }
            link->session.store(link->id);
            read(*rows);
        } catch (const std::exception&) {
            rows.reset();  // stopped or failed: its places stay empty
        }
        link->session.store(-1);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, generation, id, rows] {
                if (self) self->farRead(generation, id, rows);
            },
            Qt::QueuedConnection);
    });
}

void PagedQueryModel::farRead(int generation, int id, std::shared_ptr<db::Query> rows) {
    farBusy_ = false;
    const auto page = std::find_if(pages_.begin(), pages_.end(),
                                   [id](const Page& p) { return p.pending && p.id == id; });
    if (generation == generation_ && page != pages_.end()) {
        page->pending = false;
        if (rows) {
            rows->setConnection(query()->connection());
            page->rows = std::move(rows);
        }
        const int columns = columnCount();
        if (page->count > 0 && columns > 0)
            emit dataChanged(index(page->first, 0),
                             index(page->first + page->count - 1, columns - 1));
    }
    readFar();  // the next page asked for meanwhile
}

void PagedQueryModel::startCount() {
    auto open = LikeOf(*query()->connection());
    QPointer<PagedQueryModel> self(this);
    auto session = std::make_shared<std::atomic<qint64>>(-1);
    countSession_ = session;
    QThreadPool::globalInstance()->start([self, open, session, count = reach_.count,
                                          generation = generation_] {
        qint64 length = -1;
        try {
            open->Open();
            session->store(db::Value(*open, QStringLiteral("SELECT CONNECTION_ID()")).AsInteger());
            length = count(*open);
            session->store(-1);
            open->Close();
        } catch (const std::exception&) {
            length = -1;  // stopped, or the list keeps its places until shown again
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, generation, length] {
                if (self) self->counted(generation, length);
            },
            Qt::QueuedConnection);
    });
}

void PagedQueryModel::counted(int generation, qint64 length) {
    if (generation != generation_ || !whole_ || known_ || length < 0) return;
    known_ = true;
    // The places not read yet take the rows the count found there: the
    // first stretch of places between the rows held grows or shrinks.
    std::vector<std::pair<int, int>> held{{0, shown_}};
    for (const Page& p : pages_) held.push_back({p.first, p.first + p.count});
    std::sort(held.begin(), held.end());
    int gapEnd = -1, gapSize = 0, reached = 0;
    for (const auto& [first, end] : held) {
        if (first > reached) {
            gapEnd = first;
            gapSize = first - reached;
            break;
        }
        reached = qMax(reached, end);
    }
    const int grow = int(std::clamp<qint64>(length - total_, -gapSize, INT_MAX / 2));
    if (gapEnd >= 0 && grow != 0) {
        if (grow > 0)
            beginInsertRows({}, gapEnd, gapEnd + grow - 1);
        else
            beginRemoveRows({}, gapEnd + grow, gapEnd - 1);
        for (Page& p : pages_)
            if (p.first >= gapEnd) p.first += grow;
        total_ += grow;
        if (grow > 0)
            endInsertRows();
        else
            endRemoveRows();
    }
    const int columns = columnCount();
    if (total_ > shown_ && columns > 0)
        emit dataChanged(index(shown_, 0), index(total_ - 1, columns - 1));
    emit lengthCounted(total_);
}

const PagedQueryModel::Page* PagedQueryModel::pageOf(int row) const {
    if (!whole_ || row < shown_ || row >= total_) return nullptr;
    for (auto p = pages_.begin(); p != pages_.end(); ++p) {
        if (row < p->first || row >= p->first + p->count) continue;
        pages_.splice(pages_.begin(), pages_, p);  // the latest used first
        return &pages_.front();
    }
    // The nearest rows held on either side: the first rows read, the pages
    // (a far page on its way bounds the places, but has no keys to read
    // from).
    int lo = shown_ - 1;
    std::optional<db::RowAt> below = db::RowAt{query(), shown_ - 1};
    int hi = total_;
    std::optional<db::RowAt> above;
    for (const Page& p : pages_) {
        const int held = p.rows->Active() ? p.rows->RecordCount() : 0;
        if ((held == 0 && !p.pending) || p.grow != 0) continue;
        const int end = p.first + p.count - 1;
        if (end < row && end > lo) {
            lo = end;
            below.reset();
            if (held > 0) below = db::RowAt{p.rows.get(), held - 1};
        }
        if (p.first > row && p.first < hi) {
            hi = p.first;
            above.reset();
            if (held > 0) above = db::RowAt{p.rows.get(), p.skip};
        }
    }
    const int gap = hi - lo - 1;
    Page page;
    page.rows = std::make_shared<db::Query>(query()->connection());
    try {
        if (reach_.between && below && gap <= pageRows_) {
            // The rows between both neighbours, counted again, read from
            // the neighbour nearer the row (Page Up from the end reads the
            // rows before the last page).
            const int limit = gap + pageRows_;
            const bool fromAbove = above && hi - row < row - lo;
            reach_.between(*page.rows, &*below, above ? &*above : nullptr, limit, fromAbove);
            const int read = page.rows->RecordCount();
            page.first = lo + 1;
            page.count = gap;
            // a read that filled its limit leaves rows unread on the side
            // away from its neighbour: a page of places stays for them
            page.grow = read - gap + (read == limit ? pageRows_ : 0);
            if (fromAbove && read == limit) {
                page.growBefore = true;
                page.skip = read - gap;
            }
        } else if (reach_.between && below && row - lo <= pageRows_) {
            // the rows after the neighbour below, and never past the one
            // above: rows taken away meanwhile may leave fewer between them
            // (or before the list's end) than a page, all read then, and
            // their places shrink to them
            reach_.between(*page.rows, &*below, above ? &*above : nullptr, pageRows_, false);
            page.first = lo + 1;
            page.count = qMin(pageRows_, gap);
            if (page.rows->RecordCount() < pageRows_) {
                page.count = gap;
                page.grow = page.rows->RecordCount() - gap;
            }
        } else if (reach_.between && above && hi - row <= pageRows_) {
            reach_.between(*page.rows, below ? &*below : nullptr, &*above, pageRows_, true);
            page.count = qMin(page.rows->RecordCount(), gap);
            page.first = hi - page.count;
            if (below && page.rows->RecordCount() < pageRows_) {
                page.first = lo + 1;
                page.count = gap;
                page.grow = page.rows->RecordCount() - gap;
            }
        } else {
            // Far from the rows held (the scroll bar dragged): the page at
            // its place, cut from the end of the list so that its last page
            // is whole, read off the window's thread, its places empty till
            // then.
            const int fromEnd = (total_ - 1 - row) / pageRows_;
            const int last = qMin(hi, total_ - fromEnd * pageRows_);
            const int first = qMax(lo + 1, last - pageRows_);
            page.first = first;
            page.count = last - first;
            page.read = reach_.rows(first, last - first);
            page.pending = true;
            page.id = ++const_cast<PagedQueryModel*>(this)->lastPageId_;
        }
    } catch (const db::Error&) {
        // Shown empty; the list is read again at the next show or End.
        page.rows->Close();
        page.grow = 0;
        if (page.count <= 0) page.count = 1, page.first = row;
    }
    pages_.push_front(std::move(page));
    while (int(pages_.size()) > kPagesKept) pages_.pop_back();
    if (pages_.front().pending) const_cast<PagedQueryModel*>(this)->readFar();
    if (pages_.front().grow != 0 && !settling_) {
        settling_ = true;
        QMetaObject::invokeMethod(
            const_cast<PagedQueryModel*>(this),
            [this] { const_cast<PagedQueryModel*>(this)->settle(); }, Qt::QueuedConnection);
    }
    return &pages_.front();
}

void PagedQueryModel::settle() {
    settling_ = false;
    for (Page& p : pages_) {
        if (p.grow == 0 || !whole_) continue;
        const int grow = p.grow;
        p.grow = 0;
        if (p.growBefore) {
            // the places go before the page, its rows stay in their places
            const int at = p.first;
            beginInsertRows({}, at, at + grow - 1);
            for (Page& other : pages_)
                if (&other != &p && other.first >= at) other.first += grow;
            p.count = p.rows->RecordCount();
            p.first = at + grow - p.skip;
            p.skip = 0;
            p.growBefore = false;
            total_ += grow;
            endInsertRows();
            continue;
        }
        const int end = p.first + p.count;
        if (grow > 0)
            beginInsertRows({}, end, end + grow - 1);
        else
            beginRemoveRows({}, end + grow, end - 1);
        for (Page& other : pages_)
            if (&other != &p && other.first >= end) other.first += grow;
        p.count = p.rows->Active() ? p.rows->RecordCount() : p.count + grow;
        total_ += grow;
        if (grow > 0)
            endInsertRows();
        else
            endRemoveRows();
    }
}

db::Field PagedQueryModel::cell(int row, int index) const {
    if (!whole_ || row < shown_) return QueryModel::cell(row, index);
    const Page* page = pageOf(row);
    if (!page || !page->rows->Active() || row < page->first ||
        row - page->first + page->skip >= page->rows->RecordCount() || index < 0 ||
        index >= page->rows->FieldCount())
        return {};
    return page->rows->FieldAt(row - page->first + page->skip, index);
}
