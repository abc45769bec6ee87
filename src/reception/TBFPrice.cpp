/*
 * Shows the breakfast price held in the info table and replaces it with a typed one. Reading and
 * writing are separate: B1Click loads the grid, while B2Click checks the text and hands the amount
 * to Set_Breakfast_Price without reloading, so a new price appears in the grid after the next
 * B1Click.
 */
#include "reception/TBFPrice.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "kit/Controls.h"
#include "platform/Messages.h"
#include "platform/QueryModel.h"
#include "kit/DecimalField.h"

TBFPrice* BFPrice = nullptr;

// The update has no WHERE clause and so relies on info holding a single row; with an empty table
// it changes nothing.
void Set_Breakfast_Price(db::Connection& c, Money price) {
    db::Exec(c, QStringLiteral("Update info Set BFPrice= :X1"), {{QStringLiteral("X1"), price}});
}

TBFPrice::TBFPrice(Session& session, QWidget* owner)
    : SearchWindow(session, owner, "BFPrice", QStringLiteral("ضبط سعر وجبة الافطار الصباحي")) {
    resize(360, 260);
    Edit1 = Kit::NewEdit(this, "Edit1");
    DecimalOnly(Edit1);
    B2 = Kit::NewButton(this, "B2", QStringLiteral("تعديل"));
    B1 = Kit::NewButton(this, "B1", QStringLiteral("عرض"));
    B4 = Kit::NewButton(this, "B4", QStringLiteral("خروج"));

    // The field name must match the column selected in B1Click.
    Model->addColumn(QStringLiteral("السعر للشخص الواحد "), QStringLiteral("BFPrice"), 150,
                     QueryModel::Format::Money);

    auto* fields = new QHBoxLayout;
    fields->addWidget(new QLabel(QStringLiteral("السعر الجديد"), this));
    fields->addWidget(Edit1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(B2);
    buttons->addWidget(B1);
    buttons->addWidget(B4);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(DBGrid1);
    lay->addLayout(fields);
    lay->addLayout(buttons);
    Kit::SetFocusOrder({Edit1, B2, B1, B4});

    connect(B1, &QPushButton::clicked, this, &TBFPrice::B1Click);
    connect(B2, &QPushButton::clicked, this, &TBFPrice::B2Click);
    connect(B4, &QPushButton::clicked, this, &QDialog::reject);
}

void TBFPrice::B1Click() {
    newList().SQL.Add(QStringLiteral("Select BFPrice From info"));
    showList();
}

void TBFPrice::B2Click() {
    // The text is tested as a whole before conversion, so a refused entry writes nothing and
    // returns the focus to the field.
    if (!IsDecimalText(Edit1->text())) {
        Messages::Error(QStringLiteral("يجب تحديد سعر وجبة الافطار بصورة صحيحة"));
        Edit1->setFocus();
        return;
    }
    Set_Breakfast_Price(session().db(), DecimalAmount(Edit1->text()));
}
