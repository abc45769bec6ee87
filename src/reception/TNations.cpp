/*
 * Keeps the nationality list on top of NumberedNamesWindow, adding an English name to the base
 * window's number and name. Every listing goes through openList, with or without a condition, and
 * the caption of SB1 decides which of the two names a search looks in.
 */
#include "reception/TNations.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "kit/Controls.h"
#include "platform/QueryModel.h"

TNations* Nations = nullptr;

// Built once, at the first call, and shared afterwards. The texts are matched by position, and the
// insert expects number, Arabic name and English name as X1 to X3, the order in which rowValues
// returns them.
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

TNations::TNations(Session& session, QWidget* owner)
    : NumberedNamesWindow(session, owner, "Nations", QStringLiteral("الجنسيات"), NationsTable(),
                          QStringLiteral("رقم الجنسية"), QStringLiteral("الجنسية")) {
    resize(560, 480);
    E2 = Kit::NewEdit(this, "E2");
    E2->setLayoutDirection(Qt::LeftToRight);
    Fields->addWidget(new QLabel(QStringLiteral("Nationality"), this), 2, 0);
    Fields->addWidget(E2, 2, 1);
    Model->addColumn(QStringLiteral("رقم الجنسية"), QStringLiteral("ID"), 90);
    Model->addColumn(QStringLiteral("الجنسيــــــــــــــــــــــــة"), QStringLiteral("Nation"),
                     200);
    Model->addColumn(QStringLiteral("Nationality"), QStringLiteral("ENation"), 200);
    setPickFields(QStringLiteral("ID"), QStringLiteral("Nation"), QStringLiteral("ENation"));
    Kit::SetFocusOrder({Edit1, E1, E2, B1});
}

// The condition is glued to the table name, so it must begin with a space, as the one from
// SearchChange does. X1 is bound only with a condition, since the bare statement has no such
// parameter.
void TNations::openList(const QString& where, const QString& pattern) {
    db::Query& q = newList();
    q.SQL.Add(QStringLiteral("Select ID, Nation, ENation From nations") + where);
    if (!where.isEmpty()) q.ParamByName(QStringLiteral("X1")) = pattern;
    showList();
}

QStringList TNations::rowValues() const {
    return {Edit1->text(), E1->text(), E2->text()};
}

void TNations::clearNames() {
    E1->clear();
    E2->clear();
}

// The delete statement goes by the Arabic name, so the name serves as the key and rows sharing it
// go together. The list is read again only when deleteRows reports success.
void TNations::B2Click() {
    const int row = DBGrid1->currentRow();
    if (row < 0) return;
    const QString nation = Model->text(row, QStringLiteral("nation"));
    if (deleteRows(nation, nation)) openList();
}

// Any caption other than En searches the Arabic name.
void TNations::SearchChange() {
    const QString column =
        SB1->text() == QLatin1String("En") ? QStringLiteral("ENation") : QStringLiteral("Nation");
    openList(QStringLiteral(" Where ") + column + QStringLiteral(" Like :X1"),
             Kit::ContainsPattern(Edit2->text()));
}

void TNations::SB1Click() {
    SB1->setText(SB1->text() == QLatin1String("Ar") ? QStringLiteral("En") : QStringLiteral("Ar"));
}
