#include "platform/PagedQueryModel.h"

#include <climits>

void PagedQueryModel::refresh() {
    paged_ = false;
    more_ = false;
    read_ = nullptr;
    QueryModel::refresh();
}

void PagedQueryModel::openPaged(int pageRows, std::function<void(int limit)> read) {
    openPagedMore(pageRows, [this, read = std::move(read)](int limit) {
        read(limit);
        return query()->Active() && query()->RecordCount() >= limit;
    });
}

void PagedQueryModel::openPagedMore(int pageRows, std::function<bool(int limit)> read) {
    paged_ = false;
    read_ = std::move(read);
    limit_ = qMax(1, pageRows);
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

void PagedQueryModel::readAll() {
    if (canFetchMore({})) readUpTo(INT_MAX);
}

void PagedQueryModel::readUpTo(int limit) {
    const int old = shown_;
    limit_ = limit;
    more_ = read_(limit_) && limit_ < INT_MAX;  // INT_MAX: every row
    const int now = query()->Active() ? query()->RecordCount() : 0;
    if (now < old) {  // rows went away meanwhile: shown again from the top
        beginResetModel();
        shown_ = now;
        endResetModel();
        return;
    }
    const int columns = columnCount();
    if (old > 0 && columns > 0) emit dataChanged(index(0, 0), index(old - 1, columns - 1));
    if (now == old) return;
    beginInsertRows(QModelIndex(), old, now - 1);
    shown_ = now;
    endInsertRows();
}
