#include "reception/TComp_Rep2.h"
#include "core/GridCtrlDelete.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Functions.h"
#include "core/TMF.h"
#include "platform/Clock.h"
#include "platform/QueryModel.h"
#include "printouts/AccountsList.h"

TComp_Rep2* Comp_Rep2 = nullptr;

TComp_Rep2::TComp_Rep2(QWidget* owner) : QDialog(owner), Query1(&MF->MyConnection1) {
    setObjectName(QStringLiteral("Comp_Rep2"));
    setWindowTitle(QStringLiteral("بحث عن جهة - حسابات جارية"));
    setLayoutDirection(Qt::RightToLeft);
    resize(560, 480);

    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->installEventFilter(this);
    b1 = new QPushButton(QStringLiteral("طباعة"), this);
    b1->setObjectName(QStringLiteral("b1"));
    b2 = new QPushButton(QStringLiteral("اغلاق"), this);
    b2->setObjectName(QStringLiteral("b2"));
    for (QPushButton* b : {b1, b2}) b->setAutoDefault(false);

    Model = new QueryModel(&Query1, this);
    Model->addColumn(QStringLiteral("رقم الحساب"), QStringLiteral("ID"), 100);
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("Agency"), 380);
    DBGrid1 = new DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setQueryModel(Model);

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
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { GridDblClick(i.row()); });
    GridCtrlDelete::Install(DBGrid1);
}

void TComp_Rep2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Edit2->setFocus();
}

bool TComp_Rep2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit2 && event->type() == QEvent::FocusIn) Arabic_Keyboard();
    return QDialog::eventFilter(watched, event);
}

void TComp_Rep2::Edit2Change() {
    Query1.Close();
    Query1.SQL.Clear();
    Query1.SQL.Add(QStringLiteral("select ID, Agency"));
    Query1.SQL.Add(QStringLiteral("From Agency_info"));
    Query1.SQL.Add(QStringLiteral("where Agency Like :X2"));
    Query1.ParamByName(QStringLiteral("X2")) = QLatin1Char('%') + Edit2->text() + QLatin1Char('%');
    Query1.Open();
    Model->refresh();
}

void TComp_Rep2::GridDblClick(int row) {
    if (Place != 1 || row < 0 || row >= Model->rowCount()) return;
    AccountNo = Model->text(row, QStringLiteral("ID"));
    AccountName = Model->text(row, QStringLiteral("Agency"));
    Place = 0;
    accept();
}

Report TComp_Rep2::List() const {
    Report::Column id, name;
    id.caption = QStringLiteral("رقم الحساب");
    id.field = QStringLiteral("ID");
    id.width = 30;
    id.align = Report::Align::Center;
    name.caption = QStringLiteral("الاســـــــــــــــــــــــــــــــــــــــم");
    name.field = QStringLiteral("Agency");
    name.width = 148;
    return Accounts_List(MF->PrnHotelName, QStringLiteral("قائمة الحسابات الجارية"), Clock::Today(),
                         {id, name}, Query1);
}

void TComp_Rep2::b1Click() {
    List().Preview(this);
}

void TComp_Rep2::done(int result) {
    Query1.Close();
    Model->refresh();
    QDialog::done(result);
}
