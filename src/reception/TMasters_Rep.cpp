/*
 * Searches the guest rows whose RoomNo is not in the price table, then shows, counts and prints
 * them. Each search builds a where clause and passes it to list(), which fills the base window's
 * query and grid; the searches behind b1 and b2 also run count() on a second query, so that
 * counting does not disturb the list. Printing runs no search of its own: List() hands Query1 to
 * the report, so the paper shows the rows of the last search.
 */
#include "reception/TMasters_Rep.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Functions.h"
#include "kit/Controls.h"
#include "platform/Clock.h"
#include "platform/EitherKaf.h"
#include "platform/Messages.h"
#include "platform/QueryModel.h"
#include "printouts/AccountsList.h"

TMasters_Rep* Masters_Rep = nullptr;

namespace {
// The two equalities join the three tables that list() names; without them each guest would be
// paired with every agency and every nation. The clause has no ORDER BY, so that Edit2Change can
// append its name condition to it.
const QString Joins = QStringLiteral(
    "where  agency_info.ID= tenantd.AgencyID and nations.ID=tenantd.NationID and RoomNo not in "
    "( Select room from price )");
}

TMasters_Rep::TMasters_Rep(Session& session, QWidget* owner)
    : SearchWindow(session, owner, "Masters_Rep", QStringLiteral("بحث عن حسابات مؤقتة")),
      Query2(&session.db()) {
    resize(720, 500);

    e1 = Kit::NewDigitsEdit(this, "e1");
    Edit1 = Kit::NewEdit(this, "Edit1");
    Edit1->setReadOnly(true);
    Edit2 = Kit::NewEdit(this, "Edit2");
    b1 = Kit::NewButton(this, "b1", QStringLiteral("عرض"));
    b2 = Kit::NewButton(this, "b2", QStringLiteral("عرض الكل"));
    b3 = Kit::NewButton(this, "b3", QStringLiteral("طباعة"));
    b4 = Kit::NewButton(this, "b4", QStringLiteral("اغلاق"));

    Model->addColumn(QStringLiteral("رقم الحساب"), QStringLiteral("RoomNo"), 80);
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 200);
    Model->addColumn(QStringLiteral("الجهة"), QStringLiteral("Agency"), 180);
    Model->addColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 90);
    Model->addColumn(QStringLiteral("وقت الدخول"), QStringLiteral("ETIME"), 80);
    setPickFields(QStringLiteral("RoomNo"), QStringLiteral("TenantN"));

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("رقم الحساب"), this), 0, 0);
    fields->addWidget(e1, 0, 1);
    fields->addWidget(b1, 0, 2);
    fields->addWidget(b2, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("عدد الحسابات"), this), 0, 4);
    fields->addWidget(Edit1, 0, 5);
    fields->addWidget(new QLabel(QStringLiteral("اسم الحساب"), this), 1, 0);
    fields->addWidget(Edit2, 1, 1, 1, 5);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(b3);
    buttons->addWidget(b4);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(fields);
    lay->addWidget(DBGrid1);
    lay->addLayout(buttons);
    // Enter in the number moves to "عرض".
    Kit::SetFocusOrder({e1, b1});

    connect(Edit2, &QLineEdit::textChanged, this, &TMasters_Rep::Edit2Change);
    connect(b1, &QPushButton::clicked, this, &TMasters_Rep::b1Click);
    connect(b2, &QPushButton::clicked, this, &TMasters_Rep::b2Click);
    connect(b3, &QPushButton::clicked, this, &TMasters_Rep::b3Click);
    connect(b4, &QPushButton::clicked, this, &QDialog::reject);
}

void TMasters_Rep::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus starts in the name, where typing alone runs the search; the number needs a press of
    // b1.
    Edit2->setFocus();
}

