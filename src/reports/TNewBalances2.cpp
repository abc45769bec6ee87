#include "reports/TNewBalances2.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "core/Functions.h"
#include "core/TMF.h"
#include "kit/Controls.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "printouts/TGuestCard.h"

TNewBalances2* NewBalances2 = nullptr;

namespace {

ReportConfig demandConfig() {
    ReportConfig c;
    c.objectName = "NewBalances2";
    c.caption = QStringLiteral("الارصدة حسب الطلب");
    c.print = ReportConfig::Print::Preview;
    return c;
}

QString blankZero(const QVariant& v) {
    const QString t = Report::FormatValue(v, QStringLiteral("0.000"));
    return t == QLatin1String("0.000") ? QString() : t;
}

}  // namespace

TNewBalances2::TNewBalances2(QWidget* owner) : ReportWindow(owner, demandConfig()) {
    auto radio = [this](const char* objName, const char* text) {
        auto* r = new QRadioButton(QString::fromUtf8(text), this);
        r->setObjectName(QLatin1String(objName));
        Filters->addWidget(r);
        return r;
    };
    RG1 = radio("RG1", "حساب مؤقت");
    E1 = Kit::NewEdit(this, "E1");
    Filters->addWidget(E1);
    RG2 = radio("RG2", "رصيد مدين اكبر من ");
    RG22 = radio("RG22", "رصيد مدين أقل  من ");
    RG222 = radio("RG222", "رصيـــد عــــــام = 0");
    E2 = Kit::NewEdit(this, "E2");
    Filters->addWidget(E2);
    Filters->addStretch(1);
    connect(RG1, &QRadioButton::clicked, this, [this] {
        E1->setFocus();
        E2->clear();
    });
    for (QRadioButton* r : {RG2, RG22, RG222})
        connect(r, &QRadioButton::clicked, this, [this] {
            E2->setFocus();
            E1->clear();
        });
    E1->setProperty("ownEnter", true);
    E2->setProperty("ownEnter", true);
    connect(E1, &QLineEdit::returnPressed, this, [this] { b1->setFocus(); });
    connect(E2, &QLineEdit::returnPressed, this, [this] { b1->setFocus(); });

    B3 = Kit::NewButton(this, "B3", QStringLiteral("رسائل مطالبة الغرف"));
    B3->setAutoDefault(false);
    Buttons->insertWidget(2, B3);
    connect(B3, &QPushButton::clicked, this, &TNewBalances2::B3Click);

    auto label = [this](const char* name, const char* colour) {
        auto* l = new QLabel(QStringLiteral("0.000"), this);
        l->setObjectName(QLatin1String(name));
        l->setStyleSheet(
            QStringLiteral("color: %1; font-weight: bold;").arg(QLatin1String(colour)));
        return l;
    };
    LB1 = label("LB1", "red");
    LB2 = label("LB2", "green");
    LB3 = label("LB3", "blue");
    auto* totals = new QHBoxLayout;
    totals->addWidget(new QLabel(QStringLiteral("مدين"), this));
    totals->addWidget(LB1);
    totals->addWidget(new QLabel(QStringLiteral("دائن"), this));
    totals->addWidget(LB2);
    totals->addWidget(new QLabel(QStringLiteral("الرصيد"), this));
    totals->addWidget(LB3);
    totals->addStretch(1);
    Main->insertLayout(2, totals);

    Model->addColumn(QStringLiteral("الفاتورة"), QStringLiteral("Invoce_no"), 70);
    Model->addColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 60);
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 170);
    Model->addColumn(QStringLiteral("حساب مؤقت"), QStringLiteral("AccNo"), 70);
    Model->addColumn(QStringLiteral("الجهة"), QStringLiteral("Agent"), 120);
    Model->addColumn(QStringLiteral("رصيد مدين"), QStringLiteral("DB"), 90,
                     QueryModel::Format::Money);
    Model->addColumn(QStringLiteral("رصيد دائن"), QStringLiteral("CB"), 90,
                     QueryModel::Format::Money);

    PopupMenu1 = new QMenu(this);
    N1 = new QAction(QStringLiteral("ضبط الارصدة"), this);
    N1->setObjectName(QStringLiteral("N1"));
    N1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
    addAction(N1);
    PopupMenu1->addAction(N1);
    connect(N1, &QAction::triggered, this, &TNewBalances2::N1Click);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });
}

