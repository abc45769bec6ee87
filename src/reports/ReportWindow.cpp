/*
 * Runs a report dialog from its filters to its grid, printout and log rows. The show button checks
 * the filters, keeps a copy of them and calls display; run then opens the statement, in pages or
 * whole, and remembers it with its order. Title clicks sort that remembered statement again, and
 * printing first reads the rest of a partly read list. The default filters are set at the first
 * show, and again when the window is activated after the business date has moved. Closing drops
 * both the statement and the rows.
 */
#include "reports/ReportWindow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <climits>

#include "core/Functions.h"
#include "kit/Controls.h"
#include "kit/GridCtrlDelete.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "printouts/TGuestCard.h"

// Row numbers, short dates and row colours are worked out here and everything else falls through
// to QueryModel. The number is the row's position plus one, so row 0 shows 1, and it stays blank
// while the row is not placed.
QVariant ReportModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole && columns()[index.column()].field == Report::RowNumber)
        return placed(index.row()) ? QVariant(index.row() + 1) : QVariant();
    if (role == Qt::DisplayRole && shortDates.contains(index.column())) {
        const QString t = text(index.row(), index.column());
        const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
        // 05/03/2024 is shown as 05/03/24; a text that does not parse as a date is shown
        // unchanged.
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : t;
    }
    if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) && rowColour) {
        if (auto c = rowColour(*this, index.row()))
            return role == Qt::BackgroundRole ? c->background : c->text;
    }
    return QueryModel::data(index, role);
}

// The filter row is left empty for derived constructors to fill. b2 and Total stay null when the
// configuration does not ask for them, so later code tests them before use.
ReportWindow::ReportWindow(Session& session, QWidget* owner, ReportConfig config)
    : QDialog(owner), MyQuery1(session.connection), session_(session), config_(std::move(config)) {
    setObjectName(QLatin1String(config_.objectName));
    setWindowTitle(config_.caption);
    setLayoutDirection(Qt::RightToLeft);
    resize(900, 520);

    Model = new ReportModel(&MyQuery1, this);
    DBGrid1 = new DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setQueryModel(Model);
    DBGrid1->horizontalHeader()->setCursor(Qt::PointingHandCursor);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    GridCtrlDelete::Install(DBGrid1, session_, config_.guard == ReportConfig::Guard::Log);

    b1 = Kit::NewButton(this, "b1", config_.showCaption);
    if (config_.print != ReportConfig::Print::None)
        b2 = Kit::NewButton(this, "b2", QStringLiteral("طباعة"));
    b3 = Kit::NewButton(this, "b3", config_.closeCaption);
    if (config_.totalLabel) {
        Total = new QLabel(QStringLiteral("الاجمالي 0"), this);
        Total->setObjectName(QStringLiteral("Total"));
    }

    Filters = new QHBoxLayout;
    Buttons = new QHBoxLayout;
    Buttons->addWidget(b1);
    if (b2) Buttons->addWidget(b2);
    if (Total) Buttons->addWidget(Total);
    Buttons->addStretch(1);
    Buttons->addWidget(b3);
    Main = new QVBoxLayout(this);
    Main->addLayout(Filters);
    Main->addWidget(DBGrid1, 1);
    Main->addLayout(Buttons);

    connect(b1, &QPushButton::clicked, this, &ReportWindow::b1Click);
    if (b2) connect(b2, &QPushButton::clicked, this, &ReportWindow::PrintClick);
    connect(b3, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &ReportWindow::TitleClick);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &ReportWindow::GridDblClick);
    // the length of the list shown, counted after its end was shown
    connect(Model, &PagedQueryModel::lengthCounted, this,
            [this](qint64 length) { shownRows_ = length; });
}

// The first filter gets the focus before defaults() runs, so a derived window can still move it
// elsewhere. The day is noted for changeEvent to compare with.
void ReportWindow::FormActivate() {
    defaultsDay_ = session_.businessDate.date();
    if (QWidget* first = firstFilter(Filters)) first->setFocus();
    defaults();
    if (config_.showOnActivate) b1Click();
}

// Searches nested layouts depth first, in layout order. Stretches have neither widget nor layout:
// the recursive call then gets null, and the loop condition ends it at once.
QWidget* ReportWindow::firstFilter(const QLayout* row) const {
    for (int i = 0; row && i < row->count(); ++i) {
        QLayoutItem* item = row->itemAt(i);
        if (QWidget* w = item->widget()) {
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this))
                return w;
        } else if (QWidget* w = firstFilter(item->layout())) {
            return w;
        }
    }
    return nullptr;
}

