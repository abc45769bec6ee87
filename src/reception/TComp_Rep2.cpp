/*
 * Searches the accounts in agency_info by name and prints the result. Each change of the search
 * text builds a new query through newList and shows it with showList, so there is no search
 * button. List builds the report from Query1, and b1Click previews it.
 */
#include "reception/TComp_Rep2.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Functions.h"
#include "kit/Controls.h"
#include "platform/Clock.h"
#include "platform/QueryModel.h"
#include "printouts/AccountsList.h"

TComp_Rep2* Comp_Rep2 = nullptr;

TComp_Rep2::TComp_Rep2(Session& session, QWidget* owner)
    : SearchWindow(session, owner, "Comp_Rep2", QStringLiteral("بحث عن جهة - حسابات جارية")) {
    resize(560, 480);

    Edit2 = Kit::NewEdit(this, "Edit2");
    Edit2->installEventFilter(this);
    b1 = Kit::NewButton(this, "b1", QStringLiteral("طباعة"));
    b2 = Kit::NewButton(this, "b2", QStringLiteral("اغلاق"));

    Model->addColumn(QStringLiteral("رقم الحساب"), QStringLiteral("ID"), 100);
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("Agency"), 380);
    // The fields named here must be among those selected in Edit2Change, so a change to that
    // select list has to keep both ID and Agency.
    setPickFields(QStringLiteral("ID"), QStringLiteral("Agency"));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("اسم الحساب"), this));
    top->addWidget(Edit2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(b1);
    buttons->addWidget(b2);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(DBGrid1);
    lay->addLayout(buttons);

    connect(Edit2, &QLineEdit::textChanged, this, &TComp_Rep2::Edit2Change);
    connect(b1, &QPushButton::clicked, this, &TComp_Rep2::b1Click);
    connect(b2, &QPushButton::clicked, this, &QDialog::reject);
}

void TComp_Rep2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focusing the field also brings a FocusIn event to eventFilter, which selects the Arabic
    // keyboard before typing starts.
    Edit2->setFocus();
}

bool TComp_Rep2::eventFilter(QObject* watched, QEvent* event) {
    // The event is not consumed: it goes on to the base class, so the field still takes the focus
    // normally.
    if (watched == Edit2 && event->type() == QEvent::FocusIn) Arabic_Keyboard();
    return SearchWindow::eventFilter(watched, event);
}

// Runs once per change of the text: typing three letters one by one makes three queries. The text
// is passed as parameter X2, not joined into the statement.
void TComp_Rep2::Edit2Change() {
    db::Query& q = newList();
    q.SQL.Add(QStringLiteral("select ID, Agency"));
    q.SQL.Add(QStringLiteral("From agency_info"));
    q.SQL.Add(QStringLiteral("where Agency Like :X2"));
    q.ParamByName(QStringLiteral("X2")) = Kit::ContainsPattern(Edit2->text());
    showList();
}

// The date comes from Clock::Today(), not from the session. The columns print in the order given,
// the number 30 wide and the name 148, or 178 together.
Report TComp_Rep2::List() const {
    Report::Column id, name;
    id.caption = QStringLiteral("رقم الحساب");
    id.field = QStringLiteral("ID");
    id.width = 30;
    id.align = Report::Align::Center;
    name.caption = QStringLiteral("الاســـــــــــــــــــــــــــــــــــــــم");
    name.field = QStringLiteral("Agency");
    name.width = 148;
    return Accounts_List(session().printing.hotelName, QStringLiteral("قائمة الحسابات الجارية"),
                         Clock::Today(), {id, name}, Query1);
}

void TComp_Rep2::b1Click() {
    List().Preview(this);
}
