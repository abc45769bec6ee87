/*
 * Keeps the main accounts: free functions check, insert, update and delete rows of accno, and a
 * window drives them. New accounts come from the entry fields, while existing ones are edited
 * inside the grid. The model holds the typed cells over the query's rows until the current row
 * changes; RowLeft then writes that whole row with one update. Adding and deleting reload the
 * list, which drops the held cells and keeps the row-change handler quiet meanwhile.
 */
#include "reception/TAdd_AccNo.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "kit/Controls.h"
#include "platform/Forms.h"
#include "platform/Messages.h"

TAdd_AccNo* Add_AccNo = nullptr;

namespace {
// The grid's column indexes: their order must match the addColumn calls in the constructor, where
// AccType comes fourth and so is kNature, 3.
enum Column { kNumber, kName, kEnglishName, kNature };

// Takes " 12 " as 12; an empty text, letters or a number too large for an int throws with the text
// as typed.
int AccountNumber(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok)
        throw std::runtime_error(
            QStringLiteral("«%1» ليس رقماً صحيحاً").arg(text).toUtf8().toStdString());
    return n;
}
}  // namespace

bool AddMainAccount(db::Connection& c, const QString& number, const QString& name,
                    const QString& englishName, int nature) {
    // The text is converted before the database is asked, so a bad number throws with nothing read
    // or written. The comparison is on the number, so "05" is refused when account 5 exists.
    const int n = AccountNumber(number);
    if (db::Exists(c, QStringLiteral("Select AccNo From accno Where AccNo=:X1"),
                   {{QStringLiteral("X1"), n}}))
        return false;
    db::Exec(c,
             QStringLiteral("insert into  accno (AccNo, AccName, AccEName, AccType  ) Values "
                            "(:AccNo, :AccName, :AccEName,:AccType )"),
             {{QStringLiteral("AccNo"), n},
              {QStringLiteral("AccName"), name},
              {QStringLiteral("AccEName"), englishName},
              {QStringLiteral("AccType"), nature}});
    return true;
}

// The number only finds the row and is not changed itself. The other three columns are all
// overwritten, so the caller must pass the unchanged ones too.
void UpdateMainAccount(db::Connection& c, int number, const QString& name,
                       const QString& englishName, int nature) {
    db::Exec(c,
             QStringLiteral("Update accno Set AccName= :X1, AccEName= :X2, AccType= :X3 "
                            "Where AccNo= :X4"),
             {{QStringLiteral("X1"), name},
              {QStringLiteral("X2"), englishName},
              {QStringLiteral("X3"), nature},
              {QStringLiteral("X4"), number}});
}

// One row in either table with the account's number as its ServCode is enough; the second table is
// asked only when the first has none.
bool MainAccountUsed(db::Connection& c, int number) {
    return db::Exists(c, QStringLiteral("Select ServCode From newdaily Where ServCode=:X1"),
                      {{QStringLiteral("X1"), number}}) ||
           db::Exists(c, QStringLiteral("Select ServCode From transnewdaily Where ServCode=:X1"),
                      {{QStringLiteral("X1"), number}});
}

// Deletes without looking for postings, so MainAccountUsed must be asked first, as B3Click does.
void DeleteMainAccount(db::Connection& c, int number) {
    db::Exec(c, QStringLiteral("Delete From accno Where AccNo= :X1"),
             {{QStringLiteral("X1"), number}});
}

// ---------------------------------------------------------------- model

Qt::ItemFlags AccountsModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QueryModel::flags(index);
    // The number stays read-only because RowLeft finds the row to update by it; a changed number
    // would miss its account or hit another one.
    if (index.isValid() && index.column() != kNumber) f |= Qt::ItemIsEditable;
    return f;
}