// Only push buttons are taken from the row: the cast gives null for the total label and for the
// stretch. The grid comes last.
void ReportWindow::orderButtons() {
    QList<QWidget*> order;
    for (int i = 0; i < Buttons->count(); ++i)
        if (auto* b = qobject_cast<QPushButton*>(Buttons->itemAt(i)->widget())) order << b;
    order << DBGrid1;
    Kit::SetFocusOrder(order);
}

void ReportWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!activated_) orderButtons();  // the window's filters are in place by now
    if (!activated_) {
        activated_ = true;
        FormActivate();
    }
}

void ReportWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Until the first show has run FormActivate, activations are ignored, so the defaults are not
    // applied twice on opening.
    if (event->type() != QEvent::ActivationChange || !activated_ || !isActiveWindow()) return;
    // The window's own boxes, previews, cards and progress windows give the
    // activation back when they close: the filters of the list shown stay.
    // A window left open while the business date moved takes the new day.
    if (session_.businessDate.date() != defaultsDay_) FormActivate();
}

// Once the other window's call returns, the filters go back to their defaults, whatever the
// business date.
void ReportWindow::openOther(const std::function<void()>& open) {
    open();
    FormActivate();
}

// Copies the value of every date, line and combo box under the window, keyed by the box, so that a
// printout can name the filters the list was made with even if the boxes have been edited since.
void ReportWindow::keepShownFilters() {
    shownFilters_.clear();
    for (const QDateEdit* box : findChildren<QDateEdit*>()) shownFilters_.insert(box, box->date());
    for (const QLineEdit* box : findChildren<QLineEdit*>()) shownFilters_.insert(box, box->text());
    for (const QComboBox* box : findChildren<QComboBox*>())
        shownFilters_.insert(box, box->currentText());
}

// Before anything has been shown there is no copy, and the box's present value is given.
QDate ReportWindow::shownDate(const QDateEdit* box) const {
    return shownFilters_.value(box, box->date()).toDate();
}

QString ReportWindow::shownText(const QLineEdit* box) const {
    return shownFilters_.value(box, box->text()).toString();
}

QString ReportWindow::shownText(const QComboBox* box) const {
    return shownFilters_.value(box, box->currentText()).toString();
}

void ReportWindow::log(const ReportLog& row) const {
    Register_Operation(session_, row.operation, row.details, row.room, 0);
}

// A limit of 0 or of INT_MAX reads the whole list, with no limit line added.
void ReportWindow::open(const ReportStatement& s, const QString& order, int limit) {
    s.ApplyTo(MyQuery1, order);
    if (limit > 0 && limit < INT_MAX)
        MyQuery1.SQL.Add(QStringLiteral("limit ") + QString::number(limit));
    MyQuery1.Open();
}

// Tells whether the limit was filled: with a limit of 200, 200 rows give true and 150 give false.
// A list of exactly 200 rows also gives true.
bool ReportWindow::readPage(const ReportStatement& s, const QString& order, int limit) {
    open(s, order, limit);
    return MyQuery1.RecordCount() >= limit;
}

// Shows a statement in the grid and remembers it for title clicks, counting and printing. An empty
// order means the statement's own order.
void ReportWindow::run(const ReportStatement& s, const QString& order) {
    lastLines_ = s.Lines(order);
    shown_ = s;
    shownOrder_ = order;
    // The old length belongs to the previous list; left in place, readRows would work out pages
    // from it.
    shownRows_.reset();
    try {
        if (config_.pageRows > 0) {
            // The readers run later, as the grid is scrolled, so they hold copies of the statement
            // and the order, not references to this call's arguments.
            PagedQueryModel::Reach reach{
                [this, s, order](db::Query& into, int rows) {
                    return readLast(s, order, rows, into);
                },
                [this, s, order](int first, int rows) { return readRows(s, order, first, rows); },
                {}};
            // Reading from a neighbouring row needs the statement's own keys to fix the order, so
            // it is offered only when no other order replaces them.
            if (order.isEmpty() && s.Seekable()) {
                reach.between = [this, s](db::Query& into, const db::RowAt* after,
                                          const db::RowAt* before, int rows, bool fromBefore) {
                    readBetween(s, after, before, rows, fromBefore, into);
                };
                reach.count = counter(s, order);
            }
            Model->openPagedMore(
                config_.pageRows, [this, s, order](int limit) { return readPage(s, order, limit); },
                std::move(reach));
        } else
            open(s, order, 0);
    } catch (...) {
        // After a failure no statement is remembered and the grid is emptied, so a title click
        // cannot sort a list that never opened. The error still goes to the caller.
        shown_.reset();
        MyQuery1.Close();
        Model->refresh();
        throw;
    }
    if (config_.pageRows <= 0) Model->refresh();
    DBGrid1->showFromStart();
    if (!Total) return;
    // A partly read list is counted by a statement of its own, since the model holds only some of
    // its rows.
    if (Model->partial()) shownRows_ = countRows(s, order);
    const qint64 rows = Model->partial() ? *shownRows_ : Model->rowCount();
    Total->setText(QStringLiteral("الاجمالي ") + QString::number(rows));
}

