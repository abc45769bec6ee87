#pragma once
// A QueryModel over a list that may hold years of rows: the query is read a
// page at a time, the first page at once and more as the grid is scrolled to
// its end.
#include <functional>

#include "platform/QueryModel.h"

class PagedQueryModel : public QueryModel {
    Q_OBJECT
  public:
    using QueryModel::QueryModel;

    // `read(limit)` opens the query afresh with at most its first `limit`
    // rows. The model starts with `pageRows` rows and reads twice as many
    // each time the grid is scrolled to the end; the rows shown so far come
    // back first. Opening the query otherwise and calling refresh() shows
    // it whole.
    void openPaged(int pageRows, std::function<void(int limit)> read);
    // The same, for a list whose reads may give more or fewer rows than the
    // limit: `read(limit)` opens the query with at least its first rows up
    // to `limit` (every row of the list that comes before the last one it
    // holds) and answers whether rows of the list may remain unread.
    void openPagedMore(int pageRows, std::function<bool(int limit)> read);
    void refresh();
    // Reads the rest of the list at once, in one read (the grid's End keys):
    // the rows shown so far come back first, the others are added after
    // them, so the place in the list stays.
    void readAll();
    // Whether rows of the list may remain unread.
    bool partial() const { return paged_ && more_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

  private:
    // Reads the list again with `limit` rows and tells the views: the rows
    // shown so far changed, the others inserted.
    void readUpTo(int limit);
    std::function<bool(int)> read_;
    bool paged_ = false;
    bool more_ = false;
    int limit_ = 0;
    int shown_ = 0;  // the rows the views know of, while paged
};
