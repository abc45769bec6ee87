/*
 * Takes a room, lists its guests and records the one chosen, leaving the final action to a derived
 * window. `E1Exit` turns the typed text into `RmNo`, `listGuests` fills the grid through `Query1`
 * and `Model`, and `DB1DblClick` copies the chosen row into `GuestID` and `E2`. The constructor
 * sets no layout and connects neither B1 nor sBitBtn3, so a derived window must do both.
 */
#include "reception/RoomGuestsWindow.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "core/Functions.h"
#include "kit/Controls.h"
#include "platform/Messages.h"
#include "platform/QueryModel.h"

namespace {

// Space in the guests' list chooses the current guest, as a double-click
// and Enter do.
class ChooseByKey : public QObject {
  public:
    // The window is the filter's parent, so it deletes the filter and `window_` needs no cleanup.
    explicit ChooseByKey(RoomGuestsWindow* window) : QObject(window), window_(window) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is masked out; Space with Shift, Ctrl or Alt goes on to the grid.
        if ((key->modifiers() & ~Qt::KeypadModifier) || key->key() != Qt::Key_Space) return false;
        window_->DB1DblClick(window_->DB1->currentRow());
        return true;
    }

  private:
    RoomGuestsWindow* window_;
};

}  // namespace

RoomGuestsWindow::RoomGuestsWindow(Session& session, QWidget* owner, const char* objectName,
                                   const QString& caption)
    : QDialog(owner), Query1(&session.db()), session_(session) {
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
    E1 = Kit::NewEdit(this, "E1", 10);
    E2 = Kit::NewEdit(this, "E2");
    E2->setReadOnly(true);
    Model = new QueryModel(&Query1, this);
    DB1 = new DbGrid(this);
    DB1->setObjectName(QStringLiteral("DB1"));
    DB1->setQueryModel(Model);
    DB1->setEnabled(false);
    B1 = Kit::NewButton(this, "B1", QStringLiteral("عرض"));
    sBitBtn3 = Kit::NewButton(this, "sBitBtn3", QStringLiteral("اغلاق"));
    connect(E1, &QLineEdit::editingFinished, this, &RoomGuestsWindow::E1Exit);
    connect(DB1, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { DB1DblClick(index.row()); });
    DB1->installEventFilter(new ChooseByKey(this));
}

void RoomGuestsWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void RoomGuestsWindow::FormActivate() {
    // The model reads `Query1`, so it is refreshed after the query changes state, here and in
    // `listGuests`.
    Query1.Close();
    Model->refresh();
    E1->setFocus();
}

void RoomGuestsWindow::E1Exit() {
    if (E1->text().isEmpty()) return;
    E1->setText(E1->text().toUpper());
    // The capitals come first, so `roomOf` sees the text as E1 now shows it.
    RmNo = roomOf(E1->text());
    if (!Room_Exists(session_.db(), RmNo)) {
        Messages::Error(QStringLiteral("لا توجد غرفة بهذا الرقم"));
        E1->setFocus();
    }
}

void RoomGuestsWindow::listGuests(const QString& sql, const QString& room) {
    db::Prepare(Query1, sql, {{QStringLiteral("X1"), room}});
    Query1.Open();
    Model->refresh();
    GuestCount = Model->rowCount();
    if (GuestCount > 0) {
        DB1->setEnabled(true);
        return;
    }
    Messages::Info(QStringLiteral("لا يوجد نزلاء بهذه الغرفة"));
    DB1->setEnabled(false);
    E1->setFocus();
}

bool RoomGuestsWindow::isGuestRow(int row) const {
    return row >= 0 && row < Model->rowCount();
}

void RoomGuestsWindow::DB1DblClick(int row) {
    // An invalid index gives row -1, which stops here and leaves the earlier choice in place.
    if (!isGuestRow(row)) return;
    GuestID = Model->text(row, QStringLiteral("ID")).toInt();
    E2->setText(Model->text(row, QStringLiteral("TenantN")));
}