qint64 ReportWindow::countRows(const ReportStatement& s, const QString& order) {
    return ReportStatement::Count(countOf(s, order), session_.db());
}

ReportStatement ReportWindow::countOf(const ReportStatement& s, const QString& order) const {
    return s.Counted(order);
}

// The counting statement is built now and kept by value. The function does not use the window and
// counts on whichever connection it is handed.
std::function<qint64(db::Connection&)> ReportWindow::counter(const ReportStatement& s,
                                                             const QString& order) const {
    return [counted = countOf(s, order)](db::Connection& on) {
        return ReportStatement::Count(counted, on);
    };
}

// Reading the last rows also gives the length of the list, which is kept for readRows.
qint64 ReportWindow::readLast(const ReportStatement& s, const QString& order, int rows,
                              db::Query& into) {
    s.ApplyTo(into, order);
    shownRows_ = into.OpenLast(rows);
    return *shownRows_;
}

void ReportWindow::readBetween(const ReportStatement& s, const db::RowAt* after,
                               const db::RowAt* before, int rows, bool fromBefore,
                               db::Query& into) {
    s.Between(into, after, before, rows, fromBefore);
}

// Whether to read from the end is settled here, while shownRows_ can be looked at; the returned
// function carries only copies and touches nothing of the window. Reading from the end needs the
// statement's own order, seekable keys and a known length.
PagedQueryModel::Read ReportWindow::readRows(const ReportStatement& s, const QString& order,
                                             int first, int rows) const {
    const std::optional<PageFromTheEnd> page = order.isEmpty() && s.Seekable() && shownRows_
                                                   ? FromTheEnd(*shownRows_, first, rows)
                                                   : std::nullopt;
    return [s, order, first, rows, page](db::Query& into) {
        if (page) {
            OpenFromTheEnd(s, ReversedOrder(s.OrderLine()), page->skip, page->rows, into);
            return;
        }
        s.ApplyTo(into, order);
        // The offset comes first: first 400 and rows 200 skip 400 rows and give the next 200.
        into.SQL.Add(QStringLiteral("limit %1, %2").arg(first).arg(rows));
        into.Open();
    };
}

void ReportWindow::readWhole() {
    if (Model->partial() && shown_) Model->readAll();
}

// The filters are copied after the check and before the display, so refused filters do not replace
// those of the list on screen. The log row follows the display: if that throws, no showing is
// logged.
void ReportWindow::b1Click() {
    if (!checkFilters()) return;
    keepShownFilters();
    Model->setHighlightedColumn(-1);
    display();
    if (auto row = showLogRow()) log(*row);
    afterShow();
}

// Sorting works on the statement shown, so filters edited since then do not change the list's
// rows.
ReportStatement ReportWindow::titleStatement() const {
    return shown_ ? *shown_ : statement();
}

// The configuration's own order line wins over the plain one made from the order word and the
// column. The running number is no column of the data and has no order. An empty result makes the
// title click do nothing.
QString ReportWindow::OrderLineFor(const QString& field) const {
    for (auto it = config_.orderMap.begin(); it != config_.orderMap.end(); ++it)
        if (it.key().compare(field, Qt::CaseInsensitive) == 0) return it.value();
    for (const auto& c : Model->columns())
        if (!field.isEmpty() && c.field != Report::RowNumber &&
            c.field.compare(field, Qt::CaseInsensitive) == 0)
            return config_.orderWord + c.field;
    return {};
}

