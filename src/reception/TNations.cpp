#include "reception/TNations.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "kit/Controls.h"
#include "platform/QueryModel.h"

TNations* Nations = nullptr;

const CodeTable& NationsTable() {
    static const CodeTable t{
        QStringLiteral("Select ID, Nation From nations Where ID= :X1"),
        QStringLiteral("Nation"),
        QStringLiteral("Insert into nations (ID, Nation, ENation)Values(:X1, :X2, :X3)"),
        QStringLiteral("Delete From nations Where Nation= :X1"),
        QStringLiteral("توجد جنسية سابقة بهذا الرقم => "),
        QStringLiteral("تم اضافة هذه الجنسية"),
        QStringLiteral(" هل ترغب بحذف هذه الجنسية "),
        QStringLiteral("اضافة جنسية")};
    return t;
}

TNations::TNations(QWidget* owner)
    : CodeTableWindow(owner, "Nations", QStringLiteral("الجنسيات"), NationsTable()) {
    resize(560, 480);

    Edit1 = Kit::NewDigitsEdit(this, "Edit1");
    Edit1->setMaxLength(9);  // a whole number the ID column holds
    E1 = Kit::NewEdit(this, "E1");
    E2 = Kit::NewEdit(this, "E2");
    E2->setLayoutDirection(Qt::LeftToRight);
    Edit2 = Kit::NewEdit(this, "Edit2");
    SB1 = Kit::NewButton(this, "SB1", QStringLiteral("Ar"));
    SB1->setFixedWidth(40);
    Label3 = new QLabel(QStringLiteral("Search"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    B1 = Kit::NewButton(this, "B1", QStringLiteral("اضافة"));
    B2 = Kit::NewButton(this, "B2", QStringLiteral("ازالة"));
    B3 = Kit::NewButton(this, "B3", QStringLiteral("اغلاق"));

    Model->addColumn(QStringLiteral("رقم الجنسية"), QStringLiteral("ID"), 90);
    Model->addColumn(QStringLiteral("الجنسيــــــــــــــــــــــــة"), QStringLiteral("Nation"),
                     200);
    Model->addColumn(QStringLiteral("Nationality"), QStringLiteral("ENation"), 200);
    setPickFields(QStringLiteral("ID"), QStringLiteral("Nation"), QStringLiteral("ENation"));

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("رقم الجنسية"), this), 0, 0);
    fields->addWidget(Edit1, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("الجنسية"), this), 1, 0);
    fields->addWidget(E1, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Nationality"), this), 2, 0);
    fields->addWidget(E2, 2, 1);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("بحث"), this));
    search->addWidget(Edit2);
    search->addWidget(SB1);
    search->addWidget(Label3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(B1);
    buttons->addWidget(B2);
    buttons->addWidget(B3);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(fields);
    lay->addLayout(buttons);
    lay->addLayout(search);
    lay->addWidget(DBGrid1);
    Kit::SetFocusOrder({Edit1, E1, E2, B1});

    connect(B1, &QPushButton::clicked, this, &TNations::B1Click);
    connect(B2, &QPushButton::clicked, this, &TNations::B2Click);
    connect(B3, &QPushButton::clicked, this, &QDialog::reject);
    connect(SB1, &QPushButton::clicked, this, &TNations::SB1Click);
    connect(Edit2, &QLineEdit::textChanged, this, &TNations::SearchChange);
}

void TNations::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TNations::openList(const QString& where, const QString& pattern) {
    db::Query& q = newList();
    q.SQL.Add(QStringLiteral("Select ID, Nation, ENation From nations") + where);
    if (!where.isEmpty()) q.ParamByName(QStringLiteral("X1")) = pattern;
    showList();
}

void TNations::FormActivate() {
    openList();
    E1->clear();
    E2->clear();
    Edit1->setFocus();
}

void TNations::B1Click() {
    if (Edit1->text().isEmpty() || E1->text().isEmpty()) return;
    if (!addRow({Edit1->text(), E1->text(), E2->text()}, E1->text(), Edit1->text())) {
        Edit1->setFocus();
        return;
    }
    Edit1->clear();
    E1->clear();
    E2->clear();
    openList();
}

void TNations::B2Click() {
    const int row = DBGrid1->currentRow();
    if (row < 0) return;
    const QString nation = Model->text(row, QStringLiteral("nation"));
    if (deleteRows(nation, nation)) openList();
}

void TNations::SearchChange() {
    const QString column =
        SB1->text() == QLatin1String("En") ? QStringLiteral("ENation") : QStringLiteral("Nation");
    openList(QStringLiteral(" Where ") + column + QStringLiteral(" Like :X1"),
             Kit::ContainsPattern(Edit2->text()));
}

void TNations::SB1Click() {
    SB1->setText(SB1->text() == QLatin1String("Ar") ? QStringLiteral("En") : QStringLiteral("Ar"));
}
