/*
 * Lists the rows of one database table in an editable grid and lets the operator change or delete
 * them. Listings go through open(), which replaces Model and gives the new one callbacks that
 * write a before-image. B1Click takes table and filter from the controls, while Button1Click and
 * the three BitBtn handlers pass fixed ones. Deletion has two paths: B3Click for newdaily lines,
 * GridCtrlDelete through Model. Model is null before the first listing and after a failed one, so
 * handlers that use it test it first.
 */
#include "core/TUtility.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/Functions.h"
#include "core/WindowRegistry.h"
#include "kit/Controls.h"
#include "kit/EditableGrid.h"
#include "kit/Session.h"
#include "platform/Messages.h"

TUtility* Utility = nullptr;

using DataRepair::Filter;

TUtility::TUtility(Session& session, QWidget* owner) : QDialog(owner), session_(session) {
    setObjectName(QStringLiteral("Utility"));
    setWindowTitle(QStringLiteral("التعديل والحذف "));
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    CB111 = new QComboBox(this);
    CB111->setObjectName(QStringLiteral("CB111"));
    // The user sees the caption; the item data carries the table's SQL name, which B1Click reads
    // back.
    for (const DataRepair::Table& t : DataRepair::Tables())
        CB111->addItem(QString::fromUtf8(t.caption), QString::fromLatin1(t.name));
    TableLabel = new QLabel(QStringLiteral("جدول"), this);
    // QLabel has no click signal, so eventFilter watches the label for the mouse release.
    TableLabel->installEventFilter(this);
    Edit1 = Kit::NewEdit(this, "Edit1");
    RG1 = new QRadioButton(QStringLiteral("ر. الفاتورة"), this);
    RG2 = new QRadioButton(QStringLiteral("ر. النزيل"), this);
    RG4 = new QRadioButton(QStringLiteral("ر. المركز"), this);
    RG3 = new QRadioButton(QStringLiteral("ر. الغرفة"), this);
    B1 = Kit::NewButton(this, "B1", QStringLiteral("عرض"));
    B2 = Kit::NewButton(this, "B2", QStringLiteral("تعديل"));
    B3 = Kit::NewButton(this, "B3", QStringLiteral("حذف"));
    // Both stay disabled until B1Click has opened a table once. Nothing disables them again, so
    // B2Click and B3Click must still test Model, which a later failed open() leaves null.
    B2->setEnabled(false);
    B3->setEnabled(false);
    Button1 = Kit::NewButton(this, "Button1", QStringLiteral("المحذوفات"));
    BitBtn1 = Kit::NewButton(this, "BitBtn1", QStringLiteral("مدين"));
    BitBtn2 = Kit::NewButton(this, "BitBtn2", QStringLiteral("دائن"));
    BitBtn3 = Kit::NewButton(this, "BitBtn3", QStringLiteral("الحسابات الجارية"));
    B4 = Kit::NewButton(this, "B4", QStringLiteral("خروج"));
    DBGrid1 = new EditableGrid(session_, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setCtrlDelete([this](int row) { GridCtrlDelete(row); });

    auto* top = new QGridLayout;
    top->addWidget(TableLabel, 0, 0);
    top->addWidget(CB111, 0, 1);
    top->addWidget(Edit1, 0, 2);
    int col = 3;
    // The radio buttons share one parent, so Qt lets at most one be checked, and none is at the
    // start. A click moves the focus to the number it applies to.
    for (QRadioButton* r : {RG1, RG2, RG4, RG3}) {
        top->addWidget(r, 0, col++);
        connect(r, &QRadioButton::clicked, Edit1, [this] { Edit1->setFocus(); });
    }
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {B1, B2, B3, Button1, BitBtn1, BitBtn2, BitBtn3, B4})
        buttons->addWidget(b);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(DBGrid1, 1);
    lay->addLayout(buttons);
    Kit::SetFocusOrder({CB111, Edit1, B1});

    // With this policy the dialog's own actions form its right-click menu, so the addAction call
    // in addItem provides both the menu entry and the shortcut.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    auto addItem = [this](const QString& caption, const char* key) {
        auto* a = new QAction(caption, this);
        a->setShortcut(QKeySequence(QString::fromLatin1(key)));
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    connect(addItem(QStringLiteral("الحسابات الجارية"), "Ctrl+F6"), &QAction::triggered, this,
            [this] { WindowRegistry::Open(QStringLiteral("TComp_Rep2"), session_, this); });
    connect(addItem(QStringLiteral("عرض فاتورة"), "Ctrl+F5"), &QAction::triggered, this,
            [this] { WindowRegistry::Open(QStringLiteral("TPreview_Invoice2"), session_, this); });
    NightOn = addItem(QStringLiteral("Night Auditor On"), "Ctrl+Shift+N");
    connect(NightOn, &QAction::triggered, this, [this] {
        NightAuditor_On(session_.db());
        Messages::ShowMessage(QStringLiteral("سيتم ايقاف تسجيل الخدمات في جميع نقاط الشبكة"));
    });
    NightOff = addItem(QStringLiteral("Night Auditor Off"), "Ctrl+N");
    NightOff->setVisible(false);
    connect(NightOff, &QAction::triggered, this, [this] {
        NightAuditor_Off(session_.db());
        Messages::ShowMessage(QStringLiteral("تم تسجيل خروج المراجع الليلي"));
    });
    addItem(QStringLiteral("Modify Draw Movement"), "Ctrl+A");
    addItem(QStringLiteral("Update Movement"), "Ctrl+Z");  // tablecase: caption
    addItem(QStringLiteral("Modify"), "Ctrl+Alt+Z")->setVisible(false);

    connect(B1, &QPushButton::clicked, this, &TUtility::B1Click);
    connect(B2, &QPushButton::clicked, this, &TUtility::B2Click);
    connect(B3, &QPushButton::clicked, this, &TUtility::B3Click);
    connect(Button1, &QPushButton::clicked, this, &TUtility::Button1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TUtility::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TUtility::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TUtility::BitBtn3Click);
    connect(B4, &QPushButton::clicked, this, &QDialog::reject);
}