void ReportWindow::TitleClick(int column) {
    if (config_.order == ReportConfig::Order::None) return;
    if (!MyQuery1.Active() || Model->rowCount() == 0) return;
    if (column < 0 || column >= Model->columns().size()) return;
    const QString field = Model->columns()[column].field;
    const QString order = OrderLineFor(field);
    if (order.isEmpty()) return;
    // A list with keys of its own is ordered by the column, then by them:
    // every row keeps one place, and its pages are read from their
    // neighbours as in its own order.
    const ReportStatement s = titleStatement();
    // Here the sort goes into the statement itself and the order passed to run stays empty, which
    // keeps reading by neighbours possible. A mapped column uses its configured line as a separate
    // order.
    if (s.Seekable() && !config_.orderMap.contains(field))
        run(s.OrderedBy(KeysAfter(field, s.OwnKeys())));
    else
        run(s, order);
    if (config_.order == ReportConfig::Order::Highlight) Model->setHighlightedColumn(column);
}

QString ReportWindow::cardAgency(int row) const {
    return Model->text(row, QStringLiteral("Agency"));
}

void ReportWindow::GridDblClick() {
    if (config_.doubleClick == ReportConfig::DoubleClick::None || !MyQuery1.Active()) return;
    // With no current row, the first row stands in when the list has one.
    const int row = DBGrid1->currentRow() < 0 && Model->rowCount() > 0 ? 0 : DBGrid1->currentRow();
    if (config_.doubleClick == ReportConfig::DoubleClick::Own) {
        ownDoubleClick(row);
        return;
    }
    auto t = [&](const char* field) { return Model->text(row, QString::fromLatin1(field)); };
    TGuestCard card(session_.printing, this);
    card.PrintGuestCard(session_.printing.hotelName, t("TenantN"), t("Nation"), t("Passport"),
                        t("BD"), t("BP"), t("Job"), t("Address"), cardAgency(row), t("RoomNo"),
                        t("EnterD"), t("Exitdate"));
}

// Heads each page with the hotel's name, the title and one line per label. The title ends at 16,
// so labels start at 17 and step by 6: three of them stand at 17, 23 and 29.
Report ReportWindow::basePrintout(const QString& title, const QStringList& labels,
                                  QPageLayout::Orientation orientation,
                                  const QPageSize& paper) const {
    Report r;
    r.title = title;
    r.pageSize = paper;
    r.orientation = orientation;
    const double w = r.PrintableSize().width();
    r.PageHeader.Text(0, 0, w, 8, session_.printing.hotelName)
        .Bold()
        .Size(14)
        .Aligned(Report::Align::Center);
    r.PageHeader.Text(0, 9, w, 7, title).Bold().Size(12).Aligned(Report::Align::Center);
    double y = 17;
    for (const QString& l : labels) {
        r.PageHeader.Text(0, y, w, 6, l).Aligned(Report::Align::Right);
        y += 6;
    }
    return r;
}

Report ReportWindow::Printout() const {
    return basePrintout(windowTitle());
}

void ReportWindow::PrintClick() {
    if (config_.print == ReportConfig::Print::None || !canPrint()) return;
    // The rest of the list must be read before Printout builds the report, or only the rows
    // scrolled to so far would be there to print.
    readWhole();
    const Report r = Printout();
    if (config_.print == ReportConfig::Print::Direct) {
        bool stopped = false;
        if (!r.PrintDirect({}, &stopped)) {
            // Stopped by the operator: nothing printed, nothing to say or log.
            if (!stopped) Messages::Error(QStringLiteral("تعذرت الطباعة: لا توجد طابعة جاهزة"));
            return;
        }
    } else if (r.Preview(this) == Report::Cancelled) {
        return;  // the layout was stopped: nothing printed, nothing logged
    }
    // Reached only when the printing or the preview was not stopped and did not fail, so the log
    // holds no row for an abandoned printout.
    if (config_.printLog) log(*config_.printLog);
}

// Accepting and rejecting the dialog both end here. closing() comes first, while the statement and
// its rows are still there; the model is refreshed after the query closes so that the grid does
// not keep rows that are gone.
void ReportWindow::done(int result) {
    closing();
    shown_.reset();
    MyQuery1.Close();
    Model->refresh();
    QDialog::done(result);
}
