/*
 * Keeps the list of people barred from staying. One grid offers tenants to pick from and the other
 * shows the prohibted table; both are loaded by FormActivate each time the dialog is shown. A
 * double-click on a tenant fills in name and passport, or they are typed by hand, and B1Click
 * checks the entry, asks for confirmation and passes it to AddBan. The ban list is then queried
 * again with the SQL that FormActivate prepared, so that has to run first.
 */
#include "reception/TBlackList.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Functions.h"
#include "kit/Controls.h"
#include "kit/GridCtrlDelete.h"
#include "platform/Messages.h"
#include "platform/QueryModel.h"

TBlackList* BlackList = nullptr;

// Inserts the ban and registers the operation before the one commit, so an exception from either
// step leaves the function without committing. The ban is dated with the session's business date,
// not the computer's clock.
void AddBan(Session& s, const BanEntry& e) {
    db::Connection& c = s.db();
    db::Transaction t(c);
    db::Exec(c,
             QStringLiteral("Insert into prohibted (Passport,Name,NationID,Reason1,Reason2,"
                            "Prohibit_date) Values (:X1,:X2,:X3,:X4,:X5,:X6)"),
             {{QStringLiteral("X1"), e.passport},
              {QStringLiteral("X2"), e.name},
              {QStringLiteral("X3"), e.nationality},
              {QStringLiteral("X4"), e.reason},
              {QStringLiteral("X5"), e.remarks},
              {QStringLiteral("X6"), s.businessDate.date()}});
    Register_Operation(s, QStringLiteral("اضافة اسم الى قائمة المننوعين"), e.name,
                       QStringLiteral("0"), 0);
    t.commit();
}

// The models are tied to Query1 and Query2 here, but neither query has SQL until FormActivate
// prepares it. The column names given to the models must match what those statements return.
TBlackList::TBlackList(Session& session, QWidget* owner)
    : QDialog(owner), Query1(&session.db()), Query2(&session.db()), session_(session) {
    setObjectName(QStringLiteral("BlackList"));
    setWindowTitle(QStringLiteral("قوائم الممنوعين من الاقامة"));
    setLayoutDirection(Qt::RightToLeft);
    E4 = Kit::NewEdit(this, "E4", 100);
    E5 = Kit::NewEdit(this, "E5", 50);
    E6 = Kit::NewEdit(this, "E6", 30);
    E2 = Kit::NewEdit(this, "E2", 40);
    E3 = Kit::NewEdit(this, "E3", 40);
    B1 = Kit::NewButton(this, "B1", QStringLiteral("اضافة الى قائمة الممنوعين"));
    BitBtn1 = Kit::NewButton(this, "BitBtn1", QStringLiteral("اغلاق"));
    Model1 = new QueryModel(&Query1, this);
    Model1->addColumn(QStringLiteral("رقم الغرفة"), QStringLiteral("RoomNo"), 70);
    Model1->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 200);
    Model1->addColumn(QStringLiteral("رقم الجواز"), QStringLiteral("Passport"), 110);
    Model2 = new QueryModel(&Query2, this);
    Model2->addColumn(QStringLiteral("رقم الجواز"), QStringLiteral("Passport"), 110);
    Model2->addColumn(QStringLiteral("الاسم"), QStringLiteral("NAME"), 200);
    Model2->addColumn(QStringLiteral("الجنسية"), QStringLiteral("NationID"), 100);
    Model2->addColumn(QStringLiteral("سبب المنع من الاقامة"), QStringLiteral("Reason1"), 200);
    Model2->addColumn(QStringLiteral("ملاحظات أخرى"), QStringLiteral("Reason2"), 200);
    DBGrid1 = new DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setQueryModel(Model1);
    DBGrid2 = new DbGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setQueryModel(Model2);
    GridCtrlDelete::Install(DBGrid1, session_);
    GridCtrlDelete::Install(DBGrid2, session_);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("الاسم"), E4);
    form->addRow(QStringLiteral("الجنسية"), E5);
    form->addRow(QStringLiteral("رقم الجواز"), E6);
    form->addRow(QStringLiteral("سبب المنع من الاقامة"), E2);
    form->addRow(QStringLiteral("ملاحظات أخرى"), E3);
    auto* top = new QHBoxLayout;
    top->addLayout(form);
    top->addWidget(DBGrid1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(B1);
    buttons->addWidget(BitBtn1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addLayout(buttons);
    lay->addWidget(DBGrid2);
    Kit::SetFocusOrder({E4, E5, E6, E2, E3, B1, BitBtn1});
    // The name, nationality and reasons are typed in Arabic.
    for (QLineEdit* e : {E4, E5, E2, E3}) e->installEventFilter(this);

    connect(B1, &QPushButton::clicked, this, &TBlackList::B1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { DBGrid1DblClick(index.row()); });
}

// Reacts to the focus reaching one of the four watched fields. E6, the passport number, is not
// watched, so entering it leaves the keyboard layout alone. The event is passed on, since the
// field still needs it.
bool TBlackList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) Arabic_Keyboard();
    return QDialog::eventFilter(watched, event);
}

void TBlackList::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TBlackList::FormActivate() {
    // Limits the tenants to those whose RoomNo occurs as a room in the price table.
    db::Prepare(Query1, QStringLiteral("Select TenantN, RoomNo,Passport From tenantd Where "
                                       "RoomNo in ( Select room from price )"));
    Query1.Open();
    Model1->refresh();
    db::Prepare(Query2, QStringLiteral("Select * From prohibted"));
    Query2.Open();
    Model2->refresh();
}

void TBlackList::DBGrid1DblClick(int row) {
    // Qt reports row -1 for an invalid index, which must not reach the model.
    if (row < 0 || row >= Model1->rowCount()) return;
    E6->setText(Model1->text(row, QStringLiteral("Passport")));
    E4->setText(Model1->text(row, QStringLiteral("TenantN")));
    // Nationality is not among the columns Query1 selects, so E5 keeps its text. The focus goes to
    // the reason, which B1Click insists on.
    E2->setFocus();
}

// Only the name and the reason are required; nationality, passport number and remarks may be
// stored empty.
void TBlackList::B1Click() {
    if (E4->text().isEmpty()) {
        Messages::Error(QStringLiteral("الرجاء تحديد اسم الشخص الممنوع من الاقامة"));
        E4->setFocus();
        return;
    }
    if (E2->text().isEmpty()) {
        Messages::Error(QStringLiteral("الرجاء تحديد سبب المنع"));
        E2->setFocus();
        return;
    }
    if (Messages::AskWarning(QStringLiteral("هل ترغب في اضافة ") + E4->text() +
                             QStringLiteral(" ") + QStringLiteral("الى قائمة الممنوعين"))) {
        // The values are matched to BanEntry's members by position: name, nationality, passport,
        // reason, remarks. This differs from the column order in AddBan's insert, so swapping two
        // here would compile and store them in the wrong columns.
        AddBan(session_, {E4->text(), E5->text(), E6->text(), E2->text(), E3->text()});
        Messages::Box(QStringLiteral("تم اضافة هذا الاسم الى قائمة الممنوعين"),
                      MsgIcon::Confirmation);
        // Name, nationality and passport stay in their fields after a save; only the reason and
        // remarks are emptied.
        E2->clear();
        E3->clear();
    }
    // Runs whether the operator agreed or declined, so either way the grid shows the table's
    // present rows. Reopening the query alone is not enough: the model has to be refreshed after
    // it.
    Query2.Close();
    Query2.Open();
    Model2->refresh();
}
