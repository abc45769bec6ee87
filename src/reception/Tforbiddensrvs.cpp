#include "reception/Tforbiddensrvs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Functions.h"
#include "core/GridCtrlDelete.h"
#include "core/TMF.h"
#include "kit/Controls.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/QueryModel.h"
#include "platform/Report.h"
#include "reception/DecimalField.h"

Tforbiddensrvs* forbiddensrvs = nullptr;

namespace {

void LogLimit(db::Connection& c, const QString& operation, const PartyLimit& l) {
    Register_Operation(c, operation,
                       l.agencyName + QStringLiteral("=>") + Format_Money(l.maxAmount),
                       QString::number(l.servCode) + QStringLiteral("=>") + l.servName, l.agencyId);
}

void FillParallel(db::Connection& c, const QString& sql, QComboBox* first, const QString& f1,
                  QComboBox* second, const QString& f2) {
    db::Query q(&c);
    db::Prepare(q, sql);
    q.Open();
    first->clear();
    second->clear();
    for (q.First(); !q.Eof(); q.Next()) {
        first->addItem(q(f1).AsString());
        second->addItem(q(f2).AsString());
    }
    Kit::Unselect(first);
    Kit::Unselect(second);
}

}  // namespace

int Party_Limit_Sn(db::Connection& c, int agencyId, int servCode) {
    return int(db::Value(c,
                         QStringLiteral("Select sn from forbiddensrvs where Agencyid= :x1 and "
                                        "ServCode= :x2 "),
                         {{QStringLiteral("x1"), agencyId}, {QStringLiteral("x2"), servCode}})
                   .AsInteger());
}

void Add_Party_Limit(db::Connection& c, const PartyLimit& l) {
    db::Transaction t(c);
    db::Exec(c,
             QStringLiteral("Insert into forbiddensrvs (Agencyid, ServCode, maxamount) values "
                            "(:x1, :x2,:x3)"),
             {{QStringLiteral("x1"), l.agencyId},
              {QStringLiteral("x2"), l.servCode},
              {QStringLiteral("x3"), l.maxAmount}});
    LogLimit(c, QStringLiteral("تحديد خدمات"), l);
    t.commit();
}

void Delete_Party_Limit(db::Connection& c, int sn, const PartyLimit& l) {
    db::Transaction t(c);
    db::Exec(c, QStringLiteral("Delete from forbiddensrvs where sn= :x1"),
             {{QStringLiteral("x1"), sn}});
    LogLimit(c, QStringLiteral("حذف تحديد خدمات"), l);
    t.commit();
}

Tforbiddensrvs::Tforbiddensrvs(QWidget* owner) : QDialog(owner), Query1(&MF->MyConnection1) {
    setObjectName(QStringLiteral("forbiddensrvs"));
    setWindowTitle(QStringLiteral("الخدمات المحظورة للجهات"));
    setLayoutDirection(Qt::RightToLeft);
    cbbAgencyid = Kit::NewCombo(this, "cbbAgencyid");
    cbbAgencyName = Kit::NewCombo(this, "cbbAgencyName");
    cbbSrvsCode = Kit::NewCombo(this, "cbbSrvsCode");
    cbbSrvsName = Kit::NewCombo(this, "cbbSrvsName");
    edtMaxAmount = Kit::NewEdit(this, "edtMaxAmount", 15);
    DecimalOnly(edtMaxAmount);
    edtMaxAmount->setText(QStringLiteral("0.000"));
    btnSave = Kit::NewButton(this, "btnSave", QStringLiteral("حفظ"));
    btnPrint = Kit::NewButton(this, "btnPrint", QStringLiteral("طباعة"));
    btnClose = Kit::NewButton(this, "btnClose", QStringLiteral("اغلاق"));
    Model = new QueryModel(&Query1, this);
    Model->addColumn(QStringLiteral("تسلسل"), QStringLiteral("sn"), 50);
    Model->addColumn(QStringLiteral("رقم الفاتورة"), QStringLiteral("InvoiceNo"), 70);
    Model->addColumn(QStringLiteral("رقم الجهة"), QStringLiteral("Agencyid"), 70);
    Model->addColumn(QStringLiteral("اسم الجهة"), QStringLiteral("agency"), 180);
    Model->addColumn(QStringLiteral("رقم الخدمة"), QStringLiteral("ServCode"), 60);
    Model->addColumn(QStringLiteral("اسم الخدمة"), QStringLiteral("accname"), 140);
    Model->addColumn(QStringLiteral("الحد الاقصى"), QStringLiteral("maxamount"), 90);
    DBGrid1 = new DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setQueryModel(Model);
    GridCtrlDelete::Install(DBGrid1);

    auto* party = new QHBoxLayout;
    party->addWidget(cbbAgencyid);
    party->addWidget(cbbAgencyName);
    auto* service = new QHBoxLayout;
    service->addWidget(cbbSrvsCode);
    service->addWidget(cbbSrvsName);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("اسم الجهـــة"), party);
    form->addRow(QStringLiteral("مركز الخدمة"), service);
    form->addRow(QStringLiteral("الحد الاقصى"), edtMaxAmount);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnSave, btnPrint, btnClose}) buttons->addWidget(b);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    lay->addWidget(DBGrid1);
    Kit::SetFocusOrder(
        {cbbAgencyName, cbbSrvsCode, cbbSrvsName, edtMaxAmount, btnSave, btnPrint, btnClose});
    for (auto [a, b] :
         {std::pair{cbbAgencyid, cbbAgencyName}, std::pair{cbbSrvsCode, cbbSrvsName}}) {
        connect(a, qOverload<int>(&QComboBox::activated), b, &QComboBox::setCurrentIndex);
        connect(b, qOverload<int>(&QComboBox::activated), a, &QComboBox::setCurrentIndex);
    }
    connect(btnSave, &QPushButton::clicked, this, &Tforbiddensrvs::btnSaveClick);
    connect(btnPrint, &QPushButton::clicked, this, &Tforbiddensrvs::btnPrintClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { DBGrid1DblClick(index.row()); });
    reload();
}

