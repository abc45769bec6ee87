#include "reception/TName_Rep.h"
#include "core/GridCtrlDelete.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/Functions.h"
#include "core/TMF.h"
#include "platform/QueryModel.h"
#include "printouts/TGuestCard.h"

TName_Rep* Name_Rep = nullptr;

TName_Rep::TName_Rep(QWidget* owner) : QDialog(owner), Query1(&MF->MyConnection1) {
    setObjectName(QStringLiteral("Name_Rep"));
    setWindowTitle(QStringLiteral("بحث حسب الاسم"));
    setLayoutDirection(Qt::RightToLeft);
    resize(1060, 520);

    e1 = new QLineEdit(this);
    e1->setObjectName(QStringLiteral("e1"));
    e1->installEventFilter(this);
    RG1 = new QRadioButton(QStringLiteral("مقيم بالفندق"), this);
    RG1->setObjectName(QStringLiteral("RG1"));
    RG1->setChecked(true);
    RG2 = new QRadioButton(QStringLiteral("غادر الفندق"), this);
    RG2->setObjectName(QStringLiteral("RG2"));
    b1 = new QPushButton(QStringLiteral("عرض"), this);
    b1->setObjectName(QStringLiteral("b1"));
    b2 = new QPushButton(QStringLiteral("اغلاق"), this);
    b2->setObjectName(QStringLiteral("b2"));
    for (QPushButton* b : {b1, b2}) b->setAutoDefault(false);

    Model = new QueryModel(&Query1, this);
    Model->addColumn(QStringLiteral("ر.النزيل"), QStringLiteral("PF"), 60);
    Model->addColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 55);
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 170);
    Model->addColumn(QStringLiteral("الجنس"), QStringLiteral("Gender"), 50);
    Model->addColumn(QStringLiteral("ت.الميلاد"), QStringLiteral("BD"), 80);
    Model->addColumn(QStringLiteral("مكان الميلاد"), QStringLiteral("BP"), 90);
    Model->addColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 80);
    Model->addColumn(QStringLiteral("رقم الجواز"), QStringLiteral("Passport"), 90);
    Model->addColumn(QStringLiteral("المهنة"), QStringLiteral("Job"), 80);
    Model->addColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 85);
    Model->addColumn(QStringLiteral("وقت الدخول"), QStringLiteral("ETime"), 70);
    Model->addColumn(QStringLiteral("تاريخ الخروج"), QStringLiteral("ExitDate"), 85);
    DBGrid1 = new DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setQueryModel(Model);
    DBGrid1->horizontalHeader()->setCursor(Qt::PointingHandCursor);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("الاسم"), this));
    top->addWidget(e1, 1);
    top->addWidget(RG1);
    top->addWidget(RG2);
    top->addWidget(b1);
    top->addWidget(b2);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(DBGrid1);

    connect(b1, &QPushButton::clicked, this, &TName_Rep::b1Click);
    connect(b2, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TName_Rep::TitleClick);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { GridDblClick(i.row()); });
    GridCtrlDelete::Install(DBGrid1);
}

bool TName_Rep::eventFilter(QObject* watched, QEvent* event) {
    if (watched == e1 && event->type() == QEvent::FocusIn) Arabic_Keyboard();
    return QDialog::eventFilter(watched, event);
}

void TName_Rep::search(bool departed, const QString& prefix, const QString& orderBy) {
    departed_ = departed;
    prefix_ = prefix;
    Query1.Close();
    Query1.SQL.Clear();
    if (!departed) {
        Query1.SQL.Add(QStringLiteral(
            "Select TenantN, Nations.Nation, RoomNo, Passport, PF, Gender, Job, Invoce_No, ETime, "
            "EnterD, Agency_Info.Agency, Address, ExitDate, BD, BP "));
        Query1.SQL.Add(QStringLiteral("From TenantD, Nations, Agency_Info"));
        Query1.SQL.Add(QStringLiteral(
            "where TenantD.NationID=Nations.ID and TenantD.AgencyID=Agency_Info.ID and  "
            "tenantd.RoomNo  in ( Select room from price ) and TenantN like :X"));
    } else {
        Query1.SQL.Add(QStringLiteral(
            "Select TenantN, Nations.Nation, RoomNo, Passport, PF, Gender, Job, ETime, EnterD, "
            "Agency_Info.Agency, Address, ExitDate, BD, BP "));
        Query1.SQL.Add(QStringLiteral("From Trans, Nations, Agency_Info"));
        Query1.SQL.Add(
            QStringLiteral("where Trans.NationID=Nations.ID and Trans.AgencyID=Agency_Info.ID and  "
                           "trans.RoomNo  in ( Select room from price ) and TenantN like :X"));
    }
    if (!orderBy.isEmpty()) Query1.SQL.Add(QStringLiteral("order by ") + orderBy);
    Query1.ParamByName(QStringLiteral("X")) = prefix + QLatin1Char('%');
    Query1.Open();
    Model->refresh();
}

void TName_Rep::Find_Similar_In_Exist(const QString& prefix) {
    search(false, prefix, {});
}
void TName_Rep::Find_Similar_In_Trans(const QString& prefix) {
    search(true, prefix, {});
}

void TName_Rep::b1Click() {
    Model->setHighlightedColumn(-1);
    if (RG1->isChecked())
        Find_Similar_In_Exist(e1->text());
    else
        Find_Similar_In_Trans(e1->text());
}

void TName_Rep::TitleClick(int column) {
    if (Model->rowCount() == 0 || column < 0 || column >= Model->columns().size()) return;
    search(departed_, prefix_, Model->columns()[column].field);
    Model->setHighlightedColumn(column);
}

void TName_Rep::GridDblClick(int row) {
    if (row < 0 || row >= Model->rowCount()) return;
    auto t = [&](const char* field) { return Model->text(row, QString::fromLatin1(field)); };
    TGuestCard card(this);
    card.PrintGuestCard(MF->PrnHotelName, t("TenantN"), t("Nation"), t("Passport"), t("BD"),
                        t("BP"), t("Job"), t("Address"), t("Agency"), t("RoomNo"), t("EnterD"),
                        t("ExitDate"));
}

void TName_Rep::done(int result) {
    e1->clear();
    Query1.Close();
    Model->refresh();
    QDialog::done(result);
}
