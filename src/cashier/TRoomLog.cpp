/*
 * Lists the logged operations of one room from a given date on, oldest first. The caller sets the
 * two presets as properties before showing the window; each show runs the query again with them,
 * and closing the window closes the query. The grid reads query_ through model_, so the model is
 * refreshed after every open or close.
 */
#include "cashier/TRoomLog.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "kit/Controls.h"
#include "kit/GridCtrlDelete.h"
#include "platform/QueryModel.h"

TRoomLog* RoomLog = nullptr;

TRoomLog::TRoomLog(Session& session, QWidget* owner)
    : QDialog(owner), query_(&session.db()), session_(session) {
    setObjectName(QStringLiteral("RoomLog"));
    setWindowTitle(QStringLiteral("التعديل والحذف "));
    setLayoutDirection(Qt::RightToLeft);
    Grid = new DbGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    model_ = new QueryModel(&query_, this);
    model_->addColumn(QStringLiteral("المشغل"), QStringLiteral("OPERATOR"));
    model_->addColumn(QStringLiteral("التاريخ"), QStringLiteral("XDATE"));
    model_->addColumn(QStringLiteral("الوقت"), QStringLiteral("XTIME"));
    model_->addColumn(QStringLiteral("العملية"), QStringLiteral("OPERATION"));
    model_->addColumn(QStringLiteral("التفاصيل"), QStringLiteral("Details"));
    Grid->setQueryModel(model_);
    GridCtrlDelete::Install(Grid, session_);
    B1 = Kit::NewButton(this, "B1", QStringLiteral("خروج"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(Grid);
    v->addWidget(B1);
    connect(B1, &QPushButton::clicked, this, &QDialog::reject);
    // finished is emitted for accept and reject alike. Refreshing after the close keeps the grid
    // from showing rows of a closed query.
    connect(this, &QDialog::finished, this, [this] {
        query_.Close();
        model_->refresh();
    });
}

QString TRoomLog::RoomNo() const {
    return property("RoomNo").toString();
}

// An unset property gives a null date, just as RoomNo() gives an empty text.
QDate TRoomLog::EnterD() const {
    return property("EnterD").toDate();
}

void TRoomLog::showEvent(QShowEvent* event) {
    FormActivate();
    QDialog::showEvent(event);
}

// Closes first, so that a window shown again gets the current presets instead of its earlier rows.
void TRoomLog::FormActivate() {
    query_.Close();
    // The date bound is inclusive: with EnterD on 5 March, operations of 5 March are listed and
    // those of 4 March are not.
    db::Prepare(query_,
                QStringLiteral("Select XDate, XTime, Operator, Operation, Details From traceop "
                               "Where Xdate >= :D1 and RoomNo= :X1 Order By Xdate, XTime"),
                {{QStringLiteral("D1"), EnterD()}, {QStringLiteral("X1"), RoomNo()}});
    query_.Open();
    model_->refresh();
}
