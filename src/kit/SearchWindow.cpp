#include "kit/SearchWindow.h"

#include "core/GridCtrlDelete.h"
#include "core/TMF.h"
#include "platform/QueryModel.h"

SearchWindow::SearchWindow(QWidget* owner, const char* objectName, const QString& caption)
    : QDialog(owner), Query1(&MF->MyConnection1) {
    setObjectName(QLatin1String(objectName));
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
    Model = new QueryModel(&Query1, this);
    DBGrid1 = new DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setQueryModel(Model);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { GridDblClick(i.row()); });
    GridCtrlDelete::Install(DBGrid1);
}

void SearchWindow::setPickFields(const QString& id, const QString& name, const QString& extra) {
    idField_ = id;
    nameField_ = name;
    extraField_ = extra;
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
    Query1.Open();
    Model->refresh();
}

void SearchWindow::done(int result) {
    closing();
    Query1.Close();
    Model->refresh();
    QDialog::done(result);
}
