/*
 * Runs the memo's text as one statement and shows the rows it returns. B1Click drops the previous
 * model, opens MyQuery1 and uses its field names to choose between two models: an EditableModel,
 * which loads the statement again by itself, and a QueryModel, which reads from the open MyQuery1.
 * At most one of Model and ReadModel is set after a run.
 */
#include "core/TQueryxxx.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "kit/Controls.h"
#include "kit/EditableGrid.h"
#include "kit/Session.h"
#include "platform/Messages.h"
#include "platform/QueryModel.h"

TQueryxxx* Queryxxx = nullptr;

namespace {

// The table of a plain one-table select ("select ... from T [where ...]"),
// empty otherwise.
QString SingleTable(const QString& sql) {
    // "select * from rooms where id = 3" gives "rooms". After the table only where, order, limit
    // or the end may follow, so the comma in "from a, b" stops the match. The dot also matches
    // line breaks, as the memo's text may span lines.
    static const QRegularExpression re(
        QStringLiteral(
            R"(^\s*select\s.+?\sfrom\s+`?(\w+)`?(\s+(where|order|limit)\s.*)?\s*;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = re.match(sql);
    if (!m.hasMatch()) return {};
    const QString table = m.captured(1);
    // A join or a second table names more than one.
    const QString tail = m.captured(2);
    // Looks for the whole word, so a column such as joined_at does not count. A hit inside a
    // quoted value only costs the editing.
    if (sql.contains(QRegularExpression(QStringLiteral(R"(\bjoin\b)"),
                                        QRegularExpression::CaseInsensitiveOption)))
        return {};
    Q_UNUSED(tail);
    return table;
}

// A computed column such as count(*) fails this test and makes the whole result read-only.
bool IsIdentifier(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

// Returns the key's columns in key order, or an empty list when the current database has no such
// table or the table has no primary key; B1Click then shows the rows read-only.
QStringList PrimaryKey(db::Connection& c, const QString& table) {
    db::Query q(&c);
    db::Prepare(q,
                QStringLiteral("Select column_name as k From information_schema.key_column_usage "
                               "Where table_schema = database() and table_name = :X1 and "
                               "constraint_name = 'PRIMARY' Order by ordinal_position"),
                {{QStringLiteral("X1"), table}});
    q.Open();
    QStringList keys;
    for (q.First(); !q.Eof(); q.Next()) keys << q.FieldByName(QStringLiteral("k")).AsString();
    return keys;
}

}  // namespace

TQueryxxx::TQueryxxx(Session& session, QWidget* owner)
    : QDialog(owner), MyQuery1(&session.db()), session_(session) {
    setObjectName(QStringLiteral("Queryxxx"));
    setWindowTitle(QString());
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setTabChangesFocus(true);  // Tab goes on to the button
    DBGrid2 = new EditableGrid(session_, this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    B1 = Kit::NewButton(this, "B1", QStringLiteral("تنفيذ"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Memo1);
    lay->addWidget(B1);
    lay->addWidget(DBGrid2, 1);
    connect(B1, &QPushButton::clicked, this, &TQueryxxx::B1Click);
}

void TQueryxxx::B1Click() {
    // The order matters: the grid commits while its model is still attached, then lets go of it,
    // and only then is the model deleted. ReadModel refers to MyQuery1, so it goes before the
    // query is closed and given new text.
    DBGrid2->commit();
    DBGrid2->setModel(nullptr);
    delete Model;
    Model = nullptr;
    delete ReadModel;
    ReadModel = nullptr;
    const QString sql = Memo1->toPlainText();
    MyQuery1.Close();
    MyQuery1.SQL.setText(sql);
    MyQuery1.Open();
    const QStringList fields = MyQuery1.FieldNames();
    if (!fields.isEmpty()) {
        const QString table = SingleTable(sql);
        const QStringList keys = table.isEmpty() ? QStringList() : PrimaryKey(session_.db(), table);
        // The whole key must be among the fields, in any letter case. With the key (id, line) and
        // the fields id and name the result is read-only, because a row could not be told from
        // others with the same id.
        bool editable = !keys.isEmpty();
        for (const QString& k : keys)
            editable = editable && fields.contains(k, Qt::CaseInsensitive);
        for (const QString& f : fields) editable = editable && IsIdentifier(f);
        if (editable) {
            // Rows of one table with their key are edited in place.
            MyQuery1.Close();
            Model = new EditableModel(session_.db(), table, keys, this);
            for (const QString& f : fields) Model->addColumn(f, f, 100);
            DBGrid2->setEditableModel(Model);
            Model->load(sql);
        } else {
            // MyQuery1 stays open in this branch, as the model reads its rows from it.
            ReadModel = new QueryModel(&MyQuery1, this);
            for (const QString& f : fields) ReadModel->addColumn(f, f, 100);
            DBGrid2->setModel(ReadModel);
            ReadModel->refresh();
        }
    }
    Messages::ShowMessage(QStringLiteral("Ok"));
}