void Tforbiddensrvs::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void Tforbiddensrvs::reload() {
    db::Prepare(Query1, QStringLiteral("Select a.sn, a.Agencyid, b.agency, a.ServCode, c.accname, "
                                       "a.maxamount, a.InvoiceNo from forbiddensrvs a inner join "
                                       "agency_info b on a.Agencyid=b.id inner join accno c on "
                                       "a.ServCode=c.AccNo order by a.sn"));
    Query1.Open();
    Model->refresh();
}

void Tforbiddensrvs::FormActivate() {
    db::Connection& c = MF->MyConnection1;
    FillParallel(
        c, QStringLiteral("SELECT Agency, Id From Agency_Info Where Comp_Status= 1 and id<>0"),
        cbbAgencyName, QStringLiteral("Agency"), cbbAgencyid, QStringLiteral("Id"));
    FillParallel(c,
                 QStringLiteral("SELECT accno, accname From accno Where accno >1 and accno < 50"),
                 cbbSrvsCode, QStringLiteral("accno"), cbbSrvsName, QStringLiteral("accname"));
}

void Tforbiddensrvs::btnSaveClick() {
    if (cbbAgencyid->currentText().isEmpty() || cbbSrvsCode->currentText().isEmpty() ||
        edtMaxAmount->text().isEmpty())
        return;
    db::Connection& c = MF->MyConnection1;
    const PartyLimit l{cbbAgencyid->currentText().toInt(), cbbAgencyName->currentText(),
                       cbbSrvsCode->currentText().toInt(), cbbSrvsName->currentText(),
                       DecimalAmount(edtMaxAmount->text())};
    if (const int sn = Party_Limit_Sn(c, l.agencyId, l.servCode)) {
        Messages::Error(QStringLiteral(" سبق تحديد هذه الخدمة لهذه الجهة  تسلسل رقم ") +
                        QString::number(sn));
        return;
    }
    Add_Party_Limit(c, l);
    reload();
    Messages::Box(QStringLiteral("تم نحديد هذه الخدمة للجهة بصورة صحيحة"), MsgIcon::Confirmation);
    Kit::Unselect(cbbSrvsCode);
    Kit::Unselect(cbbSrvsName);
    edtMaxAmount->setText(QStringLiteral("0.000"));
    cbbSrvsCode->setFocus();
}

void Tforbiddensrvs::DBGrid1DblClick(int row) {
    if (row < 0 || row >= Model->rowCount()) return;
    if (!Messages::AskWarning(QStringLiteral("هل ترغب فعلاً في حذف هذه الخدمة للجهة "))) return;
    auto text = [this, row](const char* f) { return Model->text(row, QString::fromLatin1(f)); };
    cbbAgencyid->setEditText(text("Agencyid"));
    cbbAgencyName->setEditText(text("agency"));
    cbbSrvsCode->setEditText(text("ServCode"));
    cbbSrvsName->setEditText(text("accname"));
    edtMaxAmount->setText(text("maxamount"));
    Delete_Party_Limit(MF->MyConnection1, text("sn").toInt(),
                       {text("Agencyid").toInt(), text("agency"), text("ServCode").toInt(),
                        text("accname"), DecimalAmount(text("maxamount"))});
    reload();
}

void Tforbiddensrvs::btnPrintClick() {
    using Align = Report::Align;
    Report r;
    const QString title = QStringLiteral("قائمة بالجهات محظورة الخدمات او المقيدة بقيمة محددة");
    r.title = title;
    r.Title.Text(0, 0, 190, 9, MF->PrnHotelName).Bold().Size(15).Aligned(Align::Center);
    r.Title.Text(0, 10, 190, 8, title).Bold().Size(13).Aligned(Align::Center);
    r.Title.Text(170, 20, 20, 6, QStringLiteral("التاريخ")).Bold();
    r.Title.Text(120, 20, 50, 6, Clock::Now().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    r.Title.height = 30;
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 12, Align::Center);
    r.AddColumn(QStringLiteral("رقم الجهة"), QStringLiteral("AgencyID"), 22);
    r.AddColumn(QStringLiteral("اسم الجهة"), QStringLiteral("AGENCY"), 70);
    r.AddColumn(QStringLiteral("اسم المركز"), QStringLiteral("accname"), 50);
    r.AddColumn(QStringLiteral("القيمة"), QStringLiteral("maxamount"), 30);
    r.SetRows(Query1);
    r.Preview(this);
}
