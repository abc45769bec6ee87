/*
 * Builds a small entry dialog over a code table and runs its add step; what the list shows,
 * searches and deletes is left to the derived window. Each show event leads through `FormActivate`
 * to a fresh list and empty name fields. A click on B1 passes the values of `rowValues` to
 * `addRow` and, when that returns true, empties the fields and lists again. A derived window with
 * more fields must override `rowValues` and `clearNames` together, or its extra values are neither
 * stored nor emptied.
 */
#include "reception/NumberedNamesWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "kit/Controls.h"
#include "platform/QueryModel.h"

NumberedNamesWindow::NumberedNamesWindow(Session& session, QWidget* owner, const char* objectName,
                                         const QString& caption, const CodeTable& table,
                                         const QString& numberLabel, const QString& nameLabel)
    : CodeTableWindow(session, owner, objectName, caption, table) {
    Edit1 = Kit::NewDigitsEdit(this, "Edit1");
    Edit1->setMaxLength(9);  // a whole number the number column holds
    E1 = Kit::NewEdit(this, "E1");
    Edit2 = Kit::NewEdit(this, "Edit2");
    SB1 = Kit::NewButton(this, "SB1", QStringLiteral("Ar"));
    SB1->setFixedWidth(40);
    Label3 = new QLabel(QStringLiteral("Search"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    B1 = Kit::NewButton(this, "B1", QStringLiteral("اضافة"));
    B2 = Kit::NewButton(this, "B2", QStringLiteral("ازالة"));
    B3 = Kit::NewButton(this, "B3", QStringLiteral("اغلاق"));

    // Rows 0 and 1 are taken here, so a derived window puts its own fields from row 2 on.
    Fields = new QGridLayout;
    Fields->addWidget(new QLabel(numberLabel, this), 0, 0);
    Fields->addWidget(Edit1, 0, 1);
    Fields->addWidget(new QLabel(nameLabel, this), 1, 0);
    Fields->addWidget(E1, 1, 1);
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
    lay->addLayout(Fields);
    lay->addLayout(buttons);
    lay->addLayout(search);
    lay->addWidget(DBGrid1);

    connect(B1, &QPushButton::clicked, this, &NumberedNamesWindow::B1Click);
    connect(B2, &QPushButton::clicked, this, [this] { B2Click(); });
    connect(B3, &QPushButton::clicked, this, &QDialog::reject);
    connect(SB1, &QPushButton::clicked, this, [this] { SB1Click(); });
    // textChanged also fires when code sets or clears the text, so `SearchChange` runs then too.
    connect(Edit2, &QLineEdit::textChanged, this, [this] { SearchChange(); });
}

void NumberedNamesWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void NumberedNamesWindow::FormActivate() {
    listAll();
    clearNames();
    Edit1->setFocus();
}

QStringList NumberedNamesWindow::rowValues() const {
    return {Edit1->text(), E1->text()};
}

void NumberedNamesWindow::clearNames() {
    E1->clear();
}

void NumberedNamesWindow::B1Click() {
    if (Edit1->text().isEmpty() || E1->text().isEmpty()) return;
    // On false the fields keep their text, so the entry can be corrected without typing it again.
    if (!addRow(rowValues(), E1->text(), Edit1->text())) {
        Edit1->setFocus();
        return;
    }
    Edit1->clear();
    clearNames();
    listAll();
}