void TUtility::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

bool TUtility::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TableLabel && event->type() == QEvent::MouseButtonRelease) ColumnPatches();
    return QDialog::eventFilter(watched, event);
}

void TUtility::FormActivate() {
    CB111->setFocus();
}

// No button checked gives Filter::None, the same filter B1Click uses for an empty number box.
Filter TUtility::chosenFilter() const {
    if (RG1->isChecked()) return Filter::Invoice;
    if (RG2->isChecked()) return Filter::Folio;
    if (RG4->isChecked()) return Filter::ServiceCode;
    if (RG3->isChecked()) return Filter::Room;
    return Filter::None;
}

bool TUtility::open(const QString& table, Filter filter, const QString& value) {
    // A pending edit belongs to the old table, so it is committed before TableName, Columns and
    // Model change.
    DBGrid1->commit();
    delete Model;
    // If BuildSelect throws below, this null is what makes the handlers return early instead of
    // using the deleted model.
    Model = nullptr;
    TableName = table;
    Columns.clear();
    DataRepair::Select select;
    try {
        // StaffD is shown without its digest column, which then cannot be written.
        const QString hidden =
            table == QLatin1String("staffd") ? session_.passwordField : QString();
        select = DataRepair::BuildSelect(session_.db(), table, filter, value, hidden);
    } catch (const std::invalid_argument& e) {
        Messages::Error(QString::fromStdString(e.what()));
        return false;
    }
    // The key column is looked up by exact table name in the list that also fills CB111; a name
    // missing there would leave key empty.
    QString key;
    for (const DataRepair::Table& t : DataRepair::Tables())
        if (table == QLatin1String(t.name)) key = QString::fromLatin1(t.key);
    Model = new EditableModel(session_.db(), table, {key}, this);
    for (const QString& c : select.columns)
        Model->addColumn(c, c, 90, DataRepair::Editable(table, c));
    Columns = select.columns;
    // Both callbacks read TableName and Columns through this at the moment they run, not as they
    // were here. The two members must therefore describe the table in Model for as long as that
    // model lives.
    Model->beforeWrite = [this](const QVariantMap& old) {
        DataRepair::WriteBeforeImage(session_, QStringLiteral("Before Modify"), TableName, Columns,
                                     old);
    };
    Model->beforeDelete = [this](const QVariantMap& old) {
        DataRepair::WriteBeforeImage(session_, QStringLiteral("Delete"), TableName, Columns, old);
    };
    DBGrid1->setEditableModel(Model);
    Model->load(select.sql, select.args);
    return true;
}

