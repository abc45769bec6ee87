/*
 * Lists the rows of xchange and lets the operator change one rate at a time. A double-click copies
 * the row into the fields, and B2Click writes the rate back through Set_Exchange_Rate. E1 holds
 * the ID of the picked currency and also serves as the sign that one is picked. After a write the
 * fields are emptied and the list is read again.
 */
#include "reception/TExchange_Rate.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "kit/Controls.h"
#include "platform/Messages.h"
#include "platform/QueryModel.h"
#include "kit/DecimalField.h"

TExchange_Rate* Exchange_Rate = nullptr;

qint64 Set_Exchange_Rate(db::Connection& c, int id, const QString& rate) {
    // The rate is passed on exactly as typed, so its form is checked before the statement is run.
    RequireDecimal(rate);
    // The rate goes as its decimal text: the column keeps four decimals,
    // which an amount (three) would cut.
    return db::Exec(c, QStringLiteral("Update xchange Set ExRate= :X1 Where ID= :X2"),
                    {{QStringLiteral("X1"), rate}, {QStringLiteral("X2"), id}});
}

TExchange_Rate::TExchange_Rate(Session& session, QWidget* owner)
    : SearchWindow(session, owner, "Exchange_Rate", QStringLiteral("ضبط سعر صرف العملات")) {
    resize(420, 320);
    // E1 and Edit1 are read-only because they identify the row to be written; typing a different
    // ID would direct the new rate to another currency.
    E1 = Kit::NewEdit(this, "E1");
    E1->setReadOnly(true);
    E2 = Kit::NewEdit(this, "E2");
    DecimalOnly(E2);
    Edit1 = Kit::NewEdit(this, "Edit1");
    Edit1->setReadOnly(true);
    B2 = Kit::NewButton(this, "B2", QStringLiteral("تعديل"));
    B4 = Kit::NewButton(this, "B4", QStringLiteral("خروج"));

    Model->addColumn(QStringLiteral("اسم العملة"), QStringLiteral("Name"), 180);
    Model->addColumn(QStringLiteral("سعر الصرف"), QStringLiteral("ExRate"), 100,
                     QueryModel::Format::Text);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("العملة"), this), 0, 0);
    fields->addWidget(Edit1, 0, 1);
    fields->addWidget(E1, 0, 2);
    fields->addWidget(new QLabel(QStringLiteral("سعر الصرف"), this), 1, 0);
    fields->addWidget(E2, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(B2);
    buttons->addWidget(B4);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(DBGrid1);
    lay->addLayout(fields);
    lay->addLayout(buttons);
    Kit::SetFocusOrder({E2, B2});

    connect(B2, &QPushButton::clicked, this, &TExchange_Rate::B2Click);
    connect(B4, &QPushButton::clicked, this, &QDialog::reject);
}

void TExchange_Rate::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Used both on showing the window and after a write, so the grid shows the stored rate, not the
// typed one.
void TExchange_Rate::openList() {
    newList().SQL.Add(QStringLiteral("Select * From xchange"));
    showList();
}

void TExchange_Rate::FormShow() {
    openList();
}

void TExchange_Rate::GridDblClick(int row) {
    // Row numbers start at 0 in the grid and at 1 in the query: row 0 is record 1, row 4 is record
    // 5.
    if (row < 0 || row >= Model->rowCount()) return;
    Query1.setRecNo(row + 1);
    E1->setText(Query1.FieldByName(QStringLiteral("ID")).AsString());
    // The C locale writes a point as the decimal sign whatever the system settings, and the
    // shortest form adds no padding: 0.7095 stays "0.7095" and 3.5 does not become "3.5000".
    E2->setText(QLocale::c().toString(Query1.FieldByName(QStringLiteral("ExRate")).AsFloat(), 'g',
                                      QLocale::FloatingPointShortest));
    Edit1->setText(Query1.FieldByName(QStringLiteral("Name")).AsString());
}

void TExchange_Rate::B2Click() {
    if (E1->text().isEmpty()) {
        Messages::Error(QStringLiteral("يجب تحديد العملة اولاً"));
        E2->setFocus();
        return;
    }
    Set_Exchange_Rate(session().db(), E1->text().toInt(), E2->text());
    Messages::Box(QStringLiteral("تمت عملية التعديل"), MsgIcon::Confirmation);
    // Emptying E1 drops the pick, so a second click on B2 ends at the message above instead of
    // writing an empty rate.
    E1->clear();
    E2->clear();
    Edit1->clear();
    openList();
}
