#include "kit/SearchWindow.h"

#include <QKeyEvent>
#include <climits>

#include "kit/GridCtrlDelete.h"
#include "platform/PagedQueryModel.h"

SearchWindow::SearchWindow(Session& session, QWidget* owner, const char* objectName,
                           const QString& caption)
    : QDialog(owner), session_(session), Query1(&session.db()) {
    setObjectName(QLatin1String(objectName));
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
    Model = new PagedQueryModel(&Query1, this);
    DBGrid1 = new DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setQueryModel(Model);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { GridDblClick(i.row()); });
    DBGrid1->installEventFilter(this);
    GridCtrlDelete::Install(DBGrid1, session_);
    // the length of the list shown, counted after its end was shown
    connect(static_cast<PagedQueryModel*>(Model), &PagedQueryModel::lengthCounted, this,
            [this](qint64 length) { length_ = length; });
}

void SearchWindow::setPickFields(const QString& id, const QString& name, const QString& extra) {
    idField_ = id;
    nameField_ = name;
    extraField_ = extra;
}

// Choosing a row: Space picks the current row, as Enter and a double-click do.
bool SearchWindow::eventFilter(QObject* watched, QEvent* e) {
    if (watched == DBGrid1 && Place == 1 && e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Space && !(key->modifiers() & ~Qt::KeypadModifier)) {
            if (DBGrid1->currentIndex().isValid()) GridDblClick(DBGrid1->currentIndex().row());
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void SearchWindow::GridDblClick(int row) {
    if (Place != 1 || row < 0 || row >= Model->rowCount()) return;
    Picked.ID = Model->text(row, idField_);
    Picked.Name = Model->text(row, nameField_);
    Picked.Extra = extraField_.isEmpty() ? QString() : Model->text(row, extraField_);
    Place = 0;
    accept();
}

db::Query& SearchWindow::newList() {
    Query1.Close();
    Query1.SQL.Clear();
    list_.reset();
    length_.reset();
    return Query1;
}

void SearchWindow::showList(const ReportStatement& list) {
    list.ApplyTo(newList());
    list_ = list;
    showList();
}

ReportStatement SearchWindow::countOf(const ReportStatement& list) const {
    return list.Counted();
}

void SearchWindow::showList() {
    // A window may put a model of its own in place of the list's (an
    // editable one); such a list is always read whole.
    auto* model = dynamic_cast<PagedQueryModel*>(Model);
    if (!model || pageRows_ <= 0) {
        Query1.Open();
        Model->refresh();
        DBGrid1->showFromStart();
        return;
    }
    listSql_ = Query1.SQL.Text();
    PagedQueryModel::Reach reach{[this](db::Query& into, int rows) { return readLast(into, rows); },
                                 [this](int first, int rows) { return readRows(first, rows); },
                                 {}};
    if (list_ && list_->Seekable()) {
        reach.between = [list = *list_](db::Query& into, const db::RowAt* after,
                                        const db::RowAt* before, int rows, bool fromBefore) {
            list.Between(into, after, before, rows, fromBefore);
        };
        reach.count = [counted = countOf(*list_)](db::Connection& on) {
            return ReportStatement::Count(counted, on);
        };
        // a length the search counted is the list's: End counts nothing
        reach.length = [this] { return knownLength(); };
    }
    model->openPaged(
        pageRows_, [this](int limit) { openPage(limit); }, std::move(reach));
    DBGrid1->showFromStart();
}

qint64 SearchWindow::readLast(db::Query& into, int rows) {
    if (list_ && list_->Seekable()) {
        if (!knownLength()) length_ = ReportStatement::Count(countOf(*list_), session_.db());
        list_->Last(into, rows);
        return *knownLength();
    }
    readList(into, {}, rows);
    return into.RowsAffected();
}

PagedQueryModel::Read SearchWindow::readRows(int first, int rows) const {
    // a page nearer the end than the start, once the length is known, is
    // read backwards from the end
    const std::optional<qint64> length = knownLength();
    const std::optional<PageFromTheEnd> page =
        list_ && list_->Seekable() && length ? FromTheEnd(*length, first, rows) : std::nullopt;
    if (page)
        return [list = *list_, page](db::Query& into) {
            OpenFromTheEnd(list, ReversedOrder(list.OrderLine()), page->skip, page->rows, into);
        };
    // the list's statement and parameters as shown, taken here
    auto shown = std::make_shared<db::Query>();
    shown->SQL.setText(listSql_ + QStringLiteral("\nlimit %1, %2").arg(first).arg(rows));
    shown->CopyParams(Query1);
    return [shown](db::Query& into) {
        into.SQL.setText(shown->SQL.Text());
        into.CopyParams(*shown);
        into.Open();
    };
}

// Reads the list again up to `limit` rows (INT_MAX: all of them).
void SearchWindow::openPage(int limit) {
    Query1.Close();
    Query1.SQL.setText(limit < INT_MAX
                           ? listSql_ + QStringLiteral("\nlimit ") + QString::number(limit)
                           : listSql_);
    Query1.Open();
}

void SearchWindow::readList(db::Query& into, const QString& after, int last) {
    into.Close();
    into.SQL.setText(listSql_ + after);
    into.CopyParams(Query1);
    if (last >= 0)
        into.OpenLast(last);
    else
        into.Open();
}

void SearchWindow::done(int result) {
    closing();
    Query1.Close();
    Model->refresh();
    QDialog::done(result);
}