GuestBalances::Demand TNewBalances2::Demand() const {
    using F = GuestBalances::Demand::Filter;
    GuestBalances::Demand d;
    d.filter = RG1->isChecked()     ? F::Account
               : RG2->isChecked()   ? F::Above
               : RG22->isChecked()  ? F::Below
               : RG222->isChecked() ? F::Zero
                                    : F::None;
    d.account = E1->text();
    d.amount = E2->text();
    return d;
}

ReportStatement TNewBalances2::statement() const {
    return GuestBalances::DemandGrid(Demand());
}

bool TNewBalances2::checkFilters() {
    const GuestBalances::Refusal r = GuestBalances::CheckDemand(Demand());
    if (!r.Refused()) return true;
    Messages::Error(r.message);
    (r.field == QLatin1String("E1") ? E1 : E2)->setFocus();
    return false;
}

void TNewBalances2::display() {
    for (QLabel* l : {LB1, LB2, LB3}) l->setText(QStringLiteral("0.000"));
    GuestBalances::Result r;
    try {
        r = GuestBalances::DisplayDemand(MF->MyConnection1, Demand(), MyQuery1);
    } catch (...) {
        MyQuery1.Close();
        Model->refresh();
        throw;
    }
    Model->refresh();
    LB1->setText(Format_Money(r.debit));
    LB2->setText(Format_Money(r.credit));
    LB3->setText(Format_Money(r.credit - r.debit));
}

Report TNewBalances2::Printout() const {
    Report r = basePrintout(
        QStringLiteral("بيـــــان بأرصـــدة النـــزلاء ليـــوم ") +
            MF->ToDaySystemDate.date().toString(QStringLiteral("dd/MM/yyyy")),
        {QStringLiteral("الوقت ") + Clock::TimeNow().toString(QStringLiteral("hh:mm:ss"))});
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 10, Report::Align::Center);
    r.AddColumn(QStringLiteral("ر.الفاتورة"), QStringLiteral("Invoce_No"), 18);
    r.AddColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 14);
    r.AddColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 48);
    r.AddColumn(QStringLiteral("الجهة"), QStringLiteral("Agent"), 34);
    r.AddColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 22, Report::Align::Right,
                QStringLiteral("dd/MM/yyyy"));
    r.AddColumn(QStringLiteral("مدين"), QStringLiteral("DB"), 22, Report::Align::Left).formatter =
        blankZero;
    r.AddColumn(QStringLiteral("دائن"), QStringLiteral("CB"), 22, Report::Align::Left).formatter =
        blankZero;
    r.SetRows(MyQuery1);
    auto mask = [](Money m) {
        return Report::FormatValue(QVariant::fromValue(m), QStringLiteral("0.000"));
    };
    r.Summary.Text(130, 1, 30, 6, QStringLiteral("الإجمالي")).Bold();
    r.Summary.Text(22, 1, 22, 6, mask(r.SumMoney(QStringLiteral("DB")))).Bold();
    r.Summary.Text(0, 1, 22, 6, mask(r.SumMoney(QStringLiteral("CB")))).Bold();
    QList<Money> dbs, cbs;
    for (int i = 0; i < r.RowCount(); ++i) {
        dbs << r.Value(i, QStringLiteral("DB")).value<Money>();
        cbs << r.Value(i, QStringLiteral("CB")).value<Money>();
    }
    auto pageSum = [mask](const QList<Money>& values) {
        return [values, mask](const Report::Context& ctx) {
            Money sum;
            for (int i = ctx.pageFirstRow; i < ctx.pageEndRow && i < values.size(); ++i)
                sum += values[i];
            return mask(sum);
        };
    };
    r.PageFooter.PageNumber(80, 0, 30, 5, QStringLiteral("صفحة %1"));
    r.PageFooter.Computed(22, 0, 22, 5, pageSum(dbs));
    r.PageFooter.Computed(0, 0, 22, 5, pageSum(cbs));
    return r;
}

void TNewBalances2::B3Click() {
    if (!MyQuery1.Active() || Model->rowCount() == 0) return;
    const int row = DBGrid1->currentRow();
    if (row < 0) return;
    TGuestCard card(this);
    card.PaymentRequest(
        Model->text(row, QStringLiteral("RoomNo")), Model->text(row, QStringLiteral("TenantN")),
        MyQuery1.RecordCount() > row ? Model->text(row, QStringLiteral("DB")) : QString());
}

void TNewBalances2::N1Click() {
    Messages::Info(QStringLiteral("تم ضبط الارصدة"));
}