// `where` must bring the joins to agency_info and nations itself, since this adds no condition of
// its own. It goes in last, so a clause may also end with an ORDER BY, as the one in b2Click does.
// The parameters are bound once the text is complete, because their names occur in that clause.
void TMasters_Rep::list(const QString& where, const QList<QPair<QString, QString>>& params) {
    db::Query& q = newList();
    q.SQL.Add(QStringLiteral(
        "Select tenantd.TenantN, nations.Nation, tenantd.RoomNo, tenantd.Passport, tenantd.Job, "
        "tenantd.ETime, tenantd.EnterD, agency_info.Agency, tenantd.ETime, tenantd.EnterD"));
    q.SQL.Add(QStringLiteral("From tenantd , agency_info, nations "));
    q.SQL.Add(where);
    for (const auto& [name, value] : params) q.ParamByName(name) = value;
    showList();
}

// Unlike list(), this reads tenantd alone, so its clause must not name agency_info or nations.
// That is why the callers write a separate, shorter clause for it.
void TMasters_Rep::count(const QString& where, const QString& accountNo) {
    Query2.Close();
    Query2.SQL.Clear();
    Query2.SQL.Add(QStringLiteral("select Count(ID) AS ToT"));
    Query2.SQL.Add(QStringLiteral("From tenantd"));
    Query2.SQL.Add(where);
    // A null accountNo says that the clause has no :X2 to bind. b2Click passes QString() for this;
    // an empty text that is not null would still be bound.
    if (!accountNo.isNull()) Query2.ParamByName(QStringLiteral("X2")) = accountNo;
    Query2.Open();
    Edit1->setText(Query2.FieldByName(QStringLiteral("ToT")).AsString());
    Query2.Close();
}

void TMasters_Rep::Edit2Change() {
    // Either kaf the name was written with.
    const db::NameCondition name = db::KafLike(QStringLiteral("TenantN"), QStringLiteral("X2"),
                                               Kit::ContainsPattern(Edit2->text()));
    // KafLike returns its condition together with the parameters it needs, so both parts have to
    // be passed on together.
    list(Joins + QStringLiteral(" and ") + name.sql, name.params);
}

void TMasters_Rep::b1Click() {
    if (e1->text().isEmpty()) return;
    count(QStringLiteral("where RoomNo not in ( Select room from price ) and RoomNo= :X2"),
          e1->text());
    list(QStringLiteral("where agency_info.ID= tenantd.AgencyID and nations.ID=tenantd.NationID "
                        "and RoomNo not in ( Select room from price ) and RoomNo= :X2"),
         {{QStringLiteral("X2"), e1->text()}});
    // list() has just refilled the query, so an empty result here means that no temporary account
    // has this number. The focus goes back to the number for another try.
    if (Query1.IsEmpty()) {
        Messages::Info(QStringLiteral("لا يوجد نزيل بهذه الغرفة"));
        e1->setFocus();
    }
}

void TMasters_Rep::b2Click() {
    count(QStringLiteral(" where RoomNo not in ( Select room from price ) "), QString());
    list(QStringLiteral("where agency_info.ID= tenantd.AgencyID and nations.ID=tenantd.NationID "
                        "and RoomNo not in ( Select room from price )\nORDER BY ROOMNO"),
         {});
}

Report TMasters_Rep::List() const {
    // The captions are Arabic literals in UTF-8 and would come out garbled through fromLatin1; the
    // field names are plain ASCII, for which fromLatin1 is enough.
    auto column = [](const char* caption, const char* field, double width) {
        Report::Column c;
        c.caption = QString::fromUtf8(caption);
        c.field = QString::fromLatin1(field);
        c.width = width;
        return c;
    };
    return Accounts_List(session().printing.hotelName, QStringLiteral("قائمة الحسابات المؤقتة"),
                         Clock::Today(),
                         {column("رقم الحساب", "RoomNo", 28),
                          column("الاســـــــــــــــــــــــــــــــــــــــم", "TenantN", 80),
                          column("الجهـــــــــــــــــــة", "Agency", 70)},
                         Query1);
}

void TMasters_Rep::b3Click() {
    List().Preview(this);
}

// With the number emptied, b1Click returns at once until a new one is typed.
void TMasters_Rep::closing() {
    e1->clear();
}
