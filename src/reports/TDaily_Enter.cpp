#include "reports/TDaily_Enter.h"

#include <QComboBox>
#include <climits>
#include <utility>

TDaily_Enter* Daily_Enter = nullptr;

TDaily_Enter::TDaily_Enter(Session& session, QWidget* owner)
    : MovementList(session, owner, Kind("TDaily_Enter")) {
    // every change of the name also moves the identifier
    connect(CB1, &QComboBox::currentIndexChanged, CB11, &QComboBox::setCurrentIndex);
}

ArrivalsFilter TDaily_Enter::filter() const {
    ArrivalsFilter f;
    f.from = DT1->date();
    f.to = DT2->date();
    if (NationFilter()) f.nation = Nation->Id();
    f.house = ArrivalsHouse(session().db());
    return f;
}

ReportStatement TDaily_Enter::statement() const {
    return Arrivals_Statement(filter());
}

void TDaily_Enter::display() {
    shownFilter_ = filter();
    run(Arrivals_Statement(shownFilter_));
}

bool TDaily_Enter::inArrivalOrder(const ReportStatement& s, const QString& order) {
    return order.isEmpty() && s.Keys() == s.OwnKeys();
}

bool TDaily_Enter::readPage(const ReportStatement& s, const QString& order, int limit) {
    heldTo_.reset();
    tailFrom_ = {};
    printed_.reset();
    if (!inArrivalOrder(s, order)) return MovementList::readPage(s, order, limit);
    // the whole list (INT_MAX): the period at once, through the arrival dates
    if (limit == INT_MAX) {
        open(Arrivals_Statement(shownFilter_, true), order, 0);
        return false;
    }
    const std::optional<QDate> end = Arrivals_PageEnd(session().db(), shownFilter_, limit);
    if (!end || *end >= shownFilter_.to) {
        open(s, order, 0);
        return false;
    }
    ArrivalsFilter page = shownFilter_;
    page.to = *end;
    open(Arrivals_Statement(page), order, 0);
    heldTo_ = *end;
    return true;
}

void TDaily_Enter::readBetween(const ReportStatement& s, const db::RowAt* after,
                               const db::RowAt* before, int rows, bool fromBefore,
                               db::Query& into) {
    if (!inArrivalOrder(s, {})) {  // a title's order: through the period
        MovementList::readBetween(s, after, before, rows, fromBefore, into);
        return;
    }
    // In arrival order the page lies between its neighbours' days, and
    // within the days that hold its rows from the neighbour it is read from
    // (the days of as many rows of either half, counted from that
    // neighbour's day); a page that comes out short there is read over
    // more days, up to all the days between its neighbours.
    ArrivalsFilter f = shownFilter_;
    const auto dayOf = [](const db::RowAt* r) {
        return r ? r->query->FieldAt(r->row, QStringLiteral("EnterD")).AsDate() : QDate();
    };
    const QDate afterDay = dayOf(after), beforeDay = dayOf(before);
    if (after) f.from = qMax(f.from, afterDay);
    if (before) f.to = qMin(f.to, beforeDay);
    // A neighbour whose day the days read do not reach needs no condition
    // of its own: every row of those days lies on its side of it.
    const auto read = [&](const ArrivalsFilter& near) {
        Arrivals_Statement(near, true)
            .Between(into, near.from <= afterDay ? after : nullptr,
                     near.to >= beforeDay ? before : nullptr, rows, fromBefore);
        return into.RecordCount() >= rows || (near.from == f.from && near.to == f.to);
    };
    // The page before the last one End read (Page Up from the end): first
    // from the day End looked up for it, the look-up waited for if it is
    // still coming.
    if (fromBefore && before && tailFrom_.valid()) {
        QDate tail;
        try {
            tail = tailFrom_.get();
        } catch (const std::exception&) {  // the days are then looked up here
        }
        if (tail.isValid() && tail <= beforeDay) {
            ArrivalsFilter near = f;
            near.from = qMax(f.from, tail);
            if (read(near)) return;
        }
    }
    // End: the days of the pages before the last looked up meanwhile
    if (fromBefore && !before) lookUpTail(f, rows);
    for (qint64 reach = rows;; reach *= 4) {
        ArrivalsFilter near = f;
        if (!fromBefore) {
            if (const std::optional<QDate> end = Arrivals_PageEnd(session().db(), f, int(reach)))
                near.to = *end;
        } else if (const std::optional<QDate> start =
                       Arrivals_TailStart(session().db(), f, reach)) {
            near.from = qMax(near.from, *start);
        }
        if (read(near) || reach > INT_MAX / 4) return;
    }
}

void TDaily_Enter::lookUpTail(const ArrivalsFilter& f, int rows) {
    tailFrom_ = {};  // one look-up at a time on the connection
    if (!tailLink_) {
        tailLink_ = std::make_shared<db::Connection>();
        tailLink_->SetLike(session().db());
    }
    tailFrom_ = std::async(std::launch::async, [on = tailLink_, f, rows = kTailPages * rows] {
        if (!on->Connected()) on->Open();
        return Arrivals_TailStartOfBoth(*on, f, rows);
    });
}

bool TDaily_Enter::readTail(const ArrivalsFilter& shown, qint64 skip, int rows, db::Query& into) {
    // The days that hold the page and the rows after it; a page that comes
    // out short there (rows alike in every column joined into one) is read
    // through the whole period instead.
    const std::optional<QDate> from = Arrivals_TailStart(*into.connection(), shown, skip + rows);
    if (!from || *from <= shown.from) return false;
    ArrivalsFilter tail = shown;
    tail.from = *from;
    const ReportStatement t = Arrivals_Statement(tail, true);
    OpenFromTheEnd(t, ReversedOrder(t.OrderLine()), skip, rows, into);
    return into.RecordCount() == rows;
}

PagedQueryModel::Read TDaily_Enter::readRows(const ReportStatement& s, const QString& order,
                                             int first, int rows) const {
    const std::optional<qint64> length = shownLength();
    const std::optional<PageFromTheEnd> page =
        inArrivalOrder(s, order) && length ? FromTheEnd(*length, first, rows) : std::nullopt;
    PagedQueryModel::Read byPlace = MovementList::readRows(s, order, first, rows);
    if (!page) return byPlace;
    return [shown = shownFilter_, page, byPlace](db::Query& into) {
        if (readTail(shown, page->skip, page->rows, into)) return;
        into.Close();
        byPlace(into);
    };
}

void TDaily_Enter::readWhole() {
    if (!Model->partial() || !heldTo_) {
        ReportWindow::readWhole();
        return;
    }
    if (printed_) return;  // read for an earlier printout of the same rows
    auto rows = std::make_shared<ArrivalsRows>(MyQuery1);
    ArrivalsFilter rest = shownFilter_;
    rest.from = heldTo_->addDays(1);
    rows->ReadRest(session().db(), rest);
    printed_ = std::move(rows);
}

void TDaily_Enter::closing() {
    heldTo_.reset();
    tailFrom_ = {};
    printed_.reset();
    MovementList::closing();
}

Report TDaily_Enter::Printout() const {
    Report r = MovementList::Printout();
    if (printed_)
        r.SetRowSource(printed_->RowCount(), [rows = printed_](int row, const QString& field) {
            return rows->Value(row, field);
        });
    return r;
}