QVariant AccountsModel::data(const QModelIndex& index, int role) const {
    if ((role == Qt::DisplayRole || role == Qt::EditRole) && index.isValid()) {
        // A typed cell wins over the query's value for showing and for editing alike, so an editor
        // opened again on it starts from the typed text.
        const auto row = edits_.constFind(index.row());
        if (row != edits_.cend() && row->contains(index.column()))
            return row->value(index.column());
    }
    return QueryModel::data(index, role);
}

bool AccountsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.column() == kNumber) return false;
    QString text = value.toString();
    // The nature is kept as a plain whole number: " 01 " becomes "1", while a text that is no
    // number is refused and the cell keeps its value.
    if (index.column() == kNature) {
        bool ok = false;
        const int nature = text.trimmed().toInt(&ok);
        if (!ok) return false;
        text = QString::number(nature);
    }
    // An unchanged cell is accepted but not recorded, so opening an editor and closing it does not
    // mark the row as unwritten.
    if (text == this->value(index.row(), index.column())) return true;
    edits_[index.row()][index.column()] = text;
    unwritten_.insert(index.row());
    emit dataChanged(index, index);
    return true;
}

QString AccountsModel::value(int row, int column) const {
    // Goes through data(), so typed cells not yet written are included; RowLeft relies on this to
    // get a complete row.
    return data(index(row, column), Qt::DisplayRole).toString();
}

// ---------------------------------------------------------------- window

TAdd_AccNo::TAdd_AccNo(Session& session, QWidget* owner)
    : SearchWindow(session, owner, "Add_AccNo", QStringLiteral("اضافة حساب رئيسي")) {
    resize(620, 460);
    E1 = Kit::NewEdit(this, "E1");
    E2 = Kit::NewEdit(this, "E2");
    B1 = Kit::NewButton(this, "B1", QStringLiteral("حفظ"));
    B2 = Kit::NewButton(this, "B2", QStringLiteral("تعديل"));
    B3 = Kit::NewButton(this, "B3", QStringLiteral("حذف"));
    B4 = Kit::NewButton(this, "B4", QStringLiteral("خروج"));
    edt1 = Kit::NewEdit(this, "edt1");
    edt1->setLayoutDirection(Qt::LeftToRight);
    // Enter in the English name goes to "حفظ", not along the tab order.
    edt1->setProperty("ownEnter", true);
    cbb1 = Kit::NewCombo(this, "cbb1");
    cbb1->setEditable(false);
    // The position in this list is what B1Click stores as AccType, 0 for the first entry and 1 for
    // the second, so reordering them would change what new rows mean.
    cbb1->addItems({QStringLiteral("مدين"), QStringLiteral("دائن")});

    // The list edits in place: the window's own model over the list query.
    Accounts = new AccountsModel(&Query1, this);
    Model = Accounts;
    Model->addColumn(QStringLiteral("رقم الحساب"), QStringLiteral("AccNo"), 80);
    Model->addColumn(QStringLiteral("اسم الحساب"), QStringLiteral("AccName"), 180);
    Model->addColumn(QStringLiteral("Account Name"), QStringLiteral("AccEName"), 180);
    Model->addColumn(QStringLiteral("طبيعة الحساب"), QStringLiteral("AccType"), 90,
                     QueryModel::Format::Text);
    DBGrid1->setQueryModel(Model);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    // Connected after the model is set, since a Qt view gets a new selection model along with its
    // model. The row before is invalid when no row was current, and then there is nothing to
    // write.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex&, const QModelIndex& previous) {
                if (!reloading_ && previous.isValid()) RowLeft(previous.row());
            });

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("الرقم"), this), 0, 0);
    fields->addWidget(E1, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("اسم الحساب"), this), 1, 0);
    fields->addWidget(E2, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Account Name"), this), 2, 0);
    fields->addWidget(edt1, 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("طبيعة الحساب"), this), 3, 0);
    fields->addWidget(cbb1, 3, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {B1, B2, B3, B4}) buttons->addWidget(b);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(fields);
    lay->addLayout(buttons);
    lay->addWidget(DBGrid1);
    Kit::SetFocusOrder({E1, E2, B1, B2, B3, B4, DBGrid1, edt1, cbb1});

    for (QWidget* w : {E1, E2, edt1}) w->installEventFilter(this);
    connect(edt1, &QLineEdit::returnPressed, B1, [this] { B1->setFocus(); });
    connect(B1, &QPushButton::clicked, this, &TAdd_AccNo::B1Click);
    connect(B2, &QPushButton::clicked, this, &TAdd_AccNo::B2Click);
    connect(B3, &QPushButton::clicked, this, &TAdd_AccNo::B3Click);
    connect(B4, &QPushButton::clicked, this, &QDialog::reject);
}

