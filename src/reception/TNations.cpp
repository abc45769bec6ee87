#include "reception/TNations.h"
#include "core/GridCtrlDelete.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/Functions.h"
#include "core/TMF.h"
#include "platform/Messages.h"
#include "platform/QueryModel.h"

TNations* Nations = nullptr;

TNations::TNations(QWidget* owner)
    : QDialog(owner), Query1(&MF->MyConnection1), Query2(&MF->MyConnection1) {
    setObjectName(QStringLiteral("Nations"));
    setWindowTitle(QStringLiteral("الجنسيات"));
    setLayoutDirection(Qt::RightToLeft);
    resize(560, 480);

    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->installEventFilter(this);
        return e;
    };
    Edit1 = edit("Edit1");
    Edit1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edit1));
    E1 = edit("E1");
    E2 = edit("E2");
    E2->setLayoutDirection(Qt::LeftToRight);
    Edit2 = edit("Edit2");
    SB1 = new QPushButton(QStringLiteral("Ar"), this);
    SB1->setObjectName(QStringLiteral("SB1"));
    SB1->setFixedWidth(40);
    Label3 = new QLabel(QStringLiteral("Search"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->installEventFilter(this);
    B1 = new QPushButton(QStringLiteral("اضافة"), this);
    B1->setObjectName(QStringLiteral("B1"));
    B2 = new QPushButton(QStringLiteral("ازالة"), this);
    B2->setObjectName(QStringLiteral("B2"));
    B3 = new QPushButton(QStringLiteral("اغلاق"), this);
    B3->setObjectName(QStringLiteral("B3"));
    for (QPushButton* b : {SB1, B1, B2, B3}) b->setAutoDefault(false);

    Model = new QueryModel(&Query1, this);
    Model->addColumn(QStringLiteral("رقم الجنسية"), QStringLiteral("ID"), 90);
    Model->addColumn(QStringLiteral("الجنسيــــــــــــــــــــــــة"), QStringLiteral("Nation"),
                     200);
    Model->addColumn(QStringLiteral("Nationality"), QStringLiteral("ENation"), 200);
    DBGrid1 = new DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setQueryModel(Model);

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
    setTabOrder(Edit1, E1);
    setTabOrder(E1, E2);
    setTabOrder(E2, B1);

    connect(B1, &QPushButton::clicked, this, &TNations::B1Click);
    connect(B2, &QPushButton::clicked, this, &TNations::B2Click);
    connect(B3, &QPushButton::clicked, this, &QDialog::reject);
    connect(SB1, &QPushButton::clicked, this, &TNations::SB1Click);
    connect(Edit2, &QLineEdit::textChanged, this, &TNations::SearchChange);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { GridDblClick(i.row()); });
    GridCtrlDelete::Install(DBGrid1);
}

void TNations::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

bool TNations::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label3 && event->type() == QEvent::MouseButtonRelease) {
        Label3Click();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == Edit1) {
                E1->setFocus();
                return true;
            }
            if (watched == E1) {
                E2->setFocus();
                return true;
            }
            if (watched == E2) {
                B1->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TNations::openList(const QString& where, const QString& pattern) {
    Query1.Close();
    Query1.SQL.Clear();
    Query1.SQL.Add(QStringLiteral("Select ID, Nation, ENation From Nations") + where);
    if (!where.isEmpty()) Query1.ParamByName(QStringLiteral("X1")) = pattern;
    Query1.Open();
    Model->refresh();
}

void TNations::FormActivate() {
    openList();
    E1->clear();
    E2->clear();
    Edit1->setFocus();
}

void TNations::B1Click() {
    if (Edit1->text().isEmpty() || E1->text().isEmpty()) return;
    Query2.Close();
    Query2.SQL.Clear();
    Query2.SQL.Add(QStringLiteral("Select ID, Nation From Nations Where ID= :X1"));
    Query2.ParamByName(QStringLiteral("X1")) = Edit1->text();
    Query2.Open();
    if (!Query2.IsEmpty()) {
        const QString existing = Query2.FieldByName(QStringLiteral("Nation")).AsString();
        Query2.Close();
        Messages::Error(QStringLiteral("توجد جنسية سابقة بهذا الرقم => ") + existing);
        Edit1->setFocus();
        return;
    }
    Query2.Close();
    Query2.SQL.Clear();
    Query2.SQL.Add(
        QStringLiteral("Insert into Nations (ID, Nation, ENation)Values(:X1, :X2, :X3)"));
    Query2.ParamByName(QStringLiteral("X1")) = Edit1->text();
    Query2.ParamByName(QStringLiteral("X2")) = E1->text();
    Query2.ParamByName(QStringLiteral("X3")) = E2->text();
    Query2.ExecSQL();
    Messages::Box(QStringLiteral("تم اضافة هذه الجنسية"), MsgIcon::Confirmation);
    Register_Operation(MF->MyConnection1, QStringLiteral("اضافة جنسية"), E1->text(), Edit1->text(),
                       0);
    Edit1->clear();
    E1->clear();
    E2->clear();
    openList();
}

void TNations::B2Click() {
    const int row = DBGrid1->currentRow();
    if (row < 0) return;
    const QString nation = Model->text(row, QStringLiteral("nation"));
    if (!Messages::AskWarning(QStringLiteral(" هل ترغب بحذف هذه الجنسية ") + nation)) return;
    Query2.Close();
    Query2.SQL.Clear();
    Query2.SQL.Add(QStringLiteral("Delete From Nations Where Nation= :X1"));
    Query2.ParamByName(QStringLiteral("X1")) = nation;
    Query2.ExecSQL();
    openList();
}

void TNations::SearchChange() {
    const QString column =
        SB1->text() == QLatin1String("En") ? QStringLiteral("ENation") : QStringLiteral("Nation");
    openList(QStringLiteral(" Where ") + column + QStringLiteral(" Like :X1"),
             QLatin1Char('%') + Edit2->text() + QLatin1Char('%'));
}

void TNations::SB1Click() {
    SB1->setText(SB1->text() == QLatin1String("Ar") ? QStringLiteral("En") : QStringLiteral("Ar"));
}

void TNations::Label3Click() {
    Query2.Close();
    Query2.SQL.Clear();
    Query2.SQL.Add(QStringLiteral("Alter Table Nations Add Column ENation Varchar(40)"));
    Query2.ExecSQL();
    Messages::ShowMessage(QStringLiteral("Ok"));
}

void TNations::GridDblClick(int row) {
    if (!Pick || row < 0 || row >= Model->rowCount()) return;
    PickedID = Model->text(row, QStringLiteral("ID"));
    PickedNation = Model->text(row, QStringLiteral("Nation"));
    PickedENation = Model->text(row, QStringLiteral("ENation"));
    accept();
}
