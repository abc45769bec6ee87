#include "kit/SearchWindow.h"

#include <QKeyEvent>

#include "kit/GridCtrlDelete.h"
#include "platform/QueryModel.h"

namespace {

// The list's model: all the query's rows, or, for a list read a page at a
// time, the rows read so far and more when the grid asks for them.
class ListModel : public QueryModel {
  public:
    using QueryModel::QueryModel;

    std::function<bool()> more;  // reads more rows; false when none remain
    bool paged = false;
    bool moreRows = false;
    int shown = 0;  // the rows the views know of

    int rowCount(const QModelIndex& parent = {}) const override {
        const int all = QueryModel::rowCount(parent);
        return paged ? qMin(shown, all) : all;
    }
    bool canFetchMore(const QModelIndex& parent) const override {
        return !parent.isValid() && paged && moreRows && more && query()->Active();
    }
    // The query is read again with more rows: the rows shown so far come
    // back first (equals of the sort may change places among them), the new
    // ones are added after them.
    void fetchMore(const QModelIndex& parent) override {
        if (!canFetchMore(parent)) return;
        const int old = shown;
        moreRows = more();
        const int now = query()->Active() ? query()->RecordCount() : 0;
        if (now < old) {
            shown = now;
            refresh();
            return;
        }
        if (old > 0 && !columns().isEmpty())
            emit dataChanged(index(0, 0), index(old - 1, int(columns().size()) - 1));
        if (now == old) return;
        beginInsertRows(QModelIndex(), old, now - 1);
        shown = now;
        endInsertRows();
    }
};

}  // namespace

SearchWindow::SearchWindow(Session& session, QWidget* owner, const char* objectName,
                           const QString& caption)
    : QDialog(owner), session_(session), Query1(&session.db()) {
    setObjectName(QLatin1String(objectName));
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
    Model = new ListModel(&Query1, this);
    DBGrid1 = new DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setQueryModel(Model);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { GridDblClick(i.row()); });
    DBGrid1->installEventFilter(this);
    GridCtrlDelete::Install(DBGrid1, session_);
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
    return Query1;
}

void SearchWindow::showList() {
    // A window may put a model of its own in place of the list's (an
    // editable one); such a list is always read whole.
    auto* model = dynamic_cast<ListModel*>(Model);
    if (model) model->paged = pageRows_ > 0;
    if (!model || !model->paged) {
        Query1.Open();
        Model->refresh();
        return;
    }
    listSql_ = Query1.SQL.Text();
    limit_ = pageRows_;
    model->more = [this] {
        limit_ *= 2;
        return openPage();
    };
    model->moreRows = openPage();
    model->shown = Query1.RecordCount();
    Model->refresh();
}

// Reads the list again up to the current limit; true when rows may remain.
bool SearchWindow::openPage() {
    Query1.Close();
    Query1.SQL.setText(listSql_ + QStringLiteral("\nlimit ") + QString::number(limit_));
    Query1.Open();
    return Query1.RecordCount() >= limit_;
}

void SearchWindow::done(int result) {
    closing();
    Query1.Close();
    Model->refresh();
    QDialog::done(result);
}