void TAdd_AccNo::showEvent(QShowEvent* event) {
    // Every showing of the window empties the fields and reads the list anew, so nothing from an
    // earlier use remains.
    QDialog::showEvent(event);
    FormShow();
}

bool TAdd_AccNo::eventFilter(QObject* watched, QEvent* event) {
    // Only the layout is switched here; the event still goes on to the base filter, so focus moves
    // as usual. The number field gets one layout and the other two watched fields another.
    if (event->type() == QEvent::FocusIn)
        Forms::LoadKeyboardLayout(watched == E1 ? QStringLiteral("00000409")
                                                : QStringLiteral("00000401"));
    return SearchWindow::eventFilter(watched, event);
}

void TAdd_AccNo::openList() {
    // Reloading can change the current row, and without this flag the handler would take that for
    // the operator leaving a row.
    reloading_ = true;
    // Typed cells are held by row position, so after a reload they would lie over whichever
    // accounts then stand in those rows.
    Accounts->clearEdits();
    newList().SQL.Add(QStringLiteral("Select AccNo, AccName, AccEName, AccType From accno"));
    showList();
    reloading_ = false;
}

void TAdd_AccNo::FormShow() {
    E1->clear();
    E2->clear();
    edt1->clear();
    cbb1->setCurrentIndex(0);
    E1->setFocus();
    openList();
}

void TAdd_AccNo::B1Click() {
    // False means the number is taken: the fields keep their text for correction and the focus
    // returns to the number.
    if (!AddMainAccount(session().db(), E1->text(), E2->text(), edt1->text(),
                        cbb1->currentIndex())) {
        Messages::Error(QStringLiteral("يوجد حساب سابق بنفس الرقم"));
        E1->setFocus();
        return;
    }
    Messages::Box(QStringLiteral("تم اضافةالحساب بنجاح"), MsgIcon::Confirmation);
    E1->clear();
    E2->clear();
    openList();
}

void TAdd_AccNo::B2Click() {
    Messages::Box(QStringLiteral("تمت عملية التعديل"), MsgIcon::Confirmation);
}

void TAdd_AccNo::B3Click() {
    const int row = DBGrid1->currentRow();
    if (row < 0) return;
    const int number = Accounts->value(row, kNumber).toInt();
    // Use is checked before the question, so the operator is not asked to confirm a deletion that
    // would be refused anyway.
    if (MainAccountUsed(session().db(), number)) {
        Messages::Error(QStringLiteral("توجد حركة سابقة على الحساب ، لا يمكن حذفه"));
        return;
    }
    if (!Messages::AskWarning(QStringLiteral("هل انت متأكد من إجراء عملية الحذف"))) return;
    DeleteMainAccount(session().db(), number);
    openList();
}

void TAdd_AccNo::RowLeft(int row) {
    // Rows merely passed through cost no statement. For an edited one, the values come from the
    // model, typed cells first and the query's for the rest.
    if (!Accounts->edited(row)) return;
    UpdateMainAccount(session().db(), Accounts->value(row, kNumber).toInt(),
                      Accounts->value(row, kName), Accounts->value(row, kEnglishName),
                      Accounts->value(row, kNature).toInt());
    // Marked only after the update has returned, so a row whose update throws still counts as
    // unwritten.
    Accounts->written(row);
}