void TUtility::B1Click() {
    if (CB111->currentIndex() < 0 && TableName.isEmpty()) return;
    // With no list entry selected, the table already shown is opened again.
    const QString table = CB111->currentIndex() >= 0 ? CB111->currentData().toString() : TableName;
    // An empty number box overrides the radio buttons: RG2 checked with no number gives
    // Filter::None, while RG2 with 15 gives Filter::Folio and the value 15.
    const Filter filter = Edit1->text().isEmpty() ? Filter::None : chosenFilter();
    if (!open(table, filter, Edit1->text())) return;
    B2->setEnabled(true);
    B3->setEnabled(true);
    // Reached only when open() succeeded, so a listing refused for its value is not recorded.
    Register_Operation(session_, QStringLiteral("التعديل والحذف"), CB111->currentText(),
                       QStringLiteral("0"), 0);
}

// Commits the edit still pending in the grid; with no model or no rows it returns without a
// message.
void TUtility::B2Click() {
    if (!Model || Model->rowCount() == 0) return;
    DBGrid1->commit();
    Messages::Box(QStringLiteral("تمت عملية التعديل"), MsgIcon::Confirmation);
}

void TUtility::B3Click() {
    if (!Model) return;
    if (Messages::Box(QStringLiteral("هل ترغب في حذف هذا السجل"), MsgIcon::Error,
                      MsgButtons::YesNo) != MsgResult::Yes)
        return;
    // The row is read after the question is answered, and an empty grid or no current row ends
    // here.
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= Model->rowCount()) return;
    // This button deletes newdaily lines only; rows of the other tables go through GridCtrlDelete.
    if (TableName != QLatin1String("newdaily")) return;
    DBGrid1->commit();
    // The line is identified by the model's old values, not by its row number. A true result
    // brings the message that the receipt was also cancelled in the current accounts.
    const bool company = DataRepair::DeleteDailyLine(session_, Columns, Model->oldValues(row));
    if (company) Messages::Error(QStringLiteral("تم الغاء هذا الايصال من الحسابات الجارية "));
    // Model took no part in the deletion, so the grid drops the line only by reading the table
    // again.
    Model->reload();
}

void TUtility::GridCtrlDelete(int row) {
    if (!Model || row < 0 || row >= Model->rowCount()) return;
    if (Messages::Box(QStringLiteral("Delete record?"), MsgIcon::Confirmation,
                      MsgButtons::OkCancel) != MsgResult::Ok)
        return;
    // The commit comes after deleteRow, so if the before-image or the deletion throws, it is not
    // reached.
    db::Transaction t(session_.db());
    Model->deleteRow(row);
    t.commit();
}

// CB111 keeps its entry here and in the BitBtn handlers, so the grid may show another table than
// the list names. TableName is the one to go by.
void TUtility::Button1Click() {
    open(QStringLiteral("newdaily"), Filter::Deleted, QString());
}

// Edit1's text is passed even when empty; the rule in B1Click that an empty number drops the
// filter does not apply to the fixed listings.
void TUtility::BitBtn1Click() {
    // "مدين" lists the credit column, "دائن" the debit column.
    open(QStringLiteral("newdaily"), Filter::Credit, Edit1->text());
}

void TUtility::BitBtn2Click() {
    open(QStringLiteral("newdaily"), Filter::Debit, Edit1->text());
}

void TUtility::BitBtn3Click() {
    open(QStringLiteral("movement"), Filter::Agency, Edit1->text());
}

void TUtility::ColumnPatches() {
    const QList<std::pair<const char*, const char*>> patches = {
        {"Alter Table tenantd Add Column Phone Varchar(30)", "Ok1"},
        {"Alter Table trans Add Column Phone Varchar(30)", "Ok2"},
        {"Alter Table temp Add Column Phone Varchar(30)", "Ok3"},
    };
    // Each box appears after its statement returns, so the last number seen tells how far the list
    // got: Ok2 means the statement for trans has returned and the one for temp comes next.
    for (const auto& [sql, done] : patches) {
        session_.db().ExecSQL(QString::fromLatin1(sql));
        Messages::ShowMessage(QString::fromLatin1(done));
    }
}
