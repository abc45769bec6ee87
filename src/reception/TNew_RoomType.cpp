#include "reception/TNew_RoomType.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "kit/Controls.h"
#include "platform/QueryModel.h"

TNew_RoomType* New_RoomType = nullptr;

const CodeTable& RoomTypesTable() {
    static const CodeTable t{QStringLiteral("Select Rtype, Rname From rtypes Where Rtype= :X1"),
                             QStringLiteral("Rname"),
                             QStringLiteral("Insert into rtypes (RType, Rname)Values(:X1, :X2)"),
                             QStringLiteral("Delete From rtypes Where RType= :X1"),
                             QStringLiteral("هذا النوع موجود مسبقاً => "),
                             QStringLiteral("تم اضافة هذه النوع بنجاح"),
                             QStringLiteral(" هل ترغب بحذف هذا النوع "),
                             QStringLiteral("اضافة نوع غرف")};
    return t;
}

TNew_RoomType::TNew_RoomType(QWidget* owner)
    : CodeTableWindow(owner, "New_RoomType", QStringLiteral("انواع الغرف"), RoomTypesTable()) {
    resize(460, 420);

    Edit1 = Kit::NewDigitsEdit(this, "Edit1");
    Edit1->setMaxLength(9);  // a whole number the type column holds
    E1 = Kit::NewEdit(this, "E1");
    Edit2 = Kit::NewEdit(this, "Edit2");
    SB1 = Kit::NewButton(this, "SB1", QStringLiteral("Ar"));
    SB1->setFixedWidth(40);
    B1 = Kit::NewButton(this, "B1", QStringLiteral("اضافة"));
    B2 = Kit::NewButton(this, "B2", QStringLiteral("ازالة"));
    B3 = Kit::NewButton(this, "B3", QStringLiteral("اغلاق"));

    Model->addColumn(QStringLiteral("الرقم"), QStringLiteral("RType"), 80);
    Model->addColumn(QStringLiteral("النوع"), QStringLiteral("RName"), 220);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("الرقم"), this), 0, 0);
    fields->addWidget(Edit1, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("النوع"), this), 1, 0);
    fields->addWidget(E1, 1, 1);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("بحث"), this));
    search->addWidget(Edit2);
    search->addWidget(SB1);
    search->addWidget(new QLabel(QStringLiteral("Search"), this));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(B1);
    buttons->addWidget(B2);
    buttons->addWidget(B3);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(fields);
    lay->addLayout(buttons);
    lay->addLayout(search);
    lay->addWidget(DBGrid1);
    Kit::SetFocusOrder({Edit1, E1, B1});

    connect(B1, &QPushButton::clicked, this, &TNew_RoomType::B1Click);
    connect(B2, &QPushButton::clicked, this, &TNew_RoomType::B2Click);
    connect(B3, &QPushButton::clicked, this, &QDialog::reject);
    connect(SB1, &QPushButton::clicked, this, &TNew_RoomType::SB1Click);
    connect(Edit2, &QLineEdit::textChanged, this, &TNew_RoomType::SearchChange);
}

void TNew_RoomType::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TNew_RoomType::openList(const QString& pattern) {
    db::Query& q = newList();
    q.SQL.Add(QStringLiteral("Select Rtype, Rname From rtypes"));
    if (!pattern.isEmpty()) {
        q.SQL.Add(QStringLiteral("Where Rname Like :X1"));
        q.ParamByName(QStringLiteral("X1")) = pattern;
    }
    showList();
}

void TNew_RoomType::FormActivate() {
    openList();
    E1->clear();
    Edit1->setFocus();
}

void TNew_RoomType::B1Click() {
    if (Edit1->text().isEmpty() || E1->text().isEmpty()) return;
    if (!addRow({Edit1->text(), E1->text()}, E1->text(), Edit1->text())) {
        Edit1->setFocus();
        return;
    }
    Edit1->clear();
    E1->clear();
    openList();
}

// The current row's type goes, by its number: another type of the same
// name stays.
void TNew_RoomType::B2Click() {
    const int row = DBGrid1->currentRow();
    if (row < 0) return;
    if (deleteRows(Model->text(row, QStringLiteral("RType")),
                   Model->text(row, QStringLiteral("RName"))))
        openList();
}

void TNew_RoomType::SearchChange() {
    if (SB1->text() != QLatin1String("Ar")) return;
    openList(Kit::ContainsPattern(Edit2->text()));
}

void TNew_RoomType::SB1Click() {
    if (SB1->text() == QLatin1String("Ar")) SB1->setText(QStringLiteral("En"));
}
