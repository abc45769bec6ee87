/*
 * Keeps the room types as plain number and name pairs on top of NumberedNamesWindow. openList
 * serves both the full list and the search, and is called again after a successful deletion.
 */
#include "reception/TNew_RoomType.h"

#include <QLineEdit>
#include <QPushButton>

#include "kit/Controls.h"
#include "platform/QueryModel.h"

TNew_RoomType* New_RoomType = nullptr;

// The first statement looks a type up by its number, X1 in all three statements; the insert takes
// the name as X2.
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

TNew_RoomType::TNew_RoomType(Session& session, QWidget* owner)
    : NumberedNamesWindow(session, owner, "New_RoomType", QStringLiteral("انواع الغرف"),
                          RoomTypesTable(), QStringLiteral("الرقم"), QStringLiteral("النوع")) {
    resize(460, 420);
    Model->addColumn(QStringLiteral("الرقم"), QStringLiteral("RType"), 80);
    Model->addColumn(QStringLiteral("النوع"), QStringLiteral("RName"), 220);
    Kit::SetFocusOrder({Edit1, E1, B1});
}

// An empty pattern, as listAll passes, lists the whole table and leaves X1 unbound because the
// statement then lacks it. The parameter must be set after its line of SQL is added and before
// showList.
void TNew_RoomType::openList(const QString& pattern) {
    db::Query& q = newList();
    q.SQL.Add(QStringLiteral("Select Rtype, Rname From rtypes"));
    if (!pattern.isEmpty()) {
        q.SQL.Add(QStringLiteral("Where Rname Like :X1"));
        q.ParamByName(QStringLiteral("X1")) = pattern;
    }
    showList();
}

// The current row's type goes, by its number: another type of the same
// name stays.
void TNew_RoomType::B2Click() {
    const int row = DBGrid1->currentRow();
    if (row < 0) return;
    // The number is the delete key, while the name is the second argument.
    if (deleteRows(Model->text(row, QStringLiteral("RType")),
                   Model->text(row, QStringLiteral("RName"))))
        openList();
}

// Under any caption but Ar this returns before newList, so the rows already shown stay.
void TNew_RoomType::SearchChange() {
    if (SB1->text() != QLatin1String("Ar")) return;
    openList(Kit::ContainsPattern(Edit2->text()));
}

void TNew_RoomType::SB1Click() {
    if (SB1->text() == QLatin1String("Ar")) SB1->setText(QStringLiteral("En"));
}
