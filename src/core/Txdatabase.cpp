/*
 * Moves the session's shared connection to another schema on the same server. A second connection,
 * ThisConnection1, only reads the list of schemas when the dialog is built. B1Click then switches
 * the shared one, so code that works through session_.db() uses the new schema from then on.
 */
#include "core/Txdatabase.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/MainDesk.h"
#include "core/Secrets.h"
#include "kit/Controls.h"
#include "kit/Session.h"
#include "platform/Messages.h"

Txdatabase* xdatabase = nullptr;

Txdatabase::Txdatabase(Session& session, MainDesk& desk, QWidget* owner)
    : QDialog(owner), session_(session), desk_(desk) {
    setObjectName(QStringLiteral("xdatabase"));
    setWindowTitle(QStringLiteral("تغيير قاعدة البيانات"));
    setLayoutDirection(Qt::RightToLeft);
    E1 = Kit::NewEdit(this, "E1");
    E1->setReadOnly(true);
    CB1 = new QComboBox(this);
    CB1->setObjectName(QStringLiteral("CB1"));
    B1 = Kit::NewButton(this, "B1", QStringLiteral("تغيير"));
    B2 = Kit::NewButton(this, "B2", QStringLiteral("خروج"));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("قاعدة البيانات الحالية"), E1);
    fields->addRow(QStringLiteral("قاعدة البيانات الجديدة"), CB1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(B1);
    buttons->addWidget(B2);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(fields);
    lay->addLayout(buttons);
    connect(B1, &QPushButton::clicked, this, &Txdatabase::B1Click);
    connect(B2, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because it fills E1 and CB1, which must exist by then.
    FormCreate();
}

void Txdatabase::FormCreate() {
    const db::Connection& shared = session_.db();
    ThisConnection1.Server = shared.Server;
    ThisConnection1.Username = shared.Username;
    ThisConnection1.Password = Secrets::ConnectionPassword();
    // Opening on information_schema lets the query name SCHEMATA without a prefix and leaves the
    // session's current database alone.
    ThisConnection1.Database = QStringLiteral("information_schema");
    ThisConnection1.Port = shared.Port;
    ThisConnection1.UnixSocket = shared.UnixSocket;
    ThisConnection1.Open();
    E1->setText(shared.Database);
    db::Query q(&ThisConnection1);
    // The pattern matches from the start of the name: hotel2 is listed, myhotel is not.
    db::Prepare(q, QStringLiteral("select schema_name FROM SCHEMATA where schema_name like :x1 "),
                {{QStringLiteral("x1"), QStringLiteral("hot%")}});
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) CB1->addItem(q.Fields(0).AsString());
    q.Close();
    // Adding the first item selects it; clearing that makes the user choose, and B1Click ignores
    // an empty choice.
    CB1->setCurrentIndex(-1);
}

void Txdatabase::B1Click() {
    const QString name = CB1->currentText();
    if (name.isEmpty()) return;
    if (name == E1->text()) {
        Messages::Error(QStringLiteral("قمت باختيار نفس قاعدة البيانات"));
        CB1->setFocus();
        return;
    }
    // The connection stays open on its database when the switch fails.
    session_.db().ChangeDatabase(name);
    // Title and E1 follow only after ChangeDatabase has returned. E1 must hold the current name,
    // because the next click compares against it.
    desk_.setWindowTitle(name);
    Messages::Box(QStringLiteral("\r\nتم الانتقال الى قاعدة البيانات \n\r     ") + name,
                  MsgIcon::Confirmation);
    CB1->setCurrentIndex(-1);
    E1->setText(name);
    CB1->setFocus();
}
